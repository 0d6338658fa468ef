#ifndef VORLYN_VVOIPFORWARDINGSETTINGSPAGE_H
#define VORLYN_VVOIPFORWARDINGSETTINGSPAGE_H

#include "vorlynapp_export.h"
#include "vsettingswidget.h"
#include "vvoipforwardingsettingspageform.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class tst_VVoipForwardingSettingsPage;

namespace vorlyn {

class Request;

/*
 * The call forwarding page: for "All the time", "If offline" and "Call not taken" the user
 * picks no forwarding, the listed targets or the voice mailbox; the targets are up to two
 * telephone numbers and up to two VorlynIds. The server keeps the settings: the page fetches
 * them once per page object and stores them on save only when they differ from what it
 * received. GUI thread only.
 */
class VORLYNAPP_EXPORT VVoipForwardingSettingsPage : public VSettingsWidget,
                                                     public Ui_VVoipForwardingSettingsPageForm
{
    Q_OBJECT

public:
    explicit VVoipForwardingSettingsPage(QWidget *parent = nullptr);
    ~VVoipForwardingSettingsPage() override;

    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

    // Whether there is room for one more row of the kinds asked for.
    bool canAdd(bool number, bool vorlynId) const;

    // A VorlynId as typed: decimal digits only, at least 10000 and within 32 bits.
    static std::optional<quint32> parseVorlynId(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void onAddButtonClicked();
    void onKillButtonClicked();
    void onGetPhoneRedirectsSucceeded(Request *request);
    void onGetPhoneRedirectsFailed(Request *request);
    void onSetPhoneRedirectsSucceeded(Request *request);
    void onSetPhoneRedirectsFailed(Request *request);

private:
    friend class ::tst_VVoipForwardingSettingsPage;

    void addRow(bool isVorlynId, const QString &text);
    void layoutRows();
    void updateAddButton();
    void selectModes();

    bool m_loaded = false;
    int m_permanentMode = 0;
    int m_offlineMode = 0;
    int m_timeoutMode = 0;
    QSet<quint32> m_vorlynIds;
    QSet<QString> m_numbers;
    int m_maxVorlynIds = 2;
    int m_maxNumbers = 2;
    QList<QLabel *> m_iconLabels;
    QList<QLineEdit *> m_editors;
    QList<QPushButton *> m_killButtons;
};

} // namespace vorlyn

#endif
