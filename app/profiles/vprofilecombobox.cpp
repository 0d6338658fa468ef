#include "vprofilecombobox.h"

#include "vcountriesmodel.h"
#include "vfont.h"
#include "vprofiletooltip.h"
#include "vstyle.h"

#include <QSortFilterProxyModel>

namespace vorlyn {

VProfileComboBox::VProfileComboBox(QWidget *parent)
    : QComboBox(parent)
{
    VFont::adapt(this, VFont::Bodytext);
    connectChoice();
}

VProfileComboBox::~VProfileComboBox() = default;

void VProfileComboBox::connectChoice()
{
    if (!m_choice)
        m_choice = connect(
            this, &QComboBox::currentIndexChanged, this, qOverload<int>(&VProfileComboBox::setId));
}

void VProfileComboBox::disconnectChoice()
{
    disconnect(m_choice);
    m_choice = {};
}

void VProfileComboBox::setCountryId(int id, Vo::ContactValueType type)
{
    if (count() == 0) {
        // Filling is no choice of the user's.
        disconnectChoice();
        auto *countries = new VCountriesModel(this, true, false);
        auto *proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(countries);
        proxy->setSortLocaleAware(true);
        proxy->setDynamicSortFilter(true);
        proxy->setSortRole(Qt::DisplayRole);
        proxy->sort(0, Qt::AscendingOrder);
        setModel(proxy);
        connectChoice();
    }
    int index = findData(id, Qt::UserRole);
    if (index == -1)
        index = 0;
    applyIndex(index, type);
}

void VProfileComboBox::setCountryId(int id)
{
    setCountryId(id, Vo::ContactGlobalValue);
}

void VProfileComboBox::setId(int id, Vo::ContactValueType type)
{
    applyIndex(findData(id, Qt::UserRole), type);
}

void VProfileComboBox::setGender(Vo::Gender gender, Vo::ContactValueType type)
{
    if (count() == 0) {
        disconnectChoice();
        addItem(QString());
        setItemData(0, 0, Qt::UserRole);
        addItem(tr("male"));
        setItemData(1, 1, Qt::UserRole);
        addItem(tr("female"));
        setItemData(2, 2, Qt::UserRole);
        connectChoice();
    }
    applyIndex(findData(int(gender), Qt::UserRole), type);
}

void VProfileComboBox::setGender(Vo::Gender gender)
{
    setGender(gender, Vo::ContactGlobalValue);
}

void VProfileComboBox::applyIndex(int index, Vo::ContactValueType type)
{
    if (type == Vo::ContactGlobalValue) {
        m_globalIndex = index;
        if (m_privateIndex == 0) {
            setGlobalId();
        } else if (m_privateIndex == m_globalIndex) {
            m_privateIndex = 0;
            setGlobalId();
        }
    } else if (type == Vo::ContactPrivateValue) {
        m_privateIndex = index;
        // Passes through the choice slot when the selection changes, which drops a private
        // value equal to the global one.
        if (index != 0)
            setCurrentIndex(index);
    }
    updateAttention();
}

void VProfileComboBox::setGlobalId()
{
    if (m_onlyGlobal) {
        setCurrentIndex(m_globalIndex);
        return;
    }
    disconnectChoice();
    setCurrentIndex(m_globalIndex);
    connectChoice();
}

void VProfileComboBox::setId(int index)
{
    if (m_onlyGlobal) {
        m_globalIndex = index;
    } else {
        m_privateIndex = index;
        if (index == 0 || index == m_globalIndex) {
            m_privateIndex = 0;
            setGlobalId();
        }
    }
    updateAttention();
}

void VProfileComboBox::showGlobalData()
{
    if (m_onlyGlobal) {
        setCurrentIndex(m_globalIndex);
    } else {
        m_privateIndex = 0;
        disconnectChoice();
        setCurrentIndex(m_globalIndex);
        connectChoice();
    }
    updateAttention();
}

void VProfileComboBox::updateAttention()
{
    if (!m_attention || m_onlyGlobal)
        return;
    if (m_privateIndex != 0) {
        setToolTip(m_globalIndex != 0 ? VProfileToolTip::originalData(
                       tr("Originaldaten des Users:"), itemText(m_globalIndex))
                                      : tr("Die Originaldaten des Users sind leer."));
        VStyle::drawAttentionToWidget(this, true);
    } else {
        setToolTip(QString());
        VStyle::drawAttentionToWidget(this, false);
    }
}

int VProfileComboBox::currentId() const
{
    const int index = m_onlyGlobal ? m_globalIndex : m_privateIndex;
    const int id = itemData(index, Qt::UserRole).toInt();
    return id == -1 ? 0 : id;
}

void VProfileComboBox::reset()
{
    disconnectChoice();
    m_privateIndex = 0;
    m_globalIndex = 0;
    setCurrentIndex(0);
    VStyle::drawAttentionToWidget(this, false);
    setToolTip(QString());
    connectChoice();
}

} // namespace vorlyn
