#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOTARGET_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEINFOTARGET_H

#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

namespace vorlyn {

/*
 * The opened hit of a person search: a user of the service who is a contact of the per-user
 * store. Its texts are keyed by contact roles and follow the contact's changes in the store
 * (rebuilt on a later pass of the event loop); its action asks the user for an authorization
 * request, offered only for users who are not in the contact list yet. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileInfoTarget
    : public VSearchContactDialogProfileInfoBase
{
    Q_OBJECT

public:
    explicit VSearchContactDialogProfileInfoTarget(VContact contact, QObject *parent = nullptr);
    ~VSearchContactDialogProfileInfoTarget() override;

    VContact contact() const { return m_contact; }

    bool hasAction() const override;
    void doAction() override;
    QPixmap actionIcon() const override;
    QString actionText() const override;
    QWidget *createWidget(QWidget *parent) override;

private Q_SLOTS:
    void refreshContent();
    void slotOnPictureNeeded();
    void slotOnContactPictureChanged(QPixmap picture);

private:
    VContact m_contact;
    VContactSignalMapper m_mapper;
};

} // namespace vorlyn

#endif
