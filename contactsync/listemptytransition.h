#ifndef VORLYN_LISTEMPTYTRANSITION_H
#define VORLYN_LISTEMPTYTRANSITION_H

#include "emptycheck.h"

#include <QAbstractTransition>
#include <QList>

namespace vsynchronizer {

/*
 * A guarded transition that watches one of the synchronizer's list queues. It ignores the
 * event it is tested with, so the machine takes it as soon as it looks for enabled transitions
 * while the list is (or is not) empty: after its source state is entered and after every event
 * the machine processes. The list is not owned and never changed here; it must outlive the
 * transition. Lives in the synchronizer's thread with its machine.
 */
template <typename T> class ListEmptyTransition : public QAbstractTransition
{
public:
    ListEmptyTransition(const QList<T> *list, EmptyCheck mode, QState *sourceState = nullptr)
        : QAbstractTransition(sourceState)
        , m_list(list)
        , m_mode(mode)
    { }

protected:
    bool eventTest(QEvent *) override { return passesEmptyCheck(m_mode, m_list->isEmpty()); }
    void onTransition(QEvent *) override { }

private:
    const QList<T> *m_list;
    EmptyCheck m_mode;
};

} // namespace vsynchronizer

#endif
