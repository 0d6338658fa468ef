#include "vfilecontainer.h"
#include "vfilecontainermodel.h"
#include "vfiledelegate.h"
#include "modaltestutil.h"
#include "vchatsendhelpers.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace vorlyn;

namespace {

constexpr int SizeTextRole = Qt::UserRole + 1;

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

std::unique_ptr<QMimeData> urlDrop(const QStringList &paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

std::unique_ptr<QMimeData> imageDrop(const QColor &color)
{
    auto data = std::make_unique<QMimeData>();
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    data->setImageData(image);
    return data;
}

QStringList names(const VFileContainer &container)
{
    QStringList result;
    for (const VFileContainerItem *item : container.items())
        result.append(item->name());
    return result;
}

QStringList rows(const QAbstractItemModel *model)
{
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->index(row, 0).data().toString());
    return result;
}

} // namespace

class tst_VFileContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void viewGetsModelAndDelegate();
    void viewWithModelKeepsIt();
    void sameNamesGetNumbers_data();
    void sameNamesGetNumbers();
    void freedNameIsTakenAgain();
    void attachedFileIsNotAddedTwice();
    void missingFileIsSkipped();
    void dropPrefersFilesOverImage_data();
    void dropPrefersFilesOverImage();
    void picturesAreWrittenIntoAPrivateFolder();
    void rowIsUpdatedInPlaceAfterTheWrite();
    void pictureWithoutFolderFails();
    void rowsFollowTheCollation();
    void delegateClicksRemoveAndIgnoreStaleRows();
    void modelRolesAndFlags();
    void ignoredDropAddsNothing();
    void containerDeletesItsFolder();
    void fileDialogRemembersTheFolder();
    void cancelledFileDialogChangesNothing();

private:
    QString file(const QString &relative, const QByteArray &content = "x");
    bool waitUntilWritten(VFileContainer &container);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QListView> m_view;
    QPointer<VFileContainer> m_container;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QByteArray m_oldTmp;
};

void tst_VFileContainer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldTmp = qgetenv("TMPDIR");
    m_view = std::make_unique<QListView>();
    m_container = new VFileContainer(m_view.get());
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_VFileContainer::cleanup()
{
    m_tester.reset();
    m_view.reset();
    qputenv("TMPDIR", m_oldTmp);
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    m_dir.reset();
}

QString tst_VFileContainer::file(const QString &relative, const QByteArray &content)
{
    const QString path = m_dir->filePath(relative);
    if (!writeFile(path, content))
        return QString();
    return path;
}

bool tst_VFileContainer::waitUntilWritten(VFileContainer &container)
{
    if (!QTest::qWaitFor([&container] { return !container.isWriting(); }))
        return false;
    // The model follows in a later turn of the event loop.
    QCoreApplication::processEvents();
    return m_view->model()->rowCount() == container.items().size();
}

void tst_VFileContainer::viewGetsModelAndDelegate()
{
    QVERIFY(qobject_cast<VFileContainerModel *>(m_view->model()));
    QVERIFY(qobject_cast<VFileDelegate *>(m_view->itemDelegate()));
    QCOMPARE(m_container->parent(), m_view.get());
    // The container lives as long as its view.
    m_view.reset();
    m_tester.reset();
    QVERIFY(m_container.isNull());
}

void tst_VFileContainer::viewWithModelKeepsIt()
{
    QListView view;
    QStringListModel model;
    view.setModel(&model);
    QAbstractItemDelegate *delegate = view.itemDelegate();
    auto *container = new VFileContainer(&view);
    QCOMPARE(view.model(), &model);
    QCOMPARE(view.itemDelegate(), delegate);
    QCOMPARE(container->parent(), &view);
}

void tst_VFileContainer::sameNamesGetNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("with extension")
        << "photo.jpg" << QStringList{"photo.jpg", "photo(2).jpg", "photo(3).jpg"};
    QTest::newRow("without extension")
        << "README" << QStringList{"README", "README(2)", "README(3)"};
    QTest::newRow("last dot counts")
        << "a.tar.gz" << QStringList{"a.tar.gz", "a.tar(2).gz", "a.tar(3).gz"};
}

void tst_VFileContainer::sameNamesGetNumbers()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    for (const char *folder : {"one", "two", "three"}) {
        auto drop = urlDrop({file(QLatin1String(folder) + QLatin1Char('/') + name)});
        m_container->addPicturesViaDragAndDrop(drop.get());
    }
    QCOMPARE(names(*m_container), expected);
    QCOMPARE(changed.count(), 3);
    // Names differing only in case are different names.
    if (name.toUpper() == name)
        return;
    auto upper = urlDrop({file(QStringLiteral("four/") + name.toUpper())});
    m_container->addPicturesViaDragAndDrop(upper.get());
    QCOMPARE(m_container->items().last()->name(), name.toUpper());
}

void tst_VFileContainer::freedNameIsTakenAgain()
{
    auto first = urlDrop({file("one/a.txt"), file("two/a.txt")});
    m_container->addPicturesViaDragAndDrop(first.get());
    QCOMPARE(names(*m_container), (QStringList{"a.txt", "a(2).txt"}));
    m_container->items().first()->remove();
    auto third = urlDrop({file("three/a.txt")});
    m_container->addPicturesViaDragAndDrop(third.get());
    QCOMPARE(names(*m_container), (QStringList{"a(2).txt", "a.txt"}));
    QCOMPARE(m_container->items().last()->filePath(), m_dir->filePath("three/a.txt"));
    // Removing keeps the file on disk.
    QVERIFY(QFile::exists(m_dir->filePath("one/a.txt")));
}

void tst_VFileContainer::attachedFileIsNotAddedTwice()
{
    const QString path = file("doc.txt", "12345");
    auto drop = urlDrop({path});
    m_container->addPicturesViaDragAndDrop(drop.get());
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    // The same file, also under another spelling of its path.
    auto again = urlDrop({path, m_dir->path() + QStringLiteral("/./doc.txt")});
    m_container->addPicturesViaDragAndDrop(again.get());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_container->items().size(), 1);
    QCOMPARE(m_container->items().first()->size(), 5);
    QCOMPARE(m_container->items().first()->state(), int(VFileContainerItem::Unchanged));
    QVERIFY(!m_container->items().first()->pixmap().isNull());
}

void tst_VFileContainer::missingFileIsSkipped()
{
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    auto drop = urlDrop({m_dir->filePath("gone.txt")});
    drop->setUrls(drop->urls() << QUrl(QStringLiteral("https://example.org/x.txt")));
    m_container->addPicturesViaDragAndDrop(drop.get());
    m_container->addPicturesViaDragAndDrop(nullptr);
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_container->items().isEmpty());
}

void tst_VFileContainer::dropPrefersFilesOverImage_data()
{
    QTest::addColumn<bool>("fileIsNew");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new file") << true << QStringList{"old.txt", "new.txt"};
    QTest::newRow("only known files") << false << QStringList{"old.txt", "screenshot.jpg"};
}

void tst_VFileContainer::dropPrefersFilesOverImage()
{
    QFETCH(bool, fileIsNew);
    QFETCH(QStringList, expected);
    const QString old = file("old.txt");
    auto first = urlDrop({old});
    m_container->addPicturesViaDragAndDrop(first.get());

    auto both = imageDrop(Qt::red);
    QList<QUrl> urls{QUrl::fromLocalFile(old)};
    if (fileIsNew)
        urls.append(QUrl::fromLocalFile(file("new.txt")));
    both->setUrls(urls);
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    m_container->addPicturesViaDragAndDrop(both.get());
    QCOMPARE(names(*m_container), expected);
    QVERIFY(changed.count() >= 1);
    QVERIFY(waitUntilWritten(*m_container));
}

void tst_VFileContainer::picturesAreWrittenIntoAPrivateFolder()
{
    auto red = imageDrop(Qt::red);
    auto blue = imageDrop(Qt::blue);
    m_container->addPicturesViaDragAndDrop(red.get());
    m_container->addPicturesViaDragAndDrop(blue.get());
    QCOMPARE(names(*m_container), (QStringList{"screenshot.jpg", "screenshot(2).jpg"}));
    const VFileContainerItem *first = m_container->items().at(0);
    const VFileContainerItem *second = m_container->items().at(1);
    QCOMPARE(first->state(), int(VFileContainerItem::Writing));
    QCOMPARE(first->size(), qint64(40 * 30 * 4));

    const QString folder = m_container->tempFolder();
    QVERIFY(!folder.isEmpty());
    QCOMPARE(QFileInfo(first->filePath()).absolutePath(), folder);
    QCOMPARE(QFileInfo(second->filePath()).absolutePath(), folder);
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, 0700u);
    QVERIFY(QFileInfo(folder).fileName().contains(QRegularExpression("^[0-9A-F]{32}$")));
    // While a picture is written, the container says so.
    QVERIFY(m_container->isWriting());

    QVERIFY(waitUntilWritten(*m_container));
    for (const VFileContainerItem *item : m_container->items()) {
        QCOMPARE(item->state(), int(VFileContainerItem::Written));
        QCOMPARE(item->size(), QFileInfo(item->filePath()).size());
        QImageReader reader(item->filePath());
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(40, 30));
    }
    QCOMPARE(QImage(second->filePath()).pixelColor(20, 15).blue() > 200, true);
}

void tst_VFileContainer::rowIsUpdatedInPlaceAfterTheWrite()
{
    auto text = urlDrop({file("zeta.txt")});
    m_container->addPicturesViaDragAndDrop(text.get());
    QTRY_COMPARE(m_view->model()->rowCount(), 1);
    auto picture = imageDrop(Qt::green);
    QAbstractItemModel *model = m_view->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_container->addPicturesViaDragAndDrop(picture.get());
    QTRY_COMPARE(model->rowCount(), 2);
    // "screenshot.jpg" sorts before "zeta.txt": the first row is replaced, the second appended.
    QCOMPARE(rows(model), (QStringList{"screenshot.jpg", "zeta.txt"}));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    const QString estimated = model->index(0, 0).data(SizeTextRole).toString();
    changed.clear();
    inserted.clear();

    QVERIFY(waitUntilWritten(*m_container));
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QVERIFY(model->index(0, 0).data(SizeTextRole).toString() != estimated);
    QCOMPARE(rows(model), (QStringList{"screenshot.jpg", "zeta.txt"}));
}

void tst_VFileContainer::pictureWithoutFolderFails()
{
    // A temporary folder below a plain file cannot be made.
    const QString blocker = file("blocker");
    qputenv("TMPDIR", QFile::encodeName(blocker));
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    auto picture = imageDrop(Qt::red);
    m_container->addPicturesViaDragAndDrop(picture.get());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_container->items().size(), 1);
    const VFileContainerItem *item = m_container->items().first();
    QCOMPARE(item->state(), int(VFileContainerItem::Failed));
    QVERIFY(item->filePath().isEmpty());
    QVERIFY(!m_container->isWriting());
    QVERIFY(!QFile::exists(QStringLiteral("/screenshot.jpg")));
    QVERIFY(m_container->tempFolder().isEmpty());
    QTRY_COMPARE(m_view->model()->rowCount(), 1);
    QCOMPARE(m_view->model()->index(0, 0).data(SizeTextRole).toString(),
        QStringLiteral("Failed to generate 'screenshot.jpg'."));
}

void tst_VFileContainer::rowsFollowTheCollation()
{
    const QLocale old;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto drop = urlDrop({file("b.txt"), file("C.txt"), file("a.txt"), file("B2.txt")});
    m_container->addPicturesViaDragAndDrop(drop.get());
    QTRY_COMPARE(m_view->model()->rowCount(), 4);
    QStringList expected{"b.txt", "C.txt", "a.txt", "B2.txt"};
    std::stable_sort(expected.begin(), expected.end(),
        [](const QString &x, const QString &y) { return QString::localeAwareCompare(x, y) < 0; });
    QCOMPARE(rows(m_view->model()), expected);
    // The container keeps the order of adding.
    QCOMPARE(names(*m_container), (QStringList{"b.txt", "C.txt", "a.txt", "B2.txt"}));
    // The order is not the order of the code points ("C" before "a" there).
    QVERIFY(expected.indexOf("a.txt") < expected.indexOf("C.txt"));
    QLocale::setDefault(old);
}

void tst_VFileContainer::delegateClicksRemoveAndIgnoreStaleRows()
{
    auto drop = urlDrop({file("one.txt"), file("two.txt")});
    m_container->addPicturesViaDragAndDrop(drop.get());
    QAbstractItemModel *model = m_view->model();
    QTRY_COMPARE(model->rowCount(), 2);
    auto *delegate = qobject_cast<VFileDelegate *>(m_view->itemDelegate());
    QVERIFY(delegate);

    emit delegate->atRemoveButtonClicked(model->index(0, 0));
    QTRY_COMPARE(m_container->items().size(), 1);
    QCOMPARE(names(*m_container), QStringList{"two.txt"});
    QTRY_COMPARE(rows(model), QStringList{"two.txt"});
    QVERIFY(QFile::exists(m_dir->filePath("one.txt")));

    // Rows that no longer name an entry are ignored.
    emit delegate->atRemoveButtonClicked(model->index(5, 0));
    emit delegate->atRemoveButtonClicked(QModelIndex());
    QTest::qWait(20);
    QCOMPARE(m_container->items().size(), 1);
    auto *fileModel = qobject_cast<VFileContainerModel *>(model);
    QCOMPARE(fileModel->itemAt(model->index(0, 0)), m_container->items().first());
    QCOMPARE(fileModel->itemAt(model->index(1, 0)), nullptr);
}

void tst_VFileContainer::modelRolesAndFlags()
{
    auto drop = urlDrop({file("k.bin", QByteArray(1500, 'k'))});
    m_container->addPicturesViaDragAndDrop(drop.get());
    QAbstractItemModel *model = m_view->model();
    QTRY_COMPARE(model->rowCount(), 1);
    const QModelIndex index = model->index(0, 0);
    QCOMPARE(index.data(Qt::DisplayRole).toString(), QStringLiteral("k.bin"));
    QCOMPARE(index.data(Qt::DecorationRole).typeId(), QMetaType::QPixmap);
    QVERIFY(index.data(SizeTextRole).toString().contains(QLatin1String("KB")));
    QVERIFY(!index.data(Qt::ToolTipRole).isValid());
    QVERIFY(!model->index(1, 0).data().isValid());
    QCOMPARE(int(model->flags(index)), 0x29);
    QCOMPARE(model->mimeTypes(), (QStringList{"text/uri-list", "image/*"}));
    QCOMPARE(model->mimeData({index}), nullptr);
    QCOMPARE(model->supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    QVERIFY(!model->hasChildren(index));
    QVERIFY(model->hasChildren());
    QCOMPARE(model->rowCount(index), 0);
}

void tst_VFileContainer::ignoredDropAddsNothing()
{
    QAbstractItemModel *model = m_view->model();
    auto drop = urlDrop({file("drop.txt")});
    QVERIFY(model->dropMimeData(drop.get(), Qt::IgnoreAction, -1, -1, QModelIndex()));
    QVERIFY(m_container->items().isEmpty());
    QVERIFY(model->dropMimeData(drop.get(), Qt::CopyAction, -1, -1, QModelIndex()));
    QCOMPARE(names(*m_container), QStringList{"drop.txt"});
}

void tst_VFileContainer::containerDeletesItsFolder()
{
    auto picture = imageDrop(Qt::yellow);
    m_container->addPicturesViaDragAndDrop(picture.get());
    QVERIFY(waitUntilWritten(*m_container));
    const QString folder = m_container->tempFolder();
    QVERIFY(QFile::exists(m_container->items().first()->filePath()));
    // The model keeps its rows when the container goes; the view is not affected.
    delete m_container.data();
    QTRY_VERIFY(!QFileInfo::exists(folder));
    QCOMPARE(m_view->model()->rowCount(), 1);
}

void tst_VFileContainer::fileDialogRemembersTheFolder()
{
    const QString start = m_dir->filePath(QStringLiteral("start"));
    QVERIFY(QDir().mkpath(start));
    vSetUploadPath(start);
    const QString chosen = file(QStringLiteral("picked/report.txt"), "abc");
    QString shownFolder;
    QString caption;
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        shownFolder = dialog->directory().absolutePath();
        caption = dialog->windowTitle();
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    m_container->addPicturesViaFileDialog();
    QCOMPARE(caption, QStringLiteral("Select files to send"));
    QCOMPARE(shownFolder, QDir(start).absolutePath());
    QCOMPARE(names(*m_container), QStringList{"report.txt"});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(vUploadPath(), m_dir->filePath(QStringLiteral("picked")));

    // The same file again adds nothing.
    whenModalShows<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    m_container->addPicturesViaFileDialog();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_container->items().size(), 1);
}

void tst_VFileContainer::cancelledFileDialogChangesNothing()
{
    const QString start = m_dir->filePath(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(start));
    vSetUploadPath(start);
    whenModalShows<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    QSignalSpy changed(m_container.data(), &VFileContainer::atChanged);
    m_container->addPicturesViaFileDialog();
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_container->items().isEmpty());
    QCOMPARE(vUploadPath(), start);
}

QTEST_MAIN(tst_VFileContainer)
#include "tst_vfilecontainer.moc"
