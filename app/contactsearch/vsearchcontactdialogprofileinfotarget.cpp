#include "vsearchcontactdialogprofileinfotarget.h"

#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontactavatarpicturesignaler.h"
#include "vextendedprofiledefinition.h"
#include "vlanguage.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogprofilewidgettarget.h"

namespace vorlyn {

VSearchContactDialogProfileInfoTarget::VSearchContactDialogProfileInfoTarget(
    VContact contact, QObject *parent)
    : VSearchContactDialogProfileInfoBase(parent)
    , m_contact(contact)
{
    if (!m_contact.isValid())
        return;
    m_mapper.setContact(m_contact);
    connect(&m_mapper, &VContactSignalMapper::pictureChanged, this,
        &VSearchContactDialogProfileInfoTarget::slotOnContactPictureChanged);
    // Several values often change in one go: each change refreshes once, after the store has
    // handled it.
    const auto refresh = [this](auto signal) {
        connect(&m_mapper, signal, this, &VSearchContactDialogProfileInfoTarget::refreshContent,
            Qt::QueuedConnection);
    };
    refresh(&VContactSignalMapper::nicknameChanged);
    refresh(&VContactSignalMapper::forenameChanged);
    refresh(&VContactSignalMapper::surnameChanged);
    refresh(&VContactSignalMapper::middleNameChanged);
    refresh(&VContactSignalMapper::privateProvinceChanged);
    refresh(&VContactSignalMapper::privateCountryIdChanged);
    refresh(&VContactSignalMapper::officeProvinceChanged);
    refresh(&VContactSignalMapper::officeCountryIdChanged);
    refresh(&VContactSignalMapper::officeCityChanged);
    refresh(&VContactSignalMapper::privateCityChanged);
    refresh(&VContactSignalMapper::aboutMeChanged);
    refresh(&VContactSignalMapper::genderChanged);
    refresh(&VContactSignalMapper::middlePictureChanged);
    refreshContent();
}

VSearchContactDialogProfileInfoTarget::~VSearchContactDialogProfileInfoTarget() = default;

bool VSearchContactDialogProfileInfoTarget::hasAction() const
{
    // The tag "all" marks every contact of the user's list: those need no request.
    return m_contact.isValid() && !m_contact.isCurrentUser()
        && !m_contact.hasTag(QStringLiteral("all"));
}

void VSearchContactDialogProfileInfoTarget::doAction()
{
    if (!m_contact.isValid())
        return;
    // The request dialog must not open behind the search dialog.
    VSearchContactDialog::closeActiveSearchDialog();
    VComponentLauncher::emitOpenRequestAuthorizationDialog(m_contact);
}

QPixmap VSearchContactDialogProfileInfoTarget::actionIcon() const
{
    return QPixmap(QStringLiteral(":/add_user-32x32.png"));
}

QString VSearchContactDialogProfileInfoTarget::actionText() const
{
    return tr("Add user", "command that can be done with a found contact");
}

QWidget *VSearchContactDialogProfileInfoTarget::createWidget(QWidget *parent)
{
    return new VSearchContactDialogProfileWidgetTarget(this, parent);
}

void VSearchContactDialogProfileInfoTarget::refreshContent()
{
    if (!m_contact.isValid())
        return;
    m_picture = m_contact.middlePicture();
    m_largePicture = QPixmap();
    if (!m_picture.isNull() && !m_signaler) {
        m_signaler = new VContactAvatarPictureSignaler(this);
        connect(m_signaler, &VContactAvatarPictureSignaler::signalOnPictureNeeded, this,
            &VSearchContactDialogProfileInfoTarget::slotOnPictureNeeded, Qt::QueuedConnection);
    }

    // Where the private address is empty the office address stands in.
    QString country = m_contact.privateCountryName();
    if (country.isEmpty())
        country = m_contact.officeCountryName();
    QString city = m_contact.privateCity();
    if (city.isEmpty())
        city = m_contact.officeCity();
    QString province = m_contact.privateProvince();
    if (province.isEmpty())
        province = m_contact.officeProvince();

    m_infos.clear();
    m_infos.insert(Vo::NicknameRole, m_contact.nickname());
    m_infos.insert(Vo::VorlynIdRole,
        VCommunicationChannel::idsToString(
            m_contact.communicationChannelList(Vo::VorlynRovedavov)));
    m_infos.insert(Vo::ForenameRole, m_contact.forename());
    m_infos.insert(Vo::MiddleNameRole, m_contact.middleName());
    m_infos.insert(Vo::LastNameRole, m_contact.lastName());
    m_infos.insert(
        Vo::GenderRole, VExtendedProfileDefinition::genderToString(int(m_contact.gender())));
    m_infos.insert(Vo::PrivateCountryIdRole, country);
    m_infos.insert(Vo::PrivateProvinceRole, province);
    m_infos.insert(Vo::PrivateCityRole, city);
    m_infos.insert(Vo::LanguageIdBinaryListRole,
        VLanguage::languageListToString(m_contact.languageList(), QStringLiteral(", ")));
    m_infos.insert(Vo::AboutMeRole, m_contact.aboutMe());
    Q_EMIT signalOnChanged();
}

void VSearchContactDialogProfileInfoTarget::slotOnPictureNeeded()
{
    if (!m_contact.isValid())
        return;
    const QPixmap full = m_contact.picture();
    if (full.isNull())
        return;
    m_largePicture = full;
    if (m_signaler)
        m_signaler->signalize(m_largePicture);
}

void VSearchContactDialogProfileInfoTarget::slotOnContactPictureChanged(QPixmap picture)
{
    m_largePicture = picture;
    if (m_signaler)
        m_signaler->signalize(m_largePicture);
}

} // namespace vorlyn
