#include "vimageprocessor.h"

#include "vdebug.h"
#include "vharddiskjockey.h"
#include "vorlynutilities.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <new>

// ---- step base ----

VImageProcessorStep::VImageProcessorStep() = default;

VImageProcessorStep::~VImageProcessorStep() = default;

QVariant VImageProcessorStep::data() const
{
    return m_data;
}

void VImageProcessorStep::setData(const QVariant &data)
{
    m_data = data;
}

QImage &VImageProcessorStep::currentImage(VImageProcessorJob &job)
{
    return job.m_image;
}

std::vector<QImage> &VImageProcessorStep::imageStack(VImageProcessorJob &job)
{
    return job.m_imageStack;
}

QVariant VImageProcessorStep::callerData(const VImageProcessorJob &job)
{
    return job.m_runData;
}

bool VImageProcessorStep::fail(VImageProcessorJob &job, qint32 error) const
{
    Q_EMIT job.atErrorOccurred(error, job.m_runData, m_data);
    return false;
}

// ---- job ----

VImageProcessorJob::VImageProcessorJob(QVariant data, int urgency)
    : m_urgency(urgency)
    , m_data(std::move(data))
{
    setAutoDelete(true);
}

VImageProcessorJob::~VImageProcessorJob() = default;

void VImageProcessorJob::appendStep(VImageProcessorStep *step)
{
    if (!step)
        return;
    QMutexLocker locker(&m_mutex);
    step->setParent(this);
    m_steps.append(step);
}

void VImageProcessorJob::start()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int maximum = pool->maxThreadCount();
    int ideal = QThread::idealThreadCount();
    if (ideal == -1)
        ideal = 1;
    QList<VImageProcessorStep *> steps;
    {
        QMutexLocker locker(&m_mutex);
        steps = m_steps;
    }
    if (maximum <= ideal) {
        // File steps wait for the disk rather than a processor: one thread more than processors.
        for (VImageProcessorStep *step : std::as_const(steps)) {
            if (qobject_cast<VImageProcessorStepLoadFromFile *>(step)
                || qobject_cast<VImageProcessorStepSaveToFile *>(step)
                || qobject_cast<VImageProcessorStepCopyFile *>(step)) {
                pool->setMaxThreadCount(maximum + 1);
                break;
            }
        }
    }
    pool->start(this, 0);
}

void VImageProcessorJob::run()
{
    int urgency = 0;
    unsigned int sleeps = 0;
    QList<VImageProcessorStep *> steps;
    {
        QMutexLocker locker(&m_mutex);
        urgency = m_urgency;
        sleeps = m_sleeps;
        m_runData = m_data;
        steps = m_steps;
    }
    QThread *thread = QThread::currentThread();
    QThread::Priority previous = thread->priority();
    if (previous == QThread::InheritPriority)
        previous = QThread::NormalPriority;
    thread->setPriority(vorlyn::threadPriorityForUrgency(urgency));

    bool success = true;
    for (VImageProcessorStep *step : std::as_const(steps)) {
        if (!step->process(*this)) {
            success = false;
            break;
        }
        if (sleeps > 0)
            vorlyn::VorlynUtilities::msleep(sleeps);
    }

    thread->setPriority(previous);
    Q_EMIT atJobDone(m_runData, success);
}

int VImageProcessorJob::urgency() const
{
    QMutexLocker locker(&m_mutex);
    return m_urgency;
}

void VImageProcessorJob::setUrgency(int urgency)
{
    QMutexLocker locker(&m_mutex);
    m_urgency = urgency;
}

unsigned int VImageProcessorJob::sleeps() const
{
    QMutexLocker locker(&m_mutex);
    return m_sleeps;
}

void VImageProcessorJob::setSleeps(unsigned int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_sleeps = milliseconds;
}

QVariant VImageProcessorJob::data() const
{
    QMutexLocker locker(&m_mutex);
    return m_data;
}

void VImageProcessorJob::setData(const QVariant &data)
{
    QMutexLocker locker(&m_mutex);
    m_data = data;
}

// ---- steps ----

bool VImageProcessorStepPush::process(VImageProcessorJob &job)
{
    QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    imageStack(job).push_back(image);
    return true;
}

bool VImageProcessorStepPop::process(VImageProcessorJob &job)
{
    std::vector<QImage> &stack = imageStack(job);
    if (stack.empty())
        return fail(job, VImageProcessorJob::StackEmptyError);
    currentImage(job) = std::move(stack.back());
    stack.pop_back();
    return true;
}

VImageProcessorStepTakeOver::VImageProcessorStepTakeOver(const QImage &image, bool copy)
    : m_image(copy ? image.copy() : image)
{ }

VImageProcessorStepTakeOver::VImageProcessorStepTakeOver(const QPixmap &pixmap, bool convertNow)
    : m_image(pixmap.toImage())
{
    Q_UNUSED(convertNow)
}

bool VImageProcessorStepTakeOver::process(VImageProcessorJob &job)
{
    currentImage(job) = m_image;
    return true;
}

VImageProcessorStepCopyFile::VImageProcessorStepCopyFile(
    const QString &source, const QString &destination)
    : m_source(source)
    , m_destination(destination)
{ }

bool VImageProcessorStepCopyFile::process(VImageProcessorJob &job)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (QFile::exists(m_destination))
            QFile::remove(m_destination);
        if (QFile::copy(m_source, m_destination))
            return true;
    }
    return fail(job,
        QFile::exists(m_source) ? VImageProcessorJob::CopyFailedError
                                : VImageProcessorJob::FileMissingError);
}

VImageProcessorStepLoadFromFile::VImageProcessorStepLoadFromFile(const QString &fileName)
    : m_fileName(fileName)
{ }

bool VImageProcessorStepLoadFromFile::process(VImageProcessorJob &job)
{
    if (!QFile::exists(m_fileName))
        return fail(job, VImageProcessorJob::FileMissingError);
    QImage image;
    if (!image.load(m_fileName)) {
        // The reader may fail on the name (a suffix that lies about the format): try the bytes.
        QFile file(m_fileName);
        if (!file.open(QIODevice::ReadOnly))
            return fail(job, VImageProcessorJob::FileUnreadableError);
        QByteArray buffer;
        try {
            buffer.resize(file.size());
        } catch (const std::bad_alloc &) {
            return fail(job, VImageProcessorJob::FileUnreadableError);
        }
        if (file.read(buffer.data(), buffer.size()) != buffer.size() || !image.loadFromData(buffer))
            return fail(job, VImageProcessorJob::FileUnreadableError);
    }
    currentImage(job) = std::move(image);
    return true;
}

VImageProcessorStepSaveToFile::VImageProcessorStepSaveToFile(const QString &fileName, int quality)
    : m_fileName(fileName)
    , m_quality(quality)
{ }

bool VImageProcessorStepSaveToFile::process(VImageProcessorJob &job)
{
    const QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    bool saved = false;
    try {
        saved = image.save(m_fileName, nullptr, m_quality);
    } catch (...) {
        VDEBUG("vimageprocessor")
            << "!!! VImageProcessorStepSaveToFile::process QImage::save-crash";
        saved = false;
    }
    if (!saved || !QFile::exists(m_fileName))
        return fail(job, VImageProcessorJob::SaveFailedError);
    return true;
}

VImageProcessorStepScale::VImageProcessorStepScale(
    const QSize &size, bool keepAspectRatio, bool onlyShrink)
    : m_byFactor(false)
    , m_size(size)
    , m_factor(1.0)
    , m_keepAspectRatio(keepAspectRatio)
    , m_onlyShrink(onlyShrink)
{ }

VImageProcessorStepScale::VImageProcessorStepScale(
    double factor, bool keepAspectRatio, bool onlyShrink)
    : m_byFactor(true)
    , m_size(0, 0)
    , m_factor(factor)
    , m_keepAspectRatio(keepAspectRatio)
    , m_onlyShrink(onlyShrink)
{ }

bool VImageProcessorStepScale::process(VImageProcessorJob &job)
{
    QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    QSize target = m_size;
    if (m_byFactor)
        target = QSize(int(image.width() * m_factor), int(image.height() * m_factor));
    if (m_onlyShrink && target.width() > image.width() && target.height() > image.height())
        return true;
    image = image.scaled(target, m_keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
        Qt::SmoothTransformation);
    return true;
}

VImageProcessorStepDeliver::VImageProcessorStepDeliver(const QVariant &stepData)
{
    setData(stepData);
}

bool VImageProcessorStepDeliver::process(VImageProcessorJob &job)
{
    QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    // The caller may change what it gets: it must not share pixels with an image still stacked.
    if (!imageStack(job).empty())
        image = image.copy();
    Q_EMIT job.atDeliverImage(image, callerData(job), data());
    image = QImage();
    return true;
}

VImageProcessorStepDeliverSize::VImageProcessorStepDeliverSize(const QVariant &stepData)
{
    setData(stepData);
}

bool VImageProcessorStepDeliverSize::process(VImageProcessorJob &job)
{
    const QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    Q_EMIT job.atDeliverSize(image.size(), callerData(job), data());
    return true;
}

VImageProcessorStepColorizeAlphaChannel::VImageProcessorStepColorizeAlphaChannel(
    const QColor &color)
    : m_color(color)
{ }

bool VImageProcessorStepColorizeAlphaChannel::process(VImageProcessorJob &job)
{
    QImage &image = currentImage(job);
    if (image.isNull())
        return fail(job, VImageProcessorJob::ImageNullError);
    if (!image.hasAlphaChannel())
        return true;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(m_color);
    {
        QPainter painter(&flat);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, image);
    }
    image = std::move(flat);
    return true;
}
