#include "vcontactdynamictreemodel.h"

#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vfiledispenser.h"

#include <QMimeData>
#include <QSet>
#include <QThread>
#include <QUrl>

namespace vorlyn {

namespace {

constexpr int vContactDynamicTreeModelGroupShift = 24;
constexpr quintptr vContactDynamicTreeModelIdMask = 0xFFFFFF;

quintptr vContactDynamicTreeModelGroupOf(quintptr internalId)
{
    return (internalId >> vContactDynamicTreeModelGroupShift) & 0xFF;
}

} // namespace

// --- Worker ----------------------------------------------------------------------------------

VContactDynamicTreeModelPrivate::VContactDynamicTreeModelPrivate(VContactDynamicTreeModel *model)
    : QObject(nullptr)
    , m_thread(new QThread)
    , m_model(model)
{
    qRegisterMetaType<QHash<QString, VContactList>>();
    m_thread->setObjectName(QStringLiteral("VContactDynamicTreeModel"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

VContactDynamicTreeModelPrivate::~VContactDynamicTreeModelPrivate()
{
    VDEBUG("contactmodel") << "Remove VContactDynamicTreeModelPrivate";
    m_thread->quit();
    m_thread->wait(5000);
    // The thread has ended: no event loop is left to run a deferred deletion for it.
    delete m_thread;
    VDEBUG("contactmodel") << "localThread deleted!";
}

void VContactDynamicTreeModelPrivate::updateList()
{
    updateList(m_model->groupTags());
}

// Computes the requested groups and hands them to the GUI thread, which applies them between
// the layout signals: the worker never changes what the views see.
void VContactDynamicTreeModelPrivate::updateList(const QStringList &tags)
{
    const QSet<QString> visible = VBaseUserModel::visibleTags();
    QSet<QString> requested(tags.begin(), tags.end());
    requested.intersect(visible);

    QStringList groupTags = m_model->groupTags();
    QStringList invisible;
    for (const QString &tag : std::as_const(groupTags)) {
        if (!visible.contains(tag) && !invisible.contains(tag))
            invisible << tag;
    }
    groupTags.removeIf([&invisible](const QString &tag) { return invisible.contains(tag); });

    QHash<QString, VContactList> groups;
    VContactList untagged;
    for (const QString &tag : std::as_const(requested)) {
        QStringList persistent { tag };
        persistent << m_model->persistentTagList();
        groups.insert(tag,
            VBaseUserModel::generateDynamicList(m_model->filterPattern(), m_model->dynamicTagList(),
                persistent, m_model->exlusionTagList(), m_model->exclusionList(),
                m_model->sortingMode(), m_model->showContactByStatus()));
    }
    // The untagged group depends on every group tag alike: once per request is enough.
    if (!requested.isEmpty())
        untagged = VBaseUserModel::generateDynamicList(m_model->filterPattern(),
            m_model->dynamicTagList(), QStringList(), groupTags, m_model->exclusionList(),
            m_model->sortingMode(), m_model->showContactByStatus());
    emit contactListsChanged(groups, untagged, invisible, !requested.isEmpty());
}

// --- Model -----------------------------------------------------------------------------------

VContactDynamicTreeModel::VContactDynamicTreeModel(QObject *parent, Vo::ContactListSorting sorting)
    : VAbstractContactDynamicModel(parent, sorting)
{
    setDynamicTagList(dynamicTagList() << QStringLiteral("contactlist"));
    m_worker = new VContactDynamicTreeModelPrivate(this);

    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::contactRemoved, this,
        qOverload<>(&VContactDynamicTreeModel::updateContactList));
    connect(store, &VBaseUserModel::contactCreated, this,
        qOverload<const VContactList &>(&VContactDynamicTreeModel::updateContactList),
        Qt::QueuedConnection);
    connect(store, &VBaseUserModel::tagAdded, this,
        qOverload<const VContactList &, const QString &>(&VContactDynamicTreeModel::addTag),
        Qt::QueuedConnection);
    connect(store, &VBaseUserModel::tagRemoved, this,
        qOverload<>(&VContactDynamicTreeModel::updateContactList), Qt::QueuedConnection);
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this,
        qOverload<const VContact &, int, Vo::ContactValueType>(
            &VContactDynamicTreeModel::onValueChanged),
        Qt::QueuedConnection);
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        qOverload<const VContactList &, const QSet<int> &>(
            &VContactDynamicTreeModel::onValueChanged),
        Qt::QueuedConnection);
    connect(this, qOverload<>(&VAbstractContactDynamicModel::updateList), m_worker,
        qOverload<>(&VContactDynamicTreeModelPrivate::updateList), Qt::QueuedConnection);
    connect(this, qOverload<const QStringList &>(&VContactDynamicTreeModel::updateList), m_worker,
        qOverload<const QStringList &>(&VContactDynamicTreeModelPrivate::updateList),
        Qt::QueuedConnection);
    connect(m_worker, &VContactDynamicTreeModelPrivate::contactListsChanged, this,
        &VContactDynamicTreeModel::applyContactLists, Qt::QueuedConnection);
    for (auto signal :
        { &VBaseUserModel::communicationChannelAdded, &VBaseUserModel::communicationChannelRemoved,
            &VBaseUserModel::communicationChannelChanged })
        connect(store, signal, this, qOverload<>(&VContactDynamicTreeModel::updateContactList));
}

VContactDynamicTreeModel::~VContactDynamicTreeModel()
{
    QThread *thread = m_worker->workerThread();
    thread->quit();
    while (!thread->wait(2000))
        VDEBUG("contactmodel") << "Still trying to quit!";
    delete m_worker;
}

QStringList VContactDynamicTreeModel::groupTags() const
{
    std::lock_guard locker(m_mutex);
    return m_groupTags;
}

const VContactList *VContactDynamicTreeModel::groupList(quintptr groupId) const
{
    if (groupId == 0)
        return nullptr;
    if (groupId == quintptr(m_groupTags.size()) + 1)
        return &m_untagged;
    if (groupId > quintptr(m_groupTags.size()))
        return nullptr;
    const auto found = m_groups.constFind(m_groupTags.at(int(groupId) - 1));
    static const VContactList none;
    return found == m_groups.constEnd() ? &none : &*found;
}

QModelIndex VContactDynamicTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0)
        return QModelIndex();
    std::lock_guard locker(m_mutex);
    if (parent.isValid()) {
        const quintptr group = parent.internalId();
        if (vContactDynamicTreeModelGroupOf(group) != 0)
            return QModelIndex();
        const VContactList *contacts = groupList(group);
        if (!contacts || row >= contacts->size())
            return QModelIndex();
        return createIndex(row, column,
            (group << vContactDynamicTreeModelGroupShift)
                + (quintptr(contacts->at(row).toLocalId()) & vContactDynamicTreeModelIdMask));
    }
    // Every group has an index, also an empty one: it is a row the views were told of.
    if (row > m_groupTags.size())
        return QModelIndex();
    return createIndex(row, column, quintptr(row) + 1);
}

QModelIndex VContactDynamicTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    const quintptr group = vContactDynamicTreeModelGroupOf(index.internalId());
    if (group == 0)
        return QModelIndex();
    return createIndex(int(group) - 1, 0, group);
}

int VContactDynamicTreeModel::rowCount(const QModelIndex &parent) const
{
    std::lock_guard locker(m_mutex);
    if (!parent.isValid())
        return int(m_groupTags.size()) + 1;
    if (parent.column() != 0 || vContactDynamicTreeModelGroupOf(parent.internalId()) != 0)
        return 0;
    const VContactList *contacts = groupList(parent.internalId());
    return contacts ? int(contacts->size()) : 0;
}

int VContactDynamicTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant VContactDynamicTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const quintptr id = index.internalId();
    if (vContactDynamicTreeModelGroupOf(id) == 0) {
        std::lock_guard locker(m_mutex);
        if (index.column() != 0 || id == 0 || id > quintptr(m_groupTags.size()) + 1)
            return QVariant();
        const bool untagged = id == quintptr(m_groupTags.size()) + 1;
        // The group names answer the text roles and the program's own roles; Qt's other
        // presentation roles expect values of their own types.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole
            || (untagged && (role == Qt::EditRole || role >= Vo::StatusRole)))
            return untagged ? tr("untagged") : m_groupTags.at(int(id) - 1);
        return QVariant();
    }
    const VContact contact(int(id & vContactDynamicTreeModelIdMask));
    switch (role) {
    case Qt::DisplayRole:
        return VBaseUserModel::value(contact, Vo::NicknameRole, Vo::ContactComposedValue);
    case Qt::ToolTipRole:
        return VComponentCommunication::composeContactToolTip(contact);
    default:
        if (role >= Vo::StatusRole)
            return VBaseUserModel::value(contact, role, Vo::ContactComposedValue);
        return QVariant();
    }
}

VContactList VContactDynamicTreeModel::contactList() const
{
    std::lock_guard locker(m_mutex);
    VContactList result;
    QSet<VContact> seen;
    for (const VContactList &contacts : m_groups) {
        for (const VContact &contact : contacts) {
            if (!seen.contains(contact)) {
                seen.insert(contact);
                result << contact;
            }
        }
    }
    return result;
}

VContactDynamicTreeModel &VContactDynamicTreeModel::operator=(
    const VAbstractContactDynamicModel &other)
{
    {
        std::lock_guard locker(m_mutex);
        setDynamicTagList(other.dynamicTagList());
        setPersistentTagList(other.persistentTagList());
        setExlusionTagList(other.exlusionTagList());
        setFilterPattern(other.filterPattern());
        setTargetContactModel(other.targetContactModel());
    }
    emit updateList(groupTags());
    return *this;
}

void VContactDynamicTreeModel::addTag(const QString &tag)
{
    std::unique_lock locker(m_mutex);
    if (!m_groupTags.contains(tag)) {
        // The new group comes before "untagged": views are told of it now.
        const int row = int(m_groupTags.size());
        locker.unlock();
        beginInsertRows(QModelIndex(), row, row);
        locker.lock();
        m_groupTags << tag;
        locker.unlock();
        endInsertRows();
    } else {
        locker.unlock();
    }
    emit updateList(QStringList { tag });
}

void VContactDynamicTreeModel::addTag(const VTag &tag)
{
    addTag(tag.text());
}

void VContactDynamicTreeModel::addTag(const VContactList &, const QString &tag)
{
    addTag(tag);
}

void VContactDynamicTreeModel::removeTag(const QString &tag)
{
    if (!groupTags().contains(tag))
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    const QStringList oldTags = groupTags();
    {
        std::lock_guard locker(m_mutex);
        m_groupTags.removeAll(tag);
        m_groups.remove(tag);
    }
    // Indexes of the removed group and its contacts go; the others follow their group.
    for (const QModelIndex &old : persistent) {
        const quintptr id = old.internalId();
        const quintptr group
            = vContactDynamicTreeModelGroupOf(id) ? vContactDynamicTreeModelGroupOf(id) : id;
        const bool wasUntagged = group == quintptr(oldTags.size()) + 1;
        const QString oldTag = wasUntagged ? QString() : oldTags.value(int(group) - 1);
        const qsizetype newRow = wasUntagged ? m_groupTags.size() : m_groupTags.indexOf(oldTag);
        if (newRow < 0) {
            changePersistentIndex(old, QModelIndex());
            continue;
        }
        const quintptr newGroup = quintptr(newRow) + 1;
        if (vContactDynamicTreeModelGroupOf(id) == 0)
            changePersistentIndex(old, createIndex(int(newRow), 0, newGroup));
        else
            changePersistentIndex(old,
                createIndex(old.row(), 0,
                    (newGroup << vContactDynamicTreeModelGroupShift)
                        + (id & vContactDynamicTreeModelIdMask)));
    }
    emit layoutChanged();
    emit updateList(groupTags());
}

// Drops a group that holds no contact; the views are told of the row that goes.
void VContactDynamicTreeModel::removeTag(const VContactList &, const QString &tag)
{
    std::unique_lock locker(m_mutex);
    const auto found = m_groups.constFind(tag);
    if (found == m_groups.constEnd() || !found->isEmpty())
        return;
    locker.unlock();
    removeTag(tag);
}

void VContactDynamicTreeModel::onValueChanged(
    const VContact &contact, int role, Vo::ContactValueType)
{
    if (contact == VContact::currentUser())
        return;
    if (role == 0 || role == Vo::StatusRole || role == Vo::NicknameRole)
        updateContactList(contact);
}

void VContactDynamicTreeModel::onValueChanged(const VContact &contact, int role)
{
    onValueChanged(contact, role, Vo::ContactValueTypeUnknown);
}

void VContactDynamicTreeModel::onValueChanged(const VContactList &contacts, const QSet<int> &roles)
{
    if (roles.contains(Vo::NicknameRole) || roles.contains(Vo::StatusRole) || roles.contains(0))
        updateContactList(contacts);
}

void VContactDynamicTreeModel::updateContactList()
{
    emit updateList(groupTags());
}

void VContactDynamicTreeModel::updateContactList(const QString &tag)
{
    emit updateList(QStringList { tag });
}

void VContactDynamicTreeModel::updateContactList(const VContact &contact)
{
    updateContactList(VContactList { contact });
}

void VContactDynamicTreeModel::updateContactList(const VContactList &contacts)
{
    const QStringList groups = groupTags();
    QStringList tags;
    for (const VContact &contact : contacts) {
        const QStringList carried = contact.tagList();
        for (const QString &tag : carried) {
            if (groups.contains(tag) && !tags.contains(tag))
                tags << tag;
        }
    }
    emit updateList(tags);
}

void VContactDynamicTreeModel::applyContactLists(const QHash<QString, VContactList> &groups,
    const VContactList &untagged, const QStringList &invisibleTags, bool untaggedComputed)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    QStringList oldTags;
    VContactList oldUntagged;
    QHash<QString, VContactList> oldGroups;
    {
        std::lock_guard locker(m_mutex);
        oldTags = m_groupTags;
        oldGroups = m_groups;
        oldUntagged = m_untagged;
        for (const QString &tag : invisibleTags) {
            m_groupTags.removeAll(tag);
            m_groups.remove(tag);
        }
        for (auto it = groups.constBegin(); it != groups.constEnd(); ++it)
            m_groups.insert(it.key(), it.value());
        if (untaggedComputed)
            m_untagged = untagged;
    }
    for (const QModelIndex &old : persistent) {
        const quintptr id = old.internalId();
        const quintptr oldGroup
            = vContactDynamicTreeModelGroupOf(id) ? vContactDynamicTreeModelGroupOf(id) : id;
        const bool wasUntagged = oldGroup == quintptr(oldTags.size()) + 1;
        const qsizetype newRow = wasUntagged
            ? m_groupTags.size()
            : m_groupTags.indexOf(oldTags.value(int(oldGroup) - 1));
        if (newRow < 0 || id == 0) {
            changePersistentIndex(old, QModelIndex());
            continue;
        }
        const quintptr newGroup = quintptr(newRow) + 1;
        if (vContactDynamicTreeModelGroupOf(id) == 0) {
            changePersistentIndex(old, createIndex(int(newRow), 0, newGroup));
            continue;
        }
        const VContactList *contacts = groupList(newGroup);
        const qsizetype contactRow
            = contacts ? contacts->indexOf(VContact(int(id & vContactDynamicTreeModelIdMask))) : -1;
        changePersistentIndex(old,
            contactRow < 0 ? QModelIndex()
                           : createIndex(int(contactRow), 0,
                               (newGroup << vContactDynamicTreeModelGroupShift)
                                   + (id & vContactDynamicTreeModelIdMask)));
    }
    emit layoutChanged();
}

QMimeData *VContactDynamicTreeModel::mimeData(const QModelIndexList &indexes) const
{
    VContactList contacts;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        if (vContactDynamicTreeModelGroupOf(index.internalId()) != 0) {
            const VContact contact(int(index.internalId() & vContactDynamicTreeModelIdMask));
            if (!contacts.contains(contact))
                contacts << contact;
            continue;
        }
        for (int row = 0;; ++row) {
            const QModelIndex child = this->index(row, 0, index);
            if (!child.isValid())
                break;
            const VContact contact(int(child.internalId() & vContactDynamicTreeModelIdMask));
            if (!contacts.contains(contact))
                contacts << contact;
        }
    }
    return contacts.toMimeData();
}

bool VContactDynamicTreeModel::dropMimeData(
    const QMimeData *data, Qt::DropAction action, int, int, const QModelIndex &parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!data)
        return false;
    const bool onContact
        = parent.isValid() && vContactDynamicTreeModelGroupOf(parent.internalId()) != 0;
    if (data->hasFormat(QStringLiteral("text/uri-list")) && onContact) {
        const VContact contact = vModelIndexToContact(parent);
        if (!contact.isValid())
            return false;
        QStringList files;
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            if (!url.isEmpty() && url.isValid())
                files << url.toLocalFile();
        }
        if (files.isEmpty())
            return false;
        VFileDispenser::instance().dispense(QStringLiteral("contactlist"), files, contact);
        return true;
    }
    if (!data->hasFormat(VContactList::mimeType()) || !parent.isValid() || onContact)
        return false;
    QString tag;
    {
        std::lock_guard locker(m_mutex);
        const quintptr group = parent.internalId();
        if (group == 0 || group > quintptr(m_groupTags.size()))
            return false; // the untagged group names no tag
        tag = m_groupTags.at(int(group) - 1);
    }
    const VContactList contacts = VContactList::fromMimeData(data);
    for (const VContact &contact : contacts) {
        if (!contact.hasTag(tag))
            contact.addTag(tag);
    }
    return true;
}

} // namespace vorlyn
