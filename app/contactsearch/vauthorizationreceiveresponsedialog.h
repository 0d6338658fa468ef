#ifndef VORLYN_VAUTHORIZATIONRECEIVERESPONSEDIALOG_H
#define VORLYN_VAUTHORIZATIONRECEIVERESPONSEDIALOG_H

#include "vauthorizationdialogforms.h"
#include "vcommunicationchannel.h"
#include "vorlynapp_export.h"

#include <QDialog>

class tst_VAuthorizationDialogs;

namespace vorlyn {

class VContactSignalMapper;
class VContactTagModel;

/*
 * Shows a contact's answer to the user's authorization request: page 0 the acceptance, where
 * the user can tag the new contact, page 1 the rejection with the contact's statement, whose
 * "Close" removes the contact without telling the server again. Closing it by any way reports
 * the channel once with authdialogClosed(); closing the window without a button changes
 * nothing. Modeless, deletes itself when finished, closes on sign-out. GUI thread only.
 */
class VORLYNAPP_EXPORT VAuthorizationReceiveResponseDialog
    : public QDialog
    , public Ui::VAuthorizationReceiveResponseDialogForm
{
    Q_OBJECT

public:
    // The answer kinds; each shows the page of the same index.
    enum Page { PositivePage = 0, NegativePage = 1 };

    VAuthorizationReceiveResponseDialog(const VCommunicationChannel &channel, int answerKind,
        const QString &statement, QWidget *parent);
    ~VAuthorizationReceiveResponseDialog() override;

    VCommunicationChannel channel() const { return m_channel; }
    int answerKind() const { return m_answerKind; }
    // The page shown for the answer: an unknown kind shows the acceptance page.
    int page() const { return m_stackedWidget->currentIndex(); }

Q_SIGNALS:
    void authdialogClosed(const vorlyn::VCommunicationChannel &channel);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshState();
    void refreshLayout();
    void refreshDialog();
    void slotOnAccomplishButtonClicked();
    void slotOnCloseButtonClicked();
    void slotOnTagsEditButtonClicked();

private:
    void reportClosed();

    VCommunicationChannel m_channel;
    int m_answerKind = PositivePage;
    VContactTagModel *m_tagModel = nullptr;
    VContactSignalMapper *m_mapper = nullptr;
    bool m_closedReported = false;

    friend class ::tst_VAuthorizationDialogs;
};

} // namespace vorlyn

#endif
