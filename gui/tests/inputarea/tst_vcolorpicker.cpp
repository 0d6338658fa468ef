#include "modaltestutil.h"

#include "vcolorpicker.h"

#include <QColorDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

using namespace vorlyn;

class tst_VColorPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersTheStandardColoursOnce();
    void gridHasTheColumnCount_data();
    void gridHasTheColumnCount();
    void insertColorRefusesInvalidAndDuplicateColours();
    void choosingACellSetsTheColourAndClosesThePopup();
    void choosingTheShownColourAgainStillReportsIt();
    void setCurrentColorReportsOnlyChanges_data();
    void setCurrentColorReportsOnlyChanges();
    void escapeClosesThePopupWithoutAChoice();
    void dialogEntryChoosesAnyColour();
    void rejectedDialogChangesNothing();
    void withoutTheDialogThereIsNoDialogEntry();
    void popupOpensBelowOrAboveTheButton_data();
    void popupOpensBelowOrAboveTheButton();
    void buttonShowsTheCurrentColour();

private:
    static QList<QToolButton *> colourCells(const VColorPicker &picker)
    {
        QList<QToolButton *> cells;
        const auto buttons = picker.popup()->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (button->property("color").isValid())
                cells << button;
        }
        return cells;
    }

    static QToolButton *cellOf(const VColorPicker &picker, const QColor &color)
    {
        const auto cells = colourCells(picker);
        for (QToolButton *cell : cells) {
            if (cell->property("color").value<QColor>() == color)
                return cell;
        }
        return nullptr;
    }

    static QToolButton *dialogEntry(const VColorPicker &picker)
    {
        const auto buttons = picker.popup()->findChildren<QToolButton *>();
        for (QToolButton *button : buttons) {
            if (button->property("opensColorDialog").toBool())
                return button;
        }
        return nullptr;
    }
};

void tst_VColorPicker::offersTheStandardColoursOnce()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.setStandardColors();
    QCOMPARE(picker.colorCount(), 17);
    QCOMPARE(picker.color(0), QColor(Qt::black));
    QCOMPARE(picker.colorName(0), QStringLiteral("Black"));
    QSet<QRgb> distinct;
    for (int i = 0; i < picker.colorCount(); ++i)
        distinct.insert(picker.color(i).rgb());
    QCOMPARE(distinct.size(), 17);
    QVERIFY(distinct.contains(QColor(Qt::red).rgb()));
    QVERIFY(distinct.contains(QColor(Qt::white).rgb()));
    QVERIFY(!picker.color(17).isValid());
    QVERIFY(!picker.color(-1).isValid());
}

void tst_VColorPicker::gridHasTheColumnCount_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<int>("expectedRows");

    QTest::newRow("standard, automatic") << 17 << -1 << 5 << 4;
    QTest::newRow("square, automatic") << 16 << -1 << 4 << 4;
    QTest::newRow("five, automatic") << 5 << -1 << 3 << 2;
    QTest::newRow("one, automatic") << 1 << -1 << 1 << 1;
    QTest::newRow("standard, three columns") << 17 << 3 << 3 << 6;
    QTest::newRow("two, eight columns") << 2 << 8 << 2 << 1;
}

void tst_VColorPicker::gridHasTheColumnCount()
{
    QFETCH(int, colours);
    QFETCH(int, columns);
    QFETCH(int, expectedColumns);
    QFETCH(int, expectedRows);

    VColorPicker picker(nullptr, columns, true);
    for (int i = 0; i < colours; ++i)
        picker.insertColor(QColor::fromHsv(i * 359 / colours, 200, 200));
    QCOMPARE(picker.colorCount(), colours);
    picker.show();
    picker.showPopup();
    QVERIFY(picker.popup()->isVisible());

    QSet<int> xs, ys;
    const auto cells = colourCells(picker);
    QCOMPARE(cells.size(), colours);
    for (QToolButton *cell : cells) {
        xs.insert(cell->x());
        ys.insert(cell->y());
    }
    QCOMPARE(xs.size(), expectedColumns);
    QCOMPARE(ys.size(), expectedRows);
}

void tst_VColorPicker::insertColorRefusesInvalidAndDuplicateColours()
{
    VColorPicker picker;
    picker.insertColor(Qt::red, QStringLiteral("Red"));
    picker.insertColor(QColor());
    picker.insertColor(QColor(255, 0, 0), QStringLiteral("Red again"));
    picker.insertColor(Qt::blue);
    picker.insertColor(Qt::green, QStringLiteral("Green"), 0);
    picker.insertColor(Qt::yellow, QStringLiteral("Yellow"), 99);

    QCOMPARE(picker.colorCount(), 4);
    QCOMPARE(picker.color(0), QColor(Qt::green));
    QCOMPARE(picker.color(1), QColor(Qt::red));
    QCOMPARE(picker.colorName(1), QStringLiteral("Red"));
    QCOMPARE(picker.color(2), QColor(Qt::blue));
    // A colour without a name is named by its colour.
    QCOMPARE(picker.colorName(2), QStringLiteral("#0000ff"));
    QCOMPARE(picker.color(3), QColor(Qt::yellow));

    // The popup shows colours inserted after its first opening.
    picker.show();
    picker.showPopup();
    QCOMPARE(colourCells(picker).size(), 4);
    picker.insertColor(Qt::cyan);
    picker.showPopup();
    QCOMPARE(colourCells(picker).size(), 5);
    QVERIFY(cellOf(picker, Qt::cyan));
}

void tst_VColorPicker::choosingACellSetsTheColourAndClosesThePopup()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.show();
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);

    QTest::mouseClick(&picker, Qt::LeftButton);
    QVERIFY(picker.popup());
    QTRY_VERIFY(picker.popup()->isVisible());
    QToolButton *red = cellOf(picker, Qt::red);
    QVERIFY(red);
    QTest::mouseClick(red, Qt::LeftButton);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::red));
    QCOMPARE(picker.currentColor(), QColor(Qt::red));
    QVERIFY(!picker.popup()->isVisible());

    // The next opening marks the current colour.
    picker.showPopup();
    QVERIFY(cellOf(picker, Qt::red)->isChecked());
    QVERIFY(!cellOf(picker, Qt::black)->isChecked());
}

void tst_VColorPicker::choosingTheShownColourAgainStillReportsIt()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.show();
    picker.setCurrentColor(Qt::blue);
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);

    picker.showPopup();
    QTest::mouseClick(cellOf(picker, Qt::blue), Qt::LeftButton);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(Qt::blue));
}

void tst_VColorPicker::setCurrentColorReportsOnlyChanges_data()
{
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("set");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QColor>("current");

    QTest::newRow("offered colour")
        << QColor(Qt::black) << QColor(Qt::red) << true << QColor(Qt::red);
    QTest::newRow("same colour") << QColor(Qt::red) << QColor(Qt::red) << false << QColor(Qt::red);
    QTest::newRow("colour not offered")
        << QColor(Qt::black) << QColor(0x12, 0x34, 0x56) << true << QColor(0x12, 0x34, 0x56);
    QTest::newRow("invalid colour") << QColor(Qt::red) << QColor() << false << QColor(Qt::red);
}

void tst_VColorPicker::setCurrentColorReportsOnlyChanges()
{
    QFETCH(QColor, start);
    QFETCH(QColor, set);
    QFETCH(bool, reported);
    QFETCH(QColor, current);

    VColorPicker picker;
    picker.setStandardColors();
    picker.setCurrentColor(start);
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);
    picker.setCurrentColor(set);
    QCOMPARE(changed.size(), reported ? 1 : 0);
    QCOMPARE(picker.currentColor(), current);
    // Showing a colour does not add it to the offered ones.
    QCOMPARE(picker.colorCount(), 17);
}

void tst_VColorPicker::escapeClosesThePopupWithoutAChoice()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.show();
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);
    picker.showPopup();
    QVERIFY(picker.popup()->isVisible());
    QTest::keyClick(picker.popup(), Qt::Key_Escape);
    QVERIFY(!picker.popup()->isVisible());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(picker.currentColor(), QColor(Qt::black));
}

void tst_VColorPicker::dialogEntryChoosesAnyColour()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.show();
    picker.setCurrentColor(Qt::darkGreen);
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);
    const QColor chosen(0x12, 0x34, 0x56);

    QColor offered;
    whenModalShows<QColorDialog>([&](QColorDialog *dialog) {
        offered = dialog->currentColor();
        dialog->setCurrentColor(chosen);
        dialog->accept();
    });
    picker.showPopup();
    QToolButton *entry = dialogEntry(picker);
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("More..."));
    QTest::mouseClick(entry, Qt::LeftButton);
    QTRY_COMPARE(changed.size(), 1);

    QCOMPARE(offered, QColor(Qt::darkGreen));
    QCOMPARE(changed.at(0).at(0).value<QColor>(), chosen);
    QCOMPARE(picker.currentColor(), chosen);
    QCOMPARE(picker.colorCount(), 18);
    QCOMPARE(picker.color(17), chosen);
    QCOMPARE(picker.colorName(17), QStringLiteral("Custom"));
    picker.showPopup();
    QVERIFY(cellOf(picker, chosen));
    QVERIFY(cellOf(picker, chosen)->isChecked());
}

void tst_VColorPicker::rejectedDialogChangesNothing()
{
    VColorPicker picker;
    picker.setStandardColors();
    picker.show();
    QSignalSpy changed(&picker, &VColorPicker::colorChanged);

    bool shown = false;
    whenModalShows<QColorDialog>([&](QColorDialog *dialog) {
        shown = true;
        dialog->setCurrentColor(QColor(0x65, 0x43, 0x21));
        dialog->reject();
    });
    picker.showPopup();
    QTest::mouseClick(dialogEntry(picker), Qt::LeftButton);
    QTRY_VERIFY(shown);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(picker.currentColor(), QColor(Qt::black));
    QCOMPARE(picker.colorCount(), 17);
}

void tst_VColorPicker::withoutTheDialogThereIsNoDialogEntry()
{
    VColorPicker picker(nullptr, -1, false);
    picker.setStandardColors();
    picker.show();
    picker.showPopup();
    QVERIFY(!dialogEntry(picker));
    QCOMPARE(colourCells(picker).size(), 17);

    picker.setColorDialogEnabled(true);
    picker.insertColor(Qt::transparent);
    picker.showPopup();
    QVERIFY(dialogEntry(picker));
}

void tst_VColorPicker::popupOpensBelowOrAboveTheButton_data()
{
    QTest::addColumn<bool>("nearBottom");
    QTest::newRow("room below") << false;
    QTest::newRow("near the bottom edge") << true;
}

void tst_VColorPicker::popupOpensBelowOrAboveTheButton()
{
    QFETCH(bool, nearBottom);

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(available.left() + 50,
        nearBottom ? available.bottom() - 40 : available.top() + 50, 200, 30);
    VColorPicker picker(&window);
    picker.setStandardColors();
    picker.setGeometry(10, 2, 26, 26);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    picker.showPopup();

    const QRect popup = picker.popup()->frameGeometry();
    const QRect button(picker.mapToGlobal(QPoint(0, 0)), picker.size());
    QVERIFY(available.contains(popup));
    // The grid is as wide as its colours, not wider.
    QVERIFY(popup.width() < 5 * 26);
    if (nearBottom)
        QCOMPARE(popup.bottom(), button.top() - 1);
    else
        QCOMPARE(popup.top(), button.bottom());
    QCOMPARE(popup.left(), button.left());
}

void tst_VColorPicker::buttonShowsTheCurrentColour()
{
    VColorPicker picker;
    picker.resize(24, 28);
    picker.setCurrentColor(QColor(0, 0, 255));
    QImage shown = picker.grab().toImage();
    const QPoint probe(shown.width() / 2, shown.height() / 2);
    QCOMPARE(QColor(shown.pixel(probe)), QColor(0, 0, 255));

    picker.setCurrentColor(QColor(255, 0, 0));
    shown = picker.grab().toImage();
    QCOMPARE(QColor(shown.pixel(probe)), QColor(255, 0, 0));

    // With an icon the colour is a bar along the bottom.
    QPixmap white(16, 16);
    white.fill(Qt::white);
    picker.setIcon(QIcon(white));
    shown = picker.grab().toImage();
    bool barFound = false;
    for (int y = shown.height() / 2; y < shown.height(); ++y)
        barFound = barFound || QColor(shown.pixel(shown.width() / 2, y)) == QColor(255, 0, 0);
    QVERIFY(barFound);
}

QTEST_MAIN(tst_VColorPicker)
#include "tst_vcolorpicker.moc"
