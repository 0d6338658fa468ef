// Glow and shadow drawing with the picture cache warm (hit) and cold (miss), on 32x32 and
// 128x128 pictures, and one shadow computation of a 512x512 picture.
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>

#include <benchmark/benchmark.h>

using vorlyn::VStyle;

namespace {

QPixmap makePicture(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(90, 140, 200));
    painter.drawEllipse(QRectF(size * 0.1, size * 0.1, size * 0.8, size * 0.8));
    painter.end();
    return QPixmap::fromImage(image);
}

void glow(benchmark::State &state, bool hit)
{
    const int size = int(state.range(0));
    const QPixmap picture = makePicture(size);
    QImage target(size + 40, size + 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    const QRect area(10, 10, size + 20, size + 20);
    for (auto _ : state) {
        if (!hit)
            QPixmapCache::clear();
        VStyle::drawPictureGloriole(painter, area, picture, QColor(255, 200, 0));
    }
}

void shadow(benchmark::State &state, bool hit)
{
    const int size = int(state.range(0));
    const QPixmap picture = makePicture(size);
    QImage target(size + 10, size + 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    for (auto _ : state) {
        if (!hit)
            QPixmapCache::clear();
        VStyle::drawPictureShadow(painter, QPoint(3, 3), picture);
    }
}

void BM_GlowHit(benchmark::State &state)
{
    glow(state, true);
}
void BM_GlowMiss(benchmark::State &state)
{
    glow(state, false);
}
void BM_ShadowHit(benchmark::State &state)
{
    shadow(state, true);
}
void BM_ShadowMiss(benchmark::State &state)
{
    shadow(state, false);
}

void BM_CreateShadow512(benchmark::State &state)
{
    const QPixmap picture = makePicture(512);
    for (auto _ : state)
        benchmark::DoNotOptimize(VStyle::createShadowOfPicture(picture, 50, Qt::black));
}

} // namespace

BENCHMARK(BM_GlowHit)->Arg(32)->Arg(128);
BENCHMARK(BM_GlowMiss)->Arg(32)->Arg(128);
BENCHMARK(BM_ShadowHit)->Arg(32)->Arg(128);
BENCHMARK(BM_ShadowMiss)->Arg(32)->Arg(128);
BENCHMARK(BM_CreateShadow512);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
