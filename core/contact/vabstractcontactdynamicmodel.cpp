#include "vabstractcontactdynamicmodel.h"

#include "vbaseusermodel.h"

#include <QTimer>

namespace vorlyn {

VAbstractContactDynamicModel::VAbstractContactDynamicModel(
    QObject *parent, Vo::ContactListSorting sortingMode)
    : VAbstractContactModel(parent)
    , m_sortingMode(sortingMode)
    , m_supportedDragActions(VAbstractContactModel::supportedDragActions())
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &VAbstractContactDynamicModel::updateList);
}

void VAbstractContactDynamicModel::restartTimer()
{
    m_timer->start(10);
}

QString VAbstractContactDynamicModel::filterPattern() const
{
    QMutexLocker locker(&m_mutex);
    return m_filterPattern;
}

QStringList VAbstractContactDynamicModel::dynamicTagList() const
{
    QMutexLocker locker(&m_mutex);
    return m_dynamicTagList;
}

QStringList VAbstractContactDynamicModel::persistentTagList() const
{
    QMutexLocker locker(&m_mutex);
    return m_persistentTagList;
}

QStringList VAbstractContactDynamicModel::exlusionTagList() const
{
    QMutexLocker locker(&m_mutex);
    return m_exlusionTagList;
}

Vo::ContactListSorting VAbstractContactDynamicModel::sortingMode() const
{
    QMutexLocker locker(&m_mutex);
    return m_sortingMode;
}

Vo::ShowContactByStatusOption VAbstractContactDynamicModel::showContactByStatus() const
{
    QMutexLocker locker(&m_mutex);
    return m_showContactByStatus;
}

VAbstractContactContainerModel *VAbstractContactDynamicModel::targetContactModel() const
{
    QMutexLocker locker(&m_mutex);
    return m_targetContactModel;
}

void VAbstractContactDynamicModel::setFilterPattern(const QString &pattern)
{
    {
        QMutexLocker locker(&m_mutex);
        // The filter line hands over every text twice (as typed, then trimmed); the same
        // pattern again must not start another search of the store.
        if (pattern == m_filterPattern)
            return;
        m_filterPattern = pattern;
    }
    emit filterPatternChanged(pattern);
    restartTimer();
}

void VAbstractContactDynamicModel::setDynamicTagList(const QStringList &tags)
{
    {
        QMutexLocker locker(&m_mutex);
        m_dynamicTagList = tags;
    }
    restartTimer();
}

void VAbstractContactDynamicModel::setPersistentTagList(const QStringList &tags)
{
    {
        QMutexLocker locker(&m_mutex);
        m_persistentTagList = tags;
    }
    restartTimer();
}

void VAbstractContactDynamicModel::setExlusionTagList(const QStringList &tags)
{
    {
        QMutexLocker locker(&m_mutex);
        m_exlusionTagList = tags;
    }
    restartTimer();
}

void VAbstractContactDynamicModel::setSortingMode(Vo::ContactListSorting mode)
{
    {
        QMutexLocker locker(&m_mutex);
        m_sortingMode = mode;
    }
    restartTimer();
}

void VAbstractContactDynamicModel::setShowContactByStatus(Vo::ShowContactByStatusOption option)
{
    {
        QMutexLocker locker(&m_mutex);
        m_showContactByStatus = option;
    }
    restartTimer();
}

void VAbstractContactDynamicModel::setTargetContactModel(VAbstractContactContainerModel *model)
{
    {
        QMutexLocker locker(&m_mutex);
        // The container models declare contactListChanged(); it is found by name at run time.
        // The copy of the target's contacts is taken first, so a recomputation that the
        // change starts already sees it.
        if (m_targetContactModel) {
            disconnect(m_targetContactModel, SIGNAL(contactListChanged()), this,
                SLOT(updateTargetContactList()));
            disconnect(
                m_targetContactModel, SIGNAL(contactListChanged()), this, SIGNAL(updateList()));
            disconnect(m_targetContactModel, &QObject::destroyed, this,
                &VAbstractContactDynamicModel::updateTargetContactList);
        }
        m_targetContactModel = model;
        if (model) {
            connect(model, SIGNAL(contactListChanged()), this, SLOT(updateTargetContactList()),
                Qt::UniqueConnection);
            connect(model, SIGNAL(contactListChanged()), this, SIGNAL(updateList()),
                Qt::UniqueConnection);
            connect(model, &QObject::destroyed, this,
                &VAbstractContactDynamicModel::updateTargetContactList, Qt::UniqueConnection);
        }
        m_supportedDragActions = Qt::MoveAction;
    }
    updateTargetContactList();
    restartTimer();
}

void VAbstractContactDynamicModel::updateTargetContactList()
{
    QPointer<VAbstractContactContainerModel> target;
    {
        QMutexLocker locker(&m_mutex);
        target = m_targetContactModel;
    }
    // A target being destroyed has already cleared the guarded pointer: it holds nothing.
    const VContactList contacts = target ? target->contactList() : VContactList();
    QMutexLocker locker(&m_mutex);
    m_targetContactList = contacts;
}

void VAbstractContactDynamicModel::includeCurrentUser()
{
    QMutexLocker locker(&m_mutex);
    m_includeCurrentUser = true;
}

Qt::DropActions VAbstractContactDynamicModel::supportedDragActions() const
{
    QMutexLocker locker(&m_mutex);
    return m_supportedDragActions;
}

bool VAbstractContactDynamicModel::dropOnInValidIndex() const
{
    return m_dropOnInValidIndex;
}

void VAbstractContactDynamicModel::setDropOnInValidIndex(bool on)
{
    m_dropOnInValidIndex = on;
}

Qt::ItemFlags VAbstractContactDynamicModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_dropOnInValidIndex ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
}

VContactList VAbstractContactDynamicModel::exclusionList() const
{
    QMutexLocker locker(&m_mutex);
    VContactList result = m_targetContactModel ? m_targetContactList : VContactList();
    if (!m_includeCurrentUser)
        result << VContact::currentUser();
    return result;
}

VTagList VAbstractContactDynamicModel::tagList() const
{
    const VContactList contacts
        = VBaseUserModel::generateDynamicList(QString(), QStringList(), persistentTagList(),
            exlusionTagList(), exclusionList(), sortingMode(), Vo::ShowAllContacts);
    return VBaseUserModel::tagListByContactList(contacts, {});
}

VContactList VAbstractContactDynamicModel::contactListForTagList(const QStringList &tags) const
{
    return VBaseUserModel::generateDynamicList(QString(), tags, persistentTagList(),
        exlusionTagList(), exclusionList(), sortingMode(), Vo::ShowAllContacts);
}

} // namespace vorlyn
