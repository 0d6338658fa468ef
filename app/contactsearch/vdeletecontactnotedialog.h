#ifndef VORLYN_VDELETECONTACTNOTEDIALOG_H
#define VORLYN_VDELETECONTACTNOTEDIALOG_H

#include "vauthorizationdialogforms.h"
#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

class tst_VAuthorizationDialogs;

namespace vorlyn {

class VContactSignalMapper;

/*
 * Tells the user that a contact deleted the user from its list, with that user's statement.
 * Its "Close" removes the contact locally without telling the server again; the window's close
 * button and sign-out leave the contact in place. Modeless, deletes itself when finished. GUI
 * thread only.
 */
class VORLYNAPP_EXPORT VDeleteContactNoteDialog
    : public QDialog
    , public Ui::VDeleteContactNoteDialogForm
{
    Q_OBJECT

public:
    VDeleteContactNoteDialog(
        const VCommunicationChannel &channel, const QString &statement, QWidget *parent);
    ~VDeleteContactNoteDialog() override;

    VCommunicationChannel channel() const { return m_channel; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnCloseButtonClicked();

private:
    VCommunicationChannel m_channel;
    VContactSignalMapper *m_mapper = nullptr;
    bool m_ready = false; // set once the form is built

    friend class ::tst_VAuthorizationDialogs;
};

} // namespace vorlyn

#endif
