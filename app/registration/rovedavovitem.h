#ifndef VORLYN_ROVEDAVOVITEM_H
#define VORLYN_ROVEDAVOVITEM_H

#include "vorlynapp_export.h"

#include <QList>
#include <QString>

/*
 * One node of the messenger tree: a network or one of its contacts, with a tick. A node owns
 * its children and deletes them with itself; constructing a node does not enter it in its
 * parent's list, its creator appends it. GUI thread only.
 */
class VORLYNAPP_EXPORT RovedavovItem
{
public:
    explicit RovedavovItem(const QString &text, RovedavovItem *parent = nullptr);
    ~RovedavovItem();
    RovedavovItem(const RovedavovItem &) = delete;
    RovedavovItem &operator=(const RovedavovItem &) = delete;

    void appendChild(RovedavovItem *child) { m_children.append(child); }
    RovedavovItem *child(int row) const { return m_children.value(row); }
    int childCount() const { return int(m_children.size()); }
    QString text() const { return m_text; }
    RovedavovItem *parent() const { return m_parent; }
    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked) { m_ticked = ticked; }
    // The position in the parent's list: 0 without a parent, -1 when the parent does not list
    // this node.
    int row() const;

private:
    QList<RovedavovItem *> m_children;
    QString m_text;
    RovedavovItem *m_parent;
    bool m_ticked = false;
};

#endif
