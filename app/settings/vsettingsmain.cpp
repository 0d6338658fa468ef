#include "vsettingsmain.h"

#include "showsettingspage.h"
#include "vapplicationpluginloader.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdesignsettingspage.h"
#include "vcontactlistsettingpage.h"
#include "vdebug.h"
#include "vlistsettingpage.h"
#include "vorlynutilities.h"
#include "vsconnectionsettingspage.h"
#include "vsettings.h"
#include "vsettingswidget.h"
#include "vsimpletoolbox.h"
#include "vsimpletoolboxarea.h"
#include "vsimpletoolboxbutton.h"
#include "vsnotifysettingspage.h"
#include "vtagadministration.h"
#include "vssettingspage.h"
#include "vstyle.h"
#include "vtoolbar.h"
#include "vimagecompressionsettingspage.h"
#include "vvoipexternaldialupsettingspage.h"
#include "vvoipforwardingsettingspage.h"

#include <QAction>
#include <QCloseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QUndoStack>

namespace vorlyn {

namespace {

QPointer<VSettingsMain> s_settingsMain;

const char VSettingsMain_widgetId[] = "widgetId";

QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/") + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

VSettingsMain *VSettingsMain::instance()
{
    if (!s_settingsMain)
        s_settingsMain = new VSettingsMain();
    return s_settingsMain.data();
}

VSettingsMain::VSettingsMain()
    : QDialog(nullptr, Qt::Window)
{
    // The window's pictures travel in a skin pack of their own.
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("settings.res"));

    m_undoStack = new QUndoStack(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setupUi(this);
    m_toolBar = toolBar;
    VorlynUtilities::closeViaEscKey(this, nullptr);
    if (!VorlynUtilities::hasStartParameter(QStringLiteral("--allowresizablesettings")))
        setFixedSize(710, 570);

    m_toolBar->setShowBackwardPeanut(true);
    m_toolBar->setShowForwardPeanut(true);
    m_toolBar->backwardPeanutAction()->setEnabled(false);
    m_toolBar->forwardPeanutAction()->setEnabled(false);

    buildPages();

    connect(m_toolBar->backwardPeanutAction(), &QAction::triggered, this, &VSettingsMain::undo);
    connect(m_toolBar->forwardPeanutAction(), &QAction::triggered, this, &VSettingsMain::redo);

    loadAllPages();

    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);
    connect(VComponentLauncher::instance(), &VComponentLauncher::openSettingsDialog, this,
        &VSettingsMain::openSettingsDialog);
}

VSettingsMain::~VSettingsMain()
{
    if (s_settingsMain == this)
        s_settingsMain = nullptr;
    // The plug-in pages belong to their plug-ins: they leave before the window's children die.
    const QList<QPointer<VSettingsWidget>> pluginPages
        = VApplicationPluginLoader::instance()->settingsWidgets();
    for (const QPointer<VSettingsWidget> &page : pluginPages) {
        if (!page)
            continue;
        m_pageStackedWidget->removeWidget(page);
        page->setParent(nullptr);
        page->hide();
    }
}

void VSettingsMain::buildPages()
{
    VSimpleToolBoxButton *section = m_settingToolBox->addButton(
        picture("general-16x16"), picture("general-20x20"), tr("General Settings"));
    m_generalArea = m_settingToolBox->createArea(section);
    addPage(m_generalArea, QStringLiteral("settings-16x16"), tr("Settings"), new VSSettingsPage);
    addPage(m_generalArea, QStringLiteral("style-16x16"), tr("Design"), new VDesignSettingsPage);
    addPage(m_generalArea, QStringLiteral("connection-16x16"), tr("Connection data"),
        new VSConnectionSettingsPage);
    addPage(m_generalArea, QStringLiteral("advice-16x16"), tr("Notifications"),
        new VSNotifySettingsPage);

    section = m_settingToolBox->addButton(
        picture("other_messworks-16x16"), picture("other_messworks-20x20"), tr("My Accounts"));
    m_accountsArea = m_settingToolBox->createArea(section);

    section = m_settingToolBox->addButton(picture("voipsettings-16x16"),
        picture("voipsettings-20x20"), tr("Phone Settings", "german: Anrufeinstellungen"));
    m_phoneArea = m_settingToolBox->createArea(section);
    addPage(m_phoneArea, QStringLiteral("voipsettings_externaldialup-16x16"),
        tr("Dial-in", "german: Einwahl"), new VVoipExternalDialupSettingsPage);
    addPage(m_phoneArea, QStringLiteral("voipsettings_forwarding-16x16"),
        tr("Forwarding", "german: Weiterleitung"), new VVoipForwardingSettingsPage);

    section = m_settingToolBox->addButton(
        picture("applications-16x16"), picture("applications-20x20"), tr("vorlyn Application"));
    m_applicationArea = m_settingToolBox->createArea(section);
    addPage(m_applicationArea, QStringLiteral("imagecompression-16x16"),
        tr("Image transfer", "german: bilduebertragung"), new VImageCompressionSettingsPage);

    section = m_settingToolBox->addButton(
        picture("clSetting-16x16"), picture("clSetting-16x16"), tr("Contact list"));
    m_contactListArea = m_settingToolBox->createArea(section);
    addPage(m_contactListArea, QStringLiteral("clSetting-16x16"), tr("View"), new VContactListSettingPage);
    addPage(
        m_contactListArea, QStringLiteral("list-16x16"), tr("List managment"), new VListSettingPage);
    addPage(m_contactListArea, QStringLiteral("tags-16x16"), tr("Groups"), new VTagAdministration);

    mergePluginPages();
}

void VSettingsMain::addPage(
    VSimpleToolBoxArea *area, const QString &icon, const QString &text, VSettingsWidget *page)
{
    VSimpleToolBoxButton *button
        = area->addButton(QIcon(QPixmap(QStringLiteral(":/") + icon + QStringLiteral(".png"))),
            text, this, SLOT(showSettingsWidget()));
    const int index = m_pageStackedWidget->addWidget(page);
    button->setProperty(VSettingsMain_widgetId, index);
}

void VSettingsMain::mergePluginPages()
{
    const QList<QPointer<VSettingsWidget>> pages
        = VApplicationPluginLoader::instance()->settingsWidgets();
    for (const QPointer<VSettingsWidget> &page : pages) {
        if (!page)
            continue;
        const int group = page->group();
        const int position = page->index();
        VSimpleToolBoxArea *area = nullptr;
        switch (group) {
        case 0:
            area = m_generalArea;
            break;
        case 1:
            area = m_accountsArea;
            break;
        case 2:
            area = m_phoneArea;
            break;
        case 3:
            area = m_applicationArea;
            break;
        default:
            // A page of no known section goes to the end of the application section, or among
            // the sections themselves where it names a place.
            if (position == -1)
                area = m_applicationArea;
            break;
        }
        VSimpleToolBoxButton *button = nullptr;
        if (!area) {
            button = m_settingToolBox->insertButton(
                position, page->icon(), page->title(), this, SLOT(showSettingsWidget()));
        } else if (position == -1) {
            button = area->addButton(page->icon(), page->title(), this, SLOT(showSettingsWidget()));
        } else {
            button = area->insertButton(
                position, page->icon(), page->title(), this, SLOT(showSettingsWidget()));
        }
        const int index = m_pageStackedWidget->addWidget(page);
        button->setProperty(VSettingsMain_widgetId, index);
    }
}

int VSettingsMain::currentPageId() const
{
    auto *page = qobject_cast<VSettingsWidget *>(m_pageStackedWidget->currentWidget());
    return page ? int(page->id()) : -1;
}

void VSettingsMain::setCurrentPage(int index)
{
    if (index >= 0 && index < m_pageStackedWidget->count())
        m_pageStackedWidget->setCurrentIndex(index);
    auto *page = qobject_cast<VSettingsWidget *>(m_pageStackedWidget->currentWidget());
    if (!page) {
        saveButton->setEnabled(true);
        saveButton->setVisible(true);
        cancelButton->setVisible(true);
        return;
    }
    saveButton->setEnabled(page->enableSaveButton());
    saveButton->setVisible(page->isSaveButtonVisible());
    cancelButton->setVisible(page->isCancelButtonVisible());
}

void VSettingsMain::openSettingsDialog(int pageId)
{
    const QList<QAbstractButton *> buttons = m_settingToolBox->buttonList();
    if (pageId == -1) {
        pushSwitch(
            0, buttons.isEmpty() ? nullptr : qobject_cast<VSimpleToolBoxButton *>(buttons.first()));
        updateHistoryActions();
        bringUp();
        return;
    }
    int index = -1;
    for (int i = 0; i < m_pageStackedWidget->count(); ++i) {
        auto *page = qobject_cast<VSettingsWidget *>(m_pageStackedWidget->widget(i));
        if (page && int(page->id()) == pageId) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        VDEBUG("VSettingsMain") << "No settings page with the id" << pageId;
        return;
    }
    for (QAbstractButton *candidate : buttons) {
        auto *button = qobject_cast<VSimpleToolBoxButton *>(candidate);
        // A section button carries no page index and reads as the first page.
        if (button && button->property(VSettingsMain_widgetId).toInt() == index) {
            pushSwitch(index, button);
            updateHistoryActions();
            break;
        }
    }
    bringUp();
}

void VSettingsMain::bringUp()
{
    // An open window comes to the front again.
    show();
    raise();
    activateWindow();
}

void VSettingsMain::pushSwitch(int index, VSimpleToolBoxButton *button)
{
    // The same request can arrive twice (through the main controller and through the window's
    // own connection to the launcher): a second, identical switch would leave a history entry
    // that Back steps over without any visible change.
    if (m_currentPageButton && m_currentPageButton == button
        && m_pageStackedWidget->currentIndex() == index)
        return;
    m_undoStack->push(new ShowSettingsPage(
        m_currentPageButton, button, m_pageStackedWidget->currentIndex(), index));
}

void VSettingsMain::showSettingsWidget()
{
    if (auto *button = qobject_cast<VSimpleToolBoxButton *>(sender()))
        pushSwitch(button->property(VSettingsMain_widgetId).toInt(), button);
    updateHistoryActions();
}

void VSettingsMain::updateHistoryActions()
{
    if (!m_toolBar)
        return;
    if (QAction *back = m_toolBar->backwardPeanutAction())
        back->setEnabled(m_undoStack->canUndo());
    if (QAction *forward = m_toolBar->forwardPeanutAction())
        forward->setEnabled(m_undoStack->canRedo());
}

void VSettingsMain::undo(bool checked)
{
    Q_UNUSED(checked);
    if (m_undoStack->canUndo())
        m_undoStack->undo();
    updateHistoryActions();
}

void VSettingsMain::redo(bool checked)
{
    Q_UNUSED(checked);
    if (m_undoStack->canRedo())
        m_undoStack->redo();
    updateHistoryActions();
}

void VSettingsMain::loadAllPages()
{
    for (int i = 0; i < m_pageStackedWidget->count(); ++i) {
        if (auto *page = qobject_cast<VSettingsWidget *>(m_pageStackedWidget->widget(i)))
            page->load();
    }
}

void VSettingsMain::on_saveButton_clicked()
{
    VDEBUG("VSettingsMain") << "Saving the settings on"
                            << (sender() ? sender()->objectName() : QString());
    for (int i = 0; i < m_pageStackedWidget->count(); ++i) {
        if (auto *page = qobject_cast<VSettingsWidget *>(m_pageStackedWidget->widget(i)))
            page->save();
    }
    VComponentCommunication::emitSettingsChanged();
    close();
}

void VSettingsMain::on_cancelButton_clicked()
{
    close();
}

void VSettingsMain::showEvent(QShowEvent *event)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("settingswindow"));
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    settings.endGroup();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    QDialog::showEvent(event);
}

void VSettingsMain::closeEvent(QCloseEvent *event)
{
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("settingswindow"));
        settings.setValue(QStringLiteral("geometry"), saveGeometry());
        settings.endGroup();
    }
    QDialog::closeEvent(event);
    // Pages that outlive the window (the plug-ins') drop what was not saved.
    loadAllPages();
}

} // namespace vorlyn
