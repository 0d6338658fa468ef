#ifndef VORLYN_VSEARCHCONTACTDIALOGPROFILEINFODOSSA_H
#define VORLYN_VSEARCHCONTACTDIALOGPROFILEINFODOSSA_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QPointer>

namespace vorlyn {

class VSearchContactDialogDossaModelBase;
class VSearchContactDialogDossaProfile;

/*
 * The opened hit of a partner-profile search: another user's extended profile, a row of the
 * model that found it. Its texts are keyed by extended-profile field ids and complete when it
 * is made; only its large picture comes later, loaded through the model when the zoom view asks
 * for it. Its action opens a chat with the profile's owner while the owner is online. It owns
 * neither the profile nor the model: either may go first. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogProfileInfoDossa
    : public VSearchContactDialogProfileInfoBase
{
    Q_OBJECT

public:
    VSearchContactDialogProfileInfoDossa(VSearchContactDialogDossaProfile *profile,
        VSearchContactDialogDossaModelBase *model, QObject *parent = nullptr);
    ~VSearchContactDialogProfileInfoDossa() override;

    VSearchContactDialogDossaProfile *profile() const { return m_dossaProfile; }

    bool hasAction() const override;
    void doAction() override;
    QPixmap actionIcon() const override;
    QString actionText() const override;
    QWidget *createWidget(QWidget *parent) override;

private Q_SLOTS:
    void slotOnPictureNeeded();
    void slotOnProfileLargePictureChanged(QPixmap picture);

private:
    QPointer<VSearchContactDialogDossaProfile> m_dossaProfile;
    QPointer<VSearchContactDialogDossaModelBase> m_model;
};

} // namespace vorlyn

#endif
