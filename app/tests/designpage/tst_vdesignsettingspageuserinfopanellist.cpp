#include "designpagetestsupport.h"
#include "modaltestutil.h"
#include "vdesignsettingspageuserinfopanellistview.h"
#include "vmessagebox.h"

#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vorlyn;
using namespace designpagetest;

namespace vorlyn {

class tst_VDesignSettingsPageUserInfoPanelList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void modelFollowsTheSettingsAtTheEnd();
    void dataAndFlags();
    void itemGeometry_data();
    void itemGeometry();
    void onlyOwnPicturesHaveADeleteButton();
    void deleteIconFollowsHoverAndPress();
    void clickTogglesAndEmptySpaceClears();
    void pressAndReleaseOnDifferentPlacesChangeNothing();
    void deleteKeyOnStandardPictureRemovesNothing();
    void deleteButtonAsksFirst_data();
    void deleteButtonAsksFirst();
    void drop_data();
    void drop();
    void selectedThumbnailIsFramed();

private:
    VDesignSettingsPageUserInfoPanelModel *model() const;
    QPoint centreOf(int row) const;
    QPoint buttonCentreOf(int row) const;
    QImage grabRect(const QRect &rect);
    int addOwnPictures(int count);

    QTemporaryDir m_dir;
    VDesignSettingsPageUserInfoPanelListView *m_view = nullptr;
};

} // namespace vorlyn

// Answers the next message box with the button and keeps its text.
static void answerNextBox(QDialogButtonBox::StandardButton button, QString *text, int *shown)
{
    whenModalShows<VMessageBox>([=](VMessageBox *box) {
        *text = box->text();
        ++*shown;
        auto *buttons = box->findChild<QDialogButtonBox *>();
        QPushButton *pushButton = buttons ? buttons->button(button) : nullptr;
        if (pushButton)
            pushButton->click();
        else
            box->reject();
    });
}

void tst_VDesignSettingsPageUserInfoPanelList::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(installSkins());
}

void tst_VDesignSettingsPageUserInfoPanelList::init()
{
    freshHeaderSettings();
    m_view = new VDesignSettingsPageUserInfoPanelListView;
    m_view->resize(600, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void tst_VDesignSettingsPageUserInfoPanelList::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

VDesignSettingsPageUserInfoPanelModel *tst_VDesignSettingsPageUserInfoPanelList::model() const
{
    return qobject_cast<VDesignSettingsPageUserInfoPanelModel *>(m_view->model());
}

QPoint tst_VDesignSettingsPageUserInfoPanelList::centreOf(int row) const
{
    return m_view->visualRect(model()->index(row, 0)).center();
}

QPoint tst_VDesignSettingsPageUserInfoPanelList::buttonCentreOf(int row) const
{
    return m_view->deleteButtonRect(model()->index(row, 0)).center();
}

QImage tst_VDesignSettingsPageUserInfoPanelList::grabRect(const QRect &rect)
{
    m_view->viewport()->repaint();
    return m_view->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Adds own pictures after the built-in ones and waits for the list to show them; their first row.
int tst_VDesignSettingsPageUserInfoPanelList::addOwnPictures(int count)
{
    const int first = int(VSkinUserInfoPanel::settings().backs().size());
    for (int i = 0; i < count; ++i)
        addOwnBack(writePicture(m_dir.filePath(QStringLiteral("own%1.png").arg(i)),
            QColor::fromHsv(40 * i, 200, 200)));
    if (!QTest::qWaitFor([&] { return model()->rowCount() == first + count; }))
        return -1;
    return first;
}

void tst_VDesignSettingsPageUserInfoPanelList::modelFollowsTheSettingsAtTheEnd()
{
    QAbstractItemModelTester tester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int standard = model()->rowCount();
    QCOMPARE(standard, VSkinUserInfoPanel::settings().backs().size());
    QVERIFY(standard > 0);

    QSignalSpy inserted(model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
    const int first = addOwnPictures(3);
    QCOMPARE(first, standard);
    QCOMPARE(inserted.size() >= 1, true);
    QCOMPARE(inserted.last().at(2).toInt(), standard + 2);

    // The change reaches the model only one pass later.
    VSkinUserInfoPanelSettingsBack *middle = VSkinUserInfoPanel::settings().backs().at(first + 1);
    VSkinUserInfoPanelSettingsBack *last = VSkinUserInfoPanel::settings().backs().at(first + 2);
    VSkinUserInfoPanel::settings().removeBack(middle);
    QCOMPARE(model()->rowCount(), standard + 3);
    QCOMPARE(model()->backAt(model()->index(first + 2, 0)), nullptr);
    QTRY_COMPARE(model()->rowCount(), standard + 2);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), standard + 2);
    QCOMPARE(removed.first().at(2).toInt(), standard + 2);
    // The rows below the removed one show the shifted records.
    QCOMPARE(model()->backAt(model()->index(first + 1, 0)), last);
    QCOMPARE(model()->indexOf(last).row(), first + 1);
    QVERIFY(!model()->indexOf(nullptr).isValid());

    // A change without a new count reports the data as changed.
    QSignalSpy changed(model(), &QAbstractItemModel::dataChanged);
    last->setColorize(true);
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), standard + 1);
}

void tst_VDesignSettingsPageUserInfoPanelList::dataAndFlags()
{
    const int first = addOwnPictures(1);
    const QModelIndex standard = model()->index(0, 0);
    const QModelIndex own = model()->index(first, 0);
    QCOMPARE(standard.data(Qt::ToolTipRole).toString(), QStringLiteral("Standard picture"));
    QCOMPARE(own.data(Qt::ToolTipRole).toString(), m_dir.filePath(QStringLiteral("own0.png")));
    QCOMPARE(qvariant_cast<QObject *>(own.data(Qt::UserRole + 1)),
        VSkinUserInfoPanel::settings().backs().at(first));
    QVERIFY(!own.data(Qt::DisplayRole).isValid());
    QCOMPARE(model()->flags(own),
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
    QCOMPARE(model()->flags(QModelIndex()), Qt::ItemIsDropEnabled);
    QVERIFY(!model()->index(first + 1, 0).isValid());
    QVERIFY(!model()->index(0, 1).isValid());
    QCOMPARE(model()->rowCount(own), 0);
    QCOMPARE(model()->mimeTypes(), QStringList { QStringLiteral("text/uri-list") });
    QCOMPARE(model()->mimeData({ own }), nullptr);
    QCOMPARE(model()->buddy(own), own);
}

void tst_VDesignSettingsPageUserInfoPanelList::itemGeometry_data()
{
    QTest::addColumn<QRect>("item");
    QTest::addColumn<QRect>("thumbnail");
    QTest::addColumn<QRect>("button");
    QTest::newRow("item") << QRect(0, 0, 138, 56) << QRect(2, 2, 126, 44)
                          << QRect(QPoint(116, 4), QPoint(126, 14));
    QTest::newRow("moved") << QRect(10, 20, 138, 56) << QRect(12, 22, 126, 44)
                           << QRect(QPoint(126, 24), QPoint(136, 34));
    QTest::newRow("smallest") << QRect(0, 0, 32, 24) << QRect(2, 2, 20, 12)
                              << QRect(QPoint(10, 4), QPoint(20, 14));
    QTest::newRow("narrow") << QRect(0, 0, 31, 56) << QRect(2, 2, 19, 44) << QRect();
    QTest::newRow("low") << QRect(0, 0, 138, 23) << QRect(2, 2, 126, 11) << QRect();
    QTest::newRow("invalid") << QRect() << QRect(QPoint(2, 2), QPoint(-11, -11)) << QRect();
}

void tst_VDesignSettingsPageUserInfoPanelList::itemGeometry()
{
    QFETCH(QRect, item);
    QFETCH(QRect, thumbnail);
    QFETCH(QRect, button);
    auto *delegate = qobject_cast<VDesignSettingsPageUserInfoPanelDelegate *>(m_view->itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->m_deleteIcon.size(), QSize(11, 11));
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(138, 56));
    QCOMPARE(VDesignSettingsPageUserInfoPanelDelegate::thumbnailRect(item), thumbnail);
    QCOMPARE(delegate->deleteButtonRect(item), button);
}

void tst_VDesignSettingsPageUserInfoPanelList::onlyOwnPicturesHaveADeleteButton()
{
    const int first = addOwnPictures(1);
    QVERIFY(m_view->deleteButtonRect(model()->index(0, 0)).isEmpty());
    QVERIFY(m_view->deleteButtonRect(QModelIndex()).isEmpty());
    const QRect item = m_view->visualRect(model()->index(first, 0));
    QCOMPARE(m_view->deleteButtonRect(model()->index(first, 0)),
        QRect(QPoint(item.right() - 21, item.top() + 4), QSize(11, 11)));

    // Over a standard picture nothing is tracked.
    moveTo(m_view->viewport(), centreOf(0));
    QVERIFY(!m_view->hoverIndex().isValid());
    moveTo(m_view->viewport(), centreOf(first));
    QCOMPARE(QModelIndex(m_view->hoverIndex()), model()->index(first, 0));
    QVERIFY(!m_view->isDeleteHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_view, &leave);
    QVERIFY(!m_view->hoverIndex().isValid());
}

void tst_VDesignSettingsPageUserInfoPanelList::deleteIconFollowsHoverAndPress()
{
    const int first = addOwnPictures(1);
    QWidget *viewport = m_view->viewport();
    const QRect button = m_view->deleteButtonRect(model()->index(first, 0));
    const QImage away = grabRect(button);

    moveTo(viewport, centreOf(first));
    const QImage shown = grabRect(button);
    QVERIFY(shown != away);

    moveTo(viewport, buttonCentreOf(first));
    QVERIFY(m_view->isDeleteHovered());
    const QImage hovered = grabRect(button);

    press(viewport, buttonCentreOf(first));
    QVERIFY(m_view->isDeletePressed());
    const QImage pressed = grabRect(button);

    QVERIFY(hovered != shown);
    QVERIFY(pressed != shown);
    QVERIFY(pressed != hovered);
    // Brighter while hovered, darker while held.
    auto lightness = [](const QImage &image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        return sum;
    };
    QVERIFY(lightness(hovered) > lightness(shown));
    QVERIFY(lightness(pressed) < lightness(shown));

    // While held the hover state stays frozen, even off the button.
    moveTo(viewport, centreOf(0), Qt::LeftButton);
    QCOMPARE(QModelIndex(m_view->hoverIndex()), model()->index(first, 0));
    QVERIFY(m_view->isDeletePressed());
    release(viewport, centreOf(0));
    QVERIFY(!m_view->isDeletePressed());
    QVERIFY(!m_view->hoverIndex().isValid());
    // Nothing deleted, nothing selected.
    QCOMPARE(model()->rowCount(), first + 1);
    QVERIFY(!m_view->selectedBack());
}

void tst_VDesignSettingsPageUserInfoPanelList::clickTogglesAndEmptySpaceClears()
{
    QWidget *viewport = m_view->viewport();
    QSignalSpy selection(m_view->selectionModel(), &QItemSelectionModel::selectionChanged);
    press(viewport, centreOf(1));
    QVERIFY(!m_view->selectedBack());
    release(viewport, centreOf(1));
    QCOMPARE(m_view->selectedBack(), VSkinUserInfoPanel::settings().backs().at(1));
    QCOMPARE(m_view->currentIndex(), model()->index(1, 0));
    QCOMPARE(selection.size(), 1);

    press(viewport, centreOf(2));
    release(viewport, centreOf(2));
    QCOMPARE(m_view->selectedBack(), VSkinUserInfoPanel::settings().backs().at(2));
    QCOMPARE(m_view->selectionModel()->selectedIndexes().size(), 1);

    // The selected one again: deselected.
    press(viewport, centreOf(2));
    release(viewport, centreOf(2));
    QVERIFY(!m_view->selectedBack());

    press(viewport, centreOf(3));
    release(viewport, centreOf(3));
    QVERIFY(m_view->selectedBack());
    const QPoint empty(m_view->viewport()->width() - 2, m_view->viewport()->height() - 2);
    QVERIFY(!m_view->indexAt(empty).isValid());
    press(viewport, empty);
    release(viewport, empty);
    QVERIFY(!m_view->selectedBack());
}

void tst_VDesignSettingsPageUserInfoPanelList::pressAndReleaseOnDifferentPlacesChangeNothing()
{
    QWidget *viewport = m_view->viewport();
    press(viewport, centreOf(1));
    release(viewport, centreOf(1));
    press(viewport, centreOf(0));
    moveTo(viewport, centreOf(2), Qt::LeftButton);
    release(viewport, centreOf(2));
    QCOMPARE(m_view->selectedBack(), VSkinUserInfoPanel::settings().backs().at(1));

    // From an item into empty space: no change either.
    const QPoint empty(m_view->viewport()->width() - 2, m_view->viewport()->height() - 2);
    press(viewport, centreOf(0));
    release(viewport, empty);
    QCOMPARE(m_view->selectedBack(), VSkinUserInfoPanel::settings().backs().at(1));
}

void tst_VDesignSettingsPageUserInfoPanelList::deleteKeyOnStandardPictureRemovesNothing()
{
    const int count = model()->rowCount();
    press(m_view->viewport(), centreOf(0));
    release(m_view->viewport(), centreOf(0));
    QVERIFY(m_view->selectedBack());

    QString text;
    int shown = 0;
    answerNextBox(QDialogButtonBox::Ok, &text, &shown);
    QTest::keyClick(m_view, Qt::Key_Delete);
    QCOMPARE(shown, 1);
    QCOMPARE(text, QStringLiteral("This is a Default background."));
    QTest::qWait(20);
    QCOMPARE(model()->rowCount(), count);
    QCOMPARE(VSkinUserInfoPanel::settings().backs().size(), count);
    QCOMPARE(m_view->selectedBack(), VSkinUserInfoPanel::settings().backs().at(0));
}

void tst_VDesignSettingsPageUserInfoPanelList::deleteButtonAsksFirst_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
    QTest::addColumn<bool>("removed");
    QTest::newRow("button, no") << false << QDialogButtonBox::No << false;
    QTest::newRow("button, yes") << false << QDialogButtonBox::Yes << true;
    QTest::newRow("key, no") << true << QDialogButtonBox::No << false;
    QTest::newRow("key, yes") << true << QDialogButtonBox::Yes << true;
}

void tst_VDesignSettingsPageUserInfoPanelList::deleteButtonAsksFirst()
{
    QFETCH(bool, byKey);
    QFETCH(QDialogButtonBox::StandardButton, answer);
    QFETCH(bool, removed);
    const int first = addOwnPictures(2);
    VSkinUserInfoPanelSettingsBack *second = VSkinUserInfoPanel::settings().backs().at(first + 1);
    QString text;
    int shown = 0;
    answerNextBox(answer, &text, &shown);
    QWidget *viewport = m_view->viewport();
    if (byKey) {
        press(viewport, centreOf(first));
        release(viewport, centreOf(first));
        QTest::keyClick(m_view, Qt::Key_Delete);
    } else {
        moveTo(viewport, buttonCentreOf(first));
        press(viewport, buttonCentreOf(first));
        release(viewport, buttonCentreOf(first));
        QVERIFY(!m_view->selectedBack());
    }
    QCOMPARE(shown, 1);
    QCOMPARE(text, QStringLiteral("Do you want to delete this background?"));
    QTRY_COMPARE(model()->rowCount(), removed ? first + 1 : first + 2);
    QTest::qWait(20);
    QCOMPARE(model()->rowCount(), removed ? first + 1 : first + 2);
    QCOMPARE(VSkinUserInfoPanel::settings().backs().size(), model()->rowCount());
    if (removed)
        QCOMPARE(model()->backAt(model()->index(first, 0)), second);
}

void tst_VDesignSettingsPageUserInfoPanelList::drop_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("dropped");
    const QString text = m_dir.filePath(QStringLiteral("notes.txt"));
    const QString picture = m_dir.filePath(QStringLiteral("drop.png"));
    const QString fake = m_dir.filePath(QStringLiteral("fake.gif"));
    const QString secret = m_dir.filePath(QStringLiteral("secret.png"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.png"));
    const QString folder = m_dir.filePath(QStringLiteral("folder.png"));
    auto url = [](const QString &path) { return QUrl::fromLocalFile(path).toString(); };
    QTest::newRow("second of three") << QStringList { url(text), url(picture), url(fake) } << true
                                     << picture;
    QTest::newRow("web address") << QStringList { QStringLiteral("https://example.com/a.png") }
                                 << false << QString();
    QTest::newRow("unreadable") << QStringList { url(secret) } << false << QString();
    QTest::newRow("missing") << QStringList { url(missing) } << false << QString();
    QTest::newRow("folder") << QStringList { url(folder) } << false << QString();
    QTest::newRow("only the first") << QStringList { url(missing), url(picture), url(picture) }
                                    << true << picture;
    QTest::newRow("no addresses") << QStringList() << false << QString();
}

void tst_VDesignSettingsPageUserInfoPanelList::drop()
{
    QFETCH(QStringList, urls);
    QFETCH(bool, accepted);
    QFETCH(QString, dropped);
    QFile notes(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("just text");
    notes.close();
    QFile fake(m_dir.filePath(QStringLiteral("fake.gif")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("GIF? no");
    fake.close();
    QVERIFY(!writePicture(m_dir.filePath(QStringLiteral("drop.png")), Qt::green).isEmpty());
    // A directory entry named like a picture that nobody can read, not even an administrator:
    // a local socket, which refuses every open for reading.
    const QByteArray secret = QFile::encodeName(m_dir.filePath(QStringLiteral("secret.png")));
    QFile::remove(QFile::decodeName(secret));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(secret.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, secret.constData(), size_t(secret.size()));
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socketFd >= 0);
    const auto closeSocket = qScopeGuard([socketFd] { ::close(socketFd); });
    QVERIFY(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0);
    QVERIFY(QFileInfo::exists(QFile::decodeName(secret)));
    {
        QFile unreadable(QFile::decodeName(secret));
        QVERIFY(!unreadable.open(QIODevice::ReadOnly));
    }
    QDir(m_dir.path()).mkpath(QStringLiteral("folder.png"));

    QMimeData data;
    QList<QUrl> list;
    for (const QString &each : urls)
        list << QUrl(each);
    if (!list.isEmpty())
        data.setUrls(list);
    else
        data.setText(QStringLiteral("plain"));
    QSignalSpy viewSpy(m_view, &VDesignSettingsPageUserInfoPanelListView::onPictureDropped);
    QCOMPARE(model()->dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()), accepted);
    QCOMPARE(viewSpy.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(viewSpy.first().first().toString(), dropped);
}

void tst_VDesignSettingsPageUserInfoPanelList::selectedThumbnailIsFramed()
{
    const QRect item = m_view->visualRect(model()->index(1, 0));
    const QRect p = VDesignSettingsPageUserInfoPanelDelegate::thumbnailRect(item);
    press(m_view->viewport(), centreOf(1));
    release(m_view->viewport(), centreOf(1));
    const QImage image = grabRect(m_view->viewport()->rect());
    // White outline at the thumbnail's top-left, dark shadow below and to the right.
    QCOMPARE(QColor(image.pixel(p.left() - 1, p.top() - 1)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(p.right() + 1, p.bottom() + 1)), QColor(Qt::white));
    const QColor shadow(image.pixel(p.left() + 10, p.bottom() + 2));
    const QColor ground(image.pixel(p.left() + 10, p.bottom() + 5));
    QVERIFY2(shadow.lightness() + 60 < ground.lightness(),
        qPrintable(QStringLiteral("%1 vs %2").arg(shadow.name(), ground.name())));
}

QTEST_MAIN(tst_VDesignSettingsPageUserInfoPanelList)
#include "tst_vdesignsettingspageuserinfopanellist.moc"
