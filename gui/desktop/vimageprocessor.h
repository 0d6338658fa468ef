#ifndef VORLYN_VIMAGEPROCESSOR_H
#define VORLYN_VIMAGEPROCESSOR_H

#include "gui_export.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QRunnable>
#include <QSize>
#include <QString>
#include <QVariant>

#include <vector>

class VImageProcessorJob;

/*
 * One step of an image job. The job calls process() on its pool thread; the step works on the
 * job's current image and image stack. A failing step reports its error code through the job's
 * atErrorOccurred and returns false, which ends the job.
 */
class GUI_EXPORT VImageProcessorStep : public QObject
{
    Q_OBJECT

public:
    VImageProcessorStep();
    ~VImageProcessorStep() override;

    // The step data comes back as the last argument of the signals this step causes. Set it
    // before the job starts.
    QVariant data() const;
    void setData(const QVariant &data);

protected:
    friend class VImageProcessorJob;
    virtual bool process(VImageProcessorJob &job) = 0;

    // Helpers for the steps: the job's working state and its signals.
    static QImage &currentImage(VImageProcessorJob &job);
    static std::vector<QImage> &imageStack(VImageProcessorJob &job);
    static QVariant callerData(const VImageProcessorJob &job);
    bool fail(VImageProcessorJob &job, qint32 error) const;

private:
    QVariant m_data;
};

/*
 * A short pipeline of image operations on Qt's global thread pool. Build it on the caller's
 * thread (appendStep, setters), connect to its signals with queued connections and call start();
 * the pool runs the steps in order on one worker thread and deletes the job afterwards, so
 * receivers use only the signals' arguments, never the sender.
 */
class GUI_EXPORT VImageProcessorJob : public QObject, public QRunnable
{
    Q_OBJECT

public:
    enum Error {
        ImageNullError = 2,
        StackEmptyError = 3,
        FileMissingError = 4,
        FileUnreadableError = 5,
        SaveFailedError = 6,
        CopyFailedError = 7,
    };

    explicit VImageProcessorJob(QVariant data = QVariant(), int urgency = 0);
    ~VImageProcessorJob() override;

    // The job becomes the step's parent and deletes it.
    void appendStep(VImageProcessorStep *step);
    void start();
    void run() override;

    int urgency() const;
    void setUrgency(int urgency);
    unsigned int sleeps() const;
    void setSleeps(unsigned int milliseconds);
    QVariant data() const;
    void setData(const QVariant &data);

Q_SIGNALS:
    void atJobDone(QVariant data, bool success);
    void atDeliverImage(QImage image, QVariant data, QVariant stepData);
    void atDeliverSize(QSize size, QVariant data, QVariant stepData);
    void atErrorOccurred(qint32 error, QVariant data, QVariant stepData);

private:
    friend class VImageProcessorStep;

    int m_urgency;
    QVariant m_data;
    unsigned int m_sleeps = 0;
    QList<VImageProcessorStep *> m_steps;
    mutable QMutex m_mutex;
    QImage m_image;
    std::vector<QImage> m_imageStack;
    // The caller data of the run in progress, copied under the mutex when the run starts.
    QVariant m_runData;
};

// Pushes the current image onto the stack (shared pixels, no copy).
class GUI_EXPORT VImageProcessorStepPush : public VImageProcessorStep
{
    Q_OBJECT

protected:
    bool process(VImageProcessorJob &job) override;
};

// Makes the top of the stack the current image and removes it from the stack.
class GUI_EXPORT VImageProcessorStepPop : public VImageProcessorStep
{
    Q_OBJECT

protected:
    bool process(VImageProcessorJob &job) override;
};

// Makes a given image the current image. A pixmap is always converted when the step is made, on
// the constructing thread: QPixmap belongs to the GUI thread and must not be touched on the pool
// thread, so convertNow false converts at once as well.
class GUI_EXPORT VImageProcessorStepTakeOver : public VImageProcessorStep
{
    Q_OBJECT

public:
    VImageProcessorStepTakeOver(const QImage &image, bool copy);
    VImageProcessorStepTakeOver(const QPixmap &pixmap, bool convertNow);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    QImage m_image;
};

// Copies a file, replacing the destination; three attempts.
class GUI_EXPORT VImageProcessorStepCopyFile : public VImageProcessorStep
{
    Q_OBJECT

public:
    VImageProcessorStepCopyFile(const QString &source, const QString &destination);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    QString m_source;
    QString m_destination;
};

// Loads a file into the current image; the format is detected from the contents.
class GUI_EXPORT VImageProcessorStepLoadFromFile : public VImageProcessorStep
{
    Q_OBJECT

public:
    explicit VImageProcessorStepLoadFromFile(const QString &fileName);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    QString m_fileName;
};

// Saves the current image; the format follows the file name's suffix.
class GUI_EXPORT VImageProcessorStepSaveToFile : public VImageProcessorStep
{
    Q_OBJECT

public:
    // quality: -1 for the format's default, else 0 to 100.
    VImageProcessorStepSaveToFile(const QString &fileName, int quality);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    QString m_fileName;
    int m_quality;
};

// Scales the current image to a size or by a factor, smoothly.
class GUI_EXPORT VImageProcessorStepScale : public VImageProcessorStep
{
    Q_OBJECT

public:
    VImageProcessorStepScale(const QSize &size, bool keepAspectRatio, bool onlyShrink);
    VImageProcessorStepScale(double factor, bool keepAspectRatio, bool onlyShrink);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    bool m_byFactor;
    QSize m_size;
    double m_factor;
    bool m_keepAspectRatio;
    bool m_onlyShrink;
};

// Hands the current image to the caller (atDeliverImage) and drops it from the job.
class GUI_EXPORT VImageProcessorStepDeliver : public VImageProcessorStep
{
    Q_OBJECT

public:
    explicit VImageProcessorStepDeliver(const QVariant &stepData = QVariant());

protected:
    bool process(VImageProcessorJob &job) override;
};

// Tells the caller the size of the current image (atDeliverSize).
class GUI_EXPORT VImageProcessorStepDeliverSize : public VImageProcessorStep
{
    Q_OBJECT

public:
    explicit VImageProcessorStepDeliverSize(const QVariant &stepData = QVariant());

protected:
    bool process(VImageProcessorJob &job) override;
};

// Paints the current image over a plain colour, so that it has no transparent parts left.
class GUI_EXPORT VImageProcessorStepColorizeAlphaChannel : public VImageProcessorStep
{
    Q_OBJECT

public:
    explicit VImageProcessorStepColorizeAlphaChannel(const QColor &color = Qt::white);

protected:
    bool process(VImageProcessorJob &job) override;

private:
    QColor m_color;
};

#endif
