#include "ripplesavechannel.h"

#include "ripplestylepanel.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcontactfilterpopup.h"
#include "vfont.h"
#include "vstyle.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSet>

namespace vorlyn {

RippleSaveChannel::RippleSaveChannel(QWidget *parent)
    : RippleSaveChannel(parent, false)
{
    VStyle::induceSpecialStyling(frame, VStyle::VSpecialStylingType(1010));
}

RippleSaveChannel::RippleSaveChannel(QWidget *parent, bool frameMode)
    : QWidget(parent)
    , m_frameMode(frameMode)
{
    setupUi(this);
    vlabel->setFontType(VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::DarkGray));
    vlabel_2->setFontType(
        VFont::VFontType(VFont::LittleBigger | VFont::Bold | VFont::Medium | VFont::Blue));
    vlabel_3->setFontType(VFont::Headline);
    vlabel_4->setFontType(VFont::Headline);
    for (QAbstractButton *button : buttonBox->buttons()) {
        VStyle::induceSpecialStyling(button, VStyle::VSpecialStylingType(1007));
        VFont::adapt(button, VFont::VFontType(VFont::Ripple | VFont::White));
    }

    connect(buttonBox->button(QDialogButtonBox::Save), &QAbstractButton::clicked, this,
        &RippleSaveChannel::save);
    connect(buttonBox->button(QDialogButtonBox::Cancel), &QAbstractButton::clicked, this,
        &RippleSaveChannel::cancel);
    m_ContactLineEdit->showEraseButton(false);
    connect(m_ContactLineEdit, &QLineEdit::textEdited, this, &RippleSaveChannel::lineEditChanged);
    contactChanged(VContact());
}

RippleSaveChannel::~RippleSaveChannel()
{
    delete m_popup;
}

VContactFilterPopup *RippleSaveChannel::popup() const
{
    return m_popup;
}

RippleSaveChannel *RippleSaveChannel::create(QWidget *container, const VContact &contact)
{
    auto *page = new RippleSaveChannel(container, true);
    delete container->layout();
    auto *layout = new QGridLayout(container);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    page->setObjectName(QStringLiteral("RippleContactDataFrame"));
    page->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    page->setChannel(contact.defaultCommunicationChannel(Vo::LandlinePhone));
    page->m_roles = VCommunicationChannel::rolesFromChannelType(Vo::LandlinePhone)
        + VCommunicationChannel::rolesFromChannelType(Vo::MobilePhone);
    page->contactChanged(VContact());
    return page;
}

void RippleSaveChannel::setChannel(const VCommunicationChannel &channel)
{
    m_channel = channel;
    vlabel->setText(rippleStylePanel::titleFor(channel));
    m_ContactLineEdit->clear();
    vlabel_2->setText(channel.id());
    buttonBox->button(QDialogButtonBox::Save)->setEnabled(false);
    contactChanged(VContact());
}

void RippleSaveChannel::setType(int kind)
{
    m_roles.clear();
    switch (kind) {
    case rippleStylePanel::MailAboutService:
    case rippleStylePanel::SendScreenshot:
    case rippleStylePanel::SendPictures:
        m_roles = VCommunicationChannel::rolesFromChannelType(Vo::Email);
        break;
    case rippleStylePanel::SendSms:
        m_roles = VCommunicationChannel::rolesFromChannelType(Vo::MobilePhone);
        break;
    default:
        break;
    }
    contactChanged(VContact());
}

void RippleSaveChannel::lineEditChanged(const QString &text)
{
    contactChanged(VContact());
    if (!m_popup) {
        m_popup = new VContactFilterPopup();
        connect(m_popup, &VContactFilterPopup::contactSelected, this,
            &RippleSaveChannel::contactChanged, Qt::QueuedConnection);
    }
    if (text.isEmpty()) {
        m_popup->hide();
        return;
    }
    m_popup->setFilterTerm(text);
    if (!m_popup->isVisible())
        m_popup->popup(m_ContactLineEdit, QPoint(0, 0));
}

void RippleSaveChannel::contactChanged(const VContact &contact)
{
    m_contact = contact;
    buttonBox->button(QDialogButtonBox::Save)->setEnabled(contact.isValid());
    m_TypeComboBox->clear();
    if (!contact.isValid())
        return;

    QSet<int> taken;
    const QList<VCommunicationChannel> channels = contact.communicationChannelList(
        { Vo::LandlinePhone, Vo::MobilePhone, Vo::Email }, QString());
    for (const VCommunicationChannel &channel : channels)
        taken.insert(int(channel.role()));

    // Each kind has a first and a second role; only the next free one of a kind is offered.
    static const int pairs[][2]
        = { { 532, 533 }, { 632, 633 }, { 534, 535 }, { 634, 635 }, { 536, 537 }, { 636, 637 } };
    QList<int> candidates = m_roles;
    for (const auto &pair : pairs) {
        const bool first = taken.contains(pair[0]);
        const bool second = taken.contains(pair[1]);
        if (!first || second)
            candidates.removeAll(pair[1]);
        if (first)
            candidates.removeAll(pair[0]);
    }
    for (int role : std::as_const(candidates))
        m_TypeComboBox->addItem(VCommunicationChannel::roleToString(role), role);
    m_ContactLineEdit->setText(contact.nickname());
}

void RippleSaveChannel::save()
{
    if (!m_contact.isValid())
        return;
    const int index = m_TypeComboBox->currentIndex() < 0 ? 0 : m_TypeComboBox->currentIndex();
    const int role = m_TypeComboBox->count() > 0 ? m_TypeComboBox->itemData(index).toInt() : -1;
    const Vo::CommunicationChannelType type = VCommunicationChannel::roleToType(role);
    if (type != Vo::CommunicationChannelUnknown) {
        VCommunicationChannel channel;
        channel.setContact(m_contact);
        channel.setId(m_channel.id());
        channel.setRole(Vo::ContactModelRoles(role));
        channel.setAccountId(QStringLiteral("local"));
        channel.setType(type);
        VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::NoSenderId);
    }
    report();
}

void RippleSaveChannel::cancel()
{
    report();
}

void RippleSaveChannel::report()
{
    if (m_popup)
        m_popup->deleteLater();
    if (!m_frameMode) {
        VComponentCommunication::emitRippleGoTo(4);
        return;
    }
    VComponentCommunication::emitRippleContactVoipStatus(3);
    deleteLater();
}

} // namespace vorlyn
