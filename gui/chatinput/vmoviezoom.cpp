#include "vmoviezoom.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace vorlyn {

namespace {

constexpr int VMovieZoom_tickMs = 25;
constexpr qint64 VMovieZoom_lateTickMs = 200;
constexpr qreal VMovieZoom_step = 0.05;

} // namespace

VMovieZoom::VMovieZoom(const QString &file, const QRect &source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_movie(new QMovie(file, QByteArray(), this))
{
    m_movie->start();
    connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocus(Qt::OtherFocusReason);
    setWindowOpacity(0.1);
    const QSize frame = m_movie->currentPixmap().size();
    const int side = qMax(frame.width(), frame.height()) + 8;
    setFixedSize(side, side);
    align();
}

VMovieZoom::~VMovieZoom() = default;

VMovieZoom *VMovieZoom::zoom(const QString &file, QWidget *widget, int timeout)
{
    QRect source;
    if (widget) {
        source = QRect(widget->mapToGlobal(QPoint(0, 0)),
            widget->mapToGlobal(QPoint(widget->width(), widget->height())));
    } else {
        source = QRect(QCursor::pos(), QCursor::pos());
    }
    auto *popup = new VMovieZoom(file, source, widget);
    popup->show();
    if (timeout != -1)
        QTimer::singleShot(timeout, popup, &QWidget::close);
    return popup;
}

void VMovieZoom::align()
{
    const QPoint centre(
        (m_source.left() + m_source.right()) / 2, (m_source.top() + m_source.bottom()) / 2);
    QScreen *screen = QGuiApplication::screenAt(centre);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const int w = width();
    const int h = height();
    const QPoint candidates[] = {
        QPoint(m_source.left(), m_source.top()),
        QPoint(m_source.right() - w, m_source.top()),
        QPoint(m_source.right() - w, m_source.bottom() - h),
        QPoint(m_source.left(), m_source.bottom() - h),
    };
    // Strictly inside: the popup's rectangle grown by one pixel still lies in the screen.
    QPoint chosen = candidates[0];
    for (const QPoint &corner : candidates) {
        if (available.contains(QRect(corner, size()).adjusted(-1, -1, 1, 1))) {
            chosen = corner;
            break;
        }
    }
    move(chosen);
}

void VMovieZoom::draw(QPainter *painter, const QRect &rect, const QPixmap &pixmap)
{
    painter->save();
    painter->setPen(QApplication::palette().color(QPalette::Mid));
    painter->setBrush(Qt::white);
    painter->drawRect(rect.x(), rect.y(), rect.width() - 1, rect.height() - 1);
    painter->drawPixmap(rect.x() + (rect.width() - pixmap.width()) / 2,
        rect.y() + (rect.height() - pixmap.height()) / 2, pixmap);
    painter->restore();
}

void VMovieZoom::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    draw(&painter, rect(), m_movie->currentPixmap());
}

void VMovieZoom::scheduleTick()
{
    QTimer::singleShot(VMovieZoom_tickMs, this, &VMovieZoom::slotOnFadingTimerTicked);
}

void VMovieZoom::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_fadingIn = true;
    m_stopwatch.start();
    scheduleTick();
    setCursor(Qt::ArrowCursor);
}

void VMovieZoom::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    m_fadingIn = false;
    m_stopwatch.restart();
    scheduleTick();
}

void VMovieZoom::slotOnFadingTimerTicked()
{
    qreal opacity = windowOpacity();
    // A tick that comes late (a busy event loop) ends the fade at once.
    if (m_stopwatch.elapsed() > VMovieZoom_lateTickMs)
        opacity = m_fadingIn ? 1.0 : 0.0;
    opacity += m_fadingIn ? VMovieZoom_step : -VMovieZoom_step;
    if (opacity < 0) {
        if (!m_fadingIn) {
            close();
            return;
        }
        opacity = 0;
    }
    if (opacity > 1)
        opacity = 1;
    setWindowOpacity(opacity);
    if (!(m_fadingIn && opacity == 1.0)) {
        m_stopwatch.restart();
        scheduleTick();
    }
}

void VMovieZoom::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    close();
}

void VMovieZoom::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    update();
}

void VMovieZoom::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

} // namespace vorlyn
