#ifndef VORLYN_MYHIGHLIGHTER_H
#define VORLYN_MYHIGHLIGHTER_H

#include "gui_export.h"
#include "vinputtextedit.h"

#include <QStringList>

#include <QSyntaxHighlighter>
#include <memory>

namespace vorlyn {

/*
 * Underlines, in the message input, the words that will be sent as links or phone numbers, and
 * holds the pattern lists that decide which words the message conversions wrap in links. Only
 * formats the display; never changes the document. Lives as a child of the document it
 * highlights. GUI thread only.
 */
class GUI_EXPORT MyHighlighter : public QSyntaxHighlighter
{
public:
    explicit MyHighlighter(QTextDocument *document);
    ~MyHighlighter() override;

    const QStringList &uriPatterns() const { return m_uriPatterns; }
    const QStringList &phonePatterns() const { return m_phonePatterns; }
    const QStringList &sipPatterns() const { return m_sipPatterns; }
    // The list position of the first URI pattern that matches somewhere in the word, or -1.
    int firstMatchingUriPattern(const QString &word) const;
    // Whether one of the phone patterns or one of the SIP-number patterns matches the word.
    bool isPhoneOrSipNumber(const QString &word) const;
    QFlags<VInputTextEdit::HighlightOption> options() const { return m_options; }
    void setOptions(const QFlags<VInputTextEdit::HighlightOption> &options) { m_options = options; }

    // Index of the first URI pattern from which a link target gets "http://" in front: the
    // top-level-domain patterns recognise addresses without a scheme.
    static constexpr int firstDomainPattern = 6;

    // The end of a whole word in message text: optional punctuation, then a blank, the end,
    // a line break, a tab or the start of a tag.
    static QString wordEndPattern();
    // The word without one trailing full stop, comma, question mark or exclamation mark, which
    // belongs to the sentence rather than to a link or number.
    static QString withoutTrailingPunctuation(const QString &word);

protected:
    void highlightBlock(const QString &text) override;

private:
    QStringList m_uriPatterns;
    QStringList m_phonePatterns;
    QStringList m_sipPatterns;
    QFlags<VInputTextEdit::HighlightOption> m_options;
    // The patterns compiled once: every word of every message is tried against them.
    struct Expressions;
    std::unique_ptr<Expressions> m_expressions;
};

} // namespace vorlyn

#endif
