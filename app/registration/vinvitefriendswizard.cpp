#include "vinvitefriendswizard.h"

#include "addressmodel.h"
#include "rovedavovitemdelegate.h"
#include "rovedavovmodel.h"
#include "selectboxdelegate.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vinvitefriends.h"
#include "vlineedit.h"
#include "vsettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegExp>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

const char *const WizardArea = "InviteFriends";
const QString WizardDontShowKey = QStringLiteral("invitefriends/emailcontacts/dontShowAgain");
const QColor ErrorOrange(255, 153, 0, 255);


} // namespace

bool isValidEmailAddress(const QString &text)
{
    static const QRegExp pattern(QStringLiteral(
        "^.{1,}@[^\\.\\-_]{1,1}[A-Za-z0-9\\-_\\.]{1,}[^\\.\\-_]\\.{1,1}[A-Za-z]{2,6}$"));
    return pattern.exactMatch(text);
}

bool VInviteFriendsWizardPage::messengerChosen() const
{
    // "icq" is a hidden box; "msn" has no box at all and reads as false.
    return field(QStringLiteral("icq")).toBool();
}

VInviteFriendsWizardPage::VInviteFriendsWizardPage()
    : QWizardPage(nullptr)
{
    m_layout = new QVBoxLayout(this);
    auto *heading = new QLabel(tr("<b>Invite your friends</b>!"), this);
    heading->setTextFormat(Qt::RichText);
    m_layout->addWidget(heading);
    m_layout->addWidget(new QLabel(tr("Go, get your friends to the world of vorlyn..."), this));
    m_layout->addSpacing(15);
}

// ---- page 0

Step1::Step1()
{
    m_layout->addWidget(new QLabel(tr("Please choose from where you want to invite friends"), this));
    auto *row = new QHBoxLayout;
    row->addSpacing(25);
    auto *column = new QVBoxLayout;
    row->addLayout(column);
    m_layout->addLayout(row);
    // The desktop's address books stand where the mail client's were.
    auto *books = new QCheckBox(tr("Addresses from address books"), this);
    auto *own = new QCheckBox(tr("Own mail addresses"), this);
    auto *icq = new QCheckBox(QStringLiteral("ICQ"), this);
    auto *msn = new QCheckBox(QStringLiteral("MSN"), this);
    books->setObjectName(QStringLiteral("outlook"));
    own->setObjectName(QStringLiteral("custommail"));
    column->addWidget(books);
    column->addWidget(own);
    column->addWidget(icq);
    icq->hide();
    icq->setEnabled(false);
    msn->hide();
    registerField(QStringLiteral("outlook"), books);
    registerField(QStringLiteral("custommail"), own);
    registerField(QStringLiteral("icq"), icq);
    for (QCheckBox *box : { books, own, icq, msn })
        connect(box, &QCheckBox::stateChanged, this, &QWizardPage::completeChanged);
    m_layout->addSpacing(30);
    m_layout->addStretch();
}

void Step1::initializePage()
{
    VDEBUG(WizardArea);
}

bool Step1::validatePage()
{
    VDEBUG(WizardArea);
    return true;
}

bool Step1::isComplete() const
{
    return field(QStringLiteral("outlook")).toBool() || field(QStringLiteral("custommail")).toBool()
        || messengerChosen();
}

int Step1::nextId() const
{
    if (field(QStringLiteral("outlook")).toBool())
        return VInviteFriendsWizard::PageAddressBooks;
    if (field(QStringLiteral("custommail")).toBool())
        return VInviteFriendsWizard::PageAddresses;
    if (messengerChosen())
        return VInviteFriendsWizard::PageMessengers;
    return VInviteFriendsWizard::PageSources;
}

// ---- page 1

Step2::Step2()
{
    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setMinimumSize(150, 280);
    m_view->viewport()->setMouseTracking(true);
    m_view->viewport()->setAttribute(Qt::WA_Hover);
    m_view->setItemDelegate(new SelectBoxDelegate);
    m_view->itemDelegate()->setParent(m_view);
    m_layout->addWidget(m_view);
    auto *all = new QCheckBox(tr("Select/Deselect All"), this);
    all->setObjectName(QStringLiteral("selectAll"));
    all->setChecked(true);
    connect(all, &QCheckBox::stateChanged, this, &Step2::selectAll);
    m_layout->addWidget(all);
}

void Step2::initializePage()
{
    VDEBUG(WizardArea);
    if (!m_model)
        m_model = new AddressModel(this);
    m_view->setModel(m_model);
    m_view->resizeRowsToContents();
    m_view->resizeColumnsToContents();
}

void Step2::selectAll(int state)
{
    VDEBUG(WizardArea);
    if (!m_model)
        return;
    if (state == Qt::Checked)
        m_model->selectAll();
    else
        m_model->deselectAll();
}

bool Step2::validatePage()
{
    VDEBUG(WizardArea);
    const QList<Friend> ticked = m_model ? m_model->selectedFriends() : QList<Friend>();
    VDEBUG(WizardArea) << ticked.size();
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setMailClientFriends(ticked);
    controller->checkFriendsFromMailClients();
    return true;
}

int Step2::nextId() const
{
    if (field(QStringLiteral("custommail")).toBool())
        return VInviteFriendsWizard::PageAddresses;
    if (VInviteFriends::Instance()->mailClientFriends().isEmpty())
        return VInviteFriendsWizard::PageAddresses;
    if (messengerChosen())
        return VInviteFriendsWizard::PageMessengers;
    return VInviteFriendsWizard::PageMessage;
}

// ---- page 2

Step3::Step3(bool importMode)
{
    if (!importMode) {
        auto *entryRow = new QHBoxLayout;
        m_emailEdit = new VLineEdit(this);
        m_emailEdit->setDefaultText(tr("Enter your E-Mail addresses here"));
        m_addButton = new QToolButton(this);
        m_addButton->setIcon(QIcon(QStringLiteral(":/add-12x12.png")));
        m_addButton->setMaximumSize(24, 24);
        m_addButton->setEnabled(false);
        entryRow->addWidget(m_emailEdit);
        entryRow->addWidget(m_addButton);
        m_layout->addLayout(entryRow);
    }
    auto *listRow = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_delButton = new QToolButton(this);
    m_delButton->setIcon(QIcon(QStringLiteral(":/remove-12x12.png")));
    m_delButton->setMaximumSize(24, 24);
    m_delButton->setEnabled(false);
    listRow->addWidget(m_list);
    listRow->addWidget(m_delButton, 0, Qt::AlignTop);
    m_layout->addLayout(listRow);

    m_errorFrame = new QFrame(this);
    m_errorFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_errorFrame->setLineWidth(2);
    QPalette framePalette = m_errorFrame->palette();
    framePalette.setColor(QPalette::All, QPalette::WindowText, ErrorOrange);
    m_errorFrame->setPalette(framePalette);
    auto *errorRow = new QHBoxLayout(m_errorFrame);
    auto *alert = new QLabel(m_errorFrame);
    alert->setPixmap(QPixmap(QStringLiteral(":/alert")));
    alert->setMaximumWidth(30);
    m_errorLabel = new QLabel(m_errorFrame);
    m_errorLabel->setWordWrap(true);
    // Addresses are shown as typed, never as markup.
    m_errorLabel->setTextFormat(Qt::PlainText);
    QPalette labelPalette = m_errorLabel->palette();
    labelPalette.setColor(QPalette::All, QPalette::Text, ErrorOrange);
    m_errorLabel->setPalette(labelPalette);
    errorRow->addWidget(alert);
    errorRow->addWidget(m_errorLabel);
    m_errorFrame->hide();
    m_layout->addWidget(m_errorFrame);

    if (importMode) {
        m_dontShowAgain = new QCheckBox(tr("Do not show again"), this);
        m_layout->addWidget(m_dontShowAgain);
        connect(m_dontShowAgain, &QCheckBox::stateChanged, this, &Step3::dontShowAgain);
    } else {
        connect(m_emailEdit, &QLineEdit::textEdited, this, &Step3::emailEdited);
        connect(m_addButton, &QToolButton::clicked, this, &Step3::btnAddClicked);
    }
    connect(m_delButton, &QToolButton::clicked, this, &Step3::btnDelClicked);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &Step3::selectionChanged);
}

bool Step3::isOwnAddress(const QString &text)
{
    const QString typed = text.toLower();
    const QList<VCommunicationChannel> own
        = VContact::currentUser().communicationChannelList(Vo::Email);
    for (const VCommunicationChannel &channel : own) {
        if (typed == channel.id().toLower())
            return true;
    }
    return false;
}

bool Step3::entryIsUsable() const
{
    if (!m_emailEdit)
        return false;
    const QString text = m_emailEdit->text().trimmed();
    // Next takes the entry into the list: the own address is refused there as at the button.
    return isValidEmailAddress(text) && !isOwnAddress(text);
}

void Step3::initializePage()
{
    VDEBUG(WizardArea);
}

void Step3::emailEdited(const QString &text)
{
    VDEBUG(WizardArea);
    if (isOwnAddress(text)) {
        m_addButton->setEnabled(false);
        Q_EMIT completeChanged();
        m_errorLabel->setText(tr("You cannot invite yourself."));
        m_errorFrame->show();
        return;
    }
    m_addButton->setEnabled(isValidEmailAddress(text.trimmed()));
    m_errorFrame->hide();
    Q_EMIT completeChanged();
}

void Step3::btnAddClicked()
{
    VDEBUG(WizardArea);
    m_errorText = tr("The E-Mail address you have entered '%email' is invalid. Please "
                     "double-check to proceed.");
    const QString text = m_emailEdit->text().trimmed();
    if (isValidEmailAddress(text)) {
        m_list->addItem(text);
        m_emailEdit->clear();
        m_errorFrame->hide();
    } else {
        m_errorLabel->setText(QString(m_errorText).replace(QStringLiteral("%email"), text));
        m_errorFrame->show();
    }
    Q_EMIT completeChanged();
}

void Step3::selectionChanged()
{
    VDEBUG(WizardArea);
    m_delButton->setEnabled(!m_list->selectedItems().isEmpty());
}

void Step3::btnDelClicked()
{
    VDEBUG(WizardArea);
    qDeleteAll(m_list->selectedItems());
    Q_EMIT completeChanged();
}

void Step3::dontShowAgain(int state)
{
    VSettings(QStringLiteral("vorlyn"), UserScope).setValue(WizardDontShowKey, state == Qt::Checked);
}

bool Step3::isComplete() const
{
    return m_list->count() > 0 || entryIsUsable();
}

bool Step3::validatePage()
{
    VDEBUG(WizardArea);
    if (m_emailEdit) {
        if (entryIsUsable())
            m_list->addItem(m_emailEdit->text().trimmed());
        m_emailEdit->clear();
        if (m_errorFrame->isVisible())
            m_errorFrame->hide();
    }
    QList<Friend> typed;
    for (int row = 0; row < m_list->count(); ++row) {
        Friend entry;
        entry.setEmail(m_list->item(row)->text());
        typed.append(entry);
    }
    VDEBUG(WizardArea) << typed.size();
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setUserInputFriends(typed);
    controller->checkFriendsFromUserInput();
    return true;
}

int Step3::nextId() const
{
    return messengerChosen() ? VInviteFriendsWizard::PageMessengers
                                 : VInviteFriendsWizard::PageMessage;
}

// ---- page 3

Step4::Step4()
{
    auto *view = new QTreeView(this);
    view->setModel(new RovedavovModel(this));
    view->setItemDelegate(new RovedavovItemDelegate);
    view->itemDelegate()->setParent(view);
    QPalette palette = view->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight, palette.color(QPalette::Current, QPalette::Base));
    view->setPalette(palette);
    view->viewport()->setMouseTracking(true);
    view->viewport()->setAttribute(Qt::WA_Hover);
    m_layout->addWidget(view);
    setFinalPage(false);
}

void Step4::initializePage()
{
    VDEBUG(WizardArea);
}

int Step4::nextId() const
{
    VDEBUG(WizardArea);
    return VInviteFriendsWizard::PageMessage;
}

// ---- page 4

Step5::Step5()
{
    m_layout->addWidget(new QLabel(tr("Enter your personal invitation message here."), this));
    m_layout->addSpacing(10);
    auto *grid = new QGridLayout;
    m_nameEdit = new VLineEdit(this);
    m_mailBox = new QComboBox(this);
    m_mailBox->setEditable(false);
    grid->addWidget(new QLabel(tr("From:"), this), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(new QLabel(tr("E-Mail:"), this), 1, 0);
    grid->addWidget(m_mailBox, 1, 1);
    m_layout->addLayout(grid);
    m_layout->addSpacing(10);
    m_layout->addWidget(new QLabel(tr("Message"), this));
    m_messageEdit = new QTextEdit(this);
    m_messageEdit->setAcceptRichText(false);
    m_layout->addWidget(m_messageEdit);
    connect(m_messageEdit, &QTextEdit::textChanged, this, &QWizardPage::completeChanged);
}

void Step5::initializePage()
{
    const VContact user = VContact::currentUser();
    m_nameEdit->setText(user.forename(Vo::ContactComposedValue) + QLatin1Char(' ')
        + user.lastName(Vo::ContactComposedValue));
    m_nameEdit->setEnabled(false);
    m_mailBox->clear();
    for (const VCommunicationChannel &channel : user.communicationChannelList(Vo::Email)) {
        if (m_mailBox->findText(channel.id(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            m_mailBox->addItem(channel.id());
    }
    m_mailBox->setCurrentIndex(m_mailBox->count() > 0 ? 0 : -1);
    Q_EMIT completeChanged();
}

bool Step5::isComplete() const
{
    return !m_messageEdit->toPlainText().isEmpty() && !m_mailBox->currentText().isEmpty();
}

bool Step5::validatePage()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->setFromName(m_nameEdit->text());
    controller->setFromMail(m_mailBox->currentText());
    controller->setInfoText(m_messageEdit->toPlainText());
    return true;
}

int Step5::nextId() const
{
    return VInviteFriendsWizard::PageSummary;
}

// ---- page 5

Step6::Step6()
{
    auto *heading = new QLabel(tr("<b>Congratulations!</b>"), this);
    heading->setTextFormat(Qt::RichText);
    m_layout->addWidget(heading);
    m_layout->addSpacing(10);
    m_mailCountLabel = new QLabel(this);
    m_mailCountLabel->setWordWrap(true);
    m_mailCountLabel->hide();
    m_layout->addWidget(m_mailCountLabel);
    m_layout->addSpacing(5);
    m_requestCountLabel = new QLabel(this);
    m_requestCountLabel->setWordWrap(true);
    m_requestCountLabel->hide();
    m_layout->addWidget(m_requestCountLabel);
    m_layout->addStretch();
}

void Step6::initializePage()
{
    VInviteFriends *controller = VInviteFriends::Instance();
    controller->prepareInvitations();
    const qsizetype mails = controller->mailFriends().size();
    const qsizetype requests = controller->requestFriends().size();
    m_mailCountLabel->setText(
        tr("%1 invitations E-Mails will be sent to your friends.").arg(mails));
    m_mailCountLabel->setVisible(mails > 0);
    m_requestCountLabel->setText(
        tr("%1 friends already use vorlyn, They will receive an authorization immediatly.")
            .arg(requests));
    m_requestCountLabel->setVisible(requests > 0);
}

bool Step6::validatePage()
{
    VInviteFriends::removeUserImportMessages();
    VInviteFriends::Instance()->sendInvitations();
    return true;
}

int Step6::nextId() const
{
    return -1;
}

// ---- the wizard

VInviteFriendsWizard::VInviteFriendsWizard()
    : QWizard(nullptr, Qt::WindowFlags())
{
    build(false, QStringList());
    setMinimumSize(480, 410);
    setMaximumSize(480, 410);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);
}

VInviteFriendsWizard::VInviteFriendsWizard(const QStringList &addresses)
    : QWizard(nullptr)
{
    connect(this, &QWizard::finished, this, &QObject::deleteLater);
    build(true, addresses);
    setMinimumSize(480, 510);
    setMaximumSize(480, 510);
    setStartId(PageAddresses);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);
}

VInviteFriendsWizard::~VInviteFriendsWizard() = default;

void VInviteFriendsWizard::build(bool importMode, const QStringList &addresses)
{
    const QPixmap sidebar(QStringLiteral(":/invitefriends_sidebar.png"));
    if (wizardStyle() == QWizard::MacStyle)
        setPixmap(QWizard::BackgroundPixmap, sidebar);
    else
        setPixmap(QWizard::WatermarkPixmap, sidebar);
    setWindowTitle(tr("vorlyn Invite Friends"));
    setPage(PageSources, new Step1);
    setPage(PageAddressBooks, new Step2);
    auto *addressesPage = new Step3(importMode);
    for (const QString &address : addresses)
        addressesPage->list()->addItem(address);
    setPage(PageAddresses, addressesPage);
    setPage(PageMessengers, new Step4);
    setPage(PageMessage, new Step5);
    setPage(PageSummary, new Step6);
}

void VInviteFriendsWizard::initWizard()
{
    VDEBUG(WizardArea);
    VInviteFriends::Instance()->startRun();
    static_cast<Step3 *>(page(PageAddresses))->list()->clear();
    static_cast<Step5 *>(page(PageMessage))->messageEdit()->clear();
    restart();
}

void VInviteFriendsWizard::closeEvent(QCloseEvent *event)
{
    if (VSettings(QStringLiteral("vorlyn"), UserScope).value(WizardDontShowKey, false).toBool())
        VInviteFriends::removeUserImportMessages();
    QWizard::closeEvent(event);
}

} // namespace vorlyn
