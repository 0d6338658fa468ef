// The emoticon picker on a real window system: where its popup opens at the screen's edges,
// and the drag of an emoticon cell into a tool bar with a picture path outside Latin-1.
#include "smileytestutil.h"
#include "vinputsmiley.h"
#include "vinputsmileypicker.h"
#include "vtoolbar.h"

#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace vorlyn;

class tst_VInputSmileyPickerX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void popupStaysOnScreen_data();
    void popupStaysOnScreen();
    void dragCarriesThePathAsUtf8_data();
    void dragCarriesThePathAsUtf8();
};

void tst_VInputSmileyPickerX11::popupStaysOnScreen_data()
{
    QTest::addColumn<bool>("atRight");
    QTest::addColumn<bool>("atBottom");
    QTest::newRow("room below and to the right") << false << false;
    QTest::newRow("right edge") << true << false;
    QTest::newRow("bottom edge") << false << true;
    QTest::newRow("bottom right corner") << true << true;
}

void tst_VInputSmileyPickerX11::popupStaysOnScreen()
{
    QFETCH(bool, atRight);
    QFETCH(bool, atBottom);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto *picker = new VInputSmileyPicker(&window);
    picker->setGeometry(0, 0, 30, 30);
    window.resize(30, 30);
    window.move(atRight ? screen.right() - 40 : 100, atBottom ? screen.bottom() - 40 : 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint buttonCorner = picker->mapToGlobal(QPoint(0, 0));
    QTest::mouseClick(picker, Qt::LeftButton);
    QWidget *popup = picker->popup();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QSize hint = popup->size();
    const QPoint below(buttonCorner.x(), buttonCorner.y() + picker->height() - 1);
    QTRY_COMPARE(
        popup->pos().x(), atRight ? buttonCorner.x() + picker->width() - hint.width() : below.x());
    QTRY_COMPARE(
        popup->pos().y(), atBottom ? below.y() + 2 - picker->height() - hint.height() : below.y());
    // Right-aligned with the button, or ending above it.
    if (atRight)
        QCOMPARE(popup->geometry().right() + 1, buttonCorner.x() + picker->width());
    if (atBottom)
        QVERIFY(popup->geometry().bottom() < buttonCorner.y() + 2);
    QVERIFY(screen.contains(popup->geometry()));
    popup->close();
    QVERIFY(!picker->isChecked());
}

void tst_VInputSmileyPickerX11::dragCarriesThePathAsUtf8_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Latin-1") << QStringLiteral(
        "/home/jos\u00e9/.local/share/vorlyn/favicons/36974");
    QTest::newRow("Cyrillic") << QStringLiteral(
        "/home/\u0430\u043d\u043d\u0430/.local/share/vorlyn/favicons/36974");
    QTest::newRow("theme picture") << QStringLiteral(":/smileys/default/smile.png");
}

void tst_VInputSmileyPickerX11::dragCarriesThePathAsUtf8()
{
    QFETCH(QString, path);
    QWidget window;
    window.resize(200, 100);
    auto *cell = new VInputSmiley(&window);
    cell->setGeometry(10, 10, 26, 26);
    cell->setRes(path);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The drag runs its own loop: read what it carries there, then call it off.
    QByteArray payload;
    QStringList formats;
    Qt::DropActions actions;
    QTimer::singleShot(200, cell, [&] {
        if (auto *drag = cell->findChild<QDrag *>()) {
            payload = drag->mimeData()->data(VInputSmiley::mimeType());
            formats = drag->mimeData()->formats();
            actions = drag->supportedActions();
        }
        QDrag::cancel();
    });
    QSignalSpy clicked(cell, &VInputSmiley::clicked);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(25, 25), cell->mapToGlobal(QPointF(25, 25)),
        Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(cell, &move);
    QCOMPARE(formats, QStringList { VInputSmiley::mimeType() });
    QCOMPARE(payload, path.toUtf8());
    QCOMPARE(actions, Qt::DropActions(Qt::MoveAction));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(25, 25));
    QCOMPARE(clicked.count(), 0);

    // The tool bar reads the payload back into the same path.
    VToolBar bar;
    bar.setCanDropSmileys(true);
    QSignalSpy dropped(&bar, &VToolBar::dropSmiley);
    QMimeData data;
    data.setData(VInputSmiley::mimeType(), payload);
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&bar, &drop);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toString(), path);
}

QTEST_MAIN(tst_VInputSmileyPickerX11)
#include "tst_vinputsmileypicker_x11.moc"
