// Emoticon theme sections: reading a theme's description and resource pack, the shortcut and
// sound tables, the grid of cells, and the user's own emoticons from the favourites store.
#include "smileytestutil.h"
#include "vdir.h"
#include "vinputsmiley.h"
#include "vinputsmileyframe.h"
#include "vsmileystore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QMovie>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>

using vorlyn::VDir;
using vorlyn::VInputSmiley;
using vorlyn::VInputSmileyFrame;
using vorlyn::VSmileyStore;
using namespace smileytest;

namespace {

// Each theme gets a name of its own: resource packs stay registered for the whole process.
QString frameTest_newTheme()
{
    static int count = 0;
    return QStringLiteral("theme%1").arg(++count);
}

QString frameTest_root()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/smileys");
}

QByteArray frameTest_image(const QString &theme, const QString &name, const QString &shortcut,
    const QString &extra = QString())
{
    return QStringLiteral(
        "<image id=\"1\" name=\":/smileys/%1/%2\" tr=\"%2 name\" shortcut=\"%3\" %4/>")
        .arg(theme, name, shortcut, extra)
        .toUtf8();
}

QGridLayout *frameTest_grid(VInputSmileyFrame *frame)
{
    return frame->findChild<QGridLayout *>();
}

} // namespace

class tst_VInputSmileyFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void titleComesFromTheDescription_data();
    void titleComesFromTheDescription();
    void malformedDescriptionRegistersNoPictures();
    void cellsFillTenColumns();
    void shortcutsMapToThePicture_data();
    void shortcutsMapToThePicture();
    void laterThemeWinsAndDefaultResets();
    void soundsAreKeptPerFrame();
    void emptyThemeNameLoadsNothing();
    void clickOnACellReportsItsPicture();
    void clickOnTheHeaderFoldsTheTheme();
    void favouritesShowTheCheckedStoreFiles();
    void favouritesReloadDropsTheOldCells();
};

void tst_VInputSmileyFrame::init()
{
    QDir(frameTest_root()).removeRecursively();
    QDir(VDir::smileysPath(false)).removeRecursively();
    QVERIFY(QDir().mkpath(frameTest_root()));
}

void tst_VInputSmileyFrame::cleanup()
{
    QDir(frameTest_root()).removeRecursively();
    QDir(VDir::smileysPath(false)).removeRecursively();
}

void tst_VInputSmileyFrame::titleComesFromTheDescription_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("cells");
    QTest::newRow("name and author")
        << QByteArray("<smileys><name>A</name><author>B</author></smileys>")
        << QStringLiteral("A - B") << 0;
    QTest::newRow("author before name")
        << QByteArray("<smileys><author>B</author><name>A</name></smileys>") << QStringLiteral("A")
        << 0;
    QTest::newRow("empty author") << QByteArray("<smileys><name>A</name><author/></smileys>")
                                  << QStringLiteral("A") << 0;
    QTest::newRow("element names in any case")
        << QByteArray("<x><NAME>A</NAME><Author>B</Author><IMAGE name=\":/x\"/></x>")
        << QStringLiteral("A - B") << 1;
    QTest::newRow("no name") << QByteArray("<smileys><image name=\":/x\"/></smileys>") << QString()
                             << 1;
    QTest::newRow("bytes read as Latin-1")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><s><name>Caf\xc3\xa9</name></s>")
        << QStringLiteral("Caf\u00c3\u00a9") << 0;
    QTest::newRow("nested elements are not read")
        << QByteArray("<s><group><name>Inner</name></group><name>Outer</name></s>")
        << QStringLiteral("Outer") << 0;
    QTest::newRow("malformed") << QByteArray("<smileys><name>A</name>") << QStringLiteral("No Name")
                               << 0;
    QTest::newRow("not XML") << QByteArray("\x89PNG garbage") << QStringLiteral("No Name") << 0;
    QTest::newRow("no description") << QByteArray() << QStringLiteral("No Name") << 0;
}

void tst_VInputSmileyFrame::titleComesFromTheDescription()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, title);
    QFETCH(int, cells);
    const QString theme = frameTest_newTheme();
    QVERIFY(buildTheme(frameTest_root(), theme, xml, {}));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    QCOMPARE(frame.title(), title);
    QCOMPARE(frame.smileys().size(), cells);
}

void tst_VInputSmileyFrame::malformedDescriptionRegistersNoPictures()
{
    const QString theme = frameTest_newTheme();
    const QByteArray xml = "<smileys><name>Broken</name>" + frameTest_image(theme, "a.png", ":-)");
    QVERIFY(buildTheme(
        frameTest_root(), theme, xml, { { QStringLiteral("a.png"), pictureBytes(20, 20) } }));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    QCOMPARE(frame.title(), QStringLiteral("No Name"));
    QVERIFY(!QFile::exists(QStringLiteral(":/smileys/%1/a.png").arg(theme)));
    QVERIFY(VSmileyStore::shortcutTable().value(QStringLiteral(":-)"))
        != QStringLiteral(":/smileys/%1/a.png").arg(theme));
}

void tst_VInputSmileyFrame::cellsFillTenColumns()
{
    const QString theme = frameTest_newTheme();
    QByteArray xml = "<smileys><name>Many</name>";
    QList<std::pair<QString, QByteArray>> pictures;
    for (int i = 0; i < 12; ++i) {
        const QString name = QStringLiteral("p%1.png").arg(i);
        xml += frameTest_image(theme, name, QStringLiteral("(p%1) (q%1)").arg(i));
        // A wide picture: fitted into 24 x 24 keeping its shape.
        pictures.append({ name, pictureBytes(48, 24) });
    }
    xml += "</smileys>";
    QVERIFY(buildTheme(frameTest_root(), theme, xml, pictures));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    const QList<VInputSmiley *> cells = frame.smileys();
    QCOMPARE(cells.size(), 12);
    QGridLayout *grid = frameTest_grid(&frame);
    for (int i = 0; i < cells.size(); ++i) {
        VInputSmiley *cell = cells.at(i);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, i / 10);
        QCOMPARE(column, i % 10);
        QCOMPARE(cell->res(), QStringLiteral(":/smileys/%1/p%2.png").arg(theme).arg(i));
        QCOMPARE(cell->toolTipHeader(), QStringLiteral("p%1.png name").arg(i));
        QCOMPARE(cell->toolTip(), QStringLiteral("(p%1) (q%1)").arg(i));
        QCOMPARE(cell->size(), QSize(26, 26));
        QCOMPARE(cell->minimumSize(), QSize(26, 26));
        QCOMPARE(cell->maximumSize(), QSize(26, 26));
        QCOMPARE(cell->pixmap().size(), QSize(24, 12));
    }
}

void tst_VInputSmileyFrame::shortcutsMapToThePicture_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("one") << QStringLiteral("shortcut=\":-)\"")
                         << QStringList { QStringLiteral(":-)") };
    QTest::newRow("several") << QStringLiteral("shortcut=\":-) :)\"")
                             << QStringList { QStringLiteral(":-)"), QStringLiteral(":)") };
    QTest::newRow("further shortcuts")
        << QStringLiteral("shortcut=\":)\" shortcutex=\"(smile) (s)\"")
        << QStringList { QStringLiteral(":)"), QStringLiteral("(smile)"), QStringLiteral("(s)") };
    QTest::newRow("empty shortcut maps the empty text")
        << QStringLiteral("shortcut=\"\"") << QStringList { QString() };
    QTest::newRow("missing shortcut maps the empty text") << QString() << QStringList { QString() };
    QTest::newRow("two blanks give an empty shortcut") << QStringLiteral(
        "shortcut=\"a  b\"") << QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") };
}

void tst_VInputSmileyFrame::shortcutsMapToThePicture()
{
    QFETCH(QString, attributes);
    QFETCH(QStringList, found);
    const QString theme = frameTest_newTheme();
    const QString res = QStringLiteral(":/smileys/%1/s.png").arg(theme);
    const QByteArray xml = "<smileys><name>S</name><image name=\"" + res.toUtf8() + "\" "
        + attributes.toUtf8() + "/></smileys>";
    QVERIFY(buildTheme(
        frameTest_root(), theme, xml, { { QStringLiteral("s.png"), pictureBytes(20, 20) } }));
    VSmileyStore::shortcutTable().clear();
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    QCOMPARE(VSmileyStore::shortcutTable().size(), found.size());
    for (const QString &shortcut : std::as_const(found))
        QCOMPARE(VSmileyStore::shortcutTable().value(shortcut, QStringLiteral("none")), res);
}

void tst_VInputSmileyFrame::laterThemeWinsAndDefaultResets()
{
    const QString first = frameTest_newTheme();
    const QString second = frameTest_newTheme();
    QVERIFY(buildTheme(frameTest_root(), first,
        "<s><name>1</name>" + frameTest_image(first, "a.png", "(x) (only1)") + "</s>", {}));
    QVERIFY(buildTheme(frameTest_root(), second,
        "<s><name>2</name>" + frameTest_image(second, "b.png", "(x)")
            + frameTest_image(second, "c.png", "(x)") + "</s>",
        {}));
    QVERIFY(buildTheme(frameTest_root(), QStringLiteral("default"),
        "<s><name>D</name>" + frameTest_image(QStringLiteral("default"), "d.png", "(d)") + "</s>",
        {}));
    VInputSmileyFrame one;
    one.setTheme(first);
    VInputSmileyFrame two;
    two.setTheme(second);
    // The theme loaded later wins; inside a theme the later image wins.
    QCOMPARE(VSmileyStore::shortcutTable().value(QStringLiteral("(x)")),
        QStringLiteral(":/smileys/%1/c.png").arg(second));
    QCOMPARE(VSmileyStore::shortcutTable().value(QStringLiteral("(only1)")),
        QStringLiteral(":/smileys/%1/a.png").arg(first));
    VInputSmileyFrame defaultFrame;
    defaultFrame.setTheme(QStringLiteral("default"));
    QCOMPARE(VSmileyStore::shortcutTable().keys(), QStringList { QStringLiteral("(d)") });
}

void tst_VInputSmileyFrame::soundsAreKeptPerFrame()
{
    const QString theme = frameTest_newTheme();
    QVERIFY(buildTheme(frameTest_root(), theme,
        "<s>" + frameTest_image(theme, "a.png", "(a)", QStringLiteral("sound=\"ding.wav\""))
            + frameTest_image(theme, "b.png", "(b)") + "</s>",
        {}));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    QCOMPARE(frame.soundFromImage(QStringLiteral(":/smileys/%1/a.png").arg(theme)),
        QStringLiteral("ding.wav"));
    QCOMPARE(frame.soundFromImage(QStringLiteral(":/smileys/%1/b.png").arg(theme)), QString());
}

void tst_VInputSmileyFrame::emptyThemeNameLoadsNothing()
{
    VInputSmileyFrame frame;
    QTest::ignoreMessage(QtDebugMsg,
        QRegularExpression(QStringLiteral("Smiley theme name is empty and cannot be loaded.")));
    frame.setTheme(QString());
    QCOMPARE(frame.title(), QStringLiteral("No Name"));
    QVERIFY(frame.smileys().isEmpty());
}

void tst_VInputSmileyFrame::clickOnACellReportsItsPicture()
{
    const QString theme = frameTest_newTheme();
    QVERIFY(
        buildTheme(frameTest_root(), theme, "<s>" + frameTest_image(theme, "a.png", "(a)") + "</s>",
            { { QStringLiteral("a.png"), pictureBytes(20, 20) } }));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    frame.show();
    QSignalSpy spy(&frame, &VInputSmileyFrame::clicked);
    VInputSmiley *cell = frame.smileys().value(0);
    QVERIFY(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral(":/smileys/%1/a.png").arg(theme));
    QCOMPARE(spy.first().at(1).toString(), theme);
    // A press that ends outside the cell is no click.
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(cell, Qt::RightButton);
    QTest::qWait(100);
    QCOMPARE(spy.count(), 1);
}

void tst_VInputSmileyFrame::clickOnTheHeaderFoldsTheTheme()
{
    const QString theme = frameTest_newTheme();
    QVERIFY(buildTheme(
        frameTest_root(), theme, "<s>" + frameTest_image(theme, "a.png", "(a)") + "</s>", {}));
    VInputSmileyFrame frame;
    frame.setTheme(theme);
    frame.show();
    VInputSmiley *cell = frame.smileys().value(0);
    QVERIFY(cell);
    QWidget *header = frame.findChild<vorlyn::VInputSmileyClass *>();
    QVERIFY(header);
    QCOMPARE(header->height(), 24);
    QTest::mouseClick(header, Qt::LeftButton);
    QTRY_VERIFY(!cell->isVisible());
    QTest::mouseClick(header, Qt::LeftButton);
    QTRY_VERIFY(cell->isVisible());
}

void tst_VInputSmileyFrame::favouritesShowTheCheckedStoreFiles()
{
    const QString store = VDir::smileysPath(true);
    const QString still = storeBytes(store, pictureBytes(48, 48));
    const QByteArray gif = animatedGif(store, 30);
    QVERIFY(!gif.isEmpty());
    const QString animated = storeBytes(store, gif);
    QVERIFY(writeBytes(store + QStringLiteral("/renamed.png"), pictureBytes(10, 10)));
    const QString tooLarge = storeBytes(store, pictureBytes(201, 20));

    VInputSmileyFrame frame;
    QSignalSpy added(&frame, &VInputSmileyFrame::add);
    QSignalSpy hid(&frame, &VInputSmileyFrame::hid);
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("is not saved with right hash")));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("is bigger than 200 x 200 px")));
    frame.setTheme(QStringLiteral("favorites"));
    QCOMPARE(frame.title(), QStringLiteral("My Emoticons"));
    QMap<QString, VInputSmiley *> cells;
    for (VInputSmiley *cell : frame.smileys())
        cells.insert(cell->res(), cell);
    QStringList expected { animated, still };
    expected.sort();
    QCOMPARE(QStringList(cells.keys()), expected);
    Q_UNUSED(tooLarge);
    QVERIFY(cells.value(animated)->movie());
    QCOMPARE(cells.value(animated)->movie()->scaledSize(), QSize(24, 24));
    QVERIFY(!cells.value(still)->movie());
    QCOMPARE(cells.value(still)->pixmap().size(), QSize(24, 24));
    QCOMPARE(cells.value(still)->toolTipHeader(), QString());
    // Fewer than ten files: a spacer after the last cell keeps the cells to the left.
    QGridLayout *grid = frameTest_grid(&frame);
    int spacers = 0;
    for (int i = 0; i < grid->count(); ++i) {
        if (grid->itemAt(i)->spacerItem()) {
            ++spacers;
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row, 0);
            QCOMPARE(column, 2);
        }
    }
    QCOMPARE(spacers, 1);
    // The cells' own requests reach the frame.
    Q_EMIT cells.value(still)->add();
    Q_EMIT cells.value(still)->hid();
    QCOMPARE(added.count(), 1);
    QCOMPARE(hid.count(), 1);
}

void tst_VInputSmileyFrame::favouritesReloadDropsTheOldCells()
{
    const QString store = VDir::smileysPath(true);
    QStringList paths;
    for (int i = 0; i < 11; ++i)
        paths.append(storeBytes(store, pictureBytes(10 + i, 10)));
    VInputSmileyFrame frame;
    frame.setTheme(QStringLiteral("favorites"));
    QCOMPARE(frame.smileys().size(), 11);
    QPointer<VInputSmiley> old = frame.smileys().constFirst();
    QGridLayout *grid = frameTest_grid(&frame);
    for (int i = 0; i < grid->count(); ++i)
        QVERIFY(!grid->itemAt(i)->spacerItem());
    QVERIFY(VSmileyStore::removeFavourite(paths.takeFirst()));
    frame.setTheme(QStringLiteral("favorites"));
    QVERIFY(old.isNull());
    QCOMPARE(frame.smileys().size(), 10);
}

QTEST_MAIN(tst_VInputSmileyFrame)
#include "tst_vinputsmileyframe.moc"
