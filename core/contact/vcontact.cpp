#include "vcontact.h"

#include <QDataStream>
#include <QReadWriteLock>

namespace vorlyn {

namespace {

// Guards the signed-in user: the GUI thread changes it at sign-in and sign-out, worker threads
// read it.
struct CurrentUser
{
    QReadWriteLock lock;
    VContact contact;
    QString vorlynId;
};

CurrentUser &currentUserData()
{
    static CurrentUser data;
    return data;
}

} // namespace

VContact::VContact(int localId)
    : m_localId(localId)
{
}

VContact VContact::currentUser()
{
    CurrentUser &data = currentUserData();
    QReadLocker locker(&data.lock);
    return data.contact;
}

QString VContact::currentUserVorlynId()
{
    CurrentUser &data = currentUserData();
    QReadLocker locker(&data.lock);
    return data.vorlynId;
}

void VContact::setCurrentUser(const VContact &contact, const QString &vorlynId)
{
    CurrentUser &data = currentUserData();
    QWriteLocker locker(&data.lock);
    data.contact = contact;
    data.vorlynId = vorlynId;
}

QDataStream &operator<<(QDataStream &stream, const VContact &contact)
{
    return stream << qint32(contact.toLocalId());
}

QDataStream &operator>>(QDataStream &stream, VContact &contact)
{
    qint32 id = -1;
    stream >> id;
    contact = VContact(stream.status() == QDataStream::Ok ? id : -1);
    return stream;
}

} // namespace vorlyn
