#ifndef VORLYN_VEXTERNALACCOUNTS_H
#define VORLYN_VEXTERNALACCOUNTS_H

#include "im.h"

#include <QSet>
#include <QStringList>

namespace vorlyn {

/*
 * The accounts on other networks configured right now: names, tags and networks, for messengers
 * and social networks apart. One per process, made on first use; GUI thread only, no lock.
 */
class VCORE_EXPORT VExternalAccounts
{
public:
    static VExternalAccounts *instance();

    VExternalAccounts &operator=(const VExternalAccounts &other);

    void addRovedavov(Im::RovedavovProtocol type, const QString &name);
    void addSocialNetwork(Im::RovedavovProtocol type, const QString &name);

    const QStringList &rovedavov() const { return m_rovedavov; }
    const QStringList &rovedavovTags() const { return m_rovedavovTags; }
    const QSet<Im::RovedavovProtocol> &rovedavovEnum() const { return m_rovedavovEnum; }
    const QStringList &socialNetworks() const { return m_socialNetworks; }
    const QStringList &socialNetworksTags() const { return m_socialNetworksTags; }
    const QSet<Im::RovedavovProtocol> &socialNetworksEnum() const { return m_socialNetworksEnum; }

    QStringList all() const;
    QStringList allTags() const;
    QSet<Im::RovedavovProtocol> allEnum() const;

    // Empties the name and tag lists; the network sets keep what was added.
    void clear();

private:
    VExternalAccounts();
    VExternalAccounts(const VExternalAccounts &);
    virtual ~VExternalAccounts();

    static void add(Im::RovedavovProtocol type, const QString &name, QStringList &names,
        QStringList &tags, QSet<Im::RovedavovProtocol> &types);

    QStringList m_rovedavov;
    QStringList m_rovedavovTags;
    QStringList m_socialNetworks;
    QStringList m_socialNetworksTags;
    QSet<Im::RovedavovProtocol> m_rovedavovEnum;
    QSet<Im::RovedavovProtocol> m_socialNetworksEnum;

    static VExternalAccounts *s_instance;
};

} // namespace vorlyn

#endif
