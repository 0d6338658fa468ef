// The text edit with its send key: sending by key and by click, the key's areas and pictures,
// the soft length limit, pasted HTML and the header widget.

#include "vtextedit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QResource>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace tst_vtextedit_helpers {

const QStringList s_keyNames = { QStringLiteral("active"), QStringLiteral("disabled"),
    QStringLiteral("hover"), QStringLiteral("clicked") };

QString keyPath(const QString &name)
{
    return QStringLiteral(":/key_%1-44x44.png").arg(name);
}

// The key pictures come with the library's resources. A build without them gets four plain
// pictures of its own colours here, so that the painted picture can be told apart.
bool provideKeyPictures(const QString &folder)
{
    bool present = true;
    for (const QString &name : s_keyNames)
        present = present && !QPixmap(keyPath(name)).isNull();
    if (present)
        return true;
    const QList<QColor> colours = { QColor(20, 120, 220), QColor(150, 150, 150),
        QColor(60, 200, 240), QColor(10, 40, 120) };
    QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
    for (int n = 0; n < s_keyNames.size(); ++n) {
        QImage image(44, 44, QImage::Format_ARGB32);
        image.fill(colours.at(n));
        const QString file = QDir(folder).filePath(s_keyNames.at(n) + QStringLiteral(".png"));
        if (!image.save(file))
            return false;
        qrc += QStringLiteral("<file alias=\"key_%1-44x44.png\">%2</file>\n")
                   .arg(s_keyNames.at(n), file);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    const QString qrcPath = QDir(folder).filePath(QStringLiteral("keys.qrc"));
    QFile qrcFile(qrcPath);
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0)
        return false;
    qrcFile.close();
    const QString packPath = QDir(folder).filePath(QStringLiteral("keys.rcc"));
    if (QProcess::execute(QStringLiteral(VORLYN_RCC),
            { QStringLiteral("--binary"), qrcPath, QStringLiteral("-o"), packPath })
        != 0)
        return false;
    return QResource::registerResource(packPath);
}

// Which key picture the edit shows now: the name of the picture whose opaque pixels all appear
// where the key is painted, or "none".
QString shownKey(VTextEdit &edit)
{
    const QImage painted = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRect area = edit.viewport()->rect();
    area.setRight(area.right() - 15);
    for (const QString &name : s_keyNames) {
        const QImage picture = QImage(keyPath(name)).convertToFormat(QImage::Format_ARGB32);
        const QRect place = QStyle::alignedRect(
            Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, picture.size(), area);
        bool same = true;
        int opaque = 0;
        for (int y = 0; y < picture.height() && same; ++y) {
            for (int x = 0; x < picture.width() && same; ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) != 255)
                    continue;
                ++opaque;
                same = (painted.pixel(place.x() + x, place.y() + y) & 0xffffff)
                    == (pixel & 0xffffff);
            }
        }
        if (same && opaque > 0)
            return name;
    }
    return QStringLiteral("none");
}

// How far below the edit's frame the text starts: the strip kept for a header.
int textTop(VTextEdit &edit)
{
    return edit.viewport()->geometry().top() - edit.frameWidth();
}

// A widget with a size hint and limits of its own choice.
class SizedHeader : public QWidget
{
public:
    SizedHeader(int hintHeight, int minimum, int maximum)
        : m_hintHeight(hintHeight)
    {
        setMinimumHeight(minimum);
        setMaximumHeight(maximum);
    }
    QSize sizeHint() const override { return QSize(100, m_hintHeight); }

private:
    int m_hintHeight;
};

// Records the reason of every focus the watched widget gets.
class FocusWatcher : public QObject
{
public:
    QList<Qt::FocusReason> reasons;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            reasons << static_cast<QFocusEvent *>(event)->reason();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace tst_vtextedit_helpers

using namespace tst_vtextedit_helpers;

class tst_VTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithoutKeyLimitOrHeader();
    void returnAndEnter_data();
    void returnAndEnter();
    void clickOnTheKey_data();
    void clickOnTheKey();
    void rightEdgeStripShowsArrowAndHoverButDoesNotSend();
    void keySwitchedOnOverTextShowsEmptyPictureUntilAChange_data();
    void keySwitchedOnOverTextShowsEmptyPictureUntilAChange();
    void keyKeepsTheTextClearOfItself();
    void keySwitchedOffPaintsAndSendsNothing();
    void typedKeysStopAtTheLimit_data();
    void typedKeysStopAtTheLimit();
    void pastedHtmlRespectsTheLimit_data();
    void pastedHtmlRespectsTheLimit();
    void pastedHtmlLosesWhitespaceRuns_data();
    void pastedHtmlLosesWhitespaceRuns();
    void headerTakesItsStripOverTheText_data();
    void headerTakesItsStripOverTheText();
    void headerIsReplacedRemovedAndFollowsTheWidth();
    void contextMenuIsTheStandardOneAndGoesAway();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<VTextEdit> m_edit;
};

void tst_VTextEdit::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(provideKeyPictures(m_folder.path()));
    // The four pictures must differ, or the tests could not tell them apart.
    QSet<QString> shown;
    for (const QString &name : s_keyNames)
        shown << QString::number(
            qHashBits(QImage(keyPath(name)).constBits(), QImage(keyPath(name)).sizeInBytes()));
    QCOMPARE(shown.size(), 4);
}

void tst_VTextEdit::init()
{
    m_edit = std::make_unique<VTextEdit>();
    m_edit->setFixedSize(300, 100);
    m_edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_edit.get()));
}

void tst_VTextEdit::cleanup()
{
    m_edit.reset();
}

void tst_VTextEdit::startsWithoutKeyLimitOrHeader()
{
    QCOMPARE(m_edit->maxLength(), 0);
    QCOMPARE(m_edit->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(textTop(*m_edit), 0);
    QCOMPARE(shownKey(*m_edit), QStringLiteral("none"));
    m_edit->setMaxLength(12);
    QCOMPARE(m_edit->maxLength(), 12);
    m_edit->enableSendButton(true);
    QCOMPARE(m_edit->lineWrapMode(), QTextEdit::FixedPixelWidth);
    QVERIFY(m_edit->hasMouseTracking());
    QCOMPARE(shownKey(*m_edit), QStringLiteral("disabled"));
}

void tst_VTextEdit::returnAndEnter_data()
{
    QTest::addColumn<bool>("keyShown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("flash");
    QTest::addColumn<QString>("after");

    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("return, key on, empty")
        << true << "" << int(Qt::Key_Return) << none << true << false << "";
    QTest::newRow("return, key on, text")
        << true << "hello" << int(Qt::Key_Return) << none << true << true << "hello";
    QTest::newRow("return, key off, text")
        << false << "hello" << int(Qt::Key_Return) << none << true << false << "hello";
    QTest::newRow("keypad enter") << true << "hello" << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << true
                                  << "hello";
    QTest::newRow("keypad enter with shift")
        << true << "hello" << int(Qt::Key_Enter)
        << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ShiftModifier) << true << true << "hello";
    QTest::newRow("keypad enter with control")
        << false << "hello" << int(Qt::Key_Enter)
        << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ControlModifier) << true << false
        << "hello";
    QTest::newRow("shift+return breaks the line")
        << true << "hello" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << false << false << "hello\n";
}

void tst_VTextEdit::returnAndEnter()
{
    QFETCH(bool, keyShown);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, sent);
    QFETCH(bool, flash);
    QFETCH(QString, after);

    m_edit->enableSendButton(keyShown);
    if (!text.isEmpty())
        QTest::keyClicks(m_edit.get(), text);
    QSignalSpy entered(m_edit.get(), &VTextEdit::enterPressed);
    QTest::keyClick(m_edit.get(), Qt::Key(key), modifiers);
    QCOMPARE(entered.size(), sent ? 1 : 0);
    QCOMPARE(m_edit->toPlainText(), after);
    if (!keyShown) {
        QCOMPARE(shownKey(*m_edit), QStringLiteral("none"));
        return;
    }
    if (flash) {
        QCOMPARE(shownKey(*m_edit), QStringLiteral("clicked"));
        QTRY_COMPARE(shownKey(*m_edit), QStringLiteral("active"));
    } else {
        QCOMPARE(shownKey(*m_edit),
            text.isEmpty() ? QStringLiteral("disabled") : QStringLiteral("active"));
    }
}

void tst_VTextEdit::clickOnTheKey_data()
{
    // The edit is 300 x 100: the key's areas start at y = 25 and end at y = 74; the click area
    // covers x = 235 to 284, the hover area x = 235 to 299.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("pressedLook");
    QTest::addColumn<bool>("sent");

    const QString text = QStringLiteral("hi");
    QTest::newRow("middle") << text << Qt::LeftButton << QPoint(260, 50) << QPoint(260, 50) << true
                            << true;
    QTest::newRow("left edge") << text << Qt::LeftButton << QPoint(235, 50) << QPoint(235, 50)
                               << true << true;
    QTest::newRow("left of the key")
        << text << Qt::LeftButton << QPoint(234, 50) << QPoint(234, 50) << false << false;
    QTest::newRow("right edge") << text << Qt::LeftButton << QPoint(284, 50) << QPoint(284, 50)
                                << true << true;
    QTest::newRow("strip right of the key")
        << text << Qt::LeftButton << QPoint(285, 50) << QPoint(285, 50) << false << false;
    QTest::newRow("top edge") << text << Qt::LeftButton << QPoint(260, 25) << QPoint(260, 25)
                              << true << true;
    QTest::newRow("above") << text << Qt::LeftButton << QPoint(260, 24) << QPoint(260, 24) << false
                           << false;
    QTest::newRow("bottom edge") << text << Qt::LeftButton << QPoint(260, 74) << QPoint(260, 74)
                                 << true << true;
    QTest::newRow("below") << text << Qt::LeftButton << QPoint(260, 75) << QPoint(260, 75) << false
                           << false;
    QTest::newRow("released elsewhere")
        << text << Qt::LeftButton << QPoint(260, 50) << QPoint(100, 50) << true << false;
    QTest::newRow("released in the strip")
        << text << Qt::LeftButton << QPoint(260, 50) << QPoint(290, 50) << true << false;
    QTest::newRow("pressed elsewhere, released on the key")
        << text << Qt::LeftButton << QPoint(100, 50) << QPoint(260, 50) << false << false;
    QTest::newRow("empty text") << QString() << Qt::LeftButton << QPoint(260, 50) << QPoint(260, 50)
                                << false << false;
    QTest::newRow("right button") << text << Qt::RightButton << QPoint(260, 50) << QPoint(260, 50)
                                  << false << false;
}

void tst_VTextEdit::clickOnTheKey()
{
    QFETCH(QString, text);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, pressedLook);
    QFETCH(bool, sent);

    m_edit->enableSendButton(true);
    m_edit->setPlainText(text);
    QSignalSpy entered(m_edit.get(), &VTextEdit::enterPressed);
    QWidget *viewport = m_edit->viewport();
    QTest::mousePress(viewport, button, {}, press);
    QCOMPARE(shownKey(*m_edit) == QLatin1String("clicked"), pressedLook);
    QTest::mouseRelease(viewport, button, {}, release);
    QCOMPARE(entered.size(), sent ? 1 : 0);
    // The pressed look ends with the release, wherever it happened.
    QVERIFY(shownKey(*m_edit) != QLatin1String("clicked"));
}

void tst_VTextEdit::rightEdgeStripShowsArrowAndHoverButDoesNotSend()
{
    m_edit->enableSendButton(true);
    m_edit->setPlainText(QStringLiteral("hi"));
    QWidget *viewport = m_edit->viewport();
    QCOMPARE(shownKey(*m_edit), QStringLiteral("active"));

    QTest::mouseMove(viewport, QPoint(292, 50));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(m_edit->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(shownKey(*m_edit), QStringLiteral("hover"));
    QSignalSpy entered(m_edit.get(), &VTextEdit::enterPressed);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(292, 50));
    QVERIFY(entered.isEmpty());

    QTest::mouseMove(viewport, QPoint(100, 50));
    QTRY_COMPARE(viewport->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(m_edit->cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(shownKey(*m_edit), QStringLiteral("active"));
}

void tst_VTextEdit::keySwitchedOnOverTextShowsEmptyPictureUntilAChange_data()
{
    QTest::addColumn<bool>("byScrolling");
    QTest::newRow("the text changes") << false;
    QTest::newRow("the view scrolls") << true;
}

void tst_VTextEdit::keySwitchedOnOverTextShowsEmptyPictureUntilAChange()
{
    QFETCH(bool, byScrolling);
    QStringList lines;
    for (int n = 0; n < 40; ++n)
        lines << QStringLiteral("line %1").arg(n);
    m_edit->setPlainText(lines.join(QLatin1Char('\n')));
    m_edit->verticalScrollBar()->setValue(0);
    m_edit->enableSendButton(true);
    QCOMPARE(shownKey(*m_edit), QStringLiteral("disabled"));
    if (byScrolling) {
        QVERIFY(m_edit->verticalScrollBar()->maximum() > 0);
        m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
    } else {
        QTest::keyClick(m_edit.get(), Qt::Key_X);
    }
    QCOMPARE(shownKey(*m_edit), QStringLiteral("active"));

    m_edit->clear();
    QCOMPARE(shownKey(*m_edit), QStringLiteral("disabled"));
}

void tst_VTextEdit::keyKeepsTheTextClearOfItself()
{
    m_edit->enableSendButton(true);
    m_edit->setPlainText(QStringLiteral("short"));
    m_edit->viewport()->grab();
    QVERIFY(!m_edit->verticalScrollBar()->isVisible());
    QCOMPARE(m_edit->lineWrapColumnOrWidth(), 300 - 80);

    QStringList words;
    for (int n = 0; n < 200; ++n)
        words << QStringLiteral("word%1").arg(n);
    m_edit->setPlainText(words.join(QLatin1Char(' ')));
    QTRY_VERIFY(m_edit->verticalScrollBar()->isVisible());
    m_edit->viewport()->grab();
    QCOMPARE(m_edit->lineWrapColumnOrWidth(), 300 - 80 - m_edit->verticalScrollBar()->width());
    // No line runs under the key.
    QTextBlock block = m_edit->document()->firstBlock();
    QVERIFY(block.layout()->lineCount() > 1);
    for (int n = 0; n < block.layout()->lineCount(); ++n)
        QVERIFY(block.layout()->lineAt(n).naturalTextWidth() <= m_edit->lineWrapColumnOrWidth());
}

void tst_VTextEdit::keySwitchedOffPaintsAndSendsNothing()
{
    m_edit->enableSendButton(true);
    m_edit->enableSendButton(true);
    m_edit->setPlainText(QStringLiteral("hi"));
    QCOMPARE(shownKey(*m_edit), QStringLiteral("active"));
    m_edit->enableSendButton(false);
    QCOMPARE(m_edit->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(!m_edit->hasMouseTracking());
    QCOMPARE(shownKey(*m_edit), QStringLiteral("none"));
    QSignalSpy entered(m_edit.get(), &VTextEdit::enterPressed);
    QTest::mouseClick(m_edit->viewport(), Qt::LeftButton, {}, QPoint(260, 50));
    QVERIFY(entered.isEmpty());
    QTest::keyClick(m_edit.get(), Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
    QCOMPARE(shownKey(*m_edit), QStringLiteral("none"));
}

void tst_VTextEdit::typedKeysStopAtTheLimit_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("present");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after");

    const auto none = Qt::KeyboardModifiers();
    QTest::newRow("letter at the limit") << 5 << "abcde" << int(Qt::Key_X) << none << "abcde";
    QTest::newRow("letter below the limit") << 5 << "abcd" << int(Qt::Key_X) << none << "abcdx";
    QTest::newRow("backspace at the limit")
        << 5 << "abcde" << int(Qt::Key_Backspace) << none << "abcd";
    QTest::newRow("no limit") << 0 << "abcde" << int(Qt::Key_X) << none << "abcdex";
    QTest::newRow("negative limit") << -3 << "abcde" << int(Qt::Key_X) << none << "abcdex";
    QTest::newRow("limit of one") << 1 << "a" << int(Qt::Key_X) << none << "a";
    QTest::newRow("keys with modifiers are not limited")
        << 5 << "abcde" << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "abcdex";
}

void tst_VTextEdit::typedKeysStopAtTheLimit()
{
    QFETCH(int, maxLength);
    QFETCH(QString, present);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);

    m_edit->setMaxLength(maxLength);
    m_edit->setPlainText(present);
    m_edit->moveCursor(QTextCursor::End);
    QTest::keyClick(m_edit.get(), Qt::Key(key), modifiers);
    QCOMPARE(m_edit->toPlainText(), after);
}

void tst_VTextEdit::pastedHtmlRespectsTheLimit_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("after");

    QTest::newRow("html over the limit") << 5 << "abc"
                                         << "<b>xyz</b>"
                                         << ""
                                         << "abc";
    QTest::newRow("html up to the limit") << 5 << "abc"
                                          << "<b>xy</b>"
                                          << ""
                                          << "abcxy";
    QTest::newRow("html into an empty edit") << 5 << ""
                                             << "<i>12345</i>"
                                             << ""
                                             << "12345";
    QTest::newRow("html too long for an empty edit") << 5 << ""
                                                     << "<i>123456</i>"
                                                     << ""
                                                     << "";
    QTest::newRow("html without a limit") << 0 << "abc"
                                          << "<b>xyz</b>"
                                          << ""
                                          << "abcxyz";
    QTest::newRow("plain text is not limited") << 5 << "abc"
                                               << ""
                                               << "xyz"
                                               << "abcxyz";
    QTest::newRow("broken html") << 20 << "abc"
                                 << "<b><i>x<<</p"
                                 << ""
                                 << "abcx";
}

void tst_VTextEdit::pastedHtmlRespectsTheLimit()
{
    QFETCH(int, maxLength);
    QFETCH(QString, present);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QFETCH(QString, after);

    m_edit->setMaxLength(maxLength);
    m_edit->setPlainText(present);
    m_edit->moveCursor(QTextCursor::End);
    auto *data = new QMimeData;
    if (!html.isEmpty())
        data->setHtml(html);
    if (!plain.isEmpty())
        data->setText(plain);
    QGuiApplication::clipboard()->setMimeData(data);
    m_edit->paste();
    QCOMPARE(m_edit->toPlainText(), after);
}

void tst_VTextEdit::pastedHtmlLosesWhitespaceRuns_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("after");

    QTest::newRow("runs of two and three spaces")
        << "<p style=\"white-space:pre-wrap\">one  two   three</p>"
        << "one two three";
    QTest::newRow("a run just before the end") << "<p style=\"white-space:pre-wrap\">a b   c</p>"
                                               << "a b c";
    QTest::newRow("preformatted") << "<pre>x    y  z</pre>"
                                  << "x y z";
    QTest::newRow("single spaces stay") << "<b>one two three</b>"
                                        << "one two three";
}

void tst_VTextEdit::pastedHtmlLosesWhitespaceRuns()
{
    QFETCH(QString, html);
    QFETCH(QString, after);

    FocusWatcher watcher;
    m_edit->installEventFilter(&watcher);
    m_edit->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_edit.get()));
    m_edit->clearFocus();
    watcher.reasons.clear();

    auto *data = new QMimeData;
    data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
    m_edit->paste();
    QCOMPARE(m_edit->toPlainText(), after);
    QVERIFY(m_edit->hasFocus());
    QVERIFY(watcher.reasons.contains(Qt::OtherFocusReason));
}

void tst_VTextEdit::headerTakesItsStripOverTheText_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("height");

    QTest::newRow("no height of its own") << 0 << 0 << QWIDGETSIZE_MAX << 24;
    QTest::newRow("no size hint") << -1 << 0 << QWIDGETSIZE_MAX << 24;
    QTest::newRow("its size hint") << 30 << 0 << QWIDGETSIZE_MAX << 30;
    QTest::newRow("held at its minimum") << 10 << 18 << QWIDGETSIZE_MAX << 18;
    QTest::newRow("held at its maximum") << 40 << 0 << 33 << 33;
}

void tst_VTextEdit::headerTakesItsStripOverTheText()
{
    QFETCH(int, hint);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, height);

    auto *header = new SizedHeader(hint, minimum, maximum);
    m_edit->insertHeader(header);
    QCOMPARE(header->parentWidget(), m_edit.get());
    QVERIFY(header->isVisible());
    QCOMPARE(textTop(*m_edit), height);
    QCOMPARE(header->geometry(), QRect(1, 1, 298, height));
}

void tst_VTextEdit::headerIsReplacedRemovedAndFollowsTheWidth()
{
    m_edit->setMinimumSize(0, 0);
    m_edit->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QPointer<QWidget> first = new SizedHeader(30, 0, QWIDGETSIZE_MAX);
    m_edit->insertHeader(first);
    QPointer<QWidget> second = new SizedHeader(20, 0, QWIDGETSIZE_MAX);
    m_edit->insertHeader(second);
    QVERIFY(!first);
    QCOMPARE(textTop(*m_edit), 20);

    // The present header given again stays.
    m_edit->insertHeader(second);
    QVERIFY(second);
    QCOMPARE(second->parentWidget(), m_edit.get());
    QCOMPARE(textTop(*m_edit), 20);

    // A null header is refused: the present one stays.
    m_edit->insertHeader(nullptr);
    QVERIFY(second);
    QCOMPARE(textTop(*m_edit), 20);

    QSignalSpy resized(m_edit.get(), qOverload<>(&VTextEdit::resize));
    m_edit->resize(420, 150);
    QTRY_COMPARE(m_edit->width(), 420);
    QVERIFY(!resized.isEmpty());
    QCOMPARE(second->geometry(), QRect(1, 1, 418, 20));

    m_edit->removeHeader();
    QVERIFY(!second);
    QCOMPARE(textTop(*m_edit), 0);
    m_edit->removeHeader();
    m_edit->resize(300, 100);
    QCOMPARE(textTop(*m_edit), 0);
}

void tst_VTextEdit::contextMenuIsTheStandardOneAndGoesAway()
{
    m_edit->setPlainText(QStringLiteral("some text"));
    m_edit->selectAll();
    QStringList shown;
    QTimer::singleShot(200, this, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                shown << action->objectName();
        }
        menu->close();
    });
    const QPoint position(50, 30);
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, position, m_edit->viewport()->mapToGlobal(position));
    QApplication::sendEvent(m_edit->viewport(), &event);
    QVERIFY(shown.contains(QStringLiteral("edit-copy")));
    QVERIFY(shown.contains(QStringLiteral("edit-paste")));
    QVERIFY(m_edit->findChildren<QMenu *>().isEmpty());
}

QTEST_MAIN(tst_VTextEdit)
#include "tst_vtextedit.moc"
