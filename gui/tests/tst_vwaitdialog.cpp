#include "vdir.h"
#include "vstyle.h"
#include "vwaitdialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

// A pixmap of the given size whose pixels tell it apart from any other of that size.
QPixmap tstWaitPicture(QSize size, QColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    if (!size.isEmpty()) {
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, size.width() / 2, size.height() / 2, Qt::black);
    }
    return pixmap;
}

// Clicks a top-level button the way the window system would; true when the click reached it.
// Windows blocked by a modal dialog drop such clicks.
bool tstWaitClickReaches(QPushButton *button)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button->windowHandle(), Qt::LeftButton, Qt::NoModifier,
        button->mapTo(button->window(), button->rect().center()));
    return clicked.count() == 1;
}

} // namespace

class tst_VWaitDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void startsWithDefaultTitleTextAndClock();
    void showsBusyBarAndNoButtons();
    void pictureSitsLeftOfText();
    void replacesTitleAndText_data();
    void replacesTitleAndText();
    void pictureFixesLabelSize_data();
    void pictureFixesLabelSize();
    void modalityFollowsParent_data();
    void modalityFollowsParent();
    void centredOnPrimaryScreenWhateverParent_data();
    void centredOnPrimaryScreenWhateverParent();
    void titleBarHasNoButtons();
    void closingKeepsTheDialog();
};

void tst_VWaitDialog::initTestCase()
{
    // The skin's main pack brings the clock picture. The style itself stays Qt's: its styled
    // window frame would take the clicks and the placement this test looks at.
    VStyle::ensureResourceFileIsLoaded(VDir::skinsPath(false) + QStringLiteral("/heron/main.res"));
    QCOMPARE(VStyle::loadedResourceFiles().size(), 1);
}

void tst_VWaitDialog::startsWithDefaultTitleTextAndClock()
{
    VWaitDialog dialog;
    QCOMPARE(dialog.title(), QStringLiteral("In progress"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("In progress"));
    QCOMPARE(dialog.text(), QStringLiteral("<b>Operation in progress</b><br>Please wait"));
    auto *textLabel = dialog.findChild<QLabel *>(QStringLiteral("m_textLabel"));
    QVERIFY(textLabel);
    QCOMPARE(textLabel->textFormat(), Qt::RichText);

    const QImage clock(QStringLiteral(":/clock.png"));
    QVERIFY(!clock.isNull());
    QCOMPARE(
        dialog.picture().toImage(), clock.convertToFormat(dialog.picture().toImage().format()));
    auto *pictureLabel = dialog.findChild<QLabel *>(QStringLiteral("m_pictureLabel"));
    QVERIFY(pictureLabel);
    QCOMPARE(pictureLabel->minimumSize(), clock.size());
    QCOMPARE(pictureLabel->maximumSize(), clock.size());
    QCOMPARE(pictureLabel->alignment(), Qt::AlignCenter);
}

void tst_VWaitDialog::showsBusyBarAndNoButtons()
{
    VWaitDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QProgressBar *> bars = dialog.findChildren<QProgressBar *>();
    QCOMPARE(bars.size(), 1);
    QProgressBar *bar = bars.first();
    QVERIFY(bar->isVisible());
    // An endless bar: no range, no text.
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(!bar->isTextVisible());
    QVERIFY(dialog.findChildren<QAbstractButton *>().isEmpty());
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("m_buttonBox"));
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::NoButton);
    dialog.close();
}

void tst_VWaitDialog::pictureSitsLeftOfText()
{
    VWaitDialog dialog;
    dialog.setText(QStringLiteral("<b>Copying</b><br>three files"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *pictureLabel = dialog.findChild<QLabel *>(QStringLiteral("m_pictureLabel"));
    auto *textLabel = dialog.findChild<QLabel *>(QStringLiteral("m_textLabel"));
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("m_progressBar"));
    QVERIFY(pictureLabel && textLabel && bar);
    const QRect picture(pictureLabel->mapTo(&dialog, QPoint()), pictureLabel->size());
    const QRect text(textLabel->mapTo(&dialog, QPoint()), textLabel->size());
    const QRect busy(bar->mapTo(&dialog, QPoint()), bar->size());
    QVERIFY(picture.right() < text.left());
    QVERIFY(picture.bottom() < busy.top());
    QVERIFY(text.bottom() < busy.top());
    QVERIFY(dialog.rect().contains(busy));
    dialog.close();
}

void tst_VWaitDialog::replacesTitleAndText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Uploading"
                           << "Please wait";
    QTest::newRow("mark-up") << "Saving"
                             << "<i>Saving</i> &amp; <b>checking</b>";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_VWaitDialog::replacesTitleAndText()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    VWaitDialog dialog;
    dialog.setTitle(title);
    dialog.setText(text);
    QCOMPARE(dialog.title(), title);
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.text(), text);
}

void tst_VWaitDialog::pictureFixesLabelSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("48x48") << QSize(48, 48);
    QTest::newRow("wide") << QSize(120, 20);
    QTest::newRow("larger than the dialog") << QSize(400, 300);
    QTest::newRow("null") << QSize();
}

void tst_VWaitDialog::pictureFixesLabelSize()
{
    QFETCH(QSize, size);
    VWaitDialog dialog;
    const QPixmap picture = size.isValid() ? tstWaitPicture(size, Qt::darkCyan) : QPixmap();
    dialog.setPicture(picture);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("m_pictureLabel"));
    QVERIFY(label);
    QCOMPARE(label->size(), picture.size());
    QCOMPARE(dialog.picture().isNull(), picture.isNull());
    if (!picture.isNull())
        QCOMPARE(dialog.picture().toImage(), picture.toImage());
    dialog.close();
}

void tst_VWaitDialog::modalityFollowsParent_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<Qt::WindowModality>("modality");
    QTest::addColumn<bool>("parentReached");
    QTest::addColumn<bool>("otherReached");
    QTest::newRow("no parent blocks every window")
        << false << Qt::ApplicationModal << false << false;
    QTest::newRow("parent's window only") << true << Qt::WindowModal << false << true;
}

void tst_VWaitDialog::modalityFollowsParent()
{
    QFETCH(bool, withParent);
    QFETCH(Qt::WindowModality, modality);
    QFETCH(bool, parentReached);
    QFETCH(bool, otherReached);

    QPushButton parent(QStringLiteral("Parent"));
    parent.setGeometry(20, 20, 120, 40);
    QPushButton other(QStringLiteral("Other"));
    other.setGeometry(200, 20, 120, 40);
    parent.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // The fixture: both windows take clicks while nothing is modal.
    QVERIFY(tstWaitClickReaches(&parent));
    QVERIFY(tstWaitClickReaches(&other));

    {
        VWaitDialog dialog(withParent ? &parent : nullptr);
        QCOMPARE(dialog.windowModality(), modality);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QCOMPARE(tstWaitClickReaches(&parent), parentReached);
        QCOMPARE(tstWaitClickReaches(&other), otherReached);
        dialog.close();
    }
    // Closed, it blocks nothing any more.
    QVERIFY(tstWaitClickReaches(&parent));
    QVERIFY(tstWaitClickReaches(&other));
}

void tst_VWaitDialog::centredOnPrimaryScreenWhateverParent_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<QPoint>("parentCorner");
    QTest::newRow("no parent") << false << QPoint();
    QTest::newRow("parent at the top left") << true << QPoint(0, 0);
    QTest::newRow("parent near the bottom right") << true << QPoint(560, 600);
}

void tst_VWaitDialog::centredOnPrimaryScreenWhateverParent()
{
    QFETCH(bool, withParent);
    QFETCH(QPoint, parentCorner);
    QWidget parent;
    parent.setGeometry(QRect(parentCorner, QSize(200, 150)));
    if (withParent) {
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
    }

    VWaitDialog dialog(withParent ? &parent : nullptr);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto checkCentred = [&](const char *when) {
        const QRect frame = dialog.geometry();
        // Equal margins, the odd pixel, if any, on the right and at the bottom.
        const int left = frame.left() - available.left();
        const int right = available.right() - frame.right();
        const int top = frame.top() - available.top();
        const int bottom = available.bottom() - frame.bottom();
        const QString where = QStringLiteral("%1: margins %2 %3 %4 %5")
                                  .arg(QLatin1String(when))
                                  .arg(left)
                                  .arg(right)
                                  .arg(top)
                                  .arg(bottom);
        QVERIFY2(left > 0 && top > 0, qPrintable(where));
        QVERIFY2(right - left == 0 || right - left == 1, qPrintable(where));
        QVERIFY2(bottom - top == 0 || bottom - top == 1, qPrintable(where));
    };
    checkCentred("built");
    if (QTest::currentTestFailed())
        return;
    const QPoint built = dialog.pos();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Showing keeps the place: no centring on the parent.
    QCOMPARE(dialog.pos(), built);
    dialog.close();
}

void tst_VWaitDialog::titleBarHasNoButtons()
{
    VWaitDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const Qt::WindowFlags flags = dialog.windowHandle()->flags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    dialog.close();
}

void tst_VWaitDialog::closingKeepsTheDialog()
{
    QPointer<VWaitDialog> dialog = new VWaitDialog;
    dialog->setText(QStringLiteral("kept"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(dialog->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog.isNull());
    QVERIFY(!dialog->isVisible());
    // Shown again, it is the same dialog with its text.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->text(), QStringLiteral("kept"));
    delete dialog;
}

QTEST_MAIN(tst_VWaitDialog)
#include "tst_vwaitdialog.moc"
