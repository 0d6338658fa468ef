#include "vdatetime.h"

#include <QTest>

#include <limits>

using namespace vorlyn;

class tst_VDateTime : public QObject
{
    Q_OBJECT

private slots:
    void fromWinTime_data();
    void fromWinTime();
    void toWinTime_data();
    void toWinTime();
    void fromWinTimeRejectsNumbersThatAreNoDate_data();
    void fromWinTimeRejectsNumbersThatAreNoDate();
    void wholeSecondsSurviveTheRoundTrip_data();
    void wholeSecondsSurviveTheRoundTrip();
};

void tst_VDateTime::fromWinTime_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("one and a half days") << 1.5 << QDateTime(QDate(1899, 12, 31), QTime(12, 0));
    QTest::newRow("last second of a day")
        << 40000.999999 << QDateTime(QDate(1899, 12, 30).addDays(40000), QTime(23, 59, 59));
    // The fraction is counted back from midnight, only the time of day is taken.
    QTest::newRow("negative fraction") << -0.25 << QDateTime(QDate(1899, 12, 30), QTime(18, 0));
    QTest::newRow("negative days") << -2.5 << QDateTime(QDate(1899, 12, 28), QTime(12, 0));
    QTest::newRow("modern date") << 45000.75 << QDateTime(QDate(2023, 3, 15), QTime(18, 0));
}

void tst_VDateTime::fromWinTime()
{
    QFETCH(double, days);
    QFETCH(QDateTime, expected);
    const QDateTime result = VDateTime::fromWinTime(days);
    QCOMPARE(result, expected);
    QCOMPARE(result.timeSpec(), Qt::LocalTime);
}

void tst_VDateTime::toWinTime_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<double>("expected");

    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("milliseconds dropped")
        << QDateTime(QDate(1900, 1, 1), QTime(6, 0, 0, 250)) << 2.25;
    QTest::newRow("before the epoch") << QDateTime(QDate(1899, 12, 29), QTime(18, 0)) << -0.25;
    QTest::newRow("modern date") << QDateTime(QDate(2023, 3, 15), QTime(18, 0)) << 45000.75;
}

void tst_VDateTime::toWinTime()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(double, expected);
    QCOMPARE(VDateTime::toWinTime(dateTime), expected);
}

void tst_VDateTime::fromWinTimeRejectsNumbersThatAreNoDate_data()
{
    QTest::addColumn<double>("days");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("huge") << 1e300;
}

void tst_VDateTime::fromWinTimeRejectsNumbersThatAreNoDate()
{
    QFETCH(double, days);
    QVERIFY(!VDateTime::fromWinTime(days).isValid());
}

void tst_VDateTime::wholeSecondsSurviveTheRoundTrip_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("epoch day") << QDate(1899, 12, 30);
    QTest::newRow("2009") << QDate(2009, 7, 1);
    QTest::newRow("2100") << QDate(2100, 2, 28);
}

void tst_VDateTime::wholeSecondsSurviveTheRoundTrip()
{
    QFETCH(QDate, date);
    // Every second of the day: a time written with toWinTime must read back unchanged.
    for (int second = 0; second < 86400; ++second) {
        const QDateTime moment(date, QTime(0, 0).addSecs(second));
        const QDateTime back = VDateTime::fromWinTime(VDateTime::toWinTime(moment));
        if (back != moment)
            QFAIL(qPrintable(moment.toString(Qt::ISODate) + QStringLiteral(" came back as ")
                + back.toString(Qt::ISODate)));
    }
}

QTEST_GUILESS_MAIN(tst_VDateTime)
#include "tst_vdatetime.moc"
