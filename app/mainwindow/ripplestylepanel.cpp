#include "ripplestylepanel.h"

#include "ripplecontactdata.h"
#include "rippleinformation.h"
#include "ripplemydata.h"
#include "ripplesavechannel.h"
#include "ripplesavequestion.h"
#include "vapplicationplugininterface.h"
#include "vapplicationpluginloader.h"
#include "vcommmain.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vsettings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

namespace vorlyn {

namespace {

// Application ids of the plug-ins the panel hands work to.
constexpr quint16 ripplePanelChatPlugin = 4;
constexpr quint16 ripplePanelSmsPlugin = 18;
constexpr quint16 ripplePanelSlideshowPlugin = 40;
constexpr quint16 ripplePanelWebFolderPlugin = 58;

// Whether the own name check ran in this program run.
bool s_ownNameChecked = false;

QVariant ripplePanelSetting(const QString &key, const QVariant &defaultValue)
{
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.beginGroup(QStringLiteral("ripple"));
    return settings.value(key, defaultValue);
}

// The contact runs a desktop client that is online on the service.
bool ripplePanelSlideshowUsable(const VContact &contact)
{
    if (!VApplicationPluginLoader::instance()->isPluginLoaded(ripplePanelSlideshowPlugin)
        || !contact.isValid())
        return false;
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList({ Vo::VorlynRovedavov }, QString());
    for (const VCommunicationChannel &channel : channels) {
        const int status = int(channel.status());
        const int client = int(channel.clientType());
        if (channel.isValid() && status != Vo::ChannelOffline
            && status != Vo::ChannelWaitingForAuthorization && status != 65535 && client != 0
            && client < Vo::Web)
            return true;
    }
    return false;
}

bool ripplePanelWebFolderUsable(const VContact &contact)
{
    if (!VApplicationPluginLoader::instance()->isPluginLoaded(ripplePanelWebFolderPlugin)
        || !contact.isValid())
        return false;
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList({ Vo::Email }, QString());
    for (const VCommunicationChannel &channel : channels) {
        if (channel.isValid())
            return true;
    }
    return false;
}

} // namespace

rippleStylePanel::rippleStylePanel(QWidget *parent)
    : VStackedWidget(parent)
{
    m_myData = new RippleMyData(this);
    m_saveQuestion = new RippleSaveQuestion(this);
    m_saveChannel = new RippleSaveChannel(this);
    m_contactData = new RippleContactData(this);
    m_information = new RippleInformation(this);
    for (QWidget *page : { static_cast<QWidget *>(m_myData), static_cast<QWidget *>(m_saveQuestion),
             static_cast<QWidget *>(m_saveChannel), static_cast<QWidget *>(m_contactData),
             static_cast<QWidget *>(m_information) })
        addWidget(page);

    m_rippleWidgets = VApplicationPluginLoader::instance()->rippleWidgets();
    for (const QPointer<QWidget> &widget : std::as_const(m_rippleWidgets)) {
        if (widget)
            addWidget(widget);
    }

    VComponentCommunication *bus = VComponentCommunication::instance();
    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(bus, &VComponentCommunication::rippleInformationPage, this,
        &rippleStylePanel::showChatInformation);
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms), this,
        &rippleStylePanel::openSms);
    connect(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail),
        this, &rippleStylePanel::openEmail);
    connect(bus, &VComponentCommunication::rippleGoTo, this, &rippleStylePanel::gotoNext);
    connect(bus, qOverload<quint16, qint32>(&VComponentCommunication::rippleGoToWidget), this,
        &rippleStylePanel::gotoWidget);
    connect(
        bus, &VComponentCommunication::rippleAddContact, this, &rippleStylePanel::showOtherProfile);
    connect(bus, &VComponentCommunication::rippleSendPicture, this,
        &rippleStylePanel::openRippleSendPicture);
    connect(bus, &VComponentCommunication::rippleSendScreenshot, this,
        &rippleStylePanel::openRippleSendScreenshot);
}

rippleStylePanel::~rippleStylePanel()
{
    // The plug-ins' widgets belong to their plug-ins and outlive the panel.
    for (const QPointer<QWidget> &widget : std::as_const(m_rippleWidgets)) {
        if (!widget)
            continue;
        removeWidget(widget);
        widget->setParent(nullptr);
    }
}

RippleMyData *rippleStylePanel::myDataPage() const
{
    return m_myData;
}

RippleSaveQuestion *rippleStylePanel::saveQuestionPage() const
{
    return m_saveQuestion;
}

RippleSaveChannel *rippleStylePanel::saveChannelPage() const
{
    return m_saveChannel;
}

RippleContactData *rippleStylePanel::contactDataPage() const
{
    return m_contactData;
}

RippleInformation *rippleStylePanel::informationPage() const
{
    return m_information;
}

QString rippleStylePanel::saveNumberTitle()
{
    return QCoreApplication::translate("rippleStylePanel", "Save Number?");
}

QString rippleStylePanel::saveEmailTitle()
{
    return QCoreApplication::translate("rippleStylePanel", "Save E-Mail?");
}

QString rippleStylePanel::titleFor(const VCommunicationChannel &channel)
{
    return channel.type() == Vo::Email ? saveEmailTitle() : saveNumberTitle();
}

void rippleStylePanel::resetOwnNameCheck()
{
    s_ownNameChecked = false;
}

QWidget *rippleStylePanel::firstPluginWidget(quint16 pluginId)
{
    VApplicationPluginInterface *plugin = VApplicationPluginLoader::instance()->plugin(pluginId);
    if (!plugin)
        return nullptr;
    const QList<QPointer<QWidget>> widgets = plugin->rippleWidgets();
    return widgets.isEmpty() ? nullptr : widgets.first().data();
}

void rippleStylePanel::showPage(QWidget *page, bool focus)
{
    if (!page || indexOf(page) < 0)
        return;
    setCurrentWidget(page);
    if (focus)
        page->setFocus();
}

void rippleStylePanel::gotoNext(int step)
{
    switch (step) {
    case 0:
        switch (m_type) {
        case MailWithContactData:
            openEmail(m_channel, VComponentLauncher::SendAddContactAndChatInvitation);
            break;
        case MailAboutService:
            mailAboutService();
            break;
        case SendScreenshot:
            screenshotOrPictures(true);
            break;
        case SendPictures:
            screenshotOrPictures(false);
            break;
        case SendSms:
            showPage(firstPluginWidget(ripplePanelSmsPlugin), true);
            break;
        default:
            break;
        }
        break;
    case 1:
        setCurrentWidget(m_saveQuestion);
        m_saveQuestion->setChannel(m_channel);
        break;
    case 2:
        m_contactData->setChannel(m_channel);
        m_contactData->setType(m_type);
        showPage(m_contactData, true);
        break;
    case 3:
        m_saveChannel->setChannel(m_channel);
        m_saveChannel->setType(m_type);
        showPage(m_saveChannel, true);
        break;
    case 4:
        if (m_type == MailAboutService
            && !ripplePanelSetting(QStringLiteral("nochatinfo"), false).toBool()) {
            VComponentCommunication::emitRippleInformationPage();
            break;
        }
        VComponentCommunication::emitGoBackToContactList();
        break;
    default:
        break;
    }
}

void rippleStylePanel::gotoWidget(quint16 pluginId, qint32 index)
{
    VApplicationPluginInterface *plugin = VApplicationPluginLoader::instance()->plugin(pluginId);
    if (!plugin)
        return;
    const QList<QPointer<QWidget>> widgets = plugin->rippleWidgets();
    if (index < 0 || index >= widgets.size())
        return;
    showPage(widgets.at(index), false);
}

void rippleStylePanel::openSms(const VCommunicationChannel &channel)
{
    m_channel = channel;
    m_myData->setMailNoteVisible(false);
    m_type = SendSms;
    if (!VorlynUtilities::isPhoneNum(channel.id())) {
        VComponentLauncher::emitOpenSms();
        return;
    }
    VComponentCommunication::emitRippleSmsChangeNumber(channel);
    showPage(firstPluginWidget(ripplePanelSmsPlugin), true);
}

void rippleStylePanel::openEmail(
    const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler)
{
    if (handler != VComponentLauncher::SendAddContactAndChatInvitation
        && handler != VComponentLauncher::SendChatInvitation)
        return;
    if (handler == VComponentLauncher::SendAddContactAndChatInvitation)
        m_type = MailWithContactData;
    m_channel = channel;
    m_myData->setMailNoteVisible(true);
    if (!channel.contact().hasTag(QStringLiteral("all")) && confirmOwnProfile())
        return;
    m_type = MailAboutService;
    mailAboutService();
}

void rippleStylePanel::mailAboutService()
{
    const bool mailAbout = ripplePanelSetting(QStringLiteral("MailAboutVorlyn"), true).toBool();
    QWidget *chat = firstPluginWidget(ripplePanelChatPlugin);
    if (!chat)
        return;
    if (mailAbout) {
        showPage(chat, false);
        return;
    }
    VComponentCommunication::emitRippleSystemMail(m_channel);
    if (m_channel.contact().hasTag(QStringLiteral("all")))
        VComponentCommunication::emitGoBackToContactList();
    else
        VComponentCommunication::emitRippleGoTo(1);
}

void rippleStylePanel::openRippleSendPicture(const VCommunicationChannel &channel)
{
    m_channel = channel;
    screenshotOrPictures(false);
}

void rippleStylePanel::openRippleSendScreenshot(const VCommunicationChannel &channel)
{
    m_channel = channel;
    screenshotOrPictures(true);
}

bool rippleStylePanel::checkOnline() const
{
    if (VCommMain::instance().isOnline())
        return true;
    VMessageBox::information(nullptr, QString(),
        QCoreApplication::translate("rippleStylePanel",
            "<b>Offline</b><br>This will not work while your offline.", "messagebox if offline"),
        QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

void rippleStylePanel::screenshotOrPictures(bool screenshot)
{
    if (!checkOnline())
        return;
    m_type = screenshot ? SendScreenshot : SendPictures;
    if (confirmOwnProfile())
        return;
    const VContact contact = m_channel.contact();
    if (ripplePanelSlideshowUsable(contact)) {
        if (screenshot)
            VComponentLauncher::emitOpenSlideshowWithScreenshot(contact);
        else
            VComponentLauncher::emitOpenSlideshow(contact);
        VComponentCommunication::emitGoBackToContactList();
    } else if (ripplePanelWebFolderUsable(contact)) {
        if (screenshot)
            VComponentLauncher::emitOpenGallerySenderWithScreenshot(contact);
        else
            VComponentLauncher::emitOpenGallerySender(contact);
    } else {
        VComponentCommunication::emitGoBackToContactList();
    }
}

void rippleStylePanel::showOtherProfile(VComponentCommunication::AddContactHandler)
{
    m_contactData->setChannel(m_channel);
    m_contactData->setType(m_type);
    showPage(m_contactData, true);
}

void rippleStylePanel::showChatInformation()
{
    setCurrentWidget(m_information);
    m_information->startAutoClose();
}

bool rippleStylePanel::confirmOwnProfile()
{
    if (s_ownNameChecked)
        return false;
    s_ownNameChecked = true;
    if (ripplePanelSetting(QStringLiteral("needconfirm"), true).toBool()
        && VContact::currentUser().forename().isEmpty()) {
        setCurrentWidget(m_myData);
        return true;
    }
    return false;
}

void rippleStylePanel::setFoucsToWidget()
{
    QWidget *page = currentWidget();
    if (isVisible() && page && !page->hasFocus())
        page->setFocus(Qt::ActiveWindowFocusReason);
}

void rippleStylePanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Left)
        VComponentCommunication::emitGoBackToContactList();
    VStackedWidget::keyPressEvent(event);
}

void rippleStylePanel::showEvent(QShowEvent *event)
{
    VStackedWidget::showEvent(event);
    if (isVisible())
        QTimer::singleShot(1000, this, &rippleStylePanel::setFoucsToWidget);
}

} // namespace vorlyn
