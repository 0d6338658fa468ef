#include "vimageprocessor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>

// Everything a job reported, in order, as lines such as "image 50x25 tag" or "error 2 tag",
// gathered in the test's thread through queued connections.
class ImageJobRecorder : public QObject
{
    Q_OBJECT

public:
    QStringList events;
    QList<QImage> images;
    QList<QVariant> callerData;
    bool done = false;

    void follow(VImageProcessorJob *job)
    {
        connect(job, &VImageProcessorJob::atDeliverImage, this, &ImageJobRecorder::onImage,
            Qt::QueuedConnection);
        connect(job, &VImageProcessorJob::atDeliverSize, this, &ImageJobRecorder::onSize,
            Qt::QueuedConnection);
        connect(job, &VImageProcessorJob::atErrorOccurred, this, &ImageJobRecorder::onError,
            Qt::QueuedConnection);
        connect(job, &VImageProcessorJob::atJobDone, this, &ImageJobRecorder::onDone,
            Qt::QueuedConnection);
    }

public Q_SLOTS:
    void onImage(const QImage &image, const QVariant &data, const QVariant &stepData)
    {
        images.append(image);
        callerData.append(data);
        events << QStringLiteral("image %1x%2 %3")
                      .arg(image.width())
                      .arg(image.height())
                      .arg(stepData.toString())
                      .trimmed();
    }
    void onSize(const QSize &size, const QVariant &data, const QVariant &stepData)
    {
        callerData.append(data);
        events << QStringLiteral("size %1x%2 %3")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(stepData.toString())
                      .trimmed();
    }
    void onError(qint32 error, const QVariant &data, const QVariant &stepData)
    {
        callerData.append(data);
        events << QStringLiteral("error %1 %2").arg(error).arg(stepData.toString()).trimmed();
    }
    void onDone(const QVariant &data, bool success)
    {
        callerData.append(data);
        events << (success ? QStringLiteral("done true") : QStringLiteral("done false"));
        done = true;
    }
};

namespace {

// A step of the test's own that notes the thread and its priority.
class ImageJobPriorityProbe : public VImageProcessorStep
{
public:
    static inline std::atomic<int> s_priority { -1 };
    static inline std::atomic<QThread *> s_thread { nullptr };

protected:
    bool process(VImageProcessorJob &) override
    {
        s_thread = QThread::currentThread();
        s_priority = int(QThread::currentThread()->priority());
        return true;
    }
};

QSize imageJobSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return QSize(parts.value(0).toInt(), parts.value(1).toInt());
}

// Builds a step from one word of a pipeline: "load:name", "save:name:quality", "copy:from:to",
// "push", "pop", "deliver[:tag]", "size[:tag]", "scale:WxH[:flags]", "factor:F[:flags]" (flags:
// k keep the aspect ratio, s only shrink), "colorize:#rrggbb", "take:WxH" (an opaque blue image)
// and "takeclear:WxH" (a fully transparent one). Names are files in folder.
VImageProcessorStep *imageJobStep(const QString &word, const QDir &folder)
{
    const QStringList parts = word.split(QLatin1Char(':'));
    const QString kind = parts.first();
    const QString arg = parts.value(1);
    const QString flags = parts.value(2);
    if (kind == QLatin1String("load"))
        return new VImageProcessorStepLoadFromFile(folder.filePath(arg));
    if (kind == QLatin1String("save"))
        return new VImageProcessorStepSaveToFile(
            folder.filePath(arg), parts.size() > 2 ? flags.toInt() : -1);
    if (kind == QLatin1String("copy"))
        return new VImageProcessorStepCopyFile(folder.filePath(arg), folder.filePath(flags));
    if (kind == QLatin1String("push"))
        return new VImageProcessorStepPush;
    if (kind == QLatin1String("pop"))
        return new VImageProcessorStepPop;
    if (kind == QLatin1String("deliver"))
        return new VImageProcessorStepDeliver(arg.isEmpty() ? QVariant() : QVariant(arg));
    if (kind == QLatin1String("size"))
        return new VImageProcessorStepDeliverSize(arg.isEmpty() ? QVariant() : QVariant(arg));
    if (kind == QLatin1String("scale"))
        return new VImageProcessorStepScale(
            imageJobSize(arg), flags.contains(QLatin1Char('k')), flags.contains(QLatin1Char('s')));
    if (kind == QLatin1String("factor"))
        return new VImageProcessorStepScale(
            arg.toDouble(), flags.contains(QLatin1Char('k')), flags.contains(QLatin1Char('s')));
    if (kind == QLatin1String("colorize"))
        return new VImageProcessorStepColorizeAlphaChannel(QColor(arg));
    if (kind == QLatin1String("take") || kind == QLatin1String("takeclear")) {
        QImage image(imageJobSize(arg), QImage::Format_ARGB32);
        image.fill(kind == QLatin1String("take") ? QColor(Qt::blue) : QColor(Qt::transparent));
        if (kind == QLatin1String("take"))
            image = image.convertToFormat(QImage::Format_RGB32);
        return new VImageProcessorStepTakeOver(image, false);
    }
    qFatal("unknown pipeline word %s", qPrintable(word));
}

void writeImageJobFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class tst_VImageProcessor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void pipeline_data();
    void pipeline();
    void savedFilesHoldTheImage_data();
    void savedFilesHoldTheImage();
    void copyReplacesTheDestination();
    void colorizeMakesTransparentImagePlain();
    void deliveredImageDoesNotShareStackedPixels();
    void pixmapIsConvertedWhenTheStepIsMade_data();
    void pixmapIsConvertedWhenTheStepIsMade();
    void takeOverCopiesOnlyWhenAsked();
    void runsOnPoolThreadAtPriorityOfUrgency_data();
    void runsOnPoolThreadAtPriorityOfUrgency();
    void fileStepsRaisePoolMaximumOnce_data();
    void fileStepsRaisePoolMaximumOnce();
    void settersKeepTheirValues();

private:
    QStringList runPipeline(const QString &pipeline, ImageJobRecorder &recorder,
        const QVariant &data = QStringLiteral("caller"));

    QTemporaryDir m_dir;
    int m_poolMaximum = 0;
};

void tst_VImageProcessor::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_poolMaximum = QThreadPool::globalInstance()->maxThreadCount();
    const QDir folder(m_dir.path());
    QImage wide(101, 51, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QVERIFY(wide.save(folder.filePath(QStringLiteral("wide.png"))));
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QVERIFY(photo.save(folder.filePath(QStringLiteral("photo.jpg"))));
    // A JPEG under a PNG name: the reader goes by the contents.
    QVERIFY(photo.save(folder.filePath(QStringLiteral("photo-named.png")), "JPG"));
    QImage banner(1024, 600, QImage::Format_RGB32);
    banner.fill(Qt::gray);
    QVERIFY(banner.save(folder.filePath(QStringLiteral("banner.png"))));
    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QVERIFY(clear.save(folder.filePath(QStringLiteral("clear.png"))));
    writeImageJobFile(folder.filePath(QStringLiteral("text.png")), "this is no picture at all");
    writeImageJobFile(folder.filePath(QStringLiteral("empty.png")), QByteArray());
    QByteArray png;
    {
        QFile file(folder.filePath(QStringLiteral("wide.png")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    writeImageJobFile(folder.filePath(QStringLiteral("cut.png")), png.left(png.size() / 3));
}

void tst_VImageProcessor::cleanupTestCase()
{
    QThreadPool::globalInstance()->setMaxThreadCount(m_poolMaximum);
}

QStringList tst_VImageProcessor::runPipeline(
    const QString &pipeline, ImageJobRecorder &recorder, const QVariant &data)
{
    auto *job = new VImageProcessorJob(data, 0);
    const QDir folder(m_dir.path());
    for (const QString &word : pipeline.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        job->appendStep(imageJobStep(word, folder));
    recorder.follow(job);
    job->start();
    if (!QTest::qWaitFor([&recorder] { return recorder.done; }, 20000))
        return { QStringLiteral("no end") };
    return recorder.events;
}

void tst_VImageProcessor::pipeline_data()
{
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QStringList>("events");
    const QString ok = QStringLiteral("done true");
    const QString failed = QStringLiteral("done false");

    QTest::newRow("no steps") << QString() << QStringList { ok };
    QTest::newRow("load and deliver") << QStringLiteral("load:wide.png deliver:full")
                                      << QStringList { QStringLiteral("image 101x51 full"), ok };
    QTest::newRow("format from contents") << QStringLiteral("load:photo-named.png size")
                                          << QStringList { QStringLiteral("size 800x600"), ok };
    QTest::newRow("factor 0.5 truncates") << QStringLiteral("load:wide.png factor:0.5 size")
                                          << QStringList { QStringLiteral("size 50x25"), ok };
    QTest::newRow("factor 0.5 keeping the aspect ratio") << QStringLiteral(
        "load:wide.png factor:0.5:k size") << QStringList { QStringLiteral("size 49x25"), ok };
    QTest::newRow("only shrink leaves a smaller image")
        << QStringLiteral("load:photo.jpg scale:1024x1024:s size")
        << QStringList { QStringLiteral("size 800x600"), ok };
    QTest::newRow("only shrink scales an image of the same width")
        << QStringLiteral("load:banner.png scale:1024x1024:s size")
        << QStringList { QStringLiteral("size 1024x1024"), ok };
    QTest::newRow("only shrink, keep aspect ratio")
        << QStringLiteral("load:banner.png scale:1024x1024:sk size")
        << QStringList { QStringLiteral("size 1024x600"), ok };
    QTest::newRow("keep aspect ratio fits inside")
        << QStringLiteral("load:photo.jpg scale:400x400:k size")
        << QStringList { QStringLiteral("size 400x300"), ok };
    QTest::newRow("ignore aspect ratio") << QStringLiteral("load:photo.jpg scale:400x400 size")
                                         << QStringList { QStringLiteral("size 400x400"), ok };
    QTest::newRow("full picture delivered, scaled copy saved")
        << QStringLiteral("load:photo.jpg push deliver:full pop scale:200x200:k save:thumb.jpg:80 "
                          "size:thumb")
        << QStringList { QStringLiteral("image 800x600 full"), QStringLiteral("size 200x150 thumb"),
               ok };
    QTest::newRow("pop on empty stack stops the job") << QStringLiteral(
        "take:10x10 pop deliver") << QStringList { QStringLiteral("error 3"), failed };
    QTest::newRow("deliver then save")
        << QStringLiteral("load:wide.png deliver save:after.png:-1")
        << QStringList { QStringLiteral("image 101x51"), QStringLiteral("error 2"), failed };
    QTest::newRow("push without image")
        << QStringLiteral("push:first") << QStringList { QStringLiteral("error 2"), failed };
    QTest::newRow("scale without image")
        << QStringLiteral("scale:10x10") << QStringList { QStringLiteral("error 2"), failed };
    QTest::newRow("size without image")
        << QStringLiteral("size") << QStringList { QStringLiteral("error 2"), failed };
    QTest::newRow("colorize without image")
        << QStringLiteral("colorize:#ffffff") << QStringList { QStringLiteral("error 2"), failed };
    QTest::newRow("save without image") << QStringLiteral("save:nothing.png:-1")
                                        << QStringList { QStringLiteral("error 2"), failed };
    QTest::newRow("missing file") << QStringLiteral("load:missing.png deliver")
                                  << QStringList { QStringLiteral("error 4"), failed };
    QTest::newRow("not a picture") << QStringLiteral("load:text.png deliver")
                                   << QStringList { QStringLiteral("error 5"), failed };
    QTest::newRow("empty file") << QStringLiteral("load:empty.png")
                                << QStringList { QStringLiteral("error 5"), failed };
    QTest::newRow("cut-off picture")
        << QStringLiteral("load:cut.png") << QStringList { QStringLiteral("error 5"), failed };
    QTest::newRow("save into a missing folder")
        << QStringLiteral("take:10x10 save:no/such/folder.png:-1")
        << QStringList { QStringLiteral("error 6"), failed };
    QTest::newRow("save with an unknown suffix") << QStringLiteral(
        "take:10x10 save:picture.qqq:-1") << QStringList { QStringLiteral("error 6"), failed };
    QTest::newRow("copy a missing file") << QStringLiteral("copy:missing.png:copy.png")
                                         << QStringList { QStringLiteral("error 4"), failed };
    QTest::newRow("copy into a missing folder") << QStringLiteral(
        "copy:wide.png:no/such/copy.png") << QStringList { QStringLiteral("error 7"), failed };
    QTest::newRow("copy leaves the image")
        << QStringLiteral("take:8x6 copy:wide.png:copied.png size")
        << QStringList { QStringLiteral("size 8x6"), ok };
    QTest::newRow("colorize an image without alpha") << QStringLiteral(
        "take:8x6 colorize:#00ff00 size") << QStringList { QStringLiteral("size 8x6"), ok };
    QTest::newRow("deliver size keeps the image")
        << QStringLiteral("take:8x6 size:a size:b deliver:c")
        << QStringList { QStringLiteral("size 8x6 a"), QStringLiteral("size 8x6 b"),
               QStringLiteral("image 8x6 c"), ok };
}

void tst_VImageProcessor::pipeline()
{
    QFETCH(QString, pipeline);
    QFETCH(QStringList, events);
    ImageJobRecorder recorder;
    QCOMPARE(runPipeline(pipeline, recorder), events);
    // Every signal hands the caller data back.
    for (const QVariant &data : std::as_const(recorder.callerData))
        QCOMPARE(data, QVariant(QStringLiteral("caller")));
    // Nothing follows the end.
    QTest::qWait(20);
    QCOMPARE(recorder.events, events);
}

void tst_VImageProcessor::savedFilesHoldTheImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("quality");
    QTest::newRow("png") << QStringLiteral("out.png") << -1;
    QTest::newRow("jpeg quality 10") << QStringLiteral("out10.jpg") << 10;
    QTest::newRow("jpeg quality 100") << QStringLiteral("out100.jpg") << 100;
}

void tst_VImageProcessor::savedFilesHoldTheImage()
{
    QFETCH(QString, name);
    QFETCH(int, quality);
    const QString path = QDir(m_dir.path()).filePath(name);
    QFile::remove(path);
    ImageJobRecorder recorder;
    QCOMPARE(
        runPipeline(QStringLiteral("load:photo.jpg factor:0.25 save:%1:%2").arg(name).arg(quality),
            recorder),
        QStringList { QStringLiteral("done true") });
    const QImage saved(path);
    QCOMPARE(saved.size(), QSize(200, 150));
    const QColor pixel = saved.pixelColor(100, 75);
    const QColor wanted(Qt::darkGreen);
    QVERIFY(qAbs(pixel.green() - wanted.green()) < 8);
}

void tst_VImageProcessor::copyReplacesTheDestination()
{
    const QDir folder(m_dir.path());
    const QString destination = folder.filePath(QStringLiteral("replaced.png"));
    writeImageJobFile(destination, "old contents, longer than nothing");
    ImageJobRecorder recorder;
    QCOMPARE(
        runPipeline(QStringLiteral("copy:wide.png:replaced.png load:replaced.png size"), recorder),
        (QStringList { QStringLiteral("size 101x51"), QStringLiteral("done true") }));
    QFile original(folder.filePath(QStringLiteral("wide.png")));
    QFile copy(destination);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
}

void tst_VImageProcessor::colorizeMakesTransparentImagePlain()
{
    ImageJobRecorder recorder;
    QCOMPARE(runPipeline(QStringLiteral("load:clear.png colorize:#336699 deliver"), recorder),
        (QStringList { QStringLiteral("image 40x30"), QStringLiteral("done true") }));
    const QImage image = recorder.images.value(0);
    QVERIFY(!image.hasAlphaChannel());
    for (const QPoint &point : { QPoint(0, 0), QPoint(39, 29), QPoint(20, 15) })
        QCOMPARE(image.pixelColor(point), QColor(QStringLiteral("#336699")));

    // Half transparent red over white blends.
    QImage half(4, 4, QImage::Format_ARGB32);
    half.fill(QColor(255, 0, 0, 128));
    ImageJobRecorder blended;
    auto *job = new VImageProcessorJob;
    job->appendStep(new VImageProcessorStepTakeOver(half, true));
    job->appendStep(new VImageProcessorStepColorizeAlphaChannel);
    job->appendStep(new VImageProcessorStepDeliver);
    blended.follow(job);
    job->start();
    QTRY_VERIFY(blended.done);
    const QColor pixel = blended.images.value(0).pixelColor(1, 1);
    QCOMPARE(pixel.red(), 255);
    QVERIFY(pixel.green() > 100 && pixel.green() < 155);
    QCOMPARE(pixel.alpha(), 255);
}

void tst_VImageProcessor::deliveredImageDoesNotShareStackedPixels()
{
    // With an image on the stack the caller gets pixels of its own; without, the job's image.
    QImage blue(6, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ImageJobRecorder recorder;
    auto *job = new VImageProcessorJob;
    job->appendStep(new VImageProcessorStepTakeOver(blue, false));
    job->appendStep(new VImageProcessorStepPush);
    job->appendStep(new VImageProcessorStepDeliver(QStringLiteral("stacked")));
    job->appendStep(new VImageProcessorStepPop);
    job->appendStep(new VImageProcessorStepDeliver(QStringLiteral("alone")));
    recorder.follow(job);
    job->start();
    QTRY_VERIFY(recorder.done);
    QCOMPARE(recorder.events,
        (QStringList { QStringLiteral("image 6x6 stacked"), QStringLiteral("image 6x6 alone"),
            QStringLiteral("done true") }));
    QVERIFY(recorder.images.at(0).cacheKey() != blue.cacheKey());
    QCOMPARE(recorder.images.at(0), blue);
    // Pop handed back the stacked image itself (shared, not copied), and it went out as it was.
    QCOMPARE(recorder.images.at(1).cacheKey(), blue.cacheKey());
}

void tst_VImageProcessor::pixmapIsConvertedWhenTheStepIsMade_data()
{
    QTest::addColumn<bool>("convertNow");
    QTest::newRow("convert now") << true;
    QTest::newRow("convert later") << false;
}

void tst_VImageProcessor::pixmapIsConvertedWhenTheStepIsMade()
{
    QFETCH(bool, convertNow);
    auto *pixmap = new QPixmap(12, 8);
    pixmap->fill(Qt::magenta);
    auto *job = new VImageProcessorJob(QStringLiteral("shot"), -50);
    job->appendStep(new VImageProcessorStepTakeOver(*pixmap, convertNow));
    job->appendStep(new VImageProcessorStepDeliver);
    ImageJobRecorder recorder;
    recorder.follow(job);
    // The caller is free to paint on and drop its pixmap once the job is built: the pool thread
    // never touches a pixmap (pixmaps belong to the GUI thread).
    job->start();
    pixmap->fill(Qt::black);
    delete pixmap;
    QTRY_VERIFY(recorder.done);
    QCOMPARE(recorder.events,
        (QStringList { QStringLiteral("image 12x8"), QStringLiteral("done true") }));
    QCOMPARE(recorder.images.value(0).pixelColor(5, 5), QColor(Qt::magenta));
}

void tst_VImageProcessor::takeOverCopiesOnlyWhenAsked()
{
    QImage source(5, 5, QImage::Format_RGB32);
    source.fill(Qt::cyan);
    ImageJobRecorder recorder;
    auto *job = new VImageProcessorJob;
    job->appendStep(new VImageProcessorStepTakeOver(source, true));
    job->appendStep(new VImageProcessorStepDeliver(QStringLiteral("copy")));
    job->appendStep(new VImageProcessorStepTakeOver(source, false));
    job->appendStep(new VImageProcessorStepDeliver(QStringLiteral("shared")));
    recorder.follow(job);
    job->start();
    QTRY_VERIFY(recorder.done);
    QCOMPARE(recorder.images.size(), 2);
    QVERIFY(recorder.images.at(0).cacheKey() != source.cacheKey());
    QCOMPARE(recorder.images.at(1).cacheKey(), source.cacheKey());
    QCOMPARE(recorder.images.at(0), source);
}

void tst_VImageProcessor::runsOnPoolThreadAtPriorityOfUrgency_data()
{
    QTest::addColumn<int>("urgency");
    QTest::addColumn<int>("priority");
    QTest::newRow("-101") << -101 << int(QThread::IdlePriority);
    QTest::newRow("-100") << -100 << int(QThread::LowestPriority);
    QTest::newRow("-1") << -1 << int(QThread::LowestPriority);
    QTest::newRow("0") << 0 << int(QThread::LowPriority);
    QTest::newRow("1") << 1 << int(QThread::NormalPriority);
    QTest::newRow("99") << 99 << int(QThread::NormalPriority);
    QTest::newRow("100") << 100 << int(QThread::HighPriority);
}

void tst_VImageProcessor::runsOnPoolThreadAtPriorityOfUrgency()
{
    QFETCH(int, urgency);
    QFETCH(int, priority);
    auto *job = new VImageProcessorJob(QVariant(), 7);
    job->setUrgency(urgency); // set before the start: it counts for the run
    job->appendStep(new ImageJobPriorityProbe);
    ImageJobPriorityProbe::s_priority = -1;
    ImageJobPriorityProbe::s_thread = nullptr;
    ImageJobRecorder recorder;
    recorder.follow(job);
    job->start();
    QTRY_VERIFY(recorder.done);
    QCOMPARE(ImageJobPriorityProbe::s_priority.load(), priority);
    QVERIFY(ImageJobPriorityProbe::s_thread.load() != QThread::currentThread());
}

void tst_VImageProcessor::fileStepsRaisePoolMaximumOnce_data()
{
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<bool>("raises");
    QTest::newRow("load") << QStringLiteral("load:wide.png") << true;
    QTest::newRow("save") << QStringLiteral("take:4x4 save:pool.png:-1") << true;
    QTest::newRow("copy") << QStringLiteral("copy:wide.png:pool-copy.png") << true;
    QTest::newRow("no file step") << QStringLiteral("take:4x4 factor:0.5 deliver") << false;
    QTest::newRow("no steps") << QString() << false;
}

void tst_VImageProcessor::fileStepsRaisePoolMaximumOnce()
{
    QFETCH(QString, pipeline);
    QFETCH(bool, raises);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int ideal = qMax(1, QThread::idealThreadCount());
    pool->setMaxThreadCount(ideal);

    ImageJobRecorder first;
    QCOMPARE(runPipeline(pipeline, first).last(), QStringLiteral("done true"));
    QCOMPARE(pool->maxThreadCount(), raises ? ideal + 1 : ideal);
    // Above the ideal count already: a second job leaves the maximum.
    ImageJobRecorder second;
    QCOMPARE(runPipeline(pipeline, second).last(), QStringLiteral("done true"));
    QCOMPARE(pool->maxThreadCount(), raises ? ideal + 1 : ideal);
    pool->setMaxThreadCount(m_poolMaximum);
}

void tst_VImageProcessor::settersKeepTheirValues()
{
    VImageProcessorJob job(QStringLiteral("first"), -20);
    QCOMPARE(job.urgency(), -20);
    QCOMPARE(job.data(), QVariant(QStringLiteral("first")));
    QCOMPARE(job.sleeps(), 0u);
    QVERIFY(job.autoDelete());
    job.setUrgency(150);
    job.setData(42);
    job.setSleeps(5);
    QCOMPARE(job.urgency(), 150);
    QCOMPARE(job.data(), QVariant(42));
    QCOMPARE(job.sleeps(), 5u);
    auto *step = new VImageProcessorStepDeliverSize(QStringLiteral("tag"));
    QCOMPARE(step->data(), QVariant(QStringLiteral("tag")));
    step->setData(3);
    job.appendStep(step);
    QCOMPARE(step->parent(), &job); // the job deletes it
    QCOMPARE(VImageProcessorJob().data(), QVariant());
}

QTEST_MAIN(tst_VImageProcessor)
#include "tst_vimageprocessor.moc"
