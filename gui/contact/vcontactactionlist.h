#ifndef VORLYN_VCONTACTACTIONLIST_H
#define VORLYN_VCONTACTACTIONLIST_H

#include "gui_export.h"
#include "vcontact.h"
#include "vcontactlist.h"

#include <QActionGroup>
#include <QList>
#include <QMenu>
#include <QPointer>

class tst_VContactActionList;

/*
 * Every action a user can take on one contact: chat, call, SMS, e-mail, file transfer,
 * pictures, conferences, tags, block, delete and the rest. The list holds a chosen set of them
 * (the kind of each action is kept in its dynamic property "vcal_toa_pn"), fills a menu with
 * those that are possible at the moment the menu opens, and runs an action when the user picks
 * it. Running an action never does the feature's work: it asks the feature launcher or the
 * component bus, or changes the contact store. GUI thread only.
 */
class GUI_EXPORT VContactActionList : public QActionGroup
{
    Q_OBJECT

public:
    enum EType {
        etChat = 0,
        etChatDefaultChannel = 1,
        etContactDetails = 2,
        etSms = 3,
        etSmsDefaultNumber = 4,
        etSmsCustomNumber = 5,
        etSmsNumber = 6,
        etWebfolder = 7,
        etCall = 8,
        etCallDefaultNumber = 9,
        etCallCustomNumber = 10,
        etFreeCall = 11,
        etCallNumber = 12,
        etVideoChat = 13,
        etHdVideoCall = 14,
        etSendFile = 15,
        etSendFileDefaultChannel = 16,
        etHistory = 17,
        etEmail = 18,
        etEmailDefaultAddress = 19,
        etEmailAddress = 20,
        etShareDesktop = 21,
        etSendPictures = 22,
        etSendScreenshot = 23,
        etVideoConference = 24,
        etInviteToVideoConference = 25,
        etMultiChat = 26,
        etMultiSms = 27,
        etMultiMessage = 28,
        etDiscussion = 29,
        etHide = 30,
        etBlock = 31,
        etUnblock = 32,
        etDelete = 33,
        etRequestAuthorization = 34,
        etGroups = 35,
        etNewTag = 36,
        etTag = 37,
        etUnknown = 65535
    };
    Q_ENUM(EType)

    explicit VContactActionList(QObject *parent = nullptr);
    ~VContactActionList() override;

    static EType typeOfAction(QAction *action);
    static QAction *createAction(EType type);

    QAction *addAction(const EType &type);
    void addSeparator();
    QAction *actionByType(EType type) const;
    bool containsType(EType type) const { return actionByType(type) != nullptr; }
    void removeAction(const EType &type);
    void clear();

    void loadStandard();
    void loadMultiContact(bool withDiscussion);
    void loadForAddressContact(bool numbersOnly, bool byDefaultChannel);
    void loadCallMenu(bool flag);

    void setContact(const vorlyn::VContact &contact) { m_contact = contact; }
    vorlyn::VContact contact() const { return m_contact; }
    void setMenu(QMenu *menu);
    QMenu *menu() { return m_menu; }

    static bool isPossibleNow(EType type, const vorlyn::VContact &contact);
    static bool execute(EType type, const vorlyn::VContact &contact);

protected:
    QList<QAction *> createSubActions(EType type);

private Q_SLOTS:
    void onActionTriggered(QAction *action);
    void onSubActionTriggered(bool checked);
    void onMenuAboutToShow();

private:
    friend class ::tst_VContactActionList;

    QAction *createSubAction(EType type, const QIcon &icon, const QString &text);
    static bool isGalleriesPossibleNow(const vorlyn::VContact &contact);
    static bool isSlideshowPossibleNow(const vorlyn::VContact &contact, bool forScreenshot);
    static bool chooseParticipants(const vorlyn::VContact &contact, vorlyn::VContactList *chosen);

    vorlyn::VContact m_contact = vorlyn::VContact(-1);
    QPointer<QMenu> m_menu;
};

#endif
