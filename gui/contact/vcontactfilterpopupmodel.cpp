#include "vcontactfilterpopupmodel.h"

#include "im.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vexternalaccounts.h"
#include "vfont.h"
#include "vtooltip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QStyle>

namespace vorlyn {

namespace {

constexpr const char *kModule = "VContactFilterPopupModel";
// After a store search the cache keeps fewer terms than this.
constexpr int kCachedTermLimit = 20;

// One item per contact across all searches, so that its values are loaded once.
QHash<int, VContactFilterPopupItem> &itemCache()
{
    static QHash<int, VContactFilterPopupItem> cache;
    return cache;
}

VContactFilterPopupItem cachedItem(const VContact &contact)
{
    QHash<int, VContactFilterPopupItem> &cache = itemCache();
    const auto found = cache.constFind(contact.toLocalId());
    if (found != cache.constEnd())
        return found.value();
    const VContactFilterPopupItem item(contact);
    cache.insert(contact.toLocalId(), item);
    return item;
}

QStringList tagSet(const QString &commaSeparated)
{
    QStringList tags;
    const QStringList parts = commaSeparated.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags << tag;
    }
    return tags;
}

bool matchesInMemory(const VContactFilterPopupItem &item, const QString &term)
{
    if (item.nickname().contains(term, Qt::CaseInsensitive)
        || item.forename().contains(term, Qt::CaseInsensitive)
        || item.surname().contains(term, Qt::CaseInsensitive))
        return true;
    const QStringList addresses = item.emailAddresses();
    for (const QString &address : addresses) {
        if (address.contains(term, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isSearchedRole(int role)
{
    return role == Vo::NicknameRole || role == Vo::ForenameRole || role == Vo::SurnameRole;
}

} // namespace

VContactFilterPopupModel *VContactFilterPopupModel::instance()
{
    static QPointer<VContactFilterPopupModel> model;
    if (!model)
        model = new VContactFilterPopupModel;
    return model;
}

VContactFilterPopupModel::VContactFilterPopupModel(QObject *parent)
    : QAbstractListModel(parent)
{
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &VContactFilterPopupModel::onSignOut);

    // A cached result reflects the store at the time of its search: any change of what the
    // search matches (contacts, tags, names, addresses) makes the cached results unreliable.
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(
        store, &VBaseUserModel::contactCreated, this, &VContactFilterPopupModel::clearTermCache);
    connect(
        store, &VBaseUserModel::contactRemoved, this, &VContactFilterPopupModel::clearTermCache);
    connect(store, &VBaseUserModel::tagAdded, this, &VContactFilterPopupModel::clearTermCache);
    connect(store, &VBaseUserModel::tagRemoved, this, &VContactFilterPopupModel::clearTermCache);
    connect(store, &VBaseUserModel::communicationChannelAdded, this,
        &VContactFilterPopupModel::clearTermCache);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this,
        &VContactFilterPopupModel::clearTermCache);
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this, [this](const VContact &, int role) {
            if (isSearchedRole(role))
                clearTermCache();
        });
    connect(store,
        qOverload<const QMultiHash<VContact, int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this, [this](const QMultiHash<VContact, int> &changes) {
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                if (isSearchedRole(it.value())) {
                    clearTermCache();
                    return;
                }
            }
        });
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this, [this](const VContactList &, const QSet<int> &roles) {
            for (const int role : roles) {
                if (isSearchedRole(role)) {
                    clearTermCache();
                    return;
                }
            }
        });
}

VContactFilterPopupModel::~VContactFilterPopupModel() = default;

int VContactFilterPopupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

VContactFilterPopupItem VContactFilterPopupModel::item(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return VContactFilterPopupItem();
    return m_rows.at(row);
}

QString VContactFilterPopupModel::displayText(const VContactFilterPopupItem &item) const
{
    const QString nickname = item.nickname();
    if (!nickname.isEmpty())
        return nickname;
    const QString forename = item.forename();
    const QString surname = item.surname();
    if (!forename.isEmpty() && !surname.isEmpty())
        return QStringLiteral("%1 %2").arg(forename, surname);
    if (!forename.isEmpty())
        return forename;
    if (!surname.isEmpty())
        return surname;
    const QStringList addresses = item.emailAddresses();
    for (const QString &address : addresses) {
        if (address.contains(m_term, Qt::CaseSensitive))
            return address;
    }
    return QString();
}

QVariant VContactFilterPopupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.column() != 0)
        return QVariant();
    const VContactFilterPopupItem row = item(index.row());
    if (!row.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row);
    case Qt::DecorationRole:
        return row.contact().defaultCommunicationChannel().typeIcon();
    case Qt::ToolTipRole:
        return VToolTip::compose(row.contact(), QString());
    case Qt::SizeHintRole: {
        const QFontMetrics metrics(VFont::font(VFont::Bold));
        QStyle *style = QApplication::style();
        const int width = metrics.horizontalAdvance(displayText(row))
            + style->pixelMetric(QStyle::PM_MenuHMargin)
            + style->pixelMetric(QStyle::PM_MenuBarHMargin) + 16;
        // Every row reports the widest width handed out since the last refill, so that the
        // rows line up like menu entries.
        m_rowWidth = qMax(m_rowWidth, width);
        return QSize(m_rowWidth, 20);
    }
    default:
        return QVariant();
    }
}

Qt::ItemFlags VContactFilterPopupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !item(index.row()).isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool VContactFilterPopupModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

bool VContactFilterPopupModel::insertRows(int, int, const QModelIndex &)
{
    return false;
}

bool VContactFilterPopupModel::removeRows(int, int, const QModelIndex &)
{
    return false;
}

void VContactFilterPopupModel::removeAllRows()
{
    if (m_rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_rows.clear();
    endRemoveRows();
}

void VContactFilterPopupModel::setTerm(const QString &term)
{
    if (!m_term.isEmpty() && m_term.compare(term, Qt::CaseInsensitive) == 0)
        return;
    m_term = term;
    m_rowWidth = 0;
    removeAllRows();

    QList<VContactFilterPopupItem> results = searchForTerm(term);
    for (const VContactFilterPopupItem &excluded : std::as_const(m_excluded))
        results.removeOne(excluded);
    if (results.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, int(results.size()) - 1);
    m_rows = results;
    endInsertRows();
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0));
}

void VContactFilterPopupModel::cacheResult(
    const QString &lowerTerm, const QList<VContactFilterPopupItem> &result)
{
    if (!m_searchedTerms.contains(lowerTerm)) {
        m_searchedTerms << lowerTerm;
        m_searchedTerms.sort();
    }
    m_cache.insert(lowerTerm, result);
}

QList<VContactFilterPopupItem> VContactFilterPopupModel::searchForTerm(const QString &term)
{
    if (term.isEmpty())
        return {};
    // The typed text and the names found are the user's private data: the log gets counts.
    VDEBUG(kModule) << "Searching for a term of" << term.size() << "characters";
    const QString lowerTerm = term.toLower();

    if (m_searchedTerms.contains(lowerTerm)) {
        VDEBUG(kModule) << "Found exact same term in buffer!";
        return m_cache.value(lowerTerm);
    }

    for (const QString &searched : std::as_const(m_searchedTerms)) {
        if (!lowerTerm.contains(searched))
            continue;
        VDEBUG(kModule) << "Found a similliar term in search cache";
        QList<VContactFilterPopupItem> narrowed = m_cache.value(searched);
        const qsizetype before = narrowed.size();
        narrowed.removeIf(
            [&term](const VContactFilterPopupItem &item) { return !matchesInMemory(item, term); });
        VDEBUG(kModule) << "Removed" << (before - narrowed.size()) << "contacts from search result";
        if (!narrowed.isEmpty()) {
            VDEBUG(kModule) << "Found " << narrowed.size() << " contacts in search buffer!";
            cacheResult(lowerTerm, narrowed);
            return narrowed;
        }
        break;
    }

    const QList<VContactFilterPopupItem> result = searchInStore(lowerTerm);
    cacheResult(lowerTerm, result);
    if (m_searchedTerms.size() >= kCachedTermLimit)
        m_cache.remove(m_searchedTerms.takeFirst());
    VDEBUG(kModule) << "Found " << result.size() << " contacts in DB!";
    return result;
}

QList<VContactFilterPopupItem> VContactFilterPopupModel::searchInStore(const QString &lowerTerm)
{
    VDEBUG(kModule) << "Search in DB!";
    // The cached result must not depend on the exclusions of the popup that asked: they are
    // applied to the rows (setTerm), so a contact excluded in one field is still found in
    // another.
    const VContactList serviceContacts
        = VBaseUserModel::generateDynamicList(lowerTerm, {}, tagSet(QStringLiteral("vorlyn")), {},
            VContactList(), Vo::SortByStatus, Vo::ShowAllContacts);
    VContactList otherNetworks;
    VContactList rest;
    if (!m_onlyVorlyn) {
        QStringList shortNames;
        const QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
        for (const Vo::CommunicationChannelType type : types) {
            if (type != Vo::VorlynRovedavov)
                shortNames << Im::vivudorerAhortName(Im::RovedavovProtocol(type));
        }
        otherNetworks = VBaseUserModel::generateDynamicList(lowerTerm, {},
            tagSet(shortNames.join(QLatin1Char(','))), {}, VContactList(), Vo::SortByStatus,
            Vo::ShowAllContacts);
        const QStringList forbidden = tagSet(QStringLiteral("vorlyn"))
            + tagSet(VExternalAccounts::instance()->allTags().join(QLatin1Char(',')));
        rest = VBaseUserModel::generateDynamicList(lowerTerm, {},
            tagSet(QStringLiteral("contactlist")), forbidden, otherNetworks, Vo::SortByStatus,
            Vo::ShowAllContacts);
    }
    QList<VContactFilterPopupItem> result;
    result.reserve(serviceContacts.size() + rest.size() + otherNetworks.size());
    const VContactList *groups[] = { &serviceContacts, &rest, &otherNetworks };
    for (const VContactList *group : groups) {
        for (const VContact &contact : *group)
            result << cachedItem(contact);
    }
    return result;
}

void VContactFilterPopupModel::clear()
{
    removeAllRows();
    m_excluded.clear();
    m_term.clear();
    m_rowWidth = 0;
}

void VContactFilterPopupModel::setExcluded(const VContactList &contacts)
{
    m_excluded.clear();
    for (const VContact &contact : contacts) {
        if (contact.isValid())
            m_excluded << cachedItem(contact);
    }
}

void VContactFilterPopupModel::setShowOnlyVorlynContacts()
{
    m_onlyVorlyn = true;
    // Results cached before would still list contacts of other networks.
    clearTermCache();
    clear();
}

void VContactFilterPopupModel::clearTermCache()
{
    m_searchedTerms.clear();
    m_cache.clear();
}

void VContactFilterPopupModel::onSignOut()
{
    clear();
    clearTermCache();
    itemCache().clear();
}

} // namespace vorlyn
