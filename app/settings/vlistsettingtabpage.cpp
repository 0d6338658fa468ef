#include "vlistsettingtabpage.h"

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactlistview.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vfont.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vlistsettingscontactdelegate.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const char StealthKind[] = "stealth";
const char HiddenKind[] = "fade out";
const char BlockKind[] = "block";
const char AutoAcceptKind[] = "auto accepting file transfers";

const char AutoAcceptAllKey[] = "ft/autoAcceptAllIncomingFT";
const char CreateSubOrderKey[] = "ft/createSubOrder";
const char AutoAcceptPathKey[] = "ft/stdAutoAcceptPath";

struct FormText
{
    const char *kind;
    const char *form;
    const char *explanation;
};

// The form of each list kind, with its explanation in the form's own translation context.
const FormText formTexts[] = {
    { StealthKind, "VInVisibleListSettingForm",
        QT_TRANSLATE_NOOP("VInVisibleListSettingForm",
            "This contacts see you allways as offline but you receive messages from them.") },
    { HiddenKind, "VFadeOutListSettingForm",
        QT_TRANSLATE_NOOP("VFadeOutListSettingForm",
            "Contacts are not on the contact list but they can chat to you.") },
    { BlockKind, "VBlockListSettingForm",
        QT_TRANSLATE_NOOP(
            "VBlockListSettingForm", "You don't receive any message from this contacts.") },
    { AutoAcceptKind, "VFileTransferListSettingForm",
        QT_TRANSLATE_NOOP("VFileTransferListSettingForm",
            "There is no confirmation for Files send from this Contact.") },
};

const FormText *formTextOf(const QString &kind)
{
    for (const FormText &text : formTexts) {
        if (kind == QLatin1String(text.kind))
            return &text;
    }
    return nullptr;
}

// A folder as the target-folder button shows it: native separators, and the documents folder
// shortened to its own name.
QString displayForm(const QString &path)
{
    QString shown = QDir::toNativeSeparators(path);
    const QString documents = VDir::myDocumentsPath();
    if (documents.isEmpty())
        return shown;
    const QString nativeDocuments = QDir::toNativeSeparators(documents);
    if (shown.contains(nativeDocuments, Qt::CaseSensitive))
        shown.replace(nativeDocuments, QDir(documents).dirName(), Qt::CaseSensitive);
    return shown;
}

QSet<VContact> toSet(const VContactList &contacts)
{
    return QSet<VContact>(contacts.cbegin(), contacts.cend());
}

VContactList toList(const QSet<VContact> &contacts)
{
    VContactList list;
    for (const VContact &contact : contacts)
        list.append(contact);
    return list;
}

} // namespace

VListSettingTabPage::VListSettingTabPage(const QString &listKind, QWidget *parent)
    : QWidget(parent)
    , m_listKind(listKind)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("listsettings.res"));
    m_contactModel = new VContactDynamicListModel(this, Vo::SortByNickname);
    setupForm();

    if (m_listKind == QLatin1String(AutoAcceptKind))
        setupAutoAcceptOptions();

    if (m_listKind == QLatin1String(HiddenKind)) {
        m_exclusionTagList = { QStringLiteral("contactlist"), QStringLiteral("block") };
        m_contactModel->setExlusionTagList(m_exclusionTagList);
    } else {
        // An empty exclusion list lifts the model's default exclusion of blocked contacts.
        m_contactModel->setExlusionTagList(m_exclusionTagList);
        m_contactModel->setPersistentTagList({ m_listKind });
    }

    m_contactView->setModel(m_contactModel);
    m_contactView->setItemDelegate(new VListSettingsContactDelegate(this));
    connect(m_contactView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VListSettingTabPage::selectionChangedOnContactView);
    connect(m_contactModel, &QAbstractItemModel::layoutChanged, this,
        &VListSettingTabPage::selectionChangedOnContactView);

    m_addContactButton->setIcon(QIcon(QStringLiteral(":/add_user-24x24.png")));
    m_removeContactButton->setIcon(QIcon(QStringLiteral(":/deleteuser-24x24.png")));
    connect(m_addContactButton, &QAbstractButton::clicked, this, &VListSettingTabPage::addContact);
    connect(m_removeContactButton, &QAbstractButton::clicked, this,
        &VListSettingTabPage::removeContact);
}

VListSettingTabPage::~VListSettingTabPage()
{
    delete m_addContactDialog;
}

void VListSettingTabPage::setupForm()
{
    const FormText *text = formTextOf(m_listKind);
    const char *form = text ? text->form : "VListSettingForm";
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(form));

    // The hidden list's form has a plain label; the others a skin label.
    QLabel *label = nullptr;
    if (m_listKind == QLatin1String(HiddenKind)) {
        label = new QLabel(this);
    } else {
        auto *skinLabel = new VLabel(this);
        skinLabel->setFontType(VFont::Tab_Bodytext);
        label = skinLabel;
    }
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setText(text ? QCoreApplication::translate(form, text->explanation) : QString());

    m_contactView = new VContactListView(this);
    m_contactView->setObjectName(QStringLiteral("m_ContactView"));

    m_addContactButton = new VIconButton(this);
    m_addContactButton->setObjectName(QStringLiteral("m_AddContactButton"));
    m_addContactButton->setToolTip(QCoreApplication::translate(form, "open add contact dialog"));
    m_removeContactButton = new VIconButton(this);
    m_removeContactButton->setObjectName(QStringLiteral("m_RemoveContactButton"));
    m_removeContactButton->setToolTip(QCoreApplication::translate(form, "remove selected contact"));
    m_removeContactButton->setEnabled(false);
    for (VIconButton *button : { m_addContactButton.data(), m_removeContactButton.data() })
        button->setMinimumSize(24, 24);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_addContactButton);
    buttons->addWidget(m_removeContactButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    if (m_listKind != QLatin1String(AutoAcceptKind)) {
        layout->addWidget(m_contactView, 1);
        layout->addLayout(buttons);
        return;
    }

    m_subfolderForEveryContactButton = new QCheckBox(this);
    m_subfolderForEveryContactButton->setObjectName(
        QStringLiteral("m_SubfolderForEveryContactButton"));
    m_subfolderForEveryContactButton->setText(
        QCoreApplication::translate(form, "Subdirectory for every contact"));
    m_autoAcceptForAllButton = new QCheckBox(this);
    m_autoAcceptForAllButton->setObjectName(QStringLiteral("m_AutoAcceptForAllButton"));
    m_autoAcceptForAllButton->setText(
        QCoreApplication::translate(form, "Automatic filetransfer for all user"));
    auto *options = new QVBoxLayout;
    options->addWidget(m_subfolderForEveryContactButton);
    options->addWidget(m_autoAcceptForAllButton);
    options->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_contactView, 1);
    listRow->addLayout(options);

    auto *targetLabel = new VLabel(this);
    targetLabel->setObjectName(QStringLiteral("label_2"));
    targetLabel->setFontType(VFont::Tab_Bodytext);
    targetLabel->setText(QCoreApplication::translate(form, "Target directory:"));
    m_targetDirectoryButton = new VLinkButton(this);
    m_targetDirectoryButton->setObjectName(QStringLiteral("m_TargetDirectoryButton"));
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(targetLabel);
    targetRow->addWidget(m_targetDirectoryButton, 1);

    layout->addLayout(listRow, 1);
    layout->addLayout(targetRow);
    layout->addLayout(buttons);
}

void VListSettingTabPage::setupAutoAcceptOptions()
{
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        m_targetDirectoryButton->setText(
            displayForm(settings.value(QLatin1String(AutoAcceptPathKey)).toString()));
        m_autoAcceptForAllButton->setChecked(
            settings.value(QLatin1String(AutoAcceptAllKey), false).toBool());
        m_subfolderForEveryContactButton->setChecked(
            settings.value(QLatin1String(CreateSubOrderKey), false).toBool());
    }
    if (m_autoAcceptForAllButton->isChecked())
        m_contactView->setEnabled(false);
    // Connected only now, so that setting the stored values writes nothing back.
    connect(m_autoAcceptForAllButton, &QAbstractButton::toggled, this,
        &VListSettingTabPage::setAutoAcceptForAll);
    connect(m_subfolderForEveryContactButton, &QAbstractButton::toggled, this,
        &VListSettingTabPage::setCreateSubfolderForEveryContact);
    connect(m_targetDirectoryButton, &QAbstractButton::clicked, this,
        &VListSettingTabPage::openAutoAcceptDirectoryDialog);
    VFont::adapt(m_autoAcceptForAllButton, VFont::Tab_Bodytext);
    VFont::adapt(m_subfolderForEveryContactButton, VFont::Tab_Bodytext);
}

void VListSettingTabPage::applyToList(const VContactList &contacts, bool on) const
{
    const auto sender = VBaseUserModel::NoSenderId;
    if (m_listKind == QLatin1String(StealthKind))
        VBaseUserModel::setStealth(contacts, on, sender);
    else if (m_listKind == QLatin1String(HiddenKind))
        // The hidden list is the reverse of the contact list.
        VBaseUserModel::showInContactList(contacts, !on, sender);
    else if (m_listKind == QLatin1String(BlockKind))
        VBaseUserModel::setBlock(contacts, on, sender);
    else if (m_listKind == QLatin1String(AutoAcceptKind))
        VBaseUserModel::setAutoAcceptForFileTransfer(contacts, on, sender);
    else
        VDEBUG("settings") << "no store operation for the list" << m_listKind;
}

void VListSettingTabPage::selectionChangedOnContactView()
{
    QItemSelectionModel *selection = m_contactView ? m_contactView->selectionModel() : nullptr;
    m_removeContactButton->setEnabled(selection && selection->hasSelection());
}

void VListSettingTabPage::removeContact()
{
    if (!m_contactView || !m_contactView->model() || !m_contactView->selectionModel()
        || !m_contactView->selectionModel()->hasSelection())
        return;
    VContactList contacts;
    const QModelIndexList selected = m_contactView->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        const VContact contact = vModelIndexToContact(index);
        if (contact.isValid())
            contacts.append(contact);
    }
    if (!contacts.isEmpty())
        applyToList(contacts, false);
}

void VListSettingTabPage::addContact()
{
    if (m_addContactDialog) {
        VDesktop::setForeground(m_addContactDialog);
        return;
    }
    m_addContactDialog = new VAddContactDialog(nullptr);
    QPointer<VAddContactDialog> dialog = m_addContactDialog;
    dialog->setNoEmptyList(false);
    const VContactList before = m_contactModel->contactList();
    dialog->initContactList(before);
    const QSet<VContact> oldSet = toSet(before);

    const int result = dialog->exec();
    // The page may have gone while the dialog ran its own event loop.
    if (!dialog)
        return;
    if (result == QDialog::Accepted) {
        const QSet<VContact> newSet = toSet(dialog->contactList());
        const QSet<VContact> added = newSet - oldSet;
        const QSet<VContact> removed = oldSet - newSet;
        if (!added.isEmpty())
            applyToList(toList(added), true);
        if (!removed.isEmpty())
            applyToList(toList(removed), false);
    }
    dialog->deleteLater();
}

void VListSettingTabPage::setAutoAcceptForAll(bool on)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QLatin1String(AutoAcceptAllKey), on);
    m_contactView->setEnabled(!on);
}

void VListSettingTabPage::setCreateSubfolderForEveryContact(bool on)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QLatin1String(CreateSubOrderKey), on);
}

void VListSettingTabPage::openAutoAcceptDirectoryDialog()
{
    QString stored;
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        stored = settings.value(QLatin1String(AutoAcceptPathKey)).toString();
    }
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Choose Auto-Accept Directory"), stored, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.setValue(QLatin1String(AutoAcceptPathKey), folder);
    m_targetDirectoryButton->setText(displayForm(folder));
}

} // namespace vorlyn
