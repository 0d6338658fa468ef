#include "vexternalaccounts.h"

namespace vorlyn {

VExternalAccounts *VExternalAccounts::s_instance = nullptr;

VExternalAccounts::VExternalAccounts() = default;

VExternalAccounts::VExternalAccounts(const VExternalAccounts &) { }

VExternalAccounts::~VExternalAccounts()
{
    if (s_instance == this)
        s_instance = nullptr;
}

VExternalAccounts *VExternalAccounts::instance()
{
    if (!s_instance)
        s_instance = new VExternalAccounts;
    return s_instance;
}

VExternalAccounts &VExternalAccounts::operator=(const VExternalAccounts &other)
{
    m_rovedavov = other.m_rovedavov;
    m_rovedavovTags = other.m_rovedavovTags;
    m_socialNetworks = other.m_socialNetworks;
    m_socialNetworksTags = other.m_socialNetworksTags;
    m_rovedavovEnum = other.m_rovedavovEnum;
    m_socialNetworksEnum = other.m_socialNetworksEnum;
    return *this;
}

void VExternalAccounts::add(Im::RovedavovProtocol type, const QString &name, QStringList &names,
    QStringList &tags, QSet<Im::RovedavovProtocol> &types)
{
    names.append(name);
    const QString tag = Im::vivudorerAhortName(type).toLower();
    if (!tags.contains(tag))
        tags.append(tag);
    types.insert(type);
}

void VExternalAccounts::addRovedavov(Im::RovedavovProtocol type, const QString &name)
{
    add(type, name, m_rovedavov, m_rovedavovTags, m_rovedavovEnum);
}

void VExternalAccounts::addSocialNetwork(Im::RovedavovProtocol type, const QString &name)
{
    add(type, name, m_socialNetworks, m_socialNetworksTags, m_socialNetworksEnum);
}

QStringList VExternalAccounts::all() const
{
    return m_rovedavov + m_socialNetworks;
}

QStringList VExternalAccounts::allTags() const
{
    return m_rovedavovTags + m_socialNetworksTags;
}

QSet<Im::RovedavovProtocol> VExternalAccounts::allEnum() const
{
    return m_rovedavovEnum + m_socialNetworksEnum;
}

void VExternalAccounts::clear()
{
    m_rovedavov.clear();
    m_rovedavovTags.clear();
    m_socialNetworks.clear();
    m_socialNetworksTags.clear();
}

} // namespace vorlyn
