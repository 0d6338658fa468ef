#include "vtoolbar.h"

#include "vbutton.h"
#include "vcontactavatar.h"
#include "vcontactsignalmapper.h"
#include "vfont.h"
#include "voperatingsystem.h"
#include "vtoolbarentrails.h"
#include "vtoolbarpeanutbuttons.h"
#include "vtooltip.h"

#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QUndoStack>
#include <QWidgetAction>

namespace {

const char *const VToolBar_smileyMimeType = "application/vnd.vorlyn.smiley";
const char *const VToolBar_backIcon = ":/toolbar_peanut_back-24x24.png";
const char *const VToolBar_forwardIcon = ":/toolbar_peanut_forward-24x24.png";
const char *const VToolBar_refreshIcon = ":/toolbar_peanut_refresh-24x24.png";

} // namespace

namespace vorlyn {

VToolBar::VToolBar(QWidget *parent)
    : QToolBar(parent)
    , m_contactSignalMapper(new VContactSignalMapper(this))
{
    m_peanut = new VToolBarPeanutButtons(this);
    m_left = new VToolBarEntrails(this);
    m_right = new VToolBarEntrails(this);
    connect(m_left, &QToolBar::actionTriggered, this, &QToolBar::actionTriggered);
    connect(m_right, &QToolBar::actionTriggered, this, &QToolBar::actionTriggered);
    connect(m_left, &QToolBar::movableChanged, this, &QToolBar::movableChanged);
    connect(m_left, &QToolBar::allowedAreasChanged, this, &QToolBar::allowedAreasChanged);
    connect(m_left, &QToolBar::orientationChanged, this, &QToolBar::orientationChanged);
    connect(m_left, &QToolBar::iconSizeChanged, this, &QToolBar::iconSizeChanged);
    connect(m_left, &QToolBar::toolButtonStyleChanged, this, &QToolBar::toolButtonStyleChanged);
    m_contactActionList.loadStandard();
    connect(m_contactSignalMapper, &VContactSignalMapper::nicknameChanged, this,
        &VToolBar::slotOnContactChanged);
    connect(m_contactSignalMapper, &VContactSignalMapper::forenameChanged, this,
        &VToolBar::slotOnContactChanged);
    connect(m_contactSignalMapper, &VContactSignalMapper::surnameChanged, this,
        &VToolBar::slotOnContactChanged);
    setFixedHeight(m_preferredHeight);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
}

VToolBar::~VToolBar() = default;

QToolBar *VToolBar::part(int kind) const
{
    if (kind == LeftPart)
        return m_left;
    if (kind == RightPart)
        return m_right;
    return nullptr;
}

QAction *VToolBar::addAction(QAction *action, int kind)
{
    if (QToolBar *p = part(kind))
        p->addAction(action);
    else if (kind == PeanutGroup)
        m_peanut->addAction(action);
    else
        return nullptr;
    return action;
}

QAction *VToolBar::addAction(const QString &text, int kind)
{
    if (QToolBar *p = part(kind))
        return p->addAction(text);
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QAction(text, this);
    m_peanut->addAction(action);
    return action;
}

QAction *VToolBar::addAction(const QIcon &icon, const QString &text, int kind)
{
    if (QToolBar *p = part(kind))
        return p->addAction(icon, text);
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QAction(icon, text, this);
    m_peanut->addAction(action);
    return action;
}

QAction *VToolBar::addAction(
    const QString &text, const QObject *receiver, const char *member, int kind)
{
    if (QToolBar *p = part(kind))
        return p->addAction(text, receiver, member);
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QAction(text, this);
    connect(action, SIGNAL(triggered(bool)), receiver, member);
    m_peanut->addAction(action);
    return action;
}

QAction *VToolBar::addAction(
    const QIcon &icon, const QString &text, const QObject *receiver, const char *member, int kind)
{
    if (QToolBar *p = part(kind))
        return p->addAction(icon, text, receiver, member);
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QAction(icon, text, this);
    connect(action, SIGNAL(triggered(bool)), receiver, member);
    m_peanut->addAction(action);
    return action;
}

QAction *VToolBar::addSeparator(int kind)
{
    if (QToolBar *p = part(kind))
        return p->addSeparator();
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QAction(this);
    action->setSeparator(true);
    m_peanut->addAction(action);
    return action;
}

QAction *VToolBar::addWidget(QWidget *widget, int kind)
{
    if (kind == LeftPart) {
        widget->installEventFilter(m_left);
        widget->installEventFilter(m_right);
        return m_left->addWidget(widget);
    }
    if (kind == RightPart) {
        widget->installEventFilter(m_right);
        return m_right->addWidget(widget);
    }
    if (kind != PeanutGroup)
        return nullptr;
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    m_peanut->addAction(action);
    return action;
}

void VToolBar::addActions(const QList<QAction *> &actions, int kind)
{
    if (QToolBar *p = part(kind))
        p->addActions(actions);
    else if (kind == PeanutGroup)
        m_peanut->addActions(actions);
}

void VToolBar::insertAction(QAction *before, QAction *action)
{
    for (QWidget *region : { static_cast<QWidget *>(m_left), static_cast<QWidget *>(m_right),
             static_cast<QWidget *>(m_peanut) }) {
        if (region->actions().contains(before))
            region->insertAction(before, action);
    }
}

void VToolBar::insertActions(QAction *before, const QList<QAction *> &actions)
{
    for (QWidget *region : { static_cast<QWidget *>(m_left), static_cast<QWidget *>(m_right),
             static_cast<QWidget *>(m_peanut) }) {
        if (region->actions().contains(before))
            region->insertActions(before, actions);
    }
}

QAction *VToolBar::insertSeparator(QAction *before)
{
    if (m_left->actions().contains(before))
        return m_left->insertSeparator(before);
    if (m_right->actions().contains(before))
        return m_right->insertSeparator(before);
    if (m_peanut->actions().contains(before)) {
        auto *action = new QAction(this);
        action->setSeparator(true);
        m_peanut->insertAction(before, action);
        return action;
    }
    return m_left->insertSeparator(before);
}

QAction *VToolBar::insertWidget(QAction *before, QWidget *widget)
{
    if (m_left->actions().contains(before)) {
        widget->installEventFilter(m_left);
        return m_left->insertWidget(before, widget);
    }
    if (m_right->actions().contains(before)) {
        widget->installEventFilter(m_right);
        return m_right->insertWidget(before, widget);
    }
    if (m_peanut->actions().contains(before)) {
        auto *action = new QWidgetAction(this);
        action->setDefaultWidget(widget);
        m_peanut->insertAction(before, action);
        return action;
    }
    widget->installEventFilter(m_left);
    return m_left->insertWidget(before, widget);
}

void VToolBar::removeAction(QAction *action)
{
    m_left->removeAction(action);
    m_right->removeAction(action);
    m_peanut->removeAction(action);
    if (action == m_backAction)
        m_backAction = nullptr;
    if (action == m_forwardAction)
        m_forwardAction = nullptr;
    if (action == m_refreshAction)
        m_refreshAction = nullptr;
    if (action == m_contactAction)
        m_contactAction = nullptr;
    if (action == m_contactNameAction)
        m_contactNameAction = nullptr;
}

void VToolBar::clear(int kind)
{
    if (kind == 0 || kind == LeftPart)
        m_left->clear();
    if (kind == 0 || kind == RightPart) {
        m_right->clear();
        m_contactAction = nullptr;
        m_contactNameAction = nullptr;
    }
    if (kind == 0 || kind == PeanutGroup) {
        for (QAction *action : m_peanut->actions())
            m_peanut->removeAction(action);
        m_backAction = nullptr;
        m_forwardAction = nullptr;
        m_refreshAction = nullptr;
    }
}

QList<QAction *> VToolBar::actions(int kind) const
{
    if (kind == LeftPart)
        return m_left->actions();
    if (kind == RightPart)
        return m_right->actions();
    if (kind == PeanutGroup)
        return m_peanut->actions();
    return QToolBar::actions() + m_left->actions() + m_right->actions() + m_peanut->actions();
}

QAction *VToolBar::actionAt(const QPoint &pos) const
{
    if (QAction *action = m_left->actionAt(m_left->mapFrom(this, pos)))
        return action;
    return m_right->actionAt(m_right->mapFrom(this, pos));
}

QRect VToolBar::actionGeometry(QAction *action) const
{
    if (m_left->actions().contains(action))
        return m_left->actionGeometry(action);
    if (m_right->actions().contains(action))
        return m_right->actionGeometry(action);
    return QRect();
}

QWidget *VToolBar::widgetForAction(QAction *action) const
{
    if (m_left->actions().contains(action))
        return m_left->widgetForAction(action);
    if (m_right->actions().contains(action))
        return m_right->widgetForAction(action);
    return nullptr;
}

QSize VToolBar::iconSize() const
{
    return m_left->iconSize();
}

Qt::ToolButtonStyle VToolBar::toolButtonStyle() const
{
    return m_left->toolButtonStyle();
}

void VToolBar::setIconSize(const QSize &size)
{
    if (m_bestIconSize)
        return;
    QToolBar::setIconSize(size);
    m_left->setIconSize(size);
    m_right->setIconSize(size);
}

void VToolBar::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    QToolBar::setToolButtonStyle(style);
    m_left->setToolButtonStyle(style);
    m_right->setToolButtonStyle(style);
}

void VToolBar::setOrientation(Qt::Orientation orientation)
{
    m_left->setOrientation(orientation);
    m_right->setOrientation(orientation);
    QToolBar::setOrientation(orientation);
}

void VToolBar::realignElements()
{
    const QRect cr = contentsRect();
    const int l = cr.left();
    const int r = cr.right();
    const int t = cr.top();
    const int b = cr.bottom();
    const int pw = m_peanut->sizeHint().width();
    const int rw = m_right->sizeHint().width();
    const int contentsWidth = r - l + 1;

    const QRect rightRect(QPoint(std::max(r - rw, 0), t), QPoint(r, b));
    if (m_right->geometry() != rightRect) {
        m_right->setFixedSize(rightRect.size());
        m_right->move(rightRect.topLeft());
    }

    if (contentsWidth > rw) {
        m_peanut->setFixedSize(QRect(QPoint(l, t), QPoint(l + pw, b)).size());
        m_peanut->move(l, t);
        m_peanut->show();
    } else {
        m_peanut->hide();
    }

    int leftRight = std::min(l + pw + m_left->sizeHint().width(), r - rw);
    for (QAction *action : m_left->actions()) {
        QWidget *widget = m_left->widgetForAction(action);
        if (widget && (widget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)) {
            leftRight = r - rw;
            break;
        }
    }
    if (contentsWidth > rw + pw) {
        const QRect leftRect(QPoint(l + pw, t), QPoint(leftRight, b));
        m_left->setFixedSize(leftRect.size().expandedTo(QSize(0, 0)));
        m_left->move(leftRect.topLeft());
        m_left->show();
    } else {
        m_left->hide();
    }
    setFixedHeight(m_preferredHeight);
}

void VToolBar::calcBestIconSize()
{
    QSize best(16, 16);
    for (QToolBar *p : { static_cast<QToolBar *>(m_left), static_cast<QToolBar *>(m_right) }) {
        for (QAction *action : p->actions()) {
            if (action->icon().isNull())
                continue;
            best = best.expandedTo(
                action->icon().actualSize(QSize(32, 32), QIcon::Normal, QIcon::Off));
        }
    }
    best += QSize(2, 1);
    QToolBar::setIconSize(best);
    m_left->setIconSize(best);
    m_right->setIconSize(best);
}

void VToolBar::setBestIconSize(bool on)
{
    m_bestIconSize = on;
    if (on)
        calcBestIconSize();
}

void VToolBar::setPreferredHeight(int height)
{
    m_preferredHeight = height;
    realignElements();
}

void VToolBar::setDrawBackground(bool on)
{
    if (m_drawBackground == on)
        return;
    m_drawBackground = on;
    setAttribute(Qt::WA_OpaquePaintEvent, on);
    update();
}

void VToolBar::setHoverLook(VToolBarHoverLook look)
{
    if (m_hoverLook == look)
        return;
    m_hoverLook = look;
    update();
}

void VToolBar::setShadowLook(VToolBarShadowLook look)
{
    if (m_shadowLook == look)
        return;
    m_shadowLook = look;
    update();
}

void VToolBar::setSeparatorLook(VToolBarSeparatorLook look)
{
    if (m_separatorLook == look)
        return;
    m_separatorLook = look;
    update();
}

void VToolBar::setCanDropSmileys(bool on)
{
    m_canDropSmileys = on;
    setAcceptDrops(on);
}

QAction *VToolBar::createPeanutAction(const QString &icon, const QString &toolTip)
{
    auto *action = new QAction(QIcon(icon), QString(), this);
    m_peanut->addAction(action);
    action->setToolTip(toolTip);
    return action;
}

void VToolBar::setShowBackwardPeanut(bool on)
{
    if (on == bool(m_backAction))
        return;
    if (!on) {
        delete m_backAction.data();
        return;
    }
    const QString icon = QString::fromLatin1(VToolBar_backIcon);
    m_standardBackToolTip
        = VToolTip::compose(tr("Back", "tooltip of standard-button in toolbar"), icon);
    m_backAction = createPeanutAction(icon, m_standardBackToolTip);
}

void VToolBar::setShowForwardPeanut(bool on)
{
    if (on == bool(m_forwardAction))
        return;
    if (!on) {
        delete m_forwardAction.data();
        return;
    }
    const QString icon = QString::fromLatin1(VToolBar_forwardIcon);
    m_standardForwardToolTip
        = VToolTip::compose(tr("Forward", "tooltip of standard-button in toolbar"), icon);
    m_forwardAction = createPeanutAction(icon, m_standardForwardToolTip);
}

void VToolBar::setShowRefreshPeanut(bool on)
{
    if (on == bool(m_refreshAction))
        return;
    if (!on) {
        delete m_refreshAction.data();
        return;
    }
    const QString icon = QString::fromLatin1(VToolBar_refreshIcon);
    m_refreshAction = createPeanutAction(
        icon, VToolTip::compose(tr("Refresh", "tooltip of standard-button in toolbar"), icon));
}

void VToolBar::setUndoStack(QUndoStack *stack)
{
    if (stack == m_undoStack)
        return;
    if (m_undoStack) {
        disconnect(m_undoStack, nullptr, this, nullptr);
        if (m_backAction)
            disconnect(m_backAction, &QAction::triggered, this,
                &VToolBar::soonBackwardPeanutActionTriggered);
        if (m_forwardAction)
            disconnect(m_forwardAction, &QAction::triggered, this,
                &VToolBar::soonForwardPeanutActionTriggered);
    }
    m_undoStack = stack;
    refreshToolBar();
    if (stack) {
        connect(stack, &QUndoStack::canRedoChanged, this, &VToolBar::refreshToolBar);
        connect(stack, &QUndoStack::canUndoChanged, this, &VToolBar::refreshToolBar);
        connect(stack, &QUndoStack::cleanChanged, this, &VToolBar::refreshToolBar);
        connect(stack, &QUndoStack::indexChanged, this, &VToolBar::refreshToolBar);
        connect(
            m_backAction, &QAction::triggered, this, &VToolBar::soonBackwardPeanutActionTriggered);
        connect(m_forwardAction, &QAction::triggered, this,
            &VToolBar::soonForwardPeanutActionTriggered);
    }
}

void VToolBar::refreshToolBar()
{
    setShowBackwardPeanut(m_undoStack);
    setShowForwardPeanut(m_undoStack);
    if (!m_undoStack) {
        if (m_backAction)
            m_backAction->setToolTip(m_standardBackToolTip);
        if (m_forwardAction)
            m_forwardAction->setToolTip(m_standardForwardToolTip);
        return;
    }
    m_backAction->setEnabled(m_undoStack->canUndo());
    m_forwardAction->setEnabled(m_undoStack->canRedo());
    const QString undo = m_undoStack->undoText();
    m_backAction->setToolTip(undo.isEmpty()
            ? m_standardBackToolTip
            : VToolTip::compose(tr("Undo: %1", "tooltip of undo command").arg(undo),
                QString::fromLatin1(VToolBar_backIcon)));
    const QString redo = m_undoStack->redoText();
    m_forwardAction->setToolTip(redo.isEmpty()
            ? m_standardForwardToolTip
            : VToolTip::compose(tr("Redo: %1", "tooltip of redo command").arg(redo),
                QString::fromLatin1(VToolBar_forwardIcon)));
}

void VToolBar::soonBackwardPeanutActionTriggered()
{
    if (m_undoStack && m_undoStack->canUndo())
        m_undoStack->undo();
    refreshToolBar();
}

void VToolBar::soonForwardPeanutActionTriggered()
{
    if (m_undoStack && m_undoStack->canRedo())
        m_undoStack->redo();
    refreshToolBar();
}

void VToolBar::setContact(VContact contact)
{
    m_contact = contact;
    if (contact.isValid())
        m_contactSignalMapper->setContact(contact);
    m_contactActionList.setContact(contact);

    if (contact.isValid()) {
        if (!m_contactAction) {
            auto *avatar = new VContactAvatar(this);
            avatar->setType(VContactAvatar::avtToolBar);
            avatar->setFixedSize(m_preferredHeight, 31);
            avatar->setZoomAtClick(true);
            avatar->setContact(contact);
            auto *button = new VButton(this);
            button->setLeftMargin(5);
            button->setArrowType(Qt::DownArrow);
            button->setUnderlineAtHover(true);
            button->setText(QString());
            button->setToolTip(QString());
            button->setFont(VFont::font(VFont::VFontType(VFont::Bold) | VFont::White));
            button->installEventFilter(m_right);
            m_contactNameAction = m_right->addWidget(button);
            m_contactAction = m_right->insertWidget(m_contactNameAction, avatar);
        } else if (auto *avatar
            = qobject_cast<VContactAvatar *>(m_right->widgetForAction(m_contactAction))) {
            avatar->setContact(contact);
        }
        if (auto *button = qobject_cast<VButton *>(m_right->widgetForAction(m_contactNameAction))) {
            // The menu of the previous binding goes, or every binding would leave one behind.
            QMenu *previous = button->menu();
            auto *menu = new QMenu(button);
            m_contactActionList.setMenu(menu);
            button->setMenu(menu);
            delete previous;
        }
    } else {
        // The widget actions own the avatar and the name button.
        delete m_contactAction.data();
        delete m_contactNameAction.data();
        m_contactAction = nullptr;
        m_contactNameAction = nullptr;
    }
    slotOnContactChanged();
}

void VToolBar::removeContactAction(VContactActionList::EType type)
{
    m_contactActionList.removeAction(type);
}

void VToolBar::slotOnContactChanged()
{
    QString name;
    if (m_contact.isValid()) {
        name = m_contact.nickname();
        if (name.isEmpty())
            name = m_contact.forename() + QLatin1Char(' ') + m_contact.surname();
    }
    if (m_contactNameAction) {
        if (auto *button = qobject_cast<VButton *>(m_right->widgetForAction(m_contactNameAction))) {
            button->setText(QFontMetrics(button->font()).elidedText(name, Qt::ElideRight, 200));
            // A name is no mnemonic: an ampersand in it must not give the button a shortcut.
            button->setShortcut(QKeySequence());
        }
    }
    realignElements();
}

void VToolBar::resetDragging()
{
    m_dragging = false;
    m_pressPosition = QPoint();
    m_windowGeometryAtPress = QRect();
}

void VToolBar::mousePressEvent(QMouseEvent *event)
{
    QToolBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressPosition = event->globalPosition().toPoint();
        m_windowGeometryAtPress = window()->geometry();
    }
    event->accept();
}

void VToolBar::mouseMoveEvent(QMouseEvent *event)
{
    QToolBar::mouseMoveEvent(event);
    if (m_dragging) {
        if (!VOperatingSystem::isMouseButtonPressed(Qt::LeftButton)) {
            resetDragging();
        } else {
            QRect moved = m_windowGeometryAtPress;
            moved.moveTopLeft(m_windowGeometryAtPress.topLeft()
                + (event->globalPosition().toPoint() - m_pressPosition));
            moved = moved.normalized();
            if (window()->geometry() != moved)
                window()->setGeometry(moved);
        }
    }
    event->accept();
}

void VToolBar::mouseReleaseEvent(QMouseEvent *event)
{
    QToolBar::mouseReleaseEvent(event);
    resetDragging();
    event->accept();
}

void VToolBar::paintEvent(QPaintEvent *event)
{
    if (m_drawBackground)
        QToolBar::paintEvent(event);
}

void VToolBar::resizeEvent(QResizeEvent *event)
{
    QToolBar::resizeEvent(event);
    realignElements();
}

void VToolBar::showEvent(QShowEvent *event)
{
    QToolBar::showEvent(event);
    realignElements();
}

void VToolBar::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_canDropSmileys
        && event->mimeData()->hasFormat(QString::fromLatin1(VToolBar_smileyMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VToolBar::dropEvent(QDropEvent *event)
{
    const QString type = QString::fromLatin1(VToolBar_smileyMimeType);
    if (!m_canDropSmileys || !event->mimeData()->hasFormat(type)) {
        event->ignore();
        return;
    }
    Q_EMIT dropSmiley(QString::fromUtf8(event->mimeData()->data(type)));
    event->acceptProposedAction();
}

} // namespace vorlyn
