#include "vprofiledialog.h"

#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontactsignalmapper.h"
#include "vcontacttagmodel.h"
#include "vdebug.h"
#include "velectiondialog.h"
#include "vinputdialog.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vsettings.h"
#include "vstatusbar.h"
#include "vstorehandoff.h"
#include "vstyle.h"
#include "vtagseditdialog.h"
#include "vtoolbar.h"
#include "vtooltip.h"

#include <QAction>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QPointer<VProfileDialog> s_profileDialog;

const char GeometrySettings[] = "settings";
const char GeometryGroup[] = "addressmanager";
const char GeometryKey[] = "geometry";
const char LocalAccount[] = "local";

// Stored private text of a role, as the store keeps it.
QString storedPrivateText(const VContact &contact, int role)
{
    return contact.value(role, Vo::ContactPrivateValue).toString();
}

} // namespace

VProfileDialog::VProfileDialog()
    : QWidget(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    VorlynUtilities::closeViaEscKey(this, nullptr);

    m_toolBar = new VToolBar(this);
    m_toolBar->removeContactAction(VContactActionList::etContactDetails);
    m_toolBar->setShowBackwardPeanut(true);
    m_toolBar->setShowForwardPeanut(true);
    layout->addWidget(m_toolBar);

    auto *form = new QWidget(this);
    m_ui.setupUi(form);
    layout->addWidget(form);

    m_statusBar = new VStatusBar(this);
    m_statusBar->setMessagesEnabled(true);
    m_statusBar->setMessageIndents(QRect(6, 0, 0, 0));
    layout->addWidget(m_statusBar);

    m_channelIconLabel = new QLabel;
    m_ui.m_GeneralTabWidget->setCornerWidget(m_channelIconLabel, Qt::TopRightCorner);

    VContactAdressListView *list = m_ui.m_ContactListView;
    QAction *back = m_toolBar->backwardPeanutAction();
    connect(back, &QAction::triggered, list, &VContactAdressListView::undo);
    connect(list, &VContactAdressListView::canUndoChanged, back, &QAction::setEnabled);
    back->setEnabled(false);
    QAction *forward = m_toolBar->forwardPeanutAction();
    connect(forward, &QAction::triggered, list, &VContactAdressListView::redo);
    connect(list, &VContactAdressListView::canRedoChanged, forward, &QAction::setEnabled);
    forward->setEnabled(false);

    QAction *add = m_toolBar->addAction(
        QIcon(QStringLiteral(":/add_user-24x24.png")), QString(), VToolBar::LeftPart);
    add->setToolTip(
        VToolTip::compose(tr("Add user", "tooltip"), QStringLiteral(":/add_user-24x24.png")));
    connect(add, &QAction::triggered, this, &VProfileDialog::addContact);
    auto *blank = new QWidget(m_toolBar);
    blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(blank, VToolBar::LeftPart);
    m_ui.m_TagsPushButton->setText(
        QLatin1Char(' ') + m_ui.m_TagsPushButton->text() + QLatin1Char(' '));
    m_mapper = new VContactSignalMapper(this);
    m_ui.m_MaleComboBox->addItem(QString(), 0);
    m_ui.m_MaleComboBox->addItem(tr("male"), 1);
    m_ui.m_MaleComboBox->addItem(tr("female"), 2);
    m_tagModel = new VContactTagModel(this);
    m_tagModel->setShowSystemTagsGray(true);
    m_ui.m_TagView->setModel(m_tagModel);
    m_tagModel->setContactModel(list->model());

    // Text fields fed by the mapper; the zip codes pass through the dialog to lose their quote.
    const QList<QPair<VProfileLineEdit *,
        void (VContactSignalMapper::*)(const QString &, Vo::ContactValueType)>>
        texts {
            { m_ui.m_VorlynNameLineEdit, &VContactSignalMapper::nicknameChanged },
            { m_ui.m_FirstNameLineEdit, &VContactSignalMapper::forenameChanged },
            { m_ui.m_SecondNameLineEdit, &VContactSignalMapper::middleNameChanged },
            { m_ui.m_LastNameLineEdit, &VContactSignalMapper::surnameChanged },
            { m_ui.m_PrivateStreetLineEdit, &VContactSignalMapper::privateStreetChanged },
            { m_ui.m_PrivateCityLineEdit, &VContactSignalMapper::privateCityChanged },
            { m_ui.m_PrivateDistrictLineEdit, &VContactSignalMapper::privateProvinceChanged },
            { m_ui.m_PrivateFaxLineEdit, &VContactSignalMapper::privateFaxNumberChanged },
            { m_ui.m_PrivateHomepageLineEdit, &VContactSignalMapper::privateHomepageChanged },
            { m_ui.m_CompanyLineEdit, &VContactSignalMapper::officeNameChanged },
            { m_ui.m_OfficeDepartment, &VContactSignalMapper::departmentChanged },
            { m_ui.m_OfficeStreetLineEdit, &VContactSignalMapper::officeStreetChanged },
            { m_ui.m_OfficeCityLineEdit, &VContactSignalMapper::officeCityChanged },
            { m_ui.m_OfficeDistrictLineEdit, &VContactSignalMapper::officeProvinceChanged },
            { m_ui.m_OfficeFaxLineEdit, &VContactSignalMapper::officeFaxNumberChanged },
            { m_ui.m_OfficeHomepageLineEdit, &VContactSignalMapper::officeHomepageChanged },
        };
    for (const auto &[edit, signal] : texts) {
        connect(m_mapper, signal, edit,
            qOverload<const QString &, Vo::ContactValueType>(&VProfileLineEdit::setText));
        connect(edit, &QLineEdit::textEdited, this, &VProfileDialog::hasChanged);
    }
    connect(m_mapper, &VContactSignalMapper::privateZipCodeChanged, this,
        &VProfileDialog::setPrivateZipCode);
    connect(m_ui.m_PrivatePlzLineEdit, &QLineEdit::textEdited, this, &VProfileDialog::hasChanged);
    connect(m_mapper, &VContactSignalMapper::officeZipCodeChanged, this,
        &VProfileDialog::setOfficeZipCode);
    connect(m_ui.m_OfficePlzLineEdit, &QLineEdit::textEdited, this, &VProfileDialog::hasChanged);

    connect(m_mapper, &VContactSignalMapper::genderChanged, m_ui.m_MaleComboBox,
        qOverload<Vo::Gender, Vo::ContactValueType>(&VProfileComboBox::setGender));
    connect(m_mapper, &VContactSignalMapper::privateCountryIdChanged, m_ui.m_PrivateCountryComboBox,
        qOverload<int, Vo::ContactValueType>(&VProfileComboBox::setCountryId));
    connect(m_mapper, &VContactSignalMapper::officeCountryIdChanged, m_ui.m_OfficeCountryComboBox,
        qOverload<int, Vo::ContactValueType>(&VProfileComboBox::setCountryId));
    connect(m_mapper, &VContactSignalMapper::birthdayChanged, m_ui.m_BirthdayWidget,
        qOverload<QDate, Vo::ContactValueType>(&VBirthdayWidget::setBirthday));
    for (VProfileComboBox *box :
        { m_ui.m_MaleComboBox, m_ui.m_PrivateCountryComboBox, m_ui.m_OfficeCountryComboBox })
        connect(box, &QComboBox::activated, this, &VProfileDialog::hasChanged);
    connect(
        m_ui.m_BirthdayWidget, &VBirthdayWidget::dateChanged, this, &VProfileDialog::hasChanged);
    connect(m_mapper, &VContactSignalMapper::languageListChanged, m_ui.m_LanguagesLineEdit,
        &VProfileLanguagesLineEdit::setLanguages);
    for (QLineEdit *edit : std::initializer_list<QLineEdit *> { m_ui.m_PrivateTelephone1LineEdit,
             m_ui.m_PrivateTelephone2LineEdit, m_ui.m_PrivateMobile1LineEdit,
             m_ui.m_PrivateMobile2LineEdit, m_ui.m_PrivateEmail1LineEdit,
             m_ui.m_PrivateEmail2LineEdit, m_ui.m_OfficeTelephone1LineEdit,
             m_ui.m_OfficeTelephone2LineEdit, m_ui.m_OfficeMobile1LineEdit,
             m_ui.m_OfficeMobile2LineEdit, m_ui.m_OfficeEmail1LineEdit,
             m_ui.m_OfficeEmail2LineEdit })
        connect(edit, &QLineEdit::textEdited, this, &VProfileDialog::hasChanged);
    connect(VBaseUserModel::instance(), &VBaseUserModel::tagAdded, this,
        [this](const VContactList &contacts) { updateTags(contacts); });
    connect(VBaseUserModel::instance(), &VBaseUserModel::tagRemoved, this,
        [this](const VContactList &contacts) { updateTags(contacts); });

    m_ui.m_SearchLineEdit->setFocus(Qt::OtherFocusReason);
    VStyle::induceSpecialStyling(m_ui.m_SearchLineEdit, VStyle::VSpecialStylingType(1001));

    connect(m_ui.m_AddContactLabel, &VLabel::clicked, this, &VProfileDialog::addContact);
    connect(m_ui.m_AddContactButton, &QAbstractButton::clicked, this, &VProfileDialog::addContact);
    connect(m_ui.m_SaveLabel, &VLabel::clicked, this, &VProfileDialog::save);
    connect(m_ui.m_SaveButton, &QAbstractButton::clicked, this, &VProfileDialog::save);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &VProfileDialog::activatedContact);
    connect(m_ui.m_SearchLineEdit, &QLineEdit::textChanged, list->model(),
        &VAbstractContactDynamicModel::setFilterPattern);
    connect(m_ui.m_TagsPushButton, &QAbstractButton::clicked, this, &VProfileDialog::manageTags);
    connect(m_ui.m_LanguagesPushButton, &QAbstractButton::clicked, this,
        &VProfileDialog::manageLanguages);

    list->clear();
    list->selectionModel()->setCurrentIndex(
        list->model()->index(0, 0), QItemSelectionModel::Current);
    connect(list->model(), &QAbstractItemModel::layoutChanged, this, &VProfileDialog::modelIsReady);
    list->installEventFilter(this);

    setWindowTitle(tr("Adressbuchmanager"));
    setWindowIcon(QIcon(QStringLiteral(":/adressbook-128x128.png")));
    m_ui.m_TagView->viewport()->setAutoFillBackground(false);
    m_ui.m_TagView->setFrameShape(QFrame::NoFrame);

    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &VProfileDialog::close);

    VSettings settings(QString::fromLatin1(GeometrySettings), UserScope);
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    restoreGeometry(settings.value(QString::fromLatin1(GeometryKey)).toByteArray());
    settings.endGroup();
    show();
}

VProfileDialog::~VProfileDialog()
{
    VDEBUG("VProfileDialog") << "Delete VProfileDialog";
}

VProfileDialog *VProfileDialog::instance()
{
    if (!s_profileDialog)
        s_profileDialog = new VProfileDialog;
    return s_profileDialog.data();
}

VProfileDialog *VProfileDialog::existingInstance()
{
    return s_profileDialog.data();
}

VContact VProfileDialog::selectedContact() const
{
    return m_mapper->contact();
}

void VProfileDialog::selectContact(VContact contact)
{
    if (!contact.isValid())
        return;
    VContactAdressListView *list = m_ui.m_ContactListView;
    const QModelIndex index = list->model()->index(contact);
    m_firstLayout = false;
    if (!index.isValid()) {
        // The list's worker has not listed it yet: its first layout that does selects it.
        m_pendingContact = contact;
        return;
    }
    m_pendingContact = VContact();
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Current);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void VProfileDialog::modelIsReady()
{
    VContactAdressListView *list = m_ui.m_ContactListView;
    if (m_pendingContact.isValid()) {
        if (list->model()->index(m_pendingContact).isValid())
            selectContact(m_pendingContact);
        return;
    }
    if (m_firstLayout) {
        list->selectionModel()->setCurrentIndex(
            list->model()->index(0, 0), QItemSelectionModel::Current);
        m_firstLayout = false;
    }
}

void VProfileDialog::connectChannelUpdates(bool on)
{
    disconnect(m_channelUpdates);
    if (on) {
        m_channelUpdates = connect(m_mapper, &VContactSignalMapper::communicationChannelChanged,
            this, &VProfileDialog::updateCommunicationChannel);
    }
}

bool VProfileDialog::askToSave()
{
    return VMessageBox::question(this, tr("Hint"), tr("Do you want to save changes?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void VProfileDialog::activatedContact(const QModelIndex &index)
{
    if (!index.isValid() || !index.model())
        return;
    if (m_changed && askToSave())
        save();
    m_changed = false;
    for (VProfileLineEdit *edit : findChildren<VProfileLineEdit *>())
        edit->clearValues();
    m_ui.m_LanguagesLineEdit->clearValues();
    for (VProfileComboBox *box :
        { m_ui.m_MaleComboBox, m_ui.m_PrivateCountryComboBox, m_ui.m_OfficeCountryComboBox })
        box->reset();
    m_ui.m_BirthdayWidget->reset();
    const QList<VProfilePhoneEdit *> phones = findChildren<VProfilePhoneEdit *>();
    const QList<VChannelLineEdit *> mails = findChildren<VChannelLineEdit *>();
    for (VProfilePhoneEdit *edit : phones)
        edit->reset();
    for (VChannelLineEdit *edit : mails)
        edit->reset();

    const VContact contact = vModelIndexToContact(index);
    const QString id
        = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes()).id();
    // Only users of a messenger network get their differing private values marked.
    const bool marks = !id.isEmpty();
    for (VProfileLineEdit *edit : findChildren<VProfileLineEdit *>())
        edit->setOriginalDataHintEnabled(marks);
    for (VProfileComboBox *box :
        { m_ui.m_MaleComboBox, m_ui.m_PrivateCountryComboBox, m_ui.m_OfficeCountryComboBox })
        box->setAttention(marks);
    m_ui.m_BirthdayWidget->setAttention(marks);
    for (VProfilePhoneEdit *edit : phones)
        edit->setAttention(marks);
    for (VChannelLineEdit *edit : mails)
        edit->setAttention(marks);

    connectChannelUpdates(false);
    m_mapper->setScope(Vo::ContactGlobalValue);
    m_mapper->setContact(contact);

    QStringList selectedTags;
    for (const QModelIndex &tagIndex : m_ui.m_TagView->selectionModel()->selectedIndexes())
        selectedTags << m_tagModel->tagForIndex(tagIndex).text();
    m_tagModel->initWithContact(contact, false);
    if (!selectedTags.isEmpty())
        m_ui.m_TagView->setPreselectedTagList(selectedTags);

    loadCommunicationChannels(Vo::LandlinePhone, m_ui.m_PrivateTelephone1LineEdit,
        m_ui.m_PrivateTelephone2LineEdit, m_ui.m_OfficeTelephone1LineEdit,
        m_ui.m_OfficeTelephone2LineEdit);
    loadCommunicationChannels(Vo::MobilePhone, m_ui.m_PrivateMobile1LineEdit,
        m_ui.m_PrivateMobile2LineEdit, m_ui.m_OfficeMobile1LineEdit, m_ui.m_OfficeMobile2LineEdit);
    loadCommunicationChannels(Vo::Email, m_ui.m_PrivateEmail1LineEdit, m_ui.m_PrivateEmail2LineEdit,
        m_ui.m_OfficeEmail1LineEdit, m_ui.m_OfficeEmail2LineEdit);

    const auto channel
        = contact.value(Vo::DefaultCommunicationChannelRole).value<VCommunicationChannel>();
    m_channelIconLabel->setPixmap(
        channel.typeIcon().pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off));
    m_toolBar->setContact(contact);
    m_ui.m_Avatar->setContact(contact);

    m_mapper->setScope(Vo::ContactPrivateValue);
    m_mapper->setContact(contact);
    connectChannelUpdates(true);

    m_changed = false;
    m_ui.m_SaveLabel->setEnabled(false);
    m_ui.m_SaveButton->setEnabled(false);
    setContactMessage();
    // Stored text, shown as typed.
    m_ui.m_IdLabel->clear();
    m_ui.m_IdLabel->setText(id);
}

void VProfileDialog::setContactMessage()
{
    QString nickname = m_mapper->contact().nickname();
    if (nickname.size() > 35)
        nickname = nickname.left(30) + QStringLiteral("...");
    m_statusBar->showMessage(
        tr("Contact selected %1")
            .arg(QStringLiteral("<b>") + nickname.toHtmlEscaped() + QStringLiteral("</b>")),
        0);
}

void VProfileDialog::hasChanged()
{
    m_ui.m_SaveLabel->setEnabled(true);
    m_ui.m_SaveButton->setEnabled(true);
    m_changed = true;
}

void VProfileDialog::addContact()
{
    bool ok = false;
    const QString nickname = VInputDialog::getText(this, tr("Create contact"),
        tr("You must insert a nickname"), QLineEdit::Normal, QString(), &ok, Qt::WindowFlags());
    if (!ok)
        return;
    const VContact contact = VContact::createNewContact(QString(), QStringLiteral("all"));
    if (!nickname.isEmpty())
        contact.setNickname(nickname);
    contact.showInContactList(true);
    contact.addTag(QStringLiteral("addressbook"), Vo::TagOptions(2));
    // The list learns of the contact from its worker; its first layout that lists the contact
    // selects it (modelIsReady).
    selectContact(contact);
    m_statusBar->showMessage(tr("Create contact"), 0);
    QTimer::singleShot(2000, this, &VProfileDialog::setContactMessage);
}

void VProfileDialog::manageTags()
{
    QPointer<VTagsEditDialog> dialog = new VTagsEditDialog(m_mapper->contact(), this);
    dialog->exec();
}

void VProfileDialog::updateTags(const VContactList &contacts)
{
    storeSignalTaken();
    if (contacts.contains(m_mapper->contact()))
        m_tagModel->initWithContact(m_mapper->contact(), false);
}

void VProfileDialog::manageLanguages()
{
    QPointer<VProfileLanguagesLineEdit> edit = m_ui.m_LanguagesLineEdit;
    const VLanguageList chosen = VElectionDialog::electLanguages(edit->languages(), this);
    if (!edit)
        return;
    const VLanguageList shown = edit->languages();
    if (chosen == shown)
        return;
    edit->setPrivateLanguages(chosen);
    m_ui.m_SaveLabel->setEnabled(true);
    m_ui.m_SaveButton->setEnabled(true);
    m_changed = true;
}

bool VProfileDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.m_ContactListView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp
            && key != Qt::Key_PageDown)
            QCoreApplication::sendEvent(m_ui.m_SearchLineEdit, event);
    }
    return false;
}

void VProfileDialog::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A child used the press: close the way the press does, asking about unsaved edits.
    event->accept();
    close();
}

void VProfileDialog::closeEvent(QCloseEvent *event)
{
    if (m_ui.m_ContactListView->currentIndex().isValid() && m_changed && askToSave())
        save();
    VSettings settings(QString::fromLatin1(GeometrySettings), UserScope);
    settings.beginGroup(QString::fromLatin1(GeometryGroup));
    settings.setValue(QString::fromLatin1(GeometryKey), saveGeometry());
    settings.endGroup();
    QWidget::closeEvent(event);
}

// --- Saving ------------------------------------------------------------------------------------

void VProfileDialog::setPrivateZipCode(const QString &text, Vo::ContactValueType type)
{
    m_ui.m_PrivatePlzLineEdit->setText(
        text.startsWith(QLatin1Char('"')) ? text.mid(1) : text, type);
}

void VProfileDialog::setOfficeZipCode(const QString &text, Vo::ContactValueType type)
{
    m_ui.m_OfficePlzLineEdit->setText(text.startsWith(QLatin1Char('"')) ? text.mid(1) : text, type);
}

bool VProfileDialog::saveValue(int role, VProfileLineEdit *edit)
{
    QString text = edit->privateText();
    text.replace(QChar(0x0d), QLatin1Char(' '));
    text.replace(QChar(0x0a), QLatin1Char(' '));
    const VContact contact = m_mapper->contact();
    const QString stored = storedPrivateText(contact, role);
    if (!text.isEmpty()) {
        if (role == Vo::PrivateZipCodeRole || role == Vo::OfficeZipCodeRole)
            text.prepend(QLatin1Char('"'));
        if (text != stored)
            return contact.setValue(text, role);
        return true;
    }
    if (!stored.isEmpty()) {
        m_mapper->removeValue(role);
        return storedPrivateText(contact, role).isEmpty();
    }
    return true;
}

bool VProfileDialog::saveCommunicationChannel(
    Vo::CommunicationChannelType type, int scope, VChannelInterface *editor, int role)
{
    if (editor->newPrivate() == editor->oldPrivate())
        return true;
    const VContact contact = m_mapper->contact();
    bool ok = true;
    // Only the user's own entry goes: a published channel with the same id stays.
    if (!editor->oldPrivate().isEmpty())
        ok = contact.removeCommunicationChannel(
            type, editor->oldPrivate(), QString::fromLatin1(LocalAccount));
    if (ok && !editor->newPrivate().isEmpty()) {
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(type);
        channel.setId(editor->newPrivate());
        channel.setScope(Vo::CommunicationChannelScope(scope));
        channel.setRole(Vo::ContactModelRoles(role));
        channel.setStatus(Vo::ChannelBusy);
        channel.setAccountId(QString::fromLatin1(LocalAccount));
        ok = contact.addOrUpdateCommunicationChannel(channel)
            && VBaseUserModel::setCommunicationChannelStatus(
                QList<VCommunicationChannel> { channel });
    }
    if (ok)
        editor->acceptNewPrivate();
    return ok;
}

void VProfileDialog::save()
{
    const VContact contact = m_mapper->contact();
    bool ok = true;
    for (const auto &[role, edit] : std::initializer_list<QPair<int, VProfileLineEdit *>> {
             { Vo::NicknameRole, m_ui.m_VorlynNameLineEdit },
             { Vo::ForenameRole, m_ui.m_FirstNameLineEdit },
             { Vo::MiddleNameRole, m_ui.m_SecondNameLineEdit },
             { Vo::LastNameRole, m_ui.m_LastNameLineEdit } })
        ok = saveValue(role, edit) && ok;

    const QDate birthday = m_ui.m_BirthdayWidget->birthday();
    const QDate storedBirthday = contact.birthday(Vo::ContactPrivateValue);
    if (birthday.isValid() && birthday != storedBirthday)
        ok = m_mapper->setBirthday(birthday) && ok;
    else if (!birthday.isValid() && storedBirthday.isValid())
        m_mapper->removeValue(Vo::BirthdayRole);

    const auto saveChoice = [&](VProfileComboBox *box, int role, auto setter, int stored) {
        const int id = box->currentId();
        if (id != 0 && id != stored)
            ok = setter(id) && ok;
        else if (id == 0 && !contact.value(role, Vo::ContactPrivateValue).isNull())
            m_mapper->removeValue(role);
    };
    saveChoice(
        m_ui.m_MaleComboBox, Vo::GenderRole,
        [this](int id) { return m_mapper->setGender(Vo::Gender(id)); }, int(contact.gender()));

    for (const auto &[role, edit] : std::initializer_list<QPair<int, VProfileLineEdit *>> {
             { Vo::PrivateStreetRole, m_ui.m_PrivateStreetLineEdit },
             { Vo::PrivateCityRole, m_ui.m_PrivateCityLineEdit },
             { Vo::PrivateZipCodeRole, m_ui.m_PrivatePlzLineEdit },
             { Vo::PrivateProvinceRole, m_ui.m_PrivateDistrictLineEdit },
             { Vo::PrivateFaxNumberRole, m_ui.m_PrivateFaxLineEdit },
             { Vo::PrivateHomepageRole, m_ui.m_PrivateHomepageLineEdit } })
        ok = saveValue(role, edit) && ok;
    saveChoice(
        m_ui.m_PrivateCountryComboBox, Vo::PrivateCountryIdRole,
        [this](int id) { return m_mapper->setPrivateCountryId(id); }, contact.privateCountryId());

    const VLanguageList languages = m_ui.m_LanguagesLineEdit->privateLanguages();
    const VLanguageList storedLanguages = contact.languageList(Vo::ContactPrivateValue);
    if (languages.isEmpty() && !storedLanguages.isEmpty())
        m_mapper->removeValue(Vo::LanguageIdBinaryListRole);
    else if (!languages.isEmpty() && languages != storedLanguages)
        ok = m_mapper->setLanguageList(languages) && ok;

    connectChannelUpdates(false);
    const int privateScope = 2;
    const int businessScope = 1;
    ok = saveCommunicationChannel(Vo::LandlinePhone, privateScope, m_ui.m_PrivateTelephone1LineEdit,
             Vo::PrivatePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::LandlinePhone, privateScope, m_ui.m_PrivateTelephone2LineEdit,
             Vo::PrivateSecondPhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::MobilePhone, privateScope, m_ui.m_PrivateMobile1LineEdit,
             Vo::PrivateMobilePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::MobilePhone, privateScope, m_ui.m_PrivateMobile2LineEdit,
             Vo::PrivateSecondMobilePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(
             Vo::Email, privateScope, m_ui.m_PrivateEmail1LineEdit, Vo::PrivateEmailRole)
        && ok;
    ok = saveCommunicationChannel(
             Vo::Email, privateScope, m_ui.m_PrivateEmail2LineEdit, Vo::PrivateSecondEmailRole)
        && ok;

    for (const auto &[role, edit] : std::initializer_list<QPair<int, VProfileLineEdit *>> {
             { Vo::OfficeNameRole, m_ui.m_CompanyLineEdit },
             { Vo::DepartmentRole, m_ui.m_OfficeDepartment },
             { Vo::OfficeStreetRole, m_ui.m_OfficeStreetLineEdit },
             { Vo::OfficeCityRole, m_ui.m_OfficeCityLineEdit },
             { Vo::OfficeZipCodeRole, m_ui.m_OfficePlzLineEdit },
             { Vo::OfficeProvinceRole, m_ui.m_OfficeDistrictLineEdit },
             { Vo::OfficeFaxNumberRole, m_ui.m_OfficeFaxLineEdit },
             { Vo::OfficeHomepageRole, m_ui.m_OfficeHomepageLineEdit } })
        ok = saveValue(role, edit) && ok;
    saveChoice(
        m_ui.m_OfficeCountryComboBox, Vo::OfficeCountryIdRole,
        [this](int id) { return m_mapper->setOfficeCountryId(id); }, contact.officeCountryId());

    ok = saveCommunicationChannel(Vo::LandlinePhone, businessScope, m_ui.m_OfficeTelephone1LineEdit,
             Vo::OfficePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::LandlinePhone, businessScope, m_ui.m_OfficeTelephone2LineEdit,
             Vo::OfficeSecondPhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::MobilePhone, businessScope, m_ui.m_OfficeMobile1LineEdit,
             Vo::OfficeMobilePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(Vo::MobilePhone, businessScope, m_ui.m_OfficeMobile2LineEdit,
             Vo::OfficeSecondMobilePhoneNumberRole)
        && ok;
    ok = saveCommunicationChannel(
             Vo::Email, businessScope, m_ui.m_OfficeEmail1LineEdit, Vo::OfficeEmailRole)
        && ok;
    ok = saveCommunicationChannel(
             Vo::Email, businessScope, m_ui.m_OfficeEmail2LineEdit, Vo::OfficeSecondEmailRole)
        && ok;
    connectChannelUpdates(true);

    if (!ok) {
        // The store refused a write (the user's own record is write-protected here): the edits
        // stay in the form, marked unsaved.
        VDEBUG("VProfileDialog") << "The contact store refused a profile change of" << contact;
        m_statusBar->showMessage(tr("Changes could not be saved"), 0);
        hasChanged();
        return;
    }
    m_ui.m_SaveLabel->setEnabled(false);
    m_ui.m_SaveButton->setEnabled(false);
    m_changed = false;
    m_statusBar->showMessage(tr("Changes saved"), 0);
    QTimer::singleShot(2000, this, &VProfileDialog::setContactMessage);
}

void VProfileDialog::loadCommunicationChannels(Vo::CommunicationChannelType type,
    VChannelInterface *firstPrivate, VChannelInterface *secondPrivate,
    VChannelInterface *firstBusiness, VChannelInterface *secondBusiness)
{
    for (const VCommunicationChannel &channel :
        m_mapper->contact().communicationChannelList(type)) {
        const int role = channel.role();
        if (role == Vo::EmailRole)
            continue;
        VChannelInterface *editor = nullptr;
        if (role == 532 || role == 534 || role == 536)
            editor = firstPrivate;
        else if (role == 533 || role == 535 || role == 537)
            editor = secondPrivate;
        else if (role == 632 || role == 634 || role == 636)
            editor = firstBusiness;
        else if (role == 633 || role == 635 || role == 637)
            editor = secondBusiness;
        if (!editor)
            continue;
        if (channel.accountId() != QLatin1String(LocalAccount)) {
            editor->setGlobal(channel.id());
        } else {
            editor->setNewPrivate(channel.id());
            editor->setGlobal(channel.oldId());
        }
    }
}

void VProfileDialog::updateCommunicationChannel()
{
    const VContact contact = m_mapper->contact();
    const QList<QPair<int, VChannelInterface *>> editors {
        { Vo::OfficeEmailRole, m_ui.m_OfficeEmail1LineEdit },
        { Vo::OfficeSecondEmailRole, m_ui.m_OfficeEmail2LineEdit },
        { Vo::OfficeMobilePhoneNumberRole, m_ui.m_OfficeMobile1LineEdit },
        { Vo::OfficeSecondMobilePhoneNumberRole, m_ui.m_OfficeMobile2LineEdit },
        { Vo::OfficePhoneNumberRole, m_ui.m_OfficeTelephone1LineEdit },
        { Vo::OfficeSecondPhoneNumberRole, m_ui.m_OfficeTelephone2LineEdit },
        { Vo::PrivateEmailRole, m_ui.m_PrivateEmail1LineEdit },
        { Vo::PrivateSecondEmailRole, m_ui.m_PrivateEmail2LineEdit },
        { Vo::PrivateMobilePhoneNumberRole, m_ui.m_PrivateMobile1LineEdit },
        { Vo::PrivateSecondMobilePhoneNumberRole, m_ui.m_PrivateMobile2LineEdit },
        { Vo::PrivatePhoneNumberRole, m_ui.m_PrivateTelephone1LineEdit },
        { Vo::PrivateSecondPhoneNumberRole, m_ui.m_PrivateTelephone2LineEdit },
    };
    for (const auto &[role, editor] : editors)
        editor->setGlobal(contact.communicationChannelForProfileRole(role).id());
}

} // namespace vorlyn
