#ifndef VORLYN_MAPEMPTYTRANSITION_H
#define VORLYN_MAPEMPTYTRANSITION_H

#include "emptycheck.h"

#include <QAbstractTransition>
#include <QMap>

namespace vsynchronizer {

/*
 * The guarded transition of ListEmptyTransition for one of the synchronizer's map queues: it
 * ignores the event and passes while the map is (or is not) empty. The map is not owned and
 * never changed here. Lives in the synchronizer's thread with its machine.
 */
template <typename K, typename V> class MapEmptyTransition : public QAbstractTransition
{
public:
    MapEmptyTransition(const QMap<K, V> *map, EmptyCheck mode, QState *sourceState = nullptr)
        : QAbstractTransition(sourceState)
        , m_map(map)
        , m_mode(mode)
    { }

protected:
    bool eventTest(QEvent *) override { return passesEmptyCheck(m_mode, m_map->isEmpty()); }
    void onTransition(QEvent *) override { }

private:
    const QMap<K, V> *m_map;
    EmptyCheck m_mode;
};

} // namespace vsynchronizer

#endif
