#include "vlinewidget.h"

#include <QPainter>

namespace vorlyn {

VLineWidget::VLineWidget(QWidget *parent)
    : QWidget(parent)
{ }

VLineWidget::~VLineWidget() = default;

void VLineWidget::addLine(VLine line)
{
    m_lines.append(line);
    update();
}

void VLineWidget::clear()
{
    m_lines.clear();
    update();
}

void VLineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const VLine &line : std::as_const(m_lines))
        line.draw(&painter, rect());
}

} // namespace vorlyn
