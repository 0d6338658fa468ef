#include "vprofilesuglineedit.h"

#include "vdebug.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>

namespace vorlyn {

VProfileSugLineEdit::VProfileSugLineEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

VProfileSugLineEdit::~VProfileSugLineEdit()
{
    dropCompleter();
}

void VProfileSugLineEdit::dropCompleter()
{
    if (!m_completer)
        return;
    disconnect(m_completer, nullptr, this, nullptr);
    m_completer->setWidget(nullptr);
    delete m_completer.data();
    m_completer = nullptr;
}

void VProfileSugLineEdit::setCompleter(QCompleter *completer)
{
    if (completer == m_completer)
        return;
    dropCompleter();
    m_completer = completer;
    if (!m_completer)
        return;
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QString &>(&QCompleter::highlighted), this,
        &VProfileSugLineEdit::setSuggestions);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
        &VProfileSugLineEdit::setSuggestions);
}

void VProfileSugLineEdit::complete(bool hideOnEmptyItem)
{
    if (!m_completer || isReadOnly() || echoMode() != QLineEdit::Normal)
        return;
    const QString all = text();
    const int end = all.indexOf(QLatin1Char(','), cursorPosition());
    QString item = end < 0 ? all : all.left(end);
    item = item.mid(item.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
    if (item.isEmpty() && hideOnEmptyItem) {
        m_completer->popup()->hide();
        return;
    }
    // What the user typed stays out of the log.
    VDEBUG("profiles") << "Completing an item of" << item.size() << "characters";
    m_completer->setCompletionPrefix(item);
    m_completer->complete(QRect());
}

void VProfileSugLineEdit::setSuggestions(const QString &suggestion)
{
    const QString all = text();
    const int cursor = cursorPosition();
    QString left = all.left(cursor);
    const int lastComma = left.lastIndexOf(QLatin1Char(','));
    left = lastComma < 0 ? QString() : left.left(lastComma + 1);
    if (!left.isEmpty())
        left += QLatin1Char(' ');
    QString right = all.mid(cursor);
    const int firstComma = right.indexOf(QLatin1Char(','));
    if (firstComma >= 0)
        right = right.mid(firstComma + 1);
    right = right.trimmed();
    if (!right.isEmpty())
        right.prepend(QStringLiteral(", "));
    const QString result = left + suggestion + right;
    setText(result);
    // The cursor stays behind the suggestion, so that the next highlighted suggestion replaces
    // it and not the item after it.
    setCursorPosition(int(left.size() + suggestion.size()));
    Q_EMIT textEdited(result);
}

void VProfileSugLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_completer && m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Escape:
            // The popup's own key handling closes it.
            event->ignore();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
        case Qt::Key_Comma:
            m_completer->popup()->hide();
            break;
        default:
            break;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (m_completer && event->key() != Qt::Key_Comma)
        complete(false);
}

} // namespace vorlyn
