#ifndef VORLYN_MODALTESTUTIL_H
#define VORLYN_MODALTESTUTIL_H

#include <QApplication>
#include <QPointer>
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

#endif
