#ifndef VORLYN_VCHATSENDHELPERS_H
#define VORLYN_VCHATSENDHELPERS_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace vorlyn {

class VCommunicationChannel;
class VContact;
class VInputTextEdit;

/*
 * Free helpers of the chat plug-in that several of its classes share: sending one chat message
 * to a contact, cutting local pictures out of a message, relaying a message to another network,
 * the shared chat settings, the sender icon and the date label of a message time. GUI thread;
 * none keeps state between calls.
 */

// Sends html to the channel's contact. The full form (pictures, font sizes in pixels) goes to a
// desktop client of a reachable contact; web and mobile clients, an offline contact and an
// offline user get the offline form made by input (pictures dropped). A message of 99 KiB or
// more is refused with a warning box on parent and html stays as it was; otherwise html becomes
// the text that was sent. The request's completion goes to receiver's slots.
void vSendChatMessage(const VCommunicationChannel &channel, QString &html, bool replacesLast,
    const QList<QByteArray> &pictures, QWidget *parent, VInputTextEdit *input,
    void *userData = nullptr, QObject *receiver = nullptr, const char *successSlot = nullptr,
    const char *failedSlot = nullptr);

// Replaces the source of every local picture in html by "%n" (n from 1) and returns the files'
// contents, the n-th entry for "%n". Resource pictures (":/...") stay. A source that is not a
// readable picture file ends the search and gives no pictures at all.
QList<QByteArray> vExtractInlineImages(QString &html);

// The other way: writes each attachment of an incoming message into a file of the user's private
// temporary folder that outlives the message, and puts the file in place of every picture source
// that is exactly "%n" (n counted from 1); other "%n" in the text (a "%10", the sender's own
// words) stay as they are. An attachment that cannot be written leaves its sources alone.
QString vPlaceChatAttachments(QString html, const QList<QByteArray> &attachments);

// True (after a warning box on parent) when text in UTF-8 and the pictures reach 99 KiB.
bool vIsMessageTooLarge(QWidget *parent, const QString &text, const QList<QByteArray> &pictures);

// Hands the message, un-escaped, to the IM accounts for a contact on another network.
void vRelayChatMessageToOtherNetwork(const VCommunicationChannel &from,
    const VCommunicationChannel &to, const QString &text, const QString &extra);

bool vInsertPlainSetting();
QString vUploadPath();
void vSetUploadPath(const QString &folder);

// The small icon beside a sender's name; mobileMarks shows the client of a service contact.
QString vSenderIcon(int channelType, const VContact &contact, bool mobileMarks);

// "today"/"yesterday" or the short date, then the short time, in the default locale.
QString vChatDateLabel(const QDateTime &time);

} // namespace vorlyn

#endif
