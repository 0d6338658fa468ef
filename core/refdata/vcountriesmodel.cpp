#include "vcountriesmodel.h"

#include "vcountrysignalmapper.h"

#include <QPixmap>
#include <QSet>

namespace vorlyn {

VCountriesModel::VCountriesModel(
    QObject *parent, bool showNoneOfItItem, bool showOnlyWhoCanSendSmsTo)
    : QAbstractListModel(parent)
    , m_showNoneOfItItem(showNoneOfItItem)
    , m_showOnlyWhoCanSendSmsTo(showOnlyWhoCanSendSmsTo)
    , m_followsAllCountries(true)
{
    const QList<VCountry> all = VCountry::all();
    if (m_showOnlyWhoCanSendSmsTo) {
        for (const VCountry &country : all) {
            if (country.canSendSmsTo())
                m_countries.append(country);
        }
    } else {
        m_countries = all;
    }
    connect(VCountrySignalMapper::instance(), &VCountrySignalMapper::signalOnAllCountriesChanged,
        this, &VCountriesModel::slotOnAllCountriesChanged);
}

VCountriesModel::VCountriesModel(
    const QList<VCountry> &countries, bool showNoneOfItItem, QObject *parent)
    : QAbstractListModel(parent)
    , m_showNoneOfItItem(showNoneOfItItem)
    , m_showOnlyWhoCanSendSmsTo(false)
    , m_followsAllCountries(false)
    , m_countries(knownOf(countries))
{
    connect(VCountrySignalMapper::instance(), &VCountrySignalMapper::signalOnAllCountriesChanged,
        this, &VCountriesModel::slotOnAllCountriesChanged);
}

VCountriesModel::~VCountriesModel() = default;

QList<VCountry> VCountriesModel::knownOf(const QList<VCountry> &countries)
{
    // Countries compare by id: ids that the name table no longer holds drop out. The rows then
    // come in the set's order, not in the given one.
    const QList<VCountry> all = VCountry::all();
    QSet<VCountry> known(countries.cbegin(), countries.cend());
    known.intersect(QSet<VCountry>(all.cbegin(), all.cend()));
    return QList<VCountry>(known.cbegin(), known.cend());
}

int VCountriesModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent);
    return int(m_countries.size()) + (m_showNoneOfItItem ? 1 : 0);
}

QVariant VCountriesModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::UserRole) {
        const int row = index.row() - (m_showNoneOfItItem ? 1 : 0);
        if (row < 0 || row >= m_countries.size())
            return -1;
        return m_countries.at(row).id();
    }

    // Every other role answers for the country of the user role, so the none row and rows
    // outside the list answer as the invalid country does.
    const VCountry country(data(index, Qt::UserRole).toInt());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::UserRole + 6:
        return country.name();
    case Qt::DecorationRole:
        return QPixmap(QStringLiteral(":/%1.png").arg(country.isoCode().toLower()));
    case Qt::UserRole + 1:
        return country.isoCode();
    case Qt::UserRole + 2:
        return country.canSendSmsTo();
    case Qt::UserRole + 3:
        return country.countryCode();
    case Qt::UserRole + 4:
        return country.nationalPrefix();
    case Qt::UserRole + 5:
        return country.internationalPrefix();
    default:
        return QVariant();
    }
}

void VCountriesModel::setShowNoneOfItItem(bool show)
{
    if (show == m_showNoneOfItItem)
        return;
    if (show) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), 0, 0);
        m_showNoneOfItItem = false;
        endRemoveRows();
    }
}

void VCountriesModel::setShowOnlyWhoCanSendSmsTo(bool only)
{
    if (only == m_showOnlyWhoCanSendSmsTo)
        return;
    m_showOnlyWhoCanSendSmsTo = only;
    slotOnAllCountriesChanged();
}

void VCountriesModel::slotOnAllCountriesChanged()
{
    beginResetModel();
    const QList<VCountry> all = VCountry::all();
    if (!m_followsAllCountries) {
        m_countries = knownOf(m_countries);
    } else if (m_showOnlyWhoCanSendSmsTo) {
        m_countries.clear();
        for (const VCountry &country : all) {
            if (country.canSendSmsTo())
                m_countries.append(country);
        }
    } else {
        m_countries = all;
    }
    endResetModel();
}

} // namespace vorlyn
