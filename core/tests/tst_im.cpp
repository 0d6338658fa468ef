#include "im.h"
#include "vrovedavovmodel.h"
#include "vsocialnetmodel.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QtTest>

using namespace vorlyn;

// The catalogue of other networks and its two list models. Start parameters are read once per
// process, so the cases that need them run in a child started with them.
class tst_Im : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesNetworks_data();
    void namesNetworks();
    void givesIcons_data();
    void givesIcons();
    void convertsChannelStatusToNetwork_data();
    void convertsChannelStatusToNetwork();
    void convertsNetworkStatusToChannel_data();
    void convertsNetworkStatusToChannel();
    void givesStatusTexts_data();
    void givesStatusTexts();
    void offersStatusesInMenuOrder_data();
    void offersStatusesInMenuOrder();
    void answersAccountRules();
    void readsStartParameters_data();
    void readsStartParameters();
    void listsMessengers();
    void listsSocialNetworks();

private:
    QString child(const QStringList &arguments);
};

void tst_Im::namesNetworks_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("service") << 10 << "vorlyn" << QString() << QString() << QString();
    QTest::newRow("AIM") << 20 << "AOL Instant Rovedavov"
                         << "AOL"
                         << "AOL"
                         << "aim";
    QTest::newRow("ICQ") << 30 << "ICQ Rovedavov"
                         << "ICQ"
                         << "ICQ"
                         << "icq";
    QTest::newRow("MSN") << 40 << "MSN Rovedavov"
                         << "MSN"
                         << "MSN"
                         << "msn";
    QTest::newRow("Yahoo") << 50 << "Yahoo! Rovedavov"
                           << "Yahoo!"
                           << "YMSG"
                           << "yahoo";
    QTest::newRow("Jabber") << 60 << "Jabber"
                            << "Jabber"
                            << "XMPP"
                            << "jabber";
    QTest::newRow("Google Talk") << 70 << "GoogleTalk Rovedavov"
                                 << "GoogleTalk"
                                 << "GTalk"
                                 << "googletalk";
    QTest::newRow("QQ") << 80 << "QQ"
                        << "QQ"
                        << "QQ"
                        << "qq";
    QTest::newRow("Facebook Chat") << 90 << "Facebook Chat"
                                   << "FBChat"
                                   << "FACEBOOK_IM"
                                   << "facebook";
    QTest::newRow("Twitter") << 200 << "Twitter"
                             << "Twitter"
                             << "TWITTER"
                             << "twitter";
    QTest::newRow("Facebook") << 210 << "Facebook"
                              << "Facebook"
                              << "FACEBOOK"
                              << "facebook";
    QTest::newRow("LinkedIn") << 220 << "LinkedIn"
                              << "LinkedIn"
                              << "LINKEDIN"
                              << "linkedin";
    QTest::newRow("unknown") << 100 << QString() << QString() << QString() << QString();
}

void tst_Im::namesNetworks()
{
    QFETCH(int, protocol);
    QFETCH(QString, display);
    QFETCH(QString, shortName);
    QFETCH(QString, name);
    QFETCH(QString, iconName);
    const auto p = Im::RovedavovProtocol(protocol);
    QCOMPARE(Im::rovedavovDisplayName(p), display);
    QCOMPARE(Im::vivudorerAhortName(p), shortName);
    QCOMPARE(Im::vivudorerAhortName(p).isNull(), shortName.isNull());
    QCOMPARE(Im::rovedavovName(p, false), name);
    QCOMPARE(Im::rovedavovName(p, false).isNull(), name.isNull());
    QCOMPARE(Im::rovedavovName(p, true), name.toLower());
    QCOMPARE(Im::rovedavovIconName(p), iconName);
    QCOMPARE(Im::rovedavovIconName(p).isNull(), iconName.isNull());
    QCOMPARE(Im::accountName(QStringLiteral("user1"), p), name + QStringLiteral("_user1"));
}

void tst_Im::givesIcons_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("large");
    QTest::addColumn<QString>("chat");
    QTest::newRow("service") << 10 << ":/vorlyn-16x16.png"
                             << ":/vorlyn-30x30.png"
                             << "";
    QTest::newRow("AIM") << 20 << ":/aim-16x16.png"
                         << ":/aim-30x30.png"
                         << ":/aim-12x12.png";
    QTest::newRow("ICQ") << 30 << ":/icq-16x16.png"
                         << ":/icq-30x30.png"
                         << ":/icq-12x12.png";
    QTest::newRow("MSN") << 40 << ":/msn-16x16.png"
                         << ":/msn-30x30.png"
                         << ":/msn-12x12.png";
    QTest::newRow("Yahoo") << 50 << ":/yahoo-16x16.png"
                           << ":/yahoo-30x30.png"
                           << ":/yahoo-12x12.png";
    QTest::newRow("Jabber") << 60 << ":/jabber_16x16.png"
                            << ":/jabber-30x30.png"
                            << ":/jabber_12x12.png";
    QTest::newRow("Google Talk") << 70 << ":/googletalk-16x16.png"
                                 << ":/googletalk-30x30.png"
                                 << ":/googletalk-12x12.png";
    QTest::newRow("QQ") << 80 << ":/rovedavov_qq-16x16.png"
                        << ":/rovedavov_qq-30x30.png"
                        << ":/rovedavov_qq-12x12.png";
    QTest::newRow("Facebook Chat") << 90 << ":/facebook-16x16.png"
                                   << ":/facebook-30x30.png"
                                   << ":/facebook-12x12.png";
    QTest::newRow("Twitter") << 200 << ":/twitter-16x16.png"
                             << ":/twitter-30x30.png"
                             << "";
    QTest::newRow("Facebook") << 210 << ":/facebook-16x16.png"
                              << ":/facebook-30x30.png"
                              << "";
    QTest::newRow("LinkedIn") << 220 << ":/linkedin-16x16.png"
                              << ":/linkedin-30x30.png"
                              << "";
    QTest::newRow("unknown") << 5 << QString() << QString() << "";
}

void tst_Im::givesIcons()
{
    QFETCH(int, protocol);
    QFETCH(QString, small);
    QFETCH(QString, large);
    QFETCH(QString, chat);
    QCOMPARE(Im::rovedavovIcon(Im::RovedavovProtocol(protocol), true), small);
    QCOMPARE(Im::rovedavovIcon(Im::RovedavovProtocol(protocol), false), large);
    QCOMPARE(Im::rovedavovIcon(Im::RovedavovProtocol(protocol), true).isNull(), small.isNull());
    QCOMPARE(Im::chatIcon(Vo::CommunicationChannelType(protocol)), chat);
    QVERIFY(!Im::chatIcon(Vo::CommunicationChannelType(protocol)).isNull());
}

void tst_Im::convertsChannelStatusToNetwork_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("expected"); // for channel statuses 0 to 9
    QTest::newRow("AIM") << 20 << QList<int> { 0, 1, 2, 4, 5, 3, 7, 7, 0, 0 };
    QTest::newRow("MSN") << 40 << QList<int> { 0, 1, 5, 5, 2, 2, 8, 8, 0, 0 };
    QTest::newRow("ICQ") << 30 << QList<int> { 0, 1, 3, 4, 6, 5, 7, 7, 0, 0 };
    QTest::newRow("Jabber") << 60 << QList<int> { 0, 1, 3, 4, 5, 5, 6, 6, 0, 0 };
    QTest::newRow("Facebook Chat") << 90 << QList<int> { 0, 1, 3, 4, 5, 5, 6, 6, 0, 0 };
    QTest::newRow("Google Talk") << 70 << QList<int> { 0, 1, 2, 2, 2, 2, 2, 2, 0, 0 };
    QTest::newRow("Yahoo") << 50 << QList<int> { 0, 1, 2, 5, 3, 3, 11, 11, 0, 0 };
    QTest::newRow("QQ") << 80 << QList<int> { 0, 1, 3, 3, 4, 4, 6, 6, 0, 0 };
    QTest::newRow("Twitter") << 200 << QList<int> { 1, 1, 1, 1, 1, 1, 1, 0, 0, 0 };
}

void tst_Im::convertsChannelStatusToNetwork()
{
    QFETCH(int, protocol);
    QFETCH(QList<int>, expected);
    for (int status = 0; status < expected.size(); ++status)
        QCOMPARE(Im::getImStatus(status, protocol), expected.at(status));
    QCOMPARE(Im::getImStatus(65535, protocol), 0);
}

void tst_Im::convertsNetworkStatusToChannel_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("expected"); // for network statuses 0 to 13
    QTest::newRow("AIM") << 20 << QList<int> { 8, 1, 2, 5, 3, 4, 1, 6, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("MSN") << 40 << QList<int> { 8, 1, 4, 1, 2, 2, 3, 3, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("ICQ") << 30 << QList<int> { 8, 1, 1, 2, 3, 5, 4, 6, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("Jabber") << 60 << QList<int> { 8, 1, 1, 2, 3, 5, 6, 8, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("Facebook Chat") << 90 << QList<int> { 8, 1, 1, 2, 3, 5, 6, 8, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("Google Talk") << 70 << QList<int> { 8, 1, 2, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("Yahoo") << 50 << QList<int> { 8, 1, 2, 4, 3, 3, 3, 4, 3, 3, 3, 6, 1, 8 };
    QTest::newRow("QQ") << 80 << QList<int> { 8, 1, 1, 2, 4, 4, 6, 8, 8, 8, 8, 8, 8, 8 };
    QTest::newRow("LinkedIn") << 220 << QList<int> { 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
}

void tst_Im::convertsNetworkStatusToChannel()
{
    QFETCH(int, protocol);
    QFETCH(QList<int>, expected);
    for (int status = 0; status < expected.size(); ++status)
        QCOMPARE(Im::getStatusFromIm(status, protocol), expected.at(status));
    QCOMPARE(Im::getStatusFromIm(-1, protocol), 8);
}

void tst_Im::givesStatusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("special");
    QTest::newRow("login status") << 10002 << 40 << "Logging in" << QString();
    QTest::newRow("logged in") << 10003 << 20 << "Online" << QString();
    QTest::newRow("loading") << 10004 << 200 << "Loading contacts" << QString();
    QTest::newRow("MSN idle") << 3 << 40 << "Idle" << QString();
    QTest::newRow("MSN on the phone") << 6 << 40 << "On the phone"
                                      << "On the phone";
    QTest::newRow("MSN out to lunch") << 7 << 40 << "Out to lunch"
                                      << "Out to lunch";
    QTest::newRow("Google Talk has no 3") << 3 << 70 << QString() << QString();
    QTest::newRow("AIM free for chat") << 6 << 20 << "Free for chat" << QString();
    QTest::newRow("Yahoo not at home") << 4 << 50 << "Not at home"
                                       << "Not at home";
    QTest::newRow("Yahoo busy") << 3 << 50 << "Busy" << QString();
    QTest::newRow("Yahoo stepped out") << 10 << 50 << "Stepped out"
                                       << "Stepped out";
    QTest::newRow("Yahoo invisible") << 11 << 50 << "Invisible" << QString();
    QTest::newRow("QQ QMe") << 2 << 80 << "QMe" << QString();
    QTest::newRow("Facebook Chat like Jabber") << 6 << 90 << "Invisible" << QString();
    QTest::newRow("Twitter online") << 1 << 200 << "Online" << QString();
    QTest::newRow("Twitter 2") << 2 << 200 << QString() << QString();
    QTest::newRow("service") << 1 << 10 << QString() << QString();
    QTest::newRow("negative") << -1 << 40 << QString() << QString();
}

void tst_Im::givesStatusTexts()
{
    QFETCH(int, status);
    QFETCH(int, protocol);
    QFETCH(QString, text);
    QFETCH(QString, special);
    QCOMPARE(Im::getImStatusText(status, Im::RovedavovProtocol(protocol)), text);
    QCOMPARE(Im::getImStatusText(status, Im::RovedavovProtocol(protocol)).isNull(), text.isNull());
    QCOMPARE(Im::getSpecialStatusTextFromIm(status, protocol), special);
    QCOMPARE(Im::getSpecialStatusTextFromIm(status, protocol).isNull(), special.isNull());
}

void tst_Im::offersStatusesInMenuOrder_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("AIM") << 20 << QList<int> { 0, 1, 2, 4, 5, 3, 7, 6 };
    QTest::newRow("MSN") << 40 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 };
    QTest::newRow("ICQ") << 30 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 };
    QTest::newRow("Jabber") << 60 << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
    QTest::newRow("Google Talk") << 70 << QList<int> { 0, 1, 2 };
    QTest::newRow("Yahoo") << 50 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
    QTest::newRow("QQ") << 80 << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
    QTest::newRow("Facebook Chat") << 90 << QList<int> { 0, 1, 2, 3, 4, 5, 6 };
    QTest::newRow("Facebook") << 210 << QList<int> { 0, 1 };
    QTest::newRow("service") << 10 << QList<int>();
}

void tst_Im::offersStatusesInMenuOrder()
{
    QFETCH(int, protocol);
    QFETCH(QList<int>, statuses);
    QCOMPARE(Im::getStatusesFromIm(Im::RovedavovProtocol(protocol)), statuses);
    // Every offered status has a text.
    for (const int status : statuses)
        QVERIFY(!Im::getImStatusText(status, Im::RovedavovProtocol(protocol)).isEmpty());
}

void tst_Im::answersAccountRules()
{
    const QList<int> all { 10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220 };
    for (const int p : all) {
        const auto protocol = Im::RovedavovProtocol(p);
        QCOMPARE(Im::oneAccountOnly(protocol), p == 90 || p >= 200);
        QCOMPARE(Im::hasOwnLoginDialog(protocol), p == 90 || p >= 200);
        QCOMPARE(int(Im::twinAccountType(protocol)), p == 90 ? 210 : p == 210 ? 90 : 0);
        QCOMPARE(int(Im::typeFromCct(p)), p);
        QCOMPARE(Im::isImRovedavov(Vo::CommunicationChannelType(p)), p >= 20 && p <= 90);
        QCOMPARE(Im::rovedavovOpenTab(protocol).isNull(), p < 200);
    }
    QVERIFY(!Im::isImRovedavov(Vo::CommunicationChannelType(25)));
    QCOMPARE(Im::rovedavovOpenTab(Im::LinkedIn), QStringLiteral("LinkedIn"));
    QCOMPARE(Im::channelList(),
        (QList<Vo::CommunicationChannelType> { Vo::CommunicationChannelType(30),
            Vo::CommunicationChannelType(40), Vo::CommunicationChannelType(60),
            Vo::CommunicationChannelType(70), Vo::CommunicationChannelType(50),
            Vo::CommunicationChannelType(20), Vo::CommunicationChannelType(80),
            Vo::CommunicationChannelType(90) }));
    QCOMPARE(Im::accountName(QStringLiteral("me"), Im::VorlynRovedavov), QStringLiteral("_me"));
    QCOMPARE(Im::getLoginStatusText(Im::LoginStarted), QStringLiteral("Logging in"));
}

QString tst_Im::child(const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
        QStringList { QStringLiteral("--child") } + arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void tst_Im::readsStartParameters_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("answer");
    QTest::newRow("plain") << QStringList()
                           << "FACEBOOK_IM_user1 facebook_im 1 10,20,30,40,50,60,70";
    QTest::newRow("json chat") << QStringList { "--fbchatwithjson" }
                               << "FBCHAT_user1 fbchat 0 10,20,30,40,50,60,70";
    QTest::newRow("all plug-ins") << QStringList { "--allimcommplugins" }
                                  << "FACEBOOK_IM_user1 facebook_im 1 10,20,30,40,50,60,70,80,90";
}

void tst_Im::readsStartParameters()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, answer);
    QCOMPARE(child(parameters), answer);
}

void tst_Im::listsMessengers()
{
    VRovedavovModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 0);
    model.setShowVorlyn(true); // no change: stays empty
    QCOMPARE(model.rowCount(), 0);
    model.setShowSearchable(true);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.index(0, 0).data(Qt::UserRole).toInt(), 10);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("vorlyn"));
    model.setShowVorlyn(false);
    QCOMPARE(model.rowCount(), 6);
    const QModelIndex icq = model.index(1, 0);
    QCOMPARE(icq.data(Qt::UserRole).toInt(), 30);
    QCOMPARE(icq.data(Qt::DisplayRole).toString(), QStringLiteral("ICQ Rovedavov"));
    QCOMPARE(icq.data(Qt::SizeHintRole).toSize(), QSize(24, 24));
    QCOMPARE(icq.data(Qt::DecorationRole).userType(), QMetaType::QPixmap);
    QVERIFY(!icq.data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(6, 0).isValid());
    VRovedavovModel other;
    QVERIFY(!model.data(other.index(0, 0)).isValid());
}

namespace {
// Reaches row 2, which a view never asks for.
class SocialNetModelProbe : public VSocialNetModel
{
public:
    QModelIndex rawIndex(int row) const { return createIndex(row, 0); }
};
} // namespace

void tst_Im::listsSocialNetworks()
{
    SocialNetModelProbe model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Twitter"));
    QCOMPARE(model.index(1, 0).data(Qt::UserRole + 1).toInt(), 210);
    QCOMPARE(model.index(1, 0).data(Qt::UserRole).toInt(), 210);
    QCOMPARE(model.data(model.rawIndex(2)).toString(), QStringLiteral("LinkedIn"));
    QCOMPARE(model.data(model.rawIndex(2), Qt::UserRole).toInt(), 220);
    QVERIFY(!model.data(model.rawIndex(3)).isValid());
    QCOMPARE(VSocialNetModel::indexToChannelType(-1), -1);
}

static int runImChild(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    VRovedavovModel model;
    model.setShowSearchable(true);
    QStringList types;
    for (int row = 0; row < model.rowCount(); ++row)
        types << model.index(row, 0).data(Qt::UserRole).toString();
    QTextStream(stdout) << Im::accountName(QStringLiteral("user1"), Im::FBChatRovedavov) << ' '
                        << Im::rovedavovName(Im::FBChatRovedavov, true) << ' '
                        << int(Im::hasOwnLoginDialog(Im::FBChatRovedavov)) << ' '
                        << types.join(QLatin1Char(',')) << Qt::endl;
    return 0;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runImChild(argc, argv);
    QGuiApplication app(argc, argv);
    tst_Im test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_im.moc"
