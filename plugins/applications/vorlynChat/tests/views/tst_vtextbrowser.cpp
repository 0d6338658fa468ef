// The conversation's output view: entries in two forms, animated pictures played in labels over
// the text, link tooltips, the context menus and the picture actions, with real picture files.

#include "modaltestutil.h"
#include "skintestutil.h"
#include "vcomponentcommunication.h"
#include "vcontactlist.h"
#include "vdir.h"
#include "vmessagebox.h"
#include "vsettings.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vorlyn;

namespace {

// Picks the entry of that text and closes the menu.
void browserTest_choose(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            // Through the menu's own keys, so that exec() answers the chosen entry.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    menu->close();
}

QString browserTest_image(const QString &html)
{
    return QStringLiteral("<img src=\"%1\" />").arg(html);
}

} // namespace

class tst_VTextBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void showsLinkDestinationAsTooltip_data();
    void showsLinkDestinationAsTooltip();
    void plainModeShowsOtherFormAndStoresIt();
    void switchingTwiceKeepsTextAndLabels();
    void animatesOnlyAnimatedPictures();
    void placesFirstEntryOverlaysWithoutParagraphBreak();
    void placesLabelsOverTheirPictures();
    void placesOverlaysWhereverTheCursorIs();
    void replaceShowsAllEntriesAgain();
    void replaceOfNoEntryChangesNothing_data();
    void replaceOfNoEntryChangesNothing();
    void clearRemovesEntriesAndLabels();
    void unreadablePictureIsNotAnimated();
    void notCopyableCarriesNothing();
    void standardMenuEntries_data();
    void standardMenuEntries();
    void correctionEntryAsksForChange();
    void copiesLinkLocation();
    void pictureMenuEntries_data();
    void pictureMenuEntries();
    void showRaisesSlideShowOfPicture();
    void missingPictureGivesNoMenu();
    void builtInSmileyGivesStandardMenu();
    void addsPictureToSmileys_data();
    void addsPictureToSmileys();
    void refusesTooBigSmiley();
    void savesPictureAsJpeg_data();
    void savesPictureAsJpeg();
    void cancelledSaveWritesNothing();

private:
    QString makePicture(const QString &name, int width, int height, const char *format);
    QString makeAnimatedGif(const QString &name, int width, int height);
    // Sends a context menu request at the picture at that document position.
    void requestMenuAtPosition(VTextBrowser *view, int position);
    QStringList smileyFiles() const;

    QTemporaryDir m_dir;
    QString m_resourcePack;
};

void tst_VTextBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(VORLYN_CONVERT)).isExecutable(), "ImageMagick is missing");
    QImage smiley(12, 12, QImage::Format_RGB32);
    smiley.fill(Qt::yellow);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    smiley.save(&buffer, "png");
    m_resourcePack = buildResourcePack(
        m_dir.path(), QStringLiteral("builtin"), { { QStringLiteral("builtin-smiley.png"), png } });
    QVERIFY(!m_resourcePack.isEmpty());
    QVERIFY(QResource::registerResource(m_resourcePack));
}

void tst_VTextBrowser::init()
{
    QDir(VDir::smileysPath(false)).removeRecursively();
    QVERIFY(QDir().mkpath(VDir::myPicturesPath()));
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.beginGroup(QStringLiteral("lastpath"));
    core.remove(QStringLiteral("smiley"));
}

QString tst_VTextBrowser::makePicture(
    const QString &name, int width, int height, const char *format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = m_dir.filePath(name);
    if (!picture.save(path, format))
        return QString();
    return path;
}

QString tst_VTextBrowser::makeAnimatedGif(const QString &name, int width, int height)
{
    const QString path = m_dir.filePath(name);
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    const int code = QProcess::execute(QStringLiteral(VORLYN_CONVERT),
        { QStringLiteral("-size"), size, QStringLiteral("xc:red"), QStringLiteral("xc:blue"),
            QStringLiteral("-set"), QStringLiteral("delay"), QStringLiteral("10"),
            QStringLiteral("-loop"), QStringLiteral("0"), path });
    return code == 0 && QFileInfo::exists(path) ? path : QString();
}

void tst_VTextBrowser::requestMenuAtPosition(VTextBrowser *view, int position)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect rect = view->cursorRect(cursor);
    const QPoint at(rect.left() + 2, rect.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
}

QStringList tst_VTextBrowser::smileyFiles() const
{
    return QDir(VDir::smileysPath(false)).entryList(QDir::Files);
}

void tst_VTextBrowser::showsLinkDestinationAsTooltip_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("web") << QUrl(QStringLiteral("https://Example.ORG/path?q=1"))
                         << QStringLiteral("Open example.org in your web browser.");
    QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://files.example.org/a"))
                         << QStringLiteral("Open files.example.org in your web browser.");
    QTest::newRow("mail") << QUrl(QStringLiteral("mailto:ann@example.org"))
                          << QStringLiteral("Write e-mail to ann@example.org.");
    QTest::newRow("news") << QUrl(QStringLiteral("news:comp.lang"))
                          << QStringLiteral("Write e-mail to comp.lang.");
    QTest::newRow("sip") << QUrl(QStringLiteral("sip:bob@example.org"))
                         << QStringLiteral("Call bob@example.org with vorlyn Phone.");
    QTest::newRow("sips") << QUrl(QStringLiteral("sips:bob@example.org"))
                          << QStringLiteral("Call bob@example.org with vorlyn Phone.");
    QTest::newRow("own link") << QUrl(QStringLiteral("vorlyn://openFile#/tmp/a.png")) << QString();
    QTest::newRow("left the link") << QUrl() << QString();
}

void tst_VTextBrowser::showsLinkDestinationAsTooltip()
{
    QFETCH(QUrl, url);
    QFETCH(QString, tooltip);
    VTextBrowser view;
    view.setToolTip(QStringLiteral("stale"));
    Q_EMIT view.highlighted(url);
    QCOMPARE(view.toolTip(), tooltip);
}

void tst_VTextBrowser::plainModeShowsOtherFormAndStoresIt()
{
    VTextBrowser view;
    view.appendMessage(QStringLiteral("<span>plain words</span>"),
        QStringLiteral("<span style=\"font-weight:700\">plain words</span>"));
    const auto boldAtStart = [&view] {
        QTextCursor cursor(view.document());
        cursor.setPosition(1);
        return cursor.charFormat().fontWeight() > QFont::Normal;
    };
    QVERIFY(boldAtStart());
    view.setPlain(true);
    QVERIFY(view.isPlain());
    QVERIFY(!boldAtStart());
    QCOMPARE(view.toPlainText(), QStringLiteral("plain words"));
    {
        VSettings settings(QStringLiteral("settings"), UserScope);
        settings.beginGroup(QStringLiteral("chat"));
        QCOMPARE(settings.value(QStringLiteral("plain")).toBool(), true);
    }
    // Entries appended later come in plain form as well.
    view.appendMessage(QStringLiteral("second"), QStringLiteral("<b>second</b>"));
    QTextCursor cursor(view.document());
    cursor.setPosition(view.document()->lastBlock().position() + 1);
    QVERIFY(cursor.charFormat().fontWeight() <= QFont::Normal);
    view.setPlain(false);
    QVERIFY(boldAtStart());
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    QCOMPARE(settings.value(QStringLiteral("plain")).toBool(), false);
}

void tst_VTextBrowser::switchingTwiceKeepsTextAndLabels()
{
    const QString gif = makeAnimatedGif(QStringLiteral("twice.gif"), 16, 12);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    view.resize(400, 300);
    view.show();
    view.appendMessage(QStringLiteral("a ") + browserTest_image(gif) + QStringLiteral(" b"),
        QStringLiteral("<i>a ") + browserTest_image(gif) + QStringLiteral(" b</i>"));
    view.appendMessage(QStringLiteral("c"), QStringLiteral("<b>c</b>"));
    const QString text = view.toPlainText();
    const QList<QLabel *> labels = view.m_overlayLabels;
    const QList<int> positions = view.m_overlayPositions;
    QCOMPARE(labels.size(), 1);
    QTextCursor atPicture(view.document());
    atPicture.setPosition(positions.constFirst());
    QTRY_COMPARE(labels.constFirst()->pos().x(), view.cursorRect(atPicture).left());
    const QPoint placed = labels.constFirst()->pos();

    view.setPlain(true);
    view.setPlain(false);
    QCOMPARE(view.toPlainText(), text);
    QCOMPARE(view.m_overlayLabels, labels);
    QCOMPARE(view.m_overlayPositions, positions);
    QTRY_COMPARE(labels.constFirst()->pos(), placed);
}

void tst_VTextBrowser::animatesOnlyAnimatedPictures()
{
    const QString still = makePicture(QStringLiteral("still.png"), 10, 10, "png");
    const QString gif = makeAnimatedGif(QStringLiteral("second.gif"), 20, 14);
    QVERIFY(!still.isEmpty() && !gif.isEmpty());
    VTextBrowser view;
    view.appendMessage(QStringLiteral("first"), QStringLiteral("first"));
    const QString entry = QStringLiteral("x ") + browserTest_image(still) + QStringLiteral(" y ")
        + browserTest_image(gif);
    view.appendMessage(entry, entry);
    QCOMPARE(view.m_overlayLabels.size(), 1);
    const int position = view.m_overlayPositions.constFirst();
    // The overlay sits on the second picture of the entry.
    QTextCursor cursor(view.document());
    cursor.setPosition(position + 1);
    QCOMPARE(cursor.charFormat().toImageFormat().name(), gif);
    QCOMPARE(view.document()->characterAt(position), QChar(QChar::ObjectReplacementCharacter));
    QCOMPARE(view.m_overlayLabels.constFirst()->size(), QSize(20, 14));
    QVERIFY(view.m_overlayLabels.constFirst()->movie());
    QCOMPARE(view.m_overlayLabels.constFirst()->parentWidget(), view.viewport());
}

void tst_VTextBrowser::placesFirstEntryOverlaysWithoutParagraphBreak()
{
    const QString gif = makeAnimatedGif(QStringLiteral("first.gif"), 8, 8);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    const QString entry = QStringLiteral("ab") + browserTest_image(gif);
    view.appendMessage(entry, entry);
    QCOMPARE(view.m_overlayPositions, QList<int>({ 2 }));
    view.appendMessage(entry, entry);
    // "ab" + picture, the paragraph break, "ab": the second picture is at 3 + 1 + 2.
    QCOMPARE(view.m_overlayPositions, QList<int>({ 2, 6 }));
    QCOMPARE(view.document()->characterAt(6), QChar(QChar::ObjectReplacementCharacter));
}

void tst_VTextBrowser::placesLabelsOverTheirPictures()
{
    const QString gif = makeAnimatedGif(QStringLiteral("placed.gif"), 16, 16);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    for (int i = 0; i < 3; ++i) {
        const QString entry = QStringLiteral("line %1 ").arg(i) + browserTest_image(gif);
        view.appendMessage(entry, entry);
    }
    QCOMPARE(view.m_overlayLabels.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QTextCursor cursor(view.document());
        cursor.setPosition(view.m_overlayPositions.at(i));
        const QRect rect = view.cursorRect(cursor);
        QLabel *label = view.m_overlayLabels.at(i);
        QTRY_COMPARE(
            label->pos(), QPoint(rect.left(), rect.top() + rect.height() - label->height() - 4));
    }
    // A resize places them again.
    QSignalSpy resized(&view, qOverload<>(&VTextBrowser::resize));
    view.resize(120, 200);
    QTRY_VERIFY(!resized.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QTextCursor cursor(view.document());
        cursor.setPosition(view.m_overlayPositions.at(i));
        QLabel *label = view.m_overlayLabels.at(i);
        QTRY_COMPARE(label->pos().x(), view.cursorRect(cursor).left());
    }
}

void tst_VTextBrowser::placesOverlaysWhereverTheCursorIs()
{
    const QString gif = makeAnimatedGif(QStringLiteral("cursor.gif"), 8, 8);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    view.appendMessage(QStringLiteral("some earlier words"), QStringLiteral("some earlier words"));
    // The user clicked into the earlier text.
    QTextCursor cursor = view.textCursor();
    cursor.setPosition(3);
    view.setTextCursor(cursor);
    const QString entry = QStringLiteral("ab") + browserTest_image(gif);
    view.appendMessage(entry, entry);
    QCOMPARE(view.m_overlayPositions.size(), 1);
    const int position = view.m_overlayPositions.constFirst();
    QCOMPARE(view.document()->characterAt(position), QChar(QChar::ObjectReplacementCharacter));
    QCOMPARE(position, 18 + 1 + 2);
}

void tst_VTextBrowser::replaceOfNoEntryChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 2;
}

void tst_VTextBrowser::replaceOfNoEntryChangesNothing()
{
    QFETCH(int, index);
    VTextBrowser view;
    view.appendMessage(QStringLiteral("one"), QStringLiteral("one"));
    view.appendMessage(QStringLiteral("two"), QStringLiteral("two"));
    view.replaceMessage(index, QStringLiteral("x"), QStringLiteral("x"));
    QCOMPARE(view.messageCount(), 2);
    QCOMPARE(view.toPlainText(), QStringLiteral("one\ntwo"));
}

void tst_VTextBrowser::replaceShowsAllEntriesAgain()
{
    const QString gif = makeAnimatedGif(QStringLiteral("replace.gif"), 8, 8);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    view.appendMessage(QStringLiteral("one"), QStringLiteral("one"));
    const QString entry = QStringLiteral("two") + browserTest_image(gif);
    view.appendMessage(entry, entry);
    QPointer<QLabel> before = view.m_overlayLabels.constFirst();
    view.replaceMessage(0, QStringLiteral("uno"), QStringLiteral("<b>uno</b>"));
    QCOMPARE(view.messageCount(), 2);
    QCOMPARE(
        view.toPlainText(), QStringLiteral("uno\ntwo") + QChar(QChar::ObjectReplacementCharacter));
    QVERIFY(before.isNull());
    QCOMPARE(view.m_overlayLabels.size(), 1);
    QCOMPARE(view.m_overlayPositions, QList<int>({ 7 }));
    // A picture entry shows its own HTML now and its forms when shown again.
    view.appendPictureEntry(
        QStringLiteral("shown now"), QStringLiteral("later"), QStringLiteral("<b>later</b>"));
    QCOMPARE(view.messageCount(), 3);
    QVERIFY(view.toPlainText().endsWith(QStringLiteral("shown now")));
    view.replaceMessage(1, QStringLiteral("dos"), QStringLiteral("dos"));
    QCOMPARE(view.toPlainText(), QStringLiteral("uno\ndos\nlater"));
    QVERIFY(view.m_overlayLabels.isEmpty());
}

void tst_VTextBrowser::clearRemovesEntriesAndLabels()
{
    const QString gif = makeAnimatedGif(QStringLiteral("clear.gif"), 8, 8);
    QVERIFY(!gif.isEmpty());
    VTextBrowser view;
    const QString entry = browserTest_image(gif);
    view.appendMessage(entry, entry);
    QPointer<QLabel> label = view.m_overlayLabels.constFirst();
    QPointer<QMovie> movie = label->movie();
    view.clearMessages();
    QCOMPARE(view.messageCount(), 0);
    QVERIFY(view.toPlainText().isEmpty());
    QVERIFY(label.isNull());
    QVERIFY(view.m_overlayPositions.isEmpty());
    // The movie does not go on playing for nobody.
    QTRY_VERIFY(movie.isNull());
    view.appendMessage(entry, entry);
    QCOMPARE(view.m_overlayPositions, QList<int>({ 0 }));
}

void tst_VTextBrowser::unreadablePictureIsNotAnimated()
{
    VTextBrowser view;
    const QString missing = m_dir.filePath(QStringLiteral("missing.gif"));
    const QString notPicture = m_dir.filePath(QStringLiteral("text.gif"));
    QFile file(notPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    const QString entry = browserTest_image(missing) + browserTest_image(notPicture)
        + QStringLiteral("<img src=\"unterminated");
    view.appendMessage(entry, entry);
    QVERIFY(view.m_overlayLabels.isEmpty());
    QCOMPARE(view.messageCount(), 1);
}

void tst_VTextBrowser::notCopyableCarriesNothing()
{
    VTextBrowser view;
    view.appendMessage(QStringLiteral("secret"), QStringLiteral("secret"));
    view.selectAll();
    std::unique_ptr<QMimeData> copied(view.createMimeDataFromSelection());
    QCOMPARE(copied->text(), QStringLiteral("secret"));
    view.setProperty("copyable", false);
    QVERIFY(!view.isCopyable());
    std::unique_ptr<QMimeData> empty(view.createMimeDataFromSelection());
    QVERIFY(empty->formats().isEmpty());
}

void tst_VTextBrowser::standardMenuEntries_data()
{
    QTest::addColumn<bool>("correction");
    QTest::addColumn<QStringList>("entries");
    const QStringList standard { QStringLiteral("&Copy"), QStringLiteral("Copy &Link Location"),
        QStringLiteral("-"), QStringLiteral("&Select All") };
    QTest::newRow("plain") << false << standard;
    QTest::newRow("correction") << true
                                << (QStringList(standard)
                                       << QStringLiteral("Change your last &message"));
}

void tst_VTextBrowser::standardMenuEntries()
{
    QFETCH(bool, correction);
    QFETCH(QStringList, entries);
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setCorrectionEnabled(correction);
    QStringList shown;
    QList<bool> enabled;
    const auto openMenu = [&] {
        whenMenuShows([&](QMenu *menu) {
            shown = menuEntries(menu);
            enabled.clear();
            for (QAction *action : menu->actions())
                enabled.append(action->isEnabled());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        QCoreApplication::sendEvent(view.viewport(), &event);
    };
    openMenu();
    QCOMPARE(shown, entries);
    // Empty view: nothing to copy or select.
    QCOMPARE(enabled.at(0), false);
    QCOMPARE(enabled.at(1), false);
    QCOMPARE(enabled.at(3), false);

    view.appendMessage(QStringLiteral("words"), QStringLiteral("words"));
    view.selectAll();
    openMenu();
    QCOMPARE(enabled.at(0), true);
    QCOMPARE(enabled.at(3), true);
}

void tst_VTextBrowser::correctionEntryAsksForChange()
{
    VTextBrowser view;
    view.setCorrectionEnabled(true);
    QSignalSpy asked(&view, &VTextBrowser::sendChangeLastMessage);
    whenMenuShows(
        [](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Change your last &message")); });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
    QCoreApplication::sendEvent(view.viewport(), &event);
    QCOMPARE(asked.size(), 1);
}

void tst_VTextBrowser::copiesLinkLocation()
{
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.appendMessage(QStringLiteral("<a href=\"https://example.org/x\">a link here</a>"),
        QStringLiteral("<a href=\"https://example.org/x\">a link here</a>"));
    QApplication::clipboard()->clear();
    QTextCursor cursor(view.document());
    cursor.setPosition(3);
    const QPoint at = view.cursorRect(cursor).center();
    bool linkEnabled = false;
    whenMenuShows([&](QMenu *menu) {
        linkEnabled = menu->actions().at(1)->isEnabled();
        browserTest_choose(menu, QStringLiteral("Copy &Link Location"));
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view.viewport(), &event);
    QVERIFY(linkEnabled);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://example.org/x"));
}

void tst_VTextBrowser::pictureMenuEntries_data()
{
    QTest::addColumn<bool>("slideshow");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("picture") << false
                             << QStringList { QStringLiteral("Add Smiley"),
                                    QStringLiteral("Save Image as...") };
    QTest::newRow("slide show") << true
                                << QStringList { QStringLiteral("Show"),
                                       QStringLiteral("Add Smiley"),
                                       QStringLiteral("Save Image as..."),
                                       QStringLiteral("Show in file browser") };
}

void tst_VTextBrowser::pictureMenuEntries()
{
    QFETCH(bool, slideshow);
    QFETCH(QStringList, entries);
    const QString picture = makePicture(QStringLiteral("menu.png"), 30, 20, "png");
    QVERIFY(!picture.isEmpty());
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html = slideshow
        ? QStringLiteral("<a href=\"vorlyn://openSlideshow#%1+17+18\"><img src=\"%1\" /></a>")
              .arg(picture)
        : browserTest_image(picture);
    view.appendMessage(QStringLiteral("ab") + html, QStringLiteral("ab") + html);
    QStringList shown;
    whenMenuShows([&](QMenu *menu) {
        shown = menuEntries(menu);
        menu->close();
    });
    requestMenuAtPosition(&view, 2);
    QCOMPARE(shown, entries);

    // Without picture saving the same place gives the standard menu.
    view.setSaveableImages(false);
    whenMenuShows([&](QMenu *menu) {
        shown = menuEntries(menu);
        menu->close();
    });
    requestMenuAtPosition(&view, 2);
    QCOMPARE(shown.constFirst(), QStringLiteral("&Copy"));
}

void tst_VTextBrowser::showRaisesSlideShowOfPicture()
{
    const QString picture = makePicture(QStringLiteral("slides.png"), 30, 20, "png");
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html
        = QStringLiteral("<a href=\"vorlyn://openSlideshow#%1+17+18\"><img src=\"%1\" /></a>")
              .arg(picture);
    view.appendMessage(html, html);
    QSignalSpy shown(
        VComponentCommunication::instance(), &VComponentCommunication::activateSingleScreenshoot);
    whenMenuShows([](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Show")); });
    requestMenuAtPosition(&view, 0);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().at(1).toString(), picture);
    const VContactList contacts = shown.constFirst().at(0).value<VContactList>();
    QCOMPARE(contacts, VContactList({ VContact(17), VContact(18) }));
}

void tst_VTextBrowser::missingPictureGivesNoMenu()
{
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html = browserTest_image(m_dir.filePath(QStringLiteral("gone.png")));
    view.appendMessage(html, html);
    bool opened = false;
    whenMenuShows([&](QMenu *menu) {
        opened = true;
        menu->close();
    });
    // A menu would run its own loop here until the watcher closed it.
    requestMenuAtPosition(&view, 0);
    QVERIFY(!opened);
    // Text beside no picture still has the standard menu.
    view.appendMessage(QStringLiteral("words words"), QStringLiteral("words words"));
    requestMenuAtPosition(&view, 5);
    QVERIFY(opened);
}

void tst_VTextBrowser::builtInSmileyGivesStandardMenu()
{
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html = browserTest_image(QStringLiteral(":/builtin-smiley.png"));
    view.appendMessage(html, html);
    QStringList shown;
    whenMenuShows([&](QMenu *menu) {
        shown = menuEntries(menu);
        menu->close();
    });
    requestMenuAtPosition(&view, 0);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.constFirst(), QStringLiteral("&Copy"));
}

void tst_VTextBrowser::addsPictureToSmileys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("wide png is scaled") << QStringLiteral("wide") << QSize(200, 75);
    QTest::newRow("high bmp is scaled") << QStringLiteral("high") << QSize(50, 200);
    QTest::newRow("small jpeg") << QStringLiteral("small") << QSize(40, 30);
    QTest::newRow("animated gif kept") << QStringLiteral("gif") << QSize(300, 20);
    QTest::newRow("mng kept as it came") << QStringLiteral("mng") << QSize(16, 12);
    QTest::newRow("no picture") << QStringLiteral("text") << QSize();
}

void tst_VTextBrowser::addsPictureToSmileys()
{
    QFETCH(QString, kind);
    QFETCH(QSize, stored);
    QString picture;
    if (kind == QLatin1String("wide"))
        picture = makePicture(QStringLiteral("wide.png"), 800, 300, "png");
    else if (kind == QLatin1String("high"))
        picture = makePicture(QStringLiteral("high.bmp"), 100, 400, "bmp");
    else if (kind == QLatin1String("small"))
        picture = makePicture(QStringLiteral("small.jpg"), 40, 30, "jpg");
    else if (kind == QLatin1String("gif"))
        picture = makeAnimatedGif(QStringLiteral("big.gif"), 300, 20);
    else if (kind == QLatin1String("mng")) {
        picture = m_dir.filePath(QStringLiteral("a.mng"));
        QCOMPARE(QProcess::execute(QStringLiteral(VORLYN_CONVERT),
                     { QStringLiteral("-size"), QStringLiteral("16x12"), QStringLiteral("xc:red"),
                         picture }),
            0);
    } else {
        picture = m_dir.filePath(QStringLiteral("digits"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("123456789");
    }
    QVERIFY(QFileInfo::exists(picture));
    QFile original(picture);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray originalBytes = original.readAll();

    VTextBrowser view;
    view.resize(400, 300);
    view.show();
    view.setSaveableImages(true);
    // The picture is not shown from the text here; the context menu finds it by its source.
    const QString html = browserTest_image(picture);
    view.appendMessage(html, html);
    QVERIFY(view.document()->characterAt(0) == QChar(QChar::ObjectReplacementCharacter));
    const QStringList temporaryBefore
        = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    whenMenuShows([](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Add Smiley")); });
    requestMenuAtPosition(&view, 0);
    // The scaled copy's temporary file and folder are gone.
    QCOMPARE(
        QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), temporaryBefore);

    const QStringList files = smileyFiles();
    QCOMPARE(files.size(), 1);
    QFile copy(QDir(VDir::smileysPath(false)).filePath(files.constFirst()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    QCOMPARE(files.constFirst(), QString::number(qChecksum(bytes, Qt::ChecksumIso3309)));
    if (kind == QLatin1String("text")) {
        QCOMPARE(files.constFirst(), QStringLiteral("36974"));
        QCOMPARE(bytes, originalBytes);
        return;
    }
    if (kind == QLatin1String("gif") || kind == QLatin1String("mng"))
        QCOMPARE(bytes, originalBytes);
    QCOMPARE(QImage::fromData(bytes).size(), stored);
    // Adding the same picture again stores nothing new; no temporary copy stays behind.
    whenMenuShows([](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Add Smiley")); });
    requestMenuAtPosition(&view, 0);
    QCOMPARE(smileyFiles(), files);
}

void tst_VTextBrowser::refusesTooBigSmiley()
{
    // 200 x 200 RGB as BMP is about 117 KiB.
    QImage noise(200, 200, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    const QString picture = m_dir.filePath(QStringLiteral("noise.bmp"));
    QVERIFY(noise.save(picture, "bmp"));

    QWidget grandparent;
    QWidget parent(&grandparent);
    auto *view = new VTextBrowser(&parent);
    view->resize(400, 300);
    grandparent.show();
    view->setSaveableImages(true);
    const QString html = browserTest_image(picture);
    view->appendMessage(html, html);
    QString title;
    QString text;
    QWidget *boxParent = nullptr;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        boxParent = box->parentWidget();
        box->accept();
    });
    whenMenuShows([](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Add Smiley")); });
    requestMenuAtPosition(view, 0);
    QCOMPARE(title, QStringLiteral("Vorlyn"));
    QCOMPARE(
        text, QStringLiteral("The selected pixmap is bigger than 100kb and will not be selected."));
    QCOMPARE(boxParent, &grandparent);
    QVERIFY(smileyFiles().isEmpty());
}

void tst_VTextBrowser::savesPictureAsJpeg_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no suffix") << QStringLiteral("a") << QStringLiteral("a.jpg");
    QTest::newRow("jpg") << QStringLiteral("b.jpg") << QStringLiteral("b.jpg");
    QTest::newRow("jpeg") << QStringLiteral("c.jpeg") << QStringLiteral("c.jpeg");
    QTest::newRow("upper case") << QStringLiteral("d.JPG") << QStringLiteral("d.JPG.jpg");
}

void tst_VTextBrowser::savesPictureAsJpeg()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    const QString picture = makePicture(QStringLiteral("save.png"), 30, 20, "png");
    QTemporaryDir target;
    QVERIFY(target.isValid());
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html = browserTest_image(picture);
    view.appendMessage(html, html);
    QString title;
    QString proposed;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        proposed = dialog->selectedFiles().value(0);
        dialog->selectFile(target.filePath(chosen));
        static_cast<QDialog *>(dialog)->accept();
    });
    whenMenuShows(
        [](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Save Image as...")); });
    requestMenuAtPosition(&view, 0);
    QCOMPARE(title, QStringLiteral("Save Smiley as..."));
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("save.png"));
    QCOMPARE(
        QFileInfo(proposed).absolutePath(), QFileInfo(VDir::myPicturesPath()).absoluteFilePath());
    const QString path = target.filePath(written);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(30, 20));
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.beginGroup(QStringLiteral("lastpath"));
    QCOMPARE(core.value(QStringLiteral("smiley")).toString(), target.path());
}

void tst_VTextBrowser::cancelledSaveWritesNothing()
{
    const QString picture = makePicture(QStringLiteral("cancel.png"), 30, 20, "png");
    VTextBrowser view;
    view.resize(300, 200);
    view.show();
    view.setSaveableImages(true);
    const QString html = browserTest_image(picture);
    view.appendMessage(html, html);
    bool asked = false;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    whenMenuShows(
        [](QMenu *menu) { browserTest_choose(menu, QStringLiteral("Save Image as...")); });
    requestMenuAtPosition(&view, 0);
    QVERIFY(asked);
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.beginGroup(QStringLiteral("lastpath"));
    QVERIFY(!core.contains(QStringLiteral("smiley")));
}

QTEST_MAIN(tst_VTextBrowser)
#include "tst_vtextbrowser.moc"
