#include "vsharedtext.h"

namespace vorlyn {

VSharedText::VSharedText(QObject *parent)
    : QObject(parent)
{ }

QString VSharedText::cancel()
{
    return tr("Cancel");
}

QString VSharedText::clear()
{
    return tr("Clear");
}

QString VSharedText::overwrite()
{
    return tr("Overwrite");
}

QString VSharedText::accept()
{
    return tr("Accept");
}

QString VSharedText::deny()
{
    return tr("Deny");
}

QString VSharedText::close()
{
    return tr("Close");
}

QString VSharedText::join()
{
    return tr("Join");
}

QString VSharedText::decline()
{
    return tr("Decline");
}

QString VSharedText::next()
{
    return tr("Next");
}

QString VSharedText::download()
{
    return tr("Download");
}

QString VSharedText::chat()
{
    return tr("Chat");
}

QString VSharedText::voipAndVideo()
{
    return tr("VoIP / Video");
}

QString VSharedText::call()
{
    return tr("Call", "phone via voip");
}

QString VSharedText::videoChat()
{
    return tr("Video chat");
}

QString VSharedText::hdvideoCall()
{
    return tr("HD Video call");
}

QString VSharedText::sendFile()
{
    return tr("Send file");
}

QString VSharedText::sendTextMessage()
{
    return tr("Send text message", "means sms");
}

QString VSharedText::sendEmail()
{
    return tr("Send E-mail");
}

QString VSharedText::webfolder()
{
    return tr("Webfolder");
}

QString VSharedText::contactDetails()
{
    return tr("Contact details");
}

QString VSharedText::history()
{
    return tr("History");
}

QString VSharedText::shareDesktop()
{
    return tr("Live screen", "remote desktop component (desktop sharing)");
}

QString VSharedText::sendPictures()
{
    return tr("Send pictures");
}

QString VSharedText::sendScreenshot()
{
    return tr("Send screenshot");
}

QString VSharedText::videoConference()
{
    return tr("Video conference");
}

QString VSharedText::inviteToVideoConference()
{
    return tr("Invite to video conference");
}

QString VSharedText::multiChat()
{
    return tr("Multi Chat (voice)");
}

QString VSharedText::multiSms()
{
    return tr("Multi Sms");
}

QString VSharedText::multiMessage()
{
    return tr("Multi Message");
}

QString VSharedText::discussion()
{
    return tr("Message Center");
}

QString VSharedText::editContact()
{
    return tr("Edit Contact");
}

QString VSharedText::hideContact()
{
    return tr("Hide");
}

QString VSharedText::blockContact()
{
    return tr("Block");
}

QString VSharedText::unblockContact()
{
    return tr("Unblock");
}

QString VSharedText::deleteContact()
{
    return tr("Delete");
}

QString VSharedText::requestAuthorization()
{
    return tr("Request Authorization");
}

QString VSharedText::groups()
{
    return tr("Groups");
}

QString VSharedText::vorlynStore()
{
    return tr("vorlyn Store",
        "the new name for payment, no one likes to pay, but storing isn't that a big problem");
}

QString VSharedText::creditAccount()
{
    return tr("Credit Account",
        "show some info about the payment account of registered users, german: dein guthaben");
}

} // namespace vorlyn
