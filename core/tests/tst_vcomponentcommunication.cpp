// The component signal bus: receiver counts reported to its listeners (also after a
// disconnect-all and a receiver's end), the ready flags, the tooltip composition and the
// action-menu channel choice on a real contact store.

#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"

#include <QtTest>

using namespace vorlyn;

struct ReceiverChange
{
    QByteArray signal;
    int oldCount;
    int newCount;
    bool operator==(const ReceiverChange &other) const
    {
        return signal == other.signal && oldCount == other.oldCount && newCount == other.newCount;
    }
};

QT_BEGIN_NAMESPACE
namespace QTest {
template <> char *toString(const ReceiverChange &change)
{
    return qstrdup(QByteArray(change.signal + ' ' + QByteArray::number(change.oldCount) + " -> "
        + QByteArray::number(change.newCount))
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

// Listens to the receiver-count notices of the bus and copies them (the signature text lives
// only during the emission).
class CountListener : public QObject
{
    Q_OBJECT

public:
    QList<ReceiverChange> changes;

public Q_SLOTS:
    void note(const char *signal, qint32 oldCount, qint32 newCount)
    {
        changes << ReceiverChange { QByteArray(signal), oldCount, newCount };
    }
    void sink() { }
    void tip(const VContact &contact, QString &text)
    {
        text += QStringLiteral("[%1]").arg(contact.toLocalId());
    }
};

class tst_VComponentCommunication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reportsFirstListenerAndItsDeparture();
    void newListenerLearnsCountsInUse();
    void disconnectAllReportsEveryDrop();
    void destroyedReceiverIsCountedOut();
    void receiversCountsBySignature();
    void signOutClearsOnlyKnownUserFlag();
    void readySlotsEmitAlsoForFalse();
    void composesToolTipFromDirectReceivers();
    void sendStatWithTwoArgumentsGivesNullText();
    void actionMenuChannel_data();
    void actionMenuChannel();

private:
    void connectListener(CountListener *listener);
};

void tst_VComponentCommunication::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void tst_VComponentCommunication::initTestCase()
{
    QVERIFY(VComponentCommunication::instance());
    QCOMPARE(VComponentCommunication::instance()->parent(), QCoreApplication::instance());
}

void tst_VComponentCommunication::cleanup()
{
    VComponentCommunication::instance()->disconnect();
    VBaseUserModel::cleanup();
}

void tst_VComponentCommunication::connectListener(CountListener *listener)
{
    QVERIFY(QObject::connect(VComponentCommunication::instance(),
        SIGNAL(atSignalReceiversChanged(const char *, qint32, qint32)), listener,
        SLOT(note(const char *, qint32, qint32))));
}

void tst_VComponentCommunication::reportsFirstListenerAndItsDeparture()
{
    CountListener listener;
    connectListener(&listener);
    listener.changes.clear();
    CountListener sound;
    auto *bus = VComponentCommunication::instance();
    QVERIFY(QObject::connect(
        bus, SIGNAL(playVorlynSound(VComponentCommunication::VorlynSound)), &sound, SLOT(sink())));
    QVERIFY(QObject::disconnect(
        bus, SIGNAL(playVorlynSound(VComponentCommunication::VorlynSound)), &sound, SLOT(sink())));
    const QByteArray signature = "2playVorlynSound(VComponentCommunication::VorlynSound)";
    QCOMPARE(
        listener.changes, (QList<ReceiverChange> { { signature, 0, 1 }, { signature, 1, 0 } }));
}

void tst_VComponentCommunication::newListenerLearnsCountsInUse()
{
    auto *bus = VComponentCommunication::instance();
    CountListener a, b;
    QVERIFY(QObject::connect(bus, SIGNAL(signIn(QString)), &a, SLOT(sink())));
    QVERIFY(QObject::connect(bus, SIGNAL(signIn(QString)), &b, SLOT(sink())));
    QVERIFY(QObject::connect(bus, SIGNAL(signOut()), &a, SLOT(sink())));
    CountListener first;
    connectListener(&first);
    const QList<ReceiverChange> expected { { "2signIn(QString)", 2, 2 }, { "2signOut()", 1, 1 } };
    QCOMPARE(first.changes, expected);
    // A second listener's arrival is told to every listener.
    CountListener second;
    connectListener(&second);
    QCOMPARE(second.changes, expected);
    QCOMPARE(first.changes, expected + expected);
}

void tst_VComponentCommunication::disconnectAllReportsEveryDrop()
{
    auto *bus = VComponentCommunication::instance();
    CountListener listener;
    connectListener(&listener);
    CountListener user, other;
    QVERIFY(QObject::connect(bus, SIGNAL(signIn(QString)), &user, SLOT(sink())));
    QVERIFY(QObject::connect(bus, SIGNAL(signIn(QString)), &other, SLOT(sink())));
    QVERIFY(QObject::connect(bus, SIGNAL(missedCallsChanged(int)), &user, SLOT(sink())));
    listener.changes.clear();

    // Everything between the bus and one receiver goes in one call, naming no signal.
    QVERIFY(QObject::disconnect(bus, nullptr, &user, nullptr));
    QCOMPARE(listener.changes.size(), 2);
    QVERIFY(listener.changes.contains(ReceiverChange { "2signIn(QString)", 2, 1 }));
    QVERIFY(listener.changes.contains(ReceiverChange { "2missedCallsChanged(int)", 1, 0 }));

    // The counts stay right afterwards.
    listener.changes.clear();
    QVERIFY(QObject::connect(bus, SIGNAL(signIn(QString)), &user, SLOT(sink())));
    QCOMPARE(listener.changes, (QList<ReceiverChange> { { "2signIn(QString)", 1, 2 } }));
    QCOMPARE(bus->receivers(SIGNAL(signIn(QString))), 2);
}

void tst_VComponentCommunication::destroyedReceiverIsCountedOut()
{
    auto *bus = VComponentCommunication::instance();
    CountListener listener;
    connectListener(&listener);
    {
        CountListener shortLived;
        QVERIFY(QObject::connect(bus, SIGNAL(stopUpdater()), &shortLived, SLOT(sink())));
        QCOMPARE(bus->receivers(SIGNAL(stopUpdater())), 1);
    }
    QCOMPARE(bus->receivers(SIGNAL(stopUpdater())), 0);
    // Whatever Qt told the bus at the receiver's end, the next change reports from the truth.
    listener.changes.clear();
    CountListener next;
    QVERIFY(QObject::connect(bus, SIGNAL(stopUpdater()), &next, SLOT(sink())));
    QCOMPARE(listener.changes, (QList<ReceiverChange> { { "2stopUpdater()", 0, 1 } }));
}

void tst_VComponentCommunication::receiversCountsBySignature()
{
    auto *bus = VComponentCommunication::instance();
    CountListener a;
    QCOMPARE(bus->receivers("2sendStat(int,QList<quint32>,QString)"), 0);
    QVERIFY(
        QObject::connect(bus, SIGNAL(sendStat(int, QList<quint32>, QString)), &a, SLOT(sink())));
    QCOMPARE(bus->receivers("2sendStat(int, const QList<quint32> &, const QString &)"), 1);
}

void tst_VComponentCommunication::signOutClearsOnlyKnownUserFlag()
{
    auto *bus = VComponentCommunication::instance();
    bus->setKnownVorlynUserReady();
    bus->setOwnUserDataReady();
    QVERIFY(VComponentCommunication::knownVorlynUserReady());
    QSignalSpy signOut(bus, &VComponentCommunication::signOut);
    VComponentCommunication::emitSignOut();
    QCOMPARE(signOut.size(), 1);
    QVERIFY(!VComponentCommunication::knownVorlynUserReady());
    QVERIFY(VComponentCommunication::ownUserDataReady());
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("1"));
    QVERIFY(!VComponentCommunication::isReadyForImCommContacts(channel));
}

void tst_VComponentCommunication::readySlotsEmitAlsoForFalse()
{
    auto *bus = VComponentCommunication::instance();
    QSignalSpy own(bus, &VComponentCommunication::ownUserDataAreReady);
    QSignalSpy known(bus, &VComponentCommunication::knownVorlynUserAreReady);
    bus->setOwnUserDataReady(false);
    bus->setKnownVorlynUserReady(false);
    QCOMPARE(own.size(), 1);
    QCOMPARE(known.size(), 1);
    QVERIFY(!VComponentCommunication::ownUserDataReady());
    QVERIFY(!VComponentCommunication::knownVorlynUserReady());
}

void tst_VComponentCommunication::composesToolTipFromDirectReceivers()
{
    QCOMPARE(VComponentCommunication::composeContactToolTip(VContact(3)), QString());
    CountListener one, two;
    auto *bus = VComponentCommunication::instance();
    QVERIFY(QObject::connect(bus, SIGNAL(onComposeContactToolTip(VContact, QString &)), &one,
        SLOT(tip(VContact, QString &)), Qt::DirectConnection));
    QVERIFY(QObject::connect(bus, SIGNAL(onComposeContactToolTip(VContact, QString &)), &two,
        SLOT(tip(VContact, QString &)), Qt::DirectConnection));
    QCOMPARE(VComponentCommunication::composeContactToolTip(VContact(3)), QStringLiteral("[3][3]"));
}

void tst_VComponentCommunication::sendStatWithTwoArgumentsGivesNullText()
{
    auto *bus = VComponentCommunication::instance();
    QString received = QStringLiteral("unset");
    QList<quint32> numbers;
    connect(bus, &VComponentCommunication::sendStat, this,
        [&](int, const QList<quint32> &list, const QString &text) {
            received = text;
            numbers = list;
        });
    VComponentCommunication::emitSendStat(7, { 1u, 2u });
    QVERIFY(received.isNull());
    QCOMPARE(numbers, (QList<quint32> { 1u, 2u }));
}

void tst_VComponentCommunication::actionMenuChannel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no channel at all") << int(Vo::CommunicationChannelUnknown) << "" << false;
    QTest::newRow("mobile phone") << int(Vo::MobilePhone) << "+491701234567" << true;
    QTest::newRow("e-mail") << int(Vo::Email) << "anna@example.org" << true;
    QTest::newRow("twitter is not offered") << int(Vo::Twitter) << "anna" << false;
}

void tst_VComponentCommunication::actionMenuChannel()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(bool, valid);
    static int user = 8100;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
    const VContact anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QString());
    if (!id.isEmpty()) {
        VCommunicationChannel channel;
        channel.setContact(anna);
        channel.setType(Vo::CommunicationChannelType(type));
        channel.setId(id);
        channel.setAccountId(QStringLiteral("default"));
        QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    }
    QSignalSpy menu(VComponentCommunication::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentCommunication::rippleOpenActionMenu));
    VComponentCommunication::emitRippleOpenActionMenu(anna);
    QCOMPARE(menu.size(), 1);
    const auto channel = menu.first().first().value<VCommunicationChannel>();
    QCOMPARE(channel.isValid(), valid);
    if (valid)
        QCOMPARE(channel.id(), id);
}

QTEST_MAIN(tst_VComponentCommunication)

#include "tst_vcomponentcommunication.moc"
