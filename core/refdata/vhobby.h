#ifndef VORLYN_VHOBBY_H
#define VORLYN_VHOBBY_H

#include "vcore_export.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vorlyn {

/*
 * Handle on one hobby: only its id (-1 for none); the name comes from a process-wide table that
 * only provideData fills. GUI thread only; nothing locks.
 */
class VCORE_EXPORT VHobby
{
public:
    VHobby(int id = -1); // NOLINT: implicit by design, ids convert to hobbies
    VHobby(const VHobby &other) = default;
    VHobby &operator=(const VHobby &other) = default;
    virtual ~VHobby();

    int id() const { return m_id; }
    operator int() const { return m_id; } // NOLINT: implicit by design
    bool isValid() const { return m_id >= 0; }
    QString name() const;

    static QList<VHobby> all();

private:
    // Reference data is fed by the server reference-data cache only.
    friend class VBaseData;
    friend class VHobbiesModel;

    static void provideData(const QHash<int, QString> &names);

    static QHash<int, QString> s_hobbiesNameHash;

    qint32 m_id;
};

} // namespace vorlyn

#endif
