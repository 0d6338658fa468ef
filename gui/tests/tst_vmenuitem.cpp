#include "vfont.h"
#include "vmenuitem.h"
#include "vpalette.h"

#include <QEnterEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VMenuItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void iconMovesTextRight();
    void pressClicksBeforeRelease_data();
    void pressClicksBeforeRelease();
    void backgroundDarkensWhileHovered();
};

void tst_VMenuItem::initTestCase()
{
    VFont::init();
    VPalette::init();
}

void tst_VMenuItem::iconMovesTextRight()
{
    VMenuItem item;
    item.setText(QStringLiteral("Add an emoticon"));
    item.resize(200, 24);
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    QCOMPARE(item.height(), 24);
    QLabel *text = nullptr;
    for (QLabel *label : item.findChildren<QLabel *>()) {
        if (label->text() == item.text())
            text = label;
    }
    QVERIFY(text);
    QCOMPARE(text->x(), 3);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    QVERIFY(pixmap.save(path));
    item.setIcon(path);
    QTRY_COMPARE(text->x(), 3 + 20 + 2);
    QCOMPARE(item.icon(), path);
}

void tst_VMenuItem::pressClicksBeforeRelease_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
}

void tst_VMenuItem::pressClicksBeforeRelease()
{
    QFETCH(Qt::MouseButton, button);
    VMenuItem item;
    item.resize(100, 24);
    QSignalSpy clicked(&item, &VMenuItem::clicked);
    QTest::mousePress(&item, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QTest::mouseRelease(&item, button, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

void tst_VMenuItem::backgroundDarkensWhileHovered()
{
    VMenuItem item;
    QVERIFY(item.autoFillBackground());
    QCOMPARE(item.palette().color(QPalette::Window), VPalette::color(VPalette::MainMenuLight));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&item, &enter);
    QCOMPARE(item.palette().color(QPalette::Window), VPalette::color(VPalette::MainMenuDark));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&item, &leave);
    QCOMPARE(item.palette().color(QPalette::Inactive, QPalette::Window),
        VPalette::color(VPalette::MainMenuLight));
}

QTEST_MAIN(tst_VMenuItem)
#include "tst_vmenuitem.moc"
