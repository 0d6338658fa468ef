#include "vcontactlefttorightdelegate.h"

#include <QPointer>

#include "vcontactfilterpopup.h"
#include "vcontactlefttorightview.h"
#include "vmessagebox.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vstyle.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

using namespace vorlyn;

namespace {
const QString kEditedRookieMarker = QStringLiteral("!!!lurker!!!");
// Delay before given-up entries leave the list, so the view finishes closing the editor first.
constexpr int kRemovalDelay = 100;
} // namespace

VContactLeftToRightDelegate::VContactLeftToRightDelegate(VContactLeftToRightView *view)
    : QItemDelegate(view)
    , m_view(view)
{
    connect(this, &QAbstractItemDelegate::closeEditor, this,
        &VContactLeftToRightDelegate::onEditorClosed, Qt::QueuedConnection);
}

VContactLeftToRightDelegate::~VContactLeftToRightDelegate()
{
    if (m_filterPopup)
        m_filterPopup->deleteLater();
}

QString VContactLeftToRightDelegate::chipText(const QModelIndex &index) const
{
    if (!index.isValid() || (m_editIndex.isValid() && index == m_editIndex))
        return QString();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.endsWith(kEditedRookieMarker))
        return QString();
    if (index.row() == index.model()->rowCount(index.parent()) - 1)
        return text;
    return text + QLatin1Char(';');
}

QSize VContactLeftToRightDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_view)
        return QSize(-1, -1);
    QFontMetrics metrics = option.fontMetrics;
    if (m_view->specialContact().isValid()
        && vModelIndexToContact(index) == m_view->specialContact()) {
        QFont bold = m_view->font();
        bold.setWeight(QFont::Bold);
        metrics = QFontMetrics(bold);
    }
    const QSize text = metrics.size(Qt::TextSingleLine, chipText(index));
    const bool edited = m_editIndex.isValid() && index == m_editIndex;
    return QSize(edited ? m_editorWidth : text.width() + 5, text.height() + 4);
}

void VContactLeftToRightDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_view)
        return;
    if (!m_view->isExpanded() && m_view->visualRect(index).right() >= m_view->viewport()->width()) {
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QStringLiteral("..."));
        return;
    }
    QColor background(Qt::white);
    const bool selected = option.state & QStyle::State_Selected;
    if (selected || (option.state & QStyle::State_MouseOver)) {
        if (VStyle::isStyleFitForVorlyn())
            background = VPalette::color(
                selected ? VPalette::ContactSelectedDark : VPalette::ContactSelectedLight);
        else
            background = selected ? QColor(Qt::darkGray) : QColor(Qt::lightGray);
        painter->fillRect(option.rect, background);
    }
    bool saved = false;
    if (m_view->specialContact().isValid()
        && vModelIndexToContact(index) == m_view->specialContact()) {
        painter->save();
        saved = true;
        QFont bold = painter->font();
        bold.setWeight(QFont::Bold);
        painter->setFont(bold);
    }
    // Keep the text readable on any background.
    if (VPalette::luminosityContrastRatio(background, painter->pen().color()) < 4.0f) {
        if (!saved) {
            painter->save();
            saved = true;
        }
        const bool white = VPalette::luminosityContrastRatio(background, Qt::white) >= 4.0f;
        painter->setPen(white ? QColor(Qt::white) : QColor(Qt::black));
    }
    painter->drawText(option.rect.adjusted(1, 0, 0, 0),
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, chipText(index));
    if (saved)
        painter->restore();
}

bool VContactLeftToRightDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Chips show no tooltips.
    if (event && event->type() == QEvent::ToolTip)
        return true;
    return QItemDelegate::helpEvent(event, view, option, index);
}

QWidget *VContactLeftToRightDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Only a new entry is typed; an editor on a real contact would rename it in the store.
    if (!index.data(Qt::DisplayRole).toString().endsWith(kEditedRookieMarker))
        return nullptr;
    m_editIndex = index;
    QWidget *editor = QItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setFrame(false);
        line->setAttribute(Qt::WA_MacShowFocusRect, false);
        line->installEventFilter(const_cast<VContactLeftToRightDelegate *>(this));
        connect(
            line, &QLineEdit::textChanged, this, &VContactLeftToRightDelegate::onEditorTextChanged);
        m_editorWidth = 0;
        adjustEditorWidth(line);
    }
    m_editor = editor;
    return editor;
}

void VContactLeftToRightDelegate::setEditorData(QWidget *, const QModelIndex &) const
{
    // A new entry starts empty, not with its sort key.
}

void VContactLeftToRightDelegate::updateEditorGeometry(
    QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QItemDelegate::updateEditorGeometry(editor, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        adjustEditorWidth(line);
}

void VContactLeftToRightDelegate::refreshView() const
{
    if (!m_view)
        return;
    m_view->refreshView();
    m_view->scheduleDelayedItemsLayout();
}

void VContactLeftToRightDelegate::adjustEditorWidth(QLineEdit *editor) const
{
    const QFontMetrics metrics(editor->font());
    const int wanted = qMax(40,
        metrics.horizontalAdvance(QStringLiteral("W")) + metrics.horizontalAdvance(editor->text()));
    if (editor->width() != wanted)
        editor->setGeometry(QRect(editor->pos(), QSize(wanted, editor->height())));
    if (editor->width() == m_editorWidth)
        return;
    m_editorWidth = editor->width();
    emit const_cast<VContactLeftToRightDelegate *>(this)->sizeHintChanged(m_editIndex);
    refreshView();
}

QString VContactLeftToRightDelegate::enteredText(const QLineEdit *editor)
{
    QString text = editor->text().trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    return text;
}

void VContactLeftToRightDelegate::onEditorTextChanged()
{
    auto *editor = qobject_cast<QLineEdit *>(sender());
    if (!editor)
        return;
    adjustEditorWidth(editor);
    // The popup goes with its owner when the editor is deleted while it is open: make another.
    if (!m_filterPopup) {
        m_filterPopup = new VContactFilterPopup;
        connect(m_filterPopup, &VContactFilterPopup::contactSelected, this,
            &VContactLeftToRightDelegate::onContactSelected, Qt::QueuedConnection);
    }
    if (editor->text().isEmpty()) {
        m_filterPopup->hide();
        return;
    }
    m_filterPopup->setExcludeContacts(m_view ? m_view->contactList() : VContactList());
    m_filterPopup->setFilterTerm(editor->text());
    if (!m_filterPopup->isVisible())
        m_filterPopup->popup(editor, QPoint(0, 0));
}

bool VContactLeftToRightDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    // The question about a refused address takes the focus: that must neither commit the
    // entry nor close the editor, which stays open for the correction.
    if (editor && m_askingForAddress && event->type() == QEvent::FocusOut)
        return true;
    if (!editor || event->type() != QEvent::KeyPress)
        return QItemDelegate::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Backtab) && editor->text().isEmpty()) {
        if (m_view)
            QTimer::singleShot(
                kRemovalDelay, m_view, &VContactLeftToRightView::removeRookiesFromList);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_editIndex = QPersistentModelIndex();
        m_editorWidth = 0;
        refreshView();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!VorlynUtilities::isEmail(enteredText(editor))) {
            const QPointer<QLineEdit> asked(editor);
            m_askingForAddress = true;
            const QMessageBox::StandardButton answer
                = VMessageBox::information(nullptr, QString(), tr("Please enter an email address."),
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
            m_askingForAddress = false;
            if (!asked)
                return true;
            if (answer == QMessageBox::Ok) {
                asked->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QItemDelegate::eventFilter(watched, event);
}

void VContactLeftToRightDelegate::setModelData(
    QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    const VContact rookie = vModelIndexToContact(m_editIndex);
    m_editIndex = QPersistentModelIndex();
    m_editorWidth = 0;
    if (rookie.isValid() && rookie.nickname().endsWith(kEditedRookieMarker)) {
        const QString text = enteredText(line);
        if (VorlynUtilities::isEmail(text)) {
            rookie.setNickname(text);
            rookie.setValue(text, Vo::EmailRole);
        } else if (m_view) {
            QTimer::singleShot(
                kRemovalDelay, m_view, &VContactLeftToRightView::removeRookiesFromList);
        }
    }
    emit const_cast<VContactLeftToRightDelegate *>(this)->sizeHintChanged(index);
    refreshView();
}

void VContactLeftToRightDelegate::onContactSelected(const VContact &contact)
{
    if (m_editIndex.isValid() && m_view) {
        VContactList contacts = m_view->contactList();
        const int row = m_editIndex.row();
        if (row >= 0 && row < contacts.size()) {
            contacts[row] = contact;
            m_view->setContactList(contacts);
        }
        QTimer::singleShot(kRemovalDelay, m_view, &VContactLeftToRightView::removeRookiesFromList);
    }
    m_editIndex = QPersistentModelIndex();
    m_editorWidth = 0;
    if (m_editor)
        emit closeEditor(m_editor, QAbstractItemDelegate::EditNextItem);
    refreshView();
}

void VContactLeftToRightDelegate::onEditorClosed(QWidget *)
{
    if (m_editIndex.isValid() && m_view)
        QTimer::singleShot(kRemovalDelay, m_view, &VContactLeftToRightView::removeRookiesFromList);
    m_editIndex = QPersistentModelIndex();
    if (m_filterPopup)
        m_filterPopup->hide();
}
