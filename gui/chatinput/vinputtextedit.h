#ifndef VORLYN_VINPUTTEXTEDIT_H
#define VORLYN_VINPUTTEXTEDIT_H

#include "gui_export.h"
#include "vcontact.h"

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTextEdit>

#include <QTimer>
#include <functional>

class QMimeData;
class QTextCharFormat;
class tst_VInputTextHtml;

namespace vorlyn {

class MyHighlighter;
class VInputFontToolBox;
class VInputSmileyPicker;

/*
 * The rich-text edit in which the user writes a chat message. Shows a grey start text while it is
 * empty, turns Enter into a send request, builds the outgoing message as HTML with links plus a
 * tag-poor form, limits typing notifications, keeps the font the user chose for new text (stored
 * per contact in the per-user settings) and converts message HTML to and from plain text. Its
 * highlighter underlines links and phone numbers and supplies the patterns the conversions use.
 * GUI thread only.
 */
class GUI_EXPORT VInputTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    enum HighlightOption {
        HighlightUrls = 1,
        HighlightPhoneNumbers = 2,
    };
    Q_DECLARE_FLAGS(HighlightOptions, HighlightOption)

    explicit VInputTextEdit(QWidget *parent = nullptr);
    ~VInputTextEdit() override;

    void setInsertPlainText(bool on) { insertAsPlainText = on; }
    bool isInsertPlainText() const { return insertAsPlainText; }
    void setSendMessageWithEnter(bool on) { sendMessageWithEnter = on; }
    bool isSendMessageWithEnter() const { return sendMessageWithEnter; }
    void setSendMessageWithModifiersEnter(bool on) { sendMessageWithModifiersEnter = on; }
    bool isSendMessageWithModifiersEnter() const { return sendMessageWithModifiersEnter; }
    void setSpecialSmileys(bool on) { specialSmileys = on; }
    bool isSpecialSmileys() const { return specialSmileys; }
    void setCanChangeLastMessage(bool on) { canChangeLastMessage = on; }
    void setClearContentAfterEnter(bool on) { clearContentAfterEnter = on; }
    void setWorkingWithStartText(bool on) { workingWithStartText = on; }
    void setUseDefaultFont(bool on) { useDefaultChatFont = on; }
    bool useDefaultFont() const { return useDefaultChatFont; }
    bool showStartText() const { return startTextShown; }
    void setSmileyPicker(VInputSmileyPicker *picker);

    void setStartText(const QString &text);
    void clearContent();
    void sendAndClearContent();
    // Removes the labels that play animated emoticons (vinputtextedit_smileys.cpp).
    void deleteMovies();
    QTextCursor cursor() const;
    static QFont standardFont();
    void setFormat(const QFont &font, bool bold, bool italic, bool underline, double pointSize);
    void saveAndReadFontInfos(const VContact &contact);
    void setDefaultChatFont();

    void setHighlighter();
    void setHighlightOptions(const QFlags<HighlightOption> &options);
    QStringList urlPattern() const;

    void insertText(const QString &html);
    void spaceBetweenImageAndText();
    QString makeOfflineMessage(const QString &html);
    QString makeOfflineToVorlynMessage(const QString &text);
    QString replaceShortcutsWithSmileys(const QString &text);
    static QString convertToPlain(const QString &html);

    // The pause after a typing notification before the next one may go out (3000 ms).
    static void setTypingInterval(int milliseconds);
    static int typingInterval();

public Q_SLOTS:
    // Inserts the emoticon picture at position (-1: the caret) when the picker offers it.
    void insertSmiley(const QString &path, int position);
    void insertSmiley(const QString &path);
    void saveColor(const QColor &color);
    void setPlainText(const QString &text);
    void insertPlainText(const QString &text);
    void setHtml(const QString &html);
    void insertHtml(const QString &html);
    void clear();

Q_SIGNALS:
    void enterPressed();
    void sendTyping();
    void sendMessage(const QString &html, const QString &tagPoorText);
    void sendChangeLastMessage();
    void sendPlainMessage(const QString &text);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private Q_SLOTS:
    void contentChange(int position, int charsRemoved, int charsAdded);
    void endTyping();
    void setFormatInformation();
    void cursorPositionHasChanged();

private:
    // Runs a change of the content: while the start text shows, it goes first (for an insertion
    // the hint's text too) and the change counts as the user's text, not as typing over the hint.
    void replaceStartText(bool inserting, const std::function<void()> &change);
    friend class VInputFontToolBox;
    friend class ::tst_VInputTextHtml;
    friend class VInputTextEditBenchmark;

    void makeMessage();
    void setFormatInformation(
        const QFont &font, bool bold, bool italic, bool underline, double pointSize);
    void saveCurrentFormat();
    void setSavedFormat();

    // Message HTML conversions (vinputtextedit_html.cpp).
    static QString removeOuterHtml(const QString &html);
    static QString removeParagraphTags(const QString &html);
    static QString removeTags(
        const QString &html, bool onlyImagesAndBreaks, bool atStart, bool dropSpans);
    static QString replaceWordWithRef(const QString &text, const QString &word, const QString &href,
        int &position, const QString &guards, const QString &wrapper, int wrapperLength);
    static QString replaceShortcuts(const QString &text, const QMap<QString, QString> &table);
    static QString shortcutOfImage(const QString &path, const QMap<QString, QString> &table);
    QString linkWords(const QString &html, const QStringList &words, bool escapeLinks) const;
    static QString blanksToEntities(const QString &html);

    // Emoticons (vinputtextedit_smileys.cpp).
    VInputSmileyPicker *activeSmileyPicker() const;
    void checkForSmileys(bool beforeWhiteSpace);
    void checkForSpecialSmileys();
    void moveWidgets();
    void scheduleMoveWidgets();
    void updateMoviePositions(int position, int charsRemoved, int charsAdded);
    void followOwnChange(int position, int charsRemoved, int charsAdded);

    void connectContentChange();
    void disconnectContentChange();
    void connectFormatChange();
    void disconnectFormatChange();
    void applyChosenFont(const QString &family, double pointSize);
    void saveFontInfos();

    QPointer<MyHighlighter> highlighter;
    QPointer<VInputSmileyPicker> smileyPicker;
    QList<int> moviePositions;
    QList<QWidget *> movieWidgets;
    QTimer typingTimer;
    bool insertAsPlainText = true;
    bool sendMessageWithEnter = false;
    bool sendMessageWithModifiersEnter = false;
    bool specialSmileys = true;
    bool canChangeLastMessage = false;
    QFont chosenFont;
    bool chosenBold = false;
    bool chosenItalic = false;
    bool chosenUnderline = false;
    double chosenPointSize = 0.0;
    QColor chosenColor;
    int formatPosition = -1;
    int savedWeight = QFont::Normal;
    bool savedItalic = false;
    bool savedUnderline = false;
    QFont savedFont;
    double savedPointSize = 0.0;
    QColor savedColor;
    bool startTextShown = false;
    QString startText;
    VContact contact { 0 };
    bool useDefaultChatFont = false;
    bool clearContentAfterEnter = true;
    bool workingWithStartText = true;

    // Set while the edit replaces shortcuts or inserts an emoticon itself: the blank it adds is
    // not white space the user typed.
    bool m_insertingSmileys = false;
    // Set while contentChange() runs: the document announces no change made meanwhile.
    bool m_inContentChange = false;
    bool m_moveScheduled = false;

    QMetaObject::Connection m_contentChangeLink;
    QMetaObject::Connection m_formatChangeLink;
    QMetaObject::Connection m_cursorLink;
};

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::VInputTextEdit::HighlightOptions)

#endif
