#include "vprofileme.h"

#include "request.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vfont.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vorlynutilitiesgui.h"
#include "vprotocolmessage.h"
#include "vpublicpageconfig.h"
#include "vtooltip.h"
#include "vurlwizard.h"

#include <QDesktopServices>
#include <QPointer>

namespace vorlyn {

namespace {

// User-data fields of the public page.
constexpr int ProfileMeFieldWebName = 967;
constexpr int ProfileMeFieldActive = 969;
constexpr int ProfileMeFieldProfileVisible = 970;
constexpr int ProfileMeFieldGalleriesVisible = 971;
constexpr int ProfileMeFieldFriendsVisibility = 975;
constexpr int ProfileMeFieldBirthdayVisible = 976;

// The public widget settings.
constexpr quint16 ProfileMeCmdSavePublicWidget = 13;
constexpr quint16 ProfileMeCmdGetPublicWidget = 14;
constexpr int ProfileMeFieldContactWays = 863;
constexpr int ProfileMeFieldShowAtStart = 956;
constexpr int ProfileMeFieldFadingMode = 957;
constexpr int ProfileMeFieldStartGallery = 958;
constexpr int ProfileMeFieldGalleryCount = 959;
constexpr int ProfileMeFieldGallery = 960;
constexpr int ProfileMeFieldDriveId = 961;

// Contact-way bits.
constexpr uint ProfileMeChatBit = 1;
constexpr uint ProfileMeMessageBit = 2;
constexpr uint ProfileMeVideoBit = 4;
constexpr uint ProfileMeCallBit = 8;

// The text of the argument under the message's cursor.
QString profileMeCurrentText(const VProtocolMessage &message)
{
    const QList<vprotocol::ProtocolArg> args = message.args();
    const int position = message.savePos();
    if (position < 0 || position >= args.size())
        return QString();
    return args.at(position).utf8String();
}

} // namespace

VProfileMe::VProfileMe(QWidget *parent)
    : QWidget(parent)
{
    VMandatorConfig *branding = VMandatorConfig::instance();
    m_addressMode = !branding || branding->isVorlynMeUrlActivated();

    setupUi(this);
    m_tabWidget->setTabText(m_tabWidget->indexOf(tab),
        VPublicPageConfig::brand() + QLatin1Char(' ') + tr("Profile Page"));
    vlabel->setFontType(VFont::Tab_Bodytext);
    for (VLabel *headline : { vlabel_6, vlabel_5, vlabel_4, vlabel_3 })
        headline->setFontType(VFont::Tab_Headline);
    for (QCheckBox *box :
        { m_FriendFriendCheckBox, m_BirthdayCheckBox, m_ProfileCheckBox, m_FriendCheckBox,
            m_GalleryCheckBox, m_MessageCheckBox, m_ChatCheckBox, m_CallCheckBox, m_VideoCheckBox })
        VFont::adapt(box, VFont::Tab_Bodytext);
    VFont::adapt(m_LinkButton, VFont::VFontType(VFont::Bold | VFont::Medium | VFont::Blue));
    for (VLinkButton *link : { m_LinkButton, m_GalleryLinkButton }) {
        link->setUnderlineAtHover(true);
        link->setShadeIconAtHover(true);
    }
    m_GalleryLinkButton->setLeftMargin(20);

    connect(m_UrlPushButton, &QAbstractButton::clicked, this, &VProfileMe::openWizard);
    connect(m_FriendCheckBox, &QAbstractButton::clicked, this, &VProfileMe::friendClicked);
    connect(
        m_FriendFriendCheckBox, &QAbstractButton::clicked, this, &VProfileMe::friendFriendClicked);
    for (QCheckBox *box :
        { m_MessageCheckBox, m_ChatCheckBox, m_CallCheckBox, m_VideoCheckBox, m_ProfileCheckBox,
            m_FriendCheckBox, m_GalleryCheckBox, m_FriendFriendCheckBox, m_BirthdayCheckBox })
        connect(box, &QAbstractButton::clicked, this, &VProfileMe::hasChanged);
    if (m_addressMode)
        connect(m_LinkButton, &QAbstractButton::clicked, this, &VProfileMe::openUrl);
    else
        connect(m_LinkButton, &QAbstractButton::clicked, this, &VProfileMe::activateVorlynMe);
    connect(m_ProfileCheckBox, &QAbstractButton::toggled, this, &VProfileMe::showContactWays);
    connect(m_GalleryLinkButton, &QAbstractButton::clicked, this, &VProfileMe::showGalleriesTab);
    connect(m_GalleryCheckBox, &QAbstractButton::toggled, this,
        &VProfileMe::soonGalleryCheckBoxToggled);
    connect(
        m_tabWidget, &QTabWidget::currentChanged, this, &VProfileMe::soonTabWidgetCurrentChanged);

    showContactWays(false);

    for (QWidget *widget :
        std::initializer_list<QWidget *> { line_2, vlabel_5, m_FriendFriendCheckBox,
            m_BirthdayCheckBox, line, vlabel_4, m_ProfileCheckBox, m_galleriesTab })
        widget->hide();
    m_tabWidget->setCurrentIndex(0);
    m_tabWidget->removeTab(1);
    m_GalleryLinkButton->hide();

    prepareGalleriesTab();

    if (!m_addressMode) {
        vlabel_6->hide();
        m_LinkButton->setText(tr("Erstelle jetzt deine Kontaktseite"));
        m_UrlPushButton->hide();
    }

    setToolTip(VToolTip::standard(VToolTip::stContactPage));
}

VProfileMe::~VProfileMe() = default;

void VProfileMe::loadData()
{
    auto *message
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETUSERDATA);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 5);
    for (const int field : { ProfileMeFieldProfileVisible, ProfileMeFieldGalleriesVisible,
             ProfileMeFieldFriendsVisibility, ProfileMeFieldBirthdayVisible,
             m_addressMode ? ProfileMeFieldWebName : ProfileMeFieldActive })
        message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELD, field);
    VCommMain::instance().sendMessage(message, nullptr, this, SLOT(receiveData(vorlyn::Request *)));

    loadPublicWidget();
}

void VProfileMe::saveData()
{
    saveUserData();
    savePublicWidget();
}

void VProfileMe::revertChanges()
{
    applyGalleriesSettings();
    applyUserData();
    applyContactWays();
}

void VProfileMe::receiveData(Request *request)
{
    if (request && request->responseMessage())
        readUserData(request->responseMessage());
    VCommMain::instance().freeRequest(request);
}

void VProfileMe::receiveSaveData(Request *request)
{
    if (request && request->requestMessage())
        readUserData(request->requestMessage());
    VCommMain::instance().freeRequest(request);
}

void VProfileMe::receiveSaveFailed(Request *request)
{
    // The activation carries the active flag alone; a save carries the changed options too.
    const bool save
        = request && request->requestMessage() && request->requestMessage()->args().size() > 2;
    VDEBUG("VProfileMe") << "Public page: the server refused the"
                         << (save ? "user-data save" : "activation") << ", error"
                         << (request ? request->requestFlag() : 0);
    VCommMain::instance().freeRequest(request);
    showFailure(save);
}

void VProfileMe::showFailure(bool unsavedEdits)
{
    if (unsavedEdits) {
        // The page still differs from what the server holds: the dialog may offer the save
        // again.
        m_changed = true;
        Q_EMIT sendCanSave(true);
    }
    // Both halves of a save may fail: one box tells it.
    if (m_showingFailure)
        return;
    m_showingFailure = true;
    QPointer<VProfileMe> self(this);
    VMessageBox::warning(this, tr("Public profile page"),
        unsavedEdits ? tr("Your changes could not be saved. Please try again later.")
                     : tr("Your contact page could not be created. Please try again later."),
        QMessageBox::Ok);
    if (self)
        m_showingFailure = false;
}

void VProfileMe::readUserData(VProtocolMessage *message)
{
    message->beginArgs();
    if (message->hasNextArg())
        message->nextArg();
    while (message->hasNextArg()) {
        const int value = message->nextArg().toInt();
        switch (message->currentField()) {
        case ProfileMeFieldWebName:
            setWebName(profileMeCurrentText(*message));
            break;
        case ProfileMeFieldActive:
            m_active = value;
            setVorlynMeActive(value);
            break;
        case ProfileMeFieldProfileVisible:
            m_profileVisible = value;
            break;
        case ProfileMeFieldGalleriesVisible:
            m_galleriesVisible = value;
            break;
        case ProfileMeFieldFriendsVisibility:
            m_friendsVisibility = value;
            break;
        case ProfileMeFieldBirthdayVisible:
            m_birthdayVisible = value;
            break;
        default:
            break;
        }
    }
    applyUserData();
}

void VProfileMe::applyUserData()
{
    m_ProfileCheckBox->setChecked(m_profileVisible != 0);
    m_GalleryCheckBox->setChecked(m_galleriesVisible != 0);
    m_GalleryLinkButton->setVisible(m_galleriesVisible != 0);
    m_FriendCheckBox->setChecked(m_friendsVisibility == 2);
    m_FriendFriendCheckBox->setChecked(m_friendsVisibility != 0);
    m_BirthdayCheckBox->setChecked(m_birthdayVisible != 0);
    m_changed = false;
    Q_EMIT sendCanSave(false);
}

void VProfileMe::showOptions()
{
    for (QWidget *widget : std::initializer_list<QWidget *> { line_2, vlabel_5,
             m_FriendFriendCheckBox, m_BirthdayCheckBox, line, vlabel_4, m_ProfileCheckBox })
        widget->show();
}

void VProfileMe::setWebName(const QString &name)
{
    if (name.isEmpty())
        return;
    showOptions();
    m_webName = name;
    m_UrlPushButton->setText(tr("Adresse aendern"));
    m_LinkButton->setText(VPublicPageConfig::fullBaseAddress() + name);
}

void VProfileMe::setVorlynMeActive(int active)
{
    if (active == 0 || m_addressMode)
        return;
    m_LinkButton->hide();
    showOptions();
}

void VProfileMe::activateVorlynMe()
{
    if (m_active != 0)
        return;
    auto *message
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SAVEUSERDATA);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1);
    message->addArg(VProtocolDef::DT_UINT8, ProfileMeFieldActive, 1);
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(receiveSaveData(vorlyn::Request *)), SLOT(receiveSaveFailed(vorlyn::Request *)));
}

void VProfileMe::saveUserData()
{
    const int profile = m_ProfileCheckBox->isChecked() ? 1 : 0;
    const int galleries = m_GalleryCheckBox->isChecked() ? 1 : 0;
    const int friends
        = m_FriendCheckBox->isChecked() ? 2 : (m_FriendFriendCheckBox->isChecked() ? 1 : 0);
    const int birthday = m_BirthdayCheckBox->isChecked() ? 1 : 0;

    const QList<QPair<int, int>> fields { { ProfileMeFieldProfileVisible, profile },
        { ProfileMeFieldGalleriesVisible, galleries }, { ProfileMeFieldFriendsVisibility, friends },
        { ProfileMeFieldBirthdayVisible, birthday } };
    const QList<int> stored { m_profileVisible, m_galleriesVisible, m_friendsVisibility,
        m_birthdayVisible };
    QList<QPair<int, int>> changed;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).second != stored.at(i))
            changed.append(fields.at(i));
    }
    if (changed.isEmpty())
        return;

    auto *message
        = new VProtocolMessage(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SAVEUSERDATA);
    message->addArg(
        VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, int(changed.size()) + 1);
    message->addArg(VProtocolDef::DT_UINT8, ProfileMeFieldActive, 1);
    for (const auto &[field, value] : std::as_const(changed))
        message->addArg(VProtocolDef::DT_UINT8, field, value);
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(receiveSaveData(vorlyn::Request *)), SLOT(receiveSaveFailed(vorlyn::Request *)));
}

void VProfileMe::hasChanged()
{
    if (m_changed)
        return;
    m_changed = true;
    Q_EMIT sendCanSave(true);
}

void VProfileMe::friendClicked(bool checked)
{
    // Visitors who see the friends imply friends who see them.
    if (checked)
        m_FriendFriendCheckBox->setChecked(true);
}

void VProfileMe::friendFriendClicked(bool checked)
{
    if (!checked)
        m_FriendCheckBox->setChecked(false);
}

void VProfileMe::showContactWays(bool visible)
{
    setUpdatesEnabled(false);
    for (QWidget *widget : std::initializer_list<QWidget *> { line_3, vlabel_3, m_MessageCheckBox,
             m_ChatCheckBox, m_CallCheckBox, m_VideoCheckBox, m_FriendCheckBox, m_GalleryCheckBox })
        widget->setVisible(visible);
    m_GalleryLinkButton->setVisible(visible && m_GalleryCheckBox->isChecked());
    setUpdatesEnabled(true);
}

void VProfileMe::openUrl()
{
    QString base = VPublicPageConfig::fullBaseAddress();
    base.chop(1);
    if (!m_LinkButton->text().contains(base)) {
        openWizard();
        return;
    }
    // The page of the web name, never the link's text as it stands.
    const QUrl url = VPublicPageConfig::pageUrl(m_webName);
    if (url.isEmpty()) {
        VDEBUG("VProfileMe") << "Public page: no page address to open";
        return;
    }
    QDesktopServices::openUrl(url);
}

void VProfileMe::openWizard()
{
    VUrlWizard wizard(nullptr);
    connect(&wizard, &VUrlWizard::sendWebName, this, &VProfileMe::setWebName);
    wizard.exec();
}

// The public widget settings and the galleries tab.

void VProfileMe::prepareGalleriesTab()
{
    VFont::adapt(m_galleriesTab, VFont::Tab_Bodytext);
    const QList<QPair<QString, int>> modes { { tr("Smooth"), 1 }, { tr("Sliding"), 2 },
        { tr("Melt"), 3 }, { tr("Flap"), 4 }, { tr("Spin"), 5 } };
    for (const auto &[text, mode] : modes)
        m_galleriesFadingModeComboBox->addItem(text, mode);
    m_galleriesFadingModeComboBox->setCurrentIndex(0);
    m_galleriesStartGalleryComboBox->addItem(tr("Overview"), QString());
    VFont::adapt(m_galleriesCreateNewGalleryButton, VFont::Headline);
    m_galleriesCreateNewGalleryButton->setIcon(QIcon(QStringLiteral(":/galleries-48x48.png")));
    m_galleriesCreateNewGalleryButton->setIconSize(QSize(48, 48));
    m_galleriesCreateNewGalleryButton->setIconTextGap(12);
    m_galleriesCreateNewGalleryButton->setUnderlineAtHover(true);
    m_galleriesCreateNewGalleryButton->setShadeIconAtHover(true);

    connect(m_galleriesStartGalleryComboBox, &QComboBox::activated, this,
        &VProfileMe::soonGalleriesStartGalleryComboBoxActivated);
    connect(m_galleriesCreateNewGalleryButton, &QAbstractButton::clicked, this,
        &VProfileMe::soonGalleriesCreateNewGalleryButtonClicked);
    connect(m_galleriesSelectAllCheckBox, &QCheckBox::stateChanged, this,
        &VProfileMe::soonGalleriesSelectAllCheckBoxStateChanged);
}

void VProfileMe::loadPublicWidget()
{
    m_galleriesDriveId = 0;
    m_galleries.clear();
    m_startGallery.clear();
    m_showGalleriesAtStart = false;
    m_fadingMode = 1;
    VCommMain::instance().sendMessage(
        new VProtocolMessage(VProtocolDef::APPL_WEBWIDGET, ProfileMeCmdGetPublicWidget), nullptr,
        this, SLOT(receivePublicWidget(vorlyn::Request *)));
}

void VProfileMe::receivePublicWidget(Request *request)
{
    if (request && request->responseMessage())
        readPublicWidget(request->responseMessage());
    m_galleriesBeforeSave.reset();
    VCommMain::instance().freeRequest(request);
}

void VProfileMe::receivePublicWidgetFailed(Request *request)
{
    VDEBUG("VProfileMe") << "Public page: the server refused the public widget save, error"
                         << (request ? request->requestFlag() : 0);
    VCommMain::instance().freeRequest(request);
    // The galleries settings were taken from the page for the save: the server still holds the
    // ones before it.
    if (m_galleriesBeforeSave) {
        m_galleries = m_galleriesBeforeSave->galleries;
        m_startGallery = m_galleriesBeforeSave->startGallery;
        m_showGalleriesAtStart = m_galleriesBeforeSave->showAtStart;
        m_fadingMode = m_galleriesBeforeSave->fadingMode;
        m_galleriesBeforeSave.reset();
    }
    showFailure(true);
}

void VProfileMe::readPublicWidget(VProtocolMessage *message)
{
    message->beginArgs();
    if (!message->hasNextArg())
        return;
    message->nextArg();
    if (!message->hasNextArg())
        return;
    const uint ways = message->nextArg().toUInt();
    m_chatWay = ways & ProfileMeChatBit;
    m_messageWay = ways & ProfileMeMessageBit;
    m_videoWay = ways & ProfileMeVideoBit;
    m_callWay = ways & ProfileMeCallBit;

    if (message->hasNextArg())
        m_showGalleriesAtStart
            = message->nextArg(ProfileMeFieldShowAtStart, VProtocolDef::DT_UINT32).toUInt() == 1;
    if (message->hasNextArg())
        m_fadingMode = message->nextArg(ProfileMeFieldFadingMode, VProtocolDef::DT_UINT32).toUInt();
    if (message->hasNextArg())
        m_galleriesDriveId
            = message->nextArg(ProfileMeFieldDriveId, VProtocolDef::DT_UINT64).toULongLong();
    if (message->hasNextArg()) {
        message->nextArg(ProfileMeFieldStartGallery, VProtocolDef::DT_TEXT);
        m_startGallery = message->currentField() == ProfileMeFieldStartGallery
            ? profileMeCurrentText(*message)
            : QString();
    }
    if (message->hasNextArg()) {
        const int count
            = message->nextArg(ProfileMeFieldGalleryCount, VProtocolDef::DT_UINT16).toInt();
        // The reply's list is the stored one: it replaces what the page held.
        m_galleries.clear();
        for (int i = 0; i < count && message->hasNextArg(); ++i) {
            message->nextArg(ProfileMeFieldGallery, VProtocolDef::DT_TEXT);
            if (message->currentField() == ProfileMeFieldGallery)
                m_galleries.append(profileMeCurrentText(*message));
        }
    }
    applyGalleriesSettings();
    applyContactWays();
}

void VProfileMe::applyContactWays()
{
    m_CallCheckBox->setChecked(m_callWay);
    m_ChatCheckBox->setChecked(m_chatWay);
    m_VideoCheckBox->setChecked(m_videoWay);
    m_MessageCheckBox->setChecked(m_messageWay);
    m_changed = false;
    Q_EMIT sendCanSave(false);
}

void VProfileMe::savePublicWidget()
{
    const bool message = m_MessageCheckBox->isChecked();
    const bool chat = m_ChatCheckBox->isChecked();
    const bool call = m_CallCheckBox->isChecked();
    const bool video = m_VideoCheckBox->isChecked();
    const bool waysChanged
        = message != m_messageWay || chat != m_chatWay || call != m_callWay || video != m_videoWay;
    const bool galleriesChanged = isGalleriesPageChanged();
    if (!waysChanged && !galleriesChanged)
        return;

    uint ways = 0;
    if (message)
        ways |= ProfileMeMessageBit;
    if (chat)
        ways |= ProfileMeChatBit;
    if (call)
        ways |= ProfileMeCallBit;
    if (video)
        ways |= ProfileMeVideoBit;
    auto *request
        = new VProtocolMessage(VProtocolDef::APPL_WEBWIDGET, ProfileMeCmdSavePublicWidget);
    request->addArg(VProtocolDef::DT_UINT32, ProfileMeFieldContactWays, ways);

    m_galleriesBeforeSave
        = GalleriesState { m_galleries, m_startGallery, m_showGalleriesAtStart, m_fadingMode };
    takeGalleriesSettings();
    if (m_galleriesDriveId != 0) {
        request->addArg(
            VProtocolDef::DT_UINT32, ProfileMeFieldShowAtStart, m_showGalleriesAtStart ? 1u : 0u);
        request->addArg(VProtocolDef::DT_UINT32, ProfileMeFieldFadingMode, m_fadingMode);
        request->addArg(VProtocolDef::DT_UINT64, ProfileMeFieldDriveId,
            QVariant::fromValue(m_galleriesDriveId));
        request->addArg(VProtocolDef::DT_TEXT, ProfileMeFieldStartGallery, m_startGallery.toUtf8());
        request->addArg(
            VProtocolDef::DT_UINT16, ProfileMeFieldGalleryCount, int(m_galleries.size()));
        for (const QString &key : std::as_const(m_galleries))
            request->addArg(VProtocolDef::DT_TEXT, ProfileMeFieldGallery, key.toUtf8());
    }
    VCommMain::instance().sendMessage(request, nullptr, this,
        SLOT(receivePublicWidget(vorlyn::Request *)),
        SLOT(receivePublicWidgetFailed(vorlyn::Request *)));
}

QListWidgetItem *VProfileMe::galleryItem(const QString &key) const
{
    for (int row = 0; row < m_galleriesListWidget->count(); ++row) {
        QListWidgetItem *item = m_galleriesListWidget->item(row);
        if (item->data(Qt::UserRole).toString() == key)
            return item;
    }
    return nullptr;
}

int VProfileMe::checkedGalleryCount() const
{
    int checked = 0;
    for (int row = 0; row < m_galleriesListWidget->count(); ++row) {
        if (m_galleriesListWidget->item(row)->checkState() == Qt::Checked)
            ++checked;
    }
    return checked;
}

void VProfileMe::soonComponentCommunicationWebDriveGalleriesChanged(
    quint64 id, const QStringList &keys, const QStringList &names)
{
    const bool first = !m_galleriesLoaded;
    const bool storedDrive = m_galleriesDriveId != 0;
    // A page without stored galleries shows all of them.
    const Qt::CheckState startState = first && !storedDrive ? Qt::Checked : Qt::Unchecked;
    m_galleriesLoaded = true;
    if (id != 0)
        m_galleriesDriveId = id;

    // Sorted by name; equal names keep their order.
    QStringList sortedNames = names;
    QStringList sortedKeys = keys;
    const int count = int(qMin(sortedNames.size(), sortedKeys.size()));
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < count; ++i) {
            if (QString::localeAwareCompare(sortedNames.at(i), sortedNames.at(i + 1)) > 0) {
                sortedNames.swapItemsAt(i, i + 1);
                sortedKeys.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }

    for (int i = 0; i < count; ++i) {
        QListWidgetItem *item = galleryItem(sortedKeys.at(i));
        if (!item) {
            item = new QListWidgetItem(sortedNames.at(i));
            item->setData(Qt::UserRole, sortedKeys.at(i));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(startState);
            m_galleriesListWidget->addItem(item);
        } else if (item->text() != sortedNames.at(i)) {
            item->setText(sortedNames.at(i));
        }
    }
    const QStringList known = sortedKeys.mid(0, count);
    for (int row = m_galleriesListWidget->count() - 1; row >= 0; --row) {
        if (!known.contains(m_galleriesListWidget->item(row)->data(Qt::UserRole).toString()))
            delete m_galleriesListWidget->takeItem(row);
    }

    if (first && storedDrive)
        applyGalleriesSettings();
    else
        refreshGalleriesPage();

    if (first) {
        connect(m_galleriesListWidget, &QListWidget::itemChanged, this,
            &VProfileMe::refreshGalleriesPage);
        connect(m_galleriesListWidget, &QListWidget::itemChanged, this,
            &VProfileMe::soonGalleriesPageHasChanged);
        connect(m_galleriesStartOptionCheckBox, &QAbstractButton::clicked, this,
            &VProfileMe::soonGalleriesPageHasChanged);
        connect(m_galleriesFadingModeComboBox, &QComboBox::activated, this,
            &VProfileMe::soonGalleriesPageHasChanged);
        connect(m_galleriesStartGalleryComboBox, &QComboBox::activated, this,
            &VProfileMe::soonGalleriesPageHasChanged);
    }
}

void VProfileMe::refreshGalleriesPage()
{
    if (!m_galleriesLoaded)
        return;
    for (int index = 0; index < m_galleriesStartGalleryComboBox->count();) {
        const QString key = m_galleriesStartGalleryComboBox->itemData(index).toString();
        const QListWidgetItem *item = key.isEmpty() ? nullptr : galleryItem(key);
        if (!key.isEmpty() && (!item || item->checkState() != Qt::Checked))
            m_galleriesStartGalleryComboBox->removeItem(index);
        else
            ++index;
    }

    const int count = m_galleriesListWidget->count();
    int checked = 0;
    for (int row = 0; row < count; ++row) {
        const QListWidgetItem *item = m_galleriesListWidget->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        ++checked;
        const QString key = item->data(Qt::UserRole).toString();
        const int index = m_galleriesStartGalleryComboBox->findData(
            key, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            m_galleriesStartGalleryComboBox->addItem(item->text(), key);
        else if (m_galleriesStartGalleryComboBox->itemText(index) != item->text())
            m_galleriesStartGalleryComboBox->setItemText(index, item->text());
    }

    VorlynUtilitiesGui::widgetEnable(m_galleriesSelectAllCheckBox, count > 0);
    VorlynUtilitiesGui::widgetText(
        m_galleriesSelectAllCheckBox, checked > count / 2 ? tr("Deselect all") : tr("Select all"));
    const Qt::CheckState state
        = checked == 0 ? Qt::Unchecked : (checked == count ? Qt::Checked : Qt::PartiallyChecked);
    if (m_galleriesSelectAllCheckBox->checkState() != state) {
        const QSignalBlocker blocker(m_galleriesSelectAllCheckBox);
        m_galleriesSelectAllCheckBox->setCheckState(state);
    }
}

void VProfileMe::applyGalleriesSettings()
{
    if (!m_galleriesLoaded)
        return;
    {
        // Putting the stored selection in place is no edit of the user's.
        const QSignalBlocker blocker(m_galleriesListWidget);
        int position = 0;
        for (const QString &key : std::as_const(m_galleries)) {
            QListWidgetItem *item = galleryItem(key);
            if (!item)
                continue;
            item->setCheckState(Qt::Checked);
            m_galleriesListWidget->takeItem(m_galleriesListWidget->row(item));
            m_galleriesListWidget->insertItem(position++, item);
        }
    }
    refreshGalleriesPage();

    const int start = m_galleriesStartGalleryComboBox->findData(
        m_startGallery, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_galleriesStartGalleryComboBox->setCurrentIndex(start < 0 ? 0 : start);
    m_galleriesFadingModeComboBox->setCurrentIndex(
        m_galleriesFadingModeComboBox->findData(int(m_fadingMode)));
    m_galleriesStartOptionCheckBox->setChecked(m_showGalleriesAtStart);
}

void VProfileMe::takeGalleriesSettings()
{
    if (!m_galleriesLoaded)
        return;
    m_galleries.clear();
    for (int row = 0; row < m_galleriesListWidget->count(); ++row) {
        const QListWidgetItem *item = m_galleriesListWidget->item(row);
        if (item->checkState() == Qt::Checked)
            m_galleries.append(item->data(Qt::UserRole).toString());
    }
    const int start = m_galleriesStartGalleryComboBox->currentIndex();
    m_startGallery
        = start > 0 ? m_galleriesStartGalleryComboBox->itemData(start).toString() : QString();
    if (!m_galleries.contains(m_startGallery))
        m_startGallery.clear();
    m_showGalleriesAtStart = m_galleriesStartOptionCheckBox->isChecked() && !m_galleries.isEmpty();
    const int fading = m_galleriesFadingModeComboBox->currentIndex();
    m_fadingMode = fading < 0 ? 1 : m_galleriesFadingModeComboBox->itemData(fading).toUInt();
}

bool VProfileMe::isGalleriesPageChanged() const
{
    if (!m_galleriesLoaded)
        return false;
    int checked = 0;
    for (int row = 0; row < m_galleriesListWidget->count(); ++row) {
        const QListWidgetItem *item = m_galleriesListWidget->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        ++checked;
        if (!m_galleries.contains(item->data(Qt::UserRole).toString()))
            return true;
    }
    if (checked != m_galleries.size())
        return true;
    const int start = m_galleriesStartGalleryComboBox->currentIndex();
    if (start > 0 && m_galleriesStartGalleryComboBox->itemData(start).toString() != m_startGallery)
        return true;
    if (start <= 0 && !m_startGallery.isEmpty())
        return true;
    if (m_showGalleriesAtStart != m_galleriesStartOptionCheckBox->isChecked())
        return true;
    const int fading = m_galleriesFadingModeComboBox->currentIndex();
    return fading < 0 || m_galleriesFadingModeComboBox->itemData(fading).toUInt() != m_fadingMode;
}

void VProfileMe::soonGalleriesPageHasChanged()
{
    if (isGalleriesPageChanged() && !m_changed) {
        m_changed = true;
        Q_EMIT sendCanSave(true);
    }
}

void VProfileMe::soonGalleriesSelectAllCheckBoxStateChanged()
{
    const int count = m_galleriesListWidget->count();
    if (count == 0)
        return;
    const int checked = checkedGalleryCount();
    Qt::CheckState target;
    if (checked == 0)
        target = Qt::Checked;
    else if (checked == count)
        target = Qt::Unchecked;
    else
        target = checked > count / 2 ? Qt::Unchecked : Qt::Checked;
    {
        const QSignalBlocker blocker(m_galleriesListWidget);
        for (int row = 0; row < count; ++row) {
            QListWidgetItem *item = m_galleriesListWidget->item(row);
            if (item->checkState() != target)
                item->setCheckState(target);
        }
    }
    refreshGalleriesPage();
}

void VProfileMe::soonGalleryCheckBoxToggled()
{
    setUpdatesEnabled(false);
    if (m_GalleryCheckBox->isChecked()) {
        if (m_tabWidget->indexOf(m_galleriesTab) < 0)
            m_tabWidget->insertTab(1, m_galleriesTab, tr("Galleries"));
        m_GalleryLinkButton->show();
    } else {
        if (m_tabWidget->indexOf(m_galleriesTab) == 1)
            m_tabWidget->removeTab(1);
        m_GalleryLinkButton->hide();
    }
    setUpdatesEnabled(true);
}

void VProfileMe::showGalleriesTab()
{
    m_tabWidget->setCurrentIndex(1);
}

void VProfileMe::soonGalleriesStartGalleryComboBoxActivated()
{
    m_galleriesStartOptionCheckBox->setChecked(true);
}

void VProfileMe::soonGalleriesCreateNewGalleryButtonClicked()
{
    VComponentLauncher::emitOpenCreateNewGalleryWizard();
}

void VProfileMe::soonTabWidgetCurrentChanged()
{
    if (m_tabWidget->currentWidget() != m_galleriesTab || m_galleriesLoaded)
        return;
    connect(VComponentCommunication::instance(),
        &VComponentCommunication::atWebDriveGalleriesChanged, this,
        &VProfileMe::soonComponentCommunicationWebDriveGalleriesChanged, Qt::UniqueConnection);
}

} // namespace vorlyn
