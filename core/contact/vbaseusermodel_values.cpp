// The value side of the contact store: reading values by role and scope, the computed roles,
// single and batch writes, removals, value conversion and the blinking marks.

#include "vbaseusermodel.h"

#include "vdebug.h"
#include "vusermodelquery.h"

#include <QBuffer>
#include <QDataStream>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>

namespace vorlyn {

namespace {

QImage vBaseUserModelScaledPicture(const QVariant &stored, int side)
{
    if (stored.metaType() != QMetaType::fromType<QByteArray>())
        return QImage();
    QImage image = QImage::fromData(stored.toByteArray());
    if (!image.isNull() && (image.width() > side || image.height() > side))
        image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

int vBaseUserModelStoredRole(int role)
{
    return (role == Vo::SmallPictureRole || role == Vo::MiddlePictureRole) ? int(Vo::PictureRole)
                                                                           : role;
}

} // namespace

QVariant VBaseUserModel::convertToDatabase(int role, const QVariant &value)
{
    switch (role) {
    case Vo::LanguageIdBinaryListRole: {
        // A count and the Windows language ids, as Base64 text.
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        const QVariantList list = value.toList();
        stream << qint32(list.size());
        for (const QVariant &id : list)
            stream << quint32(id.toUInt());
        VDEBUG("basemodel") << "language list" << bytes.toHex() << list;
        return QString::fromLatin1(bytes.toBase64());
    }
    case Vo::SmallPictureRole:
        if (value.metaType() == QMetaType::fromType<QPixmap>()
            || value.metaType() == QMetaType::fromType<QImage>()) {
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            if (value.metaType() == QMetaType::fromType<QPixmap>())
                stream << value.value<QPixmap>();
            else
                stream << value.value<QImage>();
            return bytes;
        }
        return value;
    default:
        return value;
    }
}

QVariant VBaseUserModel::convertFromDatabase(int role, const QVariant &value)
{
    switch (role) {
    case Vo::LanguageIdBinaryListRole: {
        const QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
        QDataStream stream(bytes);
        qint32 count = 0;
        stream >> count;
        QList<int> ids;
        for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
            quint32 id = 0;
            stream >> id;
            if (stream.status() != QDataStream::Ok)
                break;
            ids << int(id);
        }
        VDEBUG("basemodel") << "language list" << bytes.toHex() << ids;
        return QVariant::fromValue(ids);
    }
    case Vo::PictureRole:
        if (value.metaType() != QMetaType::fromType<QByteArray>())
            return QImage();
        return QImage::fromData(value.toByteArray());
    case Vo::SmallPictureRole:
        return vBaseUserModelScaledPicture(value, 48);
    case Vo::MiddlePictureRole:
        return vBaseUserModelScaledPicture(value, 100);
    default:
        return value;
    }
}

QVariant VBaseUserModel::value(
    const VContact &contact, int role, Vo::ContactValueType type, Vo::ContactValueType *foundIn)
{
    switch (role) {
    case Vo::StatusRole:
        return int(
            defaultCommunicationChannel(contact, VCommunicationChannel::rovedavovTypes()).status());
    case Vo::StatusTextRole:
        return defaultCommunicationChannel(contact, VCommunicationChannel::rovedavovTypes())
            .statusText();
    case Vo::TagListRole:
        if (foundIn)
            *foundIn = Vo::ContactPrivateValue;
        return QVariant::fromValue(tagListByContactList(VContactList { contact }, {}));
    case Vo::FullNameRole: {
        const QString middle = value(contact, Vo::MiddleNameRole, type, foundIn).toString();
        const QString first = value(contact, Vo::ForenameRole, type, foundIn).toString();
        const QString last = value(contact, Vo::SurnameRole, type, foundIn).toString();
        if (!first.isEmpty() || !last.isEmpty()) {
            if (middle.isEmpty())
                return tr("%1 %2",
                    "firstname and lastname of user stitched together to create "
                    "the fullname")
                    .arg(first, last);
        } else if (middle.isEmpty()) {
            return QVariant();
        }
        return tr("%1 %2 %3",
            "firstname, middleName and lastname of user stitched together to "
            "create the fullname")
            .arg(first, middle, last);
    }
    case Vo::NicknameAndFullNameRole: {
        const QString full = value(contact, Vo::FullNameRole, type, foundIn).toString();
        const QString nickname = value(contact, Vo::NicknameRole, type, foundIn).toString();
        if (!full.isEmpty())
            return tr("%1 - %2", "nickname and fullname of user stitched together")
                .arg(nickname, full);
        return nickname;
    }
    case Vo::DefaultCommunicationChannelRole: {
        QMutexLocker locker(&m_mutex);
        return QVariant::fromValue(m_defaultCommunicationChannelHash.value(contact));
    }
    case Vo::DefaultEmailRole:
        return QVariant::fromValue(defaultCommunicationChannel(contact, Vo::Email));
    case Vo::DefaultLandlinePhoneNumberRole:
        return QVariant::fromValue(defaultCommunicationChannel(contact, Vo::LandlinePhone));
    case Vo::DefaultMobilePhoneNumberRole:
        return QVariant::fromValue(defaultCommunicationChannel(contact, Vo::MobilePhone));
    case Vo::InternalBlinkRole:
        return m_showBlinking.loadRelaxed();
    default:
        break;
    }

    switch (type) {
    case Vo::ContactComposedValue:
        return composedValue(contact, role, foundIn);
    case Vo::ContactGlobalValue:
        if (foundIn)
            *foundIn = Vo::ContactGlobalValue;
        return globalValue(contact, role);
    case Vo::ContactPrivateValue:
        if (foundIn)
            *foundIn = Vo::ContactPrivateValue;
        return privateValue(contact, role);
    case Vo::ContactServerTempValue:
        if (foundIn)
            *foundIn = Vo::ContactServerTempValue;
        return globalValue(contact, role);
    default:
        return QVariant();
    }
}

static QVariant vBaseUserModelScopedValue(const VContact &contact, int role, int scope)
{
    VUserModelQuery query(QStringLiteral(
        "SELECT value FROM contactValues WHERE localId = ? AND valueName = ? AND scope = ?"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, vBaseUserModelStoredRole(role));
    query.bindValue(2, scope);
    if (query.exec() && query.next())
        return query.value(0);
    return QVariant();
}

QVariant VBaseUserModel::globalValue(const VContact &contact, int role)
{
    QMutexLocker locker(&m_mutex);
    const QVariant stored = vBaseUserModelScopedValue(contact, role, 0);
    return stored.isValid() ? convertFromDatabase(role, stored) : QVariant();
}

QVariant VBaseUserModel::privateValue(const VContact &contact, int role)
{
    QMutexLocker locker(&m_mutex);
    const QVariant stored = vBaseUserModelScopedValue(contact, role, 1);
    return stored.isValid() ? convertFromDatabase(role, stored) : QVariant();
}

QVariant VBaseUserModel::composedValue(
    const VContact &contact, int role, Vo::ContactValueType *foundIn)
{
    if (role == Vo::StatusRole || role == Vo::StatusTextRole) {
        if (foundIn)
            *foundIn = Vo::ContactServerTempValue;
        return value(contact, role, Vo::ContactComposedValue, nullptr);
    }
    QMutexLocker locker(&m_mutex);
    VUserModelQuery query(QStringLiteral("SELECT value, scope FROM contactValues WHERE localId = ? "
                                         "AND valueName = ? ORDER BY scope"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, vBaseUserModelStoredRole(role));
    if (!query.exec() || !query.last()) {
        if (foundIn)
            *foundIn = Vo::ContactValueTypeUnknown;
        return QVariant();
    }
    if (foundIn)
        *foundIn = query.value(1).toInt() != 0 ? Vo::ContactPrivateValue : Vo::ContactGlobalValue;
    return convertFromDatabase(role, query.value(0));
}

bool VBaseUserModel::setValue(
    const VContact &contact, const QVariant &value, int role, SenderId sender)
{
    if (role == Vo::InternalNewChatRole || role == Vo::InternalNewFileRole
        || role == Vo::InternalIsTypingRole) {
        if (value.isNull()) {
            removeValue(contact, role, NoSenderId);
            return true;
        }
        QMutexLocker locker(&m_mutex);
        m_blinkingContactSet.insert(contact);
    }
    if (isCurrentUser(contact)) {
        const QVariant oldValue = globalValue(contact, role);
        const bool ok = setGlobalValue(contact, value, role, NoSenderId);
        if (ok)
            emit instance()->globalValueChanged(
                contact, role, globalValue(contact, role), oldValue, sender);
        return ok;
    }
    const QVariant oldValue = privateValue(contact, role);
    const bool ok = setPrivateValue(contact, value, role, NoSenderId);
    if (ok)
        emit instance()->privateValueChanged(
            contact, role, privateValue(contact, role), oldValue, sender);
    return ok;
}

static bool vBaseUserModelWriteRow(
    const VContact &contact, int role, int scope, const QVariant &stored)
{
    VUserModelQuery query(QStringLiteral("INSERT OR REPLACE INTO contactValues (localId, "
                                         "valueName, scope, value) VALUES (?, ?, ?, ?)"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, role);
    query.bindValue(2, scope);
    query.bindValue(3, stored);
    return query.exec();
}

// The stored picture hash is kept across program versions and sent to the server, so it must
// not follow Qt's hash, which changes with the Qt version and the word size: the fixed 32-bit
// shift-and-fold hash that earlier versions of the program stored.
static quint32 vBaseUserModelPictureHash(const QByteArray &bytes)
{
    quint32 hash = 0;
    for (const char byte : bytes) {
        hash = (hash << 4) + quint8(byte);
        const quint32 high = hash & 0xf0000000u;
        hash ^= high >> 23;
        hash &= ~high;
    }
    return hash;
}

static bool vBaseUserModelWriteWithHash(
    const VContact &contact, int role, int scope, const QVariant &stored)
{
    if (role == Vo::PictureRole) {
        const quint32 hash = vBaseUserModelPictureHash(stored.toByteArray());
        if (!vBaseUserModelWriteRow(contact, Vo::PictureHashRole, scope, hash))
            return false;
    }
    return vBaseUserModelWriteRow(contact, role, scope, stored);
}

bool VBaseUserModel::setGlobalValue(
    const VContact &contact, const QVariant &value, int role, SenderId sender)
{
    if (value.isNull())
        return false;
    {
        QMutexLocker locker(&m_mutex);
        if (!beginImmediateTransaction())
            return false;
        const QVariant stored = convertToDatabase(role, value);
        if (!vBaseUserModelWriteWithHash(contact, role, 0, stored)) {
            rollbackTransaction();
            return false;
        }
        if (!commitTransaction())
            return false;
    }
    emit instance()->valueChanged(contact, role, Vo::ContactGlobalValue, sender);
    return true;
}

bool VBaseUserModel::setPrivateValue(
    const VContact &contact, const QVariant &value, int role, SenderId sender)
{
    const bool allowed = role >= Vo::MinimalInternalRole
        || (sender != Synchronizer && !isCurrentUser(contact)
            && role <= Vo::MaxServerWriteableDataRole);
    if (!allowed) {
        VDEBUG("basemodel") << "this setPrivateValue is not allowed" << role;
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        if (!vBaseUserModelWriteRow(contact, role, 1, convertToDatabase(role, value)))
            return false;
    }
    emit instance()->valueChanged(contact, role, Vo::ContactPrivateValue, sender);
    return true;
}

bool VBaseUserModel::setGlobalValue(const ValueMap &values, SenderId sender)
{
    return setValueInternal(values, Vo::ContactGlobalValue, sender);
}

bool VBaseUserModel::setPrivateValue(const ValueMap &values, SenderId sender)
{
    return setValueInternal(values, Vo::ContactPrivateValue, sender);
}

bool VBaseUserModel::setValueInternal(
    const ValueMap &values, Vo::ContactValueType type, SenderId sender)
{
    if (!tryLockCleanup())
        return false;
    const int scope = type == Vo::ContactGlobalValue ? 0 : 1;
    QMultiHash<VContact, int> changes;
    QSet<int> roles;
    QMap<VContact, QStringList> tagLists;
    bool failed = false;

    m_mutex.lock();
    if (!beginImmediateTransaction()) {
        failed = true;
    } else {
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            const VContact &contact = it.key().first;
            const int role = it.key().second;
            if (role == Vo::TagListRole) {
                tagLists.insert(contact, it.value().toStringList());
                continue;
            }
            const QVariant stored = convertToDatabase(role, it.value());
            int count = 0;
            {
                VUserModelQuery query(scope == 1
                        ? QStringLiteral("SELECT COUNT(*) FROM contactValues WHERE "
                                         "localId = ? AND valueName = ? AND value = ?")
                        : QStringLiteral("SELECT COUNT(*) FROM contactValues WHERE "
                                         "localId = ? AND valueName = ? AND scope = 0 "
                                         "AND value = ?"));
                query.bindValue(0, contact.toLocalId());
                query.bindValue(1, role);
                query.bindValue(2, stored);
                if (!query.exec() || !query.next()) {
                    failed = true;
                    break;
                }
                count = query.value(0).toInt();
            }
            if (count > 0) {
                if (scope == 1)
                    VDEBUG("basemodel") << "double private date update for Contact:" << contact
                                        << role << scope << sender;
                continue;
            }
            if (!vBaseUserModelWriteWithHash(contact, role, scope, stored)) {
                failed = true;
                break;
            }
            changes.insert(contact, role);
            roles.insert(role);
        }
        if (failed)
            rollbackTransaction();
        else if (!commitTransaction())
            failed = true;
    }
    if (!failed) {
        for (auto it = tagLists.constBegin(); it != tagLists.constEnd(); ++it)
            setUserTags(it.key(), it.value(), sender);
    }
    m_mutex.unlock();
    unlockCleanup();
    emit instance()->cleanupMutexReleased();
    if (failed) {
        VDEBUG("basemodel") << "Batch write failed; nothing was written";
        return false;
    }
    if (!changes.isEmpty()) {
        emit instance()->valueChanged(changes, type, sender);
        VContactList contacts;
        const QList<VContact> keys = changes.uniqueKeys();
        for (const VContact &contact : keys)
            contacts << contact;
        emit instance()->valueChanged(contacts, roles, type, sender);
    }
    return true;
}

static bool vBaseUserModelDeleteRow(const VContact &contact, int role, int scope)
{
    VUserModelQuery query(QStringLiteral(
        "DELETE FROM contactValues WHERE localId = ? AND valueName = ? AND scope = ?"));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, role);
    query.bindValue(2, scope);
    return query.exec();
}

void VBaseUserModel::removeGlobalValue(const VContact &contact, int role, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!vBaseUserModelDeleteRow(contact, role, 0))
            return;
    }
    emit instance()->valueChanged(contact, role, Vo::ContactGlobalValue, sender);
}

void VBaseUserModel::removePrivateValue(const VContact &contact, int role, SenderId sender)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!vBaseUserModelDeleteRow(contact, role, 1))
            return;
    }
    emit instance()->valueChanged(contact, role, Vo::ContactPrivateValue, sender);
}

void VBaseUserModel::removeValue(const VContact &contact, int role, SenderId sender)
{
    bool ok;
    if (isCurrentUser(contact)) {
        {
            QMutexLocker locker(&m_mutex);
            ok = vBaseUserModelDeleteRow(contact, role, 0);
        }
        if (ok) {
            emit instance()->valueChanged(contact, role, Vo::ContactGlobalValue, sender);
            emit instance()->globalValueRemoved(contact, role, sender);
        }
    } else {
        {
            QMutexLocker locker(&m_mutex);
            ok = vBaseUserModelDeleteRow(contact, role, 1);
        }
        if (ok) {
            emit instance()->valueChanged(contact, role, Vo::ContactPrivateValue, sender);
            emit instance()->privateValueRemoved(contact, role, sender);
        }
    }
    if (role == Vo::InternalNewChatRole || role == Vo::InternalNewFileRole) {
        emitBlinkSignals();
        QMutexLocker locker(&m_mutex);
        m_blinkingContactSet.remove(contact);
    }
}

void VBaseUserModel::emitBlinkSignals()
{
    QSet<VContact> blinking;
    {
        QMutexLocker locker(&m_mutex);
        blinking = m_blinkingContactSet;
    }
    if (blinking.isEmpty())
        return;
    m_showBlinking.fetchAndAddRelaxed(1);
    VContactList contacts;
    QMultiHash<VContact, int> changes;
    for (const VContact &contact : std::as_const(blinking)) {
        contacts << contact;
        changes.insert(contact, Vo::InternalBlinkRole);
    }
    emit instance()->valueChanged(
        contacts, QSet<int> { Vo::InternalBlinkRole }, Vo::ContactValueTypeUnknown, NoSenderId);
    emit instance()->valueChanged(changes, Vo::ContactValueTypeUnknown, NoSenderId);
}

void VBaseUserModel::timerEvent(QTimerEvent *event)
{
    bool blink;
    {
        QMutexLocker locker(&m_mutex);
        blink = m_blinkTimer != 0 && event->timerId() == m_blinkTimer;
    }
    if (blink)
        emitBlinkSignals();
    else
        QObject::timerEvent(event);
}

} // namespace vorlyn
