// The emoticon picker: its sections, lookups, the click path, the user's own emoticons with
// their context menu, the tool tip and enlarged views, and adding a picture from a file.
#include "modaltestutil.h"
#include "smileytestutil.h"
#include "vcontactavatarzoom.h"
#include "vdir.h"
#include "vinputsmiley.h"
#include "vinputsmileyframe.h"
#include "vinputsmileypicker.h"
#include "vmenuitem.h"
#include "vmessagebox.h"
#include "vmoviezoom.h"
#include "vsmileystore.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace vorlyn;
using namespace smileytest;

namespace {

QString pickerTest_root()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/smileys");
}

QString pickerTest_newTheme()
{
    static int count = 0;
    return QStringLiteral("pick%1").arg(++count);
}

QByteArray pickerTest_theme(const QString &title, const QString &theme,
    const QList<std::pair<QString, QString>> &images, const QString &sound = QString())
{
    QByteArray xml = "<smileys><name>" + title.toUtf8() + "</name>";
    for (const auto &[name, shortcut] : images) {
        xml += QStringLiteral(
            "<image name=\":/smileys/%1/%2\" tr=\"%2 tip\" shortcut=\"%3\" sound=\"%4\"/>")
                   .arg(theme, name, shortcut, sound)
                   .toUtf8();
    }
    return xml + "</smileys>";
}

VInputSmiley *pickerTest_cell(VInputSmileyFrame *frame, const QString &res)
{
    for (VInputSmiley *cell : frame->smileys()) {
        if (cell->res() == res)
            return cell;
    }
    return nullptr;
}

} // namespace

class tst_VInputSmileyPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sectionsComeInThemeOrder();
    void withoutDefaultThemeNoSoundIsFound();
    void programFolderWithoutSmileysShowsItsFolders();
    void shortcutOfTwoThemesResolvesToTheLaterOne();
    void choosingInsertsAndCloses();
    void favouritesCanBeSwitchedOff();
    void themeEmoticonHasNoContextMenu();
    void removeEntryDeletesTheFavourite();
    void addEntryOpensTheFileDialog();
    void toolTipShowsNameAndShortcutsAfterASecond();
    void leavingEarlyShowsNoToolTip();
    void hoveringOwnEmoticonsZooms_data();
    void hoveringOwnEmoticonsZooms();
    void addingAPictureStoresAndInsertsIt_data();
    void addingAPictureStoresAndInsertsIt();
    void fileDialogOffersEveryReadableFormat();
    void builtThemesLoad();
    void chatInputPicturesAreInTheLibrary_data();
    void chatInputPicturesAreInTheLibrary();

private:
    QSet<QString> m_shownTips;
};

void tst_VInputSmileyPicker::init()
{
    QDir(pickerTest_root()).removeRecursively();
    QDir(VDir::smileysPath(false)).removeRecursively();
    QVERIFY(QDir().mkpath(pickerTest_root()));
}

void tst_VInputSmileyPicker::cleanup()
{
    QDir(pickerTest_root()).removeRecursively();
    QDir(VDir::smileysPath(false)).removeRecursively();
    QToolTip::hideText();
}

void tst_VInputSmileyPicker::sectionsComeInThemeOrder()
{
    const QString other = pickerTest_newTheme();
    QVERIFY(buildTheme(pickerTest_root(), QStringLiteral("default"),
        pickerTest_theme(QStringLiteral("Standard"), QStringLiteral("default"),
            { { QStringLiteral("a.png"), QStringLiteral(":-)") } }, QStringLiteral("a.wav")),
        { { QStringLiteral("a.png"), pictureBytes(20, 20) } }));
    QVERIFY(buildTheme(pickerTest_root(), other,
        pickerTest_theme(QStringLiteral("Other"), other,
            { { QStringLiteral("b.png"), QStringLiteral(":-(") } }, QStringLiteral("b.wav")),
        { { QStringLiteral("b.png"), pictureBytes(20, 20) } }));
    VInputSmileyPicker picker;
    const QList<VInputSmileyFrame *> frames = picker.popup()->area()->frames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), picker.popup()->area()->defaultFrame());
    QCOMPARE(frames.at(0)->title(), QStringLiteral("Standard"));
    QCOMPARE(frames.at(1)->title(), QStringLiteral("Other"));
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral(":-)")),
        QStringLiteral(":/smileys/default/a.png"));
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral(":-(")),
        QStringLiteral(":/smileys/%1/b.png").arg(other));
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral("nothing")), QString());
    QCOMPARE(picker.smileyMap().size(), 2);
    // Sounds come from the default theme only.
    QCOMPARE(
        picker.soundFromImage(QStringLiteral(":/smileys/default/a.png")), QStringLiteral("a.wav"));
    QCOMPARE(picker.soundFromImage(QStringLiteral(":/smileys/%1/b.png").arg(other)), QString());
    QVERIFY(picker.isCheckable());
    QVERIFY(picker.isEnableFavorites());
}

void tst_VInputSmileyPicker::withoutDefaultThemeNoSoundIsFound()
{
    const QString theme = pickerTest_newTheme();
    QVERIFY(buildTheme(pickerTest_root(), theme,
        pickerTest_theme(QStringLiteral("Only"), theme,
            { { QStringLiteral("c.png"), QStringLiteral("(c)") } }, QStringLiteral("c.wav")),
        {}));
    VSmileyStore::shortcutTable().insert(QStringLiteral("(kept)"), QStringLiteral(":/kept.png"));
    VInputSmileyPicker picker;
    QVERIFY(picker.popup()->area()->defaultFrame()->isHidden());
    QCOMPARE(picker.popup()->area()->frames().size(), 1);
    QCOMPARE(picker.soundFromImage(QStringLiteral(":/smileys/%1/c.png").arg(theme)), QString());
    // Without a default theme the table is never emptied.
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral("(kept)")), QStringLiteral(":/kept.png"));
    VSmileyStore::shortcutTable().clear();
}

void tst_VInputSmileyPicker::programFolderWithoutSmileysShowsItsFolders()
{
    QDir(pickerTest_root()).removeRecursively();
    const QString stray = QCoreApplication::applicationDirPath() + QStringLiteral("/stray");
    QVERIFY(QDir().mkpath(stray));
    VInputSmileyPicker picker;
    QStringList titles;
    for (VInputSmileyFrame *frame : picker.popup()->area()->frames())
        titles.append(frame->title());
    QVERIFY(titles.contains(QStringLiteral("No Name")));
    QDir(stray).removeRecursively();
}

void tst_VInputSmileyPicker::shortcutOfTwoThemesResolvesToTheLaterOne()
{
    const QString first = pickerTest_newTheme();
    const QString second = pickerTest_newTheme();
    for (const QString &theme : { first, second }) {
        QVERIFY(buildTheme(pickerTest_root(), theme,
            pickerTest_theme(theme, theme, { { QStringLiteral("x.png"), QStringLiteral("(x)") } }),
            {}));
    }
    VInputSmileyPicker picker;
    const QList<VInputSmileyFrame *> frames = picker.popup()->area()->frames();
    QCOMPARE(frames.size(), 2);
    // Themes come in the order the folder lists them; the later one wins.
    const QStringList listed
        = QDir(pickerTest_root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    QCOMPARE(frames.at(1)->title(), listed.at(1));
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral("(x)")),
        QStringLiteral(":/smileys/%1/x.png").arg(listed.at(1)));
}

void tst_VInputSmileyPicker::choosingInsertsAndCloses()
{
    QVERIFY(buildTheme(pickerTest_root(), QStringLiteral("default"),
        pickerTest_theme(QStringLiteral("D"), QStringLiteral("default"),
            { { QStringLiteral("a.png"), QStringLiteral(":-)") } }),
        { { QStringLiteral("a.png"), pictureBytes(20, 20) } }));
    QWidget window;
    auto *picker = new VInputSmileyPicker(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy smileys(picker, &VInputSmileyPicker::smiley);
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(picker->isChecked());
    QTRY_VERIFY(picker->popup()->isVisible());
    VInputSmiley *cell = picker->popup()->area()->defaultFrame()->smileys().value(0);
    QVERIFY(cell);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTRY_COMPARE(smileys.count(), 1);
    QCOMPARE(smileys.first().first().toString(), QStringLiteral(":/smileys/default/a.png"));
    QTRY_VERIFY(!picker->popup()->isVisible());
    QVERIFY(!picker->isChecked());
    // A second click on the checked button closes the popup again.
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(!picker->popup()->isVisible());
    QVERIFY(!picker->isChecked());
}

void tst_VInputSmileyPicker::favouritesCanBeSwitchedOff()
{
    storeBytes(VDir::smileysPath(true), pictureBytes(20, 20));
    QWidget window;
    auto *picker = new VInputSmileyPicker(&window);
    window.show();
    picker->enableFavorites(false);
    QVERIFY(!picker->isEnableFavorites());
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    QVERIFY(!picker->popup()->area()->favouritesFrame()->isVisible());
    QVERIFY(!picker->popup()->addEntry()->isVisible());
    picker->popup()->close();
    // Adding still opens the file dialog.
    bool asked = false;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    picker->addSmiley();
    QVERIFY(asked);
    picker->enableFavorites(true);
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->area()->favouritesFrame()->isVisible());
    QVERIFY(picker->popup()->addEntry()->isVisible());
    QCOMPARE(picker->popup()->area()->favouritesFrame()->smileys().size(), 1);
}

void tst_VInputSmileyPicker::themeEmoticonHasNoContextMenu()
{
    VInputSmiley cell;
    cell.setRes(QStringLiteral(":/smileys/default/a.png"));
    bool opened = false;
    whenMenuShows([&](QMenu *menu) {
        opened = true;
        menu->close();
    });
    Q_EMIT cell.customContextMenuRequested(QPoint(3, 3));
    QTest::qWait(50);
    QVERIFY(!opened);
    // The same cell with a file path has the menu.
    cell.setRes(QStringLiteral("/somewhere/123"));
    Q_EMIT cell.customContextMenuRequested(QPoint(3, 3));
    QVERIFY(opened);
}

void tst_VInputSmileyPicker::removeEntryDeletesTheFavourite()
{
    const QString path = storeBytes(VDir::smileysPath(true), pictureBytes(20, 20));
    QWidget window;
    auto *picker = new VInputSmileyPicker(&window);
    window.show();
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    VInputSmiley *cell = pickerTest_cell(picker->popup()->area()->favouritesFrame(), path);
    QVERIFY(cell);
    QStringList entries;
    whenMenuShows([&](QMenu *menu) {
        entries = menuEntries(menu);
        menu->actions().constFirst()->trigger();
        menu->close();
    });
    Q_EMIT cell->customContextMenuRequested(QPoint(3, 3));
    QCOMPARE(entries,
        (QStringList { QStringLiteral("Remove Emoticon"), QStringLiteral("-"),
            QStringLiteral("Add an Emoticon... (F9)") }));
    QVERIFY(!QFile::exists(path));
    QTRY_VERIFY(!picker->popup()->isVisible());
    QVERIFY(!picker->isChecked());
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    QVERIFY(picker->popup()->area()->favouritesFrame()->smileys().isEmpty());
}

void tst_VInputSmileyPicker::addEntryOpensTheFileDialog()
{
    const QString path = storeBytes(VDir::smileysPath(true), pictureBytes(20, 20));
    QWidget window;
    auto *picker = new VInputSmileyPicker(&window);
    window.show();
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    VInputSmiley *cell = pickerTest_cell(picker->popup()->area()->favouritesFrame(), path);
    QVERIFY(cell);
    QString caption;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        dialog->reject();
    });
    whenMenuShows([&](QMenu *menu) {
        menu->actions().constLast()->trigger();
        menu->close();
    });
    Q_EMIT cell->customContextMenuRequested(QPoint(3, 3));
    QTRY_COMPARE(caption, QStringLiteral("Choose Smiley"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!picker->popup()->isVisible());

    // The entry under the column does the same.
    caption.clear();
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        caption = dialog->windowTitle();
        dialog->reject();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QTRY_VERIFY(picker->popup()->isVisible());
    QTest::mouseClick(picker->popup()->addEntry(), Qt::LeftButton);
    QTRY_COMPARE(caption, QStringLiteral("Choose Smiley"));
}

void tst_VInputSmileyPicker::toolTipShowsNameAndShortcutsAfterASecond()
{
    VInputSmiley cell;
    cell.setRes(QStringLiteral(":/smileys/default/a.png"));
    cell.setToolTipHeader(QStringLiteral("Smile"));
    cell.setToolTip(QStringLiteral(":-) :)"));
    cell.setFixedSize(26, 26);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // The toolkit's own tool tip never shows.
    QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), cell.mapToGlobal(QPoint(3, 3)));
    QVERIFY(QCoreApplication::sendEvent(&cell, &help));
    QVERIFY(!QToolTip::isVisible());
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), cell.mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(&cell, &enter);
    QCOMPARE(cell.frameShape(), QFrame::Panel);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QVERIFY(QToolTip::text().contains(QStringLiteral("<b>Smile</b><br>:-) :)")));
    // No enlarged view for a theme emoticon.
    QVERIFY(!qApp->findChild<VMovieZoom *>());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&cell, &leave);
    QCOMPARE(cell.frameShape(), QFrame::NoFrame);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_VInputSmileyPicker::leavingEarlyShowsNoToolTip()
{
    VInputSmiley early;
    early.setToolTipHeader(QStringLiteral("Early"));
    VInputSmiley late;
    late.setToolTipHeader(QStringLiteral("Late"));
    // Away from the pointer, so that only the events sent here reach them.
    QCursor::setPos(0, 0);
    int x = 300;
    for (VInputSmiley *cell : { &early, &late }) {
        cell->setRes(QStringLiteral(":/x.png"));
        cell->setGeometry(x, 300, 26, 26);
        x += 40;
        cell->show();
        QVERIFY(QTest::qWaitForWindowExposed(cell));
    }
    QCoreApplication::processEvents();
    // Every tool tip text shown is recorded when its window appears.
    QStringList shown;
    class Recorder : public QObject
    {
    public:
        explicit Recorder(QStringList *shown)
            : m_shown(shown)
        { }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && watched->inherits("QTipLabel"))
                m_shown->append(static_cast<QLabel *>(watched)->text());
            return false;
        }
        QStringList *m_shown;
    } recorder(&shown);
    qApp->installEventFilter(&recorder);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(&early, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&early, &leave);
    QCoreApplication::sendEvent(&late, &enter);
    // The later cell's delay ends after the earlier one's.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    qApp->removeEventFilter(&recorder);
    QVERIFY2(shown.size() == 1, qPrintable(shown.join(QStringLiteral(" | "))));
    QVERIFY2(shown.constFirst().contains(QStringLiteral("Late")), qPrintable(shown.constFirst()));
}

void tst_VInputSmileyPicker::hoveringOwnEmoticonsZooms_data()
{
    QTest::addColumn<bool>("animated");
    QTest::newRow("still picture") << false;
    QTest::newRow("animation") << true;
}

void tst_VInputSmileyPicker::hoveringOwnEmoticonsZooms()
{
    QFETCH(bool, animated);
    const QString store = VDir::smileysPath(true);
    const QString path
        = storeBytes(store, animated ? animatedGif(store, 40) : pictureBytes(40, 40));
    VInputSmileyFrame frame;
    frame.setTheme(QStringLiteral("favorites"));
    frame.show();
    VInputSmiley *cell = pickerTest_cell(&frame, path);
    QVERIFY(cell);
    QCOMPARE(cell->movie() != nullptr, animated);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), cell->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(cell, &enter);
    if (animated) {
        QTRY_VERIFY_WITH_TIMEOUT(cell->findChild<VMovieZoom *>(), 5000);
        QPointer<VMovieZoom> zoom = cell->findChild<VMovieZoom *>();
        QVERIFY(zoom->isVisible());
        QCOMPARE(zoom->size(), QSize(48, 48));
        // Closed after its five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(zoom.isNull(), 10000);
    } else {
        const auto zoomShown = [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<VContactAvatarZoom *>(widget) && widget->isVisible())
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(zoomShown(), 5000);
        QVERIFY(!QToolTip::isVisible());
    }
}

void tst_VInputSmileyPicker::addingAPictureStoresAndInsertsIt_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QSize>("storedSize");
    QTest::newRow("small PNG") << QStringLiteral("face.png") << pictureBytes(30, 30) << QString()
                               << QSize(30, 30);
    QTest::newRow("wide PNG shrinks")
        << QStringLiteral("wide.png") << pictureBytes(400, 100) << QString() << QSize(200, 50);
    QTest::newRow("GIF 200 x 200")
        << QStringLiteral("big.gif") << QByteArray("gif200") << QString() << QSize(200, 200);
    QTest::newRow("GIF 201 wide") << QStringLiteral("wide.gif") << QByteArray("gif201")
                                  << QStringLiteral(
                                         "The selected pixmap is bigger than 200x200 pixel.")
                                  << QSize();
    QTest::newRow("GIF of 99 KiB")
        << QStringLiteral("heavy.gif") << QByteArray("gifheavy")
        << QStringLiteral("The selected pixmap is bigger than 100kb and will not be selected.")
        << QSize();
}

void tst_VInputSmileyPicker::addingAPictureStoresAndInsertsIt()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QSize, storedSize);
    QTemporaryDir source;
    if (bytes == "gif200")
        bytes = animatedGif(source.path(), 200);
    else if (bytes == "gif201") {
        bytes = pictureBytes(201, 10, "PNG");
        const QString png = source.filePath(QStringLiteral("x.png"));
        writeBytes(png, bytes);
        QProcess::execute(
            QStringLiteral("convert"), { png, source.filePath(QStringLiteral("x.gif")) });
        QFile gif(source.filePath(QStringLiteral("x.gif")));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        bytes = gif.readAll();
    } else if (bytes == "gifheavy") {
        bytes = animatedGif(source.path(), 20);
        bytes.append(QByteArray(99 * 1024 - bytes.size(), '\0'));
    }
    QVERIFY(!bytes.isEmpty());
    const QString file = source.filePath(fileName);
    QVERIFY(writeBytes(file, bytes));

    QWidget top;
    QWidget owner(&top);
    auto *picker = new VInputSmileyPicker(&owner);
    QSignalSpy smileys(picker, &VInputSmileyPicker::smiley);
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    QString shown;
    QWidget *boxParent = nullptr;
    if (!refusal.isEmpty()) {
        whenModalShows<VMessageBox>([&](VMessageBox *box) {
            shown = box->text();
            boxParent = box->parentWidget();
            box->close();
        });
    }
    picker->addSmiley();
    if (!refusal.isEmpty()) {
        QTRY_COMPARE(shown, refusal);
        QCOMPARE(boxParent, &top);
        QCOMPARE(smileys.count(), 0);
        QVERIFY(QDir(VDir::smileysPath(true)).entryList(QDir::Files).isEmpty());
        return;
    }
    QTRY_COMPARE(smileys.count(), 1);
    const QString stored = smileys.first().first().toString();
    QCOMPARE(
        QFileInfo(stored).absolutePath(), QFileInfo(VDir::smileysPath(true)).absoluteFilePath());
    QCOMPARE(QImage(stored).size(), storedSize);
    // Adding the same file again inserts the same stored emoticon.
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    picker->addSmiley();
    QTRY_COMPARE(smileys.count(), 2);
    QCOMPARE(smileys.at(1).first().toString(), stored);
    QCOMPARE(QDir(VDir::smileysPath(true)).entryList(QDir::Files).size(), 1);
}

void tst_VInputSmileyPicker::fileDialogOffersEveryReadableFormat()
{
    VInputSmileyPicker picker;
    QStringList filters;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        dialog->reject();
    });
    picker.addSmiley();
    QVERIFY(!filters.isEmpty());
    QVERIFY(filters.constFirst().startsWith(QStringLiteral("All Supported Types (")));
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        QVERIFY(filters.constFirst().contains(QStringLiteral("*.") + QString::fromLatin1(format)));
    QVERIFY(filters.contains(QStringLiteral("Portable Network Graphics (*.png)")));
    QCOMPARE(filters.count(QStringLiteral("Joint Photographic Experts Group (*.jpeg *.jpg)")), 1);
    QCOMPARE(filters.count(QStringLiteral("Tagged Image File Format (*.tif *.tiff)")), 1);
}

void tst_VInputSmileyPicker::builtThemesLoad()
{
    // The themes the build puts beside the program.
    QDir(pickerTest_root()).removeRecursively();
    QVERIFY(QFile::link(QStringLiteral(VORLYN_SMILEYS_DIR), pickerTest_root()));
    VInputSmileyPicker picker;
    const QList<VInputSmileyFrame *> frames = picker.popup()->area()->frames();
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0)->theme(), QStringLiteral("default"));
    QCOMPARE(frames.at(1)->theme(), QStringLiteral("round"));
    for (VInputSmileyFrame *frame : frames) {
        QVERIFY(!frame->smileys().isEmpty());
        for (VInputSmiley *cell : frame->smileys())
            QVERIFY2(!cell->pixmap().isNull(), qPrintable(cell->res()));
    }
    QCOMPARE(picker.smileyFromShortcut(QStringLiteral(":-)")),
        QStringLiteral(":/smileys/default/smile.png"));
    // Animated theme emoticons are GIFs of more than one frame.
    QImageReader wink(QStringLiteral(":/smileys/default/wink.gif"));
    QVERIFY(wink.supportsAnimation());
    QVERIFY(wink.imageCount() > 1);
    QFile::remove(pickerTest_root());
}

void tst_VInputSmileyPicker::chatInputPicturesAreInTheLibrary_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    const QSize special(32, 32);
    for (const char *name : { "quarb", "plindor", "nodil", "garbik", "fuckyou" })
        QTest::newRow(name) << QStringLiteral(":/%1-32x32.png").arg(QLatin1String(name)) << special
                            << QByteArray("png");
    QTest::newRow("vesk") << QStringLiteral(":/vesk-34x29.jpg") << QSize(34, 29)
                          << QByteArray("jpeg");
    for (const char *name : { "key_active", "key_disabled", "key_hover", "key_clicked" })
        QTest::newRow(name) << QStringLiteral(":/%1-44x44.png").arg(QLatin1String(name))
                            << QSize(44, 44) << QByteArray("png");
    for (const char *name : { "text", "text2", "color", "color2", "smiley", "smiley2" })
        QTest::newRow(name) << QStringLiteral(":/%1-16x16.png").arg(QLatin1String(name))
                            << QSize(16, 16) << QByteArray("png");
}

void tst_VInputSmileyPicker::chatInputPicturesAreInTheLibrary()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.read().size(), size);
}

QTEST_MAIN(tst_VInputSmileyPicker)
#include "tst_vinputsmileypicker.moc"
