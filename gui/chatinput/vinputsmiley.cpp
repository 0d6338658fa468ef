#include "vinputsmiley.h"

#include "vcontact.h"
#include "vcontactavatar.h"
#include "vmoviezoom.h"
#include "vsmileystore.h"
#include "vtooltip.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace vorlyn {

namespace {

constexpr int VInputSmiley_toolTipDelayMs = 1000;
constexpr int VInputSmiley_zoomMs = 5000;

} // namespace

VInputSmiley::VInputSmiley(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &VInputSmiley::slotContextMenu);
    setAlignment(Qt::AlignCenter);
}

VInputSmiley::~VInputSmiley() = default;

QString VInputSmiley::mimeType()
{
    return QStringLiteral("application/vnd.vorlyn.smiley");
}

void VInputSmiley::setToolTipHeader(const QString &header)
{
    m_ToolTipHeader = header;
}

void VInputSmiley::setRes(const QString &res)
{
    m_Res = res;
}

bool VInputSmiley::event(QEvent *event)
{
    // The cell shows its own tool tip after its own delay.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QLabel::event(event);
}

void VInputSmiley::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPosition = event->position().toPoint();
        m_pressed = true;
    }
    QLabel::mousePressEvent(event);
}

void VInputSmiley::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = event->button() == Qt::LeftButton && m_pressed
        && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    if (click)
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void VInputSmiley::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressPosition).manhattanLength()
            < QApplication::startDragDistance()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    m_pressed = false;
    auto *data = new QMimeData;
    data->setData(mimeType(), m_Res.toUtf8());
    QPointer<QDrag> drag = new QDrag(this);
    drag->setMimeData(data);
    const QPixmap picture = pixmap();
    if (!picture.isNull())
        drag->setPixmap(picture);
    drag->exec(Qt::MoveAction);
    if (drag)
        drag->deleteLater();
}

void VInputSmiley::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    m_outside = false;
    setFrameShape(QFrame::Panel);
    QTimer::singleShot(VInputSmiley_toolTipDelayMs, this, &VInputSmiley::slotToolTip);
}

void VInputSmiley::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_outside = true;
    setFrameShape(QFrame::NoFrame);
    QToolTip::hideText();
}

void VInputSmiley::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    QToolTip::hideText();
}

void VInputSmiley::slotToolTip()
{
    if (!QToolTip::isVisible()) {
        if (m_outside)
            return;
        if (!m_ToolTipHeader.isEmpty()) {
            QToolTip::showText(mapToGlobal(QPoint(width() / 2, height() / 2)),
                VToolTip::compose(QStringLiteral("<b>") + m_ToolTipHeader
                        + QStringLiteral("</b><br>") + toolTip(),
                    m_Res),
                this);
        }
    }
    if (m_outside || !m_ToolTipHeader.isEmpty())
        return;
    if (movie())
        VMovieZoom::zoom(m_Res, this, VInputSmiley_zoomMs);
    else
        VContactAvatar::zoom(
            VContact(-1), this, QRect(), QPixmap(m_Res), nullptr, VInputSmiley_zoomMs);
}

void VInputSmiley::slotContextMenu(const QPoint &pos)
{
    Q_UNUSED(pos);
    if (m_Res.startsWith(QLatin1String(":/")))
        return;
    auto *menu = new QMenu(this);
    menu->addAction(tr("Remove Emoticon"), this, &VInputSmiley::slotRemoveSmiley);
    menu->addSeparator();
    menu->addAction(tr("Add an Emoticon... (F9)"), this, &VInputSmiley::add);
    QPointer<QMenu> guard = menu;
    menu->exec(QCursor::pos());
    if (guard)
        guard->deleteLater();
}

void VInputSmiley::slotRemoveSmiley()
{
    const QString res = m_Res;
    Q_EMIT hid();
    VSmileyStore::removeFavourite(res);
}

} // namespace vorlyn
