#include "vextendedprofiledefinition.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using namespace vorlyn;

// The vocabulary in the source language and under a real compiled translation.
class tst_VExtendedProfileDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesGenders_data();
    void namesGenders();
    void offersSixAgeClassesInOrder();
    void mapsAgeClassToYears_data();
    void mapsAgeClassToYears();
    void acceptsMissingOutParameters();
    void followsTheCurrentTranslation();
};

void tst_VExtendedProfileDefinition::namesGenders_data()
{
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("text");
    QTest::newRow("not specified") << 0 << QStringLiteral("Not specified");
    QTest::newRow("male") << 1 << QStringLiteral("Male");
    QTest::newRow("female") << 2 << QStringLiteral("Female");
    QTest::newRow("three") << 3 << QString();
    QTest::newRow("minus one") << -1 << QString();
    QTest::newRow("large") << 65536 << QString();
}

void tst_VExtendedProfileDefinition::namesGenders()
{
    QFETCH(int, gender);
    QFETCH(QString, text);
    const QString name = VExtendedProfileDefinition::genderToString(gender);
    QCOMPARE(name, text);
    QCOMPARE(name.isNull(), text.isNull());
}

void tst_VExtendedProfileDefinition::offersSixAgeClassesInOrder()
{
    const auto choices = VExtendedProfileDefinition::ageChoices();
    const QStringList texts { "18 - 22", "23 - 29", "30 - 39", "40 - 49", "50 - 59",
        "60 and older" };
    QCOMPARE(choices.size(), texts.size());
    for (int i = 0; i < choices.size(); ++i) {
        QCOMPARE(choices.at(i).first, texts.at(i));
        QCOMPARE(choices.at(i).second, i);
    }
}

void tst_VExtendedProfileDefinition::mapsAgeClassToYears_data()
{
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("0") << 0 << 18 << 22;
    QTest::newRow("1") << 1 << 23 << 29;
    QTest::newRow("2") << 2 << 30 << 39;
    QTest::newRow("3") << 3 << 40 << 49;
    QTest::newRow("4") << 4 << 50 << 59;
    QTest::newRow("5 has no upper bound") << 5 << 60 << -1;
    QTest::newRow("6") << 6 << -1 << -1;
    QTest::newRow("empty entry") << -1 << -1 << -1;
    QTest::newRow("very negative") << std::numeric_limits<int>::min() << -1 << -1;
}

void tst_VExtendedProfileDefinition::mapsAgeClassToYears()
{
    QFETCH(int, ageClass);
    QFETCH(int, first);
    QFETCH(int, last);
    // Start from values the function must overwrite.
    int from = 1000;
    int to = 1000;
    VExtendedProfileDefinition::ageRange(ageClass, &from, &to);
    QCOMPARE(from, first);
    QCOMPARE(to, last);
}

void tst_VExtendedProfileDefinition::acceptsMissingOutParameters()
{
    int from = 0;
    VExtendedProfileDefinition::ageRange(2, &from, nullptr);
    QCOMPARE(from, 30);
    int to = 0;
    VExtendedProfileDefinition::ageRange(2, nullptr, &to);
    QCOMPARE(to, 39);
    VExtendedProfileDefinition::ageRange(2, nullptr, nullptr);
}

void tst_VExtendedProfileDefinition::followsTheCurrentTranslation()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(VORLYN_TEST_QM_DIR "/partnersearch_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));

    QCOMPARE(VExtendedProfileDefinition::genderToString(1), QStringLiteral("Männlich"));
    QCOMPARE(VExtendedProfileDefinition::genderToString(2), QStringLiteral("Weiblich"));
    QCOMPARE(VExtendedProfileDefinition::genderToString(3), QString());
    auto choices = VExtendedProfileDefinition::ageChoices();
    QCOMPARE(choices.size(), 6);
    QCOMPARE(choices.first().first, QStringLiteral("18 bis 22"));
    QCOMPARE(choices.at(1).first, QStringLiteral("23 - 29")); // no translation: the source
    QCOMPARE(choices.last().first, QStringLiteral("60 und älter"));
    for (int i = 0; i < choices.size(); ++i)
        QCOMPARE(choices.at(i).second, i);

    // Back to the source language at once, without any cache in between.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(VExtendedProfileDefinition::genderToString(1), QStringLiteral("Male"));
    choices = VExtendedProfileDefinition::ageChoices();
    QCOMPARE(choices.last().first, QStringLiteral("60 and older"));
}

QTEST_GUILESS_MAIN(tst_VExtendedProfileDefinition)
#include "tst_vextendedprofiledefinition.moc"
