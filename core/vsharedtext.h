#ifndef VORLYN_VSHAREDTEXT_H
#define VORLYN_VSHAREDTEXT_H

#include "vcore_export.h"

#include <QObject>
#include <QString>

namespace vorlyn {

/*
 * The labels of actions that many components show alike, translated once under the context
 * "vorlyn::VSharedText". Never instantiated; reentrant.
 */
class VCORE_EXPORT VSharedText : public QObject
{
    Q_OBJECT

public:
    static QString cancel();
    static QString clear();
    static QString overwrite();
    static QString accept();
    static QString deny();
    static QString close();
    static QString join();
    static QString decline();
    static QString next();
    static QString download();
    static QString chat();
    static QString voipAndVideo();
    static QString call();
    static QString videoChat();
    static QString hdvideoCall();
    static QString sendFile();
    static QString sendTextMessage();
    static QString sendEmail();
    static QString webfolder();
    static QString contactDetails();
    static QString history();
    static QString shareDesktop();
    static QString sendPictures();
    static QString sendScreenshot();
    static QString videoConference();
    static QString inviteToVideoConference();
    static QString multiChat();
    static QString multiSms();
    static QString multiMessage();
    static QString discussion();
    static QString editContact();
    static QString hideContact();
    static QString blockContact();
    static QString unblockContact();
    static QString deleteContact();
    static QString requestAuthorization();
    static QString groups();
    static QString vorlynStore();
    static QString creditAccount();

private:
    explicit VSharedText(QObject *parent);
};

} // namespace vorlyn

#endif
