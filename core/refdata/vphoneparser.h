#ifndef VORLYN_VPHONEPARSER_H
#define VORLYN_VPHONEPARSER_H

#include "vcore_export.h"
#include "vcountry.h"
#include "vphoneinfo.h"

#include <QList>
#include <QObject>

namespace vorlyn {

/*
 * Reads what a user typed where a telephone number or call address is expected and returns a
 * VPhoneInfo: telephone numbers are normalised against the dialling rules of one country (the
 * current country when the parser is made, or what the caller sets), SIP addresses are split
 * into user and host. Every parse is independent. Lives in the thread of its QObject.
 */
class VCORE_EXPORT VPhoneParser : public QObject
{
    Q_OBJECT

public:
    explicit VPhoneParser(QObject *parent = nullptr);
    ~VPhoneParser() override;

    QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString &code) { m_countryCode = code; }
    QString intPrefix() const { return m_intPrefix; }
    void setIntPrefix(const QString &prefix) { m_intPrefix = prefix; }
    QString intPrefixUser() const { return m_intPrefixUser; }
    void setIntPrefixUser(const QString &prefix) { m_intPrefixUser = prefix; }
    QString natPrefix() const { return m_natPrefix; }
    void setNatPrefix(const QString &prefix) { m_natPrefix = prefix; }

    VPhoneInfo parse(const QString &text) const;

private Q_SLOTS:
    void slotCountriesChanged();

private:
    VPhoneInfo::PhoneType getPhoneType(const QString &input) const;
    static bool isEmailAddress(const QString &text);
    static bool isStringMatchingWithRegularExpression(const QString &text, const QString &pattern);
    static void prepareInput(VPhoneInfo &info);
    static QString getDigits(const QString &text);
    static int getNextDigitPos(const QString &text);
    void checkForIntPrefix(VPhoneInfo &info) const;
    void checkForCountryCode(VPhoneInfo &info) const;
    VCountry findCountry(const QString &number) const;
    void checkForNatPrefix(VPhoneInfo &info) const;
    static void extractNames(VPhoneInfo &info);
    static bool validateLength(const QString &text, int length);

    QList<VCountry> m_countries; // longest calling code first
    QString m_intPrefixUser;
    QString m_countryCode;
    QString m_intPrefix;
    QString m_natPrefix;
};

} // namespace vorlyn

#endif
