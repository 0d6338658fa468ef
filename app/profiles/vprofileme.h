#ifndef VORLYN_VPROFILEME_H
#define VORLYN_VPROFILEME_H

#include "ui_vprofileme.h"
#include "vorlynapp_export.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class tst_VProfileMe;

namespace vorlyn {

class Request;
class VProtocolMessage;

/*
 * The public profile page of the own-profile dialog: the page's web address (made in the
 * address wizard) or its one-click activation, what friends and visitors may see, how visitors
 * may get in touch, and which of the user's web-drive galleries the page shows. The visibility
 * options travel as user-data fields, the contact ways and galleries as the public widget
 * settings; the galleries themselves come from the web storage through the component bus. The
 * stored fields hold what the server last confirmed, the widgets the user's edits until they are
 * saved or reverted. A refused save or activation is told to the user and leaves the page
 * marked changed. GUI thread only: the replies arrive there.
 */
class VORLYNAPP_EXPORT VProfileMe : public QWidget, public Ui_VProfileMeClass
{
    Q_OBJECT

public:
    explicit VProfileMe(QWidget *parent = nullptr);
    ~VProfileMe() override;

    void loadData();
    void saveData();
    void revertChanges();

    // The user changed something since stored values were last applied; the own-profile dialog
    // reads it before the page is left.
    bool m_changed = false;

Q_SIGNALS:
    void sendCanSave(bool canSave);

public Q_SLOTS:
    void hasChanged();
    void friendClicked(bool checked);
    void friendFriendClicked(bool checked);
    void showContactWays(bool visible);
    void openUrl();
    void openWizard();
    void receiveData(vorlyn::Request *request);
    void receiveSaveData(vorlyn::Request *request);
    void receiveSaveFailed(vorlyn::Request *request);
    void setWebName(const QString &name);
    void setVorlynMeActive(int active);
    void activateVorlynMe();

    void receivePublicWidget(vorlyn::Request *request);
    void receivePublicWidgetFailed(vorlyn::Request *request);
    void soonGalleryCheckBoxToggled();
    void showGalleriesTab();
    void soonTabWidgetCurrentChanged();
    void soonComponentCommunicationWebDriveGalleriesChanged(
        quint64 id, const QStringList &keys, const QStringList &names);
    void refreshGalleriesPage();
    void soonGalleriesSelectAllCheckBoxStateChanged();
    void soonGalleriesCreateNewGalleryButtonClicked();
    void soonGalleriesStartGalleryComboBoxActivated();
    void soonGalleriesPageHasChanged();

private:
    friend class ::tst_VProfileMe;

    void readUserData(VProtocolMessage *message);
    void applyUserData();
    void saveUserData();
    void showOptions();

    void prepareGalleriesTab();
    void loadPublicWidget();
    void readPublicWidget(VProtocolMessage *message);
    void applyContactWays();
    void savePublicWidget();
    void applyGalleriesSettings();
    void takeGalleriesSettings();
    bool isGalleriesPageChanged() const;
    QListWidgetItem *galleryItem(const QString &key) const;
    int checkedGalleryCount() const;
    // Tells the user that the server refused a request; after a refused save the page stays
    // marked changed.
    void showFailure(bool unsavedEdits);

    int m_profileVisible = 0;
    int m_galleriesVisible = 0;
    int m_friendsVisibility = 0;
    int m_birthdayVisible = 0;
    int m_active = 0;
    bool m_messageWay = false;
    bool m_chatWay = false;
    bool m_callWay = false;
    bool m_videoWay = false;
    bool m_galleriesLoaded = false;
    quint64 m_galleriesDriveId = 0;
    QStringList m_galleries;
    QString m_startGallery;
    bool m_showGalleriesAtStart = false;
    uint m_fadingMode = 1;
    // The web name the link shows; its page is what a click on the link opens.
    QString m_webName;
    // Web names offered (else the page is activated with one click); fixed at construction.
    bool m_addressMode = true;
    // A failure box is open: a second failure of the same save tells nothing new.
    bool m_showingFailure = false;
    // The stored galleries settings while a save that replaced them waits for its answer.
    struct GalleriesState
    {
        QStringList galleries;
        QString startGallery;
        bool showAtStart = false;
        uint fadingMode = 1;
    };
    std::optional<GalleriesState> m_galleriesBeforeSave;
};

} // namespace vorlyn

#endif
