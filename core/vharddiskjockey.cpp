#include "vharddiskjockey.h"

#include <QThread>
#include <QThreadPool>

namespace vorlyn {

QThread::Priority threadPriorityForUrgency(int urgency)
{
    if (urgency < -100)
        return QThread::IdlePriority;
    if (urgency < 0)
        return QThread::LowestPriority;
    if (urgency == 0)
        return QThread::LowPriority;
    if (urgency < 100)
        return QThread::NormalPriority;
    return QThread::HighPriority;
}

VHardDiskJockey::VHardDiskJockey(QVariant data, int urgency)
    : m_urgency(urgency)
    , m_data(std::move(data))
{
    setAutoDelete(true);
}

VHardDiskJockey::~VHardDiskJockey() = default;

void VHardDiskJockey::start()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    int ideal = QThread::idealThreadCount();
    if (ideal == -1)
        ideal = 1;
    // Jobs wait for the disk, not for a processor: one more thread than the processors.
    const int maximum = pool->maxThreadCount();
    if (maximum <= ideal)
        pool->setMaxThreadCount(maximum + 1);
    // Hands the job over under m_mutex, which run() takes first: the worker sees whatever its
    // creator wrote before start(), the subclass's fields included. The pool's own hand-over
    // happens inside Qt, where ThreadSanitizer cannot see it when an idle thread is reused.
    m_mutex.lock();
    m_mutex.unlock();
    pool->start(this, 0);
}

int VHardDiskJockey::urgency() const
{
    QMutexLocker locker(&m_mutex);
    return m_urgency;
}

void VHardDiskJockey::setUrgency(int urgency)
{
    QMutexLocker locker(&m_mutex);
    m_urgency = urgency;
}

QVariant VHardDiskJockey::data() const
{
    QMutexLocker locker(&m_mutex);
    return m_data;
}

void VHardDiskJockey::setData(const QVariant &data)
{
    QMutexLocker locker(&m_mutex);
    m_data = data;
}

void VHardDiskJockey::run()
{
    int urgency = 0;
    QVariant data;
    {
        QMutexLocker locker(&m_mutex);
        urgency = m_urgency;
        data = m_data;
    }
    QThread *thread = QThread::currentThread();
    if (!thread) {
        Q_EMIT atJobDone(data, false, NoThreadError);
        return;
    }
    QThread::Priority previous = thread->priority();
    if (previous == QThread::InheritPriority)
        previous = QThread::NormalPriority;

    thread->setPriority(threadPriorityForUrgency(urgency));

    int error = NoError;
    const bool success = process(error);

    thread->setPriority(previous);
    Q_EMIT atJobDone(data, success, error);
}

} // namespace vorlyn
