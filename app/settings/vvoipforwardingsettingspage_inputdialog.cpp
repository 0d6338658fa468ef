#include "vvoipforwardingsettingspage_inputdialog.h"

#include "vorlynutilitiesgui.h"
#include "vphoneinfo.h"
#include "vstyle.h"
#include "vvoipforwardingsettingspage.h"

#include <QPushButton>
#include <QShowEvent>

namespace vorlyn {

VVoipForwardingSettingsPage_InputDialog::VVoipForwardingSettingsPage_InputDialog(
    VVoipForwardingSettingsPage *parent)
    : QDialog(parent)
{
    setupUi(this);
    m_radioButtonVorlyn->setEnabled(parent->canAdd(false, true));
    m_radioButtonPhone->setEnabled(parent->canAdd(true, false));
    if (!parent->canAdd(true, false))
        m_radioButtonVorlyn->setChecked(true);

    connect(m_radioButtonPhone, &QRadioButton::toggled, this,
        &VVoipForwardingSettingsPage_InputDialog::refreshDialog);
    connect(m_radioButtonVorlyn, &QRadioButton::toggled, this,
        &VVoipForwardingSettingsPage_InputDialog::refreshDialog);
    connect(m_lineEditPhone, &QLineEdit::textChanged, this,
        &VVoipForwardingSettingsPage_InputDialog::refreshDialog);
    connect(m_lineEditVorlyn, &QLineEdit::textChanged, this,
        &VVoipForwardingSettingsPage_InputDialog::refreshDialog);
    connect(
        m_buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(m_buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
        &QDialog::reject);
    VStyle::induceSpecialStyling(m_lineEditVorlyn, VStyle::VSpecialStylingType(1001));
}

void VVoipForwardingSettingsPage_InputDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refreshDialog();
}

void VVoipForwardingSettingsPage_InputDialog::refreshDialog()
{
    VorlynUtilitiesGui::widgetVisible(m_lineEditPhone, m_radioButtonPhone->isChecked());
    VorlynUtilitiesGui::widgetVisible(m_lineEditVorlyn, m_radioButtonVorlyn->isChecked());
    bool ok = false;
    if (m_radioButtonVorlyn->isChecked())
        ok = VVoipForwardingSettingsPage::parseVorlynId(m_lineEditVorlyn->text()).has_value();
    else
        ok = m_lineEditPhone->info().valid();
    VorlynUtilitiesGui::widgetEnable(m_buttonBox->button(QDialogButtonBox::Ok), ok);
}

QString VVoipForwardingSettingsPage_InputDialog::targetText() const
{
    return m_radioButtonVorlyn->isChecked() ? m_lineEditVorlyn->text()
                                            : m_lineEditPhone->info().parsedNumber();
}

bool VVoipForwardingSettingsPage_InputDialog::isVorlynId() const
{
    return m_radioButtonVorlyn->isChecked();
}

} // namespace vorlyn
