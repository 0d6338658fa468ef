#ifndef VORLYN_VMETAGROUP_H
#define VORLYN_VMETAGROUP_H

#include "vcore_export.h"

#include <QString>
#include <QUuid>

namespace vorlyn {

// One group of a buddy list on another network, as a connector reports it. The internal uid
// is made by the constructor and names the group inside this program; copies keep it.
class VCORE_EXPORT VMetaGroup
{
public:
    explicit VMetaGroup(QUuid parent = QUuid());

    void setGroupId(const QString &id) { m_groupId = id; }
    QString groupId() const { return m_groupId; }
    void setGroupName(const QString &name) { m_groupName = name; }
    QString groupName() const { return m_groupName; }
    void setSorting(int sorting) { m_sorting = sorting; }
    int sorting() const { return m_sorting; }
    void setParent(QUuid parent) { m_parent = parent; }
    QUuid parent() const { return m_parent; }
    QUuid internalUid() const { return m_internalUid; }

private:
    QString m_groupId;
    QString m_groupName;
    int m_sorting = 0;
    QUuid m_parent;
    QUuid m_internalUid;
};

} // namespace vorlyn

#endif
