#ifndef VORLYN_MODALTESTUTIL_H
#define VORLYN_MODALTESTUTIL_H

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the first modal dialog of type T that the code under test opens: polls the
// application's modal stack from the event loop that exec() runs.
template <typename T> void whenModalShows(std::function<void(T *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(dialog);
    });
    poll->start();
}

// Runs action on the first popup menu that opens. QMenu::exec runs a loop of its own but makes
// no modal widget, so whenModalShows never sees a menu.
inline void whenMenuShows(std::function<void(QMenu *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(menu);
    });
    poll->start();
}

// The menu's entries as texts, "-" for a separator.
inline QStringList menuEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions())
        entries.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

#endif
