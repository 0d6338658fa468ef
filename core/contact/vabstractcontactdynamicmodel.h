#ifndef VORLYN_VABSTRACTCONTACTDYNAMICMODEL_H
#define VORLYN_VABSTRACTCONTACTDYNAMICMODEL_H

#include "vabstractcontactcontainermodel.h"
#include "vtaglist.h"

#include <QMutexLocker>
#include <QPointer>

#include <QStringList>
#include <mutex>

class QTimer;

namespace vorlyn {

/*
 * A contact model whose contacts the store computes from a filter pattern, tag lists, the
 * sorting mode and the online state. The settings are written in the GUI thread and read by
 * the concrete models' worker threads: m_mutex guards every setting (all members below but
 * m_dropOnInValidIndex and the timer) and the copy of the target model's contacts; getters
 * return copies. A burst of setting changes ends
 * in one updateList(), 10 ms after the last one.
 */
class VCORE_EXPORT VAbstractContactDynamicModel : public VAbstractContactModel
{
    Q_OBJECT

public:
    VAbstractContactDynamicModel(QObject *parent, Vo::ContactListSorting sortingMode);

    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    QString filterPattern() const;
    QStringList dynamicTagList() const;
    QStringList persistentTagList() const;
    QStringList exlusionTagList() const;
    Vo::ContactListSorting sortingMode() const;
    VAbstractContactContainerModel *targetContactModel() const;
    void setSortingMode(Vo::ContactListSorting mode);

    // The current user may appear in the list from now on; there is no way back.
    void includeCurrentUser();
    bool dropOnInValidIndex() const;
    void setDropOnInValidIndex(bool on);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override;

    VTagList tagList() const;
    VContactList contactListForTagList(const QStringList &tags) const;

public slots:
    void setFilterPattern(const QString &pattern);
    void setDynamicTagList(const QStringList &tags);
    void setPersistentTagList(const QStringList &tags);
    void setExlusionTagList(const QStringList &tags);
    void setTargetContactModel(VAbstractContactContainerModel *model);
    void setShowContactByStatus(Vo::ShowContactByStatusOption option);
    Vo::ShowContactByStatusOption showContactByStatus() const;

signals:
    void filterPatternChanged(const QString &pattern);
    void updateList();

protected:
    // The target model's contacts, then the current user unless includeCurrentUser() was called.
    // Safe in the workers: it reads a copy of the target's contacts that the GUI thread takes
    // whenever the target announces a change.
    VContactList exclusionList() const;

private slots:
    void updateTargetContactList();

private:
    void restartTimer();

    // A standard recursive mutex: Qt's QRecursiveMutex locks out of line, where
    // ThreadSanitizer cannot see it.
    mutable std::recursive_mutex m_mutex;
    QStringList m_dynamicTagList;
    QStringList m_persistentTagList;
    QStringList m_exlusionTagList { QStringLiteral("block") };
    QString m_filterPattern;
    QPointer<VAbstractContactContainerModel> m_targetContactModel;
    VContactList m_targetContactList;
    bool m_dropOnInValidIndex = true;
    Vo::ContactListSorting m_sortingMode;
    Vo::ShowContactByStatusOption m_showContactByStatus = Vo::ShowAllContacts;
    bool m_includeCurrentUser = false;
    Qt::DropActions m_supportedDragActions;
    QTimer *m_timer;
};

} // namespace vorlyn

#endif
