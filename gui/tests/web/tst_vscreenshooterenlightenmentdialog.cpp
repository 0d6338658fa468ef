// The screenshot tool's explanation dialog, whose page shows in the embedded web browser: the
// steps and their pictures on the page, refusing it, and its settings.

#include "screenshotfixture.h"
#include "vscreenshooter.h"
#include "vscreenshooterenlightenmentdialog.h"
#include "vscreenshooterfullscreencutter.h"
#include "vsettings.h"
#include "vwebbrowser.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace vorlyn;
using namespace screenshotfixture;

class tst_VScreenShooterEnlightenmentDialog : public QObject
{
    Q_OBJECT

public:
    static void initMain() { VWebBrowser::prepareApplication(); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pageShowsTheStepsWithTheirPictures_data();
    void pageShowsTheStepsWithTheirPictures();
    void explanationRefusedFailsAndCanBeTurnedOff();
    void sharingExplanationHasItsOwnSetting();

private:
    static VScreenShooter_FullscreenCutter *findCutter();
    static void drag(QWidget *widget, QPoint from, QPoint to);
    static void setExplanation(const QString &file, bool show);

    QTemporaryDir m_folder;
};

void tst_VScreenShooterEnlightenmentDialog::initTestCase()
{
    QVERIFY(registerPictures(m_folder.path()));
}

void tst_VScreenShooterEnlightenmentDialog::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VScreenShooterEnlightenmentDialog::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<VScreenShooter_FullscreenCutter *>(widget))
            delete widget;
    }
}

VScreenShooter_FullscreenCutter *tst_VScreenShooterEnlightenmentDialog::findCutter()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *cutter = qobject_cast<VScreenShooter_FullscreenCutter *>(widget)) {
            if (cutter->isVisible())
                return cutter;
        }
    }
    return nullptr;
}

void tst_VScreenShooterEnlightenmentDialog::drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

void tst_VScreenShooterEnlightenmentDialog::setExplanation(const QString &file, bool show)
{
    VSettings settings(file, vorlyn::UserScope);
    settings.setValue(QStringLiteral("showhintdialog"), show);
}

void tst_VScreenShooterEnlightenmentDialog::pageShowsTheStepsWithTheirPictures_data()
{
    QTest::addColumn<uint>("msecs");
    QTest::addColumn<bool>("nowButton");
    QTest::addColumn<bool>("sharing");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("pictures");

    QTest::newRow("countdown with now-button and cut")
        << 10000u << true << false
        << QStringList { "1. You will have 10 seconds time", "With a click onto", "3. Click onto" }
        << 2;
    QTest::newRow("countdown only")
        << 3000u << false << false << QStringList { "1. You will have 3 seconds time" } << 0;
    QTest::newRow("sharing")
        << 0u << false << true
        << QStringList { "1. Use the left mouse button to outline the area of your screen you "
                         "want to share.",
               "2. Click onto" }
        << 1;
}

void tst_VScreenShooterEnlightenmentDialog::pageShowsTheStepsWithTheirPictures()
{
    QFETCH(uint, msecs);
    QFETCH(bool, nowButton);
    QFETCH(bool, sharing);
    QFETCH(QStringList, steps);
    QFETCH(int, pictures);

    VScreenShooterEnlightenmentDialog dialog(msecs, nowButton, msecs == 10000u || sharing, sharing);
    QSignalSpy finished(dialog.m_webBrowser, &VWebBrowser::soonLoadFinished);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(finished.first().first().toBool());

    auto *view = dialog.m_webBrowser->findChild<QWebEngineView *>();
    QVERIFY(view);
    QString text;
    QVariant loaded;
    bool done = false;
    view->page()->runJavaScript(
        QStringLiteral("[document.body.innerText, Array.from(document.images)"
                       ".filter(i => i.complete && i.naturalWidth > 0).length]"),
        [&](const QVariant &result) {
            text = result.toList().value(0).toString();
            loaded = result.toList().value(1);
            done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
    for (const QString &step : steps)
        QVERIFY2(text.contains(step), qPrintable(text));
    // Every picture of the page shows, although the page may not read local files.
    QCOMPARE(loaded.toInt(), pictures);
}

void tst_VScreenShooterEnlightenmentDialog::explanationRefusedFailsAndCanBeTurnedOff()
{
    setExplanation(QStringLiteral("screenshot"), true);
    Receiver receiver;
    QString page;
    QTimer::singleShot(0, this, [&] {
        auto *dialog
            = qobject_cast<VScreenShooterEnlightenmentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Screenshot"));
        QCOMPARE(
            dialog->m_buttonBox->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Start"));
        page = dialog->m_page;
        dialog->m_dontShowAgainCheckBox->setChecked(true);
        dialog->reject();
    });
    VScreenShooter::shootUserCutted(10000, true, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)),
        SLOT(soonScreenshotFailed()));
    // Refused before any work: the failure arrives from the event loop.
    QCOMPARE(receiver.failures, 0);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.failures, 1, 30000);
    QVERIFY(!findCutter());
    QVERIFY(page.contains(QStringLiteral("<b>1.</b> You will have 10 seconds time")));
    QVERIFY(page.contains(QStringLiteral("<b>3.</b> Click onto")));
    QCOMPARE(page.count(QStringLiteral("src=\"data:image/png;base64,")), 2);
    QVERIFY(!VSettings(QStringLiteral("screenshot"), vorlyn::UserScope)
                 .value(QStringLiteral("showhintdialog"), true)
                 .toBool());

    // Now no dialog: the cutter opens at once after a zero countdown.
    VScreenShooter::shootUserCutted(
        0, false, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)), SLOT(soonScreenshotFailed()));
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_VERIFY_WITH_TIMEOUT(findCutter(), 30000);
    VScreenShooter_FullscreenCutter *cutter = findCutter();
    QVERIFY(QTest::qWaitForWindowExposed(cutter));
    drag(cutter, QPoint(10, 10), QPoint(49, 29));
    QTest::keyClick(cutter, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.pictures.size(), 1, 30000);
    QCOMPARE(receiver.pictures.first().size(), QSize(40, 20));
    QCOMPARE(receiver.failures, 1);
}

void tst_VScreenShooterEnlightenmentDialog::sharingExplanationHasItsOwnSetting()
{
    setExplanation(QStringLiteral("screenshot"), false);
    setExplanation(QStringLiteral("desktopsharing"), true);
    Receiver receiver;
    QString title;
    QTimer::singleShot(0, this, [&] {
        auto *dialog
            = qobject_cast<VScreenShooterEnlightenmentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->accept();
    });
    VScreenShooter::cutOutScreenAreaByUser(
        &receiver, SLOT(soonAreaSucceeded(QRect, qint32)), SLOT(soonScreenshotFailed()));
    QCOMPARE(title, QStringLiteral("Desktop Sharing"));
    // Not ticked: the explanation stays on.
    QVERIFY(VSettings(QStringLiteral("desktopsharing"), vorlyn::UserScope)
                .value(QStringLiteral("showhintdialog"), true)
                .toBool());
    QTRY_VERIFY_WITH_TIMEOUT(findCutter(), 30000);
    VScreenShooter_FullscreenCutter *cutter = findCutter();
    QVERIFY(QTest::qWaitForWindowExposed(cutter));
    drag(cutter, QPoint(10, 10), QPoint(49, 29));
    QTest::keyClick(cutter, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.areas.size(), 1, 30000);
    QCOMPARE(receiver.areas.first(), QRect(QPoint(10, 10), QPoint(49, 29)));
    QCOMPARE(receiver.screens.first(), 0);
    QCOMPARE(receiver.failures, 0);
}

QTEST_MAIN(tst_VScreenShooterEnlightenmentDialog)
#include "tst_vscreenshooterenlightenmentdialog.moc"
