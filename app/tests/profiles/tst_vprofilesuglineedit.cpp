// The suggestion edit of the extended-profile pages on a real X server: the completer popup
// takes the keyboard, so keys go through the window system's path to the popup or the edit.

#include "vprofilesuglineedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QSignalSpy>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

QStringList s_messages;

void collectMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    s_messages << message;
}

} // namespace

class tst_VProfileSugLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void completesTheItemUnderTheCursor_data();
    void completesTheItemUnderTheCursor();
    void emptyItemHidesThePopupWhenAsked();
    void suggestionReplacesTheItemUnderTheCursor_data();
    void suggestionReplacesTheItemUnderTheCursor();
    void typingOpensTheCompletionButTheCommaDoesNot();
    void escapeClosesThePopupAndKeepsTheText();
    void returnTakesTheCurrentSuggestion();
    void highlightingWalksThroughSuggestionsInPlace();
    void secondCompleterReplacesAndDeletesTheFirst();
    void withoutCompleterItIsAPlainLineEdit();
    void debugLineCarriesNoTypedText();

private:
    QCompleter *makeCompleter();
    void type(const QString &text);
    void type(Qt::Key key);
    bool popupVisible() const;

    std::unique_ptr<QWidget> m_window;
    VProfileSugLineEdit *m_edit = nullptr;
};

QCompleter *tst_VProfileSugLineEdit::makeCompleter()
{
    auto *completer = new QCompleter(
        new QStringListModel({ "Jazz", "Jive", "Pop", "Rock", "<b>Soul</b>" }, this));
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    return completer;
}

void tst_VProfileSugLineEdit::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_edit = new VProfileSugLineEdit;
    layout->addWidget(m_edit);
    layout->addStretch();
    m_window->setGeometry(100, 100, 400, 300);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(m_edit->hasFocus(), 30000);
    m_edit->setCompleter(makeCompleter());
}

void tst_VProfileSugLineEdit::cleanup()
{
    m_window.reset();
    m_edit = nullptr;
}

// As the window system delivers keys: to the popup's window while it is open.
void tst_VProfileSugLineEdit::type(Qt::Key key)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = m_window.get();
    QTest::keyClick(target->window()->windowHandle(), key);
}

void tst_VProfileSugLineEdit::type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = m_window.get();
        QTest::keyClick(target->window()->windowHandle(), c.toLatin1());
    }
}

bool tst_VProfileSugLineEdit::popupVisible() const
{
    return m_edit->completer() && m_edit->completer()->popup()->isVisible();
}

void tst_VProfileSugLineEdit::completesTheItemUnderTheCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("second item, cursor at the end") << "Rock, Ja" << 8 << "Ja";
    QTest::newRow("blanks around the item") << "  Ja  " << 6 << "Ja";
    QTest::newRow("cursor inside a middle item") << "Rock, Jazz, Pop" << 8 << "Jazz";
    QTest::newRow("cursor right before a comma") << "Rock, Jazz, Pop" << 10 << "Jazz";
    QTest::newRow("cursor at the start") << "Rock, Jazz" << 0 << "Rock";
    QTest::newRow("empty item shows everything") << "Rock, " << 6 << "";
}

void tst_VProfileSugLineEdit::completesTheItemUnderTheCursor()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, prefix);
    m_edit->setText(text);
    m_edit->setCursorPosition(cursor);
    m_edit->complete(false);
    QCOMPARE(m_edit->completer()->completionPrefix(), prefix);
    QTRY_VERIFY(popupVisible());
    QCOMPARE(m_edit->text(), text);
}

void tst_VProfileSugLineEdit::emptyItemHidesThePopupWhenAsked()
{
    m_edit->setText(QStringLiteral("Rock"));
    m_edit->complete(true);
    QTRY_VERIFY(popupVisible());
    m_edit->setText(QStringLiteral("Rock, "));
    m_edit->complete(true);
    QTRY_VERIFY(!popupVisible());

    // Nothing opens in a read-only edit or with another echo mode.
    m_edit->setText(QStringLiteral("Ro"));
    m_edit->setReadOnly(true);
    m_edit->complete(false);
    QVERIFY(!popupVisible());
    m_edit->setReadOnly(false);
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->complete(false);
    QVERIFY(!popupVisible());
}

void tst_VProfileSugLineEdit::suggestionReplacesTheItemUnderTheCursor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("result");
    QTest::newRow("one partly typed item") << "Ja" << 2 << "Jazz";
    QTest::newRow("second item") << "Rock, Ja" << 8 << "Rock, Jazz";
    QTest::newRow("second item without blank") << "Rock,Ja" << 7 << "Rock, Jazz";
    QTest::newRow("middle item, cursor before its comma")
        << "Rock, Ja, Pop" << 8 << "Rock, Jazz, Pop";
    QTest::newRow("rest of the last item stays as an item") << "Jaxx" << 2 << "Jazz, xx";
    QTest::newRow("empty text") << "" << 0 << "Jazz";
}

void tst_VProfileSugLineEdit::suggestionReplacesTheItemUnderTheCursor()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, result);
    m_edit->setText(text);
    m_edit->setCursorPosition(cursor);
    QSignalSpy edited(m_edit, &QLineEdit::textEdited);
    Q_EMIT m_edit->completer()->activated(QStringLiteral("Jazz"));
    QCOMPARE(m_edit->text(), result);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), result);
}

void tst_VProfileSugLineEdit::typingOpensTheCompletionButTheCommaDoesNot()
{
    type(QStringLiteral("R"));
    QTRY_VERIFY(popupVisible());
    QCOMPARE(m_edit->completer()->completionPrefix(), QStringLiteral("R"));
    // While the popup is open, keys only edit the text.
    type(QStringLiteral("o"));
    QCOMPARE(m_edit->text(), QStringLiteral("Ro"));
    QVERIFY(popupVisible());

    // The comma closes the popup, is typed, and opens nothing.
    type(Qt::Key_Comma);
    QTRY_VERIFY(!popupVisible());
    QCOMPARE(m_edit->text(), QStringLiteral("Ro,"));
    QTest::qWait(50);
    QVERIFY(!popupVisible());

    // Every other key opens it again, for the item under the cursor.
    type(QStringLiteral(" J"));
    QTRY_VERIFY(popupVisible());
    QCOMPARE(m_edit->completer()->completionPrefix(), QString());
    QCOMPARE(m_edit->text(), QStringLiteral("Ro, J"));
    type(Qt::Key_Escape);
    QTRY_VERIFY(!popupVisible());
    type(Qt::Key_Left);
    QTRY_VERIFY(popupVisible());
    QCOMPARE(m_edit->completer()->completionPrefix(), QStringLiteral("J"));
}

void tst_VProfileSugLineEdit::escapeClosesThePopupAndKeepsTheText()
{
    type(QStringLiteral("Jaz"));
    QTRY_VERIFY(popupVisible());
    type(Qt::Key_Escape);
    QTRY_VERIFY(!popupVisible());
    QCOMPARE(m_edit->text(), QStringLiteral("Jaz"));

    // An Escape that reaches the edit itself while the popup is open is left to the popup.
    m_edit->complete(false);
    QTRY_VERIFY(popupVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(m_edit, &escape);
    QVERIFY(!escape.isAccepted());
    QCOMPARE(m_edit->text(), QStringLiteral("Jaz"));
}

void tst_VProfileSugLineEdit::returnTakesTheCurrentSuggestion()
{
    type(QStringLiteral("Rock, P"));
    QTRY_VERIFY(popupVisible());
    QAbstractItemView *popup = m_edit->completer()->popup();
    popup->setCurrentIndex(m_edit->completer()->completionModel()->index(2, 0));
    QSignalSpy edited(m_edit, &QLineEdit::textEdited);
    type(Qt::Key_Return);
    QTRY_VERIFY(!popupVisible());
    QCOMPARE(m_edit->text(), QStringLiteral("Rock, Pop"));
    QVERIFY(edited.count() >= 1);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("Rock, Pop"));
}

void tst_VProfileSugLineEdit::highlightingWalksThroughSuggestionsInPlace()
{
    m_edit->setText(QStringLiteral("Rock, J, Pop"));
    m_edit->setCursorPosition(7);
    m_edit->complete(false);
    QTRY_VERIFY(popupVisible());
    Q_EMIT m_edit->completer()->highlighted(QStringLiteral("Jazz"));
    QCOMPARE(m_edit->text(), QStringLiteral("Rock, Jazz, Pop"));
    // The next highlighted suggestion replaces the first one, not the item after it.
    Q_EMIT m_edit->completer()->highlighted(QStringLiteral("Jive"));
    QCOMPARE(m_edit->text(), QStringLiteral("Rock, Jive, Pop"));
}

void tst_VProfileSugLineEdit::secondCompleterReplacesAndDeletesTheFirst()
{
    QPointer<QCompleter> first = m_edit->completer();
    QVERIFY(first);
    QCompleter *second = makeCompleter();
    m_edit->setCompleter(second);
    QVERIFY(!first);
    QCOMPARE(m_edit->completer(), second);
    QCOMPARE(second->widget(), m_edit);

    // The same completer again stays.
    m_edit->setCompleter(second);
    QCOMPARE(m_edit->completer(), second);
    type(QStringLiteral("Ja"));
    QTRY_VERIFY(second->popup()->isVisible());
    Q_EMIT second->activated(QStringLiteral("Jazz"));
    QCOMPARE(m_edit->text(), QStringLiteral("Jazz"));

    // The edit deletes the completer it holds.
    QPointer<QCompleter> held = second;
    m_window.reset();
    QVERIFY(!held);
}

void tst_VProfileSugLineEdit::withoutCompleterItIsAPlainLineEdit()
{
    QPointer<QCompleter> first = m_edit->completer();
    m_edit->setCompleter(nullptr);
    QVERIFY(!first);
    QVERIFY(!m_edit->completer());
    type(QStringLiteral("Rock, J"));
    QCOMPARE(m_edit->text(), QStringLiteral("Rock, J"));
    m_edit->complete(false);
    QVERIFY(!QApplication::activePopupWidget());
    type(Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), QStringLiteral("Rock, "));
}

void tst_VProfileSugLineEdit::debugLineCarriesNoTypedText()
{
    s_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    m_edit->setText(QStringLiteral("Geheimnis"));
    m_edit->complete(false);
    qInstallMessageHandler(previous);
    QTRY_VERIFY(popupVisible());
    QVERIFY(!s_messages.isEmpty());
    for (const QString &message : std::as_const(s_messages))
        QVERIFY2(!message.contains(QStringLiteral("Geheim")), qPrintable(message));
}

QTEST_MAIN(tst_VProfileSugLineEdit)
#include "tst_vprofilesuglineedit.moc"
