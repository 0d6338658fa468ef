#ifndef VORLYN_VPANEL_H
#define VORLYN_VPANEL_H

#include "ui_vpanel.h"
#include "vcomponentcommunication.h"
#include "vorlynapp_export.h"

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class QAction;
class QPushButton;
class tst_VPanel;

namespace vorlyn {

class VContactFilterMenu;
class VCountry;
class VCountryComboDelegate;
class VCountryComboModel;
class VCountryComboView;
class VPanelWidget;
class VPhoneParser;
class VPieMenu;

/*
 * The action strip of the signed-in main view, on a painted panel-header background: a number
 * field for a telephone number or a SIP address, with a country drop-down inside it and a
 * popup above it that offers "Call now" and "Send sms"; below it a tool bar with one button per
 * side panel of the application plug-ins, a button back to the contact list, the branding's
 * own actions or its pie menu, and the store button. It turns the user's input into requests
 * on the component bus and into its own two signals. GUI thread only.
 */
class VORLYNAPP_EXPORT VPanel : public QWidget, public Ui::VPanel
{
    Q_OBJECT

public:
    explicit VPanel(QWidget *parent = nullptr);
    ~VPanel() override;

Q_SIGNALS:
    void atShowPanelWidget(vorlyn::VPanelWidget *panel, bool clicked);
    void atShowContactList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void soonPluginButtonClicked();
    void soonPieMenueButtonClicked();
    void onOpenPanel(vorlyn::VComponentCommunication::VVorlynPanel id);
    void onOpenVorlynStore();
    void onNumberFieldTextChanged(const QString &text);
    void onCountryDropDownSelected(const QModelIndex &index);
    void onDropDownPopupShow();
    void onDropDownPopupHide();
    void onActionTriggered(QAction *action);
    void updateMenu();
    void updateNumberFieldVisibility();

private:
    friend class ::tst_VPanel;

    void createPluginButtons();
    // Selects the drop-down row of the number's country (or of the given country) and, for a
    // number in international form or a SIP address, shows its flag in the field.
    void followNumberWithCountryDropDown(const QString &text, const VCountry &country);
    int dropDownRowOf(const QString &value, int role);
    bool countryViewVisible() const;

    QPointer<VPieMenu> m_pieMenu;
    QMap<int, QPointer<VPanelWidget>> m_panels;
    QPointer<QPushButton> m_storeButton;
    QPointer<VCountryComboModel> m_countryModel;
    QPointer<VCountryComboView> m_countryView;
    QPointer<VCountryComboDelegate> m_viewDelegate;
    QPointer<VCountryComboDelegate> m_fieldDelegate;
    QPointer<VPhoneParser> m_phoneParser;
    QPointer<VContactFilterMenu> m_actionMenu;
    QPointer<QAction> m_callAction;
    QPointer<QAction> m_smsAction;
    bool m_menuShown = false;
};

} // namespace vorlyn

#endif
