#include "vstatusview.h"

#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vfont.h"
#include "vsettings.h"
#include "vstatuslistview.h"
#include "vstatuslistviewmodel.h"
#include "vstatusviewitem.h"
#include "vstyle.h"

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace vorlyn {

namespace {

int VStatusView_changeTextDelay = 500;
int VStatusView_homeDelay = 1000;
int VStatusView_backOnlineDelay = 1000;

// How many recent texts the list offers.
constexpr int VStatusView_maximumTexts = 5;
// The special styling of the status line.
constexpr int VStatusView_styling = 1004;

// The channel status shown for a status the server reports.
int VStatusView_channelStatus(int userStatus)
{
    switch (userStatus) {
    case VProtocolDef::US_OFFLINE:
        return Vo::ChannelOffline;
    case VProtocolDef::US_ONLINE:
        return Vo::ChannelOnline;
    case VProtocolDef::US_AWAY:
    case VProtocolDef::US_EXTENDEDAWAY:
        return Vo::ChannelAway;
    case VProtocolDef::US_DONOTDISTURB:
        return Vo::ChannelDoNotDisturb;
    case VProtocolDef::US_INVISIBLE:
        return Vo::ChannelInvisible;
    default:
        return Vo::ChannelStatusUnknown;
    }
}

QString VStatusView_currentText()
{
    return VContact::currentUser().statusText(Vo::ContactComposedValue);
}

} // namespace

void VStatusView::setDelays(int changeTextMs, int homeMs, int backOnlineMs)
{
    VStatusView_changeTextDelay = changeTextMs;
    VStatusView_homeDelay = homeMs;
    VStatusView_backOnlineDelay = backOnlineMs;
}

VStatusView::VStatusView(QWidget *parent)
    : VLineEdit(parent)
{
    VFont::adapt(this, VFont::Bodytext_small);
    setTextColor(QColor(QStringLiteral("#666666")));
    setCursorPosition(0);
    VStyle::induceSpecialStyling(this, VStyle::VSpecialStylingType(VStatusView_styling));

    m_model = new VStatusListViewModel(this);
    const QFont bold = VFont::font(VFont::Bold);
    m_onlineItem = new VStatusViewStatusItem(Vo::ChannelOnline);
    m_awayItem = new VStatusViewStatusItem(Vo::ChannelAway);
    m_doNotDisturbItem = new VStatusViewStatusItem(Vo::ChannelDoNotDisturb);
    m_invisibleItem = new VStatusViewStatusItem(Vo::ChannelInvisible);
    m_offlineItem = new VStatusViewStatusItem(Vo::ChannelOffline);
    for (VStatusViewItem *item :
        { m_onlineItem, m_awayItem, m_doNotDisturbItem, m_invisibleItem, m_offlineItem })
        m_model->appendItem(item, bold);

    onCurrentStatusChanged(VCommMain::instance().currentUserStatus(false));

    QStringList texts;
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        texts = settings.value(QStringLiteral("statustexts")).toStringList();
    }
    const QString current = VStatusView_currentText();
    if (texts.isEmpty() || texts.first() != current) {
        texts.removeOne(current);
        texts.prepend(current);
    }
    texts.removeDuplicates();
    if (!texts.isEmpty()) {
        m_model->appendItem(new VStatusViewLineItem, QFont());
        for (const QString &text : texts.mid(0, VStatusView_maximumTexts))
            m_model->appendItem(newTextRow(text), bold);
        setText(texts.first());
        QTimer::singleShot(
            VStatusView_changeTextDelay, this, &VStatusView::onChangeStatusTextLater);
    }

    m_statusList = new VStatusListView(this);
    m_statusList->setModel(m_model);
    m_statusList->hide();

    m_contactMapper = new VContactSignalMapper(this);
    m_contactMapper->setContact(VContact::currentUser());

    setDropDown(m_model, nullptr, m_statusList, DropDownRight, true);
    setDropDownEnabled(true);

    connect(m_statusList, &VStatusListView::removeItem, this, &VStatusView::onRemoveItem);
    connect(m_statusList, &VStatusListView::itemSelected, this, &VStatusView::onItemSelected);
    connect(m_contactMapper, &VContactSignalMapper::statusTextChanged, this,
        &VStatusView::onStatusTextChanged);
    VCommMain *comm = VCommMain::instancePtr();
    connect(
        comm, &VCommMain::onCurrentUserStatusChanged, this, &VStatusView::onCurrentStatusChanged);
    connect(comm, &VCommMain::onRelogin, this, &VStatusView::onRelogin);
    connect(comm, &VCommMain::onStandByResume, this, &VStatusView::onStandByResume);
    connect(this, &VLineEdit::onRightIconClicked, this, &VStatusView::popupView);
    connect(this, &VLineEdit::onLeftIconClicked, this, &VStatusView::popupView);

    QTimer::singleShot(VStatusView_homeDelay, this, &VStatusView::onHomeLater);
}

VStatusView::~VStatusView()
{
    // The items have no parent: the view owns them all, the listed ones and the status rows.
    const QList<VStatusViewItem *> items = m_model->allItems();
    delete m_statusList;
    m_statusList = nullptr;
    qDeleteAll(items);
}

bool VStatusView::isPopupVisible() const
{
    return m_statusList && m_statusList->isVisible();
}

QList<VStatusViewItem *> VStatusView::textRows() const
{
    QList<VStatusViewItem *> rows;
    for (VStatusViewItem *item : m_model->allItems()) {
        if (item && item->type() == VStatusViewItem::TextKind)
            rows.append(item);
    }
    return rows;
}

VStatusViewItem *VStatusView::newTextRow(const QString &text) const
{
    auto *item = new VStatusViewTextItem(text);
    item->setEnabled(m_textRowsEnabled);
    return item;
}

void VStatusView::setRowsEnabled(int kind, bool enabled)
{
    if (kind == VStatusViewItem::TextKind)
        m_textRowsEnabled = enabled;
    for (VStatusViewItem *item : m_model->allItems()) {
        if (item && item->type() == kind && item->isEnabled() != enabled) {
            item->setEnabled(enabled);
            m_model->itemChanged(item);
        }
    }
}

void VStatusView::setStatusIcon(int status)
{
    setLeftIcon(VCommunicationChannel::statusIcon(
        Vo::CommunicationChannelStatus(status), Vo::VorlynRovedavov)
                    .pixmap(12, 12));
}

void VStatusView::showStatus(int status)
{
    setRowsEnabled(VStatusViewItem::StatusKind, true);
    setRowsEnabled(VStatusViewItem::TextKind, status != Vo::ChannelOffline);
    setStatusIcon(status);
}

void VStatusView::showOffline()
{
    setRowsEnabled(VStatusViewItem::StatusKind, true);
    setRowsEnabled(VStatusViewItem::TextKind, false);
    setStatusIcon(Vo::ChannelOffline);
}

void VStatusView::showRelogin()
{
    // Only going offline stays possible while the connection logs in again.
    for (VStatusViewItem *item : m_model->allItems()) {
        if (item && item->type() == VStatusViewItem::StatusKind && item != m_offlineItem
            && item->isEnabled()) {
            item->setEnabled(false);
            m_model->itemChanged(item);
        }
    }
    setRowsEnabled(VStatusViewItem::TextKind, false);
    setLeftIcon(QPixmap(QStringLiteral(":/relogin-16x16.png")));
}

void VStatusView::onCurrentStatusChanged(VProtocolMessage::UserStatus userStatus)
{
    const int status = VStatusView_channelStatus(int(userStatus));
    if (status == m_lastStatus)
        return;
    if (m_wasOffline) {
        if (status == Vo::ChannelOffline)
            return;
        QTimer::singleShot(
            VStatusView_backOnlineDelay, this, &VStatusView::onChangeStatusTextLater);
        showStatus(status);
    } else if (status == Vo::ChannelOffline) {
        if (VCommMain::instance().connectionState() == mcsConnecting)
            showRelogin();
        else
            showStatus(Vo::ChannelOffline);
    } else {
        showStatus(status);
    }
    m_wasOffline = status == Vo::ChannelOffline;
    m_lastStatus = status;
}

void VStatusView::onRelogin()
{
    showRelogin();
    m_wasOffline = true;
    m_lastStatus = Vo::ChannelOffline;
}

void VStatusView::onStandByResume()
{
    const VCommMain &comm = VCommMain::instance();
    if (!comm.isOnline() && comm.currentUserStatus(true) != VProtocolDef::US_OFFLINE)
        showRelogin();
}

void VStatusView::onItemSelected(VStatusViewItem *item)
{
    if (!item)
        return;
    if (item->type() == VStatusViewItem::StatusKind) {
        const int status = static_cast<VStatusViewStatusItem *>(item)->status();
        if (status == Vo::ChannelOffline) {
            if (VCommMain::instance().connectionState() == mcsConnecting)
                showOffline();
        } else if (!VCommMain::instance().isOnline()) {
            showRelogin();
        }
        Q_EMIT statusSelected(Vo::CommunicationChannelStatus(status));
    } else if (item->type() == VStatusViewItem::TextKind) {
        if (VCommMain::instance().isOnline()) {
            const QString text = item->text();
            writeOwnText(text);
            Q_EMIT statusTextChanged(text);
        }
    } else {
        return;
    }
    m_currentRow = std::max(m_model->rowOfItem(item), 0);
}

bool VStatusView::writeOwnText(const QString &text)
{
    m_ownChangePending = true;
    if (VContact::setCurrentUserStatusText(text))
        return true;
    // No answer will come: a later change from elsewhere must not pass for this one.
    m_ownChangePending = false;
    VDEBUG("mainwindow") << "The status text could not be written";
    return false;
}

void VStatusView::writeChangedText()
{
    const QString line = text();
    if (line == VStatusView_currentText())
        return;
    writeOwnText(line);
    Q_EMIT statusTextChanged(line);
}

void VStatusView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isPopupVisible())
            popupView();
        writeChangedText();
        break;
    case Qt::Key_Down:
        if (!isPopupVisible())
            popupView();
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void VStatusView::focusOutEvent(QFocusEvent *event)
{
    writeChangedText();
    QLineEdit::focusOutEvent(event);
}

void VStatusView::focusInEvent(QFocusEvent *event)
{
    home(true);
    QLineEdit::focusInEvent(event);
}

void VStatusView::onHomeLater()
{
    home(true);
}

void VStatusView::onChangeStatusTextLater()
{
    const QString line = text();
    writeOwnText(line);
    if (text() != VStatusView_currentText())
        Q_EMIT statusTextChanged(text());
}

void VStatusView::popupView()
{
    setDropDownIndex(m_currentRow);
    if (isPopupVisible())
        hideDropDownPopup();
    else
        showDropDownPopup(true);
}

void VStatusView::fitList()
{
    m_statusList->resize(m_statusList->width(), m_statusList->sizeHint().height());
    m_statusList->updateGeometry();
}

void VStatusView::onStatusTextChanged(QString text, Vo::ContactValueType scope)
{
    Q_UNUSED(scope)
    if (m_ownChangePending) {
        addStatusText(text);
        m_ownChangePending = false;
        return;
    }
    // Changed elsewhere: offered as the second text, the line keeps what it shows.
    if (text == this->text())
        return;
    const QList<VStatusViewItem *> rows = textRows();
    VStatusViewItem *found = nullptr;
    for (VStatusViewItem *row : rows) {
        if (row->text() == text) {
            found = row;
            break;
        }
    }
    const int first = rows.isEmpty() ? -1 : m_model->rowOfItem(rows.first());
    const QFont bold = VFont::font(VFont::Bold);
    if (!found) {
        if (m_model->countItems(VStatusViewItem::LineKind) == 0)
            m_model->appendItem(new VStatusViewLineItem, QFont());
        if (rows.isEmpty()) {
            m_model->appendItem(newTextRow(text), bold);
        } else {
            m_model->insertItem(first + 1, newTextRow(text), bold);
            if (m_model->countItems(VStatusViewItem::TextKind) > VStatusView_maximumTexts)
                m_model->dropLastItem(VStatusViewItem::TextKind, true);
        }
    } else if (rows.size() > 2) {
        m_model->dropItem(found, false);
        m_model->insertItem(first + 1, found, bold);
    }
    saveStatusTexts();
}

void VStatusView::addStatusText(const QString &text)
{
    const QFont bold = VFont::font(VFont::Bold);
    const QList<VStatusViewItem *> rows = textRows();
    VStatusViewItem *found = nullptr;
    for (VStatusViewItem *row : rows) {
        if (row->text() == text) {
            found = row;
            break;
        }
    }
    if (found) {
        if (found != rows.first()) {
            m_model->dropItem(found, false);
            m_model->insertItem(m_model->rowOfItem(rows.first()), found, bold);
        }
    } else {
        if (m_model->countItems(VStatusViewItem::LineKind) == 0)
            m_model->appendItem(new VStatusViewLineItem, QFont());
        if (!rows.isEmpty()) {
            m_model->insertItem(m_model->rowOfItem(rows.first()), newTextRow(text), bold);
            if (m_model->countItems(VStatusViewItem::TextKind) > VStatusView_maximumTexts)
                m_model->dropLastItem(VStatusViewItem::TextKind, true);
        } else {
            m_model->appendItem(newTextRow(text), bold);
        }
    }
    saveStatusTexts();
    if (isPopupVisible())
        fitList();
    setText(text);
    home(true);
}

void VStatusView::onRemoveItem(VStatusViewItem *item)
{
    if (!item || item->type() != VStatusViewItem::TextKind || m_model->rowOfItem(item) < 0)
        return;
    Q_EMIT statusTextRemoved(item->text());
    m_model->dropItem(item, true);
    if (m_model->countItems(VStatusViewItem::TextKind) == 0)
        m_model->dropItem(m_model->firstItem(VStatusViewItem::LineKind), true);
    fitList();
    const QModelIndex current = m_statusList->currentIndex();
    m_currentRow = current.isValid() ? current.row() : 0;
    saveStatusTexts();
}

void VStatusView::saveStatusTexts()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(QStringLiteral("statustexts"), m_model->itemTexts(VStatusViewItem::TextKind));
}

} // namespace vorlyn
