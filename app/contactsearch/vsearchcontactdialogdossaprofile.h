#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAPROFILE_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAPROFILE_H

#include "vorlynapp_export.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

namespace vorlyn {

class VProtocolMessage;

/*
 * One row of a partner-profile result list: another user's extended profile, known at first
 * only by its type and id (or not even that: a placeholder holds a row whose id is still on its
 * way from the server). Its data comes later from a profile-data reply, once with the small
 * picture for the list and again with the large picture for a chat or a zoom. It also opens a
 * chat with the profile's owner through a temporary contact of the store.
 *
 * The model's row list owns it; it has no parent. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaProfile : public QObject
{
    Q_OBJECT

public:
    // A placeholder for a row whose profile is not known yet.
    VSearchContactDialogDossaProfile();
    VSearchContactDialogDossaProfile(int profileType, qint64 profileId);
    ~VSearchContactDialogDossaProfile() override;

    bool hasId() const { return m_hasId; }
    bool isDataLoaded() const { return m_dataLoaded; }
    bool isLargePictureLoaded() const { return m_largePictureLoaded; }
    int profileType() const { return m_profileType; }
    qint64 profileId() const { return m_profileId; }
    QString nickname() const { return m_nickname; }
    QPixmap picture() const { return m_picture; }
    QPixmap largePicture() const { return m_largePicture; }
    QDateTime lastLogin() const { return m_lastLogin; }
    QDate birthday() const { return m_birthday; }
    int gender() const { return m_gender; }
    // ChannelOnline (1) or ChannelOffline (8).
    int status() const { return m_status; }
    // Display texts of the other fields by field id.
    QMap<quint32, QString> fieldValues() const { return m_fieldValues; }
    // Whole years since the birthday; -1 without one.
    int age() const;

    // Reads a profile-data reply into the profile; false when the reply ended early or this is
    // a placeholder. The profile counts as loaded after any read of a profile with an id, even
    // an incomplete one.
    bool readProfileData(VProtocolMessage *message, bool smallPicture);
    // Creates a temporary contact for the profile's owner and asks the launcher to open a chat
    // with it. Every call makes a new contact.
    void openChat();

Q_SIGNALS:
    void signalOnLargePictureChanged(QPixmap picture);

private:
    bool m_hasId = false;
    bool m_dataLoaded = false;
    bool m_largePictureLoaded = false;
    int m_profileType = 0;
    qint64 m_profileId = -1;
    QString m_nickname;
    QPixmap m_picture;
    QPixmap m_largePicture;
    QDateTime m_lastLogin;
    QDate m_birthday;
    int m_gender = 0;
    int m_status = 8;
    QMap<quint32, QString> m_fieldValues;
};

} // namespace vorlyn

#endif
