#include "voverviewpage.h"

#include "request.h"
#include "vavatarpicture.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vmandatorconfig.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"
#include "vpublicpageconfig.h"
#include "vtooltip.h"

namespace vorlyn {

namespace {

// Reply fields of an extended profile's load answer.
const int PictureField = 843;
const int ValueIdField = 844;
// Ids of the profile values the cards show.
const int NicknameValue = 100;
const int GenderValue = 101;
const int BirthdayValue = 10001;

const int SingleProfileType = 4;
const int ChatCommunityProfileType = 1;

} // namespace

QString VOverviewPage::publicPageAddress()
{
    return VPublicPageConfig::shortBaseAddress();
}

VOverviewPage::VOverviewPage(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);

    const QList<QPair<QList<QObject *>, void (VOverviewPage::*)()>> rows {
        { { ui.m_VorlynMeWidget, ui.m_VorlynMeButton2, ui.m_VorlynMeButton },
            &VOverviewPage::sendShowVorlynMe },
        { { ui.m_OwnProfileWidget, ui.m_ProfileButton2, ui.m_ProfileButton },
            &VOverviewPage::sendShowProfile },
        { { ui.m_SingleWidget, ui.m_SingleButton2, ui.m_SingleButton },
            &VOverviewPage::sendShowSingle },
        { { ui.m_TwirlChatWidget, ui.m_TwirlChatButton2, ui.m_TwirlChatButton },
            &VOverviewPage::sendShowTwirlChat },
    };
    for (const auto &[senders, signal] : rows) {
        connect(qobject_cast<VOverviewProfile *>(senders.at(0)), &VOverviewProfile::clicked, this,
            signal);
        for (int i = 1; i < senders.size(); ++i)
            connect(
                qobject_cast<VLinkButton *>(senders.at(i)), &VLinkButton::clicked, this, signal);
    }

    const VFont::VFontType title(VFont::Bold | VFont::Medium);
    for (QWidget *link :
        { ui.m_VorlynMeButton2, ui.m_ProfileButton2, ui.m_SingleButton2, ui.m_TwirlChatButton2 })
        VFont::adapt(link, title);
    const VFont::VFontType box(VFont::Medium | VFont::Gray);
    VFont::adapt(ui.m_SingleCheckBox, box);
    VFont::adapt(ui.m_TwirlChatCheckBox, box);

    ui.m_VorlynMeWidget->setPrompt(
        QPixmap(QStringLiteral(":/kontakt_page.png")), publicPageAddress());
    ui.m_SingleWidget->setPrompt(
        QPixmap(QStringLiteral(":/single-48x48.png")), tr("Single Profil \njetzt anlegen"));
    ui.m_TwirlChatWidget->setPrompt(
        QPixmap(QStringLiteral(":/twirlchat-48x48.png")), tr("Twirl Chat Profil \njetzt anlegen"));

    m_singleAge = -1;
    m_twirlChatAge = -1;
    connect(ui.m_SingleCheckBox, &QCheckBox::clicked, this, &VOverviewPage::sendActivateSingle);
    connect(ui.m_SingleCheckBox, &QCheckBox::clicked, this, &VOverviewPage::hasChanged);
    connect(
        ui.m_TwirlChatCheckBox, &QCheckBox::clicked, this, &VOverviewPage::sendActivateTwirlChat);
    connect(ui.m_TwirlChatCheckBox, &QCheckBox::clicked, this, &VOverviewPage::hasChanged);
    m_changed = false;

    if (!VMandatorConfig::instance()->isVorlynMeActivated()) {
        ui.m_VorlynMeWidget->hide();
        ui.widget->hide();
    }

    const QString contactPage = VToolTip::standard(VToolTip::stContactPage);
    ui.m_VorlynMeWidget->setToolTip(contactPage);
    ui.m_VorlynMeButton->setToolTip(contactPage);

    // The nickname is the user's own text: escaped, so that it shows as typed.
    ui.vlabel->setTextFormat(Qt::RichText);
    ui.vlabel->setText(ui.vlabel->text().arg(
        VContact::currentUserVorlynId(), VContact::currentUser().nickname().toHtmlEscaped()));
}

VOverviewPage::~VOverviewPage() = default;

void VOverviewPage::setContactSignalMapper(VContactSignalMapper *mapper)
{
    connect(mapper, &VContactSignalMapper::nicknameChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::forenameChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::middleNameChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::surnameChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::pictureChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::birthdayChanged, this, &VOverviewPage::setProfile);
    connect(mapper, &VContactSignalMapper::genderChanged, this, &VOverviewPage::setProfile);
}

void VOverviewPage::setProfile()
{
    const VContact own = VContact::currentUser();
    const int age = VorlynUtilities::ageInYears(own.birthday());
    const QString fullName = own.value(Vo::FullNameRole).toString();
    ui.m_OwnProfileWidget->setProfileData(
        own.smallPicture(), own.picture(), own.nickname(), fullName, age, int(own.gender()));
}

void VOverviewPage::hasChanged()
{
    if (!m_changed)
        Q_EMIT sendCanSave(true);
    m_changed = true;
}

void VOverviewPage::setSingleActive(bool active)
{
    if (!ui.m_SingleCheckBox->isEnabled())
        ui.m_SingleCheckBox->setEnabled(true);
    ui.m_SingleCheckBox->setChecked(active);
}

void VOverviewPage::setTwirlChatActive(bool active)
{
    if (!ui.m_TwirlChatCheckBox->isEnabled())
        ui.m_TwirlChatCheckBox->setEnabled(true);
    ui.m_TwirlChatCheckBox->setChecked(active);
}

void VOverviewPage::setSingleProfile(
    QByteArray picture, QString nickname, QDate birthday, Vo::Gender gender)
{
    m_singleAge = VorlynUtilities::ageInYears(birthday);
    m_singleName = nickname;
    m_singleGender = int(gender);
    QPixmap large;
    QPixmap small;
    if (!picture.isNull()) {
        large = VAvatarPicture::pixmapByteArrayToPixmap(picture);
        small = VAvatarPicture::createSmallPixmap(picture);
    }
    ui.m_SingleWidget->setProfileData(
        small, large, m_singleName, QString(), m_singleAge, m_singleGender);
}

void VOverviewPage::setTwirlChatProfile(
    QByteArray picture, QString nickname, QDate birthday, Vo::Gender gender)
{
    m_twirlChatAge = VorlynUtilities::ageInYears(birthday);
    m_twirlChatName = nickname;
    m_twirlChatGender = int(gender);
    QPixmap large;
    QPixmap small;
    if (!picture.isNull()) {
        large = VAvatarPicture::pixmapByteArrayToPixmap(picture);
        small = VAvatarPicture::createSmallPixmap(picture);
    }
    ui.m_TwirlChatWidget->setProfileData(
        small, large, m_twirlChatName, QString(), m_twirlChatAge, m_twirlChatGender);
}

void VOverviewPage::readSingleProfile(Request *request)
{
    readProfile(request, SingleProfileType);
}

void VOverviewPage::readTwirlChatProfile(Request *request)
{
    readProfile(request, ChatCommunityProfileType);
}

void VOverviewPage::readProfile(Request *request, int profileType)
{
    QPixmap large;
    QPixmap small;
    const VProtocolMessage *reply = request ? request->responseMessage() : nullptr;
    const QList<vprotocol::ProtocolArg> args
        = reply ? reply->args() : QList<vprotocol::ProtocolArg>();
    qsizetype i = 0;
    while (i < args.size()) {
        const vprotocol::ProtocolArg &arg = args.at(i);
        if (arg.field() == PictureField) {
            const QByteArray bytes = arg.variant().toByteArray();
            large = VAvatarPicture::pixmapByteArrayToPixmap(bytes);
            small = VAvatarPicture::createSmallPixmap(bytes);
            i += 1;
        } else if (arg.field() == ValueIdField) {
            if (i + 1 < args.size())
                applyProfileValue(arg.variant().toInt(), args.at(i + 1).variant(), profileType);
            i += 2;
        } else {
            i += 1;
        }
    }
    if (profileType == SingleProfileType)
        ui.m_SingleWidget->setProfileData(
            small, large, m_singleName, QString(), m_singleAge, m_singleGender);
    else
        ui.m_TwirlChatWidget->setProfileData(
            small, large, m_twirlChatName, QString(), m_twirlChatAge, m_twirlChatGender);
}

void VOverviewPage::applyProfileValue(int fieldId, QVariant value, int profileType)
{
    const bool single = profileType == SingleProfileType;
    switch (fieldId) {
    case NicknameValue:
        (single ? m_singleName : m_twirlChatName) = QString::fromUtf8(value.toByteArray());
        break;
    case GenderValue:
        (single ? m_singleGender : m_twirlChatGender) = value.toInt();
        break;
    case BirthdayValue:
        (single ? m_singleAge : m_twirlChatAge)
            = VorlynUtilities::ageInYears(QDate::fromJulianDay(value.toLongLong()));
        break;
    default:
        break;
    }
}

} // namespace vorlyn
