#ifndef VORLYN_VCONTACTFILTERPOPUPMODEL_H
#define VORLYN_VCONTACTFILTERPOPUPMODEL_H

#include "gui_export.h"
#include "vcontactfilterpopupitem.h"
#include "vcontactlist.h"

#include <QAbstractListModel>
#include <QMap>
#include <QStringList>

namespace vorlyn {

/*
 * The rows of the contact filter popup: the contacts whose names, addresses or tags contain the
 * current term. One model serves every popup of the process (instance()). Results are cached
 * per lower-case term; a term that extends a cached one is answered by narrowing that result
 * in memory instead of asking the store again. The cache is emptied at sign-out, when the
 * service-only flag is set, and whenever contacts, their tags, names or addresses change in
 * the store, so a search never misses what the store holds now. GUI thread only; the store
 * queries run synchronously.
 */
class GUI_EXPORT VContactFilterPopupModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The model of the process, created on first use and kept until the process ends.
    static VContactFilterPopupModel *instance();
    ~VContactFilterPopupModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    QList<VContactFilterPopupItem> searchForTerm(const QString &term);
    // Refills the rows for the term; nothing when it equals the current one ignoring case.
    void setTerm(const QString &term);
    QString term() const { return m_term; }
    void clear();
    void setExcluded(const VContactList &contacts);
    // Limits every later search to the service's own contacts, for good.
    void setShowOnlyVorlynContacts();
    bool showOnlyVorlynContacts() const { return m_onlyVorlyn; }

    VContactFilterPopupItem item(int row) const;
    QString displayText(const VContactFilterPopupItem &item) const;
    // The lower-case terms whose results are cached, sorted.
    QStringList searchedTerms() const { return m_searchedTerms; }

public Q_SLOTS:
    void onSignOut();

private:
    explicit VContactFilterPopupModel(QObject *parent = nullptr);

    void removeAllRows();
    void clearTermCache();
    QList<VContactFilterPopupItem> searchInStore(const QString &lowerTerm);
    void cacheResult(const QString &lowerTerm, const QList<VContactFilterPopupItem> &result);

    bool m_onlyVorlyn = false;
    QStringList m_searchedTerms;
    QMap<QString, QList<VContactFilterPopupItem>> m_cache;
    QString m_term;
    QList<VContactFilterPopupItem> m_rows;
    QList<VContactFilterPopupItem> m_excluded;
    mutable int m_rowWidth = 0;
};

} // namespace vorlyn

#endif
