#include "vcomponentcommunication.h"
#include "vpluginstarter.h"
#include "vprotocoldef.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

const quint16 WebWidget = VProtocolDef::APPL_WEBWIDGET;
const quint16 Discussion = VProtocolDef::APPL_DISCUSSION;
const quint16 Rss = VProtocolDef::APPL_RSS;
const quint16 ImComm = VProtocolDef::APPL_IMCOMM;
const quint16 Updater = VProtocolDef::APPL_NEWUPDATE;
const QList<quint16> AllIds { WebWidget, Discussion, Rss, ImComm, Updater };
// A start time no test reaches.
const int Never = 24 * 3600 * 1000;

// Records the start signals of the bus and, when asked, answers each one at once from inside
// its handler, the way a plug-in reports its start.
class PluginBench : public QObject
{
public:
    explicit PluginBench(bool answer)
    {
        connect(VComponentCommunication::instance(), &VComponentCommunication::startPlugin, this,
            [this, answer](quint16 id) {
                started.append(id);
                if (answer)
                    VComponentCommunication::emitPluginStarted(id);
            });
    }
    QList<quint16> started;
};

// Counts the starter's timer ticks, so that a test can let several of them pass.
class TickCounter : public QObject
{
public:
    explicit TickCounter(QObject *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++ticks;
        return false;
    }
    int ticks = 0;
};

} // namespace

class tst_VPluginStarter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsInOrderWhenEveryPluginAnswers_data();
    void startsInOrderWhenEveryPluginAnswers();
    void startsTheNextOneWhenItsTimeHasPassed();
    void lateAnswerOfAnEarlierPluginChangesNothing();
    void pluginThatStartedByItselfIsSkippedByTheTimer_data();
    void pluginThatStartedByItselfIsSkippedByTheTimer();
    void secondStartWhileRunningChangesNothing();
    void stopDisconnectsFromTheBus();
    void stopOnIdleStarterDoesNothing();
    void defaultSourceIsTheLoadedApplicationPlugins();
    void namesIdsByTheApplicationEnumeration_data();
    void namesIdsByTheApplicationEnumeration();
    void instanceIsOneAndCleared();

private:
    VPluginStarter *makeStarter(const QList<quint16> &loaded, const QMap<quint16, int> &times);
    static void deliverQueued() { QCoreApplication::sendPostedEvents(); }
};

void tst_VPluginStarter::init()
{
    VPluginStarter::destroy();
}

void tst_VPluginStarter::cleanup()
{
    VPluginStarter::destroy();
    deliverQueued();
}

VPluginStarter *tst_VPluginStarter::makeStarter(
    const QList<quint16> &loaded, const QMap<quint16, int> &times)
{
    VPluginStarter *starter = VPluginStarter::instance();
    starter->setTickInterval(5);
    starter->setStartTimes(times);
    starter->setLoadedIdsSource([loaded]() { return loaded; });
    return starter;
}

void tst_VPluginStarter::startsInOrderWhenEveryPluginAnswers_data()
{
    QTest::addColumn<QList<quint16>>("loaded");
    QTest::addColumn<QList<quint16>>("expected");
    QTest::newRow("all loaded") << AllIds << AllIds;
    QTest::newRow("none loaded") << QList<quint16>() << QList<quint16>();
    QTest::newRow("first and last missing")
        << QList<quint16> { Discussion, Rss, ImComm } << QList<quint16> { Discussion, Rss, ImComm };
    QTest::newRow("only the updater") << QList<quint16> { Updater } << QList<quint16> { Updater };
    QTest::newRow("other plug-ins do not count")
        << QList<quint16> { 4, Rss, 18 } << QList<quint16> { Rss };
}

// Only the first start time is reached; everything after it must come from the answers.
void tst_VPluginStarter::startsInOrderWhenEveryPluginAnswers()
{
    QFETCH(QList<quint16>, loaded);
    QFETCH(QList<quint16>, expected);
    PluginBench bench(true);
    VPluginStarter *starter = makeStarter(loaded,
        { { WebWidget, 0 }, { Discussion, Never }, { Rss, Never }, { ImComm, Never },
            { Updater, Never } });
    starter->start();
    QVERIFY(starter->isRunning());
    QVERIFY(bench.started.isEmpty());
    QTRY_VERIFY(!starter->isRunning());
    QCOMPARE(bench.started, expected);
}

void tst_VPluginStarter::startsTheNextOneWhenItsTimeHasPassed()
{
    // The web widget builder never answers; the discussions follow by their own time only.
    PluginBench bench(false);
    VPluginStarter *starter = makeStarter(AllIds,
        { { WebWidget, 0 }, { Discussion, 0 }, { Rss, Never }, { ImComm, Never },
            { Updater, Never } });
    starter->start();
    QTRY_COMPARE(bench.started, (QList<quint16> { WebWidget, Discussion }));
    QVERIFY(starter->isRunning());
}

void tst_VPluginStarter::lateAnswerOfAnEarlierPluginChangesNothing()
{
    PluginBench bench(false);
    VPluginStarter *starter = makeStarter(AllIds,
        { { WebWidget, 0 }, { Discussion, 0 }, { Rss, Never }, { ImComm, Never },
            { Updater, Never } });
    starter->start();
    QTRY_COMPARE(bench.started, (QList<quint16> { WebWidget, Discussion }));

    VComponentCommunication::emitPluginStarted(WebWidget);
    deliverQueued();
    QCOMPARE(bench.started, (QList<quint16> { WebWidget, Discussion }));

    VComponentCommunication::emitPluginStarted(Discussion);
    deliverQueued();
    QCOMPARE(bench.started, (QList<quint16> { WebWidget, Discussion, Rss }));
}

void tst_VPluginStarter::pluginThatStartedByItselfIsSkippedByTheTimer_data()
{
    QTest::addColumn<bool>("reportsEarly");
    QTest::addColumn<QList<quint16>>("byTheTimer");
    // The feed reader's time has passed from the start: while it has not started, every tick
    // moves the sequence on by one plug-in until its turn comes.
    QTest::newRow("reports by itself") << true << QList<quint16> { WebWidget };
    QTest::newRow("silent") << false << QList<quint16> { WebWidget, Discussion, Rss };
}

void tst_VPluginStarter::pluginThatStartedByItselfIsSkippedByTheTimer()
{
    QFETCH(bool, reportsEarly);
    QFETCH(QList<quint16>, byTheTimer);
    PluginBench bench(false);
    VPluginStarter *starter = makeStarter(AllIds,
        { { WebWidget, 0 }, { Discussion, Never }, { Rss, 0 }, { ImComm, Never },
            { Updater, Never } });
    TickCounter counter(starter);
    starter->start();
    if (reportsEarly) {
        VComponentCommunication::emitPluginStarted(Rss);
        deliverQueued();
    }
    QTRY_VERIFY(counter.ticks >= 5);
    QCOMPARE(bench.started, byTheTimer);

    if (reportsEarly) {
        VComponentCommunication::emitPluginStarted(WebWidget);
        deliverQueued();
        VComponentCommunication::emitPluginStarted(Discussion);
        deliverQueued();
        // Its turn has come: it gets the start signal all the same.
        QCOMPARE(bench.started, (QList<quint16> { WebWidget, Discussion, Rss }));
    }
}

void tst_VPluginStarter::secondStartWhileRunningChangesNothing()
{
    PluginBench bench(false);
    VPluginStarter *starter = makeStarter(AllIds,
        { { WebWidget, 0 }, { Discussion, Never }, { Rss, Never }, { ImComm, Never },
            { Updater, Never } });
    starter->start();
    QTRY_COMPARE(bench.started, QList<quint16> { WebWidget });
    starter->start();
    VComponentCommunication::emitPluginStarted(WebWidget);
    deliverQueued();
    // Still one connection to the bus and the sequence where it was.
    QCOMPARE(bench.started, (QList<quint16> { WebWidget, Discussion }));
}

void tst_VPluginStarter::stopDisconnectsFromTheBus()
{
    PluginBench bench(true);
    VPluginStarter *starter = makeStarter(AllIds,
        { { WebWidget, Never }, { Discussion, Never }, { Rss, Never }, { ImComm, Never },
            { Updater, Never } });
    starter->start();
    starter->stop();
    QVERIFY(!starter->isRunning());
    // Answers after the stop reach nobody.
    VComponentCommunication::emitPluginStarted(WebWidget);
    deliverQueued();
    QVERIFY(bench.started.isEmpty());

    // A new sign-in starts from the beginning with one connection: a doubled answer would skip
    // plug-ins.
    starter->setStartTimes({ { WebWidget, 0 }, { Discussion, Never }, { Rss, Never },
        { ImComm, Never }, { Updater, Never } });
    starter->start();
    QTRY_VERIFY(!starter->isRunning());
    QCOMPARE(bench.started, AllIds);
}

void tst_VPluginStarter::stopOnIdleStarterDoesNothing()
{
    PluginBench bench(true);
    VPluginStarter *starter = makeStarter(AllIds, { { WebWidget, 0 } });
    starter->stop();
    QVERIFY(!starter->isRunning());
    VComponentCommunication::emitPluginStarted(WebWidget);
    deliverQueued();
    QVERIFY(bench.started.isEmpty());
}

void tst_VPluginStarter::defaultSourceIsTheLoadedApplicationPlugins()
{
    // No application plug-in is loaded in this process: every id is passed over at once.
    PluginBench bench(true);
    VPluginStarter *starter = VPluginStarter::instance();
    starter->setTickInterval(5);
    starter->setStartTimes({ { WebWidget, 0 } });
    starter->start();
    QTRY_VERIFY(!starter->isRunning());
    QVERIFY(bench.started.isEmpty());
}

void tst_VPluginStarter::namesIdsByTheApplicationEnumeration_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("rss") << 41 << QStringLiteral("APPL_RSS");
    QTest::newRow("web widget") << 64 << QStringLiteral("APPL_WEBWIDGET");
    QTest::newRow("im accounts") << 61440 << QStringLiteral("APPL_IMCOMM");
    QTest::newRow("unknown") << 12345 << QStringLiteral("12345");
}

void tst_VPluginStarter::namesIdsByTheApplicationEnumeration()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(VPluginStarter::vApplicationName(quint16(id)), name);
}

void tst_VPluginStarter::instanceIsOneAndCleared()
{
    QVERIFY(!VPluginStarter::exists());
    QObject owner;
    VPluginStarter *starter = VPluginStarter::instance(&owner);
    QCOMPARE(starter->parent(), &owner);
    QCOMPARE(VPluginStarter::instance(), starter);
    QVERIFY(VPluginStarter::exists());
    delete starter;
    QVERIFY(!VPluginStarter::exists());
}

QTEST_MAIN(tst_VPluginStarter)

#include "tst_vpluginstarter.moc"
