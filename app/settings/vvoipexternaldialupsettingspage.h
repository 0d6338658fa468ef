#ifndef VORLYN_VVOIPEXTERNALDIALUPSETTINGSPAGE_H
#define VORLYN_VVOIPEXTERNALDIALUPSETTINGSPAGE_H

#include "vcountry.h"
#include "vorlynapp_export.h"
#include "vsettingswidget.h"
#include "vvoipexternaldialupsettingspageform.h"

#include <QMap>
#include <QString>

class tst_VVoipExternalDialupSettingsPage;

namespace vorlyn {

class Request;

/*
 * The dial-in page: the service's dial-in number of a chosen country, the user's VorlynId, the
 * three steps a caller takes, tips on storing number and id as one dial string, and the switch
 * that allows or forbids dial-in for the user. The numbers come from the server's reference view
 * "DIALINS", the switch from the user-data field "dial-in forbidden"; both are fetched once per
 * page object, and the switch is stored on save only when the user changed it against the last
 * known server state. GUI thread only.
 */
class VORLYNAPP_EXPORT VVoipExternalDialupSettingsPage
    : public VSettingsWidget,
      public Ui_VVoipExternalDialupSettingsPageForm
{
    Q_OBJECT

public:
    explicit VVoipExternalDialupSettingsPage(QWidget *parent = nullptr);
    ~VVoipExternalDialupSettingsPage() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    QString title() override;
    VSettingsPageId id() const override;
    void load() override;
    void save() override;

private Q_SLOTS:
    void refreshPage();
    void onActivateCheckBoxStateChanged();
    void onTipsLinkButtonClicked();
    void onCountryComboBoxCurrentIndexChanged();
    void onTipsLabelCellPhoneLinkActivated();
    void onTipsLabelIPhoneLinkActivated();
    void onGetBasicDataSucceeded(Request *request);
    void onGetBasicDataFailed(Request *request);
    void onGetUserDataSucceeded(Request *request);
    void onGetUserDataFailed(Request *request);
    void onSaveUserDataSucceeded(Request *request);
    void onSaveUserDataFailed(Request *request);

private:
    friend class ::tst_VVoipExternalDialupSettingsPage;

    QString m_dialInNumber;
    bool m_dialInForbidden = false;
    bool m_requestsSent = false;
    bool m_activationChanged = false;
    QString m_pauseMarker;
    QMap<int, QString> m_dialInNumbers; // by country id
};

} // namespace vorlyn

#endif
