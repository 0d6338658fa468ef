#include "vbaseusermodel.h"
#include "vdir.h"
#include "vfont.h"
#include "vinputtextedit.h"
#include "vsettings.h"

#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

using namespace vorlyn;

namespace {

// A parent that records the keys its child edit let through.
class KeyRecordingParent : public QWidget
{
public:
    QList<QPair<int, Qt::KeyboardModifiers>> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The presses of the modifier keys themselves are not of interest.
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt
            && key != Qt::Key_Meta)
            keys.append({ key, event->modifiers() });
    }
};

QTextCharFormat formatAt(VInputTextEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

QString coreIniPath()
{
    return VDir::settingsDataPath() + QStringLiteral("/core.ini");
}

} // namespace

class tst_VInputTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void typedLetterReplacesStartText();
    void backspaceKeepsStartText();
    void deletingEverythingShowsStartTextAgain();
    void caretStaysAtStartWhileStartTextShows();
    void clearShowsStartTextAgain();
    void textSettersHideStartText_data();
    void textSettersHideStartText();

    void enterKey_data();
    void enterKey();
    void arrowUpAsksForLastMessage_data();
    void arrowUpAsksForLastMessage();
    void ctrlTabGoesToParent();

    void typingNoticeOncePerInterval();
    void typingNoticeAgainAfterInterval();
    void startTextSendsNoTypingNotice();

    void sending_data();
    void sending();

    void chosenFormatAppliesToTypedText();
    void cursorSelectsWordUnderCaret_data();
    void cursorSelectsWordUnderCaret();
    void colourGoesToWordUnderCaret();

    void formatIsStoredPerContact_data();
    void formatIsStoredPerContact();
    void storedFormatIsRead();
    void sameContactReadsOnce();
    void storedSize_data();
    void storedSize();
    void storedColour_data();
    void storedColour();
    void invalidContactTakesDefaultChatFont_data();
    void invalidContactTakesDefaultChatFont();

private:
    void setSaveFont(bool on);
    void typeText(VInputTextEdit &edit, const QString &text);
    VContact contact() const;

    QString m_user;
    VContact m_contact;
};

void tst_VInputTextEdit::initTestCase()
{
    VFont::init();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VInputTextEdit::init()
{
    static int user = 7100;
    m_user = QString::number(++user);
    QVERIFY(VBaseUserModel::initialize(m_user));
    m_contact = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    QVERIFY(m_contact.isValid());
    VInputTextEdit::setTypingInterval(3000);
}

void tst_VInputTextEdit::cleanup()
{
    VBaseUserModel::cleanup();
}

VContact tst_VInputTextEdit::contact() const
{
    return m_contact;
}

void tst_VInputTextEdit::setSaveFont(bool on)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    settings.setValue(QStringLiteral("savefont"), on);
}

void tst_VInputTextEdit::typeText(VInputTextEdit &edit, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(&edit, c.toLatin1());
}

// Start text

void tst_VInputTextEdit::typedLetterReplacesStartText()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    QVERIFY(edit.showStartText());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Write a message"));
    QCOMPARE(formatAt(edit, 0).foreground().color(), VFont::color(VFont::LightGray));

    QTest::keyClick(&edit, 'a');
    QCOMPARE(edit.toPlainText(), QStringLiteral("a"));
    QVERIFY(!edit.showStartText());
    QVERIFY(formatAt(edit, 0).foreground().color() != VFont::color(VFont::LightGray));
}

void tst_VInputTextEdit::backspaceKeepsStartText()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(edit.showStartText());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Write a message"));
}

void tst_VInputTextEdit::deletingEverythingShowsStartTextAgain()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    typeText(edit, QStringLiteral("ab"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(edit.showStartText());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Write a message"));
    QCOMPARE(edit.textCursor().position(), 0);
    QCOMPARE(formatAt(edit, 3).foreground().color(), VFont::color(VFont::LightGray));

    // And the next letter replaces it again.
    QTest::keyClick(&edit, 'c');
    QCOMPARE(edit.toPlainText(), QStringLiteral("c"));
}

void tst_VInputTextEdit::caretStaysAtStartWhileStartTextShows()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
    QCOMPARE(edit.textCursor().position(), 0);
    QTest::keyClick(&edit, Qt::Key_End);
    QCOMPARE(edit.textCursor().position(), 0);
}

void tst_VInputTextEdit::clearShowsStartTextAgain()
{
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    edit.setPlainText(QStringLiteral("hello"));
    QVERIFY(!edit.showStartText());
    edit.clear();
    QVERIFY(edit.showStartText());
    QCOMPARE(edit.toPlainText(), QStringLiteral("Write a message"));

    // Without a start text, clearing empties the edit.
    VInputTextEdit plain;
    plain.setPlainText(QStringLiteral("hello"));
    plain.clear();
    QVERIFY(plain.toPlainText().isEmpty());
    QVERIFY(!plain.showStartText());
}

void tst_VInputTextEdit::textSettersHideStartText_data()
{
    QTest::addColumn<int>("setter");
    QTest::newRow("setPlainText") << 0;
    QTest::newRow("insertPlainText") << 1;
    QTest::newRow("setHtml") << 2;
    QTest::newRow("insertHtml") << 3;
}

void tst_VInputTextEdit::textSettersHideStartText()
{
    QFETCH(int, setter);
    VInputTextEdit edit;
    edit.setStartText(QStringLiteral("Write a message"));
    const QString text = QStringLiteral("hello");
    switch (setter) {
    case 0:
        edit.setPlainText(text);
        break;
    case 1:
        edit.insertPlainText(text);
        break;
    case 2:
        edit.setHtml(text);
        break;
    default:
        edit.insertHtml(text);
        break;
    }
    QCOMPARE(edit.toPlainText(), text);
    QVERIFY(!edit.showStartText());
    QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(Qt::black));
}

// Keys

void tst_VInputTextEdit::enterKey_data()
{
    QTest::addColumn<bool>("withEnter");
    QTest::addColumn<bool>("withModifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("sends");

    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const QString hi = QStringLiteral("hi");
    QTest::newRow("return sends") << true << false << hi << int(Qt::Key_Return) << none << true;
    QTest::newRow("keypad enter sends") << true << false << hi << int(Qt::Key_Enter)
                                        << Qt::KeyboardModifiers(Qt::KeypadModifier) << true;
    QTest::newRow("return in empty edit")
        << true << false << QString() << int(Qt::Key_Return) << none << false;
    QTest::newRow("shift+return without modifier sending")
        << true << false << hi << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << false;
    QTest::newRow("ctrl+return with modifier sending")
        << false << true << hi << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
        << true;
    QTest::newRow("shift+return with modifier sending")
        << false << true << hi << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << true;
    QTest::newRow("plain return with only modifier sending")
        << false << true << hi << int(Qt::Key_Return) << none << false;
    QTest::newRow("ctrl+return in empty edit with modifier sending")
        << false << true << QString() << int(Qt::Key_Return)
        << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("both off: return")
        << false << false << hi << int(Qt::Key_Return) << none << false;
    QTest::newRow("both off: ctrl+return") << false << false << hi << int(Qt::Key_Return)
                                           << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
}

void tst_VInputTextEdit::enterKey()
{
    QFETCH(bool, withEnter);
    QFETCH(bool, withModifiers);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, sends);

    KeyRecordingParent parent;
    auto *edit = new VInputTextEdit(&parent);
    edit->setSendMessageWithEnter(withEnter);
    edit->setSendMessageWithModifiersEnter(withModifiers);
    edit->setPlainText(text);
    edit->moveCursor(QTextCursor::End);
    QSignalSpy enter(edit, &VInputTextEdit::enterPressed);

    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QCOMPARE(enter.count(), sends ? 1 : 0);
    if (sends) {
        QCOMPARE(edit->toPlainText(), text);
        QCOMPARE(edit->document()->blockCount(), 1);
        QVERIFY(parent.keys.isEmpty());
    } else {
        // A paragraph break, never a soft line break, and the key also reaches the parent.
        QCOMPARE(edit->document()->blockCount(), 2);
        QVERIFY(!edit->toPlainText().contains(QChar::LineSeparator));
        QCOMPARE(parent.keys.size(), 1);
        QCOMPARE(parent.keys.first().first, key);
    }
}

void tst_VInputTextEdit::arrowUpAsksForLastMessage_data()
{
    QTest::addColumn<bool>("canChange");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("requests");
    QTest::newRow("empty, allowed") << true << QString() << 1;
    QTest::newRow("empty, not allowed") << false << QString() << 0;
    QTest::newRow("with text, allowed") << true << QStringLiteral("one\ntwo") << 0;
}

void tst_VInputTextEdit::arrowUpAsksForLastMessage()
{
    QFETCH(bool, canChange);
    QFETCH(QString, text);
    QFETCH(int, requests);
    VInputTextEdit edit;
    edit.setCanChangeLastMessage(canChange);
    edit.setPlainText(text);
    edit.moveCursor(QTextCursor::End);
    const int blockBefore = edit.textCursor().blockNumber();
    QSignalSpy change(&edit, &VInputTextEdit::sendChangeLastMessage);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(change.count(), requests);
    // The caret moves as usual.
    QCOMPARE(edit.textCursor().blockNumber(), qMax(0, blockBefore - 1));
}

void tst_VInputTextEdit::ctrlTabGoesToParent()
{
    KeyRecordingParent parent;
    auto *edit = new VInputTextEdit(&parent);
    edit->setPlainText(QStringLiteral("hi"));
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(edit->toPlainText(), QStringLiteral("hi"));
    QCOMPARE(parent.keys.size(), 1);
    QCOMPARE(parent.keys.first().first, int(Qt::Key_Tab));

    // A plain tab stays in the edit.
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(parent.keys.size(), 1);
    QVERIFY(edit->toPlainText().contains(QLatin1Char('\t')));
}

// Typing notifications

void tst_VInputTextEdit::typingNoticeOncePerInterval()
{
    VInputTextEdit::setTypingInterval(60000);
    VInputTextEdit edit;
    QSignalSpy typing(&edit, &VInputTextEdit::sendTyping);
    typeText(edit, QStringLiteral("abc"));
    QCOMPARE(typing.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(typing.count(), 1);
}

void tst_VInputTextEdit::typingNoticeAgainAfterInterval()
{
    VInputTextEdit::setTypingInterval(50);
    VInputTextEdit edit;
    QSignalSpy typing(&edit, &VInputTextEdit::sendTyping);
    QTest::keyClick(&edit, 'a');
    QCOMPARE(typing.count(), 1);
    // Typing on: once the interval has passed, the next change notifies again.
    QTRY_VERIFY((QTest::keyClick(&edit, 'b'), typing.count() == 2));
}

void tst_VInputTextEdit::startTextSendsNoTypingNotice()
{
    VInputTextEdit edit;
    QSignalSpy typing(&edit, &VInputTextEdit::sendTyping);
    edit.setStartText(QStringLiteral("Write a message"));
    edit.clear();
    QCOMPARE(typing.count(), 0);
    QTest::keyClick(&edit, 'a');
    QCOMPARE(typing.count(), 1);
}

// Sending

void tst_VInputTextEdit::sending_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clearAfter");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("highlighter");
    QTest::addColumn<int>("plainMessages");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("left");

    const QString hello = QStringLiteral("hello");
    QTest::newRow("sent and cleared") << hello << true << false << true << 1 << 1 << QString();
    QTest::newRow("sent and kept") << hello << false << false << true << 1 << 1 << hello;
    QTest::newRow("white space only")
        << QStringLiteral("  \n ") << true << false << true << 1 << 0 << QString();
    QTest::newRow("read-only") << hello << false << true << false << 0 << 0 << hello;
    QTest::newRow("no highlighter") << hello << false << false << false << 0 << 0 << hello;
    QTest::newRow("empty") << QString() << true << false << true << 0 << 0 << QString();
}

void tst_VInputTextEdit::sending()
{
    QFETCH(QString, text);
    QFETCH(bool, clearAfter);
    QFETCH(bool, readOnly);
    QFETCH(bool, highlighter);
    QFETCH(int, plainMessages);
    QFETCH(int, messages);
    QFETCH(QString, left);

    VInputTextEdit edit;
    if (highlighter)
        edit.setHighlighter();
    edit.setClearContentAfterEnter(clearAfter);
    edit.setPlainText(text);
    edit.setReadOnly(readOnly);
    QSignalSpy plain(&edit, &VInputTextEdit::sendPlainMessage);
    QSignalSpy message(&edit, &VInputTextEdit::sendMessage);
    edit.sendAndClearContent();
    QCOMPARE(plain.count(), plainMessages);
    if (plainMessages)
        QCOMPARE(plain.first().first().toString(), text);
    QCOMPARE(message.count(), messages);
    if (messages)
        QCOMPARE(message.first().at(1).toString(), text);
    QCOMPARE(edit.toPlainText(), left);
}

// Chosen format

void tst_VInputTextEdit::chosenFormatAppliesToTypedText()
{
    VInputTextEdit edit;
    QFont font = VInputTextEdit::standardFont();
    font.setFamily(QStringLiteral("Courier"));
    edit.setFormat(font, true, true, true, 17);
    QTest::keyClick(&edit, 'x');
    const QTextCharFormat format = formatAt(edit, 0);
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    QVERIFY(format.fontItalic());
    QVERIFY(format.fontUnderline());
    QCOMPARE(format.fontPointSize(), 17.0);

    // Once the caret left the position the format was chosen at, it no longer follows it.
    edit.setFormat(font, false, false, false, 9);
    edit.moveCursor(QTextCursor::Start);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, 'y');
    QCOMPARE(formatAt(edit, 1).fontWeight(), int(QFont::Bold));
}

void tst_VInputTextEdit::cursorSelectsWordUnderCaret_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("selected");
    QTest::newRow("inside the first word") << 2 << QStringLiteral("hello");
    QTest::newRow("inside the second word") << 8 << QStringLiteral("world");
    QTest::newRow("at a word's start") << 6 << QString();
    QTest::newRow("at a word's end") << 5 << QString();
    QTest::newRow("at the start") << 0 << QString();
}

void tst_VInputTextEdit::cursorSelectsWordUnderCaret()
{
    QFETCH(int, position);
    QFETCH(QString, selected);
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("hello world"));
    QTextCursor caret = edit.textCursor();
    caret.setPosition(position);
    edit.setTextCursor(caret);
    const QTextCursor cursor = edit.cursor();
    QCOMPARE(cursor.selectedText(), selected);
    // The edit's own caret is not touched.
    QVERIFY(!edit.textCursor().hasSelection());
}

void tst_VInputTextEdit::colourGoesToWordUnderCaret()
{
    VInputTextEdit edit;
    edit.setPlainText(QStringLiteral("hello world"));
    QTextCursor caret = edit.textCursor();
    caret.setPosition(2);
    edit.setTextCursor(caret);
    edit.saveColor(QColor(Qt::red));
    QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(Qt::red));
    QCOMPARE(formatAt(edit, 4).foreground().color(), QColor(Qt::red));
    QVERIFY(formatAt(edit, 7).foreground().color() != QColor(Qt::red));

    // Without a word under the caret, the colour is for what is typed next.
    edit.moveCursor(QTextCursor::End);
    edit.saveColor(QColor(Qt::blue));
    QTest::keyClick(&edit, 'x');
    QCOMPARE(formatAt(edit, 11).foreground().color(), QColor(Qt::blue));
}

// Font persistence, against the real per-user INI files

void tst_VInputTextEdit::formatIsStoredPerContact_data()
{
    QTest::addColumn<bool>("saveFont");
    QTest::newRow("remembering on") << true;
    QTest::newRow("remembering off") << false;
}

void tst_VInputTextEdit::formatIsStoredPerContact()
{
    QFETCH(bool, saveFont);
    setSaveFont(saveFont);
    VInputTextEdit edit;
    edit.saveAndReadFontInfos(contact());
    QFont font = VInputTextEdit::standardFont();
    font.setFamily(QStringLiteral("Courier"));
    edit.setFormat(font, true, false, true, 15);
    edit.saveColor(QColor(QStringLiteral("#123456")));

    QSettings ini(coreIniPath(), QSettings::IniFormat);
    ini.beginGroup(m_user + QStringLiteral("/fontinfos"));
    const QString id = QString::number(contact().toLocalId());
    if (!saveFont) {
        QVERIFY(ini.childKeys().isEmpty());
        return;
    }
    QCOMPARE(ini.value(QStringLiteral("fontname_") + id).toString(), QStringLiteral("Courier"));
    QCOMPARE(ini.value(QStringLiteral("bold_") + id).toBool(), true);
    QCOMPARE(ini.value(QStringLiteral("italic_") + id).toBool(), false);
    QCOMPARE(ini.value(QStringLiteral("underline_") + id).toBool(), true);
    QCOMPARE(ini.value(QStringLiteral("fontsize_") + id).toDouble(), 15.0);
    QCOMPARE(ini.value(QStringLiteral("fontcolor_") + id).value<QColor>(),
        QColor(QStringLiteral("#123456")));
}

void tst_VInputTextEdit::storedFormatIsRead()
{
    setSaveFont(true);
    {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        const QString id = QString::number(contact().toLocalId());
        core.setValue(QStringLiteral("fontname_") + id, QStringLiteral("Courier"));
        core.setValue(QStringLiteral("bold_") + id, true);
        core.setValue(QStringLiteral("italic_") + id, true);
        core.setValue(QStringLiteral("underline_") + id, false);
        core.setValue(QStringLiteral("fontsize_") + id, 19.0);
        core.setValue(QStringLiteral("fontcolor_") + id, QColor(Qt::darkGreen));
    }
    VInputTextEdit edit;
    edit.saveAndReadFontInfos(contact());
    QCOMPARE(edit.fontFamily(), QStringLiteral("Courier"));
    QCOMPARE(edit.fontWeight(), int(QFont::Bold));
    QVERIFY(edit.fontItalic());
    QVERIFY(!edit.fontUnderline());
    QCOMPARE(edit.fontPointSize(), 19.0);
    QCOMPARE(edit.textColor(), QColor(Qt::darkGreen));

    // Typed text takes the stored format.
    QTest::keyClick(&edit, 'x');
    const QTextCharFormat typed = formatAt(edit, 0);
    QCOMPARE(typed.fontWeight(), int(QFont::Bold));
    QCOMPARE(typed.fontPointSize(), 19.0);
}

void tst_VInputTextEdit::sameContactReadsOnce()
{
    setSaveFont(true);
    const QString key = QStringLiteral("bold_") + QString::number(contact().toLocalId());
    const auto store = [&](bool bold) {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        core.setValue(key, bold);
    };
    store(true);
    VInputTextEdit edit;
    edit.saveAndReadFontInfos(contact());
    QCOMPARE(edit.fontWeight(), int(QFont::Bold));
    store(false);
    edit.saveAndReadFontInfos(contact());
    QCOMPARE(edit.fontWeight(), int(QFont::Bold));
}

void tst_VInputTextEdit::storedSize_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("applied");
    QTest::newRow("20") << QVariant(20.0) << true;
    QTest::newRow("0.01 is ignored") << QVariant(0.01) << false;
    QTest::newRow("0 is ignored") << QVariant(0.0) << false;
    QTest::newRow("negative is ignored") << QVariant(-4.0) << false;
    QTest::newRow("no number is ignored") << QVariant(QStringLiteral("large")) << false;
}

void tst_VInputTextEdit::storedSize()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, applied);
    setSaveFont(true);
    {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        core.setValue(QStringLiteral("fontsize_") + QString::number(contact().toLocalId()), stored);
    }
    VInputTextEdit edit;
    const double before = edit.fontPointSize();
    edit.saveAndReadFontInfos(contact());
    QCOMPARE(edit.fontPointSize(), applied ? stored.toDouble() : before);
}

void tst_VInputTextEdit::storedColour_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("colour value") << QVariant(QColor(Qt::red)) << QColor(Qt::red);
    QTest::newRow("colour name") << QVariant(QStringLiteral("#00ff00")) << QColor(Qt::green);
    QTest::newRow("no colour") << QVariant(QStringLiteral("not a colour")) << QColor();
}

void tst_VInputTextEdit::storedColour()
{
    QFETCH(QVariant, stored);
    QFETCH(QColor, expected);
    setSaveFont(true);
    {
        VSettings core(QStringLiteral("core"), UserScope);
        core.beginGroup(QStringLiteral("fontinfos"));
        core.setValue(
            QStringLiteral("fontcolor_") + QString::number(contact().toLocalId()), stored);
    }
    VInputTextEdit edit;
    const QColor before = edit.textColor();
    edit.saveAndReadFontInfos(contact());
    QCOMPARE(edit.textColor(), expected.isValid() ? expected : before);
}

void tst_VInputTextEdit::invalidContactTakesDefaultChatFont_data()
{
    QTest::addColumn<bool>("useDefault");
    QTest::newRow("user's default chat font") << true;
    QTest::newRow("standard font") << false;
}

void tst_VInputTextEdit::invalidContactTakesDefaultChatFont()
{
    QFETCH(bool, useDefault);
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("defaultfont"));
        settings.setValue(QStringLiteral("fontname"), QStringLiteral("Courier"));
        settings.setValue(QStringLiteral("bold"), true);
        settings.setValue(QStringLiteral("italic"), false);
        settings.setValue(QStringLiteral("underline"), true);
        settings.setValue(QStringLiteral("fontsize"), 21);
        settings.setValue(QStringLiteral("fontcolor"), QColor(Qt::darkBlue));
    }
    VInputTextEdit edit;
    edit.setUseDefaultFont(useDefault);
    // The edit starts with the invalid contact 0: a contact first, then none.
    setSaveFont(false);
    edit.saveAndReadFontInfos(contact());
    edit.setFontWeight(QFont::Bold);
    edit.saveAndReadFontInfos(VContact(-1));
    if (useDefault) {
        QCOMPARE(edit.fontFamily(), QStringLiteral("Courier"));
        QCOMPARE(edit.fontWeight(), int(QFont::Bold));
        QVERIFY(!edit.fontItalic());
        QVERIFY(edit.fontUnderline());
        QCOMPARE(edit.fontPointSize(), 21.0);
        QCOMPARE(edit.textColor(), QColor(Qt::darkBlue));
    } else {
        QCOMPARE(edit.fontWeight(), int(QFont::Normal));
        QVERIFY(!edit.fontUnderline());
        QCOMPARE(edit.fontPointSize(), double(qRound(VInputTextEdit::standardFont().pointSizeF())));
        QCOMPARE(edit.font().family(), VInputTextEdit::standardFont().family());
    }
}

QTEST_MAIN(tst_VInputTextEdit)
#include "tst_vinputtextedit.moc"
