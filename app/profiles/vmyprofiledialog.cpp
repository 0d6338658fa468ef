#include "vmyprofiledialog.h"

#include "request.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vextendedprofilemessages.h"
#include "vinformationwidget.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "voverviewpage.h"
#include "vprofileme.h"
#include "vprofileprivate.h"
#include "vprotocolmessage.h"
#include "vpublicpageconfig.h"
#include "vserverdataresultset.h"
#include "vsettings.h"
#include "vsimpletoolboxbutton.h"
#include "vsingleprofil.h"
#include "vstatusbar.h"
#include "vtoolbar.h"
#include "vtooltip.h"
#include "vtwirlchatprofil.h"
#include "vundomyprofile.h"

#include <QAction>
#include <QCloseEvent>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const char OwnProfileSettings[] = "settings";
const char OwnProfileGroup[] = "ownProfile";
const char OwnProfileGeometryKey[] = "geometry";
const char OwnProfileSavePicture[] = ":/save-24x24.png";

// Profile types of the extended profiles.
const int OwnChatCommunityType = 1;
const int OwnSingleType = 4;

} // namespace

QPointer<VMyProfileDialog> VMyProfileDialog::s_instance;
QPointer<QAbstractButton> VMyProfileDialog::s_overviewButton;
QPointer<QAbstractButton> VMyProfileDialog::s_profileMeButton;
QPointer<QAbstractButton> VMyProfileDialog::s_profileButton;
QPointer<QAbstractButton> VMyProfileDialog::s_singleButton;
QPointer<QAbstractButton> VMyProfileDialog::s_twirlChatButton;
int VMyProfileDialog::s_singleIndex = 6;
QPointer<QStackedLayout> VMyProfileDialog::s_pages;
QPointer<QWidget> VMyProfileDialog::s_dataWidget;
QPointer<VProfilePrivate> VMyProfileDialog::s_profileForm;

QString VMyProfileDialog::publicPageTitle()
{
    return tr("%1 Profile Page", "the brand of the public profile pages")
        .arg(VPublicPageConfig::brand());
}

VMyProfileDialog::VMyProfileDialog(QWidget *parent)
    : QWidget(parent)
{
    const bool publicPage = VMandatorConfig::instance()->isVorlynMeActivated();
    s_instance = this;
    s_singleIndex = publicPage ? 6 : 5;

    auto *closeKey
        = new QShortcut(VOperatingSystem::keySequence(VOperatingSystem::CloseWindowKey), this);
    closeKey->setContext(Qt::WindowShortcut);
    connect(closeKey, &QShortcut::activated, this, &VMyProfileDialog::regulatedClose);
    VorlynUtilities::closeViaEscKey(this, SLOT(regulatedClose()));
    m_recordUndo = true;
    m_holdStatusMessage = false;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_undoStack = new QUndoStack(this);

    m_toolBar = new VToolBar(this);
    m_toolBar->removeContactAction(VContactActionList::etContactDetails);
    m_toolBar->setShowBackwardPeanut(true);
    m_toolBar->setShowForwardPeanut(true);
    QAction *back = m_toolBar->backwardPeanutAction();
    QAction *forward = m_toolBar->forwardPeanutAction();
    back->setEnabled(false);
    m_saveAction = m_toolBar->addAction(QIcon(QString::fromLatin1(OwnProfileSavePicture)),
        QString(), this, SLOT(save()), VToolBar::LeftPart);
    m_saveAction->setToolTip(
        VToolTip::compose(tr("Save"), QString::fromLatin1(OwnProfileSavePicture)));
    connect(back, &QAction::triggered, this, &VMyProfileDialog::undo);
    connect(forward, &QAction::triggered, this, &VMyProfileDialog::redo);
    connect(m_undoStack, &QUndoStack::canUndoChanged, back, &QAction::setEnabled);
    connect(m_undoStack, &QUndoStack::canRedoChanged, forward, &QAction::setEnabled);
    layout->addWidget(m_toolBar);

    auto *container = new QWidget(this);
    ui.setupUi(container);
    layout->addWidget(container);
    m_informationWidget = new VInformationWidget(container);
    ui.hboxLayout1->insertWidget(0, m_informationWidget);

    s_overviewButton = ui.toolBox->addButton(QPixmap(QStringLiteral(":/vorlynprofil-16x16.png")),
        QPixmap(QStringLiteral(":/vorlynprofil-20x20.png")), tr("Profiluebersicht"));
    if (publicPage) {
        s_profileMeButton = ui.toolBox->addButton(QPixmap(QStringLiteral(":/globe_grey-16x16.png")),
            QPixmap(QStringLiteral(":/globe_grey-20x20.png")), publicPageTitle());
        s_profileMeButton->setToolTip(VToolTip::standard(VToolTip::stContactPage));
    } else {
        s_profileMeButton = nullptr;
    }
    s_profileButton = ui.toolBox->addButton(QPixmap(QStringLiteral(":/vorlyn-16x16.png")),
        QPixmap(QStringLiteral(":/vorlyn-20x20.png")), tr("vorlyn Profil"));
    s_singleButton = ui.toolBox->addButton(QPixmap(QStringLiteral(":/flirt-16x16.png")),
        QPixmap(QStringLiteral(":/flirt-20x20.png")), tr("Singleprofil"));
    s_twirlChatButton = ui.toolBox->addButton(QPixmap(QStringLiteral(":/twirlchat2-16x16.png")),
        QPixmap(QStringLiteral(":/twirlchat-20x20.png")), tr("Twirlchat Profil"));
    for (QAbstractButton *button : { s_overviewButton.data(), s_profileMeButton.data(),
             s_profileButton.data(), s_singleButton.data(), s_twirlChatButton.data() }) {
        if (button)
            connect(button, &QAbstractButton::toggled, this, &VMyProfileDialog::toolboxChanged);
    }

    s_dataWidget = ui.m_DataWidget;
    m_pages = new QStackedLayout;
    s_pages = m_pages;

    m_overviewPage = new VOverviewPage(this);
    connect(m_overviewPage, &VOverviewPage::sendShowVorlynMe, this,
        &VMyProfileDialog::showProfileMePage);
    connect(m_overviewPage, &VOverviewPage::sendShowProfile, this,
        qOverload<>(&VMyProfileDialog::showProfilePage));
    connect(
        m_overviewPage, &VOverviewPage::sendShowSingle, this, &VMyProfileDialog::showSinglePage);
    connect(m_overviewPage, &VOverviewPage::sendShowTwirlChat, this,
        &VMyProfileDialog::showTwirlChatPage);
    connect(
        m_overviewPage, &VOverviewPage::sendCanSave, this, &VMyProfileDialog::setSaveLabelEnabled);
    if (publicPage) {
        m_profileMePage = new VProfileMe(this);
        connect(m_profileMePage, &VProfileMe::sendCanSave, this,
            &VMyProfileDialog::setSaveLabelEnabled);
    }
    m_profileForm = new VProfilePrivate(this);
    s_profileForm = m_profileForm;
    connect(m_profileForm, &VProfilePrivate::sendTabChanged, this,
        qOverload<int, int>(&VMyProfileDialog::showProfilePage));
    m_twirlChatPage = new VTwirlChatProfil(this);
    connect(m_twirlChatPage, &VTwirlChatProfil::sendCanSave, this,
        &VMyProfileDialog::setSaveLabelEnabled);
    connect(m_twirlChatPage, &VTwirlChatProfil::sendNewProfile, m_overviewPage,
        &VOverviewPage::setTwirlChatProfile);
    connect(m_overviewPage, &VOverviewPage::sendActivateTwirlChat, m_twirlChatPage,
        &VTwirlChatProfil::setActiveAndSave);
    m_singlePage = new VSingleProfil(this);
    connect(
        m_singlePage, &VSingleProfil::sendCanSave, this, &VMyProfileDialog::setSaveLabelEnabled);
    connect(m_singlePage, &VSingleProfil::sendNewProfile, m_overviewPage,
        &VOverviewPage::setSingleProfile);
    connect(m_overviewPage, &VOverviewPage::sendActivateSingle, m_singlePage,
        &VSingleProfil::setActiveAndSave);

    m_pages->addWidget(m_overviewPage);
    if (m_profileMePage)
        m_pages->addWidget(m_profileMePage);
    m_pages->addWidget(m_profileForm);
    m_pages->addWidget(m_singlePage);
    m_pages->addWidget(m_twirlChatPage);
    ui.m_DataWidget->setLayout(m_pages);

    m_statusBar = new VStatusBar(this);
    m_statusBar->setMessagesEnabled(true);
    layout->addWidget(m_statusBar);

    m_contactSignalMapper = new VContactSignalMapper(this);
    m_contactSignalMapper->setContact(VContact::currentUser());
    m_profileForm->setContactSignalMapper(m_contactSignalMapper);
    m_overviewPage->setContactSignalMapper(m_contactSignalMapper);

    connect(ui.m_SaveLabel, &VLabel::clicked, this, &VMyProfileDialog::save);
    connect(ui.m_SaveButton, &VLinkButton::clicked, this, &VMyProfileDialog::save);
    m_profileForm->readCommunicationChannels();
    connect(
        m_profileForm, &VProfilePrivate::sendCanSave, this, &VMyProfileDialog::setSaveLabelEnabled);

    ui.toolBox->setFirstChecked(true);
    ui.m_DataWidget->setMaximumHeight(m_overviewPage->maximumHeight());

    VCommMain::instance().sendMessage(VExtendedProfileMessages::listOwnProfilesRequest(), nullptr,
        this, SLOT(receiveOverview(vorlyn::Request *)),
        SLOT(receiveOverviewFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);

    if (m_profileMePage)
        m_profileMePage->loadData();

    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &VMyProfileDialog::onSignOut);

    setWindowTitle(tr("My Profile"));
    m_statusBar->showMessage(QString());
    {
        VSettings settings(QString::fromLatin1(OwnProfileSettings), UserScope);
        settings.beginGroup(QString::fromLatin1(OwnProfileGroup));
        const QByteArray geometry
            = settings.value(QString::fromLatin1(OwnProfileGeometryKey)).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }

    ui.m_SaveLabel->hide();
    ui.m_SaveButton->hide();
    m_saveAction->setVisible(false);
    show();
    m_undoStack->clear();
}

VMyProfileDialog::~VMyProfileDialog()
{
    if (s_instance == this)
        s_instance = nullptr;
}

VMyProfileDialog *VMyProfileDialog::instance()
{
    return s_instance.data();
}

int VMyProfileDialog::profileStackIndex()
{
    return s_profileMeButton ? 2 : 1;
}

int VMyProfileDialog::logicalIndex(int stackIndex, int tab)
{
    const int p = profileStackIndex();
    if (stackIndex < p)
        return stackIndex;
    if (stackIndex == p)
        return p + tab;
    return stackIndex + 3;
}

int VMyProfileDialog::currentLogicalIndex() const
{
    return logicalIndex(m_pages->currentIndex(), m_profileForm->currentTab());
}

VMyProfileDialog::Page VMyProfileDialog::currentPage() const
{
    QWidget *page = m_pages->currentWidget();
    if (page == m_profileForm)
        return ProfilePage;
    if (page && page == m_profileMePage)
        return ProfileMePage;
    if (page == m_singlePage)
        return SinglePage;
    if (page == m_twirlChatPage)
        return TwirlChatPage;
    return OverviewPage;
}

void VMyProfileDialog::push(int logicalIndex)
{
    m_undoStack->push(
        new VUndoMyProfile(logicalIndex, m_pages->currentIndex(), m_profileForm->currentTab()));
}

void VMyProfileDialog::showOverviewPage()
{
    push(0);
}

void VMyProfileDialog::showProfilePage()
{
    push(profileStackIndex());
}

void VMyProfileDialog::showSinglePage()
{
    push(s_singleIndex);
}

void VMyProfileDialog::showTwirlChatPage()
{
    push(s_singleIndex + 1);
}

void VMyProfileDialog::showProfileMePage()
{
    push(1);
}

void VMyProfileDialog::activatePage(int logical)
{
    VMyProfileDialog *dialog = s_instance.data();
    if (!dialog || !s_pages || !s_profileForm)
        return;
    // The buttons and the form tab set here report back through toolboxChanged and
    // showProfilePage; those reports must not become commands of their own.
    const bool recording = dialog->m_recordUndo;
    dialog->m_recordUndo = false;

    dialog->askToSaveCurrentPage();
    const int p = profileStackIndex();
    int stackIndex = 0;
    if (logical == 0) {
        if (s_overviewButton)
            s_overviewButton->setChecked(true);
        stackIndex = 0;
        s_pages->setCurrentIndex(stackIndex);
    } else if (logical == 1 && s_profileMeButton) {
        s_profileMeButton->setChecked(true);
        stackIndex = 1;
        s_pages->setCurrentIndex(stackIndex);
    } else if (logical < s_singleIndex) {
        if (s_profileButton)
            s_profileButton->setChecked(true);
        stackIndex = p;
        s_pages->setCurrentIndex(stackIndex);
        s_profileForm->setCurrentTab(logical - p);
    } else {
        QAbstractButton *button = logical == s_singleIndex ? s_singleButton : s_twirlChatButton;
        if (button)
            button->setChecked(true);
        stackIndex = logical - s_singleIndex + p + 1;
        s_pages->setCurrentIndex(stackIndex);
        dialog->loadExtendedPage(logical - s_singleIndex);
    }
    if (s_dataWidget) {
        if (QWidget *page = s_pages->widget(stackIndex))
            s_dataWidget->setMaximumHeight(page->maximumHeight());
    }
    dialog->setStatusMessage(true);

    dialog->m_recordUndo = recording;
}

void VMyProfileDialog::loadExtendedPage(int which)
{
    if (which == 0) {
        if (!m_singlePage->m_isNewProfile)
            m_singlePage->loadDataFromServer();
        else
            m_singlePage->fillFromOwnData();
    } else if (which == 1) {
        if (!m_twirlChatPage->m_isNewProfile)
            m_twirlChatPage->loadDataFromServer();
        else
            m_twirlChatPage->fillFromOwnData();
    }
}

void VMyProfileDialog::toolboxChanged(bool checked)
{
    if (!checked)
        return;
    QObject *button = sender();
    const int tab = m_profileForm->currentTab();
    const int stack = m_pages->currentIndex();
    if (button == s_overviewButton) {
        if (m_recordUndo)
            m_undoStack->push(new VUndoMyProfile(0, stack, tab));
    } else if (button && button == s_profileMeButton) {
        if (m_recordUndo)
            m_undoStack->push(new VUndoMyProfile(1, stack, tab));
    } else if (button == s_profileButton) {
        showProfilePage(0, tab);
    } else if (button == s_singleButton) {
        if (m_recordUndo)
            m_undoStack->push(new VUndoMyProfile(s_singleIndex, stack, tab));
    } else if (button == s_twirlChatButton) {
        if (m_recordUndo)
            m_undoStack->push(new VUndoMyProfile(s_singleIndex + 1, stack, tab));
    }

    disconnect(m_informationWidget, &VInformationWidget::sendChecked, nullptr, nullptr);
    if (s_overviewButton && s_overviewButton->isChecked()) {
        if (!m_singlePage->m_isNewProfile)
            m_overviewPage->setSingleActive(m_singlePage->m_active);
        if (!m_twirlChatPage->m_isNewProfile)
            m_overviewPage->setTwirlChatActive(m_twirlChatPage->m_active);
        m_informationWidget->showNothing();
        setSaveControlsVisible(false);
    } else {
        setSaveControlsVisible(true);
    }
    if (s_profileMeButton && s_profileMeButton->isChecked())
        m_informationWidget->showNothing();
    if (s_singleButton && s_singleButton->isChecked()) {
        m_informationWidget->showCheckBox(m_singlePage->m_active);
        connect(m_informationWidget, &VInformationWidget::sendChecked, m_singlePage,
            &VSingleProfil::setActive);
    } else if (s_twirlChatButton && s_twirlChatButton->isChecked()) {
        m_informationWidget->showCheckBox(m_twirlChatPage->m_active);
        connect(m_informationWidget, &VInformationWidget::sendChecked, m_twirlChatPage,
            &VTwirlChatProfil::setActive);
    }
}

void VMyProfileDialog::showProfilePage(int newTab, int oldTab)
{
    if (m_recordUndo)
        m_undoStack->push(
            new VUndoMyProfile(profileStackIndex() + newTab, m_pages->currentIndex(), oldTab));
    if (newTab == 0 || newTab == 1)
        m_informationWidget->showMessage(tr("This data can see all user."), true);
    else if (newTab == 2 || newTab == 3)
        m_informationWidget->showMessage(tr("This data can see your contacts only."), true);
}

void VMyProfileDialog::undo()
{
    m_recordUndo = false;
    m_undoStack->undo();
    m_recordUndo = true;
}

void VMyProfileDialog::redo()
{
    m_recordUndo = false;
    m_undoStack->redo();
    m_recordUndo = true;
}

void VMyProfileDialog::askToSaveCurrentPage()
{
    const int index = m_pages->currentIndex();
    const int p = profileStackIndex();
    const auto ask = [this] {
        return VMessageBox::question(this, tr("Hint"), tr("Do you want to save changes?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
    };
    bool saved = false;
    if (index == 1 && m_profileMePage) {
        if (m_profileMePage->m_changed) {
            if (ask()) {
                m_profileMePage->saveData();
                saved = true;
            } else {
                m_profileMePage->revertChanges();
            }
        }
    } else if (index == p) {
        if (m_profileForm->m_changed || m_profileForm->m_privateChanged
            || m_profileForm->m_businessChanged || m_profileForm->m_pictureChanged) {
            if (ask())
                saved = m_profileForm->saveChanges();
            else
                m_profileForm->discardChanges();
        }
    } else if (index == p + 1) {
        if (m_singlePage->hasChanges()) {
            if (ask())
                saved = m_singlePage->save();
            else
                m_singlePage->discardChanges();
        }
    } else if (index == p + 2) {
        if (m_twirlChatPage->hasChanges()) {
            if (ask())
                saved = m_twirlChatPage->save();
            else
                m_twirlChatPage->discardChanges();
        }
    }
    ui.m_SaveLabel->setEnabled(false);
    ui.m_SaveButton->setEnabled(false);
    m_saveAction->setEnabled(false);
    if (saved)
        showSavedMessage();
}

void VMyProfileDialog::save()
{
    if (s_profileMeButton && s_profileMeButton->isChecked() && m_profileMePage) {
        m_profileMePage->saveData();
        showSavedMessage();
    } else if (s_profileButton && s_profileButton->isChecked()) {
        if (m_profileForm->saveChanges())
            showSavedMessage();
    } else if (s_singleButton && s_singleButton->isChecked()) {
        if (m_singlePage->save())
            showSavedMessage();
    } else if (s_twirlChatButton && s_twirlChatButton->isChecked()) {
        if (m_twirlChatPage->save())
            showSavedMessage();
    }
}

void VMyProfileDialog::showSavedMessage()
{
    m_statusBar->showMessage(tr("Changes saved"), 0);
    m_holdStatusMessage = true;
    QTimer::singleShot(m_savedMessageMs, this, [this] { setStatusMessage(); });
}

void VMyProfileDialog::setStatusMessage(bool keepHeld)
{
    if (keepHeld && m_holdStatusMessage)
        return;
    QString text;
    QWidget *page = m_pages->currentWidget();
    if (page == m_overviewPage) {
        text = tr("Overview");
    } else if (page && page == m_profileMePage) {
        text = publicPageTitle();
    } else if (page == m_profileForm) {
        switch (m_profileForm->currentTab()) {
        case 0:
            text = tr("User data");
            break;
        case 1:
            text = tr("General informations");
            break;
        case 2:
            text = tr("Business informations");
            break;
        case 3:
            text = tr("Personal informations");
            break;
        default:
            break;
        }
    } else if (page == m_singlePage) {
        text = tr("Single profile");
    } else if (page == m_twirlChatPage) {
        text = tr("Twirl chat profile");
    }
    m_statusBar->showMessage(text, 0);
    m_holdStatusMessage = false;
}

void VMyProfileDialog::setSaveLabelEnabled(bool enabled)
{
    ui.m_SaveLabel->setEnabled(enabled);
    ui.m_SaveButton->setEnabled(enabled);
    m_saveAction->setEnabled(enabled);
}

void VMyProfileDialog::setSaveControlsVisible(bool visible)
{
    ui.m_SaveLabel->setVisible(visible);
    ui.m_SaveButton->setVisible(visible);
    m_saveAction->setVisible(visible);
}

void VMyProfileDialog::receiveOverview(Request *request)
{
    VServerDataResultSet result;
    if (!request || !result.load(request->responseMessage())) {
        VDEBUG("VMyProfileDialog") << "The list of extended profiles does not load";
        VCommMain::instance().freeRequest(request);
        return;
    }
    bool single = false;
    bool twirlChat = false;
    for (result.first(); result.neof(); result.next()) {
        const int type = result.value(QStringLiteral("PROFILE_TYPE"), true).toInt(nullptr, 10);
        if (type == OwnChatCommunityType) {
            m_twirlChatPage->initExistingProfile();
            VCommMain::instance().sendMessage(VExtendedProfileMessages::loadOwnProfileRequest(
                                                  vprotocol_extendedprofile::ProfileType(type)),
                nullptr, this, SLOT(receiveTwirlChat(vorlyn::Request *)),
                SLOT(receiveTwirlChatFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
            twirlChat = true;
        } else if (type == OwnSingleType) {
            m_singlePage->initExistingProfile();
            VCommMain::instance().sendMessage(VExtendedProfileMessages::loadOwnProfileRequest(
                                                  vprotocol_extendedprofile::ProfileType(type)),
                nullptr, this, SLOT(receiveSingle(vorlyn::Request *)),
                SLOT(receiveSingleFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
            single = true;
        }
    }
    if (!single)
        m_singlePage->setNewProfile(true);
    if (!twirlChat)
        m_twirlChatPage->setNewProfile(true);
    VCommMain::instance().freeRequest(request);
}

void VMyProfileDialog::receiveOverviewFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
    warnLater(tr("Die erweiterten Profile konnten<br>nicht abgerufen werden."));
}

void VMyProfileDialog::receiveSingle(Request *request)
{
    m_overviewPage->readSingleProfile(request);
    m_singlePage->readProfile(request);
    m_overviewPage->setSingleActive(m_singlePage->m_active);
    VCommMain::instance().freeRequest(request);
}

void VMyProfileDialog::receiveSingleFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
    warnLater(tr("Das Single Profil konnte nicht geladen werden."));
}

void VMyProfileDialog::receiveTwirlChat(Request *request)
{
    m_overviewPage->readTwirlChatProfile(request);
    m_twirlChatPage->readProfile(request);
    m_overviewPage->setTwirlChatActive(m_twirlChatPage->m_active);
    VCommMain::instance().freeRequest(request);
}

void VMyProfileDialog::receiveTwirlChatFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
    warnLater(tr("Das Twirl Chat Profil konnte nicht geladen werden."));
}

void VMyProfileDialog::warnLater(const QString &text)
{
    QTimer::singleShot(0, this, [this, text] {
        VMessageBox::warning(this, QString(), tr("Fehler"), text, QMessageBox::Ok, QMessageBox::Ok);
    });
}

void VMyProfileDialog::createSingleProfile(bool existing)
{
    if (existing)
        m_singlePage->initExistingProfile();
    else
        m_singlePage->fillFromOwnData();
}

void VMyProfileDialog::createTwirlChatProfile(bool existing)
{
    if (existing)
        m_twirlChatPage->initExistingProfile();
    else
        m_twirlChatPage->fillFromOwnData();
}

void VMyProfileDialog::regulatedClose()
{
    if (m_pages)
        m_pages->setCurrentIndex(0);
    close();
}

void VMyProfileDialog::closeEvent(QCloseEvent *event)
{
    askToSaveCurrentPage();
    {
        VSettings settings(QString::fromLatin1(OwnProfileSettings), UserScope);
        settings.beginGroup(QString::fromLatin1(OwnProfileGroup));
        settings.setValue(QString::fromLatin1(OwnProfileGeometryKey), saveGeometry());
    }
    if (s_instance == this)
        s_instance = nullptr;
    event->accept();
}

void VMyProfileDialog::onSignOut()
{
    deleteLater();
}

} // namespace vorlyn
