#include "vaddcontactdialog.h"

#include "vcontactdynamiclistmodel.h"
#include "vcontactlistmodel.h"
#include "vcontactlistview.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlineedit.h"
#include "vmessagebox.h"
#include "vsexyback.h"
#include "vstatusbar.h"
#include "vstyle.h"
#include "vtagmodel.h"
#include "vtagview.h"
#include "vtoolbar.h"
#include "vtooltip.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QString addContactDialogFormText(const char *text)
{
    return QCoreApplication::translate("AddContactDialogForm", text);
}

QIcon addContactDialogIcon(const QString &path)
{
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

VAddContactDialog::VAddContactDialog(QWidget *parent)
    : QDialog(parent)
    , m_actSortOnlineStatus(nullptr)
    , m_tagModel(new VTagModel(this))
    , m_contactModel(new VContactDynamicListModel(this, Vo::ContactListSorting(0)))
    , m_chosenContactModel(new VContactListModel(this))
{
    m_actSortOnlineStatus = new QAction(this);
    m_actSortOnlineStatus->setIcon(QIcon(QStringLiteral(":/on_off-24x24.png")));
    m_actSortOnlineStatus->setCheckable(true);
    m_actSortOnlineStatus->setToolTip(
        VToolTip::compose(tr("Show online / all contacts"), QStringLiteral(":/on_off-24x24.png")));
    connect(m_actSortOnlineStatus, &QAction::triggered, this,
        &VAddContactDialog::onActSortOnlineStatus);

    setupForm();

    m_filterLineEdit->setLeftIcon(QPixmap(QStringLiteral(":/loupe-14x14.png")));
    m_filterLineEdit->setDefaultText(tr("Filter Contacts"));
    VStyle::induceSpecialStyling(m_filterLineEdit, VStyle::VSpecialStylingType(1001));
    m_filterLineEdit->setTextColor(Qt::black);
    m_filterLineEdit->setDefaultTextColor(Qt::black);

    m_tagCloud->viewport()->setAutoFillBackground(false);
    m_tagCloud->hide();
    m_tagCloudSpacer->hide();
    m_moveButton2->setEnabled(false);
    m_moveButton3->setEnabled(false);

    m_contactModel->setTargetContactModel(m_chosenContactModel);
    m_leftContactList->setModel(m_contactModel);
    m_rightContactList->setModel(m_chosenContactModel);
    m_tagModel->setContactModel(m_contactModel);
    m_tagCloud->setModel(m_tagModel);
    m_tagCloud->setFrameShape(QFrame::NoFrame);

    connect(m_tagCloud->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_leftContactList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_rightContactList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_leftContactList->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_rightContactList->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_leftContactList, &VContactListView::sendContactDropped, this,
        &VAddContactDialog::updateButtons);
    connect(m_rightContactList, &VContactListView::sendContactDropped, this,
        &VAddContactDialog::updateButtons);
    connect(m_contactModel, &QAbstractItemModel::layoutChanged, this,
        &VAddContactDialog::updateButtons);
    connect(m_chosenContactModel, &QAbstractItemModel::layoutChanged, this,
        &VAddContactDialog::updateButtons);

    connect(
        m_moveButton1, &QAbstractButton::clicked, this, &VAddContactDialog::btnMoveSelRightClicked);
    connect(
        m_moveButton2, &QAbstractButton::clicked, this, &VAddContactDialog::btnMoveAllRightClicked);
    connect(
        m_moveButton3, &QAbstractButton::clicked, this, &VAddContactDialog::btnMoveAllLeftClicked);
    connect(
        m_moveButton4, &QAbstractButton::clicked, this, &VAddContactDialog::btnMoveSelLeftClicked);
    connect(m_tagCloudButton, &QAbstractButton::toggled, this,
        &VAddContactDialog::onTagCloudButtonToggled);
    connect(m_leftContactList, &QAbstractItemView::doubleClicked, this,
        &VAddContactDialog::doubleClickedListContacts);
    connect(m_rightContactList, &QAbstractItemView::doubleClicked, this,
        &VAddContactDialog::doubleClickedListContactsChosen);
    connect(m_filterLineEdit, &QLineEdit::textChanged, this, &VAddContactDialog::filterChanged);

    m_headerLabel->setMinimumHeight(
        qMax(m_tagCloudButton->sizeHint().height(), m_filterLineEdit->sizeHint().height()));

    m_tagCloudButton->setIcon(QIcon(QPixmap(QStringLiteral(":/cloud-19x16.png"))));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Choose Contacts"));
}

VAddContactDialog::~VAddContactDialog() = default;

void VAddContactDialog::setupForm()
{
    setObjectName(QStringLiteral("AddContactDialogForm"));
    resize(591, 461);

    m_verticalLayout3 = new QVBoxLayout(this);
    m_verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    m_verticalLayout3->setSpacing(0);
    m_verticalLayout3->setContentsMargins(0, 0, 0, 0);

    m_sexyBack = new VSexyBack(this);
    m_sexyBack->setObjectName(QStringLiteral("m_sexyBack"));
    m_sexyBack->setType(VStyle::VPE_NormalBack);
    m_sexyBackLayout = new QVBoxLayout(m_sexyBack);
    m_sexyBackLayout->setObjectName(QStringLiteral("verticalLayout"));
    const int defaultMargin = m_sexyBackLayout->contentsMargins().bottom();
    m_sexyBackLayout->setContentsMargins(22, 12, 22, defaultMargin);
    m_verticalLayout3->addWidget(m_sexyBack);

    m_bullBack = new VSexyBack(m_sexyBack);
    m_bullBack->setObjectName(QStringLiteral("m_bullBack"));
    m_bullBack->setType(VStyle::VPE_Nothing);
    m_bullBack->setDraggingEnabled(false);
    m_bullBackLayout = new QHBoxLayout(m_bullBack);
    m_bullBackLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_bullBackLayout->setSpacing(0);
    m_bullBackLayout->setContentsMargins(0, 0, 0, 0);
    m_sexyBackLayout->addWidget(m_bullBack);

    m_tagCloud = new VTagView(m_bullBack);
    m_tagCloud->setObjectName(QStringLiteral("m_tagCloud"));
    m_tagCloud->setProperty("isWrapping", true);
    m_tagCloud->setModelColumn(0);
    m_bullBackLayout->addWidget(m_tagCloud);

    m_tagCloudSpacer = new QWidget(m_bullBack);
    m_tagCloudSpacer->setObjectName(QStringLiteral("m_tagCloudSpacer"));
    m_tagCloudSpacer->setMinimumSize(16, 0);
    m_tagCloudSpacer->setMaximumSize(16, QWIDGETSIZE_MAX);
    m_tagCloudSpacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_bullBackLayout->addWidget(m_tagCloudSpacer);

    auto *vboxLayout = new QVBoxLayout;
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(15);
    {
        const QMargins m = vboxLayout->contentsMargins();
        vboxLayout->setContentsMargins(0, m.top(), m.right(), m.bottom());
    }
    auto *hboxLayout = new QHBoxLayout;
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    m_filterLineEdit = new VLineEdit(m_bullBack);
    m_filterLineEdit->setObjectName(QStringLiteral("m_filterLineEdit"));
    hboxLayout->addWidget(m_filterLineEdit);
    m_tagCloudButton = new VIconButton(m_bullBack);
    m_tagCloudButton->setObjectName(QStringLiteral("m_tagCloudButton"));
    m_tagCloudButton->setCheckable(true);
    m_tagCloudButton->setChecked(false);
    hboxLayout->addWidget(m_tagCloudButton);
    vboxLayout->addLayout(hboxLayout);
    m_leftContactList = new VContactListView(m_bullBack);
    m_leftContactList->setObjectName(QStringLiteral("m_leftContactList"));
    vboxLayout->addWidget(m_leftContactList);
    m_bullBackLayout->addLayout(vboxLayout);

    auto *verticalLayout4 = new QVBoxLayout;
    verticalLayout4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout4->setSpacing(10);
    {
        const QMargins m = verticalLayout4->contentsMargins();
        verticalLayout4->setContentsMargins(12, 41, 12, m.bottom());
    }
    verticalLayout4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const struct
    {
        VIconButton **button;
        const char *name;
        const char *icon;
        const char *toolTip;
        bool enabled;
    } moveButtons[] = {
        { &m_moveButton1, "m_moveButton1", ":/arrow_right_single-16x16.png",
            QT_TRANSLATE_NOOP("AddContactDialogForm", "Add selected Elements to List"), false },
        { &m_moveButton2, "m_moveButton2", ":/arrow_right_multi-16x16.png",
            QT_TRANSLATE_NOOP("AddContactDialogForm", "Add all Elements to List"), true },
        { &m_moveButton3, "m_moveButton3", ":/arrow_left_multi-16x16.png",
            QT_TRANSLATE_NOOP("AddContactDialogForm", "Delete all Elements from List"), true },
        { &m_moveButton4, "m_moveButton4", ":/arrow_left_single-16x16.png",
            QT_TRANSLATE_NOOP("AddContactDialogForm", "Delete selected Elements from List"),
            false },
    };
    for (const auto &entry : moveButtons) {
        auto *button = new VIconButton(m_bullBack);
        button->setObjectName(QLatin1String(entry.name));
        button->setIcon(addContactDialogIcon(QLatin1String(entry.icon)));
        button->setToolTip(addContactDialogFormText(entry.toolTip));
        button->setEnabled(entry.enabled);
        verticalLayout4->addWidget(button);
        *entry.button = button;
    }
    verticalLayout4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_bullBackLayout->addLayout(verticalLayout4);

    auto *vboxLayout1 = new QVBoxLayout;
    vboxLayout1->setObjectName(QStringLiteral("vboxLayout1"));
    vboxLayout1->setSpacing(15);
    m_headerLabel = new VLabel(m_bullBack);
    m_headerLabel->setObjectName(QStringLiteral("m_headerLabel"));
    m_headerLabel->setFontType(VFont::Headline);
    m_headerLabel->setTextFormat(Qt::PlainText);
    vboxLayout1->addWidget(m_headerLabel);
    m_rightContactList = new VContactListView(m_bullBack);
    m_rightContactList->setObjectName(QStringLiteral("m_rightContactList"));
    m_rightContactList->setMouseTracking(true);
    m_rightContactList->setAcceptDrops(true);
    vboxLayout1->addWidget(m_rightContactList);
    m_bullBackLayout->addLayout(vboxLayout1);

    m_filterLineEdit->setStyleSheet(QString());
}

bool VAddContactDialog::event(QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        spawnToolBar();
        spawnStatusBar();
    }
    return QDialog::event(event);
}

void VAddContactDialog::spawnToolBar()
{
    auto *toolBar = new VToolBar;
    toolBar->addAction(m_actSortOnlineStatus, VToolBar::LeftPart);
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, toolBar);
    else
        layout()->addWidget(toolBar);
}

void VAddContactDialog::spawnStatusBar()
{
    auto *statusBar = new VStatusBar(this);
    statusBar->setLogoAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusBar->addWidget(spawnButtonBox(), 1);
    layout()->addWidget(statusBar);
    QMargins margins = m_sexyBackLayout->contentsMargins();
    margins.setBottom(margins.top());
    m_sexyBackLayout->setContentsMargins(margins);
}

QDialogButtonBox *VAddContactDialog::spawnButtonBox()
{
    auto *acceptButton = new QPushButton(tr("&Accept"));
    auto *cancelButton = new QPushButton(tr("&Cancel"));
    acceptButton->setAutoDefault(false);
    cancelButton->setAutoDefault(false);
    connect(acceptButton, &QPushButton::clicked, this, &VAddContactDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &VAddContactDialog::reject);
    auto *box = new QDialogButtonBox(Qt::Horizontal);
    box->addButton(acceptButton, QDialogButtonBox::NoRole);
    box->addButton(cancelButton, QDialogButtonBox::NoRole);
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *button : buttons)
        button->setMinimumSize(77, 25);
    return box;
}

void VAddContactDialog::initContactList(const VContactList &contacts)
{
    m_initialContactList = contacts;
    m_chosenContactModel->setContactList(contacts);
    if (m_chosenContactModel->rowCount() > 0 && !m_onlyAddModus)
        m_moveButton3->setEnabled(true);
    if (m_contactModel->rowCount() > 0)
        m_moveButton2->setEnabled(true);
}

VContactList VAddContactDialog::contactList() const
{
    return m_chosenContactModel->contactList();
}

void VAddContactDialog::setOnlyAddModus(bool on)
{
    m_onlyAddModus = on;
    m_rightContactList->setDragEnabled(!on);
    updateButtons();
}

void VAddContactDialog::showOnlyVorlynContacts()
{
    m_contactModel->setPersistentTagList({ QStringLiteral("vorlyn") });
}

void VAddContactDialog::accept()
{
    if (m_noEmptyList && m_chosenContactModel->rowCount() == 0) {
        VMessageBox::information(this, tr("Selection is Empty"),
            tr("You need at least one contact selected!"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QDialog::accept();
}

void VAddContactDialog::btnMoveAllRightClicked()
{
    m_chosenContactModel->addContactList(m_contactModel->contactList());
    m_leftContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::btnMoveSelRightClicked()
{
    m_chosenContactModel->addContactList(m_leftContactList->getSelectedContacts());
    m_leftContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::btnMoveSelLeftClicked()
{
    m_chosenContactModel->removeContactList(m_rightContactList->getSelectedContacts());
    m_rightContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::btnMoveAllLeftClicked()
{
    m_chosenContactModel->removeContactList(m_chosenContactModel->contactList());
    m_rightContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::onTagCloudButtonToggled(bool on)
{
    const int margin = m_sexyBackLayout->contentsMargins().left();
    const int spacing = m_bullBackLayout->spacing();
    const int width = on ? m_leftContactList->width() : m_tagCloud->width();
    const int delta = width + margin + 2 * spacing + m_tagCloudSpacer->width();

    setAttribute(Qt::WA_StaticContents, true);
    if (on) {
        m_tagCloudSpacer->setVisible(true);
        m_tagCloud->setVisible(true);
    }
    if (!isMaximized()) {
        QRect frame = geometry();
        frame.setLeft(frame.left() + (on ? -delta : delta));
        setGeometry(frame);
    }
    if (!on) {
        m_tagCloudSpacer->hide();
        m_tagCloud->hide();
    }
    setAttribute(Qt::WA_StaticContents, false);
}

void VAddContactDialog::doubleClickedListContacts(const QModelIndex &index)
{
    const VContact contact = vModelIndexToContact(index);
    if (contact.isValid())
        m_chosenContactModel->addContactList(VContactList(contact));
    m_leftContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::doubleClickedListContactsChosen(const QModelIndex &index)
{
    if (isOnlyRemoveAbleContactsSelected()) {
        const VContact contact = vModelIndexToContact(index);
        if (contact.isValid())
            m_chosenContactModel->removeContact(contact);
    }
    m_rightContactList->clearSelection();
    updateButtons();
}

void VAddContactDialog::filterChanged(const QString &text)
{
    m_contactModel->setFilterPattern(text);
    updateButtons();
}

void VAddContactDialog::onActSortOnlineStatus(bool on)
{
    m_contactModel->setShowContactByStatus(on ? Vo::ShowOnlyOnlineContacts : Vo::ShowAllContacts);
    updateButtons();
}

void VAddContactDialog::updateButtons()
{
    QItemSelectionModel *leftSelection = m_leftContactList->selectionModel();
    if (leftSelection->selectedIndexes().isEmpty())
        leftSelection->clearSelection();
    const bool leftSelected = leftSelection->hasSelection();
    const bool rightSelected = m_rightContactList->selectionModel()->hasSelection();
    m_moveButton1->setEnabled(leftSelected);
    m_moveButton2->setEnabled(m_contactModel->rowCount() > 0);
    m_moveButton3->setEnabled(m_chosenContactModel->rowCount() > 0 && !m_onlyAddModus);
    m_moveButton4->setEnabled(rightSelected && isOnlyRemoveAbleContactsSelected());
}

bool VAddContactDialog::isOnlyRemoveAbleContactsSelected() const
{
    if (!m_onlyAddModus)
        return true;
    const VContactList selected = m_rightContactList->getSelectedContacts();
    if (selected.isEmpty())
        return false;
    // In only-add mode the contacts the caller started with stay; only new picks may go.
    for (const VContact &contact : selected) {
        if (m_initialContactList.contains(contact))
            return false;
    }
    return true;
}

} // namespace vorlyn
