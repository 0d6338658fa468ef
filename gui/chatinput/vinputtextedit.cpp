#include "vinputtextedit.h"

#include "myhighlighter.h"
#include "vfont.h"
#include "vsettings.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegExp>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextDocument>

namespace vorlyn {

namespace {

int s_typingInterval = 3000;

QString perContactKey(const char *name, const VContact &contact)
{
    return QLatin1String(name) + QString::number(contact.toLocalId());
}

bool saveFontPerContact()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    return settings.value(QStringLiteral("savefont"), false).toBool();
}

QColor lightGray()
{
    return VFont::color(VFont::LightGray);
}

} // namespace

VInputTextEdit::VInputTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    chosenPointSize = qRound(standardFont().pointSizeF());
    chosenFont = standardFont();
    chosenFont.setPointSizeF(chosenPointSize);
    setFont(chosenFont);
    setMouseTracking(true);
    setFontPointSize(chosenPointSize);

    connectContentChange();
    connectFormatChange();
    m_cursorLink = connect(
        this, &QTextEdit::cursorPositionChanged, this, &VInputTextEdit::cursorPositionHasChanged);
    connect(&typingTimer, &QTimer::timeout, this, &VInputTextEdit::endTyping);
}

VInputTextEdit::~VInputTextEdit() = default;

void VInputTextEdit::setTypingInterval(int milliseconds)
{
    s_typingInterval = milliseconds;
}

int VInputTextEdit::typingInterval()
{
    return s_typingInterval;
}

QFont VInputTextEdit::standardFont()
{
    return VFont::font(VFont::Bodytext_big);
}

void VInputTextEdit::connectContentChange()
{
    if (!m_contentChangeLink)
        m_contentChangeLink = connect(
            document(), &QTextDocument::contentsChange, this, &VInputTextEdit::contentChange);
}

void VInputTextEdit::disconnectContentChange()
{
    disconnect(m_contentChangeLink);
    m_contentChangeLink = {};
}

void VInputTextEdit::connectFormatChange()
{
    if (!m_formatChangeLink)
        m_formatChangeLink = connect(this, &QTextEdit::currentCharFormatChanged, this,
            qOverload<>(&VInputTextEdit::setFormatInformation));
}

void VInputTextEdit::disconnectFormatChange()
{
    disconnect(m_formatChangeLink);
    m_formatChangeLink = {};
}

// Start text

void VInputTextEdit::setStartText(const QString &text)
{
    setTextColor(lightGray());
    startTextShown = true;
    startText = text;
    QTextEdit::setPlainText(text);
}

void VInputTextEdit::cursorPositionHasChanged()
{
    if (!workingWithStartText || !startTextShown)
        return;
    disconnect(m_cursorLink);
    QTextCursor caret = textCursor();
    caret.setPosition(0);
    setTextCursor(caret);
    m_cursorLink = connect(
        this, &QTextEdit::cursorPositionChanged, this, &VInputTextEdit::cursorPositionHasChanged);
}

void VInputTextEdit::replaceStartText(bool inserting, const std::function<void()> &change)
{
    if (startText.isEmpty()) {
        change();
        return;
    }
    disconnectContentChange();
    workingWithStartText = false;
    if (startTextShown) {
        // Inserted text must not land beside the hint.
        if (inserting)
            QTextEdit::setPlainText(QString());
        setTextColor(Qt::black);
        startTextShown = false;
    }
    change();
    workingWithStartText = true;
    connectContentChange();
}

void VInputTextEdit::setPlainText(const QString &text)
{
    replaceStartText(false, [this, &text] { QTextEdit::setPlainText(text); });
}

void VInputTextEdit::insertPlainText(const QString &text)
{
    replaceStartText(true, [this, &text] { QTextEdit::insertPlainText(text); });
}

void VInputTextEdit::setHtml(const QString &html)
{
    replaceStartText(false, [this, &html] { QTextEdit::setHtml(html); });
}

void VInputTextEdit::insertHtml(const QString &html)
{
    replaceStartText(true, [this, &html] { QTextEdit::insertHtml(html); });
}

void VInputTextEdit::clear()
{
    if (startText.isEmpty()) {
        QTextEdit::clear();
        return;
    }
    disconnectFormatChange();
    workingWithStartText = false;
    setStartText(startText);
    workingWithStartText = true;
    connectFormatChange();
}

// Keys

void VInputTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (workingWithStartText && startTextShown && !event->text().isEmpty()
        && event->key() != Qt::Key_Backspace)
        setPlainText(QString());

    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool ctrlOrShift = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const bool hasText = !toPlainText().isEmpty();
        if ((sendMessageWithEnter && !ctrlOrShift && hasText)
            || (sendMessageWithModifiersEnter && ctrlOrShift && hasText)) {
            emit enterPressed();
            event->accept();
            return;
        }
        // Every Enter that does not send is a plain paragraph break; the event itself, not
        // accepted, travels on to the parent.
        event->ignore();
        QKeyEvent plain(event->type(), event->key(),
            modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier), event->text(),
            event->isAutoRepeat(), ushort(event->count()));
        QTextEdit::keyPressEvent(&plain);
        return;
    }
    case Qt::Key_Up:
        if (canChangeLastMessage && toPlainText().isEmpty())
            emit sendChangeLastMessage();
        break;
    case Qt::Key_Tab:
        if (modifiers == Qt::ControlModifier) {
            // The chat window switches tabs with it.
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    QTextEdit::keyPressEvent(event);
}

// Sending

void VInputTextEdit::sendAndClearContent()
{
    deleteMovies();
    makeMessage();
    if (clearContentAfterEnter)
        clear();
}

void VInputTextEdit::clearContent()
{
    deleteMovies();
    clear();
}

void VInputTextEdit::endTyping()
{
    typingTimer.stop();
}

void VInputTextEdit::contentChange(int position, int charsRemoved, int charsAdded)
{
    QScopedValueRollback<bool> inside(m_inContentChange, true);
    formatPosition = -1;
    updateMoviePositions(position, charsRemoved, charsAdded);

    if (workingWithStartText && !startTextShown && !startText.isEmpty()
        && toPlainText().isEmpty()) {
        disconnectFormatChange();
        setTextColor(lightGray());
        startTextShown = true;
        QTextEdit::setPlainText(startText);
        connectFormatChange();
    }
    if (toPlainText().isEmpty())
        return;

    // The start text is not something the user typed: it sends no typing notification.
    if (!startTextShown && !typingTimer.isActive()) {
        typingTimer.start(s_typingInterval);
        emit sendTyping();
    }
    // A shortcut followed by the white space just typed becomes its emoticon.
    const int caret = textCursor().position();
    if (charsAdded > 0 && !m_insertingSmileys && caret > 0
        && document()->characterAt(caret - 1).isSpace())
        checkForSmileys(true);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

// Paste and drop

void VInputTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (startTextShown && workingWithStartText)
        setPlainText(QString());
    if (source->hasHtml()) {
        QTextDocument scratch;
        scratch.setHtml(source->html());
        insertText(scratch.toHtml());
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

// Chosen format

void VInputTextEdit::setFormatInformation(
    const QFont &font, bool bold, bool italic, bool underline, double pointSize)
{
    chosenFont = font;
    chosenBold = bold;
    chosenItalic = italic;
    chosenUnderline = underline;
    chosenPointSize = pointSize;
    formatPosition = textCursor().position();
    saveFontInfos();
}

void VInputTextEdit::setFormat(
    const QFont &font, bool bold, bool italic, bool underline, double pointSize)
{
    setFormatInformation(font, bold, italic, underline, pointSize);
    setFormatInformation();
}

void VInputTextEdit::setFormatInformation()
{
    disconnectFormatChange();
    if (toPlainText().isEmpty() || textCursor().position() == formatPosition) {
        QTextCharFormat format;
        format.setFont(chosenFont);
        mergeCurrentCharFormat(format);
        setFontUnderline(chosenUnderline);
        setFontItalic(chosenItalic);
        setFontWeight(chosenBold ? QFont::Bold : QFont::Normal);
        setFontPointSize(chosenPointSize);
        if (chosenColor.isValid() && chosenColor != QColor(Qt::black))
            setTextColor(chosenColor);
    } else {
        formatPosition = -1;
    }
    connectFormatChange();
}

void VInputTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    formatPosition = -1;
    if (toPlainText().isEmpty())
        setFormatInformation();
}

QTextCursor VInputTextEdit::cursor() const
{
    QTextCursor caret = textCursor();
    if (caret.hasSelection())
        return caret;
    const int position = caret.position();
    QTextCursor start = caret;
    start.movePosition(QTextCursor::StartOfWord);
    QTextCursor end = caret;
    end.movePosition(QTextCursor::EndOfWord);
    if (start.position() < position && end.position() > position) {
        caret.setPosition(start.position());
        caret.setPosition(end.position(), QTextCursor::KeepAnchor);
    }
    return caret;
}

void VInputTextEdit::saveColor(const QColor &color)
{
    chosenColor = color;
    QTextCursor word = cursor();
    if (word.hasSelection()) {
        QTextCharFormat format;
        format.setForeground(QBrush(color, Qt::SolidPattern));
        word.mergeCharFormat(format);
    } else {
        setTextColor(color);
        formatPosition = textCursor().position();
    }
    if (contact.isValid() && saveFontPerContact()) {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        core.setValue(perContactKey("fontcolor_", contact), color);
    }
}

void VInputTextEdit::saveCurrentFormat()
{
    savedWeight = fontWeight();
    savedItalic = fontItalic();
    savedUnderline = fontUnderline();
    savedFont = currentCharFormat().font();
    savedPointSize = fontPointSize();
    savedColor = textColor();
}

void VInputTextEdit::setSavedFormat()
{
    setFontWeight(savedWeight);
    setFontItalic(savedItalic);
    setFontUnderline(savedUnderline);
    QTextCharFormat format = currentCharFormat();
    format.setFont(savedFont);
    setCurrentCharFormat(format);
    if (savedPointSize > 0)
        setFontPointSize(savedPointSize);
    if (savedColor != QColor(Qt::black))
        setTextColor(savedColor);
}

// Font persistence

void VInputTextEdit::saveFontInfos()
{
    if (!contact.isValid() || !saveFontPerContact())
        return;
    VSettings core(QStringLiteral("core"), UserScope);
    core.beginGroup(QStringLiteral("fontinfos"));
    core.setValue(perContactKey("fontname_", contact), chosenFont.family());
    core.setValue(perContactKey("bold_", contact), chosenBold);
    core.setValue(perContactKey("italic_", contact), chosenItalic);
    core.setValue(perContactKey("underline_", contact), chosenUnderline);
    core.setValue(perContactKey("fontsize_", contact), chosenPointSize);
}

void VInputTextEdit::applyChosenFont(const QString &family, double pointSize)
{
    chosenFont.setFamily(family);
    chosenFont.setPointSizeF(pointSize);
    setFontFamily(family);
}

void VInputTextEdit::saveAndReadFontInfos(const VContact &newContact)
{
    if (newContact == contact)
        return;
    contact = newContact;
    if (!contact.isValid()) {
        setDefaultChatFont();
        return;
    }
    if (!saveFontPerContact())
        return;

    VSettings core(QStringLiteral("core"), UserScope);
    core.beginGroup(QStringLiteral("fontinfos"));
    const QString family = core.value(perContactKey("fontname_", contact)).toString();
    if (!family.isEmpty())
        applyChosenFont(family, qRound(standardFont().pointSizeF()));

    chosenBold = core.value(perContactKey("bold_", contact), false).toBool();
    setFontWeight(chosenBold ? QFont::Bold : QFont::Normal);
    chosenItalic = core.value(perContactKey("italic_", contact), false).toBool();
    setFontItalic(chosenItalic);
    chosenUnderline = core.value(perContactKey("underline_", contact), false).toBool();
    setFontUnderline(chosenUnderline);

    const double size = core.value(perContactKey("fontsize_", contact), 0.0).toDouble();
    if (size > 0.01 && qRound(size) != qRound(fontPointSize())) {
        chosenPointSize = size;
        setFontPointSize(size);
    }

    chosenColor = core.value(perContactKey("fontcolor_", contact)).value<QColor>();
    if (chosenColor.isValid() && textColor().isValid())
        setTextColor(chosenColor);
}

void VInputTextEdit::setDefaultChatFont()
{
    const double standardSize = qRound(standardFont().pointSizeF());
    if (!useDefaultChatFont) {
        setMouseTracking(true);
        chosenFont = standardFont();
        chosenFont.setPointSizeF(standardSize);
        setFont(chosenFont);
        chosenBold = chosenItalic = chosenUnderline = false;
        chosenPointSize = standardSize;
        setFontPointSize(chosenPointSize);
        setFontItalic(false);
        setFontWeight(QFont::Normal);
        setFontUnderline(false);
        return;
    }

    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("defaultfont"));
    const QString family
        = settings.value(QStringLiteral("fontname"), standardFont().family()).toString();
    if (!family.isEmpty())
        applyChosenFont(family, standardSize);

    chosenBold = settings.value(QStringLiteral("bold"), false).toBool();
    setFontWeight(chosenBold ? QFont::Bold : QFont::Normal);
    chosenItalic = settings.value(QStringLiteral("italic"), false).toBool();
    setFontItalic(chosenItalic);
    chosenUnderline = settings.value(QStringLiteral("underline"), false).toBool();
    setFontUnderline(chosenUnderline);

    const double size = settings.value(QStringLiteral("fontsize"), standardSize).toDouble();
    if (size > 0.01 && int(size) != int(fontPointSize())) {
        chosenPointSize = size;
        setFontPointSize(size);
    }

    chosenColor = settings.value(QStringLiteral("fontcolor")).value<QColor>();
    if (chosenColor.isValid() && chosenColor != QColor(Qt::black))
        setTextColor(chosenColor);
}

// Highlighter

void VInputTextEdit::setHighlighter()
{
    highlighter = new MyHighlighter(document());
}

void VInputTextEdit::setHighlightOptions(const QFlags<HighlightOption> &options)
{
    if (highlighter)
        highlighter->setOptions(options);
}

QStringList VInputTextEdit::urlPattern() const
{
    return highlighter ? highlighter->uriPatterns() : QStringList();
}

} // namespace vorlyn
