#include "vtagadministration.h"

#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactlistmodel.h"
#include "vcontactlistview.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "viconbutton.h"
#include "vinputdialog.h"
#include "vlistsettingscontactdelegate.h"
#include "vmessagebox.h"
#include "vstyle.h"
#include "vtagcountdelegate.h"
#include "vtagmodel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QSet<VContact> tagContactSet(const VContactList &contacts)
{
    return QSet<VContact>(contacts.cbegin(), contacts.cend());
}

VContactList tagContactList(const QSet<VContact> &contacts)
{
    VContactList list;
    for (const VContact &contact : contacts)
        list.append(contact);
    return list;
}

// The stored text of a tag row, under which the store knows the tag.
QString tagText(const QModelIndex &index)
{
    return index.data(VTagModel::TagTextRole).toString();
}

} // namespace

void Ui_VTagAdministrationForm::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("VTagAdministrationForm"));
    auto *formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(form);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tab = new QWidget;
    tab->setObjectName(QStringLiteral("tab"));
    tabWidget->addTab(tab, QString());
    formLayout->addWidget(tabWidget);

    auto *grid = new QGridLayout(tab);
    grid->setSpacing(24);
    grid->setContentsMargins(11, 11, 11, 11);

    label = new QLabel(tab);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, 2);

    auto iconButton = [this](const char *name) {
        auto *button = new VIconButton(tab);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumSize(24, 24);
        return button;
    };

    auto *left = new QVBoxLayout;
    label_2 = new QLabel(tab);
    label_2->setObjectName(QStringLiteral("label_2"));
    m_TagView = new QListView(tab);
    m_TagView->setObjectName(QStringLiteral("m_TagView"));
    m_TagView->setMinimumWidth(170);
    m_AddTagButton = iconButton("m_AddTagButton");
    m_RemoveTagButton = iconButton("m_RemoveTagButton");
    m_RemoveTagButton->setEnabled(false);
    auto *tagButtons = new QHBoxLayout;
    tagButtons->addStretch();
    tagButtons->addWidget(m_AddTagButton);
    tagButtons->addWidget(m_RemoveTagButton);
    left->addWidget(label_2);
    left->addWidget(m_TagView, 1);
    left->addLayout(tagButtons);
    grid->addLayout(left, 1, 0);

    auto *middle = new QVBoxLayout;
    label_3 = new QLabel(tab);
    label_3->setObjectName(QStringLiteral("label_3"));
    m_CurrentTagLabel = new QLabel(tab);
    m_CurrentTagLabel->setObjectName(QStringLiteral("m_CurrentTagLabel"));
    m_CurrentTagLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Tags may come from the server: shown as they are, never as markup.
    m_CurrentTagLabel->setTextFormat(Qt::PlainText);
    auto *heading = new QHBoxLayout;
    heading->addWidget(label_3);
    heading->addWidget(m_CurrentTagLabel);
    m_ContactView = new VContactListView(tab);
    m_ContactView->setObjectName(QStringLiteral("m_ContactView"));
    m_ContactView->setMinimumWidth(170);
    m_AddContactButton = iconButton("m_AddContactButton");
    m_AddContactButton->setEnabled(false);
    m_RemoveContactButton = iconButton("m_RemoveContactButton");
    m_RemoveContactButton->setEnabled(false);
    auto *contactButtons = new QHBoxLayout;
    contactButtons->addStretch();
    contactButtons->addWidget(m_AddContactButton);
    contactButtons->addWidget(m_RemoveContactButton);
    middle->addLayout(heading);
    middle->addWidget(m_ContactView, 1);
    middle->addLayout(contactButtons);
    grid->addLayout(middle, 1, 1);

    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);

    retranslateUi(form);
    tabWidget->setCurrentWidget(tab);
}

void Ui_VTagAdministrationForm::retranslateUi(QWidget *)
{
    const char *context = "VTagAdministrationForm";
    tabWidget->setTabText(
        tabWidget->indexOf(tab), QCoreApplication::translate(context, "Usertags"));
    label->setText(QCoreApplication::translate(context,
        "Use the chance to group your contacts with tags. \n\nThis enabled quick find of users "
        "in later time."));
    label_2->setText(QCoreApplication::translate(context, "Tags"));
    label_3->setText(QCoreApplication::translate(context, "Contacts with Tag"));
    m_AddTagButton->setToolTip(QCoreApplication::translate(context, "add a new tag"));
    m_RemoveTagButton->setToolTip(
        QCoreApplication::translate(context, "remove selected tag from all contacts"));
    m_AddContactButton->setToolTip(QCoreApplication::translate(context, "open add contact dialog"));
    m_RemoveContactButton->setToolTip(
        QCoreApplication::translate(context, "remove selected contact"));
}

VTagAdministration::VTagAdministration(QWidget *parent)
    : VSettingsWidget(parent)
{
    VStyle::ensureResourceFileIsLoaded(QStringLiteral("listsettings.res"));
    setupUi(this);

    m_TagView->setItemDelegate(new VTagCountDelegate(this));
    m_tagModel = new VTagModel(this);
    m_tagModel->setContactModel(new VContactDynamicListModel(this, Vo::SortByNickname));
    m_TagView->setModel(m_tagModel);
    connect(m_TagView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VTagAdministration::selectionChangedOnTagView);

    m_contactListModel = new VContactListModel(this);
    m_ContactView->setModel(m_contactListModel);
    m_ContactView->setItemDelegate(new VListSettingsContactDelegate(this));
    connect(m_ContactView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VTagAdministration::selectionChangedOnContactView);

    m_AddContactButton->setIcon(QIcon(QStringLiteral(":/add_user-24x24.png")));
    m_RemoveContactButton->setIcon(QIcon(QStringLiteral(":/deleteuser-24x24.png")));
    m_AddTagButton->setIcon(QIcon(QStringLiteral(":/addtags-24x24.png")));
    m_RemoveTagButton->setIcon(QIcon(QStringLiteral(":/deletetags-24x24.png")));

    connect(m_AddTagButton, &QAbstractButton::clicked, this, &VTagAdministration::addTag);
    connect(m_AddContactButton, &QAbstractButton::clicked, this, &VTagAdministration::addContact);
    connect(m_RemoveTagButton, &QAbstractButton::clicked, this, &VTagAdministration::removeTag);
    connect(
        m_RemoveContactButton, &QAbstractButton::clicked, this, &VTagAdministration::removeContact);
}

VTagAdministration::~VTagAdministration()
{
    delete m_addContactDialog;
}

QString VTagAdministration::title()
{
    return tr("Groups");
}

VSettingsWidget::VSettingsPageId VTagAdministration::id() const
{
    return VSettingsPageId(14);
}

bool VTagAdministration::enableSaveButton() const
{
    return false;
}

bool VTagAdministration::isCancelButtonVisible() const
{
    return false;
}

bool VTagAdministration::isSaveButtonVisible() const
{
    return false;
}

// Every change is written at once: nothing to load or save.
void VTagAdministration::load() { }

void VTagAdministration::save() { }

QString VTagAdministration::currentTag() const
{
    return tagText(m_TagView->currentIndex());
}

void VTagAdministration::selectionChangedOnTagView(
    const QItemSelection &selected, const QItemSelection &)
{
    const QModelIndex first = selected.isEmpty() ? QModelIndex() : selected.indexes().value(0);
    const QString tag = tagText(first);
    // The contact list itself is no tag the user may hand out or take away here.
    const bool open = !tag.isEmpty() && tag != QLatin1String("contactlist");
    m_RemoveTagButton->setEnabled(open);
    m_AddContactButton->setEnabled(open);
    m_RemoveContactButton->setEnabled(false);
    m_CurrentTagLabel->setText(first.data(Qt::DisplayRole).toString());
    m_ContactView->clearSelection();
    m_contactListModel->setContactList(m_tagModel->contactListForTagList({ tag }));
}

void VTagAdministration::selectionChangedOnContactView(
    const QItemSelection &selected, const QItemSelection &)
{
    if (selected.isEmpty()) {
        m_RemoveContactButton->setEnabled(false);
        return;
    }
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty() && vModelIndexToContact(indexes.first()).isValid())
        m_RemoveContactButton->setEnabled(true);
}

void VTagAdministration::addTag()
{
    bool ok = false;
    const QString text = VInputDialog::getText(
        nullptr, tr("Tag"), tr("Enter a new tag:"), QLineEdit::Normal, QString(), &ok);
    if (ok && !text.isEmpty() && m_tagModel)
        m_tagModel->addTempTag(text);
}

void VTagAdministration::removeTag()
{
    if (!m_TagView->model() || !m_TagView->selectionModel()
        || !m_TagView->selectionModel()->hasSelection())
        return;
    const QModelIndex current = m_TagView->currentIndex();
    const QString tag = tagText(current);
    // The tag may come from the server: it goes into the box's rich text escaped.
    const QString shown = current.data(Qt::DisplayRole).toString().toHtmlEscaped();
    const QMessageBox::StandardButton answer = VMessageBox::question(this, tr("Remove tag"),
        tr("Do you really want to remove %1 tag?").arg(shown), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    if (answer != QMessageBox::Yes && answer != QMessageBox::Ok)
        return;
    if (m_tagModel)
        m_tagModel->removeTag(tag);
    selectionChangedOnTagView(QItemSelection(), QItemSelection());
}

void VTagAdministration::removeContact()
{
    if (!m_ContactView->model() || !m_ContactView->selectionModel()
        || !m_ContactView->selectionModel()->hasSelection())
        return;
    const VContact contact = vModelIndexToContact(m_ContactView->currentIndex());
    if (!contact.isValid())
        return;
    m_contactListModel->removeContact(contact);
    contact.removeTag(currentTag());
    // The row went with a layout change, which takes it out of the selection without a
    // selection signal: the button follows what is left selected.
    m_RemoveContactButton->setEnabled(m_ContactView->selectionModel()->hasSelection());
}

void VTagAdministration::addContact()
{
    VDEBUG("settings") << "add contacts to the current tag";
    if (m_addContactDialog) {
        VDesktop::setForeground(m_addContactDialog);
        return;
    }
    m_addContactDialog = new VAddContactDialog(nullptr);
    QPointer<VAddContactDialog> dialog = m_addContactDialog;
    const QString tag = currentTag();
    const VContactList before = m_tagModel->contactListForTagList({ tag });
    dialog->initContactList(before);

    const int result = dialog->exec();
    // The page may have gone while the dialog ran its own event loop.
    if (!dialog)
        return;
    if (result == QDialog::Accepted) {
        const VContactList after = dialog->contactList();
        const QSet<VContact> oldSet = tagContactSet(before);
        const QSet<VContact> newSet = tagContactSet(after);
        const QSet<VContact> added = newSet - oldSet;
        const QSet<VContact> removed = oldSet - newSet;
        if (!added.isEmpty())
            VBaseUserModel::addTagByContactList(
                tagContactList(added), tag, Vo::TagOptions(), VBaseUserModel::NoSenderId);
        if (!removed.isEmpty())
            VBaseUserModel::removeTagByContactList(
                tagContactList(removed), tag, VBaseUserModel::NoSenderId);
        m_contactListModel->setContactList(after);
    }
    dialog->deleteLater();
}

} // namespace vorlyn
