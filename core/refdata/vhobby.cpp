#include "vhobby.h"

#include "vhobbysignalmapper.h"

namespace vorlyn {

QHash<int, QString> VHobby::s_hobbiesNameHash;

VHobby::VHobby(int id)
    : m_id(id)
{ }

VHobby::~VHobby() = default;

QString VHobby::name() const
{
    return s_hobbiesNameHash.value(m_id);
}

QList<VHobby> VHobby::all()
{
    QList<VHobby> hobbies;
    hobbies.reserve(s_hobbiesNameHash.size());
    for (auto it = s_hobbiesNameHash.cbegin(); it != s_hobbiesNameHash.cend(); ++it)
        hobbies.append(VHobby(it.key()));
    return hobbies;
}

void VHobby::provideData(const QHash<int, QString> &names)
{
    s_hobbiesNameHash = names;
    Q_EMIT VHobbySignalMapper::instance()->signalOnAllHobbiesChanged();
}

} // namespace vorlyn
