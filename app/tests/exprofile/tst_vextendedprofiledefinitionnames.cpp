#include "vextendedprofiledefinition.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using namespace vorlyn;
using vprotocol_extendedprofile::ProfileType;

// The names of profile types, fields and relationship states in the source language and under
// real compiled translations.
class tst_VExtendedProfileDefinitionNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesProfileTypes_data();
    void namesProfileTypes();
    void namesFields_data();
    void namesFields();
    void namesRelationshipStates_data();
    void namesRelationshipStates();
    void followsTheCurrentTranslation();
};

void tst_VExtendedProfileDefinitionNames::namesProfileTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("chat community") << 1 << QStringLiteral("Twirl chat");
    QTest::newRow("single") << 4 << QStringLiteral("Flirt chat");
    QTest::newRow("two") << 2 << QString();
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_VExtendedProfileDefinitionNames::namesProfileTypes()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    const QString name = VExtendedProfileDefinition::profileTypeToString(ProfileType(type));
    QCOMPARE(name, text);
    QCOMPARE(name.isNull(), text.isNull());
}

void tst_VExtendedProfileDefinitionNames::namesFields_data()
{
    QTest::addColumn<int>("fieldId");
    QTest::addColumn<QString>("text");
    const QList<QPair<int, const char *>> table {
        { 100, "Nickname" },
        { 101, "Gender" },
        { 102, "Birthday" },
        { 103, "Picture" },
        { 104, "Zip Code" },
        { 106, "Languages" },
        { 107, "City" },
        { 108, "Province" },
        { 109, "Sign" },
        { 110, "About me" },
        { 111, "Hobbies" },
        { 112, "I love" },
        { 113, "Active" },
        { 114, "Country" },
        { 200, "Console" },
        { 201, "Plays now" },
        { 202, "First game" },
        { 203, "All time classic" },
        { 204, "Most wanted" },
        { 205, "Clan" },
        { 206, "Plays too" },
        { 207, "Genre" },
        { 300, "Education" },
        { 301, "Graduation" },
        { 302, "Position" },
        { 303, "Line of business" },
        { 304, "Company" },
        { 305, "Previous companies" },
        { 306, "I offer" },
        { 307, "I search" },
        { 400, "Hair color" },
        { 401, "Eye color" },
        { 402, "Physique" },
        { 403, "Dress style" },
        { 404, "Family status" },
        { 405, "Interests" },
        { 500, "Search at" },
        { 501, "Interests" },
        { 502, "Advert at" },
        { 503, "Family status" },
        { 10000, "Age" },
        { 10001, "Birthday" },
    };
    for (const auto &row : table)
        QTest::addRow("%d", row.first) << row.first << QString::fromLatin1(row.second);
    for (int unnamed : { 0, 99, 105, 115, 208, 308, 406, 504, 9999, 10002, -100 })
        QTest::addRow("%d has no name", unnamed) << unnamed << QString();
}

void tst_VExtendedProfileDefinitionNames::namesFields()
{
    QFETCH(int, fieldId);
    QFETCH(QString, text);
    const QString name = VExtendedProfileDefinition::fieldIdToString(fieldId);
    QCOMPARE(name, text);
    QCOMPARE(name.isNull(), text.isNull());
}

void tst_VExtendedProfileDefinitionNames::namesRelationshipStates_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("single") << 1 << QStringLiteral("Single");
    QTest::newRow("open relationship") << 2 << QStringLiteral("Offene Beziehung");
    QTest::newRow("taken") << 3 << QStringLiteral("Vergeben");
    QTest::newRow("engaged") << 4 << QStringLiteral("Verlobt");
    QTest::newRow("married") << 5 << QStringLiteral("Verheiratet");
    QTest::newRow("six") << 6 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_VExtendedProfileDefinitionNames::namesRelationshipStates()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    const QString name = vRelationshipStatusToString(status);
    QCOMPARE(name, text);
    QCOMPARE(name.isNull(), text.isNull());
}

void tst_VExtendedProfileDefinitionNames::followsTheCurrentTranslation()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(VORLYN_TEST_QM_DIR "/exprofile_de.qm")));
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(VORLYN_TEST_QM_DIR "/exprofile_en.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QVERIFY(QCoreApplication::installTranslator(&english));

    QCOMPARE(VExtendedProfileDefinition::profileTypeToString(ProfileType(1)),
        QStringLiteral("Twirl-Chat"));
    // No entry: the source text.
    QCOMPARE(VExtendedProfileDefinition::profileTypeToString(ProfileType(4)),
        QStringLiteral("Flirt chat"));
    // Both birthday ids and both family-status ids share one translation.
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(102), QStringLiteral("Geburtstag"));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(10001), QStringLiteral("Geburtstag"));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(404), QStringLiteral("Familienstand"));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(503), QStringLiteral("Familienstand"));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(101), QStringLiteral("Gender"));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(105), QString());
    QCOMPARE(vRelationshipStatusToString(2), QStringLiteral("Open relationship"));
    QCOMPARE(vRelationshipStatusToString(5), QStringLiteral("Married"));
    QCOMPARE(vRelationshipStatusToString(3), QStringLiteral("Vergeben"));
    QCOMPARE(vRelationshipStatusToString(7), QString());

    QVERIFY(QCoreApplication::removeTranslator(&english));
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QCOMPARE(VExtendedProfileDefinition::fieldIdToString(10001), QStringLiteral("Birthday"));
    QCOMPARE(vRelationshipStatusToString(2), QStringLiteral("Offene Beziehung"));
}

QTEST_GUILESS_MAIN(tst_VExtendedProfileDefinitionNames)
#include "tst_vextendedprofiledefinitionnames.moc"
