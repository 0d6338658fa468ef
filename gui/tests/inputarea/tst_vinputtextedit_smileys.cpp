// Emoticons in the message input: inserting pictures, typed shortcuts, the special codes on
// sending, and the labels that play animated emoticons while the text around them changes.
#include "smileys/smileytestutil.h"

#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

using namespace vorlyn;
using namespace smileytest;

namespace {

const QString editSmileys_still = QStringLiteral(":/smileys/default/smile.png");
const QString editSmileys_wink = QStringLiteral(":/smileys/default/wink.gif");
const QString editSmileys_sad = QStringLiteral(":/smileys/default/sad.png");
constexpr int editSmileys_gifSide = 18;
const QChar editSmileys_image = QChar::ObjectReplacementCharacter;

// The picture paths of the document's images, in text order.
QStringList editSmileys_images(const QTextDocument *document)
{
    QStringList images;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                for (int i = 0; i < it.fragment().length(); ++i)
                    images.append(format.toImageFormat().name());
            }
        }
    }
    return images;
}

// The document positions of the images with that path.
QList<int> editSmileys_positions(const QTextDocument *document, const QString &path)
{
    QList<int> positions;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().name() == path) {
                for (int i = 0; i < it.fragment().length(); ++i)
                    positions.append(it.fragment().position() + i);
            }
        }
    }
    return positions;
}

QList<QLabel *> editSmileys_labels(VInputTextEdit &edit)
{
    QList<QLabel *> labels;
    const auto children = edit.viewport()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : children) {
        if (label->movie())
            labels.append(label);
    }
    return labels;
}

// Where the label of the image at position belongs.
QPoint editSmileys_labelPlace(VInputTextEdit &edit, int position, int labelHeight)
{
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    const QRect r = edit.cursorRect(cursor);
    return QPoint(r.left(), r.top() + r.height() - labelHeight - 4);
}

void editSmileys_type(VInputTextEdit &edit, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            QTest::keyClick(&edit, c.toLatin1());
    }
}

} // namespace

class tst_VInputTextEditSmileys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void insertSmiley_data();
    void insertSmiley();
    void insertsAtCaretOrPositionWithABlank();
    void onlyAnimatedEmoticonsGetALabel();
    void pickedEmoticonReplacesTheSelection();
    void typedShortcut_data();
    void typedShortcut();
    void pickingKeepsUnconvertedShortcuts();
    void sendingReplacesTheRest_data();
    void sendingReplacesTheRest();
    void labelFollowsInsertedAndDeletedText();
    void deletingThePictureRemovesItsLabelAndMovie();
    void shortcutTypedBeforeThePictureMovesTheLabel();
    void replacingTextBeforeThePictureMovesTheLabel();
    void formatChangeKeepsTheLabel();
    void rewrappedTextMovesTheLabel();
    void labelsGoBeforeTheTextIsCleared_data();
    void labelsGoBeforeTheTextIsCleared();
    void pastedPicturesPassTheSameChecks();
    void offlineFormsUseThePickersTable();

private:
    QString ownPicture(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_work;
    QByteArray m_gif;
};

void tst_VInputTextEditSmileys::initTestCase()
{
    VFont::init();
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    QVERIFY(m_work.isValid());
    m_gif = animatedGif(m_work.path(), editSmileys_gifSide);
    QVERIFY2(!m_gif.isEmpty(), "ImageMagick's convert made no GIF");
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/smileys");
    QDir(root).removeRecursively();
    const QByteArray xml = "<smileys><name>Standard</name>"
                           "<image name=\":/smileys/default/smile.png\" tr=\"Smile\" "
                           "shortcut=\":-)\"/>"
                           "<image name=\":/smileys/default/wink.gif\" tr=\"Wink\" "
                           "shortcut=\";-)\"/>"
                           "<image name=\":/smileys/default/sad.png\" tr=\"Sad\" "
                           "shortcut=\":-(\"/>"
                           "</smileys>";
    QVERIFY(buildTheme(root, QStringLiteral("default"), xml,
        { { QStringLiteral("smile.png"), pictureBytes(20, 20) },
            { QStringLiteral("wink.gif"), m_gif },
            { QStringLiteral("sad.png"), pictureBytes(20, 20, "PNG", 0, Qt::blue) } }));
    VInputSmileyPicker picker;
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral(";-)")), editSmileys_wink);
    QImageReader reader(editSmileys_wink);
    QVERIFY(reader.supportsAnimation());
}

void tst_VInputTextEditSmileys::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString tst_VInputTextEditSmileys::ownPicture(const QString &name, const QByteArray &bytes)
{
    const QString path = m_work.filePath(name);
    if (!writeBytes(path, bytes))
        return QString();
    return path;
}

void tst_VInputTextEditSmileys::insertSmiley_data()
{
    QTest::addColumn<QString>("file"); // an own picture's file name, or a resource path
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("favourites");
    QTest::addColumn<bool>("withPicker");
    QTest::addColumn<bool>("pickerEnabled");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("inserted");

    const QByteArray png = pictureBytes(16, 16);
    QTest::newRow("theme emoticon")
        << editSmileys_still << QByteArray() << true << true << true << false << true;
    QTest::newRow("theme emoticon, favourites off")
        << editSmileys_still << QByteArray() << false << true << true << false << true;
    QTest::newRow("resource that no theme offers")
        << QStringLiteral(":/quarb-32x32.png") << QByteArray() << true << true << true << false
        << false;
    QTest::newRow("own picture") << QStringLiteral("own.png") << png << true << true << true
                                 << false << true;
    QTest::newRow("own picture, favourites off")
        << QStringLiteral("own.png") << png << false << true << true << false << false;
    QTest::newRow("own picture without suffix")
        << QStringLiteral("36974") << png << true << true << true << false << true;
    QTest::newRow("own picture with a wrong suffix")
        << QStringLiteral("own.gif") << png << true << true << true << false << true;
    QTest::newRow("own file that is no picture")
        << QStringLiteral("notes.png") << QByteArray("just some text") << true << true << true
        << false << false;
    QTest::newRow("missing file") << QStringLiteral("missing.png") << QByteArray() << true << true
                                  << true << false << false;
    QTest::newRow("no picker") << editSmileys_still << QByteArray() << true << false << true
                               << false << false;
    QTest::newRow("disabled picker")
        << editSmileys_still << QByteArray() << true << true << false << false << false;
    QTest::newRow("read-only edit")
        << editSmileys_still << QByteArray() << true << true << true << true << false;
}

void tst_VInputTextEditSmileys::insertSmiley()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, favourites);
    QFETCH(bool, withPicker);
    QFETCH(bool, pickerEnabled);
    QFETCH(bool, readOnly);
    QFETCH(bool, inserted);

    QString path = file;
    if (!file.startsWith(QLatin1String(":/"))) {
        path = m_work.filePath(file);
        QFile::remove(path);
        if (!bytes.isEmpty())
            QVERIFY(!ownPicture(file, bytes).isEmpty());
    }

    VInputSmileyPicker picker;
    picker.enableFavorites(favourites);
    picker.setEnabled(pickerEnabled);
    VInputTextEdit edit;
    if (withPicker)
        edit.setSmileyPicker(&picker);
    edit.setPlainText(QStringLiteral("ab"));
    edit.moveCursor(QTextCursor::End);
    edit.setReadOnly(readOnly);
    edit.insertSmiley(path);

    if (inserted) {
        QCOMPARE(editSmileys_images(edit.document()), QStringList { path });
        QCOMPARE(edit.toPlainText(), QStringLiteral("ab") + editSmileys_image + QLatin1Char(' '));
    } else {
        QCOMPARE(editSmileys_images(edit.document()), QStringList());
        QCOMPARE(edit.toPlainText(), QStringLiteral("ab"));
    }
}

void tst_VInputTextEditSmileys::insertsAtCaretOrPositionWithABlank()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.setPlainText(QStringLiteral("abcd"));
    QTextCursor caret = edit.textCursor();
    caret.setPosition(1);
    edit.setTextCursor(caret);

    edit.insertSmiley(editSmileys_still);
    QCOMPARE(edit.toPlainText(), QStringLiteral("a") + editSmileys_image + QStringLiteral(" bcd"));
    // The caret stands after the blank, so typing goes on behind the emoticon.
    QCOMPARE(edit.textCursor().position(), 3);

    edit.insertSmiley(editSmileys_sad, 0);
    QCOMPARE(edit.toPlainText(),
        editSmileys_image + QStringLiteral(" a") + editSmileys_image + QStringLiteral(" bcd"));
    QCOMPARE(
        editSmileys_images(edit.document()), (QStringList { editSmileys_sad, editSmileys_still }));
    QCOMPARE(edit.textCursor().position(), 5);
}

void tst_VInputTextEditSmileys::pickedEmoticonReplacesTheSelection()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(300, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("one two three"));
    // Selected from the end backwards and forwards: the picture takes the selection's place.
    for (const auto &[anchor, position] : { std::pair { 7, 4 }, std::pair { 0, 3 } }) {
        QTextCursor selection = edit.textCursor();
        selection.setPosition(anchor);
        selection.setPosition(position, QTextCursor::KeepAnchor);
        edit.setTextCursor(selection);
        edit.insertSmiley(editSmileys_wink);
    }
    QCOMPARE(edit.toPlainText(),
        editSmileys_image + QStringLiteral("  ") + editSmileys_image + QStringLiteral("  three"));
    const QList<int> positions = editSmileys_positions(edit.document(), editSmileys_wink);
    QCOMPARE(positions, (QList<int> { 0, 3 }));
    QCOMPARE(editSmileys_labels(edit).size(), 2);
    auto labelsOnTheirPictures = [&edit, &positions] {
        QList<QPoint> shown, wanted;
        const auto labels = editSmileys_labels(edit);
        for (QLabel *label : labels)
            shown.append(label->pos());
        for (int position : positions)
            wanted.append(editSmileys_labelPlace(edit, position, labels.first()->height()));
        const auto byPlace
            = [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
        std::sort(shown.begin(), shown.end(), byPlace);
        std::sort(wanted.begin(), wanted.end(), byPlace);
        return shown == wanted;
    };
    QTRY_VERIFY(labelsOnTheirPictures());
}

void tst_VInputTextEditSmileys::onlyAnimatedEmoticonsGetALabel()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(300, 120);
    edit.show();
    edit.insertSmiley(editSmileys_still);
    QVERIFY(editSmileys_labels(edit).isEmpty());

    edit.insertSmiley(editSmileys_wink);
    const QList<QLabel *> labels = editSmileys_labels(edit);
    QCOMPARE(labels.size(), 1);
    QLabel *label = labels.first();
    QVERIFY(label->isVisible());
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->size(), QSize(editSmileys_gifSide, editSmileys_gifSide));
    QCOMPARE(label->movie()->state(), QMovie::Running);
    QCOMPARE(label->movie()->fileName(), editSmileys_wink);
    // The movie belongs to its label.
    QCOMPARE(label->movie()->parent(), label);
    QCOMPARE(label->pos(), editSmileys_labelPlace(edit, 2, label->height()));
}

void tst_VInputTextEditSmileys::typedShortcut_data()
{
    QTest::addColumn<QString>("before"); // set as it stands, without conversions
    QTest::addColumn<int>("caret"); // in before; -1 its end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain"); // '#' stands for an emoticon picture
    QTest::addColumn<QStringList>("images");

    QTest::newRow("at the start") << QString() << -1 << QStringLiteral(":-) ")
                                  << QStringLiteral("# ") << QStringList { editSmileys_still };
    QTest::newRow("after a blank") << QString() << -1 << QStringLiteral("ok :-( ")
                                   << QStringLiteral("ok # ") << QStringList { editSmileys_sad };
    QTest::newRow("animated") << QString() << -1 << QStringLiteral(";-) and")
                              << QStringLiteral("# and") << QStringList { editSmileys_wink };
    QTest::newRow("inside a word")
        << QString() << -1 << QStringLiteral("ab:-) ") << QStringLiteral("ab:-) ") << QStringList();
    QTest::newRow("without white space")
        << QString() << -1 << QStringLiteral(":-)x") << QStringLiteral(":-)x") << QStringList();
    QTest::newRow("at a later paragraph's start") << QString() << -1 << QStringLiteral("x\n:-) ")
                                                  << QStringLiteral("x\n:-) ") << QStringList();
    QTest::newRow("two shortcuts before one blank")
        << QStringLiteral(";-) :-)") << -1 << QStringLiteral(" ") << QStringLiteral(";-) # ")
        << QStringList { editSmileys_still };
    QTest::newRow("special code while typing") << QString() << -1 << QStringLiteral("*einquarb* ")
                                               << QStringLiteral("*einquarb* ") << QStringList();
    QTest::newRow("blank before two later shortcuts")
        << QStringLiteral("x :-) :-(") << 1 << QStringLiteral(" ") << QStringLiteral("x  :-) # ")
        << QStringList { editSmileys_sad };
    // Only the white space just typed goes with the shortcut, never a character of the text.
    QTest::newRow("later shortcut before a comma")
        << QStringLiteral("x :-), end") << 1 << QStringLiteral(" ") << QStringLiteral("x  # , end")
        << QStringList { editSmileys_still };
}

void tst_VInputTextEditSmileys::typedShortcut()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(QStringList, images);

    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(300, 120);
    edit.show();
    if (!before.isEmpty()) {
        edit.setPlainText(before);
        edit.moveCursor(QTextCursor::End);
        if (caret >= 0) {
            QTextCursor at = edit.textCursor();
            at.setPosition(caret);
            edit.setTextCursor(at);
        }
    }
    editSmileys_type(edit, typed);

    QString expected = plain;
    expected.replace(QLatin1Char('#'), editSmileys_image);
    expected.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    QString shown = edit.toPlainText();
    shown.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    QCOMPARE(shown, expected);
    QCOMPARE(editSmileys_images(edit.document()), images);
    QCOMPARE(editSmileys_labels(edit).size(), images.count(editSmileys_wink));
}

void tst_VInputTextEditSmileys::pickingKeepsUnconvertedShortcuts()
{
    {
        VInputSmileyPicker picker;
        VInputTextEdit edit;
        edit.setSmileyPicker(&picker);
        edit.setPlainText(QStringLiteral("see :-), here"));
        edit.moveCursor(QTextCursor::Start);
        edit.insertSmiley(editSmileys_sad);
        // The picked emoticon's own blank is no typed white space: the text stays as it is.
        QCOMPARE(edit.toPlainText(), editSmileys_image + QStringLiteral(" see :-), here"));
    }

    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(300, 120);
    edit.show();
    editSmileys_type(edit, QStringLiteral(":-)"));
    edit.insertSmiley(editSmileys_wink);

    // The picked emoticon's own blank is no typed white space: the shortcut before it stays.
    QCOMPARE(edit.toPlainText(), QStringLiteral(":-)") + editSmileys_image + QLatin1Char(' '));
    QCOMPARE(editSmileys_images(edit.document()), QStringList { editSmileys_wink });
    const QList<QLabel *> labels = editSmileys_labels(edit);
    QCOMPARE(labels.size(), 1);
    QTRY_COMPARE(labels.first()->pos(), editSmileys_labelPlace(edit, 3, labels.first()->height()));
}

void tst_VInputTextEditSmileys::sendingReplacesTheRest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("withPicker");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QStringList>("left"); // texts that stay in the message

    QTest::newRow("special code") << QStringLiteral("look *einquarb* here") << true << true
                                  << QStringList { QStringLiteral(":/quarb-32x32.png") }
                                  << QStringList { QStringLiteral("look"), QStringLiteral("here") };
    QTest::newRow("every code once")
        << QStringLiteral("*evilfinger* *eingarbik* *einnodil* *einvesk* *einplindor* *einquarb*")
        << true << false
        << QStringList { QStringLiteral(":/fuckyou-32x32.png"),
               QStringLiteral(":/garbik-32x32.png"), QStringLiteral(":/nodil-32x32.png"),
               QStringLiteral(":/vesk-34x29.jpg"), QStringLiteral(":/plindor-32x32.png"),
               QStringLiteral(":/quarb-32x32.png") }
        << QStringList();
    QTest::newRow("first occurrence only")
        << QStringLiteral("*einquarb* and *einquarb*") << true << true
        << QStringList { QStringLiteral(":/quarb-32x32.png") }
        << QStringList { QStringLiteral("and *einquarb*") };
    QTest::newRow("special codes off")
        << QStringLiteral("look *einquarb* here") << false << true << QStringList()
        << QStringList { QStringLiteral("*einquarb*") };
    QTest::newRow("code inside a word")
        << QStringLiteral("x*einquarb*y") << true << true << QStringList()
        << QStringList { QStringLiteral("x*einquarb*y") };
    QTest::newRow("remaining shortcut")
        << QStringLiteral(":-( and") << true << true << QStringList { editSmileys_sad }
        << QStringList { QStringLiteral("and") };
    QTest::newRow("shortcut without picker")
        << QStringLiteral(":-( and") << true << false << QStringList()
        << QStringList { QStringLiteral(":-( and") };
}

void tst_VInputTextEditSmileys::sendingReplacesTheRest()
{
    QFETCH(QString, text);
    QFETCH(bool, special);
    QFETCH(bool, withPicker);
    QFETCH(QStringList, sources);
    QFETCH(QStringList, left);

    VInputSmileyPicker picker;
    VInputTextEdit edit;
    if (withPicker)
        edit.setSmileyPicker(&picker);
    edit.setHighlighter();
    edit.setSpecialSmileys(special);
    edit.setPlainText(text);
    QSignalSpy sent(&edit, &VInputTextEdit::sendMessage);
    edit.sendAndClearContent();

    QCOMPARE(sent.size(), 1);
    const QString html = sent.at(0).at(0).toString();
    QStringList found;
    static const QRegularExpression source(QStringLiteral("<img src=\"([^\"]*)\""));
    for (auto it = source.globalMatch(html); it.hasNext();)
        found.append(it.next().captured(1));
    QCOMPARE(found, sources);
    for (const QString &piece : std::as_const(left))
        QVERIFY2(html.contains(piece), qPrintable(html));
}

void tst_VInputTextEditSmileys::labelFollowsInsertedAndDeletedText()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(400, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("ab"));
    edit.moveCursor(QTextCursor::End);
    edit.insertSmiley(editSmileys_wink);
    QLabel *label = editSmileys_labels(edit).value(0);
    QVERIFY(label);
    const QPoint start = label->pos();

    QTextCursor front(edit.document());
    front.insertText(QStringLiteral("some words "));
    QCOMPARE(editSmileys_positions(edit.document(), editSmileys_wink), QList<int> { 13 });
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 13, label->height()));
    QVERIFY(label->x() > start.x());

    front.setPosition(0);
    front.setPosition(5, QTextCursor::KeepAnchor);
    front.removeSelectedText();
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 8, label->height()));

    // Text after the picture leaves the label where it is.
    const QPoint before = label->pos();
    edit.moveCursor(QTextCursor::End);
    editSmileys_type(edit, QStringLiteral("xyz"));
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 8, label->height()));
    QCOMPARE(label->pos(), before);
}

void tst_VInputTextEditSmileys::deletingThePictureRemovesItsLabelAndMovie()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(400, 120);
    edit.show();
    edit.insertSmiley(editSmileys_wink);
    edit.insertSmiley(editSmileys_wink);
    QCOMPARE(editSmileys_labels(edit).size(), 2);
    QPointer<QLabel> first = editSmileys_labels(edit).at(0);
    QPointer<QLabel> second = editSmileys_labels(edit).at(1);
    if (first->x() > second->x())
        std::swap(first, second);
    QPointer<QMovie> movie = first->movie();

    QTextCursor cursor(edit.document());
    cursor.setPosition(0);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // At once, before the event loop runs.
    QVERIFY(!first);
    QVERIFY(!movie);
    QVERIFY(second);
    QCOMPARE(editSmileys_labels(edit).size(), 1);
    QTRY_COMPARE(second->pos(), editSmileys_labelPlace(edit, 0, second->height()));
}

void tst_VInputTextEditSmileys::shortcutTypedBeforeThePictureMovesTheLabel()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(400, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("x "));
    edit.moveCursor(QTextCursor::End);
    edit.insertSmiley(editSmileys_wink);
    QPointer<QLabel> label = editSmileys_labels(edit).value(0);
    QVERIFY(label);
    edit.moveCursor(QTextCursor::Start);

    // The shortcut and its blank (four characters) become a picture and a blank (two).
    editSmileys_type(edit, QStringLiteral(":-) "));
    QCOMPARE(edit.toPlainText(),
        editSmileys_image + QStringLiteral(" x ") + editSmileys_image + QLatin1Char(' '));
    QCOMPARE(editSmileys_positions(edit.document(), editSmileys_wink), QList<int> { 4 });
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 4, label->height()));

    QTextCursor picture(edit.document());
    picture.setPosition(4);
    picture.deleteChar();
    QVERIFY(!label);
}

void tst_VInputTextEditSmileys::replacingTextBeforeThePictureMovesTheLabel()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(400, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("hello "));
    edit.moveCursor(QTextCursor::End);
    edit.insertSmiley(editSmileys_wink);
    QLabel *label = editSmileys_labels(edit).value(0);
    QVERIFY(label);

    // Typing over a selection removes five characters and adds one in a single change.
    QTextCursor selection(edit.document());
    selection.setPosition(0);
    selection.setPosition(5, QTextCursor::KeepAnchor);
    edit.setTextCursor(selection);
    QTest::keyClick(&edit, Qt::Key_X);
    QCOMPARE(edit.toPlainText(), QStringLiteral("x ") + editSmileys_image + QLatin1Char(' '));
    QCOMPARE(editSmileys_labels(edit).size(), 1);
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 2, label->height()));

    // Deleting it afterwards still finds the right label.
    QTextCursor picture(edit.document());
    picture.setPosition(2);
    picture.deleteChar();
    QCOMPARE(editSmileys_labels(edit).size(), 0);
}

void tst_VInputTextEditSmileys::formatChangeKeepsTheLabel()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(400, 120);
    edit.show();
    edit.setPlainText(QStringLiteral("bold "));
    edit.moveCursor(QTextCursor::End);
    edit.insertSmiley(editSmileys_wink);
    editSmileys_type(edit, QStringLiteral("text"));
    QPointer<QLabel> label = editSmileys_labels(edit).value(0);
    QVERIFY(label);

    QTextCursor all(edit.document());
    all.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    all.mergeCharFormat(bold);

    QVERIFY(label);
    QCOMPARE(editSmileys_images(edit.document()), QStringList { editSmileys_wink });
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, 5, label->height()));
}

void tst_VInputTextEditSmileys::rewrappedTextMovesTheLabel()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.resize(500, 200);
    edit.show();
    edit.setPlainText(QStringLiteral("one two three four five six seven"));
    edit.moveCursor(QTextCursor::End);
    editSmileys_type(edit, QStringLiteral(" "));
    edit.insertSmiley(editSmileys_wink);
    QLabel *label = editSmileys_labels(edit).value(0);
    QVERIFY(label);
    const int position = editSmileys_positions(edit.document(), editSmileys_wink).value(0);
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, position, label->height()));
    const QPoint wide = label->pos();

    edit.resize(120, 200);
    QTRY_COMPARE(label->pos(), editSmileys_labelPlace(edit, position, label->height()));
    QVERIFY(label->y() > wide.y());

    edit.resize(500, 200);
    QTRY_COMPARE(label->pos(), wide);
}

void tst_VInputTextEditSmileys::labelsGoBeforeTheTextIsCleared_data()
{
    QTest::addColumn<bool>("sending");
    QTest::newRow("sending") << true;
    QTest::newRow("clearing") << false;
}

void tst_VInputTextEditSmileys::labelsGoBeforeTheTextIsCleared()
{
    QFETCH(bool, sending);

    VInputSmileyPicker picker;
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.setHighlighter();
    edit.resize(400, 120);
    edit.show();
    editSmileys_type(edit, QStringLiteral("hi "));
    edit.insertSmiley(editSmileys_wink);
    QPointer<QLabel> label = editSmileys_labels(edit).value(0);
    QVERIFY(label);
    QSignalSpy sent(&edit, &VInputTextEdit::sendMessage);

    if (sending)
        edit.sendAndClearContent();
    else
        edit.clearContent();

    QCOMPARE(sent.size(), sending ? 1 : 0);
    if (sending)
        QVERIFY(sent.at(0).at(0).toString().contains(editSmileys_wink));
    QVERIFY(edit.toPlainText().isEmpty());
    QVERIFY(label);
    QVERIFY(!label->parent());
    QVERIFY(!label->isVisible());
    QVERIFY(editSmileys_labels(edit).isEmpty());
    QTRY_VERIFY(!label);

    // Emoticons inserted afterwards start a fresh list.
    edit.insertSmiley(editSmileys_wink);
    QCOMPARE(editSmileys_labels(edit).size(), 1);
    QTRY_COMPARE(editSmileys_labels(edit).first()->pos(),
        editSmileys_labelPlace(edit, 0, editSmileys_labels(edit).first()->height()));
}

void tst_VInputTextEditSmileys::pastedPicturesPassTheSameChecks()
{
    const QString own = ownPicture(QStringLiteral("pasted.png"), pictureBytes(12, 12));
    QVERIFY(!own.isEmpty());
    VInputSmileyPicker picker;
    picker.enableFavorites(false);
    VInputTextEdit edit;
    edit.setSmileyPicker(&picker);
    edit.insertText(QStringLiteral("<p>a <img src=\"%1\" /> b <img src=\"%2\" /> c "
                                   "<img src=\":/quarb-32x32.png\" /></p>")
                        .arg(editSmileys_wink, own));
    QCOMPARE(editSmileys_images(edit.document()), QStringList { editSmileys_wink });
    QCOMPARE(editSmileys_labels(edit).size(), 1);
}

void tst_VInputTextEditSmileys::offlineFormsUseThePickersTable()
{
    VInputSmileyPicker picker;
    VInputTextEdit edit;
    QCOMPARE(
        edit.replaceShortcutsWithSmileys(QStringLiteral("ok :-( ")), QStringLiteral("ok :-( "));
    QCOMPARE(edit.makeOfflineMessage(QStringLiteral("ok <img src=\"%1\" />").arg(editSmileys_sad)),
        QStringLiteral("ok "));

    edit.setSmileyPicker(&picker);
    QCOMPARE(edit.replaceShortcutsWithSmileys(QStringLiteral("ok :-( ")),
        QStringLiteral("ok <img src=\"%1\" /> ").arg(editSmileys_sad));
    QCOMPARE(edit.makeOfflineMessage(QStringLiteral("ok <img src=\"%1\" />").arg(editSmileys_sad)),
        QStringLiteral("ok :-("));

    picker.setEnabled(false);
    QCOMPARE(
        edit.replaceShortcutsWithSmileys(QStringLiteral("ok :-( ")), QStringLiteral("ok :-( "));
}

QTEST_MAIN(tst_VInputTextEditSmileys)
#include "tst_vinputtextedit_smileys.moc"
