#ifndef VORLYN_VSTATUSVIEW_H
#define VORLYN_VSTATUSVIEW_H

#include "vlineedit.h"
#include "vo.h"
#include "vorlynapp_export.h"
#include "vprotocolmessage.h"
#include "vstatusviewitem.h"

#include <QString>

class tst_VStatusView;

namespace vorlyn {

class VContactSignalMapper;
class VStatusListView;
class VStatusListViewModel;
class VStatusViewStatusItem;

/*
 * The status line of the user info panel: the own status as an icon at its left, the free
 * status text in the line, and a drop-down list of the statuses and the last five texts. It
 * writes the status text into the user's own record, keeps the recent texts in the user's
 * "vorlyn" settings, reports a chosen status for the panel to request, and follows the server
 * connection for its icon and for the offline and re-login looks. GUI thread only.
 */
class VORLYNAPP_EXPORT VStatusView : public VLineEdit
{
    Q_OBJECT

public:
    explicit VStatusView(QWidget *parent = nullptr);
    ~VStatusView() override;

    bool isPopupVisible() const;

    // The delays of the text written again after construction (500 ms) and after coming back
    // online (1000 ms), and of the cursor going home after construction (1000 ms). For tests.
    static void setDelays(int changeTextMs, int homeMs, int backOnlineMs);

Q_SIGNALS:
    void statusSelected(Vo::CommunicationChannelStatus status);
    void statusTextChanged(QString text);
    void statusTextRemoved(QString text);

public Q_SLOTS:
    void popupView();
    void onChangeStatusTextLater();
    void onHomeLater();
    void onRemoveItem(VStatusViewItem *item);
    void onItemSelected(VStatusViewItem *item);
    void onStatusTextChanged(QString text, Vo::ContactValueType scope);
    void onCurrentStatusChanged(VProtocolMessage::UserStatus status);
    void onRelogin();
    void onStandByResume();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class ::tst_VStatusView;

    void showStatus(int status);
    void showOffline();
    void showRelogin();
    void addStatusText(const QString &text);
    void saveStatusTexts();
    // Writes the line's text into the own record when it differs from the stored one.
    void writeChangedText();
    // Writes a text this view chose; the store's answer then arrives as its own change.
    bool writeOwnText(const QString &text);
    void setRowsEnabled(int kind, bool enabled);
    // A new text row, enabled as the current look has the text rows.
    VStatusViewItem *newTextRow(const QString &text) const;
    void setStatusIcon(int status);
    void fitList();
    QList<VStatusViewItem *> textRows() const;

    VStatusListViewModel *m_model = nullptr;
    VStatusListView *m_statusList = nullptr;
    VContactSignalMapper *m_contactMapper = nullptr;
    VStatusViewStatusItem *m_onlineItem = nullptr;
    VStatusViewStatusItem *m_awayItem = nullptr;
    VStatusViewStatusItem *m_doNotDisturbItem = nullptr;
    VStatusViewStatusItem *m_invisibleItem = nullptr;
    VStatusViewStatusItem *m_offlineItem = nullptr;
    int m_lastStatus = Vo::ChannelStatusUnknown;
    bool m_wasOffline = false;
    bool m_ownChangePending = false;
    int m_currentRow = 0;
    // Whether the current look offers the text rows.
    bool m_textRowsEnabled = true;
};

} // namespace vorlyn

#endif
