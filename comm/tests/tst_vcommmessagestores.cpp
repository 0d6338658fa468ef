#include "vcommmain.h"
#include "vcommnetinterface.h"
#include "vdir.h"

#include <QtTest>

using namespace vorlyn;

using Store = QMap<quint16, QList<VProtocolMessage *>>;

// The XML form of the offline messages and the message stack, and the stored-message form
// inside the offline-message pushes.
class tst_VCommMessageStores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void valuesReadBackUnchanged();
    void xmlLayout();
    void largeIdsReadBackUnsigned();
    void countLimitsTheMessagesRead();
    void malformedXmlKeepsWhatWasRead();
    void storedMessageForm_data();
    void storedMessageForm();

private:
    Store m_store;
};

void tst_VCommMessageStores::cleanup()
{
    for (const QList<VProtocolMessage *> &list : std::as_const(m_store))
        qDeleteAll(list);
    m_store.clear();
}

static VProtocolMessage *storeMessage()
{
    auto *message = new VProtocolMessage(VProtocolDef::APPL_DISCUSSION, 7);
    message->commandptr()->setRequestId(11);
    message->commandptr()->setErrorCode(3);
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE, QStringLiteral("a < b & ü"));
    message->addArg(VProtocolDef::DT_BINARY, VProtocolDef::DF_MESSAGE, QByteArray("\x00\xff", 2));
    message->addArg(VProtocolDef::DT_DOUBLE, 1, 0.1);
    message->addArg(VProtocolDef::DT_DOUBLE, 2, 1.0 / 3.0);
    message->addArg(VProtocolDef::DT_INT8, 3, -5);
    message->addArg(VProtocolDef::DT_UINT16, 4, 65535);
    message->addArg(VProtocolDef::DT_UINT32, 5, 4000000000u);
    message->addArg(VProtocolDef::DT_INT64, 6, qint64(-1) << 50);
    message->addArg(VProtocolDef::DT_UINT64, 7, quint64(1) << 63);
    return message;
}

void tst_VCommMessageStores::valuesReadBackUnchanged()
{
    Store store;
    store[52].append(storeMessage());
    const QByteArray xml = VCommMain::messagesToXml(store);
    qDeleteAll(store[52]);
    VCommMain::messagesFromXml(xml, &m_store);
    QCOMPARE(m_store.keys(), QList<quint16> { 52 });
    QCOMPARE(m_store[52].size(), 1);
    const VProtocolMessage *message = m_store[52].first();
    QCOMPARE(message->command().requestId(), 11u);
    QCOMPARE(message->command().errorCode(), 3u);
    QCOMPARE(message->command().command(), quint16(7));
    QCOMPARE(message->header().headerValue(), quint16(1));
    const QList<vprotocol::ProtocolArg> args = message->args();
    QCOMPARE(args.size(), 9);
    QCOMPARE(args.at(0).variant().toString(), QStringLiteral("a < b & ü"));
    QCOMPARE(args.at(1).variant().toByteArray(), QByteArray("\x00\xff", 2));
    QCOMPARE(args.at(2).variant().toDouble(), 0.1);
    // Every digit of the double survives.
    QCOMPARE(args.at(3).variant().toDouble(), 1.0 / 3.0);
    QCOMPARE(args.at(4).variant().toInt(), -5);
    QCOMPARE(args.at(5).variant().toInt(), 65535);
    QCOMPARE(args.at(6).variant().toUInt(), 4000000000u);
    QCOMPARE(args.at(7).variant().toLongLong(), qint64(-1) << 50);
    QCOMPARE(args.at(8).variant().toULongLong(), quint64(1) << 63);
}

void tst_VCommMessageStores::xmlLayout()
{
    Store store;
    store[52].append(storeMessage());
    store[24].append(new VProtocolMessage(VProtocolDef::APPL_RECOMMENDATION, 1));
    const QByteArray xml = VCommMain::messagesToXml(store);
    for (const QList<VProtocolMessage *> &list : std::as_const(store))
        qDeleteAll(list);
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Messages count=\"2\">"));
    QVERIFY(!xml.contains('\n'));
    // Entries in ascending application id.
    QVERIFY(xml.indexOf("appid=\"24\"") < xml.indexOf("appid=\"52\""));
    QVERIFY(xml.contains("<Message command=\"7\" reqid=\"11\" respid=\"0\" appid=\"52\" "
                         "appserverid=\"65535\" reqflag=\"3\" args=\"9\">"));
    QVERIFY(xml.contains("<Arg type=\"32\" field=\"10\">a &lt; b &amp; ü</Arg>"));
    QVERIFY(xml.contains("<Arg type=\"32\" field=\"10\" b=\"1\">00ff</Arg>"));
    QVERIFY(xml.contains("<Arg type=\"17\" field=\"1\">0.1</Arg>"));
    QVERIFY(VCommMain::messagesToXml(Store()).endsWith("<Messages count=\"0\"/>"));
}

void tst_VCommMessageStores::largeIdsReadBackUnsigned()
{
    VCommMain::messagesFromXml(
        "<Messages count=\"1\"><Message command=\"1\" reqid=\"3000000000\" respid=\"4294967295\" "
        "appid=\"52\" appserverid=\"65535\" reqflag=\"4294967295\" args=\"0\"/></Messages>",
        &m_store);
    QCOMPARE(m_store[52].size(), 1);
    QCOMPARE(m_store[52].first()->command().requestId(), 3000000000u);
    QCOMPARE(m_store[52].first()->command().responseId(), 4294967295u);
    QCOMPARE(m_store[52].first()->command().errorCode(), 4294967295u);
}

void tst_VCommMessageStores::countLimitsTheMessagesRead()
{
    const QByteArray one = "<Message command=\"1\" reqid=\"0\" respid=\"0\" appid=\"52\" "
                           "appserverid=\"65535\" reqflag=\"0\" args=\"0\"></Message>";
    VCommMain::messagesFromXml(
        "<Messages count=\"2\">" + one + one + one + "</Messages>", &m_store);
    QCOMPARE(m_store[52].size(), 2);
}

void tst_VCommMessageStores::malformedXmlKeepsWhatWasRead()
{
    VCommMain::messagesFromXml(
        "<Messages count=\"3\"><Message command=\"1\" reqid=\"0\" respid=\"0\" appid=\"5\" "
        "appserverid=\"0\" reqflag=\"0\" args=\"1\"><Arg type=\"6\" field=\"1\">7</Arg></Message>"
        "<Message appid=\"5\" args=\"2\"><Arg type=\"6\" fie",
        &m_store);
    QVERIFY(m_store[5].size() >= 1);
    QCOMPARE(m_store[5].first()->args().first().variant().toUInt(), 7u);
}

static QByteArray storedFrame(char identifier, quint32 length, const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(identifier).append(char(0)).append(char(1)).append(char(0));
    bytes.append(char(1)).append(char(0));
    uchar l[4];
    qToLittleEndian(length, l);
    bytes.append(reinterpret_cast<const char *>(l), 4);
    return bytes + payload;
}

void tst_VCommMessageStores::storedMessageForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("args");
    VProtocolMessage message(VProtocolDef::APPL_DISCUSSION, 9);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.addArg(VProtocolDef::DT_UINT32, 1, 5u);
    message.addArg(VProtocolDef::DT_TEXT, 2, QStringLiteral("x"));
    QByteArray frame;
    QVERIFY(VCommNetInterface::encodeFrame(message, nullptr, &frame));
    QTest::newRow("complete") << frame << true << 2;
    QTest::newRow("wrong identifier") << QByteArray("u" + frame.mid(1)) << false << 0;
    QTest::newRow("too short") << frame.left(12) << false << 0;
    QTest::newRow("length past the end") << storedFrame('t', 500, frame.mid(10)) << true << 2;
    QTest::newRow("length below a command part") << storedFrame('t', 3, frame.mid(10)) << true << 0;
}

void tst_VCommMessageStores::storedMessageForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, args);
    std::unique_ptr<VProtocolMessage> message(VCommMain::storedMessageFromBytes(bytes));
    QCOMPARE(bool(message), valid);
    if (!message)
        return;
    QCOMPARE(message->command().applicationId(), quint16(VProtocolDef::APPL_DISCUSSION));
    QCOMPARE(message->command().command(), quint16(9));
    QCOMPARE(message->args().size(), args);
}

QTEST_GUILESS_MAIN(tst_VCommMessageStores)
#include "tst_vcommmessagestores.moc"
