#include "vphoneedit.h"

#include "vcountry.h"
#include "vcountrycombo.h"
#include "vfont.h"
#include "vphoneparser.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QKeyEvent>

namespace vorlyn {

namespace {

const int VPhoneEdit_ExactMatch = int(Qt::MatchExactly | Qt::MatchCaseSensitive);

QString vPhoneEditSettingsKey()
{
    return QStringLiteral("lastusedvoipcountry");
}

} // namespace

VPhoneEdit::VPhoneEdit(QWidget *parent)
    : VLineEdit(parent)
{
    setAutoFillBackground(false);
    // Without a parent there is no width to take; the edit keeps its own.
    resize(parent ? parent->width() : width(), 43);
    showEraseButton(false);
    VFont::adapt(this, VFont::Bodytext_small);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumSize(0, 22);
    setMaximumSize(QWIDGETSIZE_MAX, 22);
    VStyle::induceSpecialStyling(this, VStyle::VSST_FirstKind);

    m_model = new VCountryComboModel(this, false, false);
    m_listDelegate = new VCountryComboDelegate(this, false);
    m_compactDelegate = new VCountryComboDelegate(this, true);
    m_comboView = new VCountryComboView(nullptr);
    m_comboView->setItemDelegate(m_listDelegate);
    m_comboView->setModel(m_model);
    m_parser = new VPhoneParser(this);
    setDropDown(m_model, m_compactDelegate, m_comboView, DropDownLeft, true);

    m_countryRow = defaultCountryRow();
    setCountry(m_model->index(m_countryRow, 0));
    setDropDownIndex(m_countryRow);

    connect(this, &QLineEdit::textChanged, this, &VPhoneEdit::slotTextChanged);
    connect(this, &VLineEdit::onDropDownSelected, this, &VPhoneEdit::slotDropDownSelected);
}

VPhoneEdit::~VPhoneEdit()
{
    delete m_comboView;
}

VPhoneInfo VPhoneEdit::info() const
{
    return m_parser->parse(text());
}

VCountryComboView *VPhoneEdit::comboView() const
{
    return m_comboView;
}

void VPhoneEdit::setNewCountry(const QModelIndex &index)
{
    setDropDownIndex(index);
    setCountry(index);
    setDefaultCountry(index.row());
}

void VPhoneEdit::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyPressed(event->key());
    VLineEdit::keyPressEvent(event);
}

void VPhoneEdit::slotTextChanged(const QString &text)
{
    const VPhoneInfo parsed = m_parser->parse(text);
    setDropDownIndex(getCountryIndex(parsed));
    // A number that names its country leaves nothing to choose.
    setDropDownEnabled(!parsed.countryValid());
    Q_EMIT valid(parsed.valid());
}

void VPhoneEdit::slotDropDownSelected(const QModelIndex &index)
{
    setCountry(index);
    setDefaultCountry(index.row());
}

// The user's last choice, else the current country; -1 when neither has a row.
int VPhoneEdit::defaultCountryRow()
{
    const int stored
        = VSettings(QStringLiteral("voip"), UserScope).value(vPhoneEditSettingsKey(), -1).toInt();
    int row = findDataInDropDown(stored, VCountryComboModel::IdRole, VPhoneEdit_ExactMatch);
    if (row == -1)
        row = findDataInDropDown(
            VCountry::current().isoCode(), VCountryComboModel::IsoRole, VPhoneEdit_ExactMatch);
    return row;
}

void VPhoneEdit::setDefaultCountry(int row)
{
    m_countryRow = row;
    VSettings settings(QStringLiteral("voip"), UserScope);
    settings.setValue(
        vPhoneEditSettingsKey(), m_model->index(row, 0).data(VCountryComboModel::IdRole));
    settings.sync();
}

void VPhoneEdit::setCountry(const QModelIndex &index)
{
    m_parser->setCountryCode(index.data(VCountryComboModel::DiallingCodeRole).toString());
    m_parser->setIntPrefix(index.data(VCountryComboModel::InternationalPrefixRole).toString());
    m_parser->setNatPrefix(index.data(VCountryComboModel::NationalPrefixRole).toString());
}

int VPhoneEdit::getCountryIndex(const VPhoneInfo &info)
{
    QModelIndex current;
    currentDropDownIndex(&current);
    const QString currentIso = current.data(VCountryComboModel::IsoRole).toString();
    const QString code = info.countryCode();
    // Several countries share the codes 1 and 7: the largest one stands for the code unless
    // its smaller neighbour is the choice already.
    int row = -1;
    if (code == QLatin1String("1") && currentIso != QLatin1String("CA"))
        row = findDataInDropDown(
            QStringLiteral("US"), VCountryComboModel::IsoRole, VPhoneEdit_ExactMatch);
    else if (code == QLatin1String("7") && currentIso != QLatin1String("KZ"))
        row = findDataInDropDown(
            QStringLiteral("RU"), VCountryComboModel::IsoRole, VPhoneEdit_ExactMatch);
    if (row == -1)
        row = findDataInDropDown(code, VCountryComboModel::DiallingCodeRole, VPhoneEdit_ExactMatch);
    return row == -1 ? m_countryRow : row;
}

} // namespace vorlyn
