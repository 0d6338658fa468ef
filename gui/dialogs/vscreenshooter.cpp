#include "vscreenshooter.h"

#include "vdebug.h"
#include "vlinkbutton.h"
#include "voperatingsystem.h"
#include "vscreenshooter_p.h"
#include "vscreenshooterenlightenmentdialog.h"
#include "vscreenshooterfullscreencutter.h"
#include "vsettings.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int screenShooterSettleDelay = 250;
constexpr qreal screenShooterOverlayOpacity = 0.75;

// Runs the explanation unless the user turned it off; true when the capture may go on.
bool screenShooterExplained(uint msecs, bool nowButton, bool cut, bool desktopSharing)
{
    const QString file
        = desktopSharing ? QStringLiteral("desktopsharing") : QStringLiteral("screenshot");
    const QString key = QStringLiteral("showhintdialog");
    {
        vorlyn::VSettings settings(file, vorlyn::UserScope);
        if (!settings.value(key, true).toBool())
            return true;
    }
    QPointer<VScreenShooterEnlightenmentDialog> dialog
        = new VScreenShooterEnlightenmentDialog(msecs, nowButton, cut, desktopSharing);
    const int result = dialog->exec();
    if (!dialog)
        return false;
    if (dialog->dontShowAgain()) {
        vorlyn::VSettings settings(file, vorlyn::UserScope);
        settings.setValue(key, false);
        settings.sync();
    }
    delete dialog.data();
    return result == QDialog::Accepted;
}

void screenShooterRefuse(QObject *receiver, const char *failureSlot)
{
    if (receiver && failureSlot)
        QTimer::singleShot(0, receiver, failureSlot);
}

void screenShooterConnect(VScreenShooter_Private *capture, bool area, QObject *receiver,
    const char *successSlot, const char *failureSlot)
{
    if (!receiver)
        return;
    if (successSlot) {
        if (area)
            QObject::connect(capture, SIGNAL(atSucceeded(QRect, qint32)), receiver, successSlot,
                Qt::QueuedConnection);
        else
            QObject::connect(
                capture, SIGNAL(atSucceeded(QPixmap)), receiver, successSlot, Qt::QueuedConnection);
    }
    if (failureSlot)
        QObject::connect(capture, SIGNAL(atFailed()), receiver, failureSlot, Qt::QueuedConnection);
}

// A frameless, translucent window above everything that never takes the focus.
void screenShooterMakeOverlay(QWidget *widget)
{
    widget->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    vorlyn::VOperatingSystem::hideWindowFromTaskBar(widget);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setWindowOpacity(screenShooterOverlayOpacity);
    widget->setFocusPolicy(Qt::NoFocus);
}

} // namespace

VScreenShooter::VScreenShooter() = default;

VScreenShooter::~VScreenShooter() = default;

QPixmap VScreenShooter::shootSimple()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QPixmap();
    if (screens.size() == 1)
        return screens.first()->grabWindow(0);
    // The virtual desktop: every screen's picture at its place.
    QRect desktop;
    for (const QScreen *screen : screens)
        desktop |= screen->geometry();
    QPixmap picture(desktop.size());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : screens) {
        const QPixmap part = screen->grabWindow(0);
        painter.drawPixmap(
            QRect(screen->geometry().topLeft() - desktop.topLeft(), screen->geometry().size()),
            part);
    }
    return picture;
}

void VScreenShooter::shootDelayed(
    uint msecs, bool nowButton, QObject *receiver, const char *successSlot, const char *failureSlot)
{
    if (msecs != 0 && !screenShooterExplained(msecs, nowButton, false, false)) {
        screenShooterRefuse(receiver, failureSlot);
        return;
    }
    auto *capture = new VScreenShooter_Private(msecs, nowButton, false, false);
    screenShooterConnect(capture, false, receiver, successSlot, failureSlot);
}

void VScreenShooter::shootUserCutted(
    uint msecs, bool nowButton, QObject *receiver, const char *successSlot, const char *failureSlot)
{
    if (!screenShooterExplained(msecs, nowButton, true, false)) {
        screenShooterRefuse(receiver, failureSlot);
        return;
    }
    auto *capture = new VScreenShooter_Private(msecs, nowButton, true, false);
    screenShooterConnect(capture, false, receiver, successSlot, failureSlot);
}

void VScreenShooter::cutOutScreenAreaByUser(
    QObject *receiver, const char *successSlot, const char *failureSlot)
{
    if (!screenShooterExplained(0, false, true, true)) {
        screenShooterRefuse(receiver, failureSlot);
        return;
    }
    auto *capture = new VScreenShooter_Private(true);
    screenShooterConnect(capture, true, receiver, successSlot, failureSlot);
}

VScreenShooter_Private::VScreenShooter_Private(
    uint msecs, bool nowButton, bool userCut, bool desktopSharing)
    : QObject(nullptr)
    , m_desktopSharing(desktopSharing)
    , m_userCut(userCut)
    , m_secondsLeft(int(msecs / 1000) + 1)
    , m_screenNumber(screenUnderPointer())
{
    if (nowButton) {
        m_nowButton = new vorlyn::VLinkButton;
        screenShooterMakeOverlay(m_nowButton);
        m_nowButton->setText(QString());
        m_nowButton->setBackgroundPicture(QPixmap(QStringLiteral(":/countdown-snap-64.png")));
        m_nowButton->setBackgroundPictureHovered(
            QPixmap(QStringLiteral(":/countdown-snap-hover-64.png")));
        m_nowButton->setBackgroundPictureDown(
            QPixmap(QStringLiteral(":/countdown-snap-pressed-64.png")));

        auto *escape = new QAction(m_nowButton);
        escape->setShortcut(QKeySequence(Qt::Key_Escape));
        escape->setShortcutContext(Qt::ApplicationShortcut);
        connect(escape, &QAction::triggered, this,
            qOverload<>(&VScreenShooter_Private::slotOnCutterScreenshotFailed));
        m_nowButton->addAction(escape);
        auto *now = new QAction(m_nowButton);
        now->setShortcuts({ QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter) });
        now->setShortcutContext(Qt::ApplicationShortcut);
        connect(now, &QAction::triggered, this, &VScreenShooter_Private::slotOnNowButtonClicked);
        m_nowButton->addAction(now);

        const QSize size = m_nowButton->backgroundPicture().size();
        m_nowButton->resize(size);
        const QRect screen = screenGeometry();
        m_nowButton->move(screen.left() + (screen.width() - size.width()) / 2,
            screen.top() + screen.height() / 2 + 5);
        m_nowButton->show();
        connect(m_nowButton, &QAbstractButton::clicked, this,
            &VScreenShooter_Private::slotOnNowButtonClicked, Qt::QueuedConnection);
    }
    if (msecs != 0 || !m_nowButton)
        QTimer::singleShot(int(msecs), this, &VScreenShooter_Private::slotOnDelayFinished);
    if (msecs != 0)
        slotOnDelayProgress();
}

VScreenShooter_Private::VScreenShooter_Private(bool desktopSharing)
    : QObject(nullptr)
    , m_desktopSharing(desktopSharing)
    , m_userCut(true)
    , m_screenNumber(screenUnderPointer())
{
    QTimer::singleShot(0, this, &VScreenShooter_Private::slotOnDelayFinished);
}

VScreenShooter_Private::~VScreenShooter_Private()
{
    delete m_countdownLabel;
    delete m_nowButton;
}

int VScreenShooter_Private::screenUnderPointer()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return qMax(0, int(screens.indexOf(screen)));
}

QRect VScreenShooter_Private::screenGeometry() const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (m_screenNumber < screens.size())
        return screens.at(m_screenNumber)->geometry();
    return QRect();
}

void VScreenShooter_Private::slotOnDelayProgress()
{
    if (m_done)
        return;
    m_secondsLeft = qMax(0, m_secondsLeft - 1);
    const int shown = qBound(1, m_secondsLeft, 10);
    const QPixmap picture(QStringLiteral(":/countdown-%1-128.png").arg(shown));

    QLabel *former = m_countdownLabel;
    m_countdownLabel = new QLabel;
    screenShooterMakeOverlay(m_countdownLabel);
    m_countdownLabel->setText(QString());
    m_countdownLabel->setPixmap(picture);
    m_countdownLabel->resize(picture.size());
    const QRect screen = screenGeometry();
    m_countdownLabel->move(screen.left() + (screen.width() - picture.width()) / 2,
        screen.top() + screen.height() / 2 - picture.height() - 5);
    m_countdownLabel->show();
    if (former) {
        former->hide();
        former->deleteLater();
    }
    QTimer::singleShot(1000, this, &VScreenShooter_Private::slotOnDelayProgress);
}

void VScreenShooter_Private::slotOnDelayFinished()
{
    if (m_done)
        return;
    m_done = true;
    for (QWidget *overlay :
        { static_cast<QWidget *>(m_countdownLabel), static_cast<QWidget *>(m_nowButton) }) {
        if (overlay) {
            overlay->hide();
            overlay->deleteLater();
        }
    }
    m_countdownLabel = nullptr;
    m_nowButton = nullptr;
    // Give the window system time to take the count windows off the screen.
    QTimer::singleShot(screenShooterSettleDelay, this, &VScreenShooter_Private::slotOnReadyToShoot);
}

void VScreenShooter_Private::slotOnNowButtonClicked()
{
    slotOnDelayFinished();
}

void VScreenShooter_Private::slotOnReadyToShoot()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QPixmap picture;
    if (m_screenNumber < screens.size())
        picture = screens.at(m_screenNumber)->grabWindow(0);
    if (picture.isNull()) {
        VDEBUG("gui") << "QPixmap::grabWindow failed";
        emit atFailed();
        deleteLater();
        return;
    }
    if (m_userCut) {
        auto *cutter
            = new VScreenShooter_FullscreenCutter(picture, m_screenNumber, m_desktopSharing);
        connect(cutter, qOverload<QPixmap>(&VScreenShooter_FullscreenCutter::atSucceeded), this,
            qOverload<QPixmap>(&VScreenShooter_Private::slotOnCutterScreenshotSucceeded),
            Qt::QueuedConnection);
        connect(cutter, qOverload<QRect, qint32>(&VScreenShooter_FullscreenCutter::atSucceeded),
            this,
            qOverload<QRect, qint32>(&VScreenShooter_Private::slotOnCutterScreenshotSucceeded),
            Qt::QueuedConnection);
        connect(cutter, &VScreenShooter_FullscreenCutter::atFailed, this,
            &VScreenShooter_Private::slotOnCutterScreenshotFailed, Qt::QueuedConnection);
        cutter->show();
        return;
    }
    emit atSucceeded(picture);
    deleteLater();
}

void VScreenShooter_Private::slotOnCutterScreenshotSucceeded(QPixmap picture)
{
    emit atSucceeded(picture);
    deleteLater();
}

void VScreenShooter_Private::slotOnCutterScreenshotSucceeded(QRect area, qint32 screen)
{
    emit atSucceeded(area, screen);
    deleteLater();
}

void VScreenShooter_Private::slotOnCutterScreenshotFailed()
{
    emit atFailed();
    deleteLater();
}
