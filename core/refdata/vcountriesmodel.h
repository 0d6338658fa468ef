#ifndef VORLYN_VCOUNTRIESMODEL_H
#define VORLYN_VCOUNTRIESMODEL_H

#include "vcore_export.h"
#include "vcountry.h"

#include <QAbstractListModel>

namespace vorlyn {

/*
 * One-column list of countries for combo boxes and list views: either every country of the
 * server reference data (optionally only those that SMS can be sent to) or a given list, with
 * an optional empty first row that stands for no country. The model does not sort; views put a
 * sorting proxy on top. It rebuilds itself whenever the country tables are replaced.
 * GUI thread only.
 */
class VCORE_EXPORT VCountriesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VCountriesModel(QObject *parent = nullptr, bool showNoneOfItItem = false,
        bool showOnlyWhoCanSendSmsTo = false);
    VCountriesModel(
        const QList<VCountry> &countries, bool showNoneOfItItem, QObject *parent = nullptr);
    ~VCountriesModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool showNoneOfItItem() const { return m_showNoneOfItItem; }
    void setShowNoneOfItItem(bool show);
    bool showOnlyWhoCanSendSmsTo() const { return m_showOnlyWhoCanSendSmsTo; }
    void setShowOnlyWhoCanSendSmsTo(bool only);

private Q_SLOTS:
    void slotOnAllCountriesChanged();

private:
    static QList<VCountry> knownOf(const QList<VCountry> &countries);

    bool m_showNoneOfItItem;
    bool m_showOnlyWhoCanSendSmsTo;
    bool m_followsAllCountries;
    QList<VCountry> m_countries;
};

} // namespace vorlyn

#endif
