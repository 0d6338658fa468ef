#ifndef VORLYN_VHARDDISKJOCKEY_H
#define VORLYN_VHARDDISKJOCKEY_H

#include "vcore_export.h"

#include <QMutex>
#include <QObject>
#include <QRunnable>
#include <QThread>
#include <QVariant>

namespace vorlyn {

// The worker thread's priority while a background job of this urgency runs: below -100 idle,
// -100 to -1 lowest, 0 low, 1 to 99 normal, 100 and above high. The file jobs and the image
// jobs share the rule.
VCORE_EXPORT QThread::Priority threadPriorityForUrgency(int urgency);

/*
 * Base of the file jobs that run on the global thread pool: the caller's opaque data, an urgency
 * that sets the worker thread's priority while the job runs, and the completion signal. Create a
 * job on the heap without parent, connect to its signals and call start(); the pool deletes it
 * after it has run, so queued receivers use only the signal's arguments, never the sender.
 * m_mutex guards the urgency, the data and the fields that subclasses let the creator change;
 * start() releases it and run() takes it first, which hands the whole job to the worker.
 */
class VCORE_EXPORT VHardDiskJockey : public QObject, public QRunnable
{
    Q_OBJECT

public:
    enum Error {
        NoError = 0,
        NoThreadError = 1,
        FileMissingError = 3,
        FolderMissingError = 4,
        CopyFailedError = 7,
        FileNotDeletedError = 8,
        FolderNotRemovedError = 9,
    };

    explicit VHardDiskJockey(QVariant data = QVariant(), int urgency = 0);
    ~VHardDiskJockey() override;

    void start();

    int urgency() const;
    void setUrgency(int urgency);
    QVariant data() const;
    void setData(const QVariant &data);

    void run() override;

Q_SIGNALS:
    void atJobDone(QVariant data, bool success, qint32 error);

protected:
    // The job's work, in the worker thread.
    virtual bool process(int &error) = 0;

    mutable QMutex m_mutex;

private:
    int m_urgency;
    QVariant m_data;
};

} // namespace vorlyn

#endif
