#ifndef VORLYN_VHARDDISKJOCKEYSEARCH_H
#define VORLYN_VHARDDISKJOCKEYSEARCH_H

#include "vharddiskjockey.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfoList>
#include <QStringList>

namespace vorlyn {

// Lists one folder (not its sub-folders) with name filters, filters and sorting, then keeps the
// entries whose times lie within the bounds that are set. The bounds and filters may change
// until the job runs; m_mutex guards them.
class VCORE_EXPORT VHardDiskJockeySearch : public VHardDiskJockey
{
    Q_OBJECT

public:
    VHardDiskJockeySearch(const QDir &dir, QDir::Filters filters, QDir::SortFlags sort,
        QVariant data = QVariant(), int urgency = 0);
    VHardDiskJockeySearch(const QDir &dir, const QStringList &nameFilters, QDir::Filters filters,
        QDir::SortFlags sort, QVariant data = QVariant(), int urgency = 0);

    QDateTime minimumCreated() const;
    QDateTime minimumLastModified() const;
    QDateTime minimumLastRead() const;
    QDateTime maximumCreated() const;
    QDateTime maximumLastModified() const;
    QDateTime maximumLastRead() const;
    void setMinimumCreated(const QDateTime &time);
    void setMinimumLastModified(const QDateTime &time);
    void setMinimumLastRead(const QDateTime &time);
    void setMaximumCreated(const QDateTime &time);
    void setMaximumLastModified(const QDateTime &time);
    void setMaximumLastRead(const QDateTime &time);

Q_SIGNALS:
    void atSearchDone(QFileInfoList entries, QVariant data);

protected:
    bool process(int &error) override;

private:
    QDateTime read(const QDateTime &field) const;
    void write(QDateTime &field, const QDateTime &time);

    QDateTime m_minimumCreated;
    QDateTime m_minimumLastModified;
    QDateTime m_minimumLastRead;
    QDateTime m_maximumCreated;
    QDateTime m_maximumLastModified;
    QDateTime m_maximumLastRead;
    QDir m_dir;
    QStringList m_nameFilters;
    QDir::Filters m_filters;
    QDir::SortFlags m_sort;

    static bool s_qRegisterMetaTypeJustCalled;
};

} // namespace vorlyn

#endif
