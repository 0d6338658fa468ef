#include "servicefixture.h"

#include <QtTest>

/*
 * The runner's bookkeeping across starts of the program: which steps run, what
 * "servicemodule.ini" holds afterwards, and what a fresh installation records.
 */
class tst_VService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runDependsOnStoredState_data();
    void runDependsOnStoredState();
    void freshInstallationRecordsEveryStepAndTouchesNothing();
    void olderInstallationRunsEveryStepInOrder();
    void secondPassInOneProcessDoesNothing_data();
    void secondPassInOneProcessDoesNothing();
};

namespace {

QVariantMap texts(std::initializer_list<std::pair<QString, QString>> pairs)
{
    QVariantMap map;
    for (const auto &pair : pairs)
        map.insert(pair.first, pair.second);
    return map;
}

QVariantMap asTexts(const QVariantMap &keys)
{
    QVariantMap map;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        map.insert(it.key(), it.value().toString());
    return map;
}

const QString StepUnderTest = QStringLiteral("ServiceModule6");
const QString EnteredUnderTest = QStringLiteral("ServiceModule6_entered");

} // namespace

void tst_VService::runDependsOnStoredState_data()
{
    // The step under test turns a saved login's status "away" into "online"; whether that
    // happened tells whether it ran.
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QVariantMap>("afterwards");

    const QVariantMap done = texts({ { StepUnderTest, QStringLiteral("2") } });
    QTest::newRow("never started") << QVariantMap() << true << done;
    QTest::newRow("cut short once") << QVariantMap({ { EnteredUnderTest, 1 } }) << true << done;
    QTest::newRow("cut short twice") << QVariantMap({ { EnteredUnderTest, 2 } }) << false
                                     << texts({ { EnteredUnderTest, QStringLiteral("2") } });
    QTest::newRow("cut short often") << QVariantMap({ { EnteredUnderTest, 5 } }) << false
                                     << texts({ { EnteredUnderTest, QStringLiteral("5") } });
    QTest::newRow("negative entered count")
        << QVariantMap({ { EnteredUnderTest, -3 } }) << true << done;
    QTest::newRow("missing callback earlier")
        << QVariantMap({ { StepUnderTest, -1 } }) << true << done;
    QTest::newRow("result zero") << QVariantMap({ { StepUnderTest, 0 } }) << true << done;
    QTest::newRow("unreadable result")
        << QVariantMap({ { StepUnderTest, QStringLiteral("abc") } }) << true << done;
    QTest::newRow("recorded by a fresh installation") << QVariantMap(
        { { StepUnderTest, 1 } }) << false << texts({ { StepUnderTest, QStringLiteral("1") } });
    QTest::newRow("completed") << QVariantMap({ { StepUnderTest, 2 } }) << false << done;
    QTest::newRow("statement failed before") << QVariantMap({ { StepUnderTest, 106 } }) << false
                                             << texts({ { StepUnderTest, QStringLiteral("106") } });
    QTest::newRow("completed and cut short")
        << QVariantMap({ { StepUnderTest, 2 }, { EnteredUnderTest, 1 } }) << false
        << texts({ { StepUnderTest, QStringLiteral("2") },
               { EnteredUnderTest, QStringLiteral("1") } });
}

void tst_VService::runDependsOnStoredState()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, runs);
    QFETCH(QVariantMap, afterwards);

    ServiceFixture fixture;
    fixture.makeInstallation();
    QVariantMap preset = serviceStepsDoneBut(StepUnderTest);
    preset.insert(stored);
    fixture.setServiceSettings(preset);
    {
        QSettings core(fixture.coreSettingsPath(), QSettings::IniFormat);
        core.setValue(QStringLiteral("4711/status"), 2);
    }

    for (int start = 0; start < 2; ++start) {
        fixture.runService();
        QVariantMap expected = asTexts(serviceStepsDoneBut(StepUnderTest));
        expected.insert(afterwards);
        QCOMPARE(fixture.serviceSettings(), expected);
        QCOMPARE(ServiceFixture::keysOf(fixture.coreSettingsPath()).value("4711/status"),
            runs ? QStringLiteral("1") : QStringLiteral("2"));
        // The next start finds the same and changes nothing.
    }
}

void tst_VService::freshInstallationRecordsEveryStepAndTouchesNothing()
{
    ServiceFixture fixture;
    QVERIFY(!QFile::exists(fixture.dataFolder()));

    fixture.runService();

    QCOMPARE(fixture.serviceSettings(),
        texts({ { QStringLiteral("ServiceModule4"), QStringLiteral("1") },
            { QStringLiteral("ServiceModule5"), QStringLiteral("1") },
            { QStringLiteral("ServiceModule6"), QStringLiteral("1") },
            { QStringLiteral("ServiceModule7"), QStringLiteral("1") } }));
    QVERIFY(!QFile::exists(fixture.storeFolder()));
    QVERIFY(!QFile::exists(fixture.coreSettingsPath()));
    QCOMPARE(QDir(fixture.settingsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ QStringLiteral("servicemodule.ini") }));

    // Stores that appear later, with a later release, are not repaired by these steps.
    fixture.makeStore(QStringLiteral("4711.userdb"),
        QStringLiteral("INSERT INTO contactValues VALUES (1, 933, 1, '42');"));
    fixture.runService();
    QCOMPARE(fixture.query(QStringLiteral("4711.userdb"),
                 QStringLiteral("SELECT value FROM contactValues WHERE valueName = 933")),
        QStringLiteral("42"));
}

void tst_VService::olderInstallationRunsEveryStepInOrder()
{
    // An installation older than the maintenance steps: data, but no "servicemodule.ini".
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.makeStore(QStringLiteral("4711.userdb"),
        QStringLiteral("INSERT INTO communicationChannels (localId, status, type, id, account) "
                       "VALUES (1, 1, 30, '123456', NULL), (1, 1, 10, '4711', 'main');"
                       "INSERT INTO contactValues VALUES (1, 933, 1, '42'), (1, 234, 1, '0');"));
    {
        QSettings core(fixture.coreSettingsPath(), QSettings::IniFormat);
        core.setValue(QStringLiteral("4711/status"), 3);
    }

    fixture.runService();

    QCOMPARE(fixture.serviceSettings(),
        texts({ { QStringLiteral("ServiceModule4"), QStringLiteral("2") },
            { QStringLiteral("ServiceModule5"), QStringLiteral("2") },
            { QStringLiteral("ServiceModule6"), QStringLiteral("2") },
            { QStringLiteral("ServiceModule7"), QStringLiteral("2") } }));
    // The store was repaired before it was set aside: the steps ran in the order 4, 5, 7.
    QVERIFY(!QFile::exists(fixture.storePath(QStringLiteral("4711.userdb"))));
    const QString snapshot = fixture.storePath(QStringLiteral("4711.userdb.snapshot01"));
    QCOMPARE(ServiceFixture::sqlite(snapshot,
                 QStringLiteral("SELECT valueName, value FROM contactValues ORDER BY valueName")),
        QStringLiteral("933|41"));
    QCOMPARE(ServiceFixture::sqlite(
                 snapshot, QStringLiteral("SELECT type, id, account FROM communicationChannels")),
        QStringLiteral("10|4711|main"));
    QCOMPARE(ServiceFixture::keysOf(fixture.coreSettingsPath()).value("4711/status"),
        QStringLiteral("1"));
}

void tst_VService::secondPassInOneProcessDoesNothing_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("fresh installation") << false;
    QTest::newRow("earlier release's data") << true;
}

void tst_VService::secondPassInOneProcessDoesNothing()
{
    QFETCH(bool, installed);
    ServiceFixture fixture;
    if (installed) {
        fixture.makeInstallation();
        fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule4")));
        fixture.makeStore(QStringLiteral("4711.userdb"),
            QStringLiteral("INSERT INTO contactValues VALUES (1, 933, 1, '42');"));
    }

    // The runner removes "servicemodule.ini" between the passes: a write of the second pass
    // would bring it back.
    fixture.runService({ QStringLiteral("--again") });

    QVERIFY(!QFile::exists(fixture.serviceSettingsPath()));
    if (installed) {
        QCOMPARE(fixture.query(QStringLiteral("4711.userdb"),
                     QStringLiteral("SELECT value FROM contactValues WHERE valueName = 933")),
            QStringLiteral("41"));
    }
}

QTEST_GUILESS_MAIN(tst_VService)
#include "tst_vservice.moc"
