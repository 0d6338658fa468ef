#include "vmenuitem.h"

#include "vpalette.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vorlyn {

VMenuItem::VMenuItem(QWidget *parent)
    : QFrame(parent)
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
{
    setFrameStyle(0);
    setMinimumSize(0, 24);
    setMaximumSize(QWIDGETSIZE_MAX, 24);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    m_iconLabel->setMinimumSize(0, 0);
    m_iconLabel->setMaximumWidth(0);
    // Hidden until an icon is set, so that the text starts at the margin.
    m_iconLabel->hide();
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel);
    setBackground(VPalette::MainMenuLight);
}

VMenuItem::~VMenuItem() = default;

void VMenuItem::setBackground(int role)
{
    // The window colour of every colour group, painted by the widget itself.
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(VPalette::color(role)));
    setPalette(palette);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    repaint();
}

void VMenuItem::setText(const QString &text)
{
    m_text = text;
    m_textLabel->setText(text);
}

void VMenuItem::setIcon(const QString &path)
{
    m_icon = path;
    m_iconLabel->setMinimumWidth(20);
    m_iconLabel->setMaximumWidth(20);
    m_iconLabel->setPixmap(QPixmap(path));
    m_iconLabel->show();
}

void VMenuItem::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT clicked();
    QFrame::mousePressEvent(event);
}

void VMenuItem::enterEvent(QEnterEvent *event)
{
    setBackground(VPalette::MainMenuDark);
    QFrame::enterEvent(event);
}

void VMenuItem::leaveEvent(QEvent *event)
{
    setBackground(VPalette::MainMenuLight);
    QFrame::leaveEvent(event);
}

} // namespace vorlyn
