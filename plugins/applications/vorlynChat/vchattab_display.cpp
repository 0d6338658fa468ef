// How the lines of a conversation look: the templates, the grouping by author and minute, the
// forms of own, received, multichat and history lines, notices, pictures and the sounds that
// showing a line plays.
#include "vchat.h"
#include "vchatsendhelpers.h"
#include "vchattab.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vextendedprofileinformation.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vstatusbar.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace vorlyn {

namespace {

const QLatin1String chatTab_p1("<table style=\"width: 100%; margin-left:5px; margin-right:15px; "
                               "padding: 0px;\"><tr><td width=\"17\"><img src=\"%pic\"></td><td>");
const QLatin1String chatTab_p2("%alias");
const QLatin1String chatTab_p3("&nbsp;");
const QLatin1String chatTab_p4("%time</span></td></tr><tr><td></td><td style=\"font-size: %1pt; "
                               "color:%2; %3 %4 %5 font-family: ");
const QLatin1String chatTab_p5(";\">%msg</td></tr></table>");
const QLatin1String chatTab_p6(
    "<table style=\"width:100%; margin-left:5px; margin-right:15px; padding:0px;\"><tr "
    "height=\"20\"><td width=\"17\" height=\"20\"></td><td valign=\"bottom\" height=\"20\">");
const QLatin1String chatTab_p7(
    "<table style=\"width: 100%; margin-left:5px; margin-right:15px; padding: 0px; border: "
    "0;\"><tr><td width=\"17\"></td><td style=\"font-size: %1pt; color:%2; %3 %4 %5 font-family: ");
const QLatin1String chatTab_p8("%alias</span>&nbsp;");

const QLatin1String chatTab_separator(
    "<table style=\"width: 100%; margin-left:5px; margin-right:15px; margin-top: 10px; "
    "margin-bottom: 6px; padding: 0px;\"><tr><td><img "
    "src=\":/chat_trenner-138x3.png\"></td></tr></table>");

const QLatin1String chatTab_correctionMark(" <img src=\":/textalteration-12x12.png\">");

const QLatin1String chatTab_infoContinuation(
    "<table style=\"width: 100%; margin-left:5px; margin-right:15px; padding: 0px; border: "
    "0;\"><tr><td width=\"17\"></td><td><span style=\" font-size: 12px; color: #9a9a9a; "
    "font-weight: normal; text-align: left;\">%msg1</span></td></tr></table>");
const QLatin1String chatTab_infoTail(
    "%time</span></td></tr><tr><td></td><td><span style=\" font-size: 12px; color: #9a9a9a; "
    "font-weight: normal; text-align: left;\">%msg1</span></td></tr></table>");
const QLatin1String chatTab_pictureContinuation(
    "<table style=\"margin-left:30px; margin-top:4px; padding:4px;\" cellspacing=\"0\" "
    "cellpadding=\"0\"><tr><td>%msg1</td></tr><tr><td><span style=\" font-size: 12px; color: "
    "#9a9a9a; font-weight: normal; text-align: left;\">%msg2</span></td></tr></table>");
const QLatin1String chatTab_pictureTail(
    "%time</span></td></tr><tr><td></td><td>%msg1</td></tr><tr><td></td><td style=\" "
    "font-size: 12px; color: #9a9a9a; font-weight: normal; text-align: left;\">%msg2</td></tr></"
    "table>");

QString chatTab_fontTag(int type, bool open)
{
    return VFont::htmlFontTag(VFont::VFontType(type), open);
}

} // namespace

void VChatTab::buildMessageTemplates()
{
    VInputTextEdit *edit = m_inputWidget->textEdit();
    const QString size = QString::number(int(edit->fontPointSize()));
    const QString colour = edit->textColor().name();
    const QString historyColour = edit->textColor().lighter(150).name();
    const QString italic = edit->fontItalic() ? QStringLiteral("font-style:italic;") : QString();
    const QString bold
        = edit->fontWeight() == QFont::Bold ? QStringLiteral("font-weight:600;") : QString();
    const QString underline
        = edit->fontUnderline() ? QStringLiteral("text-decoration:underline;") : QString();
    const QString families
        = edit->currentFont().family() + QStringLiteral(", ") + edit->currentFont().defaultFamily();

    const QString name = chatTab_fontTag(VFont::Tab_Headline, true);
    const QString historyName = chatTab_fontTag(VFont::Tab_Headline | VFont::LightGray, true);
    const QString time = chatTab_fontTag(VFont::Tab_Bodytext_small, true);
    const QString end = chatTab_fontTag(VFont::Tab_Bodytext_small, false);

    auto fill = [&](const QString &text, const QString &textColour) {
        return text.arg(size, textColour, italic, bold, underline);
    };
    m_ownBlockTemplate = fill(chatTab_p1 + name + chatTab_p2 + end + chatTab_p3 + time + chatTab_p4
            + families + chatTab_p5,
        colour);
    m_timeLineTemplate = fill(chatTab_p6 + time + chatTab_p4 + families + chatTab_p5, colour);
    m_historyTimeLineTemplate
        = fill(chatTab_p6 + time + chatTab_p4 + families + chatTab_p5, historyColour);
    m_plainLineTemplate = fill(chatTab_p7 + families + chatTab_p5, colour);
    m_historyBlockTemplate
        = fill(chatTab_p1 + historyName + chatTab_p8 + time + chatTab_p4 + families + chatTab_p5,
            historyColour);
    m_historyPlainLineTemplate = fill(chatTab_p7 + families + chatTab_p5, historyColour);

    m_noticeTemplate = QStringLiteral(
        "    <table style=\"margin-left:30px; margin-top:4px; padding:4px; border-style:solid; "
        "border-color:#cdcdcd;\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td><span "
        "style=\" font-size: 12px; color: #9a9a9a; font-weight: normal; text-align: "
        "left;\">%msg</span></td></tr></table>");
    m_statusNoticeTemplate = QStringLiteral(
        " <table style=\"margin-left:30px; margin-top:4px; border-style:solid; "
        "border-color:#cdcdcd;\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td><table "
        "width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\"><tr><td >&nbsp;<span "
        "style=\" font-size: 12px; color: #9a9a9a; font-weight: normal; text-align: "
        "left;\">%msg</span></td><td width=\"5%\" "
        "align=\"left\"></td></tr></table></td></tr></table>");
    m_errorNoticeTemplate = QStringLiteral(
        "  <table style=\"margin-left:30px; margin-top:4px; border-style:solid; "
        "border-color:#cdcdcd;\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td><table "
        "width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"3%\" "
        "align=\"right\" >&nbsp;</td><td width=\"92%\">&nbsp;<span style=\" font-size: 12px; "
        "color: #8d2514; font-weight: normal; text-align: left;\">%msg</span></td><td "
        "width=\"5%\" align=\"left\" ></td></tr></table></td></tr></table>");
    m_blockNoticeTemplate = QStringLiteral(
        "<table style=\"margin-left:30px; margin-top:4px; border-style:solid; "
        "border-color:#cdcdcd;\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td><table "
        "width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"3%\" "
        "align=\"right\">&nbsp;</td><td width=\"92%\">&nbsp;<span style=\" font-size: 12px; "
        "color: #8d2514; font-weight: normal; text-align: left;\">%msg</span></td><td "
        "width=\"5%\" align=\"left\" ></td></tr></table></td></tr></table>");
}

QString VChatTab::fillTemplate(const QString &lineTemplate, const QString &message, QString *out,
    const QString &time, const QString &name, const QString &picture)
{
    QString line = lineTemplate;
    if (!picture.isNull())
        line.replace(QLatin1String("%pic"), picture);
    if (!name.isNull())
        line.replace(QLatin1String("%alias"), name);
    if (!time.isNull())
        line.replace(QLatin1String("%time"), time);
    if (out)
        *out = line;
    line.replace(QLatin1String("%msg"), message);
    return line;
}

QString VChatTab::plainForm(const QString &html)
{
    return VInputTextEdit::convertToPlain(html);
}

QDateTime VChatTab::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

QString VChatTab::stamp(const QDateTime &time, bool withDate) const
{
    const QString uhr = tr("Uhr", "Zeitangabe im Chat");
    if (withDate)
        return vChatDateLabel(time) + QLatin1Char(' ') + uhr;
    return QLocale().toString(time.time(), QLocale::ShortFormat) + QLatin1Char(' ') + uhr;
}

int VChatTab::appendLiveLine(const QString &html, const QString &authorId, const QDateTime &time,
    const QString &stampText, QDateTime *nextStamp, const QString &name, const QString &picture,
    bool separatorOnLiveOnly, QString *richTemplate, QString *plainTemplate)
{
    const QString plain = plainForm(html);
    const bool stampDue = time >= *nextStamp;
    QString rich;
    QString plainLine;
    QString richOut;
    QString plainOut;
    if (m_lastLiveAuthor.isEmpty() || m_lastLiveAuthor != authorId) {
        const bool shown = separatorOnLiveOnly
            ? !m_lastLiveAuthor.isEmpty()
            : !m_lastLiveAuthor.isEmpty() || !m_lastHistoryAuthor.isEmpty();
        const QString separator = shown ? QString(chatTab_separator) : QString();
        rich = separator
            + fillTemplate(m_ownBlockTemplate, html, &richOut, stampText, name, picture);
        plainLine = separator
            + fillTemplate(m_ownBlockTemplate, plain, &plainOut, stampText, name, picture);
        richOut.prepend(separator);
        plainOut.prepend(separator);
    } else if (stampDue) {
        rich = fillTemplate(m_timeLineTemplate, html, &richOut, stampText);
        plainLine = fillTemplate(m_timeLineTemplate, plain, &plainOut, stampText);
    } else {
        rich = fillTemplate(m_plainLineTemplate, html, &richOut);
        plainLine = fillTemplate(m_plainLineTemplate, plain, &plainOut);
    }
    m_lastLiveAuthor = authorId;
    if (stampDue) {
        // The start of the next minute: within one minute an author's lines carry one time.
        const QDateTime next = time.addSecs(60 - time.time().second());
        *nextStamp = QDateTime(
            next.date(), QTime(next.time().hour(), next.time().minute()), next.timeSpec());
    }
    if (richTemplate)
        *richTemplate = richOut;
    if (plainTemplate)
        *plainTemplate = plainOut;
    const int entry = m_outputView->messageCount();
    m_outputView->appendMessage(plainLine, rich);
    return entry;
}

void VChatTab::slotMessage(const QString &html, const QString &text)
{
    const QString name = ownName().toHtmlEscaped();
    m_lastSentMessage = html;
    const QDateTime time = now();
    const bool correction = m_editingLastMessage && m_mayChangeLastMessage;
    // A correction replaces the entry of the last own line; when that entry is gone (the view
    // was emptied), the corrected text is shown as a new line instead.
    if (correction && m_lastOwnEntry >= 0 && m_lastOwnEntry < m_outputView->messageCount()) {
        QString rich = m_lastOwnTemplate;
        rich.replace(QLatin1String("%msg"), html + chatTab_correctionMark);
        QString plain = m_lastOwnTemplate;
        plain.replace(QLatin1String("%msg"), plainForm(html) + chatTab_correctionMark);
        m_outputView->replaceMessage(m_lastOwnEntry, plain, rich);
    } else {
        if (correction)
            VDEBUG("Chat") << "The corrected line is gone; the correction is shown as a new line";
        m_lastOwnEntry = appendLiveLine(html, QString::number(VContact::currentUser().toLocalId()),
            time, stamp(time, false), &m_nextOwnStamp, name,
            QStringLiteral(":/chaticon2_12x12.png"), false, nullptr, &m_lastOwnTemplate);
    }
    if (correction)
        m_editingLastMessage = false;
    emit sendHtml(text, html, correction);

    if (m_playSounds)
        VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsChatMessageOut);
    playSmileySounds(html);
    if (m_mayChangeLastMessage && m_inputWidget) {
        m_outputView->setCorrectionEnabled(true);
        m_inputWidget->textEdit()->setCanChangeLastMessage(true);
    }
    if (m_inputWidget)
        m_inputWidget->setFocusToTextEdit();
}

void VChatTab::showReceivedMessage(
    const QString &html, const QDateTime &time, bool showDate, bool isCorrection)
{
    if (m_chat)
        m_chat->statusBar()->showMessage(QString(), 0);
    QString stampText = stamp(time, showDate);
    if (m_chatKind == 5) {
        // The homepage value comes from the visitor: shown as text.
        stampText = QLatin1Char('[') + m_contact.privateHomepage().toHtmlEscaped()
            + QStringLiteral("] - ") + stampText;
    }
    m_lastReceivedMessage = html;
    if (isCorrection && m_lastReceivedEntry >= 0
        && m_lastReceivedEntry < m_outputView->messageCount()) {
        QString rich = m_lastReceivedTemplate;
        rich.replace(QLatin1String("%msg"), html + chatTab_correctionMark);
        QString plain = m_lastReceivedTemplate;
        plain.replace(QLatin1String("%msg"), plainForm(html) + chatTab_correctionMark);
        m_outputView->replaceMessage(m_lastReceivedEntry, plain, rich);
    } else {
        m_lastReceivedEntry = appendLiveLine(html, QString::number(m_contact.toLocalId()), time,
            stampText, &m_nextReceivedStamp, m_contact.nickname().toHtmlEscaped(),
            vSenderIcon(rovedavovChannelType(m_chatKind), m_contact, true), false,
            &m_lastReceivedTemplate, nullptr);
    }
    if (m_playSounds)
        VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsChatMessageIn);
    playSmileySounds(html);
    beepOnNickname(html);
}

void VChatTab::showMultiChatMessage(const QString &html, const VContact &sender)
{
    const QDateTime time = now();
    appendLiveLine(html, QString::number(sender.toLocalId()), time, stamp(time, false),
        &m_nextReceivedStamp, sender.nickname().toHtmlEscaped(),
        QStringLiteral(":/chaticon_12x12.png"), true, nullptr, nullptr);
    if (m_playSounds)
        VComponentCommunication::emitPlayVorlynSound(VComponentCommunication::vsChatMessageIn);
    playSmileySounds(html);
}

void VChatTab::showHistoryMessage(
    const QString &html, const VContact &sender, const QDateTime &time, int channelType)
{
    const QString stampText = stamp(time, true);
    const QString authorId = QString::number(sender.toLocalId());
    const QString plain = plainForm(html);
    QString rich;
    QString plainLine;
    if (!m_lastHistoryAuthor.isEmpty() && m_lastHistoryAuthor == authorId) {
        const bool sameMinute = m_lastHistoryTime.isValid()
            && m_lastHistoryTime.date() == time.date()
            && m_lastHistoryTime.time().hour() == time.time().hour()
            && m_lastHistoryTime.time().minute() == time.time().minute();
        if (sameMinute) {
            rich = fillTemplate(m_historyPlainLineTemplate, html);
            plainLine = fillTemplate(m_historyPlainLineTemplate, plain);
        } else {
            rich = fillTemplate(m_historyTimeLineTemplate, html, nullptr, stampText);
            plainLine = fillTemplate(m_historyTimeLineTemplate, plain, nullptr, stampText);
        }
    } else {
        const QString separator
            = m_lastHistoryAuthor.isEmpty() ? QString() : QString(chatTab_separator);
        const QString name = sender.nickname().toHtmlEscaped();
        const QString picture = vSenderIcon(channelType, sender, false);
        rich = separator
            + fillTemplate(m_historyBlockTemplate, html, nullptr, stampText, name, picture);
        plainLine = separator
            + fillTemplate(m_historyBlockTemplate, plain, nullptr, stampText, name, picture);
    }
    m_lastHistoryAuthor = authorId;
    m_lastHistoryTime = time;
    m_outputView->appendMessage(plainLine, rich);
}

void VChatTab::showHistoryLink()
{
    const QString link = QStringLiteral("<table width= \"100%\" cellpadding=\"0\"><tr><td "
                                        "align=\"center\"><a href=\"vorlyn://openInfoCenter")
        + QString::number(m_contact.toLocalId()) + QStringLiteral("\"><b>")
        + tr("Show the previous chat messages", "Wird ganz oben in jedem Chat gezeigt.")
        + QStringLiteral("</b></a></td></tr></table><hr><br>");
    m_outputView->appendMessage(link, link);
}

QString VChatTab::blockHeader(const VContact &author, bool *sameAuthor)
{
    const QString authorId = QString::number(author.toLocalId());
    *sameAuthor = !m_lastLiveAuthor.isEmpty() && m_lastLiveAuthor == authorId;
    if (*sameAuthor)
        return QString();
    const bool separated = !m_lastLiveAuthor.isEmpty() || !m_lastHistoryAuthor.isEmpty();
    QString header = chatTab_p1 + chatTab_fontTag(VFont::Tab_Headline, true)
        + QStringLiteral("%alias") + chatTab_fontTag(VFont::Tab_Headline, false)
        + QStringLiteral("&nbsp;") + chatTab_fontTag(VFont::Tab_Bodytext_small, true);
    if (separated)
        header.prepend(chatTab_separator);
    m_lastLiveAuthor = authorId;
    return header;
}

void VChatTab::showInfoMessage(const QString &text, const VContact &author)
{
    const QDateTime time = now();
    bool sameAuthor = false;
    const QString header = blockHeader(author, &sameAuthor);
    QString line;
    if (sameAuthor) {
        line = chatTab_infoContinuation;
    } else {
        line = header + chatTab_infoTail;
        line.replace(QLatin1String("%alias"), author.nickname().toHtmlEscaped());
        line.replace(QLatin1String("%time"), stamp(time, false));
        line.replace(QLatin1String("%pic"),
            author == VContact::currentUser() ? QStringLiteral(":/chaticon2_12x12.png")
                                              : QStringLiteral(":/chaticon_12x12.png"));
    }
    line.replace(QLatin1String("%msg1"), text);
    m_outputView->appendMessage(line, line);
}

void VChatTab::showPicture(const QPixmap &picture, const QString &path, const VContact &sender)
{
    const QDateTime time = now();
    bool sameAuthor = false;
    const QString header = blockHeader(sender, &sameAuthor);
    QString line;
    if (sameAuthor) {
        line = chatTab_pictureContinuation;
    } else {
        line = header + chatTab_pictureTail;
        line.replace(QLatin1String("%alias"), sender.nickname().toHtmlEscaped());
        line.replace(QLatin1String("%time"), stamp(time, false));
        line.replace(QLatin1String("%pic"),
            sender == VContact::currentUser() ? QStringLiteral(":/chaticon2_12x12.png")
                                              : QStringLiteral(":/chaticon_12x12.png"));
    }

    // The path travels as text: QUrl encodes it as UTF-8.
    QString fragment = path;
    if (m_chatKind == 4) {
        for (const VContact &member : memberList())
            fragment += QLatin1Char('+') + QString::number(member.toLocalId());
    } else {
        fragment += QLatin1Char('+') + QString::number(m_contact.toLocalId());
    }
    QUrl link(QStringLiteral("vorlyn://openSlideshow"));
    link.setFragment(fragment, QUrl::DecodedMode);
    const QString linkText = link.toString(QUrl::FullyEncoded);

    const QString name = path.split(QLatin1Char('/')).last();
    const QString resource = QStringLiteral("mydata://") + name;
    m_outputView->document()->addResource(
        QTextDocument::ImageResource, QUrl(resource), QVariant(picture));

    line.replace(QLatin1String("%msg2"), tr("Click to enlarge."));
    QString shown = line;
    shown.replace(QLatin1String("%msg1"),
        QStringLiteral("<br/><a href=\"%1\"><img src=\"%2\"></a>")
            .arg(linkText, resource.toHtmlEscaped()));
    QString kept = line;
    kept.replace(QLatin1String("%msg1"),
        QStringLiteral("<br/><a href=\"%1\"><img height=%2 src=\"%3\"></a>")
            .arg(linkText, QString::number(picture.height()), path.toHtmlEscaped()));
    m_outputView->appendPictureEntry(shown, kept, kept);

    if (m_playSounds) {
        VComponentCommunication::emitPlayVorlynSound(sender == VContact::currentUser()
                ? VComponentCommunication::vsChatMessageOut
                : VComponentCommunication::vsChatMessageIn);
    }
}

namespace {

QString chatTab_notice(const QString &lineTemplate, const QString &text, const QString &stamp)
{
    QString line = lineTemplate;
    line.replace(QLatin1String("%msg"), text);
    line.replace(QLatin1String("%time"), stamp);
    return line;
}

} // namespace

void VChatTab::appendNotice(const QString &text)
{
    const QString line = chatTab_notice(m_noticeTemplate, text, stamp(now(), false));
    m_outputView->appendMessage(line, line);
}

void VChatTab::appendStatusNotice(const QString &text)
{
    const QString line = chatTab_notice(m_statusNoticeTemplate, text, stamp(now(), false));
    m_outputView->appendMessage(line, line);
}

void VChatTab::appendErrorNotice(const QString &text)
{
    const QString line = chatTab_notice(m_errorNoticeTemplate, text, stamp(now(), false));
    m_outputView->appendMessage(line, line);
}

void VChatTab::appendBlockNotice(const QString &text)
{
    const QString line = chatTab_notice(m_blockNoticeTemplate, text, stamp(now(), false));
    m_outputView->appendMessage(line, line);
}

void VChatTab::showOfflineNotice()
{
    appendNotice(tr("This message was sent to you while you were offline."));
}

void VChatTab::playSmileySounds(const QString &html)
{
    if (!m_smileySounds || !m_inputWidget)
        return;
    const QLatin1String opening("img src=\"");
    QStringList pictures;
    qsizetype pos = html.indexOf(opening);
    while (pos >= 0) {
        const qsizetype start = pos + opening.size();
        const qsizetype end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        const QString picture = html.mid(start, end - start);
        if (picture.startsWith(QLatin1String(":/")) && !pictures.contains(picture))
            pictures.append(picture);
        pos = html.indexOf(opening, end);
    }
    for (const QString &picture : std::as_const(pictures)) {
        const QString sound = m_inputWidget->smileyPicker()->soundFromImage(picture);
        if (!sound.isEmpty())
            VComponentCommunication::emitPlaySound(sound);
    }
}

void VChatTab::beepOnNickname(const QString &html)
{
    if (!m_playSounds)
        return;
    const QString nickname = m_contact.nickname();
    if (!nickname.isEmpty() && html.contains(nickname))
        QApplication::beep();
}

} // namespace vorlyn
