#include "vcontactlefttorightview.h"

#include "vaddcontactdialog.h"
#include "vbutton.h"
#include "vcomponentlauncher.h"
#include "vcontactlefttorightdelegate.h"
#include "vcontactlistmodel.h"
#include "vcontactmenu.h"
#include "vstyle.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

using namespace vorlyn;

namespace {
const QString kRookieMarker = QStringLiteral("!!!lurker!!!");
const QString kRookieSuffix = QStringLiteral("_!!!lurker!!!");
// The special styling the style engine gives to this kind of field.
constexpr int kSpecialStyling = 1003;
// Once the item layout has settled, the links are placed again.
constexpr int kSettleDelay = 111;
} // namespace

VContactLeftToRightView::VContactLeftToRightView(QWidget *parent)
    : QListView(parent)
    , m_lastWidth(width())
{
    setFrameShape(QFrame::StyledPanel);
    VStyle::induceSpecialStyling(this, VStyle::VSpecialStylingType(kSpecialStyling));

    m_model = new VContactListModel(this);
    m_model->setIsEditable(false);
    setModel(m_model);
    setItemDelegate(new VContactLeftToRightDelegate(this));

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFlow(QListView::LeftToRight);
    setResizeMode(QListView::Adjust);
    setWrapping(false);

    setAttribute(Qt::WA_MouseTracking, true);
    setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_Hover, true);
    viewport()->setAttribute(Qt::WA_MouseTracking, true);
    viewport()->setAcceptDrops(true);

    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    m_expandingLink = new VButton(this);
    m_addContactLink = new VButton(this);
    for (VButton *link : { m_expandingLink, m_addContactLink }) {
        link->setDrawTextAsLink(true);
        link->setUnderlineAtHover(true);
        link->setAlignment(Qt::AlignCenter);
    }
    connect(m_expandingLink, &QAbstractButton::clicked, this,
        &VContactLeftToRightView::onExpandingLinkClicked);
    connect(m_addContactLink, &QAbstractButton::clicked, this,
        &VContactLeftToRightView::onAddContactClicked);

    refreshView();
}

VContactLeftToRightView::~VContactLeftToRightView()
{
    m_specialContact = VContact(-1);
}

VContactList VContactLeftToRightView::contactList() const
{
    return m_model->contactList();
}

void VContactLeftToRightView::setContactList(const VContactList &contacts)
{
    if (m_specialContact.isValid() && !contacts.contains(m_specialContact)) {
        m_specialContact = VContact(-1);
        // The model would otherwise keep the pinned contact on top of the new list.
        m_model->setFirstContact(m_specialContact);
    }
    m_model->setContactList(contacts);
    refreshView();
    if (m_expanded)
        updateGeometry();
}

bool VContactLeftToRightView::isEditable() const
{
    return m_canDeleteContacts && m_canAddContacts;
}

void VContactLeftToRightView::setIsEditable(bool editable)
{
    m_canDeleteContacts = editable;
    m_canAddContacts = editable;
    m_model->setIsEditable(editable);
}

void VContactLeftToRightView::setCanAddContacts(bool can)
{
    m_canAddContacts = can;
    m_model->setIsEditable(can);
}

void VContactLeftToRightView::setCanDeleteContacts(bool can)
{
    m_canDeleteContacts = can;
}

void VContactLeftToRightView::setShowCollapsed(bool value)
{
    if (value == m_showCollapsed)
        return;
    m_showCollapsed = value;
    if (m_expanded == value) {
        m_expanded = !m_expanded;
        refreshView();
    }
}

void VContactLeftToRightView::setShowAddContactLink(bool show)
{
    if (show == m_showAddContactLink)
        return;
    m_showAddContactLink = show;
    refreshView();
}

void VContactLeftToRightView::setSpecialContact(const VContact &contact)
{
    if (contact == m_specialContact)
        return;
    m_specialContact = contact;
    m_model->setFirstContact(contact);
    if (isVisible())
        viewport()->update();
}

bool VContactLeftToRightView::isRookie(const VContact &contact)
{
    return contact.isValid() && contact.nickname().endsWith(kRookieMarker);
}

int VContactLeftToRightView::verticalScrollBarWidth() const
{
    return verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->width() : 0;
}

void VContactLeftToRightView::refreshView()
{
    const QFontMetrics metrics = fontMetrics();

    const int maximum = m_expanded ? QWIDGETSIZE_MAX : metrics.height() + 12;
    if (maximumHeight() != maximum)
        setMaximumHeight(maximum);

    QString linkText;
    if (m_showCollapsed) {
        linkText = m_expanded ? tr("retract") : tr("show all");
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        int sum = 0;
        for (int row = 0; row < m_model->rowCount(); ++row)
            sum += itemDelegate()->sizeHint(option, m_model->index(row, 0)).width();
        // All chips fit on one line: no link is needed, expanded or not.
        if (sum + 8 < width())
            linkText.clear();
    }
    m_expandingLink->setText(linkText);
    m_expandingLink->setVisible(!linkText.isEmpty());
    const int linkWidth = linkText.isEmpty() ? 0 : metrics.horizontalAdvance(linkText) + 6;
    const QSize linkSize(linkWidth, metrics.height() + 4);
    const bool linkWidthChanged = m_expandingLink->width() != linkWidth;
    if (m_expandingLink->minimumSize() != linkSize || m_expandingLink->maximumSize() != linkSize)
        m_expandingLink->setFixedSize(linkSize);

    const QString addText
        = m_showAddContactLink ? tr("Add contact", "german: user hinzufuegen") : QString();
    const int rows = m_model->rowCount();
    const bool empty = rows == 0
        || (rows == 1 && m_model->index(0, 0).data().toString().endsWith(kRookieMarker));
    m_addContactLink->setText(addText);
    m_addContactLink->setVisible(!addText.isEmpty() && empty);

    if (m_addContactLink->isVisibleTo(this)) {
        const int addWidth = m_addContactLink->sizeHint().width();
        bool changed = linkWidthChanged;
        if (m_addContactLink->width() != addWidth) {
            m_addContactLink->setFixedWidth(addWidth);
            changed = true;
        }
        if (changed || viewportMargins().right() != addWidth + linkWidth + 2)
            setViewportMargins(2, 2, addWidth + linkWidth + 2, 2);
    } else {
        setViewportMargins(2, 2, linkWidth + 2, 2);
    }

    if (m_expanded
        && (sizePolicy().verticalPolicy() != QSizePolicy::Minimum
            || !sizePolicy().hasHeightForWidth())) {
        QSizePolicy policy = sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    if (isWrapping() != m_expanded)
        setWrapping(m_expanded);
    updateCursor();

    refreshLayout();
    QTimer::singleShot(kSettleDelay, this, &VContactLeftToRightView::refreshLayout);
}

void VContactLeftToRightView::refreshLayout()
{
    int scrollBar = verticalScrollBarWidth();
    if (m_addContactLink->isVisibleTo(this)) {
        const int linkWidth = m_addContactLink->sizeHint().width();
        QRect area = rect().adjusted(4, 4, -4, -4);
        area.setRight(area.right() - scrollBar);
        area.setLeft(area.right() - linkWidth + 1);
        m_addContactLink->setGeometry(area);
        scrollBar += linkWidth;
    }
    const QPoint place(width() - m_expandingLink->width() - scrollBar - 4, 4);
    if (m_expandingLink->pos() != place)
        m_expandingLink->move(place);
}

QPoint VContactLeftToRightView::cursorInViewport() const
{
    return viewport()->mapFromGlobal(QCursor::pos());
}

bool VContactLeftToRightView::isInsertionPossibleUnderMouse() const
{
    if (!m_canAddContacts || state() != QAbstractItemView::NoState)
        return false;
    const QPoint cursor = cursorInViewport();
    if (!viewport()->geometry().adjusted(-2, 0, 2, 0).contains(cursor))
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (visualRect(m_model->index(row, 0)).adjusted(2, 0, -2, 0).contains(cursor))
            return false;
    }
    return true;
}

bool VContactLeftToRightView::isCutOff(const QModelIndex &index) const
{
    return index.isValid() && !m_expanded && visualRect(index).right() >= viewport()->width();
}

void VContactLeftToRightView::updateCursor()
{
    const Qt::CursorShape shape
        = isInsertionPossibleUnderMouse() ? Qt::IBeamCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
}

int VContactLeftToRightView::heightForWidth(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    int height = metrics.height() + 12;
    if (!m_expanded)
        return height;
    int reserved = metrics.horizontalAdvance(m_expandingLink->text()) + 14;
    if (verticalScrollBar()->isVisibleTo(this))
        reserved += verticalScrollBar()->sizeHint().width();
    if (m_addContactLink->isVisibleTo(this))
        reserved += m_addContactLink->sizeHint().width();
    const int line = width - reserved;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int sum = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QSize hint = itemDelegate()->sizeHint(option, m_model->index(row, 0));
        sum += hint.width();
        if (sum >= line) {
            height += hint.height();
            sum = hint.width();
        }
    }
    return height;
}

QSize VContactLeftToRightView::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    QString text = m_expandingLink->text();
    if (m_model->rowCount() > 0)
        text += m_model->contactList().first().nickname();
    int width = metrics.horizontalAdvance(text) + 20;
    if (verticalScrollBar()->isVisibleTo(this))
        width += verticalScrollBar()->sizeHint().width();
    if (m_showAddContactLink && m_addContactLink->isVisibleTo(this))
        width += m_addContactLink->sizeHint().width();
    return QSize(width, metrics.height() + 12);
}

QSize VContactLeftToRightView::sizeHint() const
{
    return minimumSizeHint();
}

void VContactLeftToRightView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (width() != m_lastWidth) {
        m_lastWidth = width();
        refreshView();
        return;
    }
    const bool needed = m_expanded && isWrapping() && height() < heightForWidth(width());
    const Qt::ScrollBarPolicy policy = needed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
        QTimer::singleShot(kSettleDelay, this, &VContactLeftToRightView::refreshLayout);
    }
    refreshLayout();
}

void VContactLeftToRightView::onExpandingLinkClicked()
{
    if (!m_showCollapsed)
        return;
    m_expanded = !m_expanded;
    refreshView();
}

void VContactLeftToRightView::onAddContactClicked()
{
    if (!m_showAddContactLink || m_model->rowCount() > 0)
        return;
    VAddContactDialog dialog;
    dialog.initContactList(contactList());
    dialog.setModal(false);
    if (dialog.exec() == QDialog::Accepted)
        setContactList(dialog.contactList());
}

void VContactLeftToRightView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_canAddContacts && isInsertionPossibleUnderMouse()) {
        createNewContact(true);
        event->accept();
        return;
    }
    if (isCutOff(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void VContactLeftToRightView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    updateCursor();
}

void VContactLeftToRightView::enterEvent(QEnterEvent *event)
{
    QListView::enterEvent(event);
    updateCursor();
}

void VContactLeftToRightView::leaveEvent(QEvent *event)
{
    QListView::leaveEvent(event);
    updateCursor();
}

void VContactLeftToRightView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (isCutOff(index)) {
        event->accept();
        return;
    }
    const VContact contact = vModelIndexToContact(index);
    if (contact.isValid() && !contact.isCurrentUser()) {
        VComponentLauncher::emitOpenDefault(contact);
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void VContactLeftToRightView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (isCutOff(index)) {
        event->accept();
        return;
    }
    const VContact contact = vModelIndexToContact(index);
    if (event->button() != Qt::RightButton || !contact.isValid() || contact.isCurrentUser()) {
        QListView::mouseReleaseEvent(event);
        return;
    }

    VContactMenu menu;
    menu.setContactView(this);
    const QList<QAction *> standard = menu.actions();
    // Entries of this view and of the owner belong to a holder, not to the menu: the menu
    // rebuilds its standard entries as it shows, and that would delete actions it owns.
    QObject holder;
    if (m_canAddContacts) {
        auto *insert = new QAction(tr("Insert email address"), &holder);
        insert->setShortcut(Qt::Key_Insert);
        connect(insert, &QAction::triggered, this,
            &VContactLeftToRightView::onContextMenuInsertItemTriggered);
        auto *separator = new QAction(&holder);
        separator->setSeparator(true);
        QAction *first = menu.actions().value(0);
        menu.insertAction(first, insert);
        menu.insertAction(first, separator);
    }
    if (m_canDeleteContacts) {
        auto *remove = new QAction(tr("Remove from list"), &holder);
        remove->setShortcut(QKeySequence::Delete);
        connect(remove, &QAction::triggered, this,
            &VContactLeftToRightView::onContextMenuRemoveItemTriggered);
        menu.insertAction(menu.actions().value(0), remove);
    }
    emit atContextMenuRequested(contact, menu);

    // What came in beside the standard entries, above them and below them. The standard
    // entries appear only as the menu shows; entries added to the still empty menu go below
    // them, except this view's own ones, which lead.
    const QList<QAction *> all = menu.actions();
    const qsizetype firstStandard = standard.isEmpty() ? -1 : all.indexOf(standard.first());
    QList<QAction *> above;
    QList<QAction *> below;
    for (qsizetype i = 0; i < all.size(); ++i) {
        QAction *action = all.at(i);
        if (standard.contains(action))
            continue;
        const bool own = action->parent() == &holder;
        if (action->parent() == &menu)
            action->setParent(&holder);
        const bool leads = firstStandard >= 0 ? i < firstStandard : own;
        (leads ? above : below) << action;
    }
    connect(&menu, &QMenu::aboutToShow, &holder, [&menu, above, below] {
        menu.insertActions(menu.actions().value(0), above);
        menu.addActions(below);
    });
    menu.exec(event->globalPosition().toPoint());
    event->accept();
}

void VContactLeftToRightView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && m_canAddContacts) {
        createNewContact(false);
        event->accept();
        return;
    }
    const bool deleteKey = (m_canDeleteContacts && event->matches(QKeySequence::Delete))
        || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (deleteKey && selectionModel()) {
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) {
            removeContact(vModelIndexToContact(selected.first()));
            event->accept();
            return;
        }
    }
    QListView::keyPressEvent(event);
}

void VContactLeftToRightView::removeContact(const VContact &contact)
{
    if (!m_canDeleteContacts || !contact.isValid())
        return;
    VContactList contacts = contactList();
    if (!contacts.contains(contact))
        return;
    contacts.removeAll(contact);
    setContactList(contacts);
}

void VContactLeftToRightView::onContextMenuRemoveItemTriggered()
{
    if (!selectionModel())
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        removeContact(vModelIndexToContact(selected.first()));
}

void VContactLeftToRightView::onContextMenuInsertItemTriggered()
{
    createNewContact(false);
}

void VContactLeftToRightView::appendContacts(const VContactList &contacts)
{
    if (!m_canAddContacts)
        return;
    const VContactList combined = contactList() + contacts;
    const QSet<VContact> unique(combined.cbegin(), combined.cend());
    setContactList(VContactList(QList<VContact>(unique.cbegin(), unique.cend())));
}

void VContactLeftToRightView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(VContactList::mimeType())) {
        event->acceptProposedAction();
        return;
    }
    QListView::dragEnterEvent(event);
}

void VContactLeftToRightView::dropEvent(QDropEvent *event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(VContactList::mimeType())) {
        appendContacts(VContactList::fromMimeData(event->mimeData()));
        event->acceptProposedAction();
        return;
    }
    QListView::dropEvent(event);
}

QString VContactLeftToRightView::generateFakeName(bool atMouse) const
{
    const QPoint cursor = cursorInViewport();
    const QModelIndex chip = atMouse ? indexAt(cursor) : QModelIndex();
    if (!chip.isValid())
        return QStringLiteral("zzzzzzzz") + kRookieSuffix;

    const int row = chip.row();
    const QRect rect = visualRect(chip);
    QRect leftHalf = rect;
    leftHalf.setRight(rect.left() + rect.width() / 2 - 1);
    const QString text = chip.data().toString();
    QString lower;
    QString upper;
    if (leftHalf.contains(cursor)) {
        upper = text;
        lower
            = row > 0 ? m_model->index(row - 1, 0).data().toString() : QStringLiteral("         ");
    } else {
        lower = text;
        upper = row + 1 < m_model->rowCount() ? m_model->index(row + 1, 0).data().toString()
                                              : QStringLiteral("zzzzzzzzz");
    }

    // The shortest run of lower's characters that still sorts after lower and before upper.
    QString key;
    for (const QChar c : std::as_const(lower)) {
        key += c;
        if (upper.isEmpty()) {
            key += QStringLiteral("zzzzzzz");
            break;
        }
        const QChar u = upper.at(0);
        upper.remove(0, 1);
        if (QString::localeAwareCompare(QString(c), QString(u)) != 0)
            upper.clear();
    }
    return key + kRookieSuffix;
}

void VContactLeftToRightView::createNewContact(bool atMouse)
{
    if (!m_canAddContacts || state() != QAbstractItemView::NoState)
        return;
    // The store sorts only contacts that exist for the user ("all"); the rookie must sort into
    // its place. It goes with the store's clean-up at logout like every delete-after-logout
    // contact.
    const VContact rookie
        = VContact::createNewContact(generateFakeName(atMouse), QStringLiteral("all"));
    rookie.setValue(1, Vo::InternalDeleteAfterLogoutRole);
    setContactList(contactList() << rookie);

    QModelIndex index;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (vModelIndexToContact(m_model->index(row, 0)) == rookie) {
            index = m_model->index(row, 0);
            break;
        }
    }
    if (!index.isValid()) {
        VContactList contacts = contactList();
        contacts.removeAll(rookie);
        setContactList(contacts);
        return;
    }
    QRect rect = visualRect(index);
    if (rect.width() < 200)
        rect.setWidth(200);
    if (!viewport()->rect().contains(rect)) {
        m_expanded = true;
        refreshView();
        scheduleDelayedItemsLayout();
        scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    edit(index);
}

void VContactLeftToRightView::removeRookiesFromList()
{
    const VContactList contacts = contactList();
    VContactList kept;
    for (const VContact &contact : contacts) {
        if (isRookie(contact)) {
            contact.setNickname(QStringLiteral(" "));
            contact.setValue(QString(), Vo::EmailRole);
            continue;
        }
        kept << contact;
    }
    if (kept != contacts)
        setContactList(kept);
    if (state() == QAbstractItemView::EditingState)
        setState(QAbstractItemView::NoState);
}
