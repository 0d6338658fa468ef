#include "vtoolbarentrails.h"

#include "vtoolbar.h"

#include <QActionEvent>
#include <QToolButton>

namespace vorlyn {

VToolBarEntrails::VToolBarEntrails(QWidget *parent)
    : QToolBar(parent)
{
    setCursor(Qt::PointingHandCursor);
}

VToolBarEntrails::~VToolBarEntrails() = default;

void VToolBarEntrails::paintEvent(QPaintEvent *) { }

void VToolBarEntrails::actionEvent(QActionEvent *event)
{
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionChanged) {
        QAction *action = event->action();
        for (QObject *object : action->associatedObjects()) {
            if (auto *button = qobject_cast<QToolButton *>(object))
                button->setCursor(action->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    if (auto *bar = qobject_cast<VToolBar *>(parentWidget())) {
        if (bar->bestIconSize())
            bar->calcBestIconSize();
        bar->realignElements();
    }
}

bool VToolBarEntrails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (auto *bar = qobject_cast<VToolBar *>(parentWidget()))
            bar->realignElements();
    }
    return QToolBar::eventFilter(watched, event);
}

} // namespace vorlyn
