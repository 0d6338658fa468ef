#include "vcontactavatarzoom.h"

#include "vcontactavatarpicturesignaler.h"
#include "vcontactsignalmapper.h"

#include <QApplication>
#include <QMovie>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int VContactAvatarZoom_stepMs = 25;
constexpr qint64 VContactAvatarZoom_lateMs = 200;
constexpr qreal VContactAvatarZoom_step = 0.05;

} // namespace

namespace vorlyn {

VContactAvatarZoom::VContactAvatarZoom(VContact contact, QRect origin, QWidget *parent,
    QPixmap picture, VContactAvatarPictureSignaler *signaler)
    : QWidget(parent)
    , m_contact(contact)
    , m_signalMapper(new VContactSignalMapper(this))
    , m_origin(origin)
    , m_picture(picture)
{
    if (contact.isValid()) {
        m_signalMapper->setContact(contact);
        connect(m_signalMapper, &VContactSignalMapper::pictureChanged, this,
            &VContactAvatarZoom::slotOnContactChanged);
    }
    if (signaler) {
        connect(signaler, &VContactAvatarPictureSignaler::signalOnLargePictureChanged, this,
            &VContactAvatarZoom::slotOnReplacementPictureChanged);
        Q_EMIT signaler->signalOnPictureNeeded();
    }
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocus(Qt::OtherFocusReason);
    setWindowOpacity(0.1);

    QSize size;
    if (!picture.isNull()) {
        size = picture.size();
    } else if (contact.isValid() && !contact.picture().isNull()) {
        size = contact.picture().size();
    } else {
        m_loading = true;
        m_movie = new QMovie(QStringLiteral(":/LoadPicture_55x75.gif"), QByteArray(), this);
        connect(m_movie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        m_movie->start();
        size = QSize(400, 400);
    }
    const int side = std::max(size.width(), size.height()) + 8;
    setFixedSize(side, side);
    align();
}

VContactAvatarZoom::~VContactAvatarZoom() = default;

void VContactAvatarZoom::align()
{
    const int x1 = m_origin.left();
    const int y1 = m_origin.top();
    const int x2 = m_origin.right();
    const int y2 = m_origin.bottom();
    const int w = width();
    const int h = height();
    const QPoint originCenter((x1 + x2) / 2, (y1 + y2) / 2);
    QScreen *screen = QGuiApplication::screenAt(originCenter);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect a = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int ax = (a.left() + a.right()) / 2;
    const int ay = (a.top() + a.bottom()) / 2;
    const QPoint candidates[] = {
        { x1, y1 },
        { x2 - w, y1 },
        { x2 - w, y2 - h },
        { x1, y2 - h },
        { ax - w / 2, y1 },
        { x2 - w, ay - h / 2 },
        { ax - w / 2, y2 - h },
        { x1, ay - h / 2 },
    };
    for (const QPoint &candidate : candidates) {
        if (a.contains(QRect(candidate, QSize(w, h)), true)) {
            move(candidate);
            return;
        }
    }
    move(a.center() - QRect(QPoint(0, 0), QSize(w, h)).center());
}

void VContactAvatarZoom::startFading(bool in)
{
    m_fadingIn = in;
    m_fadeClock.start();
    QTimer::singleShot(
        VContactAvatarZoom_stepMs, this, &VContactAvatarZoom::slotOnFadingTimerTicked);
}

void VContactAvatarZoom::slotOnFadingTimerTicked()
{
    qreal opacity = windowOpacity();
    // A late step jumps to the end of the fade instead of going on slowly.
    if (m_fadeClock.isValid() && m_fadeClock.elapsed() > VContactAvatarZoom_lateMs)
        opacity = m_fadingIn ? 1.0 : 0.0;
    opacity += m_fadingIn ? VContactAvatarZoom_step : -VContactAvatarZoom_step;
    if (opacity < 0) {
        if (!m_fadingIn) {
            close();
            return;
        }
        opacity = 0;
    } else if (opacity > 1) {
        opacity = 1;
    }
    setWindowOpacity(opacity);
    if (m_fadingIn && opacity >= 1)
        return;
    startFading(m_fadingIn);
}

void VContactAvatarZoom::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startFading(true);
    setCursor(Qt::ArrowCursor);
}

void VContactAvatarZoom::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    startFading(false);
}

void VContactAvatarZoom::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    close();
}

void VContactAvatarZoom::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    update();
}

void VContactAvatarZoom::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    update();
}

void VContactAvatarZoom::endLoading(const QSize &pictureSize)
{
    m_loading = false;
    delete m_movie;
    m_movie = nullptr;
    const int side = std::max(pictureSize.width(), pictureSize.height()) + 8;
    setFixedSize(side, side);
    align();
}

void VContactAvatarZoom::slotOnContactChanged()
{
    if (m_loading && m_contact.isValid()) {
        const QPixmap picture = m_contact.picture();
        if (!picture.isNull())
            endLoading(picture.size());
    }
    update();
}

void VContactAvatarZoom::slotOnReplacementPictureChanged(QPixmap picture)
{
    m_picture = picture;
    if (m_loading && !picture.isNull())
        endLoading(picture.size());
    update();
}

void VContactAvatarZoom::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPixmap picture = m_picture;
    if (m_loading && m_movie)
        picture = m_movie->currentPixmap();
    draw(m_contact, &painter, rect(), picture);
}

void VContactAvatarZoom::draw(VContact contact, QPainter *painter, QRect rect, QPixmap picture)
{
    if (!painter)
        return;
    if (picture.isNull() && contact.isValid())
        picture = contact.picture();
    const QSize size = picture.isNull() ? QSize(400, 400) : picture.size();
    painter->save();
    painter->setPen(QPen(QApplication::palette().color(QPalette::Mid), 1));
    painter->setBrush(Qt::white);
    painter->drawRect(QRect(rect.topLeft(), rect.bottomRight() - QPoint(1, 1)));
    if (!picture.isNull())
        painter->drawPixmap(rect.left() + (rect.width() - size.width()) / 2,
            rect.top() + (rect.height() - size.height()) / 2, picture);
    painter->restore();
}

} // namespace vorlyn
