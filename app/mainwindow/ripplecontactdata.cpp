#include "ripplecontactdata.h"

#include "ripplestylepanel.h"
#include "vbaseusermodel.h"
#include "vdebug.h"
#include "vfont.h"
#include "vorlynutilities.h"
#include "vstyle.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>

namespace vorlyn {

namespace {

QString rippleContactDataText(const char *text)
{
    return QCoreApplication::translate("RippleContactData", text);
}

} // namespace

RippleContactData::RippleContactData(QWidget *parent)
    : RippleContactData(parent, false)
{
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
    m_ForenameEdit->setFocus();
}

RippleContactData::RippleContactData(QWidget *parent, bool frameMode)
    : QWidget(parent)
    , m_frameMode(frameMode)
{
    setupUi(this);
    vlabel_2->setFontType(VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::DarkGray));
    vlabel_3->setFontType(
        VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::Medium | VFont::Blue));
    for (VLabel *label : { vlabel_4, label_2, label_3, label_4, vlabel })
        label->setFontType(VFont::Headline);
    for (QAbstractButton *button : buttonBox->buttons()) {
        VStyle::induceSpecialStyling(button, VStyle::VSpecialStylingType(1007));
        VFont::adapt(button, VFont::VFontType(VFont::Ripple | VFont::White));
    }

    connect(buttonBox->button(QDialogButtonBox::Save), &QAbstractButton::clicked, this,
        &RippleContactData::slotNext);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this,
        &RippleContactData::slotCancel);
    for (QLineEdit *edit : { m_ForenameEdit, m_SurnameEdit, m_EmailEdit })
        connect(edit, &QLineEdit::returnPressed, this, &RippleContactData::slotNext);
}

RippleContactData::~RippleContactData() = default;

RippleContactData *RippleContactData::create(
    QWidget *container, VComponentCommunication::AddContactHandler, const VContact &contact)
{
    auto *page = new RippleContactData(container, true);
    delete container->layout();
    auto *layout = new QGridLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->setObjectName(QStringLiteral("RippleContactDataFrame"));

    page->verticalSpacer_2->changeSize(0, 6, QSizePolicy::Fixed, QSizePolicy::Fixed);
    page->verticalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    page->gridLayout_2->setContentsMargins(0, 0, 0, 0);
    page->gridLayout_2->setSpacing(0);
    page->vlabel_3->setFontType(VFont::VFontType(VFont::Bold | VFont::Medium | VFont::Blue));
    page->gridLayout->setHorizontalSpacing(6);

    page->setChannel(contact.defaultCommunicationChannel(Vo::LandlinePhone));

    container->setFocusProxy(page);
    page->m_ForenameEdit->setFocus();
    QTimer::singleShot(1000, page, &RippleContactData::slotSetFocus);

    page->m_EmailEdit->show();
    page->label_4->show();
    page->vlabel->setText(rippleContactDataText("Number type"));
    page->fillTypes({ Vo::PrivatePhoneNumberRole, Vo::OfficePhoneNumberRole,
        Vo::PrivateMobilePhoneNumberRole, Vo::OfficeMobilePhoneNumberRole });
    return page;
}

void RippleContactData::setChannel(const VCommunicationChannel &channel)
{
    if (!channel.isValid())
        return;
    if (channel.contact() == m_contact) {
        // The same contact keeps what the user typed; only another number of it is taken.
        if (channel.id() != m_channelId) {
            m_channelId = channel.id();
            m_role = Vo::NicknameRole;
        }
        vlabel_2->setText(rippleStylePanel::titleFor(channel));
        vlabel_3->setText(channel.id());
        return;
    }

    m_contact = channel.contact();
    m_displayName.clear();
    m_ForenameEdit->clear();
    m_SurnameEdit->clear();
    m_EmailEdit->clear();

    m_ForenameEdit->setText(m_contact.forename());
    m_SurnameEdit->setText(m_contact.surname());
    const QString nickname = m_contact.nickname();
    if (VorlynUtilities::isEmail(nickname))
        m_EmailEdit->setText(nickname);

    // The number is stored under its own id: the contact's nickname may be a real name.
    m_channelId = channel.id();
    m_originalEmail = m_EmailEdit->text();

    vlabel_2->setText(rippleStylePanel::titleFor(channel));
    vlabel_3->setText(channel.id());
    m_role = Vo::NicknameRole;
}

void RippleContactData::setType(int kind)
{
    m_EmailEdit->show();
    label_4->show();
    vlabel->setText(rippleContactDataText("Number type"));

    QList<int> roles;
    switch (kind) {
    case rippleStylePanel::MailAboutService:
    case rippleStylePanel::SendScreenshot:
    case rippleStylePanel::SendPictures:
        m_EmailEdit->hide();
        label_4->hide();
        vlabel->setText(rippleContactDataText("E-Mail type"));
        roles = { Vo::PrivateEmailRole, Vo::OfficeEmailRole };
        break;
    case rippleStylePanel::SendSms:
        roles = { Vo::PrivateMobilePhoneNumberRole, Vo::OfficeMobilePhoneNumberRole };
        break;
    default:
        break;
    }
    fillTypes(roles);
}

void RippleContactData::fillTypes(const QList<int> &roles)
{
    m_TypeComboBox->clear();
    for (int role : roles)
        m_TypeComboBox->addItem(VCommunicationChannel::roleToString(role), role);
}

bool RippleContactData::hasInput()
{
    const QString forename = m_ForenameEdit->text();
    const QString surname = m_SurnameEdit->text();
    m_displayName = forename;
    if (!forename.isEmpty() && !surname.isEmpty())
        m_displayName += QLatin1Char(' ');
    m_displayName += surname;
    return m_EmailEdit->isModified() || !m_displayName.isEmpty();
}

void RippleContactData::slotNext()
{
    if (hasInput())
        save();
    report();
}

void RippleContactData::slotCancel()
{
    report();
}

void RippleContactData::slotSetFocus()
{
    m_ForenameEdit->setFocus();
}

void RippleContactData::report()
{
    if (!m_frameMode) {
        VComponentCommunication::emitRippleGoTo(4);
        return;
    }
    VComponentCommunication::emitRippleContactVoipStatus(3);
    deleteLater();
}

void RippleContactData::save()
{
    VDEBUG("RippleContactData") << "Save contact:" << m_contact;
    if (!m_displayName.isEmpty())
        m_contact.setNickname(m_displayName);
    if (!m_ForenameEdit->text().isEmpty())
        m_contact.setForename(m_ForenameEdit->text());
    if (!m_SurnameEdit->text().isEmpty())
        m_contact.setSurname(m_SurnameEdit->text());

    const QString email = m_EmailEdit->text();
    if (email != m_originalEmail) {
        if (!m_originalEmail.isEmpty())
            m_contact.removeCommunicationChannel(Vo::Email, m_originalEmail, QString());
        if (!email.isEmpty()) {
            VCommunicationChannel channel;
            channel.setContact(m_contact);
            channel.setType(Vo::Email);
            channel.setId(email);
            channel.setScope(Vo::LocalChannelScope);
            channel.setDefault(Vo::DefaultChannel);
            channel.setStatus(Vo::CommunicationChannelStatus(4));
            channel.setRole(Vo::PrivateEmailRole);
            channel.setAccountId(QStringLiteral("local"));
            m_contact.addOrUpdateCommunicationChannel(channel);
        }
        m_originalEmail = email;
    }

    const int index = m_TypeComboBox->currentIndex() < 0 ? 0 : m_TypeComboBox->currentIndex();
    const int role = m_TypeComboBox->count() > 0 ? m_TypeComboBox->itemData(index).toInt() : -1;
    const Vo::CommunicationChannelType type = VCommunicationChannel::roleToType(role);
    if (role != m_role) {
        m_role = role;
        if (type != Vo::CommunicationChannelUnknown) {
            VCommunicationChannel channel;
            channel.setContact(m_contact);
            channel.setId(m_channelId);
            channel.setRole(Vo::ContactModelRoles(role));
            channel.setAccountId(QStringLiteral("local"));
            channel.setType(type);
            channel.setStatus(Vo::CommunicationChannelStatus(4));
            VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::NoSenderId);
        }
    }

    // A number saved as mobile is no landline any more, and the other way round. Other numbers
    // of the contact, and anything for an e-mail role, stay as they are.
    Vo::CommunicationChannelType other = Vo::CommunicationChannelUnknown;
    if (type == Vo::LandlinePhone)
        other = Vo::MobilePhone;
    else if (type == Vo::MobilePhone)
        other = Vo::LandlinePhone;
    if (other != Vo::CommunicationChannelUnknown) {
        const QList<VCommunicationChannel> channels = m_contact.communicationChannelList(other);
        for (const VCommunicationChannel &channel : channels) {
            if (channel.id() == m_channelId)
                m_contact.removeCommunicationChannel(other, channel.id(), QString());
        }
    }

    if (!m_displayName.isEmpty()) {
        m_contact.addTag(QStringLiteral("all"), Vo::TagOptions(3));
        m_contact.addTag(QStringLiteral("contactlist"), Vo::TagOptions(3));
        m_contact.addTag(QStringLiteral("addressbook"), Vo::TagOptions(2));
        m_contact.removeValue(Vo::InternalDeleteAfterLogoutRole);
    } else {
        VDEBUG("RippleContactData") << "Name is empty!";
        if (!email.isEmpty())
            m_contact.setNickname(email);
    }
    VDEBUG("RippleContactData") << "Contact saved:" << m_contact;
}

} // namespace vorlyn
