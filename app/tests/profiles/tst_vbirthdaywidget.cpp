// The birthday editor: three boxes, global and private dates in every arrival order, the user's
// choices through the keyboard and the day list that follows month and year.

#include "profileeditortestutil.h"
#include "vbirthdaywidget.h"
#include "vstyle.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using profileeditortest::kEmptyOriginal;
using profileeditortest::originalData;
using profileeditortest::shownToolTip;

namespace {

// Pairs of (date, scope): 1 global, 2 private.
using Steps = QList<QPair<QDate, int>>;

struct Boxes
{
    QComboBox *day;
    QComboBox *month;
    QComboBox *year;
};

Boxes boxesOf(VBirthdayWidget &widget)
{
    const QList<QComboBox *> boxes = widget.findChildren<QComboBox *>();
    Q_ASSERT(boxes.size() == 3);
    return { boxes.at(0), boxes.at(1), boxes.at(2) };
}

// The date the boxes show.
QDate shownDate(VBirthdayWidget &widget)
{
    const Boxes b = boxesOf(widget);
    return QDate(b.year->currentText().toInt(), b.month->currentIndex(), b.day->currentIndex());
}

bool marked(VBirthdayWidget &widget)
{
    const Boxes b = boxesOf(widget);
    const bool day = VStyle::isAttentionOnWidget(b.day);
    if (VStyle::isAttentionOnWidget(b.month) != day || VStyle::isAttentionOnWidget(b.year) != day)
        qWarning("The three boxes are marked differently");
    return day;
}

QString dateText(const QDate &date)
{
    return date.toString(Qt::TextDate);
}

// The user picks the entry with that text, as a choice in the box's popup does: the selection
// changes, then the box reports the activation.
void pick(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    QVERIFY(target >= 0);
    box->setCurrentIndex(target);
    Q_EMIT box->activated(target);
}

const QDate kGlobal(1980, 5, 17);
const QDate kPrivate(1985, 11, 3);
const QDate kOther(1990, 1, 31);

} // namespace

class tst_VBirthdayWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void freshEditorShowsBlankBoxes();
    void followsArrivalOrder_data();
    void followsArrivalOrder();
    void userChoiceIsMarkedAndBlankBringsGlobalBack();
    void withoutGlobalDateOnlyCompleteDatesAreMarked();
    void dayListFollowsMonth();
    void februaryFollowsTheYear();
    void monthWithoutYearKeepsTheDayList();
    void resetBlanksButKeepsGlobal();
};

void tst_VBirthdayWidget::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_VBirthdayWidget::freshEditorShowsBlankBoxes()
{
    VBirthdayWidget widget;
    const Boxes b = boxesOf(widget);
    QCOMPARE(b.day->currentIndex(), 0);
    QCOMPARE(b.month->currentIndex(), 0);
    QCOMPARE(b.year->currentIndex(), 0);
    QCOMPARE(b.day->count(), 32);
    QCOMPARE(b.day->itemText(1), QStringLiteral("1"));
    QCOMPARE(b.day->itemText(31), QStringLiteral("31"));
    QCOMPARE(b.month->count(), 13);
    QCOMPARE(b.month->itemText(1), QStringLiteral("January"));
    QCOMPARE(b.month->itemText(12), QStringLiteral("December"));
    const int thisYear = QDate::currentDate().year();
    QCOMPARE(b.year->count(), 102);
    QCOMPARE(b.year->itemText(0), QString());
    QCOMPARE(b.year->itemText(1), QString::number(thisYear));
    QCOMPARE(b.year->itemText(101), QString::number(thisYear - 100));
    QVERIFY(!widget.birthday().isValid());
    QVERIFY(!marked(widget));
    QVERIFY(widget.toolTip().isEmpty());
}

void tst_VBirthdayWidget::followsArrivalOrder_data()
{
    QTest::addColumn<bool>("onlyGlobal");
    QTest::addColumn<bool>("attention");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<bool>("isMarked");
    QTest::addColumn<QString>("toolTip");

    const QString global = originalData(dateText(kGlobal));
    QTest::newRow("global then private")
        << false << true << Steps { { kGlobal, 1 }, { kPrivate, 2 } } << kPrivate << kPrivate
        << true << global;
    QTest::newRow("private then global")
        << false << true << Steps { { kPrivate, 2 }, { kGlobal, 1 } } << kPrivate << kPrivate
        << true << global;
    QTest::newRow("new global while a private date is shown")
        << false << true << Steps { { kGlobal, 1 }, { kPrivate, 2 }, { kOther, 1 } } << kPrivate
        << kPrivate << true << originalData(dateText(kOther));
    QTest::newRow("equal, global then private")
        << false << true << Steps { { kGlobal, 1 }, { kGlobal, 2 } } << kGlobal << QDate() << false
        << QString();
    QTest::newRow("equal, private then global")
        << false << true << Steps { { kGlobal, 2 }, { kGlobal, 1 } } << kGlobal << QDate() << false
        << QString();
    QTest::newRow("empty values") << false << true << Steps { { QDate(), 1 }, { QDate(), 2 } }
                                  << QDate() << QDate() << false << QString();
    QTest::newRow("invalid private changes nothing")
        << false << true << Steps { { kGlobal, 1 }, { QDate(), 2 } } << kGlobal << QDate() << false
        << QString();
    QTest::newRow("private without global") << false << true << Steps { { kPrivate, 2 } }
                                            << kPrivate << kPrivate << true << kEmptyOriginal;
    QTest::newRow("global alone") << false << true << Steps { { kGlobal, 1 } } << kGlobal << QDate()
                                  << false << QString();
    QTest::newRow("global replaced") << false << true << Steps { { kGlobal, 1 }, { kOther, 1 } }
                                     << kOther << QDate() << false << QString();
    QTest::newRow("onlyGlobal: global")
        << true << true << Steps { { kGlobal, 1 } } << kGlobal << kGlobal << false << QString();
    QTest::newRow("onlyGlobal: the last date whatever its scope")
        << true << true << Steps { { kGlobal, 1 }, { kPrivate, 2 } } << kPrivate << kPrivate
        << false << QString();
    QTest::newRow("attention off") << false << false << Steps { { kGlobal, 1 }, { kPrivate, 2 } }
                                   << kPrivate << kPrivate << false << QString();
    QTest::newRow("attention off, private then global")
        << false << false << Steps { { kPrivate, 2 }, { kGlobal, 1 } } << kPrivate << kPrivate
        << false << QString();
}

void tst_VBirthdayWidget::followsArrivalOrder()
{
    QFETCH(bool, onlyGlobal);
    QFETCH(bool, attention);
    QFETCH(Steps, steps);
    QFETCH(QDate, shown);
    QFETCH(QDate, birthday);
    QFETCH(bool, isMarked);
    QFETCH(QString, toolTip);

    VBirthdayWidget widget;
    widget.setOnlyGlobal(onlyGlobal);
    widget.setAttention(attention);
    QSignalSpy changed(&widget, &VBirthdayWidget::dateChanged);
    for (const auto &[date, scope] : steps)
        widget.setBirthday(date, Vo::ContactValueType(scope));
    QCOMPARE(shownDate(widget), shown);
    QCOMPARE(widget.birthday(), birthday);
    QCOMPARE(marked(widget), isMarked);
    QCOMPARE(shownToolTip(widget.toolTip()), toolTip);
    QCOMPARE(changed.count(), 0);
}

void tst_VBirthdayWidget::userChoiceIsMarkedAndBlankBringsGlobalBack()
{
    VBirthdayWidget widget;
    const Boxes b = boxesOf(widget);
    widget.setBirthday(kGlobal, Vo::ContactGlobalValue);
    QSignalSpy changed(&widget, &VBirthdayWidget::dateChanged);

    pick(b.day, QStringLiteral("18"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(widget.birthday(), QDate(1980, 5, 18));
    QVERIFY(marked(widget));
    QVERIFY(Qt::mightBeRichText(widget.toolTip()));
    QCOMPARE(shownToolTip(widget.toolTip()), originalData(dateText(kGlobal)));

    // Back on the global day: no private date any more.
    pick(b.day, QStringLiteral("17"));
    QVERIFY(!widget.birthday().isValid());
    QVERIFY(!marked(widget));
    QVERIFY(widget.toolTip().isEmpty());

    for (QComboBox *box : { b.day, b.month, b.year }) {
        pick(b.year, QStringLiteral("1999"));
        QVERIFY(marked(widget));
        pick(box, QString());
        QCOMPARE(shownDate(widget), kGlobal);
        QVERIFY(!marked(widget));
        QVERIFY(widget.toolTip().isEmpty());
        QVERIFY(!widget.birthday().isValid());
    }
}

void tst_VBirthdayWidget::withoutGlobalDateOnlyCompleteDatesAreMarked()
{
    VBirthdayWidget widget;
    const Boxes b = boxesOf(widget);
    pick(b.year, QStringLiteral("2000"));
    pick(b.month, QStringLiteral("February"));
    // February of a leap year.
    QCOMPARE(b.day->count(), 30);
    QVERIFY(!marked(widget));
    QVERIFY(!widget.birthday().isValid());
    pick(b.day, QStringLiteral("29"));
    QVERIFY(marked(widget));
    QCOMPARE(shownToolTip(widget.toolTip()), kEmptyOriginal);
    QCOMPARE(widget.birthday(), QDate(2000, 2, 29));

    pick(b.month, QString());
    QCOMPARE(b.day->currentIndex(), 0);
    QCOMPARE(b.month->currentIndex(), 0);
    QCOMPARE(b.year->currentIndex(), 0);
    QCOMPARE(b.day->count(), 32);
    QVERIFY(!marked(widget));
}

void tst_VBirthdayWidget::dayListFollowsMonth()
{
    VBirthdayWidget widget;
    const Boxes b = boxesOf(widget);
    widget.setBirthday(kOther, Vo::ContactPrivateValue); // 31 January 1990
    QCOMPARE(b.day->currentIndex(), 31);

    pick(b.month, QStringLiteral("March"));
    QCOMPARE(b.day->count(), 32);
    QCOMPARE(b.day->currentIndex(), 31);
    QCOMPARE(widget.birthday(), QDate(1990, 3, 31));

    // April has no 31st: the day is not moved to the 30th.
    pick(b.month, QStringLiteral("April"));
    QCOMPARE(b.day->count(), 31);
    QCOMPARE(b.day->currentIndex(), -1);
    QVERIFY(!widget.birthday().isValid());
    // An incomplete date equals the empty global date.
    QVERIFY(!marked(widget));

    pick(b.day, QStringLiteral("30"));
    QVERIFY(marked(widget));
    QCOMPARE(widget.birthday(), QDate(1990, 4, 30));
    // Back to a month of 31 days: the missing entry comes back.
    pick(b.month, QStringLiteral("May"));
    QCOMPARE(b.day->count(), 32);
    QCOMPARE(b.day->itemText(31), QStringLiteral("31"));
    QCOMPARE(widget.birthday(), QDate(1990, 5, 30));
}

void tst_VBirthdayWidget::februaryFollowsTheYear()
{
    VBirthdayWidget widget;
    const Boxes b = boxesOf(widget);
    widget.setBirthday(QDate(2008, 2, 29), Vo::ContactPrivateValue);
    QCOMPARE(widget.birthday(), QDate(2008, 2, 29));
    QCOMPARE(b.day->count(), 30);

    pick(b.year, QStringLiteral("2009"));
    QCOMPARE(b.day->count(), 29);
    QCOMPARE(b.day->currentIndex(), -1);
    QVERIFY(!widget.birthday().isValid());

    // In another month the year leaves the day list alone.
    widget.setBirthday(QDate(2008, 3, 31), Vo::ContactPrivateValue);
    QCOMPARE(b.day->count(), 32);
    pick(b.year, QStringLiteral("2009"));
    QCOMPARE(b.day->count(), 32);
    QCOMPARE(widget.birthday(), QDate(2009, 3, 31));
}

void tst_VBirthdayWidget::monthWithoutYearKeepsTheDayList()
{
    VBirthdayWidget widget;
    widget.setOnlyGlobal(true);
    const Boxes b = boxesOf(widget);
    pick(b.day, QStringLiteral("31"));
    pick(b.month, QStringLiteral("February"));
    QCOMPARE(b.day->count(), 32);
    QCOMPARE(b.day->currentIndex(), 31);
    QVERIFY(!widget.birthday().isValid());
    // A plain editor: a blank entry brings nothing back and marks nothing.
    pick(b.year, QStringLiteral("2004"));
    QCOMPARE(b.day->count(), 30);
    QCOMPARE(b.day->currentIndex(), -1);
    pick(b.day, QStringLiteral("29"));
    QCOMPARE(widget.birthday(), QDate(2004, 2, 29));
    pick(b.month, QString());
    QCOMPARE(b.day->currentIndex(), 29);
    QCOMPARE(b.year->currentText(), QStringLiteral("2004"));
    QVERIFY(!widget.birthday().isValid());
    QVERIFY(!marked(widget));
}

void tst_VBirthdayWidget::resetBlanksButKeepsGlobal()
{
    VBirthdayWidget widget;
    widget.setBirthday(kGlobal, Vo::ContactGlobalValue);
    widget.setBirthday(kPrivate, Vo::ContactPrivateValue);
    QVERIFY(marked(widget));
    widget.reset();
    QCOMPARE(shownDate(widget), QDate());
    const Boxes b = boxesOf(widget);
    QCOMPARE(b.day->currentIndex(), 0);
    QCOMPARE(b.month->currentIndex(), 0);
    QCOMPARE(b.year->currentIndex(), 0);
    QVERIFY(!marked(widget));
    QVERIFY(widget.toolTip().isEmpty());
    QVERIFY(!widget.birthday().isValid());
    widget.showGlobalData();
    QCOMPARE(shownDate(widget), kGlobal);
}

QTEST_MAIN(tst_VBirthdayWidget)
#include "tst_vbirthdaywidget.moc"
