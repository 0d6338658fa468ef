#include "vloginprotocolmessage.h"

#include <QtTest>

using namespace vorlyn;

using LoginArgList = QList<QList<QVariant>>; // rows of (type, field, value)
Q_DECLARE_METATYPE(LoginArgList)

class tst_VLoginProtocolMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginServerLogin_data();
    void loginServerLogin();
    void messageServerLogin_data();
    void messageServerLogin();
    void registration_data();
    void registration();
    void asciiArgumentsTravelAsType32();
    void keyExchangeMessage();
    void dumpUsesLoginNamesAndHidesSecrets();
};

static LoginArgList loginArgList(const VProtocolMessage &message)
{
    LoginArgList list;
    const auto args = message.args();
    for (const auto &arg : args)
        list.append({ int(arg.type()), int(arg.field()), arg.variant() });
    return list;
}

static void compareArgs(const LoginArgList &actual, const LoginArgList &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual.at(i).at(0).toInt(), expected.at(i).at(0).toInt());
        QCOMPARE(actual.at(i).at(1).toInt(), expected.at(i).at(1).toInt());
        QCOMPARE(actual.at(i).at(2).toString(), expected.at(i).at(2).toString());
    }
}

void tst_VLoginProtocolMessage::loginServerLogin_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("clearPassword");
    QTest::addColumn<QString>("mandator");
    QTest::addColumn<QString>("webmaster");
    QTest::addColumn<LoginArgList>("expected");
    const QList<QVariant> password { 33, 3, QByteArray("pw") };
    const QList<QVariant> tail1 { 4, 153, 1 };
    const QList<QVariant> tail2 { 6, 154, 0x05000102u };
    const QList<QVariant> tail3 { 4, 162, 2 };
    QTest::newRow("numeric login, nothing optional")
        << "12345" << QString() << QString() << QString()
        << LoginArgList { { 6, 1, 12345u }, password, tail1, tail2, tail3 };
    QTest::newRow("e-mail login") << "a@b.de" << QString() << QString() << QString()
                                  << LoginArgList { { 33, 55, QStringLiteral("a@b.de") }, password,
                                         tail1, tail2, tail3 };
    QTest::newRow("name that is no number")
        << "bob" << QString() << QString() << QString()
        << LoginArgList { { 6, 1, 0u }, password, tail1, tail2, tail3 };
    QTest::newRow("all optional texts")
        << "7"
        << "clear"
        << "M1"
        << "W2"
        << LoginArgList { { 6, 1, 7u }, password, tail1, tail2, tail3, { 33, 662, QStringLiteral("M1") },
               { 33, 800, QStringLiteral("W2") }, { 32, 928, QStringLiteral("clear") } };
}

void tst_VLoginProtocolMessage::loginServerLogin()
{
    QFETCH(QString, loginName);
    QFETCH(QString, clearPassword);
    QFETCH(QString, mandator);
    QFETCH(QString, webmaster);
    QFETCH(LoginArgList, expected);
    const VLoginProtocolMessage message = VLoginProtocolMessage::createLoginServerLogin(
        loginName, QByteArray("pw"), clearPassword, mandator, webmaster, 0x05000102u, 2);
    QCOMPARE(message.command().applicationId(), quint16(VProtocolDef::APPL_LOGIN));
    QCOMPARE(message.command().command(), quint16(2));
    QCOMPARE(message.command().applicationServerId(), quint16(0xFFFF));
    QCOMPARE(message.header().headerValue(), quint16(1));
    compareArgs(loginArgList(message), expected);
}

void tst_VLoginProtocolMessage::messageServerLogin_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("items");
    QTest::addColumn<LoginArgList>("expected");
    const LoginArgList base { { 6, 1, 4711u }, { 32, 125, QByteArray("LID") }, { 2, 21, 1 } };
    QTest::newRow("no temporary flags") << 0 << 0 << base;
    QTest::newRow("webcam") << int(VLoginProtocolMessage::TF_WEBCAM) << 0
                            << LoginArgList(base) + LoginArgList { { 6, 986, 1 }, { 4, 987, 0 } };
    QTest::newRow("webcam with items") << int(VLoginProtocolMessage::TF_WEBCAM) << 2
                                       << LoginArgList(base) + LoginArgList { { 6, 986, 1 }, { 4, 987, 2 } };
}

void tst_VLoginProtocolMessage::messageServerLogin()
{
    QFETCH(int, flags);
    QFETCH(int, items);
    QFETCH(LoginArgList, expected);
    QList<QVariant> data;
    for (int i = 0; i < items; ++i)
        data.append(i);
    const VLoginProtocolMessage message = VLoginProtocolMessage::createMessageServerLogin(
        QStringLiteral("4711"), QByteArray("LID"), VProtocolDef::US_ONLINE, flags, data);
    QCOMPARE(message.command().applicationId(), quint16(VProtocolDef::APPL_GENERAL));
    QCOMPARE(message.command().command(), quint16(VProtocolDef::CMD_CL_MS_SENDLOGIN));
    QCOMPARE(message.header().headerValue(), quint16(0));
    compareArgs(loginArgList(message), expected);
}

void tst_VLoginProtocolMessage::registration_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("mandator");
    QTest::addColumn<QString>("webmaster");
    QTest::addColumn<int>("count");
    QTest::newRow("nothing optional") << QString() << QString() << QString() << 4;
    QTest::newRow("e-mail") << "x@y.z" << QString() << QString() << 5;
    QTest::newRow("all") << "x@y.z"
                         << "M"
                         << "W" << 7;
}

void tst_VLoginProtocolMessage::registration()
{
    QFETCH(QString, email);
    QFETCH(QString, mandator);
    QFETCH(QString, webmaster);
    QFETCH(int, count);
    const VLoginProtocolMessage message
        = VLoginProtocolMessage::createRegistration(QStringLiteral("nick"), QStringLiteral("First"),
            QStringLiteral("Last"), QStringLiteral("secret"), email, mandator, webmaster);
    QCOMPARE(message.command().applicationId(), quint16(VProtocolDef::APPL_LOGIN));
    QCOMPARE(message.command().command(), quint16(4));
    QCOMPARE(message.header().headerValue(), quint16(1));
    const LoginArgList args = loginArgList(message);
    QCOMPARE(args.size(), count);
    compareArgs(args.mid(0, 4),
        LoginArgList { { 32, 2, QStringLiteral("nick") }, { 32, 32, QStringLiteral("First") },
            { 32, 33, QStringLiteral("Last") }, { 32, 3, QStringLiteral("secret") } });
    if (count == 7)
        compareArgs(args.mid(4),
            LoginArgList { { 33, 55, email }, { 33, 662, mandator }, { 33, 800, webmaster } });
}

void tst_VLoginProtocolMessage::asciiArgumentsTravelAsType32()
{
    VLoginProtocolMessage message = VLoginProtocolMessage::createLoginServerLogin(
        QStringLiteral("a@b.de"), QByteArray("pw"), QString(), QString(), QString(), 1, 1);
    message.setHeader(vprotocol::ProtocolHeader(0));
    VProtocolMessage back = VProtocolMessage::fromByteArray(message.createMessage());
    QCOMPARE(int(back.args().at(0).type()), 32);
    QCOMPARE(back.args().at(0).variant().toByteArray(), QByteArray("a@b.de"));
    QCOMPARE(int(back.args().at(1).type()), 32);
    QCOMPARE(back.args().at(1).variant().toByteArray(), QByteArray("pw"));
}

void tst_VLoginProtocolMessage::keyExchangeMessage()
{
    VLoginProtocolMessage message(VLoginProtocolMessage::CMD_CL_LS_KEYEXCHANGE);
    QCOMPARE(message.command().applicationId(), quint16(VProtocolDef::APPL_LOGIN));
    QCOMPARE(message.command().command(), quint16(1));
    VProtocolMessage plain(VProtocolDef::APPL_GENERAL, 5);
    plain.addArg(VProtocolDef::DT_UINT8, 1, 1);
    VLoginProtocolMessage shared(plain);
    QCOMPARE(shared.args().size(), 1);
    QCOMPARE(shared.command().command(), quint16(5));
}

void tst_VLoginProtocolMessage::dumpUsesLoginNamesAndHidesSecrets()
{
    const VLoginProtocolMessage login = VLoginProtocolMessage::createLoginServerLogin(
        QStringLiteral("a@b.de"), QByteArray("hunter2"), QStringLiteral("hunter3"),
        QStringLiteral("MAND"), QString(), 1, 1);
    QString text;
    QDebug(&text) << login;
    QVERIFY2(text.startsWith(QStringLiteral("vorlyn::VLoginProtocolMessage(")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("DF_LONGMANDATORID")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("hunter")), qPrintable(text));

    const VLoginProtocolMessage ms = VLoginProtocolMessage::createMessageServerLogin(
        QStringLiteral("1"), QByteArray("LOGINID-SECRET"), 1, 0, {});
    text.clear();
    QDebug(&text) << ms;
    QVERIFY2(!text.contains(QStringLiteral("LOGINID")), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_VLoginProtocolMessage)
#include "tst_vloginprotocolmessage.moc"
