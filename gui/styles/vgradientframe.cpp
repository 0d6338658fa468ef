#include "vgradientframe.h"

#include <QLinearGradient>
#include <QPainter>

namespace vorlyn {

VGradientFrame::VGradientFrame(QWidget *parent)
    : QFrame(parent)
{ }

VGradientFrame::~VGradientFrame() = default;

void VGradientFrame::setGradient(QGradient *gradient)
{
    m_gradient.reset(gradient);
}

void VGradientFrame::clear()
{
    m_gradient.reset();
}

void VGradientFrame::updateBuffer()
{
    if (!m_gradient)
        return;
    if (!m_buffer.isNull() && m_buffer.size() == size())
        return;
    if (m_gradient->type() == QGradient::LinearGradient)
        static_cast<QLinearGradient *>(m_gradient.get())->setFinalStop(width(), 0);
    m_buffer = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&m_buffer);
    painter.fillRect(m_buffer.rect(), QBrush(*m_gradient));
}

void VGradientFrame::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    updateBuffer();
    if (m_buffer.isNull())
        return;
    QPainter painter(this);
    painter.save();
    painter.drawImage(0, 0, m_buffer);
    painter.restore();
}

} // namespace vorlyn
