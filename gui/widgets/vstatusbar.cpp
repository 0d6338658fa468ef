#include "vstatusbar.h"

#include "vorlynutilities.h"
#include "vorlynutilitiesgui.h"
#include "vstyle.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace {

constexpr QStyle::ContentsType VStatusBar_contentsType = QStyle::ContentsType(0xF0000001);
constexpr QStyle::PixelMetric VStatusBar_topMarginMetric = QStyle::PixelMetric(0xF0000003);

} // namespace

namespace vorlyn {

VStatusBar::VStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (style() && VStyle::isStyleFitForVorlyn()) {
        adaptHeight();
        QStyleOption option(1);
        option.initFrom(this);
        m_topMargin = style()->pixelMetric(VStatusBar_topMarginMetric, &option, this);
    } else {
        setFixedHeight(57);
    }
    if (m_topMargin > 0)
        setContentsMargins(0, m_topMargin, 0, 0);
    VorlynUtilitiesGui::enableDragWidgetWithMouse(this, true);
}

VStatusBar::~VStatusBar() = default;

void VStatusBar::adaptHeight()
{
    QStyleOption option(1);
    option.initFrom(this);
    setFixedHeight(
        style()->sizeFromContents(VStatusBar_contentsType, &option, size(), this).height());
}

void VStatusBar::setMessagesEnabled(bool on)
{
    m_messagesEnabled = on;
    if (!on)
        clearMessage();
}

void VStatusBar::setMessageIndents(QRect indents)
{
    m_messageIndents = indents;
    update();
}

void VStatusBar::setMessageAlignment(Qt::Alignment alignment)
{
    m_messageAlignment = alignment;
    update();
}

void VStatusBar::setLogoEnabled(bool on)
{
    m_logoEnabled = on;
    update();
}

void VStatusBar::setLogoAlignment(Qt::Alignment alignment)
{
    m_logoAlignment = alignment;
    update();
}

void VStatusBar::showMessage(const QString &text, int timeout)
{
    if (!m_messagesEnabled || text == m_message)
        return;
    m_message = text;
    if (timeout <= 0) {
        delete m_messageTimer;
        m_messageTimer = nullptr;
    } else {
        if (!m_messageTimer) {
            m_messageTimer = new QTimer(this);
            m_messageTimer->setSingleShot(true);
            connect(m_messageTimer, &QTimer::timeout, this, &VStatusBar::clearMessage);
        }
        m_messageTimer->start(timeout);
    }
    update();
}

void VStatusBar::clearMessage()
{
    m_message.clear();
    if (m_messageTimer) {
        m_messageTimer->stop();
        m_messageTimer->deleteLater();
        m_messageTimer = nullptr;
    }
    update();
}

QRect VStatusBar::messageRect() const
{
    return rect()
        .adjusted(m_messageIndents.left(), m_messageIndents.top(), m_messageIndents.right(),
            m_messageIndents.bottom())
        .translated(0, m_topMargin / 2);
}

void VStatusBar::paintEvent(QPaintEvent *event)
{
    if (!style() || !VStyle::isStyleFitForVorlyn()) {
        QStatusBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option(1);
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    if (m_messagesEnabled && !m_message.isEmpty()) {
        VorlynUtilities::drawHtmlText(
            &painter, m_message, messageRect(), m_messageAlignment, palette());
    }
}

void VStatusBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange && style()) {
        QStyleOption option(1);
        if (style()->styleHint(VStyle::SH_ProgramStyle, &option, this) == 1)
            adaptHeight();
        return;
    }
    QStatusBar::changeEvent(event);
}

} // namespace vorlyn
