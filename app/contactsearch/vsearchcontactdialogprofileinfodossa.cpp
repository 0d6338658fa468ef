#include "vsearchcontactdialogprofileinfodossa.h"

#include "vcontactavatarpicturesignaler.h"
#include "vextendedprofiledefinition.h"
#include "vo.h"
#include "vprotocolextendedprofile.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vsearchcontactdialogprofilewidgetdossaflirt.h"
#include "vsearchcontactdialogprofilewidgetdossatwirl.h"

#include <QLocale>

namespace {

constexpr int VSearchContactDialogProfileInfoDossa_pictureSide = 80;
constexpr int VSearchContactDialogProfileInfoDossa_oldestShownAge = 70;

} // namespace

namespace vorlyn {

VSearchContactDialogProfileInfoDossa::VSearchContactDialogProfileInfoDossa(
    VSearchContactDialogDossaProfile *profile, VSearchContactDialogDossaModelBase *model,
    QObject *parent)
    : VSearchContactDialogProfileInfoBase(parent)
    , m_dossaProfile(profile)
    , m_model(model)
{
    if (!profile)
        return;
    connect(profile, &VSearchContactDialogDossaProfile::signalOnLargePictureChanged, this,
        &VSearchContactDialogProfileInfoDossa::slotOnProfileLargePictureChanged);
    m_picture = profile->picture();
    if (profile->isLargePictureLoaded())
        m_largePicture = profile->largePicture();

    if (!m_picture.isNull()) {
        const QSize side(VSearchContactDialogProfileInfoDossa_pictureSide,
            VSearchContactDialogProfileInfoDossa_pictureSide);
        if (m_picture.size() != side) {
            m_picture = m_largePicture.isNull()
                ? m_picture.scaled(side, Qt::KeepAspectRatio, Qt::FastTransformation)
                : m_largePicture.scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        m_signaler = new VContactAvatarPictureSignaler(this);
        connect(m_signaler, &VContactAvatarPictureSignaler::signalOnPictureNeeded, this,
            &VSearchContactDialogProfileInfoDossa::slotOnPictureNeeded, Qt::QueuedConnection);
    }

    const QMap<quint32, QString> values = profile->fieldValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_infos.insert(int(it.key()), it.value());
    m_infos.insert(100, profile->nickname());
    m_infos.insert(101, VExtendedProfileDefinition::genderToString(profile->gender()));
    const int age = profile->age();
    if (age >= 0 && age <= VSearchContactDialogProfileInfoDossa_oldestShownAge)
        m_infos.insert(10000, QLocale().toString(age));
}

VSearchContactDialogProfileInfoDossa::~VSearchContactDialogProfileInfoDossa() = default;

bool VSearchContactDialogProfileInfoDossa::hasAction() const
{
    return m_dossaProfile && m_dossaProfile->hasId()
        && m_dossaProfile->status() != Vo::ChannelOffline;
}

void VSearchContactDialogProfileInfoDossa::doAction()
{
    if (m_dossaProfile)
        m_dossaProfile->openChat();
}

QPixmap VSearchContactDialogProfileInfoDossa::actionIcon() const
{
    return QPixmap(QStringLiteral(":/twirlchat-24x24.png"));
}

QString VSearchContactDialogProfileInfoDossa::actionText() const
{
    return tr("Start chat", "command that can be done with a found contact");
}

QWidget *VSearchContactDialogProfileInfoDossa::createWidget(QWidget *parent)
{
    if (!m_dossaProfile)
        return nullptr;
    switch (m_dossaProfile->profileType()) {
    case vprotocol_extendedprofile::SingleProfile:
        return new VSearchContactDialogProfileWidgetDossaFlirt(this, parent);
    case vprotocol_extendedprofile::ChatCommunityProfile:
        return new VSearchContactDialogProfileWidgetDossaTwirl(this, parent);
    default:
        return nullptr;
    }
}

void VSearchContactDialogProfileInfoDossa::slotOnPictureNeeded()
{
    if (!m_dossaProfile || !m_model)
        return;
    if (m_dossaProfile->isLargePictureLoaded())
        m_largePicture = m_dossaProfile->largePicture();
    if (m_largePicture.isNull()) {
        // The picture comes with the reply, through slotOnProfileLargePictureChanged().
        m_model->loadProfileData(m_dossaProfile, false);
        return;
    }
    if (m_signaler)
        m_signaler->signalize(m_largePicture);
}

void VSearchContactDialogProfileInfoDossa::slotOnProfileLargePictureChanged(QPixmap picture)
{
    m_largePicture = picture;
    if (m_signaler)
        m_signaler->signalize(m_largePicture);
}

} // namespace vorlyn
