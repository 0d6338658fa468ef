// The conversions of message HTML: the verbose HTML of the edit's document to the small HTML
// that chat messages carry and to plain text, received text to HTML with links, and the cleaning
// of pasted HTML.

#include "vinputtextedit.h"

#include "myhighlighter.h"
#include "vinputsmileypicker.h"
#include "vorlynutilities.h"

#include <QRegExp>
#include <QTextDocument>

#include <algorithm>

namespace vorlyn {

namespace {

constexpr qsizetype pasteLimit = 10000;

const QString &linkGuards()
{
    static const QString guards = QStringLiteral("\"</:");
    return guards;
}

const QString &linkWrapper()
{
    static const QString wrapper = QStringLiteral("<a href=\"%1\">%2</a>");
    return wrapper;
}

const QString &mailWrapper()
{
    static const QString wrapper = QStringLiteral("<a href=\"mailto:%1\">%2</a>");
    return wrapper;
}

const QString &sipWrapper()
{
    static const QString wrapper = QStringLiteral("<a href=\"sip:%1\">%2</a>");
    return wrapper;
}

QStringList wordsOf(const QString &text)
{
    static const QRegExp blanks(QStringLiteral("\\s+"));
    return blanks.splitString(text, Qt::SkipEmptyParts);
}

void replaceBreaksByLineFeeds(QString &text)
{
    text.replace(QLatin1String("<br />"), QLatin1String("\n"));
    text.replace(QLatin1String("<br/>"), QLatin1String("\n"));
    text.replace(QLatin1String("<br>"), QLatin1String("\n"));
}

} // namespace

QString VInputTextEdit::removeOuterHtml(const QString &html)
{
    QRegExp body(QStringLiteral("<body.*</body\\s*>"), Qt::CaseInsensitive);
    if (body.indexIn(html) < 0)
        return html;
    const QString match = body.cap(0);
    const qsizetype open = match.indexOf(QLatin1Char('>'));
    const qsizetype close = match.lastIndexOf(QLatin1Char('<'));
    if (open < 0 || close < 0 || close < open)
        return html;
    return match.mid(open + 1, close - open - 1).trimmed();
}

QString VInputTextEdit::removeParagraphTags(const QString &html)
{
    QString text = html;
    QRegExp between(QStringLiteral("</p\\s*>\\s*<p\\s"), Qt::CaseInsensitive);
    between.setMinimal(true);
    text = between.replaceIn(text, QStringLiteral("</p><br/><p "));

    QRegExp paragraph(QStringLiteral("<p\\s.*</p\\s*>"), Qt::CaseInsensitive);
    paragraph.setMinimal(true);
    while (paragraph.indexIn(text) >= 0) {
        const QString match = paragraph.cap(0);
        if (!match.startsWith(QLatin1Char('<')) || !match.endsWith(QLatin1Char('>')))
            break;
        const qsizetype open = match.indexOf(QLatin1Char('>'));
        const qsizetype close = match.lastIndexOf(QLatin1Char('<'));
        if (open < 0 || close < 0 || close < open)
            break;
        text.replace(match, match.mid(open + 1, close - open - 1));
    }
    return text;
}

QString VInputTextEdit::removeTags(
    const QString &html, bool onlyImagesAndBreaks, bool atStart, bool dropSpans)
{
    static const QString sizeWords[] = { QStringLiteral("xx-large"), QStringLiteral("x-large"),
        QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large") };
    static const QString sizePoints[] = { QStringLiteral("20pt"), QStringLiteral("14pt"),
        QStringLiteral("8pt"), QStringLiteral("10pt"), QStringLiteral("12pt") };

    QString text = html;
    bool restart = true;
    while (restart) {
        restart = false;
        qsizetype tagStart = 0;
        QString head;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('<')) {
                tagStart = i;
                head = text.mid(i + 1, 4);
                continue;
            }
            if (c != QLatin1Char('>'))
                continue;

            const qsizetype tagLength = i - tagStart + 1;
            if (head == QLatin1String("p st")) {
                const bool empty = text.mid(i + 1, 2) == QLatin1String("</");
                const bool topMargin = QStringView(text)
                                           .mid(tagStart, tagLength)
                                           .contains(QLatin1String("margin-top"));
                if (topMargin && !empty && !atStart)
                    text.replace(tagStart, tagLength, QStringLiteral("<br />"));
                else
                    text.remove(tagStart, tagLength);
            } else if (head == QLatin1String("a hr")) {
                text.remove(tagStart, tagLength);
                dropSpans = true;
            } else if (head.startsWith(QLatin1String("/a>"))) {
                text.remove(tagStart, tagLength);
                dropSpans = false;
            } else if (dropSpans
                && (head == QLatin1String("span") || head == QLatin1String("/spa"))) {
                text.remove(tagStart, tagLength);
            } else if (head != QLatin1String("img ") && head != QLatin1String("br /")
                && (onlyImagesAndBreaks
                    || (head != QLatin1String("span") && head != QLatin1String("/spa")))) {
                text.remove(tagStart, tagLength);
            } else if (head == QLatin1String("span")) {
                bool replaced = false;
                for (size_t w = 0; w < std::size(sizeWords) && !replaced; ++w) {
                    const qsizetype at = text.indexOf(sizeWords[w], tagStart);
                    if (at >= 0 && at + sizeWords[w].size() <= i + 1) {
                        text.replace(at, sizeWords[w].size(), sizePoints[w]);
                        replaced = true;
                    }
                }
                if (!replaced)
                    continue;
                dropSpans = false;
            } else {
                continue;
            }
            atStart = false;
            restart = true;
            break;
        }
    }
    return text;
}

QString VInputTextEdit::convertToPlain(const QString &html)
{
    static const QString open = QStringLiteral("<span style=\"");
    static const QString openEnd = QStringLiteral("\">");
    QString text = html;
    const qsizetype count = text.count(open);
    qsizetype from = 0;
    for (qsizetype n = 0; n < count; ++n) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(openEnd, start + open.size());
        if (end < 0) {
            from = start + 1;
            continue;
        }
        text.remove(start, end + openEnd.size() - start);
        from = start;
    }
    text.remove(QStringLiteral("</span>"));
    return text;
}

QString VInputTextEdit::replaceWordWithRef(const QString &text, const QString &word,
    const QString &href, int &position, const QString &guards, const QString &wrapper,
    int wrapperLength)
{
    if (word.isEmpty())
        return text;
    QRegExp whole(QRegExp::escape(word) + MyHighlighter::wordEndPattern());
    const int found = whole.indexIn(text, position);
    if (found < 0)
        return text;
    position = found + 2 * int(word.size()) + wrapperLength;
    const QChar before = text.at(found > 0 ? found - 1 : 0);
    if (guards.contains(before))
        return text;

    QString link = wrapper;
    const qsizetype target = link.indexOf(QLatin1String("%1"));
    const qsizetype label = link.indexOf(QLatin1String("%2"));
    if (target < 0 || label < target)
        return text;
    link.replace(label, 2, word);
    link.replace(target, 2, href);
    QString result = text;
    result.replace(found, word.size(), link);
    return result;
}

// Wraps the words that are links, mail addresses or phone numbers. Link words are HTML-escaped
// for an outgoing message (its HTML holds them escaped) and taken as they stand in received text.
QString VInputTextEdit::linkWords(
    const QString &html, const QStringList &words, bool escapeLinks) const
{
    if (!highlighter)
        return html;
    QString result = html;
    int position = 0;
    for (const QString &rawWord : words) {
        const QString word = MyHighlighter::withoutTrailingPunctuation(rawWord);
        if (word.isEmpty())
            continue;
        const bool markup = std::any_of(word.cbegin(), word.cend(), [](QChar c) {
            return c == QLatin1Char('@') || c == QLatin1Char('<') || c == QLatin1Char('>')
                || c == QLatin1Char('"');
        });
        if (!markup) {
            const int pattern = highlighter->firstMatchingUriPattern(word);
            if (pattern >= 0) {
                const QString shown = escapeLinks ? word.toHtmlEscaped() : word;
                const QString href = pattern >= MyHighlighter::firstDomainPattern
                    ? QStringLiteral("http://") + shown
                    : shown;
                result = replaceWordWithRef(
                    result, shown, href, position, linkGuards(), linkWrapper(), 15);
                continue;
            }
        }
        const QString escaped = word.toHtmlEscaped();
        // Only a word with an at sign can be an address: the check is costly.
        if (escaped.contains(QLatin1Char('@')) && VorlynUtilities::isEmail(escaped)) {
            result = replaceWordWithRef(
                result, escaped, escaped, position, linkGuards(), mailWrapper(), 22);
            continue;
        }
        if (highlighter->isPhoneOrSipNumber(escaped))
            result = replaceWordWithRef(
                result, escaped, escaped, position, linkGuards(), sipWrapper(), 19);
    }
    return result;
}

QString VInputTextEdit::blanksToEntities(const QString &html)
{
    QString result;
    result.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        if (html.at(i) != QLatin1Char(' ')) {
            result += html.at(i++);
            continue;
        }
        qsizetype run = i;
        while (run < html.size() && html.at(run) == QLatin1Char(' '))
            ++run;
        if (run - i >= 2) {
            for (qsizetype n = i; n < run; ++n)
                result += QLatin1String("&#160;");
        } else {
            result += QLatin1Char(' ');
        }
        i = run;
    }
    return result;
}

void VInputTextEdit::makeMessage()
{
    const QString plain = toPlainText();
    if (plain.isEmpty() || isReadOnly() || !highlighter)
        return;
    emit sendPlainMessage(plain);
    checkForSmileys(false);

    const QString base = removeParagraphTags(removeOuterHtml(toHtml()));
    QString tagPoor = base;
    replaceBreaksByLineFeeds(tagPoor);
    tagPoor = removeTags(tagPoor, true, true, false);

    const QStringList words = wordsOf(toPlainText());
    if (words.isEmpty())
        return;
    const QString html = blanksToEntities(linkWords(base, words, true));
    emit sendMessage(html, tagPoor);
}

QString VInputTextEdit::makeOfflineMessage(const QString &html)
{
    QString text = convertToPlain(html);

    const VInputSmileyPicker *picker = activeSmileyPicker();
    const QMap<QString, QString> table = picker ? picker->smileyMap() : QMap<QString, QString>();
    qsizetype from = 0;
    for (;;) {
        const qsizetype image = text.indexOf(QLatin1String("<img"), from);
        if (image < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1Char('>'), image);
        if (end < 0)
            break;
        const qsizetype firstQuote = text.indexOf(QLatin1Char('"'), image);
        const qsizetype lastQuote = text.lastIndexOf(QLatin1Char('"'), end);
        QString source;
        if (firstQuote >= 0 && firstQuote < end && lastQuote > firstQuote)
            source = text.mid(firstQuote + 1, lastQuote - firstQuote - 1);
        const QString shortcut = shortcutOfImage(source, table);
        text.replace(image, end - image + 1, shortcut);
        from = image + shortcut.size();
    }

    for (;;) {
        const qsizetype link = text.indexOf(QLatin1String("<a "));
        if (link < 0)
            break;
        const qsizetype hrefAt = text.indexOf(QLatin1String("href=\""), link);
        if (hrefAt < 0)
            break;
        const qsizetype targetStart = hrefAt + 6;
        const qsizetype targetEnd = text.indexOf(QLatin1Char('"'), targetStart + 1);
        if (targetEnd < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1String("</a>"), targetEnd);
        if (close < 0)
            break;
        const QString target = text.mid(targetStart, targetEnd - targetStart);
        text.replace(link, close + 4 - link, target);
    }

    replaceBreaksByLineFeeds(text);
    return text;
}

QString VInputTextEdit::makeOfflineToVorlynMessage(const QString &text)
{
    QStringList words;
    for (const QString &word : wordsOf(text)) {
        if (!word.startsWith(QLatin1Char('<')))
            words << word;
    }
    return replaceShortcutsWithSmileys(linkWords(text, words, false));
}

QString VInputTextEdit::replaceShortcutsWithSmileys(const QString &text)
{
    const VInputSmileyPicker *picker = activeSmileyPicker();
    if (!picker)
        return text;
    return replaceShortcuts(text, picker->smileyMap());
}

QString VInputTextEdit::replaceShortcuts(const QString &text, const QMap<QString, QString> &table)
{
    QString result = text;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QString &shortcut = it.key();
        if (shortcut.isEmpty())
            continue;
        const QString image = QStringLiteral("<img src=\"") + it.value() + QStringLiteral("\" />");
        qsizetype at = result.indexOf(shortcut);
        while (at >= 0) {
            const qsizetype after = at + shortcut.size();
            const bool spaceBefore = at == 0 || result.at(at - 1).isSpace();
            const bool spaceAfter = after == result.size() || result.at(after).isSpace();
            if (spaceBefore && spaceAfter) {
                result.replace(at, shortcut.size(), image);
                at = result.indexOf(shortcut, at + image.size());
            } else {
                at = result.indexOf(shortcut, at + 1);
            }
        }
    }
    return result;
}

QString VInputTextEdit::shortcutOfImage(const QString &path, const QMap<QString, QString> &table)
{
    if (!path.startsWith(QLatin1String(":/")))
        return QString();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == path)
            return it.key();
    }
    return QString();
}

void VInputTextEdit::insertText(const QString &html)
{
    QString text = removeOuterHtml(html);
    if (text.size() > pasteLimit)
        text.truncate(pasteLimit);
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\t'));
    text.replace(QStringLiteral("</li>"), QStringLiteral("<br />"));
    text = removeTags(text, insertAsPlainText, true, false).trimmed();

    qsizetype chunkStart = 0;
    bool inImage = false;
    qsizetype quoteStart = -1;
    bool sourceOffered = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inImage) {
            if (c == QLatin1Char('"')) {
                if (quoteStart < 0) {
                    quoteStart = i + 1;
                } else if (!sourceOffered) {
                    // Inserted only when it is an allowed, readable emoticon.
                    insertSmiley(text.mid(quoteStart, i - quoteStart), -1);
                    sourceOffered = true;
                }
            } else if (c == QLatin1Char('>')) {
                inImage = false;
                chunkStart = i + 1;
            }
            continue;
        }
        if (c != QLatin1Char('<'))
            continue;
        if (text.mid(i + 1, 3) == QLatin1String("img")) {
            insertHtml(text.mid(chunkStart, i - chunkStart));
            inImage = true;
            quoteStart = -1;
            sourceOffered = false;
            continue;
        }
        if (insertAsPlainText) {
            insertHtml(text.mid(chunkStart, i - chunkStart));
            saveCurrentFormat();
            insertHtml(QStringLiteral("<br />"));
            setSavedFormat();
            const qsizetype end = text.indexOf(QLatin1Char('>'), i);
            i = end < 0 ? text.size() : end;
            chunkStart = i + 1;
        }
    }
    if (!inImage && chunkStart < text.size())
        insertHtml(text.mid(chunkStart));
    setFocus();
}

void VInputTextEdit::spaceBetweenImageAndText()
{
    QString html = toHtml();
    const qsizetype count = html.count(QLatin1String("<img "));
    qsizetype from = 0;
    for (qsizetype n = 0; n < count; ++n) {
        qsizetype start = html.indexOf(QLatin1String("<img "), from);
        if (start < 0)
            break;
        qsizetype end = html.indexOf(QLatin1Char('>'), start);
        if (end < 0)
            break;
        if (start > 0 && html.at(start - 1) != QLatin1Char(' ')) {
            html.insert(start, QLatin1Char(' '));
            ++start;
            ++end;
        }
        if (end + 1 < html.size() && html.at(end + 1) != QLatin1Char(' '))
            html.insert(end + 1, QLatin1Char(' '));
        from = end;
    }
    setHtml(html);
}

} // namespace vorlyn
