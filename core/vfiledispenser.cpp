#include "vfiledispenser.h"

#include "vdebug.h"

namespace vorlyn {

VFileDispenser *VFileDispenser::s_instance = nullptr;

VFileDispenser::VFileDispenser() = default;

VFileDispenser &VFileDispenser::instance()
{
    if (!s_instance)
        s_instance = new VFileDispenser; // lives until the process ends
    return *s_instance;
}

void VFileDispenser::doRegister(
    QString name, QObject *receiver, const char *member, VFileDispenserCravingType cravingType)
{
    m_registrations.remove(name);
    m_registrations.insert(
        name, Registration { receiver, QString::fromLatin1(member), cravingType });
}

void VFileDispenser::unregister(QString name)
{
    m_registrations.remove(name);
}

void VFileDispenser::disconnectReceivers()
{
    disconnect(
        this, SIGNAL(atFilesAvailable(QString, QStringList &, VContactList)), nullptr, nullptr);
}

bool VFileDispenser::dispenseOrElse(QString source, QStringList &files, VContactList contacts)
{
    disconnectReceivers();
    // A receiver may register or unregister while it runs: walk a copy.
    const QMap<QString, Registration> registrations = m_registrations;
    for (const VFileDispenserCravingType craving : { CravingStrong, CravingNormal, CravingWeak }) {
        for (auto it = registrations.cbegin(); it != registrations.cend() && !files.isEmpty();
             ++it) {
            const Registration &registration = it.value();
            if (registration.cravingType != craving || !registration.receiver)
                continue;
            const QByteArray member = registration.member.toLatin1();
            if (connect(this, SIGNAL(atFilesAvailable(QString, QStringList &, VContactList)),
                    registration.receiver.data(), member.constData(), Qt::DirectConnection)) {
                emit atFilesAvailable(source, files, contacts);
                disconnectReceivers();
            } else {
                VDEBUG("core") << "Cannot offer files to" << it.key() << "through" << member;
            }
        }
        if (files.isEmpty())
            break;
    }
    return files.isEmpty();
}

bool VFileDispenser::dispenseOrElse(QString source, QStringList &files, VContact contact)
{
    return dispenseOrElse(source, files, VContactList { contact });
}

void VFileDispenser::dispense(QString source, QStringList files, VContactList contacts)
{
    dispenseOrElse(source, files, contacts);
}

void VFileDispenser::dispense(QString source, QStringList files, VContact contact)
{
    dispenseOrElse(source, files, VContactList { contact });
}

} // namespace vorlyn
