#ifndef VORLYN_VABSTRACTCONTACTCONTAINERMODEL_H
#define VORLYN_VABSTRACTCONTACTCONTAINERMODEL_H

#include "vabstractcontactmodel.h"

namespace vorlyn {

/*
 * A contact model holding an explicit list of contacts; contacts come in by drops of the
 * contact-list format or by looking them up through a channel address. GUI thread.
 */
class VCORE_EXPORT VAbstractContactContainerModel : public VAbstractContactModel
{
    Q_OBJECT

public:
    explicit VAbstractContactContainerModel(QObject *parent = nullptr);

    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    bool isEditable() const;
    void setIsEditable(bool editable);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
        const QModelIndex &parent) override;

public slots:
    virtual bool addContact(const VContact &contact) = 0;
    virtual bool addContactList(const VContactList &contacts) = 0;
    virtual bool setContactList(const VContactList &contacts) = 0;

    bool addContactByVorlynId(quint32 vorlynId);
    bool addContactByEmail(const QString &address);
    bool addContactByMsnId(const QString &id);
    bool addContactByIcqId(const QString &id);
    bool addContactByPhoneNumber(const QString &number);

protected:
    VContactList m_contactList;

private:
    bool m_isEditable = false;
};

} // namespace vorlyn

#endif
