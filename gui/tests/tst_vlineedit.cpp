#include "recordingstyle.h"

#include "vfont.h"
#include "vlineedit.h"

#include <QCompleter>
#include <QListView>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QtTest>

using namespace vorlyn;

class tst_VLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshEditHasPlainPaddings();
    void leftIconSetsPadding_data();
    void leftIconSetsPadding();
    void rightPaddings_data();
    void rightPaddings();
    void textColourEntersStyleSheet();
    void noModelAnswersMinusOne();
    void dropDownPaddingAndFind();
    void escapeClosesPopupAndReturnsCompleter();
    void choosingFromPopupStoresIndex();
    void deletedDropDownViewLeavesTheEditUsable_data();
    void deletedDropDownViewLeavesTheEditUsable();
    void iconClicksAndErase();
    void hintOnlyWhenEmptyAndUnfocused();
    void erasePictureLeftOfRightIcon();
};

static QString sheet(int left, int right)
{
    return QStringLiteral("vorlyn--VLineEdit { padding-left: %1px; padding-right: %2px; }")
        .arg(left)
        .arg(right);
}

static QPixmap picture(int w, int h = 16)
{
    QPixmap p(w, h);
    p.fill(Qt::red);
    return p;
}

void tst_VLineEdit::freshEditHasPlainPaddings()
{
    VLineEdit edit;
    QCOMPARE(edit.styleSheet(), sheet(3, 3));
    QVERIFY(!edit.eraseButton());
    QCOMPARE(edit.defaultTextColor(), VFont::color(VFont::DefaultText));
}

void tst_VLineEdit::leftIconSetsPadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("padding");
    QTest::newRow("16 wide") << 16 << 21;
    QTest::newRow("10 wide") << 10 << 18;
}

void tst_VLineEdit::leftIconSetsPadding()
{
    QFETCH(int, width);
    QFETCH(int, padding);
    VLineEdit edit;
    edit.setLeftIcon(picture(width));
    QCOMPARE(edit.styleSheet(), sheet(padding, 3));
}

void tst_VLineEdit::rightPaddings_data()
{
    QTest::addColumn<int>("iconWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<int>("padding");
    QTest::newRow("erase on, empty text") << 0 << QString() << true << 3;
    QTest::newRow("erase shown") << 0 << QStringLiteral("x") << true << 17;
    QTest::newRow("erase shown, icon 10") << 10 << QStringLiteral("x") << true << 35;
    QTest::newRow("erase shown, icon 30") << 30 << QStringLiteral("x") << true << 46;
    QTest::newRow("icon 10") << 10 << QString() << false << 18;
    QTest::newRow("icon 20") << 20 << QString() << false << 23;
}

void tst_VLineEdit::rightPaddings()
{
    QFETCH(int, iconWidth);
    QFETCH(QString, text);
    QFETCH(bool, erase);
    QFETCH(int, padding);
    VLineEdit edit;
    edit.setText(text);
    if (iconWidth > 0)
        edit.setRightIcon(picture(iconWidth));
    edit.showEraseButton(erase);
    QCOMPARE(edit.styleSheet(), sheet(3, padding));
}

void tst_VLineEdit::textColourEntersStyleSheet()
{
    VLineEdit edit;
    edit.setTextColor(QColor(255, 0, 0));
    QCOMPARE(edit.styleSheet(),
        QStringLiteral(
            "vorlyn--VLineEdit { padding-left: 3px; padding-right: 3px; color: #ff0000; }"));
    edit.setTextColor(QColor());
    QCOMPARE(edit.styleSheet(), sheet(3, 3));
}

void tst_VLineEdit::noModelAnswersMinusOne()
{
    VLineEdit edit;
    QCOMPARE(edit.findDataInDropDown(QStringLiteral("x"), Qt::DisplayRole, 0), -1);
    QModelIndex index = QStringListModel(QStringList { QStringLiteral("a") }).index(0);
    QCOMPARE(edit.currentDropDownIndex(&index), -1);
    QVERIFY(!index.isValid());
    edit.setDropDownIndex(0); // no model: nothing
    edit.showDropDownPopup();
}

void tst_VLineEdit::dropDownPaddingAndFind()
{
    QStringListModel model({ QStringLiteral("+49"), QStringLiteral("+4312") });
    QStyledItemDelegate delegate;
    QListView view;
    VLineEdit edit;
    edit.setDropDown(&model, &delegate, &view, VLineEdit::DropDownLeft, true);
    QCOMPARE(
        edit.findDataInDropDown(QStringLiteral("+4312"), Qt::DisplayRole, int(Qt::MatchExactly)),
        1);
    QCOMPARE(edit.findDataInDropDown(QStringLiteral("+1"), Qt::DisplayRole, 0), -1);
    edit.setDropDownIndex(1);
    QStyleOptionViewItem option;
    option.initFrom(&edit);
    option.font = edit.font();
    const int width = delegate.sizeHint(option, model.index(1)).width();
    QCOMPARE(edit.styleSheet(), sheet(width + 10, 3));
    QCOMPARE(edit.currentDropDownIndex(nullptr), 1);
}

// A shown edit with a two-row drop-down list on its right and a completer of its own.
struct LineEditDropDownFixture
{
    QStringListModel model { QStringList { QStringLiteral("one"), QStringLiteral("two") } };
    QStyledItemDelegate delegate;
    QListView *view = new QListView;
    VLineEdit edit;
    QCompleter completer { QStringList { QStringLiteral("abc") } };

    LineEditDropDownFixture()
    {
        view->setModel(&model);
        edit.setCompleter(&completer);
        edit.setDropDown(&model, &delegate, view, VLineEdit::DropDownRight, true);
        edit.setDropDownIndex(1);
        edit.resize(200, 24);
        edit.show();
    }
};

void tst_VLineEdit::escapeClosesPopupAndReturnsCompleter()
{
    LineEditDropDownFixture fixture;
    QListView *&view = fixture.view;
    VLineEdit &edit = fixture.edit;
    QCompleter &completer = fixture.completer;
    QSignalSpy shown(&edit, &VLineEdit::onDropDownPopupShow);
    QSignalSpy hidden(&edit, &VLineEdit::onDropDownPopupHide);
    edit.showDropDownPopup();
    QVERIFY(view->isVisible());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(edit.completer(), nullptr);
    QCOMPARE(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(edit.completer(), &completer);
    QCOMPARE(edit.currentDropDownIndex(nullptr), 1);
}

void tst_VLineEdit::choosingFromPopupStoresIndex()
{
    QStringListModel model({ QStringLiteral("one"), QStringLiteral("two") });
    QStyledItemDelegate delegate;
    auto *view = new QListView;
    view->setModel(&model);
    VLineEdit edit;
    edit.setDropDown(&model, &delegate, view, VLineEdit::DropDownRight, true);
    edit.setDropDownIndex(0);
    edit.show();
    edit.showDropDownPopup();
    QSignalSpy selected(&edit, &VLineEdit::onDropDownSelected);
    Q_EMIT view->activated(model.index(1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(edit.currentDropDownIndex(nullptr), 1);
    QVERIFY(!view->isVisible());
    // A model that goes away makes the drop-down inactive instead of dangling.
    QCOMPARE(edit.findDataInDropDown(QStringLiteral("two"), Qt::DisplayRole, 0), 1);
}

void tst_VLineEdit::deletedDropDownViewLeavesTheEditUsable_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("closed popup") << false;
    QTest::newRow("open popup") << true;
}

void tst_VLineEdit::deletedDropDownViewLeavesTheEditUsable()
{
    // The view sends its last events while it is being destroyed, to the edit that watches it.
    QFETCH(bool, open);
    LineEditDropDownFixture fixture;
    QListView *&view = fixture.view;
    VLineEdit &edit = fixture.edit;
    QCompleter &completer = fixture.completer;
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    if (open) {
        edit.showDropDownPopup();
        QVERIFY(view->isVisible());
        view->setFocus();
    }
    QSignalSpy hidden(&edit, &VLineEdit::onDropDownPopupHide);
    delete view;
    QVERIFY(!edit.m_dropDownView);
    // The focus leaving the open popup closed it: the edit has its completer back.
    QCOMPARE(hidden.count(), open ? 1 : 0);
    QCOMPARE(edit.completer(), &completer);
    QSignalSpy shown(&edit, &VLineEdit::onDropDownPopupShow);
    edit.showDropDownPopup();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(edit.currentDropDownIndex(nullptr), 1);
    edit.setDropDownEnabled(false);
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QCOMPARE(edit.text(), QStringLiteral("abc"));
}

void tst_VLineEdit::iconClicksAndErase()
{
    VLineEdit edit;
    edit.resize(200, 24);
    edit.setLeftIcon(picture(16));
    edit.setRightIcon(picture(16));
    QSignalSpy left(&edit, &VLineEdit::onLeftIconClicked);
    QSignalSpy right(&edit, &VLineEdit::onRightIconClicked);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(8, 12));
    QCOMPARE(left.count(), 1);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(200 - 10, 12));
    QCOMPARE(right.count(), 1);
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(100, 12));
    QCOMPARE(left.count() + right.count(), 2);

    edit.setText(QStringLiteral("something"));
    edit.showEraseButton(true);
    // With the erase button switched on the right icon is not clickable; the erase button sits
    // left of it.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(200 - 10, 12));
    QCOMPARE(right.count(), 1);
    QCOMPARE(edit.text(), QStringLiteral("something"));
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(200 - 1 - 20 - 7, 12));
    QVERIFY(edit.text().isEmpty());
}

void tst_VLineEdit::hintOnlyWhenEmptyAndUnfocused()
{
    ScopedRecordingStyle style;
    VLineEdit edit;
    edit.resize(200, 24);
    edit.setDefaultText(QStringLiteral("Search"));
    style->clear();
    WidgetTest::render(&edit);
    const auto hints = style->callsOf(RecordingStyle::ItemText, 0);
    QCOMPARE(hints.size(), 1);
    QCOMPARE(hints.first().text, QStringLiteral("Search"));
    QCOMPARE(hints.first().textRole, QPalette::Mid);
    QVERIFY(!hints.first().enabled);
    edit.setText(QStringLiteral("typed"));
    style->clear();
    WidgetTest::render(&edit);
    QVERIFY(style->callsOf(RecordingStyle::ItemText, 0).isEmpty());
}

void tst_VLineEdit::erasePictureLeftOfRightIcon()
{
    ScopedRecordingStyle style;
    VLineEdit edit;
    edit.resize(200, 24);
    edit.setRightIcon(picture(10));
    edit.setText(QStringLiteral("x"));
    edit.showEraseButton(true);
    style->clear();
    WidgetTest::render(&edit);
    const auto pixmaps = style->callsOf(RecordingStyle::ItemPixmap, 0);
    QCOMPARE(pixmaps.size(), 2);
    QCOMPARE(pixmaps.at(0).rect, edit.rect().adjusted(0, 0, -3, 0));
    QCOMPARE(pixmaps.at(1).rect, edit.rect().adjusted(0, 0, -14, 0));
}

QTEST_MAIN(tst_VLineEdit)
#include "tst_vlineedit.moc"
