#include "completeudtestsupport.h"

#include "vcompleteudwizard.h"
#include "vcompleteudwizardgeneraldatapage.h"
#include "vfont.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace vorlyn;
using namespace completeudtest;

// A picture dropped on the complete-user-data wizard: whether a drag is taken depends on the
// data, the file and on where the cursor stands on the screen, so this runs on a real X server.
class tst_VCompleteUdWizardX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void dragIsTakenOnlyForOnePictureOverThePicture_data();
    void dragIsTakenOnlyForOnePictureOverThePicture();
    void dropLoadsThePicture_data();
    void dropLoadsThePicture();

private:
    QString file(const QString &name) const { return m_files.filePath(name); }
    // Sends a drag-enter event of these data to the page; whether the page took it.
    bool dragEnter(QMimeData *data);

    QTemporaryDir m_files;
    QPointer<VCompleteUdWizard> m_wizard;
};

void tst_VCompleteUdWizardX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    VFont::init();
    feedReferenceData();
    QVERIFY(m_files.isValid());
    QVERIFY(writePicture(file(QStringLiteral("wide.png")), 800, 600));
    QVERIFY(writePicture(file(QStringLiteral("square.png")), 400, 400));
    QVERIFY(writePicture(file(QStringLiteral("upper.PNG")), 90, 60));
    QVERIFY(writePicture(file(QStringLiteral("second.jpg")), 40, 40));
    QFile text(file(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    text.close();
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("folder.png")));
}

void tst_VCompleteUdWizardX11::init()
{
    QVERIFY(openFreshStore());
    m_wizard = new VCompleteUdWizard(nullptr, Qt::Window);
    m_wizard->resize(700, 560);
    m_wizard->move(40, 40);
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard));
}

void tst_VCompleteUdWizardX11::cleanup()
{
    delete m_wizard.data();
}

void tst_VCompleteUdWizardX11::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

bool tst_VCompleteUdWizardX11::dragEnter(QMimeData *data)
{
    VCompleteUdWizardGeneralDataPage *page = generalPage(m_wizard);
    QDragEnterEvent event(
        page->mapFromGlobal(QCursor::pos()), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(page, &event);
    return event.isAccepted() && event.dropAction() == Qt::CopyAction;
}

void tst_VCompleteUdWizardX11::dragIsTakenOnlyForOnePictureOverThePicture_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("overPicture");
    QTest::addColumn<bool>("asUrls");
    QTest::addColumn<bool>("taken");
    QTest::newRow("one picture over the picture")
        << QStringList { "wide.png" } << true << true << true;
    QTest::newRow("upper-case suffix") << QStringList { "upper.PNG" } << true << true << true;
    QTest::newRow("outside the picture") << QStringList { "wide.png" } << false << true << false;
    QTest::newRow("two files") << QStringList { "wide.png", "second.jpg" } << true << true << false;
    QTest::newRow("another suffix") << QStringList { "notes.txt" } << true << true << false;
    QTest::newRow("missing file") << QStringList { "gone.png" } << true << true << false;
    QTest::newRow("a folder") << QStringList { "folder.png" } << true << true << false;
    QTest::newRow("no URL list, only text") << QStringList { "wide.png" } << true << false << false;
}

void tst_VCompleteUdWizardX11::dragIsTakenOnlyForOnePictureOverThePicture()
{
    QFETCH(QStringList, files);
    QFETCH(bool, overPicture);
    QFETCH(bool, asUrls);
    QFETCH(bool, taken);
    VCompleteUdWizardGeneralDataPage *page = generalPage(m_wizard);
    const QPoint target = overPicture
        ? page->lbPicview->mapToGlobal(page->lbPicview->rect().center())
        : page->leCity->mapToGlobal(page->leCity->rect().center());
    QCursor::setPos(target);
    QTRY_COMPARE(QCursor::pos(), target);

    QList<QUrl> urls;
    for (const QString &name : files)
        urls.append(QUrl::fromLocalFile(file(name)));
    auto data = std::make_unique<QMimeData>();
    if (asUrls)
        data->setUrls(urls);
    else
        data->setText(urls.first().toString());
    QCOMPARE(dragEnter(data.get()), taken);
}

void tst_VCompleteUdWizardX11::dropLoadsThePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("800 x 600 shown as 400 x 300") << "wide.png" << QSize(400, 300);
    QTest::newRow("400 x 400 unscaled") << "square.png" << QSize(400, 400);
}

void tst_VCompleteUdWizardX11::dropLoadsThePicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, shown);
    VCompleteUdWizardGeneralDataPage *page = generalPage(m_wizard);
    const QPoint target = page->lbPicview->mapToGlobal(page->lbPicview->rect().center());
    QCursor::setPos(target);
    QTRY_COMPARE(QCursor::pos(), target);
    auto data = std::make_unique<QMimeData>();
    data->setUrls({ QUrl::fromLocalFile(file(name)) });
    QVERIFY(dragEnter(data.get()));

    QDropEvent drop(QPointF(page->mapFromGlobal(target)), Qt::CopyAction, data.get(),
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(page->lbPicview->pixmap().size(), shown);

    // "Update" stores the dropped picture in the own record.
    QTest::mouseClick(page->pbUpdate, Qt::LeftButton);
    QVERIFY(!VContact::currentUser().picture().isNull());
}

QTEST_MAIN(tst_VCompleteUdWizardX11)
#include "tst_vcompleteudwizard_x11.moc"
