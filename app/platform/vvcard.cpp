#include "vvcard.h"

#include <QStringDecoder>

namespace vorlyn {

namespace {

// Where the property's head ends (the first colon outside double quotes), found piecewise as
// folded lines are joined, so that a long line is scanned once.
struct HeadScanner
{
    qsizetype scanned = 0;
    bool quoted = false;
    qsizetype colon = -1;

    void scan(const QByteArray &line)
    {
        for (; colon < 0 && scanned < line.size(); ++scanned) {
            const char c = line.at(scanned);
            if (c == '"')
                quoted = !quoted;
            else if (c == ':' && !quoted)
                colon = scanned;
        }
    }
};

// Splits at separators outside double quotes.
QList<QByteArray> splitUnquoted(const QByteArray &text, char separator)
{
    QList<QByteArray> parts;
    QByteArray part;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == separator && !quoted) {
            parts.append(part);
            part.clear();
        } else {
            part.append(c);
        }
    }
    parts.append(part);
    return parts;
}

QByteArray unquoted(QByteArray value)
{
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

bool isBareEncoding(const QByteArray &upper)
{
    return upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "B" || upper == "8BIT"
        || upper == "7BIT";
}

QList<QPair<QByteArray, QByteArray>> parseParameters(const QList<QByteArray> &tokens)
{
    QList<QPair<QByteArray, QByteArray>> parameters;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QByteArray token = tokens.at(i).trimmed();
        if (token.isEmpty())
            continue;
        const qsizetype equals = token.indexOf('=');
        if (equals < 0) {
            // 2.1 lets a parameter stand without its name.
            const QByteArray upper = token.toUpper();
            parameters.append(
                { isBareEncoding(upper) ? QByteArray("ENCODING") : QByteArray("TYPE"), token });
        } else {
            parameters.append({ token.left(equals).trimmed().toUpper(),
                unquoted(token.mid(equals + 1).trimmed()) });
        }
    }
    return parameters;
}

QByteArray parameter(const QList<QPair<QByteArray, QByteArray>> &parameters, const char *name)
{
    for (const auto &p : parameters) {
        if (p.first == name)
            return p.second;
    }
    return {};
}

bool isQuotedPrintableHead(const QByteArray &head)
{
    const QList<QByteArray> tokens = splitUnquoted(head, ';');
    return parameter(parseParameters(tokens), "ENCODING").toUpper() == "QUOTED-PRINTABLE";
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A soft line break at the very end has nothing left to join.
        if (c == '=' && i + 1 == in.size())
            break;
        if (c == '=' && i + 2 < in.size()) {
            const int high = hexValue(in.at(i + 1));
            const int low = hexValue(in.at(i + 2));
            if (high >= 0 && low >= 0) {
                out.append(char(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QString decodeText(const QByteArray &bytes, const QByteArray &charset)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Old 2.1 writers left out the charset of their 8-bit text: keep every byte as a character.
    return QString::fromLatin1(bytes);
}

QByteArray normalizedInput(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(
            bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(decoder.decode(bytes.mid(2))).toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    return bytes;
}

} // namespace

QList<VVCard> VVCard::parse(const QByteArray &input)
{
    const QByteArray bytes = normalizedInput(input);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }

    QList<VVCard> cards;
    VVCard card;
    int depth = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        HeadScanner head;
        bool quotedPrintable = false;
        bool headKnown = false;
        while (i + 1 < lines.size()) {
            head.scan(line);
            if (!headKnown && head.colon >= 0) {
                headKnown = true;
                quotedPrintable = isQuotedPrintableHead(line.left(head.colon));
            }
            if (quotedPrintable && line.endsWith('=')) {
                line.chop(1);
                line += lines.at(++i);
            } else if (lines.at(i + 1).startsWith(' ') || lines.at(i + 1).startsWith('\t')) {
                line += lines.at(++i).mid(1);
            } else {
                break;
            }
        }
        head.scan(line);
        if (head.colon <= 0)
            continue;

        const QList<QByteArray> tokens = splitUnquoted(line.left(head.colon), ';');
        QByteArray name = tokens.at(0).trimmed();
        QByteArray group;
        const qsizetype dot = name.lastIndexOf('.');
        if (dot >= 0) {
            group = name.left(dot);
            name = name.mid(dot + 1);
        }
        name = name.toUpper();
        if (name.isEmpty())
            continue;
        QByteArray raw = line.mid(head.colon + 1);

        if (name == "BEGIN" && raw.trimmed().toUpper() == "VCARD") {
            if (depth++ == 0)
                card = VVCard();
            continue;
        }
        if (name == "END" && raw.trimmed().toUpper() == "VCARD") {
            if (depth > 0 && --depth == 0)
                cards.append(card);
            continue;
        }
        if (depth != 1)
            continue;

        Property property;
        property.group = group;
        property.name = name;
        property.parameters = parseParameters(tokens);
        const QByteArray encoding = parameter(property.parameters, "ENCODING").toUpper();
        if (encoding == "QUOTED-PRINTABLE")
            raw = decodeQuotedPrintable(raw);
        else if (encoding == "B" || encoding == "BASE64")
            raw = QByteArray::fromBase64(raw);
        property.value = decodeText(raw, parameter(property.parameters, "CHARSET"));
        if (name == "VERSION")
            card.m_version = property.value.trimmed().toLatin1();
        card.m_properties.append(property);
    }
    if (depth > 0)
        cards.append(card);
    return cards;
}

const VVCard::Property *VVCard::property(const QByteArray &name) const
{
    for (const Property &p : m_properties) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QString VVCard::text(const QByteArray &name) const
{
    const Property *p = property(name);
    return p ? unescaped(p->value) : QString();
}

QStringList VVCard::components(const QByteArray &name) const
{
    const Property *p = property(name);
    if (!p)
        return {};
    QStringList parts;
    QString part;
    const QString &value = p->value;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            part += c;
            part += value.at(++i);
        } else if (c == QLatin1Char(';')) {
            parts.append(unescaped(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.append(unescaped(part));
    return parts;
}

QString VVCard::unescaped(const QString &value) const
{
    // 2.1 knows only the escaped semicolon; a backslash is otherwise an ordinary character.
    const bool version21 = m_version == "2.1";
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(i + 1);
        if (next == QLatin1Char(';')) {
            out += next;
            ++i;
        } else if (version21) {
            out += c;
        } else if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('\\') || next == QLatin1Char(',')
            || next == QLatin1Char(':')) {
            out += next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vorlyn
