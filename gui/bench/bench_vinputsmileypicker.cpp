// Opening the emoticon picker's popup with 200 of the user's own emoticons in the store (the
// store is read, checked and decoded again at every opening), against decoding the same 200
// files once with QImageReader. Prints the ratio of the times at the end.
#include "vdir.h"
#include "vinputsmileypicker.h"
#include "vsmileystore.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using vorlyn::VDir;
using vorlyn::VInputSmileyPicker;
using vorlyn::VSmileyStore;

namespace {

constexpr int FavouriteCount = 200;
double g_pickerNanoseconds = 0;
double g_readerNanoseconds = 0;

// 200 different small pictures, named by their checksum as the store keeps them.
void fillStore()
{
    const QString folder = VDir::smileysPath(true);
    for (int i = 0; QDir(folder).entryList(QDir::Files).size() < FavouriteCount; ++i) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 100 + i % 150));
        painter.drawEllipse(QRectF(2 + i % 7, 2 + i % 5, 30, 30));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QFile file(folder + QLatin1Char('/') + VSmileyStore::checksumName(bytes));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
}

void openPicker(benchmark::State &state)
{
    QWidget window;
    auto *picker = new VInputSmileyPicker(&window);
    window.show();
    for (auto _ : state) {
        picker->click();
        QCoreApplication::processEvents();
        picker->popup()->hide();
    }
}
BENCHMARK(openPicker)->Unit(benchmark::kMillisecond);

void decodeOnce(benchmark::State &state)
{
    const QString folder = VDir::smileysPath(true);
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (auto _ : state) {
        for (const QString &name : names) {
            QImageReader reader(folder + QLatin1Char('/') + name);
            benchmark::DoNotOptimize(reader.read());
        }
    }
}
BENCHMARK(decodeOnce)->Unit(benchmark::kMillisecond);

// Collects the time per iteration of both benchmarks for the ratio.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.benchmark_name() == "openPicker")
                g_pickerNanoseconds = run.GetAdjustedRealTime();
            else if (run.benchmark_name() == "decodeOnce")
                g_readerNanoseconds = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/run")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    fillStore();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_pickerNanoseconds > 0 && g_readerNanoseconds > 0)
        std::printf(
            "picker opening with %d favourites / decoding them once with QImageReader: %.2f\n",
            FavouriteCount, g_pickerNanoseconds / g_readerNanoseconds);
    benchmark::Shutdown();
    return 0;
}
