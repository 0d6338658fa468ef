#ifndef VORLYN_TESTS_SCREENSHOTFIXTURE_H
#define VORLYN_TESTS_SCREENSHOTFIXTURE_H

// Shared pieces of the screenshot tests: the pictures the tool asks for by resource path, in a
// real resource pack, and a receiver with the slots the callers give.

#include "skintestutil.h"

#include <QBuffer>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QResource>

namespace screenshotfixture {

inline QByteArray png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Registers the tool's pictures; the count picture of N is N * 10 pixels wide, so a test can
// tell the counts apart.
inline bool registerPictures(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QSize button(32, 32);
    files.insert(QStringLiteral("snapshot-snap-32.png"), png(button, Qt::green));
    files.insert(QStringLiteral("snapshot-snap-hover-32.png"), png(button, Qt::darkGreen));
    files.insert(QStringLiteral("snapshot-snap-pressed-32.png"), png(button, Qt::cyan));
    files.insert(QStringLiteral("snapshot-close-32.png"), png(button, Qt::red));
    files.insert(QStringLiteral("snapshot-close-hover-32.png"), png(button, Qt::darkRed));
    files.insert(QStringLiteral("snapshot-close-pressed-32.png"), png(button, Qt::magenta));
    files.insert(
        QStringLiteral("desktop_sharing_button_standart-32x32.png"), png(button, Qt::blue));
    files.insert(
        QStringLiteral("desktop_sharing_button_hover-32x32.png"), png(button, Qt::darkBlue));
    files.insert(QStringLiteral("desktop_sharing_button_pressed-32x32.png"), png(button, Qt::gray));
    files.insert(
        QStringLiteral("desktop_sharing_button_standart-20x20.png"), png(QSize(20, 20), Qt::blue));
    files.insert(QStringLiteral("countdown-snap-64.png"), png(QSize(64, 64), Qt::yellow));
    files.insert(QStringLiteral("countdown-snap-hover-64.png"), png(QSize(64, 64), Qt::darkYellow));
    files.insert(QStringLiteral("countdown-snap-pressed-64.png"), png(QSize(64, 64), Qt::darkCyan));
    for (int n = 1; n <= 10; ++n)
        files.insert(
            QStringLiteral("countdown-%1-128.png").arg(n), png(QSize(n * 10, 128), Qt::white));
    files.insert(
        QStringLiteral("screenshoot_hintdialog_button.png"), png(QSize(24, 16), Qt::black));
    files.insert(QStringLiteral("screenshoot_hintdialog_back.png"), png(QSize(100, 80), Qt::gray));
    files.insert(
        QStringLiteral("desktop_sharing_screenshot_hintdialog.png"), png(QSize(90, 70), Qt::gray));
    const QString pack = buildResourcePack(folder, QStringLiteral("screenshot"), files);
    return !pack.isEmpty() && QResource::registerResource(pack);
}

class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<QPixmap> pictures;
    QList<QRect> areas;
    QList<qint32> screens;
    int failures = 0;

public Q_SLOTS:
    void soonScreenshotSucceeded(QPixmap picture) { pictures << picture; }
    void soonAreaSucceeded(QRect area, qint32 screen)
    {
        areas << area;
        screens << screen;
    }
    void soonScreenshotFailed() { ++failures; }
};

} // namespace screenshotfixture

#endif
