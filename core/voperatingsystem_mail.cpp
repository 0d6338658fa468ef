#include "voperatingsystem.h"

#include "vdebug.h"
#include "vsettings.h"
#include "vxdg.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorlyn {

VOperatingSystem::MailtoEncoding VOperatingSystem::mailtoEncodingFromSetting(
    const QString &setting, bool *found)
{
    QString name = setting.toLower();
    name.remove(QLatin1Char('-'));
    name.remove(QLatin1Char(' '));
    *found = true;
    if (name == QLatin1String("utf8"))
        return MailtoUtf8;
    if (name == QLatin1String("latin1") || name == QLatin1String("iso88591")
        || name == QLatin1String("iso88599") || name == QLatin1String("windows1252"))
        return MailtoLatin1;
    if (name == QLatin1String("local8bit"))
        return MailtoLocal8Bit;
    *found = false;
    return MailtoUtf8;
}

VOperatingSystem::MailtoEncoding VOperatingSystem::mailtoEncodingFromClient(
    const QString &clientText, bool *found)
{
    static const char *const utf8Words[] = { "thunderbird" };
    static const char *const local8BitWords[]
        = { "msimn", "outlook express", "outlook", "winmail", "windowsmail" };
    const QString text = clientText.toLower();
    *found = true;
    for (const char *word : utf8Words) {
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return MailtoUtf8;
    }
    for (const char *word : local8BitWords) {
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return MailtoLocal8Bit;
    }
    *found = false;
    return MailtoUtf8;
}

VOperatingSystem::MailtoEncoding VOperatingSystem::mailtoEncoding()
{
    bool found = false;
    const QString setting = VSettings(QStringLiteral("mail"), vorlyn::UserScope)
                                .value(QStringLiteral("mailtoencoding"))
                                .toString();
    MailtoEncoding encoding = mailtoEncodingFromSetting(setting, &found);
    if (found)
        return encoding;

    // The desktop's registered mail program comes first; the registry paths follow for
    // readers that know them.
    QStringList clients { VXdg::defaultApplication(QStringLiteral("x-scheme-handler/mailto")) };
    clients << readRegistryValue(
        QStringLiteral("HKEY_CURRENT_USER/Software/Microsoft/Windows/Shell/Associations/"
                       "UrlAssociations/mailto/UserChoice/Progid"),
        QString());
    clients << readRegistryValue(
        QStringLiteral("HKEY_CURRENT_USER/SOFTWARE/Classes/mailto/Shell/Open/Command/"), QString());
    clients << readRegistryValue(
        QStringLiteral("HKEY_LOCAL_MACHINE/SOFTWARE/Classes/mailto/Shell/Open/Command/"),
        QString());
    clients << readRegistryValue(
        QStringLiteral("HKEY_CLASSES_ROOT/mailto/Shell/Open/Command/"), QString());
    for (const QString &client : std::as_const(clients)) {
        if (client.isEmpty())
            continue;
        encoding = mailtoEncodingFromClient(client, &found);
        if (found)
            return encoding;
    }
    return MailtoUtf8;
}

QByteArray VOperatingSystem::mailtoEscape(const QString &text, MailtoEncoding encoding, bool keepAt)
{
    QByteArray bytes;
    switch (encoding) {
    case MailtoUtf8:
        bytes = text.toUtf8();
        break;
    case MailtoLocal8Bit:
        bytes = text.toLocal8Bit();
        break;
    case MailtoLatin1: {
        // One "?" per character that Latin-1 cannot hold, also for characters beyond 16 bits.
        const QList<uint> codePoints = text.toUcs4();
        for (const uint codePoint : codePoints)
            bytes.append(codePoint < 256 ? char(codePoint) : '?');
        break;
    }
    }
    static const char hex[] = "0123456789ABCDEF";
    QByteArray escaped;
    escaped.reserve(bytes.size() * 3);
    for (const char byte : std::as_const(bytes)) {
        const uchar c = uchar(byte);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~'
            || (keepAt && c == '@');
        if (unreserved) {
            escaped.append(char(c));
        } else {
            escaped.append('%');
            escaped.append(hex[c >> 4]);
            escaped.append(hex[c & 0x0f]);
        }
    }
    return escaped;
}

QString VOperatingSystem::mailtoLink(const QString &address, const QString &displayName,
    const QString &subject, const QString &body, MailtoEncoding encoding)
{
    QByteArray link = "mailto:";
    const QByteArray escapedAddress = mailtoEscape(address, encoding, true);
    if (displayName.isEmpty())
        link += escapedAddress;
    else
        link += mailtoEscape(displayName, encoding, false) + '<' + escapedAddress + '>';
    if (!subject.isEmpty())
        link += "?subject=" + mailtoEscape(subject, encoding, false);
    if (!body.isEmpty())
        link += (subject.isEmpty() ? "?body=" : "&body=") + mailtoEscape(body, encoding, false);
    return QString::fromLatin1(link);
}

void VOperatingSystem::sendEmailViaMailClient(
    const QString &address, const QString &displayName, const QString &subject, const QString &body)
{
    const QString link = mailtoLink(address, displayName, subject, body, mailtoEncoding());
    if (VXdg::open(link))
        return;
    QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}

} // namespace vorlyn
