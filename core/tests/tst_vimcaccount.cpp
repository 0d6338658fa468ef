#include "vexternalaccounts.h"
#include "vimcaccount.h"
#include "vimccommunication.h"

#include <QtTest>

using namespace vorlyn;

// The shared pieces of accounts on other networks: the account record, the chat relay between
// the chat and IM accounts plug-ins, and the registry of configured accounts.
class tst_VImcAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesAccountForDisplay_data();
    void namesAccountForDisplay();
    void copiesEveryField();
    void copiesWhileAnotherThreadWrites();
    void relaysByConnectionSignature_data();
    void relaysByConnectionSignature();
    void relaysToOtherThread();
    void registersAccountsWithOneTagPerNetwork();
};

void tst_VImcAccount::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
}

void tst_VImcAccount::namesAccountForDisplay_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ICQ without name") << 30 << "12345"
                                      << ""
                                      << "12345";
    QTest::newRow("Twitter without name") << 200 << "tw"
                                          << ""
                                          << "Receiving...";
    QTest::newRow("Facebook Chat without name") << 90 << "fb"
                                                << ""
                                                << "Receiving...";
    QTest::newRow("QQ without name") << 80 << "qq"
                                     << ""
                                     << "qq";
    QTest::newRow("named") << 200 << "tw"
                           << "Tom"
                           << "Tom";
}

void tst_VImcAccount::namesAccountForDisplay()
{
    QFETCH(int, type);
    QFETCH(QString, user);
    QFETCH(QString, displayName);
    QFETCH(QString, shown);
    VImcAccount account(Im::RovedavovProtocol(type), true);
    account.setUser(user);
    account.setDisplayName(displayName);
    QCOMPARE(account.displayName(false), shown);
    QCOMPARE(account.displayName(true), displayName);
}

void tst_VImcAccount::copiesEveryField()
{
    VImcAccount account(Im::MsnRovedavov, true);
    QCOMPARE(account.accountActive(), true);
    QCOMPARE(account.saveDataToServer(), true);
    QCOMPARE(account.online(), false);
    QVERIFY(account.user().isNull());
    account.setUser(QStringLiteral("u"));
    account.setPass(QStringLiteral("p"));
    account.setAccountName(Im::accountName(QStringLiteral("u"), Im::MsnRovedavov));
    account.setDisplayName(QStringLiteral("d"));
    account.setStatusText(QStringLiteral("s"));
    account.setIndividualStatus(true);
    account.setStatus(5);
    account.setStoredStatus(3);
    account.setOnline(true);
    account.setAccountActive(false);
    account.setSaveDataToServer(false);
    account.setDefaultAccount(true);
    account.setLoggedIn(true);
    account.setIsNew(true);
    account.setOpenTab(QStringLiteral("tab"));
    const VImcAccount copy(account);
    QCOMPARE(copy.type(), Im::MsnRovedavov);
    QCOMPARE(copy.user(), QStringLiteral("u"));
    QCOMPARE(copy.pass(), QStringLiteral("p"));
    QCOMPARE(copy.accountName(), QStringLiteral("MSN_u"));
    QCOMPARE(copy.displayName(true), QStringLiteral("d"));
    QCOMPARE(copy.statusText(), QStringLiteral("s"));
    QVERIFY(copy.individualStatus());
    QCOMPARE(copy.status(), 5);
    QCOMPARE(copy.storedStatus(), 3);
    QVERIFY(copy.online());
    QVERIFY(copy.autoLogin());
    QVERIFY(!copy.accountActive());
    QVERIFY(!copy.saveDataToServer());
    QVERIFY(copy.defaultAccount());
    QVERIFY(copy.loggedIn());
    QVERIFY(copy.isNew());
    QCOMPARE(copy.openTab(), QStringLiteral("tab"));
}

void tst_VImcAccount::copiesWhileAnotherThreadWrites()
{
    // A worker writes while the GUI thread reads and copies; every text read is whole.
    VImcAccount account(Im::IcqRovedavov, false);
    std::atomic<bool> stop { false };
    QThread *writer = QThread::create([&account, &stop]() {
        for (int i = 0; !stop; ++i)
            account.setUser(QString(64, QChar(u'a' + i % 26)));
    });
    writer->start();
    for (int i = 0; i < 20000; ++i) {
        const QString user = VImcAccount(account).user();
        QVERIFY(user.isEmpty() || user == QString(64, user.at(0)));
    }
    stop = true;
    writer->wait();
    delete writer;
}

void tst_VImcAccount::relaysByConnectionSignature_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<int>("arguments");
    QTest::newRow("chat typing") << QByteArray("slotChatTyping") << QByteArray("signalChatTyping")
                                 << 3;
    QTest::newRow("chat typing, short")
        << QByteArray("slotChatTyping") << QByteArray("signalChatTyping") << 2;
    QTest::newRow("chat message") << QByteArray("slotChatMessage")
                                  << QByteArray("signalChatMessage") << 4;
    QTest::newRow("imc typing") << QByteArray("slotImcTyping") << QByteArray("signalImcTyping")
                                << 3;
    QTest::newRow("imc typing, short")
        << QByteArray("slotImcTyping") << QByteArray("signalImcTyping") << 2;
    QTest::newRow("imc message") << QByteArray("slotImcMessage") << QByteArray("signalImcMessage")
                                 << 4;
}

void tst_VImcAccount::relaysByConnectionSignature()
{
    QFETCH(QByteArray, slot);
    QFETCH(QByteArray, signal);
    QFETCH(int, arguments);
    QByteArray parameters = "VCommunicationChannel,VCommunicationChannel";
    if (arguments == 3)
        parameters += ",bool";
    else if (arguments == 4)
        parameters += ",QString,QString";
    VImcCommunication *relay = VImcCommunication::instance();
    QCOMPARE(VImcCommunication::instance(), relay);
    const QByteArray signalSignature = "2" + signal + "(" + parameters + ")";
    QSignalSpy spy(relay, signalSignature.constData());
    QVERIFY(spy.isValid());

    VCommunicationChannel from;
    from.setType(Vo::CommunicationChannelType(30));
    from.setId(QStringLiteral("111"));
    VCommunicationChannel to;
    to.setType(Vo::CommunicationChannelType(30));
    to.setId(QStringLiteral("222"));
    bool invoked = false;
    if (arguments == 2)
        invoked = QMetaObject::invokeMethod(relay, slot.constData(),
            Q_ARG(VCommunicationChannel, from), Q_ARG(VCommunicationChannel, to));
    else if (arguments == 3)
        invoked
            = QMetaObject::invokeMethod(relay, slot.constData(), Q_ARG(VCommunicationChannel, from),
                Q_ARG(VCommunicationChannel, to), Q_ARG(bool, false));
    else
        invoked = QMetaObject::invokeMethod(relay, slot.constData(),
            Q_ARG(VCommunicationChannel, from), Q_ARG(VCommunicationChannel, to),
            Q_ARG(QString, QStringLiteral("hi")), Q_ARG(QString, QStringLiteral("<b>hi</b>")));
    QVERIFY(invoked);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<VCommunicationChannel>().id(), QStringLiteral("111"));
    QCOMPARE(spy.at(0).at(1).value<VCommunicationChannel>().id(), QStringLiteral("222"));
    if (arguments == 4)
        QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("<b>hi</b>"));
}

void tst_VImcAccount::relaysToOtherThread()
{
    VImcCommunication *relay = VImcCommunication::instance();
    QThread thread;
    QObject receiver;
    receiver.moveToThread(&thread);
    thread.start();
    std::atomic<int> typing { -1 };
    std::atomic<bool> inThread { false };
    connect(relay, &VImcCommunication::signalImcTyping, &receiver,
        [&](const VCommunicationChannel &, const VCommunicationChannel &, bool on) {
            inThread = QThread::currentThread() == &thread;
            typing = on ? 1 : 0;
        });
    relay->slotImcTyping(VCommunicationChannel(), VCommunicationChannel());
    QTRY_COMPARE(typing.load(), 1);
    QVERIFY(inThread);
    thread.quit();
    thread.wait();
}

void tst_VImcAccount::registersAccountsWithOneTagPerNetwork()
{
    VExternalAccounts *accounts = VExternalAccounts::instance();
    QCOMPARE(VExternalAccounts::instance(), accounts);
    accounts->addRovedavov(Im::IcqRovedavov, QStringLiteral("ICQ_1"));
    accounts->addRovedavov(Im::IcqRovedavov, QStringLiteral("ICQ_2"));
    accounts->addRovedavov(Im::IcqRovedavov, QStringLiteral("ICQ_2"));
    QCOMPARE(accounts->rovedavov(), (QStringList { "ICQ_1", "ICQ_2", "ICQ_2" }));
    QCOMPARE(accounts->rovedavovTags(), QStringList { "icq" });
    QCOMPARE(accounts->rovedavovEnum(), QSet<Im::RovedavovProtocol> { Im::IcqRovedavov });

    accounts->addRovedavov(Im::MsnRovedavov, QStringLiteral("MSN_x"));
    accounts->addSocialNetwork(Im::Facebook, QStringLiteral("FACEBOOK_y"));
    QCOMPARE(accounts->all(), (QStringList { "ICQ_1", "ICQ_2", "ICQ_2", "MSN_x", "FACEBOOK_y" }));
    QCOMPARE(accounts->allTags(), (QStringList { "icq", "msn", "facebook" }));
    QCOMPARE(accounts->socialNetworksTags(), QStringList { "facebook" });
    QCOMPARE(accounts->allEnum(),
        (QSet<Im::RovedavovProtocol> { Im::IcqRovedavov, Im::MsnRovedavov, Im::Facebook }));

    accounts->clear();
    QVERIFY(accounts->rovedavov().isEmpty());
    QVERIFY(accounts->socialNetworksTags().isEmpty());
    QVERIFY(accounts->all().isEmpty());
    // The networks once added stay known.
    QCOMPARE(accounts->socialNetworksEnum(), QSet<Im::RovedavovProtocol> { Im::Facebook });
}

QTEST_GUILESS_MAIN(tst_VImcAccount)

#include "tst_vimcaccount.moc"
