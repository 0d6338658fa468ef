#include "vphoneparser.h"

#include "vcountrysignalmapper.h"
#include "vsettings.h"

#include <QRegExp>

#include <algorithm>

namespace vorlyn {

namespace {

// The service's SIP host, whose numeric users are the service's own users. A setting so that a
// test or another deployment can name its own host; matched literally.
QString vphoneParserServiceSipHost()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    return settings.value(QStringLiteral("sip/servicehost"), QStringLiteral("sip.vorlyn.com"))
        .toString();
}

// The patterns are QRegExp patterns on purpose: several of them match differently under
// QRegularExpression, and what they accept is part of the behaviour callers rely on.
const char vphoneParserSipPattern[]
    = R"(^[<]?sip[s]?\:[a-zA-Z0-9]{1}[a-zA-Z0-9\.\-_][a-zA-Z0-9]{1}@[a-zA-Z0-9]{1}[a-zA-Z0-9\.\-\]*[a-zA-Z0-9]{1}\.[a-zA-Z]{0,6}[>]?$)";
const char vphoneParserAtPattern[] = R"(^[0-9a-zA-Z\.\-_]*@[0-9a-zA-Z\.\-\_]*$)";
const char vphoneParserPhonePattern[] = R"(^[\(\)\[\]\ ]*[\+]?[0-9\_\-\(\)\[\]\ ]+$)";
const char vphoneParserUrlPattern[]
    = R"((([\w]+:)?//)?(([\d\w]|%[a-fA-F\d]{2,2})+(:([\d\w]|%[a-fA-F\d]{2,2})+)?@)?([\d\w][-\d\w]{0,253}[\d\w]\.)+[\w]{2,4}(:[\d]+)?(/([-+_~.\d\w]|%[a-fA-F\d]{2,2})*)*(\?(&?([-+_~.\d\w]|%[a-fA-F\d]{2,2})=?)*)?(#([-+_~.\d\w]|%[a-fA-F\d]{2,2})*)?)";
const char vphoneParserMailPattern[] = R"(^.+@[^\.].*\.[a-z]{2,}$)";

} // namespace

VPhoneParser::VPhoneParser(QObject *parent)
    : QObject(parent)
{
    const VCountry country = VCountry::current();
    m_countryCode = country.countryCode();
    m_intPrefix = country.internationalPrefix();
    m_natPrefix = country.nationalPrefix();
    connect(VCountrySignalMapper::instance(), &VCountrySignalMapper::signalOnAllCountriesChanged,
        this, &VPhoneParser::slotCountriesChanged);
    slotCountriesChanged();
}

VPhoneParser::~VPhoneParser() = default;

void VPhoneParser::slotCountriesChanged()
{
    m_countries = VCountry::all();
    // Longest calling code first, so that "1684" is found before "1".
    std::stable_sort(
        m_countries.begin(), m_countries.end(), [](const VCountry &a, const VCountry &b) {
            return a.countryCode().size() > b.countryCode().size();
        });
}

bool VPhoneParser::isStringMatchingWithRegularExpression(
    const QString &text, const QString &pattern)
{
    QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    return expression.exactMatch(text);
}

bool VPhoneParser::isEmailAddress(const QString &text)
{
    return isStringMatchingWithRegularExpression(text, QString::fromLatin1(vphoneParserUrlPattern))
        || isStringMatchingWithRegularExpression(
            text, QString::fromLatin1(vphoneParserMailPattern));
}

VPhoneInfo::PhoneType VPhoneParser::getPhoneType(const QString &input) const
{
    const QString vorlynPattern = QStringLiteral("^[<]?sip[s]?:[0-9]{5,10}@")
        + QRegExp::escape(vphoneParserServiceSipHost()) + QStringLiteral("[>]?$");
    if (isStringMatchingWithRegularExpression(input, vorlynPattern))
        return VPhoneInfo::PtVorlyn;
    if (isStringMatchingWithRegularExpression(input, QString::fromLatin1(vphoneParserSipPattern)))
        return VPhoneInfo::PtSip;
    if (isEmailAddress(input))
        return VPhoneInfo::PtSip;
    if (isStringMatchingWithRegularExpression(input, QString::fromLatin1(vphoneParserAtPattern)))
        return VPhoneInfo::PtUnknown;
    if (isStringMatchingWithRegularExpression(input, QString::fromLatin1(vphoneParserPhonePattern)))
        return VPhoneInfo::PtPhone;
    return VPhoneInfo::PtUnknown;
}

VPhoneInfo VPhoneParser::parse(const QString &text) const
{
    VPhoneInfo info;
    info.setInput(text.trimmed());
    info.setType(getPhoneType(info.input()));

    if (info.type() != VPhoneInfo::PtPhone) {
        info.setNumberComplete(text);
        info.setParsedNumber(text);
        extractNames(info);
        return info;
    }

    info.setToShow(text);
    prepareInput(info);
    checkForIntPrefix(info);
    if (!info.intPrefix().isEmpty())
        checkForCountryCode(info);
    else
        checkForNatPrefix(info);
    info.setValid(info.valid() && info.input().size() >= 5 && !info.intPrefix().isEmpty()
        && !info.countryCode().isEmpty() && validateLength(info.numberOnly(), 4));
    return info;
}

int VPhoneParser::getNextDigitPos(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
            return int(i);
    }
    return -1;
}

QString VPhoneParser::getDigits(const QString &text)
{
    QString digits;
    bool plusSeen = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == QLatin1Char('+') && !plusSeen) {
            digits += c;
            plusSeen = true;
        }
    }
    return digits;
}

void VPhoneParser::prepareInput(VPhoneInfo &info)
{
    const QString input = info.input();
    const qsizetype plus = input.indexOf(QLatin1Char('+'));
    const int digit = getNextDigitPos(input);
    if (plus >= 0 && digit >= 0 && digit > plus) {
        QString digits = getDigits(input);
        digits.remove(QLatin1Char('+'));
        info.setNumberComplete(QLatin1Char('+') + digits);
    } else {
        info.setNumberComplete(getDigits(input));
    }
}

void VPhoneParser::checkForIntPrefix(VPhoneInfo &info) const
{
    const QString number = info.numberComplete();
    if (isStringMatchingWithRegularExpression(number, QStringLiteral(R"(^[\+].*$)"))) {
        info.setIntPrefix(QStringLiteral("+"));
        return;
    }
    for (const QString &prefix : { m_intPrefix, m_intPrefixUser }) {
        if (!prefix.isEmpty()
            && isStringMatchingWithRegularExpression(
                number, QStringLiteral("^(%1).*$").arg(prefix))) {
            info.setIntPrefix(prefix);
            return;
        }
    }
}

VCountry VPhoneParser::findCountry(const QString &number) const
{
    for (const VCountry &country : m_countries) {
        const QString code = country.countryCode();
        if (!code.isEmpty() && number.startsWith(code))
            return country;
    }
    return VCountry();
}

void VPhoneParser::checkForCountryCode(VPhoneInfo &info) const
{
    const QString rest = info.numberComplete().mid(info.intPrefix().size());
    const VCountry country = findCountry(rest);
    if (!country.isValid()) {
        info.setValid(false);
        info.setCountryValid(false);
        return;
    }
    const QString code = country.countryCode();
    info.setCountryCode(code);
    info.setNumberOnly(rest.mid(code.size()));
    info.setValid(true);
    info.setCountryValid(true);
    info.setToDial(QStringLiteral("00%1%2").arg(code, info.numberOnly()));
    info.setParsedNumber(QStringLiteral("+%1%2").arg(code, info.numberOnly()));
}

void VPhoneParser::checkForNatPrefix(VPhoneInfo &info) const
{
    info.setValid(true);
    const QString number = info.numberComplete();
    if (!m_natPrefix.isEmpty() && number.startsWith(m_natPrefix)) {
        info.setNatPrefix(m_natPrefix);
        info.setNumberOnly(number.mid(m_natPrefix.size()));
        info.setIntPrefix(m_intPrefix);
        info.setCountryCode(m_countryCode);
        info.setCountryValid(true);
        info.setToDial(QStringLiteral("00%1%2").arg(m_countryCode, info.numberOnly()));
        info.setParsedNumber(QStringLiteral("+%1%2").arg(m_countryCode, info.numberOnly()));
        return;
    }
    // No prefix at all: a number of the parser's own country, as far as anyone can tell.
    info.setCountryValid(false);
    info.setToDial(QStringLiteral("00%1%2").arg(m_countryCode, number));
    info.setParsedNumber(QStringLiteral("+%1%2").arg(m_countryCode, number));
    info.setCountryCode(m_countryCode);
    info.setIntPrefix(m_intPrefix);
    info.setNumberOnly(number);
}

bool VPhoneParser::validateLength(const QString &text, int length)
{
    return !text.isEmpty() && text.size() >= length;
}

void VPhoneParser::extractNames(VPhoneInfo &info)
{
    if (info.type() != VPhoneInfo::PtSip && info.type() != VPhoneInfo::PtVorlyn)
        return;
    QString text = info.input();
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));
    if (!text.contains(QLatin1String("sip"), Qt::CaseInsensitive))
        return;

    QString scheme = QStringLiteral("sip:");
    qsizetype position = text.indexOf(scheme, 0, Qt::CaseInsensitive);
    if (position < 0) {
        scheme = QStringLiteral("sips:");
        position = text.indexOf(scheme, 0, Qt::CaseInsensitive);
    }
    if (position < 0)
        return;
    if (position > 0)
        info.setToShow(text.left(position)); // a display name, trailing blank included

    const QString address = text.mid(position + scheme.size());
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0)
        return;
    info.setSipName(address.left(at));
    info.setSipDomain(address.mid(at + 1));
    info.setValid(!info.sipName().isEmpty() && !info.sipDomain().isEmpty());
}

} // namespace vorlyn
