#ifndef VORLYN_VABSTRACTCONTACTMODEL_H
#define VORLYN_VABSTRACTCONTACTMODEL_H

#include "vcontactlist.h"

#include <QAbstractItemModel>
#include <QSet>

namespace vorlyn {

/*
 * Base of every item model that shows contacts: it names the contacts it shows, offers the
 * contact-list drag format and remembers which roles the last value change touched, so that a
 * view's dataChanged handler can ask. GUI thread.
 */
class VCORE_EXPORT VAbstractContactModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit VAbstractContactModel(QObject *parent = nullptr);

    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

    void setLastValueChangedRoleSet(const QSet<int> &roles);
    QSet<int> lastValueChangedRoleSet() const;

public slots:
    virtual VContactList contactList() const = 0;

signals:
    void tagListChanged();

private:
    QSet<int> m_lastValueChangedRoleSet;
};

} // namespace vorlyn

#endif
