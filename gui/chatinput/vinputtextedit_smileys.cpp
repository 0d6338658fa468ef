// Emoticons in the message input: inserting them as pictures, replacing typed shortcuts and the
// special codes, and the labels that play animated emoticons over their pictures.
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"

#include "vdebug.h"

#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <algorithm>

#include <map>

namespace vorlyn {

namespace {

// The fixed special emoticons, code to picture; std::map keeps the codes in ascending order.
const std::map<QString, QString> &specialSmileyTable()
{
    static const std::map<QString, QString> table {
        { QStringLiteral("*einquarb*"), QStringLiteral(":/quarb-32x32.png") },
        { QStringLiteral("*einplindor*"), QStringLiteral(":/plindor-32x32.png") },
        { QStringLiteral("*einvesk*"), QStringLiteral(":/vesk-34x29.jpg") },
        { QStringLiteral("*einnodil*"), QStringLiteral(":/nodil-32x32.png") },
        { QStringLiteral("*eingarbik*"), QStringLiteral(":/garbik-32x32.png") },
        { QStringLiteral("*evilfinger*"), QStringLiteral(":/fuckyou-32x32.png") },
    };
    return table;
}

QString imageTag(const QString &path)
{
    // Escaped, so that a quote or an angle bracket in a file path stays part of the path.
    return QStringLiteral("<img src=\"%1\" />").arg(path.toHtmlEscaped());
}

// The picture path of the image at position, or nothing when no image stands there.
QString imageAt(const QTextDocument *document, int position)
{
    if (position < 0 || position >= document->characterCount() - 1
        || document->characterAt(position) != QChar::ObjectReplacementCharacter)
        return QString();
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    return format.isImageFormat() ? format.toImageFormat().name() : QString();
}

} // namespace

void VInputTextEdit::setSmileyPicker(VInputSmileyPicker *picker)
{
    if (smileyPicker != picker)
        smileyPicker = picker;
}

VInputSmileyPicker *VInputTextEdit::activeSmileyPicker() const
{
    // A disabled picker counts as none.
    return smileyPicker && smileyPicker->isEnabled() ? smileyPicker.data() : nullptr;
}

void VInputTextEdit::insertSmiley(const QString &path)
{
    insertSmiley(path, -1);
}

void VInputTextEdit::insertSmiley(const QString &path, int position)
{
    VInputSmileyPicker *picker = activeSmileyPicker();
    if (!picker || isReadOnly())
        return;
    const bool builtIn = path.startsWith(QLatin1String(":/"));
    if (builtIn) {
        const QMap<QString, QString> table = picker->smileyMap();
        if (std::find(table.cbegin(), table.cend(), path) == table.cend()) {
            VDEBUG("gui") << "Refused an emoticon that no theme offers:" << path;
            return;
        }
    } else if (!picker->isEnableFavorites()) {
        return;
    }

    // The trailing blank of an inserted emoticon is not white space the user typed: no
    // shortcut is looked for while the emoticon goes in.
    QScopedValueRollback<bool> inserting(m_insertingSmileys, true);
    saveCurrentFormat();

    QImageReader reader(path);
    if (!reader.canRead()) {
        const auto formats = QImageReader::supportedImageFormats();
        for (const QByteArray &format : formats) {
            reader.setFormat(format);
            reader.setFileName(path);
            if (reader.canRead())
                break;
        }
    }

    if (reader.canRead()) {
        QTextCursor cursor = textCursor();
        if (position != -1)
            cursor.setPosition(qBound(0, position, document()->characterCount() - 1));
        // A selection is replaced: the picture goes where it began.
        const int at = cursor.selectionStart();
        const int replaced = cursor.selectionEnd() - at;
        const int before = document()->characterCount();
        cursor.beginEditBlock();
        cursor.insertHtml(imageTag(path));
        cursor.insertText(QStringLiteral(" "));
        cursor.endEditBlock();
        followOwnChange(at, replaced, document()->characterCount() - before + replaced);

        if (reader.supportsAnimation()) {
            moviePositions.append(at);
            auto *label = new QLabel(viewport());
            label->setAutoFillBackground(true);
            // The movie belongs to its label and dies with it.
            auto *movie = new QMovie(path, QByteArray(), label);
            movie->setCacheMode(QMovie::CacheAll);
            label->setMovie(movie);
            label->resize(reader.size());
            label->show();
            movieWidgets.append(label);
            movie->start();
            moveWidgets();
            scheduleMoveWidgets();
        }
    } else {
        // The path of one of the user's own pictures names the user's folders: not logged.
        VDEBUG("gui") << "No picture format reads the emoticon"
                      << (builtIn ? path : QStringLiteral("(own picture)"));
    }
    setSavedFormat();
}

void VInputTextEdit::checkForSmileys(bool beforeWhiteSpace)
{
    int position = textCursor().position();
    if (beforeWhiteSpace)
        --position;
    else
        checkForSpecialSmileys();

    VInputSmileyPicker *picker = activeSmileyPicker();
    if (!picker)
        return;
    QScopedValueRollback<bool> inserting(m_insertingSmileys, true);
    const QMap<QString, QString> table = picker->smileyMap();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString &shortcut = it.key();
        if (shortcut.isEmpty())
            continue;
        QTextCursor found = document()->find(
            shortcut, qMax(0, position - int(shortcut.size())), QTextDocument::FindWholeWords);
        if (found.isNull())
            continue;
        const int start = found.selectionStart();
        if (start > 0 && document()->characterAt(start - 1) != QLatin1Char(' '))
            continue;

        const int before = document()->characterCount();
        found.beginEditBlock();
        found.removeSelectedText();
        // The white space after the shortcut is the one just typed; anything else (a shortcut
        // found further on) keeps the character that follows it.
        if (beforeWhiteSpace && found.position() < document()->characterCount() - 1
            && document()->characterAt(found.position()).isSpace())
            found.deleteChar();
        found.endEditBlock();
        followOwnChange(start, before - document()->characterCount(), 0);
        insertSmiley(picker->smileyFromShortcut(shortcut), found.position());
        return;
    }
}

void VInputTextEdit::checkForSpecialSmileys()
{
    if (!specialSmileys)
        return;
    QScopedValueRollback<bool> inserting(m_insertingSmileys, true);
    for (const auto &[code, picture] : specialSmileyTable()) {
        QTextCursor found = document()->find(code, 0, QTextDocument::FindWholeWords);
        if (found.isNull())
            continue;
        const int start = found.selectionStart();
        const int removed = found.selectionEnd() - start;
        const int before = document()->characterCount();
        found.beginEditBlock();
        found.removeSelectedText();
        found.insertHtml(imageTag(picture));
        found.endEditBlock();
        followOwnChange(start, removed, document()->characterCount() - before + removed);
    }
}

void VInputTextEdit::moveWidgets()
{
    const int end = document()->characterCount() - 1;
    for (int i = 0; i < moviePositions.size() && i < movieWidgets.size(); ++i) {
        const int position = moviePositions.at(i);
        if (position < 0 || position > end)
            continue;
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        if (cursor.isNull())
            continue;
        const QRect r = cursorRect(cursor);
        QWidget *label = movieWidgets.at(i);
        label->move(r.left(), r.top() + r.height() - label->height() - 4);
    }
}

void VInputTextEdit::scheduleMoveWidgets()
{
    // The text's layout follows a change only after the change was announced: the labels are
    // placed once more when it has.
    if (m_moveScheduled || movieWidgets.isEmpty())
        return;
    m_moveScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_moveScheduled = false;
            moveWidgets();
        },
        Qt::QueuedConnection);
}

void VInputTextEdit::updateMoviePositions(int position, int charsRemoved, int charsAdded)
{
    const int removedEnd = position + charsRemoved;
    for (int i = 0; i < moviePositions.size();) {
        int &at = moviePositions[i];
        if (charsRemoved > 0) {
            if (at >= position && at < removedEnd) {
                // The document reports a change of format as a removal and an insertion of the
                // same text, and widens the range of other changes over text that stays: a
                // picture that is still there, in the unchanged end or start of the range,
                // keeps its label.
                const auto *shown = qobject_cast<const QLabel *>(movieWidgets.at(i));
                const QString path
                    = shown && shown->movie() ? shown->movie()->fileName() : QString();
                const int shifted = at + charsAdded - charsRemoved;
                if (!path.isEmpty() && shifted >= position
                    && imageAt(document(), shifted) == path) {
                    at = shifted;
                    ++i;
                    continue;
                }
                if (!path.isEmpty() && at < position + charsAdded
                    && imageAt(document(), at) == path) {
                    ++i;
                    continue;
                }
                moviePositions.removeAt(i);
                delete movieWidgets.takeAt(i);
                continue;
            }
            if (at >= removedEnd)
                at += charsAdded - charsRemoved;
        } else if (charsAdded > 0 && at >= position) {
            at += charsAdded;
        }
        ++i;
    }
    moveWidgets();
    scheduleMoveWidgets();
}

void VInputTextEdit::followOwnChange(int position, int charsRemoved, int charsAdded)
{
    // The document announces no change made while it announces one: the edit's own changes
    // made then (shortcuts replaced while typing) are followed here.
    if (m_inContentChange)
        updateMoviePositions(position, charsRemoved, charsAdded);
}

void VInputTextEdit::deleteMovies()
{
    moviePositions.clear();
    for (QWidget *label : std::as_const(movieWidgets)) {
        label->hide();
        label->setParent(nullptr);
        label->deleteLater();
    }
    movieWidgets.clear();
}

void VInputTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    moveWidgets();
    scheduleMoveWidgets();
}

} // namespace vorlyn
