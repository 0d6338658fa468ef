#include "vcontactfilter.h"

#include "vapplicationpluginloader.h"
#include "vbutton.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vcontactfiltermenu.h"
#include "vcountry.h"
#include "vcountrycombo.h"
#include "vdebug.h"
#include "vfont.h"
#include "vknownphonenumbers.h"
#include "vlineedit.h"
#include "vmandatorconfig.h"
#include "vorlynutilities.h"
#include "vphoneinfo.h"
#include "vphoneparser.h"
#include "vprotocolextendedprofile.h"
#include "vsharedtext.h"
#include "vstyle.h"
#include "vtooltip.h"

#include <QBoxLayout>
#include <QMenu>
#include <QTimerEvent>

#include <chrono>

namespace vorlyn {

namespace {

// Application ids of the plug-ins whose buttons and entries the row offers.
constexpr quint16 VContactFilter_chatPlugin = 4;
constexpr quint16 VContactFilter_paymentPlugin = 39;
constexpr quint16 VContactFilter_webDrivePlugin = 53;
constexpr quint16 VContactFilter_webFolderPlugin = 58;
constexpr quint16 VContactFilter_webWidgetPlugin = 64;

// The style's own file-transfer icon.
constexpr int VContactFilter_fileTransferIcon = QStyle::SP_CustomBase + 117;

// The action popup opens only for a text of at least this many characters.
constexpr int VContactFilter_popupLength = 5;
// A telephone number needs at least this many characters to be offered a call or an SMS.
constexpr int VContactFilter_numberLength = 7;

qint64 VContactFilter_steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

VButton *VContactFilter_pictureButton(QWidget *parent, const QString &picture)
{
    auto *button = new VButton(parent);
    const QPixmap pixmap(picture);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(pixmap.size());
    button->setShadeIconAtHover(true);
    return button;
}

} // namespace

VContactFilter::VContactFilter(QWidget *parent, VorlynMainView *mainView)
    : QWidget(parent)
    , m_clock(&VContactFilter_steadyMs)
{
    setAutoFillBackground(false);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    outer->addLayout(row);

    m_lineEdit = new VLineEdit(this);
    m_lineEdit->showEraseButton(true);
    VStyle::induceSpecialStyling(m_lineEdit, VStyle::VSpecialStylingType(1001));
    m_lineEdit->setFont(VFont::font(VFont::Bodytext_small));
    m_lineEdit->setTextColor(Qt::black);
    m_lineEdit->setDefaultTextColor(Qt::black);
    m_lineEdit->setFocusPolicy(Qt::ClickFocus);
    m_lineEdit->setDefaultText(tr("Filter contacts"));
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lineEdit->setMinimumHeight(20);
    m_lineEdit->setToolTip(VToolTip::compose(
        tr("Enter some characters from a nickname, forename or surname or a whole tag. You can "
           "also use the ? sign for one or * for many characters."),
        QStringLiteral(":/loupe-14x14.png")));
    m_lineEdit->setFocus(Qt::OtherFocusReason);

    // The text as typed goes out first, then the trimmed text from filterTextChanged.
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VContactFilter::filter);
    connect(m_lineEdit, &QLineEdit::textChanged, this, &VContactFilter::filterTextChanged);
    connect(
        m_lineEdit, &VLineEdit::onDropDownSelected, this, &VContactFilter::countryDropDownSelected);
    connect(
        m_lineEdit, &VLineEdit::onDropDownPopupShow, this, &VContactFilter::doOnDropDownPopupShow);
    connect(
        m_lineEdit, &VLineEdit::onDropDownPopupHide, this, &VContactFilter::doOnDropDownPopupHide);

    m_countryModel = new VCountryComboModel(this, true, false);
    m_countryListDelegate = new VCountryComboDelegate(this, false);
    m_countryFieldDelegate = new VCountryComboDelegate(this, true);
    m_countryView = new VCountryComboView(nullptr);
    m_countryView->setItemDelegate(m_countryListDelegate);
    m_countryView->setModel(m_countryModel);
    m_phoneParser = new VPhoneParser(this);

    m_searchButton = VContactFilter_pictureButton(this, QStringLiteral(":/search-30x30.png"));
    m_searchButton->setToolTip(VToolTip::standard(VToolTip::stAddContact));
    m_searchButton->setProperty("searchId", 0);
    connect(m_searchButton, &QAbstractButton::clicked, this, &VContactFilter::onAddContact);

    VApplicationPluginLoader *plugins = VApplicationPluginLoader::instance();
    if (plugins->isPluginLoaded(VContactFilter_chatPlugin)) {
        m_multiButton
            = VContactFilter_pictureButton(this, QStringLiteral(":/multi_icon_chat-24x24.png"));
        m_multiButton->setToolTip(VToolTip::compose(tr("Show Multi Contact Communication Dialog"),
            QStringLiteral(":/multi_icon_chat-24x24.png")));
        connect(m_multiButton, &QAbstractButton::clicked, this, &VContactFilter::onShowMultiMenu);
    }

    if (plugins->isPluginLoaded(VContactFilter_webFolderPlugin)
        && plugins->isPluginLoaded(VContactFilter_webDrivePlugin)
        && VMandatorConfig::instance(nullptr)->isWebfolderActive()) {
        m_webFolderButton
            = VContactFilter_pictureButton(this, QStringLiteral(":/webfolder-24x24.png"));
        m_webFolderButton->setToolTip(VToolTip::standard(VToolTip::stWebfolder));
        connect(m_webFolderButton, &QAbstractButton::clicked, VComponentLauncher::instance(),
            [] { Q_EMIT VComponentLauncher::instance()->openWebfolder(); });
    }

    m_moreMenu = new QMenu(this);
    m_moreButton = new VButton(this);
    m_moreButton->setText(tr("More"));
    m_moreButton->setDrawTextAsLink(true);
    m_moreButton->setUnderlineAtHover(true);
    m_moreButton->setToolTip(VToolTip::compose(
        tr("Click here to perform more actions"), QStringLiteral(":/vorlyn-24x24.png")));
    m_moreButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_moreButton->setArrowType(Qt::DownArrow);
    m_moreButton->setFont(VFont::font(VFont::Bold));
    m_moreButton->setMenu(m_moreMenu);
    connect(m_moreMenu, &QMenu::aboutToShow, this, &VContactFilter::onAboutToShowMoreMenu);
    buildMoreMenu();

    row->addSpacerItem(new QSpacerItem(3, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));
    row->addWidget(m_lineEdit);
    row->addWidget(m_searchButton);
    if (m_multiButton)
        row->addWidget(m_multiButton);
    if (m_webFolderButton)
        row->addWidget(m_webFolderButton);
    row->addWidget(m_moreButton);
    row->addSpacerItem(new QSpacerItem(5, 1, QSizePolicy::Fixed, QSizePolicy::Fixed));

    buildActionMenu();

    m_mainView = mainView;
}

VContactFilter::~VContactFilter()
{
    if (m_timerId > 0)
        killTimer(m_timerId);
    // Neither has a parent: the country list is lent to the field, the popup only to its anchor
    // while it is open.
    delete m_countryView;
    delete m_actionMenu;
}

void VContactFilter::buildMoreMenu()
{
    VComponentLauncher *launcher = VComponentLauncher::instance();
    VApplicationPluginLoader *plugins = VApplicationPluginLoader::instance();

    m_settingsAction = m_moreMenu->addAction(QIcon(QStringLiteral(":/settings-16x16.png")),
        tr("Settings"), this, &VContactFilter::onShowSettings);
    m_settingsAction->setToolTip(
        VToolTip::compose(tr("Show Settings dialog"), QStringLiteral(":/settings-24x24.png")));

    if (plugins->isPluginLoaded(VContactFilter_paymentPlugin)) {
        m_moreMenu->addAction(QIcon(QStringLiteral(":/cl_buy_icon_blue-16x16.png")),
            VSharedText::vorlynStore(), this, &VContactFilter::onOpenVorlynStore);
    }
    m_moreMenu->addSeparator();

    m_historyAction = m_moreMenu->addAction(QIcon(QStringLiteral(":/infocenter-16x16.png")),
        tr("History"), this, &VContactFilter::showHistrory);
    m_historyAction->setToolTip(
        VToolTip::compose(tr("Show history"), QStringLiteral(":/infocenter-24x24.png")));

    m_addressBookAction = m_moreMenu->addAction(
        QIcon(QStringLiteral(":/adressbook-16x16.png")), tr("Address Book"));
    m_addressBookAction->setToolTip(
        VToolTip::compose(tr("Show Address Book"), QStringLiteral(":/adressbook-24x24.png")));
    connect(m_addressBookAction, &QAction::triggered, launcher,
        [launcher] { Q_EMIT launcher->openAdressManager(); });

    m_onlineSeparator = m_moreMenu->addSeparator();

    m_mailAction
        = m_moreMenu->addAction(QIcon(QStringLiteral(":/mail-16x16.png")), tr("Vorlyn mail"));
    m_mailAction->setToolTip(
        VToolTip::compose(tr("Go to Vorlyn mail"), QStringLiteral(":/mail-24x24.png")));
    connect(
        m_mailAction, &QAction::triggered, launcher, [launcher] { Q_EMIT launcher->openEmail(); });

    if (plugins->isPluginLoaded(VContactFilter_paymentPlugin)) {
        m_moreMenu->addAction(QIcon(QStringLiteral(":/payment-16x16.png")),
            VSharedText::creditAccount(), this, &VContactFilter::onShowCreditAccount);
    }

    m_inviteAction = m_moreMenu->addAction(
        QIcon(QStringLiteral(":/invitefriends-16x16.png")), tr("Invite friends"));
    m_inviteAction->setToolTip(VToolTip::compose(
        tr("Invite your friends to vorlyn"), QStringLiteral(":/invitefriends-24x24.png")));
    connect(m_inviteAction, &QAction::triggered, launcher,
        [launcher] { Q_EMIT launcher->openInviteFriendsDialog(); });

    if (plugins->isPluginLoaded(VContactFilter_webWidgetPlugin)
        && VMandatorConfig::instance(nullptr)->isWidgetActive()) {
        m_webWidgetAction
            = m_moreMenu->addAction(QIcon(QStringLiteral(":/widget-16x16.png")), tr("WebWidget"));
        m_webWidgetAction->setToolTip(VToolTip::standard(VToolTip::stWidget));
        connect(m_webWidgetAction, &QAction::triggered, launcher,
            [launcher] { Q_EMIT launcher->openWebWidget(); });
    }
}

void VContactFilter::buildActionMenu()
{
    using Flag = VContactFilterMenu::VisibilityFlag;
    m_actionMenu = new VContactFilterMenu(nullptr);
    m_searchAction = m_actionMenu->addAction(QIcon(QStringLiteral(":/messengersuche-60x60.png")),
        tr("Search in vorlyn..."), Flag::vfEmail | Flag::vfOther);
    m_actionMenu->addSeparator(Flag::vfEmail);
    m_chatAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/rovedavov-16x16.png")), tr("Chat now"), Flag::vfEmail);
    m_sendFileAction = m_actionMenu->addAction(
        VStyle::standardIcon(VStyle::VStyleStandardPixmap(VContactFilter_fileTransferIcon)),
        tr("Send file"), Flag::vfEmail);
    m_callAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/voip-24x24.png")), tr("Call now"), Flag::vfNumber);
    m_smsAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/sms-16x16.png")), tr("Send sms"), Flag::vfNumber);
    m_sendPictureAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/pictures-24x24.png")), tr("Send picture"), Flag::vfEmail);
    m_sendScreenshotAction = m_actionMenu->addAction(
        QIcon(QStringLiteral(":/screenshot-24x24.png")), tr("Send screenshot"), Flag::vfEmail);
    connect(m_actionMenu, &VContactFilterMenu::triggered, this, &VContactFilter::actionTriggered);
}

VLineEdit *VContactFilter::lineEdit() const
{
    return m_lineEdit;
}

void VContactFilter::installEventFilters(QObject *filter)
{
    if (m_lineEdit)
        m_lineEdit->installEventFilter(filter);
    installEventFilter(filter);
}

void VContactFilter::setClearingTimer(int clearAfterMs, int tickMs, Clock clock)
{
    m_clearAfterMs = clearAfterMs;
    m_tickMs = tickMs;
    m_clock = clock ? std::move(clock) : Clock(&VContactFilter_steadyMs);
}

void VContactFilter::clearFilter()
{
    m_lineEdit->clear();
}

bool VContactFilter::countryViewVisible() const
{
    return m_countryView && m_countryView->isVisible();
}

void VContactFilter::popupWhenNoMatches()
{
    const QString text = m_lineEdit->text();
    if (!text.isEmpty() && text.size() >= VContactFilter_popupLength && m_noContactMatches)
        m_actionMenu->popupOnWidget(m_lineEdit, QPoint(), true);
}

void VContactFilter::setNoContactMatches(bool empty)
{
    m_noContactMatches = empty;
    if (!countryViewVisible() && m_lineEdit->text().size() >= VContactFilter_popupLength && empty) {
        m_actionMenu->popupOnWidget(m_lineEdit, QPoint(), true);
    } else if (m_actionMenu->isVisible() && !empty) {
        m_actionMenu->hide();
    }
}

void VContactFilter::doOnDropDownPopupShow()
{
    m_actionMenu->hide();
}

void VContactFilter::doOnDropDownPopupHide()
{
    popupWhenNoMatches();
}

void VContactFilter::filterTextChanged(QString text)
{
    const QString trimmed = text.trimmed();

    if (m_timerId <= 0 && !trimmed.isEmpty()) {
        m_timerId = startTimer(m_tickMs);
    } else if (m_timerId > 0 && trimmed.isEmpty()) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
    m_lastEdit = m_clock();

    if (trimmed.isEmpty()) {
        Q_EMIT filter(QString());
        m_lineEdit->setDropDownIndex(-1);
        m_lineEdit->setLeftIcon(QPixmap());
        m_lineEdit->hideDropDownPopup();
        m_actionMenu->hide();
        return;
    }

    Q_EMIT filter(trimmed);
    const bool email = VorlynUtilities::isEmail(trimmed);
    if (!m_internationalNumber && m_lineEdit->currentDropDownIndex(nullptr) == -1 && !email)
        hideCountryDropDown();

    if (email)
        m_actionMenu->setVisibilityFlag(VContactFilterMenu::vfEmail);
    else if (VorlynUtilities::isPhoneNum(trimmed) && trimmed.size() >= VContactFilter_numberLength)
        m_actionMenu->setVisibilityFlag(VContactFilterMenu::vfNumber);
    else
        m_actionMenu->setVisibilityFlag(VContactFilterMenu::vfOther);

    if (countryViewVisible() || trimmed.size() < VContactFilter_popupLength
        || !m_noContactMatches) {
        if (m_actionMenu->isVisible() && trimmed.size() < VContactFilter_popupLength)
            m_actionMenu->hide();
    } else {
        m_actionMenu->popupOnWidget(m_lineEdit, QPoint(), true);
    }
}

void VContactFilter::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId || m_timerId <= 0) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_clock() - m_lastEdit > m_clearAfterMs) {
        killTimer(m_timerId);
        m_timerId = -1;
        m_lineEdit->clear();
    }
}

void VContactFilter::bindParser(const VCountry &country)
{
    m_phoneParser->setIntPrefixUser(QString());
    m_phoneParser->setCountryCode(country.countryCode());
    m_phoneParser->setIntPrefix(country.internationalPrefix());
    m_phoneParser->setNatPrefix(country.nationalPrefix());
}

int VContactFilter::countryRowOfNumber(const VPhoneInfo &info, int start) const
{
    const QString code = info.countryCode();
    // Several countries share the codes 1 and 7; the number means the largest of them.
    if (code == QLatin1String("1"))
        return m_lineEdit->findDataInDropDown(
            QStringLiteral("US"), VCountryComboModel::IsoRole, Qt::MatchCaseSensitive);
    if (code == QLatin1String("7"))
        return m_lineEdit->findDataInDropDown(
            QStringLiteral("RU"), VCountryComboModel::IsoRole, Qt::MatchCaseSensitive);
    if (!code.isEmpty())
        return m_lineEdit->findDataInDropDown(
            code, VCountryComboModel::DiallingCodeRole, Qt::MatchCaseSensitive);
    return start;
}

void VContactFilter::showCountryDropDown()
{
    m_lineEdit->setDropDown(
        m_countryModel, m_countryFieldDelegate, m_countryView, VLineEdit::DropDownLeft, true);
    const VCountry current = VCountry::current();
    const int currentRow = m_lineEdit->findDataInDropDown(
        current.isoCode(), VCountryComboModel::IsoRole, Qt::MatchCaseSensitive);

    bindParser(current);
    const QString text = m_lineEdit->text();
    const VPhoneInfo info = m_phoneParser->parse(text);
    m_internationalNumber = false;
    if (!info.valid() && !info.countryValid()) {
        m_lineEdit->setDropDownIndex(QModelIndex());
        return;
    }

    const int row = countryRowOfNumber(info, currentRow);
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1String("00"))) {
        // The number names its country itself: its flag only, no row to choose.
        const QPixmap flag
            = m_countryModel->index(row, 0).data(Qt::DecorationRole).value<QPixmap>();
        m_lineEdit->setDropDownIndex(QModelIndex());
        m_lineEdit->setLeftIcon(flag);
        m_internationalNumber = true;
    } else {
        m_lineEdit->setDropDownIndex(row);
    }
}

void VContactFilter::hideCountryDropDown()
{
    m_lineEdit->setDropDownIndex(QModelIndex());
    m_lineEdit->setLeftIcon(QPixmap());
    m_lineEdit->hideDropDownPopup();
    popupWhenNoMatches();
}

void VContactFilter::countryDropDownSelected(QModelIndex index)
{
    VCountry country(index.data(VCountryComboModel::IdRole).toInt());
    bindParser(country);
    const VPhoneInfo info = m_phoneParser->parse(m_lineEdit->text());
    QString typedPrefix;
    if ((info.valid() || info.countryValid()) && info.countryCode() != country.countryCode()) {
        // A number with its own prefix keeps its country, whatever was picked.
        const int row = countryRowOfNumber(info, index.row());
        country = VCountry(m_countryModel->index(row, 0).data(VCountryComboModel::IdRole).toInt());
        m_lineEdit->setDropDownIndex(row);
        typedPrefix = info.intPrefix();
    }
    bindParser(country);
    // The number's own country may dial abroad with another prefix than the one typed ("00"
    // typed, "011" in the United States): the typed one must still read as international, or
    // the number would be dialled as a national one of that country.
    if (!typedPrefix.isEmpty() && typedPrefix != QLatin1String("+"))
        m_phoneParser->setIntPrefixUser(typedPrefix);
}

void VContactFilter::actionTriggered(QAction *action)
{
    const QString typed = m_lineEdit->text();
    const QString text = typed.trimmed();
    VCommunicationChannel channel;

    if (action != m_searchAction) {
        if (VorlynUtilities::isEmail(text)) {
            VContact contact = VContact::contactOf(Vo::Email, QVariant(text), QString());
            if (contact.isValid()) {
                channel = contact.communicationChannel(Vo::Email, text);
            } else {
                // Someone no contact owns: a contact for this session only.
                contact = VContact::createNewContact(QString(), QString());
                contact.setValue(true, Vo::InternalDeleteAfterLogoutRole);
                contact.setNickname(text);
                channel.setContact(contact);
                channel.setType(Vo::Email);
                channel.setId(text);
                channel.setAccountId(QStringLiteral("local"));
                channel.setScope(Vo::LocalChannelScope);
                channel.setStatus(Vo::ChannelBusy);
                if (!contact.addOrUpdateCommunicationChannel(channel))
                    VDEBUG("app") << "The e-mail channel of a temporary contact was not stored";
            }
        } else if (text.size() >= VContactFilter_numberLength
            && VorlynUtilities::isPhoneNum(typed)) {
            const VPhoneInfo info = m_phoneParser->parse(typed);
            const VContact contact = VKnownPhonenumbers::instance()->contactOf(
                info.parsedNumber(), action == m_smsAction ? Vo::MobilePhone : Vo::LandlinePhone);
            if (info.valid() || info.countryValid()) {
                channel = contact.communicationChannel(Vo::LandlinePhone, info.parsedNumber());
                if (!channel.isValid())
                    channel = contact.communicationChannel(Vo::MobilePhone, info.parsedNumber());
            }
        }
    }

    if (action == m_searchAction) {
        VComponentLauncher::emitOpenSearchContactDialog(
            true, true, text, vprotocol_extendedprofile::ChatCommunityProfile);
    } else if (action == m_chatAction) {
        VComponentLauncher::emitOpenEmail(
            channel, VComponentLauncher::SendAddContactAndChatInvitation);
    } else if (action == m_sendFileAction) {
        VComponentLauncher::emitOpenFt(channel.contact());
    } else if (action == m_callAction) {
        VComponentLauncher::emitOpenPhone(channel);
    } else if (action == m_smsAction) {
        VComponentLauncher::emitOpenSms(channel);
    } else if (action == m_sendPictureAction) {
        VComponentCommunication::emitRippleSendPicture(channel);
    } else if (action == m_sendScreenshotAction) {
        VComponentCommunication::emitRippleSendScreenshot(channel);
    }

    m_lineEdit->setText(QString());
}

void VContactFilter::onAddContact()
{
    VMandatorConfig *branding = VMandatorConfig::instance(nullptr);
    if (!branding->isMandatorSearchActivated()) {
        VComponentLauncher::emitOpenSearchContactDialog(
            false, true, QString(), vprotocol_extendedprofile::ChatCommunityProfile);
        return;
    }
    if (!m_searchMenu) {
        m_searchMenu = new QMenu(this);
        QAction *search = m_searchMenu->addAction(QIcon(QStringLiteral(":/search-16x16.png")),
            tr("Add/Search in vorlyn"), this, &VContactFilter::onAddContact);
        search->setProperty("searchId", 1);
        branding->customizeSearchMenu(m_searchMenu);
    }
    const QObject *from = sender();
    const QVariant searchId = from ? from->property("searchId") : QVariant();
    if (!searchId.isValid())
        return;
    if (searchId.toInt() == 0) {
        m_searchMenu->popup(m_searchButton->mapToGlobal(QPoint(0, m_searchButton->height())));
    } else {
        VComponentLauncher::emitOpenSearchContactDialog(
            false, true, QString(), vprotocol_extendedprofile::ChatCommunityProfile);
    }
}

void VContactFilter::onShowMultiMenu()
{
    QMenu menu;
    VContactActionList actions(nullptr);
    actions.loadMultiContact(true);
    actions.setMenu(&menu);
    menu.exec(m_multiButton->mapToGlobal(QPoint(0, m_multiButton->height())));
}

void VContactFilter::onShowSettings()
{
    VComponentLauncher::emitOpenSettingsDialog(-1);
}

void VContactFilter::onAboutToShowMoreMenu()
{
    const bool online = VCommMain::instance().isOnline();
    for (QAction *action : { m_onlineSeparator, m_mailAction, m_inviteAction, m_webWidgetAction }) {
        if (action)
            action->setVisible(online);
    }
}

void VContactFilter::showHistrory()
{
    VComponentLauncher::emitOpenInfoCenter(VContact(-1), VComponentLauncher::ChatHistory);
}

void VContactFilter::onOpenVorlynStore()
{
    VComponentLauncher::emitOpenPayment(VComponentLauncher::Store);
}

void VContactFilter::onShowCreditAccount()
{
    VComponentLauncher::emitOpenPayment(VComponentLauncher::Account);
}

} // namespace vorlyn
