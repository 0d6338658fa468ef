#include "vballoonadvicewidget.h"

#include "vballoonadvice.h"
#include "vcomponentcommunication.h"
#include "vfadereventfilter.h"
#include "vfont.h"
#include "voperatingsystem.h"
#include "vsettings.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

QPointer<VBalloonAdviceWidget> VBalloonAdviceWidget::s_instance;

VBalloonAdviceWidget *VBalloonAdviceWidget::instance()
{
    if (!s_instance)
        s_instance = new VBalloonAdviceWidget;
    return s_instance;
}

VBalloonAdviceWidget::VBalloonAdviceWidget()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_background(QStringLiteral(":/balloon_background-300x100.png"))
{
    vorlyn::VOperatingSystem::hideWindowFromTaskBar(this);
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(m_background.size());
    if (!m_background.isNull())
        setMask(m_background.mask());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect target(QPoint(0, 0), size());
        const QRect area = screen->availableGeometry();
        target.moveRight(area.right() - 18);
        target.moveBottom(area.bottom() - 1);
        move(target.topLeft());
    }
    connect(vorlyn::VComponentCommunication::instance(), &vorlyn::VComponentCommunication::signOut,
        this, &QObject::deleteLater);
    VFaderEventFilter::installEventFilter(this, 1000);
}

VBalloonAdviceWidget::~VBalloonAdviceWidget()
{
    for (VBalloonAdvice *advice : std::as_const(m_advices))
        advice->deleteLater();
}

void VBalloonAdviceWidget::addAdvice(VBalloonAdvice *advice)
{
    if (!advice || m_advices.contains(advice))
        return;
    m_advices.append(advice);
    if (m_currentIndex < 0 || m_currentIndex == m_advices.size() - 2)
        m_currentIndex = int(m_advices.size()) - 1;
    if (isVisible())
        update();
    else
        show();
}

void VBalloonAdviceWidget::removeAdvice(VBalloonAdvice *advice)
{
    if (!advice || !m_advices.removeAll(advice))
        return;
    advice->deleteLater();
    // The current index stays on its place in the list, or on the new last advice.
    m_currentIndex = qMin(m_currentIndex, int(m_advices.size()) - 1);
    if (m_advices.isEmpty())
        hide();
    else
        update();
}

void VBalloonAdviceWidget::removeAdvices(
    vorlyn::VProtocolDef::Application application, bool anyId, int messageId)
{
    const QList<VBalloonAdvice *> advices = m_advices;
    for (VBalloonAdvice *advice : advices) {
        if (advice->application() == application && (anyId || advice->messageId() == messageId))
            removeAdvice(advice);
    }
}

void VBalloonAdviceWidget::removeAllAdvicesFor(vorlyn::VProtocolDef::Application application)
{
    removeAdvices(application, true, 0);
}

void VBalloonAdviceWidget::removeAllAdvicesFor(
    vorlyn::VProtocolDef::Application application, int messageId)
{
    removeAdvices(application, false, messageId);
}

QRect VBalloonAdviceWidget::areaRect(Area area) const
{
    const QRect r = rect().adjusted(0, 0, 0, -17);
    const QString pager = QStringLiteral("%1|%1").arg(m_advices.size());
    const int w
        = QFontMetrics(vorlyn::VFont::font(vorlyn::VFont::Default)).horizontalAdvance(pager);
    switch (area) {
    case TitleArea:
        return QRect(QPoint(r.left() + 40, r.top()), QPoint(r.right() - 29, r.top() + 22));
    case PictureArea:
        return QRect(QPoint(r.left(), r.top() + 24), QPoint(r.left() + 40, r.bottom()));
    case TextArea:
        return QRect(
            QPoint(r.left() + 40, r.top() + 24), QPoint(r.right() - w - 35, r.bottom() - 4));
    case CloseArea:
        return QRect(QPoint(r.right() - 21, r.top() + 8), QPoint(r.right() - 8, r.top() + 16));
    case PreviousArea:
        return QRect(
            QPoint(r.right() - w - 36, r.bottom() - 30), QPoint(r.right() - w - 21, r.bottom()));
    case NextArea:
        return QRect(QPoint(r.right() - 21, r.bottom() - 30), QPoint(r.right() - 7, r.bottom()));
    case PagerArea:
        return QRect(
            QPoint(r.right() - w - 21, r.bottom() - 30), QPoint(r.right() - 21, r.bottom()));
    case NoArea:
        break;
    }
    return QRect();
}

VBalloonAdviceWidget::Area VBalloonAdviceWidget::areaAt(QPoint position) const
{
    for (int area = TitleArea; area <= PagerArea; ++area) {
        if (areaRect(Area(area)).contains(position))
            return Area(area);
    }
    return NoArea;
}

void VBalloonAdviceWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedArea = areaAt(event->position().toPoint());
    m_hoverArea = m_pressedArea;
    update();
}

void VBalloonAdviceWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        return;
    const Area area = areaAt(event->position().toPoint());
    switch (area) {
    case PictureArea:
    case TextArea:
    case CloseArea:
    case PreviousArea:
    case NextArea:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    if (area != m_hoverArea) {
        m_hoverArea = area;
        update();
    }
}

void VBalloonAdviceWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Area pressed = m_pressedArea;
    m_pressedArea = NoArea;
    update();
    if (pressed == NoArea || areaAt(event->position().toPoint()) != pressed)
        return;
    // The action may close the window or change the advices; paint once more afterwards.
    QPointer<VBalloonAdviceWidget> self(this);
    switch (pressed) {
    case CloseArea:
        close();
        break;
    case PictureArea:
    case TextArea:
        if (m_currentIndex >= 0 && m_currentIndex < m_advices.size())
            m_advices.at(m_currentIndex)->activate();
        break;
    case PreviousArea:
        if (m_currentIndex > 0)
            --m_currentIndex;
        break;
    case NextArea:
        if (m_currentIndex + 1 < m_advices.size())
            ++m_currentIndex;
        break;
    default:
        break;
    }
    if (self)
        update();
}

void VBalloonAdviceWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
    if (m_currentIndex < 0 || m_currentIndex >= m_advices.size())
        return;
    const VBalloonAdvice *advice = m_advices.at(m_currentIndex);

    const QRect pictureArea = areaRect(PictureArea);
    const QPixmap picture = advice->applicationPixmap();
    if (!picture.isNull()) {
        QRect target(QPoint(0, 0), picture.size());
        target.moveCenter(pictureArea.center());
        painter.drawPixmap(target.topLeft(), picture);
    }

    painter.save();
    vorlyn::VFont::adapt(painter, vorlyn::VFont::LittleBigger);
    painter.drawText(areaRect(TitleArea), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        tr("vorlyn Rovedavov"));
    painter.restore();

    painter.save();
    vorlyn::VFont::adapt(painter, vorlyn::VFont::Default);
    painter.drawText(areaRect(PagerArea), Qt::AlignCenter,
        QStringLiteral("%1|%2").arg(m_currentIndex + 1).arg(m_advices.size()));
    const QRect textArea = areaRect(TextArea);
    const QString what = painter.fontMetrics().elidedText(
        QStringLiteral("»") + advice->whatMessage() + QStringLiteral("«"), Qt::ElideRight,
        textArea.width());
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
        what + QLatin1Char('\n') + advice->whereMessage());
    painter.restore();

    const auto drawCentred = [&](Area area, const QString &path) {
        const QPixmap pixmap(path);
        if (pixmap.isNull())
            return;
        QRect target(QPoint(0, 0), pixmap.size());
        target.moveCenter(areaRect(area).center());
        if (area == m_pressedArea)
            target.translate(1, 1);
        painter.drawPixmap(target.topLeft(), pixmap);
    };
    drawCentred(CloseArea, QStringLiteral(":/close-10x10.png"));
    drawCentred(PreviousArea,
        m_hoverArea == PreviousArea ? QStringLiteral(":/balloon_left_hover-13x13.png")
                                    : QStringLiteral(":/balloon_left_normal-13x13.png"));
    drawCentred(NextArea,
        m_hoverArea == NextArea ? QStringLiteral(":/balloon_right_hover-13x13.png")
                                : QStringLiteral(":/balloon_right_normal-13x13.png"));
}

void VBalloonAdviceWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    vorlyn::VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    if (!settings.value(QStringLiteral("balloonadviceautoclose"), false).toBool())
        return;
    const int seconds = settings.value(QStringLiteral("balloonadviceautoclosetime"), 8).toInt();
    QTimer::singleShot(seconds * 1000, this, &QWidget::hide);
}
