#ifndef VORLYN_VCOMMUNICATIONCHANNEL_H
#define VORLYN_VCOMMUNICATIONCHANNEL_H

#include "vcontact.h"
#include "vo.h"

#include <QCoreApplication>
#include <QIcon>
#include <QList>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

class QDebug;

namespace vorlyn {

class VCommunicationChannelData;

/*
 * One way to reach a contact (its service id, a messenger account, a phone number, an e-mail
 * address) as the contact store holds it. Implicitly shared: copies share the data until one
 * of them is changed. Nothing reaches the store until the channel is written through a contact
 * or the store. Safe to pass between threads by value; the icon members belong to the GUI
 * thread.
 */
class VCORE_EXPORT VCommunicationChannel
{
    Q_DECLARE_TR_FUNCTIONS(VCommunicationChannel)

public:
    VCommunicationChannel();
    VCommunicationChannel(const VCommunicationChannel &other);
    VCommunicationChannel &operator=(const VCommunicationChannel &other);
    ~VCommunicationChannel();

    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    void setContact(const VContact &contact);
    void setType(Vo::CommunicationChannelType type);
    void setId(const QString &id);
    void setId(const QVariant &id);
    // ChannelExtendedAway is kept as ChannelAway.
    void setStatus(Vo::CommunicationChannelStatus status);
    void setRole(Vo::ContactModelRoles role);
    void setDefault(Vo::DefaultCommunicationChannel level);
    void setScope(Vo::CommunicationChannelScope scope);
    void setAccountId(const QString &account);
    void setStatusText(const QString &text);
    void setClientType(Vo::ClientSystem system);
    void setOldId(const QString &id);
    void setOldId(const QVariant &id);
    void setTempFlags(Vo::TempFlags flags);
    void setTempFlags(unsigned flags);

    Vo::CommunicationChannelType type() const;
    QString id() const;
    QString accountId() const;
    Vo::CommunicationChannelStatus status() const;
    QString statusText() const;
    VContact contact() const;
    Vo::TempFlags tempFlags() const;
    Vo::ContactModelRoles role() const;
    // The default level.
    Vo::DefaultCommunicationChannel isDefault() const;
    Vo::CommunicationChannelScope scope() const;
    // The peer's client system; unknown while the channel is offline.
    Vo::ClientSystem clientType() const;
    QString clientTypeString() const;
    QIcon clientTypeIcon() const;
    QString oldId() const;

    // A known type and a non-empty id and account.
    bool isValid() const;
    bool hasValidContact() const;

    QString typeString() const;
    QIcon typeIcon() const;
    QIcon statusIcon() const;

    static QString statusString(Vo::CommunicationChannelStatus status);
    static QString typeString(Vo::CommunicationChannelType type);
    static QIcon typeIcon(Vo::CommunicationChannelType type);
    static QIcon statusIcon(
        Vo::CommunicationChannelStatus status, Vo::CommunicationChannelType type);
    static QIcon clientTypeIcon(Vo::ClientSystem system);
    static QString roleToString(int role);
    static Vo::CommunicationChannelType roleToType(int role);
    static QList<int> rolesFromChannelType(Vo::CommunicationChannelType type);
    static VCommunicationChannel createForRole(int role);
    static QString idsToString(const QList<VCommunicationChannel> &channels);

    // The messenger channel types, the service's own first.
    static QList<Vo::CommunicationChannelType> rovedavovTypes();
    // Every live channel of the store whose type is one of the types, by type, then id.
    static QList<VCommunicationChannel> communicationChannelList(
        QList<Vo::CommunicationChannelType> types);

    bool operator<(const VCommunicationChannel &other) const;
    bool operator==(const VCommunicationChannel &other) const;
    bool operator!=(const VCommunicationChannel &other) const { return !(*this == other); }

private:
    QSharedDataPointer<VCommunicationChannelData> d;
};

VCORE_EXPORT size_t qHash(const VCommunicationChannel &channel, size_t seed = 0);
VCORE_EXPORT QDebug operator<<(QDebug debug, const VCommunicationChannel &channel);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VCommunicationChannel)

#endif
