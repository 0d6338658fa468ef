#ifndef VORLYN_VPROFILEDIALOG_H
#define VORLYN_VPROFILEDIALOG_H

#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vorlynapp_export.h"
#include "vprofiledialogform.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class tst_VProfileDialog;

namespace vorlyn {

class VChannelInterface;
class VContactSignalMapper;
class VContactTagModel;
class VStatusBar;
class VToolBar;

/*
 * The address book: the user's contacts on the left, the selected contact's profile on the
 * right as a form of two-value editors (the value the contact published and the one the user
 * keeps for it). Edits stay in the form until they are saved or dropped on leaving the contact.
 * One window at most, created by instance() and deleted when closed. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileDialog : public QWidget
{
    Q_OBJECT

public:
    ~VProfileDialog() override;

    // The window, created (without parent, shown) on first use.
    static VProfileDialog *instance();
    // The window when it exists, else null.
    static VProfileDialog *existingInstance();

    // The contact the form shows.
    VContact selectedContact() const;

public Q_SLOTS:
    // Makes the contact's entry current (and shown at the top of the list); an invalid handle
    // changes nothing.
    void selectContact(VContact contact);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void activatedContact(const QModelIndex &index);
    void addContact();
    void hasChanged();
    void manageLanguages();
    void manageTags();
    void save();
    void setContactMessage();
    void updateCommunicationChannel();
    void updateTags(const VContactList &contacts);
    void setOfficeZipCode(const QString &text, Vo::ContactValueType type);
    void setPrivateZipCode(const QString &text, Vo::ContactValueType type);
    void modelIsReady();

private:
    friend class ::tst_VProfileDialog;

    VProfileDialog();

    void connectChannelUpdates(bool on);
    bool saveValue(int role, VProfileLineEdit *edit);
    void loadCommunicationChannels(Vo::CommunicationChannelType type,
        VChannelInterface *firstPrivate, VChannelInterface *secondPrivate,
        VChannelInterface *firstBusiness, VChannelInterface *secondBusiness);
    bool saveCommunicationChannel(
        Vo::CommunicationChannelType type, int scope, VChannelInterface *editor, int role);
    bool askToSave();

    Ui::VProfileDialogClass m_ui;
    VContactSignalMapper *m_mapper = nullptr;
    VToolBar *m_toolBar = nullptr;
    VStatusBar *m_statusBar = nullptr;
    bool m_changed = false;
    bool m_firstLayout = true;
    QLabel *m_channelIconLabel = nullptr;
    VContactTagModel *m_tagModel = nullptr;
    // A contact just created, selected at the first layout of the list that lists it.
    VContact m_pendingContact;
    QMetaObject::Connection m_channelUpdates;
};

} // namespace vorlyn

#endif
