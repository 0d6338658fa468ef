// The own-picture wizard dragging its frame over a 4000 x 3000 picture: one mouse-move step
// with the button held (the event and the repaint of the changed regions), against one plain
// QPainter::drawPixmap of the same picture scaled into the same rectangle. The header settings
// live in a temporary home of their own.
#include "vdesignsettingspageuserinfopanelwizard.h"
#include "vfont.h"
#include "vorlynbench.h"
#include "vpalette.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace vorlyn;

namespace {

QPixmap *g_picture = nullptr;
VDesignSettingsPageUserInfoPanelWizard *g_wizard = nullptr;

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const QPointF local(pos);
    QMouseEvent event(type, local, widget->mapToGlobal(local),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void wizardDragStep(benchmark::State &state)
{
    VDesignSettingsPageUserInfoPanelWizard &wizard = *g_wizard;
    const QPoint start = wizard.clippingRect().center().toPoint();
    sendMouse(&wizard, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, so the frame stays over the picture.
        const int dx = (step % 40) < 20 ? step % 20 : 20 - step % 20;
        ++step;
        sendMouse(&wizard, QEvent::MouseMove, start + QPoint(dx + 1, dx / 2), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    sendMouse(&wizard, QEvent::MouseButtonRelease, start, Qt::NoButton);
    QCoreApplication::processEvents();
}
BENCHMARK(wizardDragStep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void plainScaledDraw(benchmark::State &state)
{
    QImage target(g_wizard->size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF rect = g_wizard->pictureRect();
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawPixmap(rect, *g_picture, QRectF(g_picture->rect()));
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(plainScaledDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    const VorlynBench::PrivateHome home(
        VorlynBench::CacheFolder | VorlynBench::RuntimeFolder | VorlynBench::Offscreen);
    QApplication app(argc, argv);
    VFont::init();
    VPalette::init();
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 3000; y += 100)
        for (int x = 0; x < 4000; x += 100)
            painter.fillRect(x, y, 100, 100, QColor::fromHsv((x + y) / 20 % 360, 180, 220));
    painter.end();
    QPixmap picture = QPixmap::fromImage(image);
    g_picture = &picture;
    VDesignSettingsPageUserInfoPanelWizard wizard(picture, nullptr);
    g_wizard = &wizard;
    wizard.show();
    QCoreApplication::processEvents();
    if (wizard.pictureRect().isEmpty()) {
        std::fprintf(stderr, "The wizard laid out no picture\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    VorlynBench::TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double stepMs = reporter.realTime("wizardDragStep");
    const double drawMs = reporter.realTime("plainScaledDraw");
    if (stepMs > 0 && drawMs > 0) {
        std::printf("frame drag over a 4000 x 3000 picture: wizard step (event and repaint) "
                    "%.3f ms, plain scaled drawPixmap %.3f ms, ratio %.2f\n",
            stepMs, drawMs, stepMs / drawMs);
    }
    benchmark::Shutdown();
    g_wizard = nullptr;
    return 0;
}
