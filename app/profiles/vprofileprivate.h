#ifndef VORLYN_VPROFILEPRIVATE_H
#define VORLYN_VPROFILEPRIVATE_H

#include "vcommunicationchannel.h"
#include "vlanguage.h"
#include "vorlynapp_export.h"
#include "vprofileprivateform.h"

#include <QPointer>
#include <QWidget>

namespace vorlyn {

class Request;
class VContactSignalMapper;

// Asks for an image file in a modal file dialog opened in the home folder; an empty text when
// the user cancels.
VORLYNAPP_EXPORT QString vOpenImageFile(QWidget *parent);

/*
 * The page of the own-profile dialog on which the signed-in user edits the own contact data:
 * names, gender, country, languages, about-me text, the business and personal data with the
 * birthday, e-mail addresses and phone numbers, and the picture. It also shows the service id
 * and the login e-mail address and offers to change the password and the login address.
 *
 * The page works on the per-user contact store through the dialog's mapper of the own contact:
 * the mapper's signals fill the widgets; saving writes global values of the own contact. Each
 * of the four sections (general, personal, business, picture) keeps a change flag, announced
 * once with sendCanSave(true). The only server request of the page is the change of the login
 * e-mail address. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfilePrivate : public QWidget
{
    Q_OBJECT

public:
    explicit VProfilePrivate(QWidget *parent);
    ~VProfilePrivate() override;

    // Takes the mapper of the own contact (not owned) and fills the form from it.
    void setContactSignalMapper(VContactSignalMapper *mapper);

    // Writes every changed section into the store and clears the flags of the sections that
    // were stored. Returns false when the store refused a write: the failure has then been
    // reported to the user once, the sections concerned stay changed and sendCanSave(false) is
    // not emitted, so the caller must not announce the changes as saved.
    bool saveChanges();
    // Shows the stored values again in every changed section and clears all flags.
    void discardChanges();

    int currentTab() const;
    void setCurrentTab(int index);

    // The change flags the dialog reads before a page is left.
    bool m_changed = false;
    bool m_privateChanged = false;
    bool m_businessChanged = false;
    bool m_pictureChanged = false;

public Q_SLOTS:
    // Channel fields, service id, picture and login e-mail address from the store.
    void readCommunicationChannels();

Q_SIGNALS:
    void sendCanSave(bool canSave);
    void sendTabChanged(int index, int previous);

private Q_SLOTS:
    void hasChanged();
    void hasPrivateChanged();
    void hasBusinessChanged();
    void hasPictureChanged();
    void changeAvatar();
    void removeAvatar();
    void changePassword();
    void chooseLanguage();
    void setLanguageList(const VLanguageList &languages);
    void setAboutMe(const QString &text);
    void setAboutCompany(const QString &text);
    void setPrivateZipCode(const QString &text);
    void setBusinessZipCode(const QString &text);
    void tabChanged(int index);
    void mailChange();
    void mailChangeSuccess(vorlyn::Request *request);
    void mailChangeFailed(vorlyn::Request *request);

private:
    // One e-mail or phone field on its way into a section's channel list.
    struct ChannelField
    {
        QLineEdit *edit;
        Vo::CommunicationChannelType type;
        int role;
        const char *headline;
        const char *detail;
    };

    VContact ownContact() const;
    void markChanged(bool *flag);
    void setBirthdayShown(const QDate &date);
    bool saveLine(int role, QLineEdit *edit);
    bool saveText(int role, QTextEdit *edit);
    bool saveCountry(int role, VProfileComboBox *box);
    bool removeStored(int role);
    bool collectChannel(const ChannelField &field, int scope, QList<VCommunicationChannel> *list);
    bool writeChannels(const QList<VCommunicationChannel> &list);
    bool saveGeneral();
    bool saveBusiness();
    bool savePersonal();
    bool savePicture();

    Ui_VProfilePrivateClass m_ui;
    VLanguageList m_languages;
    QPointer<VContactSignalMapper> m_mapper;
    int m_lastTab = 0;
    // The avatar shows a picture the user chose, dropped or removed since the store's picture
    // was last given to it.
    bool m_ownPicture = false;
    // A save wrote or removed a channel: the channel fields are read again after it.
    bool m_channelsWritten = false;
};

} // namespace vorlyn

#endif
