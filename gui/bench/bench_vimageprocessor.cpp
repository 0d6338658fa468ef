// An image job that loads a 12-megapixel JPEG, scales it to fit 1024 x 1024 and saves it as a
// JPEG, against ImageMagick's "convert -resize" doing the same from the command line, and against
// the same QImage calls made directly in the benchmark's thread. Both ratios are printed at the
// end (medians of five interleaved repetitions). The JPEG is made here, in a temporary folder;
// the home is a temporary one as well.
#include "vimageprocessor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int TargetEdge = 1024;
constexpr int Quality = 85;

QString g_source;
QString g_folder;
QString g_convert;
std::map<std::string, double> g_realTimes; // milliseconds per iteration, by function name

// A photo-like 4000 x 3000 picture: gradients, shapes and noise, so that the JPEG is not trivial.
bool makeSourceJpeg(const QString &path)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, QColor(30, 80, 160));
    gradient.setColorAt(0.5, QColor(220, 180, 90));
    gradient.setColorAt(1, QColor(40, 120, 50));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(12);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(random.bounded(4000), random.bounded(3000)),
            random.bounded(20, 200), random.bounded(20, 200));
    }
    painter.end();
    for (int y = 0; y < image.height(); y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); x += 3)
            line[x] ^= random.generate() & 0x0f0f0f;
    }
    return image.save(path, "JPG", 92);
}

void imageJob(benchmark::State &state)
{
    const QString target = QDir(g_folder).filePath(QStringLiteral("job.jpg"));
    for (auto _ : state) {
        QSemaphore done;
        bool success = false;
        auto *job = new VImageProcessorJob(QVariant(), 0);
        job->appendStep(new VImageProcessorStepLoadFromFile(g_source));
        job->appendStep(new VImageProcessorStepScale(QSize(TargetEdge, TargetEdge), true, false));
        job->appendStep(new VImageProcessorStepSaveToFile(target, Quality));
        QObject::connect(
            job, &VImageProcessorJob::atJobDone, job,
            [&done, &success](const QVariant &, bool ok) {
                success = ok;
                done.release();
            },
            Qt::DirectConnection);
        job->start();
        done.acquire(); // the job reports from its pool thread, directly
        if (!success) {
            state.SkipWithError("the image job failed");
            break;
        }
    }
}
BENCHMARK(imageJob)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void directQImageCalls(benchmark::State &state)
{
    const QString target = QDir(g_folder).filePath(QStringLiteral("direct.jpg"));
    for (auto _ : state) {
        const QImage image(g_source);
        const QImage scaled
            = image.scaled(TargetEdge, TargetEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (image.isNull() || !scaled.save(target, nullptr, Quality)) {
            state.SkipWithError("loading or saving failed");
            break;
        }
    }
}
BENCHMARK(directQImageCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void imageMagickConvert(benchmark::State &state)
{
    if (g_convert.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is missing (scripts/install-deps.sh)");
        return;
    }
    const QString target = QDir(g_folder).filePath(QStringLiteral("convert.jpg"));
    const QStringList arguments { g_source, QStringLiteral("-resize"),
        QStringLiteral("%1x%1").arg(TargetEdge), QStringLiteral("-quality"),
        QString::number(Quality), target };
    for (auto _ : state) {
        QProcess process;
        process.start(g_convert, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
}
BENCHMARK(imageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

// Notes the real time per iteration of every run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The median of the repetitions where there are several, else the one run.
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !m_medians.count(name))
                g_realTimes[name] = run.GetAdjustedRealTime();
        }
        for (const auto &[name, time] : m_medians)
            g_realTimes[name] = time;
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    g_folder = folder.path();
    g_source = QDir(g_folder).filePath(QStringLiteral("photo-12mp.jpg"));
    if (!makeSourceJpeg(g_source)) {
        std::fprintf(stderr, "cannot write the source JPEG\n");
        return 1;
    }
    // The real program, not a wrapper that may stand before it on the path.
    g_convert
        = QStandardPaths::findExecutable(QStringLiteral("convert"), { QStringLiteral("/usr/bin") });
    if (g_convert.isEmpty())
        g_convert = QStandardPaths::findExecutable(QStringLiteral("convert"));

    // The machine may be shared: five repetitions, interleaved, and their medians compared.
    // Flags given on the command line come later and win.
    std::vector<char *> arguments { argv[0] };
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(interleaving.data());
    arguments.push_back(aggregates.data());
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double job = g_realTimes["imageJob"];
    const double direct = g_realTimes["directQImageCalls"];
    const double convert = g_realTimes["imageMagickConvert"];
    if (job > 0 && convert > 0)
        std::printf("image job / convert -resize: %.2f\n", job / convert);
    if (job > 0 && direct > 0)
        std::printf("image job / direct QImage calls: %.2f\n", job / direct);
    benchmark::Shutdown();
    return 0;
}
