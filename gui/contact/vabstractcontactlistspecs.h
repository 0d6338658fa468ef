#ifndef VABSTRACTCONTACTLISTSPECS_H
#define VABSTRACTCONTACTLISTSPECS_H

#include "gui_export.h"
#include "vareabaseddelegate.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"

#include <QHash>
#include <QMultiHash>
#include <QPointer>
#include <QSet>

class tst_VAbstractContactListSpecs;

/*
 * The area specs object every contact row layout derives from. It binds the instated item to
 * its contact and answers the texts and flags a row shows from caches keyed by the contact's
 * local id, so that painting reads the store once per contact until the store reports a change
 * that concerns the value. The current row is handed to a companion specs object (set by the
 * concrete layouts, owned here), which draws it with its action buttons. Selected rows get the
 * skin's hovered-contact background under the program's own style. GUI thread only; changes
 * that other threads make in the store reach the caches through the event loop.
 */
class GUI_EXPORT VAbstractContactListSpecs : public VAreaBasedDelegateSpecs
{
    Q_OBJECT

public:
    explicit VAbstractContactListSpecs(QObject *parent = nullptr);
    ~VAbstractContactListSpecs() override;

    void init(VAreaBasedDelegate *delegate) override;
    VAreaBasedDelegateSpecs *instateItem(const QModelIndex &index) override;
    void areaDraw(int area, QPainter *painter, QRect rect) override;

protected:
    // The companion that describes the current row; this object takes ownership.
    void setCurrentRowSpecs(VAreaBasedDelegateSpecs *specs);
    VAreaBasedDelegateSpecs *currentRowSpecs() const { return m_currentRowSpecs; }

    vorlyn::VContact &contact();
    const vorlyn::VCommunicationChannel &defaultCommunicationChannelOfContact();
    QString nicknameOfContact();
    QString fullnameOfContact();
    QString statusTextOfContact();
    QString defaultPhoneNumberOfContact();
    QString defaultEmailAddressOfContact();
    bool contactHasSmallPicture();
    bool contactHasNewChat();
    bool contactHasNewFile();
    int blinkSequenceOfContactNews();
    bool isContactAddressContact();

private Q_SLOTS:
    void onBaseUserModelValueChanged(const vorlyn::VContact &contact, int role);
    void onBaseUserModelValueChanged(const QMultiHash<vorlyn::VContact, int> &changes);
    void onBaseUserModelValueChanged(const vorlyn::VContactList &contacts, const QSet<int> &roles);
    void onBaseUserModelCommunicationChannelChanged(
        const QList<vorlyn::VCommunicationChannel> &channels);
    void onBaseUserModelStatusChanged(const vorlyn::VContact &contact);

private:
    friend class ::tst_VAbstractContactListSpecs;

    // The cached answers, one bit each.
    enum CacheEntry {
        DefaultChannelEntry = 0x001,
        NicknameEntry = 0x002,
        FullNameEntry = 0x004,
        StatusTextEntry = 0x008,
        SmallPictureEntry = 0x010,
        NewChatEntry = 0x020,
        NewFileEntry = 0x040,
        BlinkEntry = 0x080,
        AddressContactEntry = 0x100,
        DefaultPhoneEntry = 0x200,
        DefaultEmailEntry = 0x400,
        AllEntries = 0x7FF
    };
    // The entries whose value depends on the role.
    static int entriesOfRole(int role);
    void dropEntries(int id, int entries);

    QPointer<VAreaBasedDelegateSpecs> m_currentRowSpecs;
    vorlyn::VContact m_contact;
    QHash<int, vorlyn::VCommunicationChannel> m_defaultChannels;
    QHash<int, QString> m_nicknames;
    QHash<int, QString> m_fullNames;
    QHash<int, QString> m_statusTexts;
    QHash<int, bool> m_smallPictures;
    QHash<int, bool> m_newChats;
    QHash<int, bool> m_newFiles;
    QHash<int, int> m_blinkSequences;
    QHash<int, bool> m_addressContacts;
    QHash<int, QString> m_defaultPhoneNumbers;
    QHash<int, QString> m_defaultEmailAddresses;
};

#endif
