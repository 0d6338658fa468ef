#include "vharddiskjockeysearch.h"

#include <QMetaType>

#include <functional>

namespace vorlyn {

bool VHardDiskJockeySearch::s_qRegisterMetaTypeJustCalled = false;

namespace {

QDateTime vHardDiskJockeySearchCreated(const QFileInfo &entry)
{
    // Not every file system records the birth time; the status change time stands in for it.
    const QDateTime birth = entry.birthTime();
    return birth.isValid() ? birth : entry.metadataChangeTime();
}

} // namespace

VHardDiskJockeySearch::VHardDiskJockeySearch(
    const QDir &dir, QDir::Filters filters, QDir::SortFlags sort, QVariant data, int urgency)
    : VHardDiskJockeySearch(dir, QStringList(), filters, sort, std::move(data), urgency)
{ }

VHardDiskJockeySearch::VHardDiskJockeySearch(const QDir &dir, const QStringList &nameFilters,
    QDir::Filters filters, QDir::SortFlags sort, QVariant data, int urgency)
    : VHardDiskJockey(std::move(data), urgency)
    , m_dir(dir)
    , m_nameFilters(nameFilters)
    , m_filters(filters)
    , m_sort(sort)
{
    static QMutex registration;
    QMutexLocker locker(&registration);
    if (!s_qRegisterMetaTypeJustCalled) {
        qRegisterMetaType<QFileInfoList>("QFileInfoList");
        s_qRegisterMetaTypeJustCalled = true;
    }
}

QDateTime VHardDiskJockeySearch::read(const QDateTime &field) const
{
    QMutexLocker locker(&m_mutex);
    return field;
}

void VHardDiskJockeySearch::write(QDateTime &field, const QDateTime &time)
{
    QMutexLocker locker(&m_mutex);
    field = time;
}

QDateTime VHardDiskJockeySearch::minimumCreated() const
{
    return read(m_minimumCreated);
}
QDateTime VHardDiskJockeySearch::minimumLastModified() const
{
    return read(m_minimumLastModified);
}
QDateTime VHardDiskJockeySearch::minimumLastRead() const
{
    return read(m_minimumLastRead);
}
QDateTime VHardDiskJockeySearch::maximumCreated() const
{
    return read(m_maximumCreated);
}
QDateTime VHardDiskJockeySearch::maximumLastModified() const
{
    return read(m_maximumLastModified);
}
QDateTime VHardDiskJockeySearch::maximumLastRead() const
{
    return read(m_maximumLastRead);
}
void VHardDiskJockeySearch::setMinimumCreated(const QDateTime &time)
{
    write(m_minimumCreated, time);
}
void VHardDiskJockeySearch::setMinimumLastModified(const QDateTime &time)
{
    write(m_minimumLastModified, time);
}
void VHardDiskJockeySearch::setMinimumLastRead(const QDateTime &time)
{
    write(m_minimumLastRead, time);
}
void VHardDiskJockeySearch::setMaximumCreated(const QDateTime &time)
{
    write(m_maximumCreated, time);
}
void VHardDiskJockeySearch::setMaximumLastModified(const QDateTime &time)
{
    write(m_maximumLastModified, time);
}
void VHardDiskJockeySearch::setMaximumLastRead(const QDateTime &time)
{
    write(m_maximumLastRead, time);
}

bool VHardDiskJockeySearch::process(int &error)
{
    const QVariant data = VHardDiskJockey::data();
    QDir dir;
    QStringList nameFilters;
    QDir::Filters filters;
    QDir::SortFlags sort;
    QDateTime bounds[6];
    {
        QMutexLocker locker(&m_mutex);
        dir = m_dir;
        nameFilters = m_nameFilters;
        filters = m_filters;
        sort = m_sort;
        bounds[0] = m_minimumCreated;
        bounds[1] = m_minimumLastModified;
        bounds[2] = m_minimumLastRead;
        bounds[3] = m_maximumCreated;
        bounds[4] = m_maximumLastModified;
        bounds[5] = m_maximumLastRead;
    }
    if (!dir.exists()) {
        Q_EMIT atSearchDone(QFileInfoList(), data);
        error = FolderMissingError;
        return false;
    }
    QFileInfoList entries = nameFilters.isEmpty() ? dir.entryInfoList(filters, sort)
                                                  : dir.entryInfoList(nameFilters, filters, sort);

    using Time = std::function<QDateTime(const QFileInfo &)>;
    const Time times[3] = {
        vHardDiskJockeySearchCreated,
        [](const QFileInfo &entry) { return entry.lastModified(); },
        [](const QFileInfo &entry) { return entry.lastRead(); },
    };
    for (int i = 0; i < 6; ++i) {
        const QDateTime &bound = bounds[i];
        if (!bound.isValid())
            continue;
        const Time &time = times[i % 3];
        const bool minimum = i < 3;
        entries.removeIf([&](const QFileInfo &entry) {
            const QDateTime value = time(entry);
            return minimum ? value < bound : value > bound;
        });
    }
    Q_EMIT atSearchDone(entries, data);
    return true;
}

} // namespace vorlyn
