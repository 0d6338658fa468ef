#include "vchatsendhelpers.h"

#include "im.h"
#include "vchatprotocolmessage.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdir.h"
#include "vfont.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vmessagebox.h"
#include "vo.h"
#include "vsettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QLocale>
#include <QUrl>
#include <QTemporaryFile>
#include <QRegularExpression>

#include <optional>

namespace vorlyn {

namespace {

constexpr qint64 MessageLimitKiB = 99;

bool takesOfflineForm(Vo::ClientSystem client)
{
    switch (client) {
    case Vo::Web:
    case Vo::VorlynMe:
    case Vo::Mobile:
    case Vo::Pda:
    case Vo::IPhone:
    case Vo::Android:
        return true;
    default:
        return false;
    }
}

// The whole content of a local picture file, or nothing when the path does not name a file
// that an image reader recognises: an img source in pasted HTML may name any file.
std::optional<QByteArray> readPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    file.close();
    QBuffer buffer;
    buffer.setData(content);
    if (!buffer.open(QIODevice::ReadOnly) || QImageReader::imageFormat(&buffer).isEmpty())
        return std::nullopt;
    return content;
}

} // namespace

void vSendChatMessage(const VCommunicationChannel &channel, QString &html, bool replacesLast,
    const QList<QByteArray> &pictures, QWidget *parent, VInputTextEdit *input, void *userData,
    QObject *receiver, const char *successSlot, const char *failedSlot)
{
    const VContact contact = channel.contact();
    const Vo::CommunicationChannelStatus status = contact.status();
    const bool reachable = VCommMain::instance().isOnline() && status != Vo::ChannelOffline
        && status != Vo::ChannelStatusUnknown;

    QString text;
    QList<QByteArray> sent;
    if (takesOfflineForm(channel.clientType()) || !reachable) {
        if (vIsMessageTooLarge(parent, html, {}))
            return;
        text = input ? input->makeOfflineMessage(html) : VInputTextEdit::convertToPlain(html);
    } else {
        if (vIsMessageTooLarge(parent, html, pictures))
            return;
        text = VFont::fromPointToPixelSize(html);
        sent = pictures;
    }
    html = text;
    VChatProtocolMessage *message
        = VChatProtocolMessage::createMessageRequest(contact, text, replacesLast, sent);
    VCommMain::instance().sendMessage(
        message, userData, receiver, successSlot, failedSlot, nullptr, Qt::AutoConnection);
}

QList<QByteArray> vExtractInlineImages(QString &html)
{
    static const QString marker = QStringLiteral("img src=\"");
    const qsizetype count = html.count(marker);
    QList<QByteArray> pictures;
    int number = 1;
    qsizetype position = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype found = html.indexOf(marker, position);
        if (found < 0)
            break;
        const qsizetype start = found + marker.size();
        const qsizetype end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        const QString path = html.mid(start, end - start);
        if (path.startsWith(QLatin1String(":/"))) {
            position = end;
            continue;
        }
        const std::optional<QByteArray> content = readPictureFile(path);
        if (!content)
            return {};
        const QString placeholder = QLatin1Char('%') + QString::number(number++);
        html.replace(start, end - start, placeholder);
        pictures.append(*content);
        position = start + placeholder.size();
    }
    return pictures;
}

QString vPlaceChatAttachments(QString html, const QList<QByteArray> &attachments)
{
    const QString folder = VDir::tempPath(QStringLiteral("chat"), true);
    if (folder.isEmpty())
        return html;
    for (int i = 0; i < attachments.size(); ++i) {
        const QByteArray &bytes = attachments.at(i);
        QTemporaryFile file(folder + QStringLiteral("/attachment-XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open() || file.write(bytes) != bytes.size()) {
            file.remove();
            continue;
        }
        const QRegularExpression source(QStringLiteral("(<img\\b[^>]*\\bsrc\\s*=\\s*\")%")
                + QString::number(i + 1) + QStringLiteral("(\")"),
            QRegularExpression::CaseInsensitiveOption);
        const QString path = QUrl::fromLocalFile(file.fileName()).toString().toHtmlEscaped();
        html.replace(source, QStringLiteral("\\1") + path + QStringLiteral("\\2"));
    }
    return html;
}

bool vIsMessageTooLarge(QWidget *parent, const QString &text, const QList<QByteArray> &pictures)
{
    qint64 size = text.toUtf8().size();
    for (const QByteArray &picture : pictures)
        size += picture.size();
    if (size / 1024 < MessageLimitKiB)
        return false;
    VMessageBox::warning(parent, QString(), QCoreApplication::translate("VChat", "Error"),
        QCoreApplication::translate(
            "VChat", "Your message is larger than 100kb and cannot be send."),
        QMessageBox::Ok, QMessageBox::Ok);
    return true;
}

void vRelayChatMessageToOtherNetwork(const VCommunicationChannel &from,
    const VCommunicationChannel &to, const QString &text, const QString &extra)
{
    QString converted = text;
    converted.replace(QLatin1String("&lt;"), QLatin1String("<"));
    converted.replace(QLatin1String("&gt;"), QLatin1String(">"));
    converted.replace(QLatin1String("&amp;"), QLatin1String("&"));
    VImcCommunication::instance()->slotChatMessage(from, to, converted, extra);
}

bool vInsertPlainSetting()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    return settings.value(QStringLiteral("insertplain"), false).toBool();
}

QString vUploadPath()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    return settings.value(QStringLiteral("uploadpath"), VDir::myDocumentsPath()).toString();
}

void vSetUploadPath(const QString &folder)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(QStringLiteral("uploadpath"), folder);
}

QString vSenderIcon(int channelType, const VContact &contact, bool mobileMarks)
{
    if (contact.isCurrentUser())
        return QStringLiteral(":/chaticon2_12x12.png");
    if (channelType >= 20 && channelType <= 90)
        return Im::chatIcon(Vo::CommunicationChannelType(channelType));
    if (channelType == Vo::VorlynRovedavov && mobileMarks) {
        switch (contact.defaultCommunicationChannel(Vo::VorlynRovedavov).clientType()) {
        case Vo::VorlynMe:
            return QStringLiteral(":/vorlynmeLogo-12x12.png");
        case Vo::IPhone:
            return QStringLiteral(":/iphoneLogo-12x12.png");
        case Vo::Mobile:
            return QStringLiteral(":/handyLogo-12x12.png");
        case Vo::Android:
            return QStringLiteral(":/androidLogo-12x12.png");
        default:
            break;
        }
    }
    return QStringLiteral(":/chaticon_12x12.png");
}

QString vChatDateLabel(const QDateTime &time)
{
    const QLocale locale;
    const QDate today = QDate::currentDate();
    const QDate date = time.date();
    const QString clock = locale.toString(time.time(), QLocale::ShortFormat);
    if (date == today)
        return QCoreApplication::translate("VChatTab", "today") + QLatin1Char(' ') + clock;
    if (date.addDays(1) == today)
        return QCoreApplication::translate("VChatTab", "yesterday") + QLatin1Char(' ') + clock;
    return locale.toString(date, QLocale::ShortFormat) + QLatin1Char(' ') + clock;
}

} // namespace vorlyn
