#include "vprotocolmessage.h"
#include "vtaglist.h"

#include <QRegularExpression>
#include <QtTest>

using namespace vorlyn;
using vorlyn::vprotocol::ProtocolArg;
using vorlyn::vprotocol::ProtocolCommand;
using vorlyn::vprotocol::ProtocolHeader;

class tst_VProtocolMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyPlainMessageIsHeaderAndCommandPart();
    void commandPartLayout();
    void argumentRecordLayout_data();
    void argumentRecordLayout();
    void readerGivesValueTypes_data();
    void readerGivesValueTypes();
    void readerBoundsEveryLength_data();
    void readerBoundsEveryLength();
    void moduleLinkRoundTrip();
    void encryptedMessageHasOnlyItsHeader();
    void shortInputGivesDefaults();
    void messageCounterWrapsAfter256Headers();
    void headerValueAcceptsOnlyZeroAndOne();
    void disablingCachingClearsAllFlags();
    void utf8StringStopsAtZeroByte();
    void cursorChecksFieldAndType();
    void cursorOnEmptyMessage();
    void previousArgument();
    void savePosAndRestorePos();
    void copiesShareUntilOneChanges();
    void setArgsRebuildsArgumentBytes();
    void uuidArgumentLayout();
    void validIp_data();
    void validIp();
    void dumpNamesCommandAndArguments();
    void dumpRedactsSecrets_data();
    void dumpRedactsSecrets();
    void dumpPrintsTagLists_data();
    void dumpPrintsTagLists();
};

static QByteArray messageHex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

static QString dump(const VProtocolMessage &message)
{
    QString text;
    QDebug(&text) << message;
    return text;
}

void tst_VProtocolMessage::emptyPlainMessageIsHeaderAndCommandPart()
{
    VProtocolMessage message(VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_CL_MS_ALIVE);
    ProtocolHeader header(0);
    header.setMessageId(0x2A);
    message.setHeader(header);
    const QByteArray bytes = message.createMessage();
    QCOMPARE(bytes.size(), 28);
    QCOMPARE(bytes.left(10), messageHex("74 00 01 2A 00 00 12 00 00 00"));
}

void tst_VProtocolMessage::commandPartLayout()
{
    ProtocolCommand command(VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_CL_MS_SENDLOGIN);
    command.setRequestId(2);
    QCOMPARE(command.create(), messageHex("01 40 02 00 00 00 00 00 00 00 01 00 FF FF 00 00 00 00"));

    command.setResponseId(0x01020304);
    command.setErrorCode(VProtocolDef::REQERR_UNKNOWNCOMMAND);
    command.setApplicationServerId(7);
    const ProtocolCommand back = ProtocolCommand::fromByteArray(command.create());
    QCOMPARE(back.command(), quint16(0x4001));
    QCOMPARE(back.requestId(), 2u);
    QCOMPARE(back.responseId(), 0x01020304u);
    QCOMPARE(back.applicationId(), quint16(1));
    QCOMPARE(back.applicationServerId(), quint16(7));
    QCOMPARE(back.errorCode(), 4u);
}

void tst_VProtocolMessage::argumentRecordLayout_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("uint16 client type")
        << int(VProtocolDef::DT_UINT16) << int(VProtocolDef::DF_CLIENTTYPE) << QVariant(1)
        << messageHex("04 99 00 01 00");
    QTest::newRow("text abc") << int(VProtocolDef::DT_TEXT) << int(VProtocolDef::DF_MESSAGE)
                              << QVariant(QStringLiteral("abc"))
                              << messageHex("20 0A 00 03 00 00 00 61 62 63");
    QTest::newRow("text counts encoded bytes")
        << int(VProtocolDef::DT_TEXT) << int(VProtocolDef::DF_MESSAGE)
        << QVariant(QStringLiteral("\u00e4\u20ac")) << messageHex("20 0A 00 05 00 00 00 C3 A4 E2 82 AC");
    QTest::newRow("binary") << int(VProtocolDef::DT_BINARY) << int(VProtocolDef::DF_RSAKEY)
                            << QVariant(messageHex("00 FF")) << messageHex("20 7C 00 02 00 00 00 00 FF");
    QTest::newRow("empty binary") << int(VProtocolDef::DT_BINARY) << 1 << QVariant(QByteArray())
                                  << messageHex("20 01 00 00 00 00 00");
    QTest::newRow("ascii is sent as type 32 in Latin-1")
        << int(VProtocolDef::DT_ASCII) << int(VProtocolDef::DF_EMAIL)
        << QVariant(QStringLiteral("a\u00e4")) << messageHex("20 37 00 02 00 00 00 61 E4");
    QTest::newRow("int8 -1") << int(VProtocolDef::DT_INT8) << 1 << QVariant(-1)
                             << messageHex("01 01 00 FF");
    QTest::newRow("uint8 narrows")
        << int(VProtocolDef::DT_UINT8) << 1 << QVariant(0x1FF) << messageHex("02 01 00 FF");
    QTest::newRow("int16") << int(VProtocolDef::DT_INT16) << 1 << QVariant(-2)
                           << messageHex("03 01 00 FE FF");
    QTest::newRow("int32") << int(VProtocolDef::DT_INT32) << 1 << QVariant(-2)
                           << messageHex("05 01 00 FE FF FF FF");
    QTest::newRow("uint32 max") << int(VProtocolDef::DT_UINT32) << 1 << QVariant(0xFFFFFFFFu)
                                << messageHex("06 01 00 FF FF FF FF");
    QTest::newRow("int64") << int(VProtocolDef::DT_INT64) << 1 << QVariant(qint64(-2))
                           << messageHex("07 01 00 FE FF FF FF FF FF FF FF");
    QTest::newRow("uint64 above 2^63")
        << int(VProtocolDef::DT_UINT64) << 1 << QVariant(quint64(0x8000000000000001ull))
        << messageHex("08 01 00 01 00 00 00 00 00 00 80");
    QTest::newRow("float") << int(VProtocolDef::DT_FLOAT) << 1 << QVariant(1.5)
                           << messageHex("10 01 00 00 00 C0 3F");
    QTest::newRow("double") << int(VProtocolDef::DT_DOUBLE) << 1 << QVariant(1.5)
                            << messageHex("11 01 00 00 00 00 00 00 00 F8 3F");
    QTest::newRow("unknown type has no value")
        << int(VProtocolDef::DT_UNKNOWN) << 5 << QVariant(7) << messageHex("00 05 00");
}

void tst_VProtocolMessage::argumentRecordLayout()
{
    QFETCH(int, type);
    QFETCH(int, field);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, record);
    QCOMPARE(ProtocolArg(uchar(type), quint16(field), value).data(), record);
}

void tst_VProtocolMessage::readerGivesValueTypes_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int8") << messageHex("01 01 00 FF") << 1 << QVariant(int(-1));
    QTest::newRow("uint8") << messageHex("02 01 00 FF") << 2 << QVariant(int(255));
    QTest::newRow("int16") << messageHex("03 01 00 FE FF") << 3 << QVariant(int(-2));
    QTest::newRow("uint16") << messageHex("04 01 00 FE FF") << 4 << QVariant(int(65534));
    QTest::newRow("int32") << messageHex("05 01 00 FE FF FF FF") << 5 << QVariant(int(-2));
    QTest::newRow("uint32") << messageHex("06 01 00 FE FF FF FF") << 6 << QVariant(uint(0xFFFFFFFE));
    QTest::newRow("int64") << messageHex("07 01 00 FE FF FF FF FF FF FF FF") << 7 << QVariant(qint64(-2));
    QTest::newRow("uint64") << messageHex("08 01 00 00 00 00 00 01 00 00 00") << 8
                            << QVariant(quint64(0x100000000ull));
    QTest::newRow("float widens") << messageHex("10 01 00 00 00 C0 3F") << 16 << QVariant(1.5);
    QTest::newRow("double") << messageHex("11 01 00 00 00 00 00 00 00 F8 3F") << 17 << QVariant(1.5);
    QTest::newRow("bytes") << messageHex("20 01 00 02 00 00 00 61 00") << 32 << QVariant(messageHex("61 00"));
    QTest::newRow("zero count") << messageHex("20 01 00 00 00 00 00") << 32 << QVariant(QByteArray(""));
}

void tst_VProtocolMessage::readerGivesValueTypes()
{
    QFETCH(QByteArray, record);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    const QList<ProtocolArg> args = ProtocolArg::fromByteArray(record);
    QCOMPARE(args.size(), 1);
    QCOMPARE(int(args.first().type()), type);
    QCOMPARE(args.first().field(), quint16(1));
    QCOMPARE(args.first().variant().metaType(), value.metaType());
    QCOMPARE(args.first().variant(), value);
    QCOMPARE(args.first().data(), record);
}

void tst_VProtocolMessage::readerBoundsEveryLength_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("lastValue");

    QTest::newRow("ascii record without value adds nothing")
        << messageHex("21 37 00") << 0 << QByteArray();
    QTest::newRow("unknown code then a record")
        << messageHex("21 37 00 02 01 00 05") << 1 << QByteArray("5");
    QTest::newRow("cut inside the field") << messageHex("02 01 00 05 02 01") << 1 << QByteArray("5");
    QTest::newRow("cut inside an integer")
        << messageHex("02 01 00 05 06 01 00 01 02") << 1 << QByteArray("5");
    QTest::newRow("cut inside a count")
        << messageHex("02 01 00 05 20 01 00 01 00") << 1 << QByteArray("5");
    QTest::newRow("count past the end takes the rest and stops")
        << messageHex("20 01 00 FF 00 00 00 61 62") << 1 << QByteArray("ab");
    QTest::newRow("negative count takes the rest and stops")
        << messageHex("20 01 00 FF FF FF FF 61 62 02 01 00 05") << 1 << messageHex("61 62 02 01 00 05");
    QTest::newRow("huge count") << messageHex("20 01 00 FF FF FF 7F") << 1 << QByteArray("");
}

void tst_VProtocolMessage::readerBoundsEveryLength()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QByteArray, lastValue);
    const QList<ProtocolArg> args = ProtocolArg::fromByteArray(bytes);
    QCOMPARE(args.size(), count);
    if (count > 0)
        QCOMPARE(args.last().variant().toByteArray(), lastValue);
}

void tst_VProtocolMessage::moduleLinkRoundTrip()
{
    VProtocolMessage message(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CL_CH_SENDMESSAGE);
    message.setHeader(ProtocolHeader(0));
    message.commandptr()->setRequestId(77);
    message.addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_TOUSERID, 4711u);
    message.addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE, QStringLiteral("h\u00e9llo"));
    message.addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_EMAIL, QStringLiteral("a@b.c"));
    message.addArg(VProtocolDef::DT_DOUBLE, VProtocolDef::DF_TIMESTAMP, 3.25);

    const QByteArray bytes = message.createMessage();
    QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 6), quint32(bytes.size() - 10));

    VProtocolMessage back = VProtocolMessage::fromByteArray(bytes);
    QCOMPARE(back.header().headerValue(), quint16(0));
    QCOMPARE(back.command().applicationId(), quint16(VProtocolDef::APPL_CHAT));
    QCOMPARE(back.command().requestId(), 77u);
    QCOMPARE(back.args().size(), 4);
    QCOMPARE(back.nextArg(VProtocolDef::DF_TOUSERID, VProtocolDef::DT_UINT32).toUInt(), 4711u);
    QVERIFY(back.nextArg(VProtocolDef::DF_MESSAGE, VProtocolDef::DT_TEXT).isValid());
    QCOMPARE(back.args().at(1).utf8String(), QStringLiteral("h\u00e9llo"));
    // The ASCII argument arrives as type 32 holding the Latin-1 bytes.
    QCOMPARE(back.nextArg(VProtocolDef::DF_EMAIL, VProtocolDef::DT_BINARY).toByteArray(),
        QByteArray("a@b.c"));
    QCOMPARE(back.nextArg(VProtocolDef::DF_TIMESTAMP, VProtocolDef::DT_DOUBLE).toDouble(), 3.25);
    QCOMPARE(back.createMessage().mid(4), bytes.mid(4));
}

void tst_VProtocolMessage::encryptedMessageHasOnlyItsHeader()
{
    VProtocolMessage message(VProtocolDef::APPL_LOGIN, 2);
    message.addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, 1);
    QCOMPARE(message.header().headerValue(), quint16(1));
    const QByteArray bytes = message.createMessage();
    QCOMPARE(bytes.size(), 10);
    QCOMPARE(bytes.mid(4), messageHex("01 00 00 00 00 00"));
}

void tst_VProtocolMessage::shortInputGivesDefaults()
{
    const VProtocolMessage message = VProtocolMessage::fromByteArray(messageHex("74 00 01 00 00 00"));
    QCOMPARE(message.header().headerValue(), quint16(1));
    QCOMPARE(message.header().identifier(), quint8('t'));
    QCOMPARE(message.command().applicationServerId(), quint16(0xFFFF));
    QCOMPARE(message.command().command(), quint16(0));
    QVERIFY(message.args().isEmpty());
    QVERIFY(VProtocolMessage::fromByteArray(QByteArray()).args().isEmpty());
}

void tst_VProtocolMessage::messageCounterWrapsAfter256Headers()
{
    const quint8 start = ProtocolHeader::messageCounter();
    ProtocolHeader header(0);
    QCOMPARE(header.messageId(), start);
    for (int i = 0; i < 255; ++i)
        header.create();
    QCOMPARE(ProtocolHeader::messageCounter(), quint8(start + 255));
    header.create();
    QCOMPARE(ProtocolHeader::messageCounter(), start);
    QCOMPARE(ProtocolHeader(0).messageId(), start);
}

void tst_VProtocolMessage::headerValueAcceptsOnlyZeroAndOne()
{
    ProtocolHeader header(0);
    header.setHeaderValue(2);
    QCOMPARE(header.headerValue(), quint16(0));
    header.setHeaderValue(1);
    QCOMPARE(header.headerValue(), quint16(1));
    QCOMPARE(ProtocolHeader(5).headerValue(), quint16(1));
}

void tst_VProtocolMessage::disablingCachingClearsAllFlags()
{
    VProtocolMessage message;
    ProtocolHeader header = message.header();
    header.setFlags(0x10);
    message.setHeader(header);
    message.enableMessageCaching(true);
    QVERIFY(message.isMessageCachingEnabled());
    QCOMPARE(message.header().flags(), 0x11u);
    message.enableMessageCaching(false);
    QVERIFY(!message.isMessageCachingEnabled());
    QCOMPARE(message.header().flags(), 0u);
    // The flags are never written.
    message.enableMessageCaching(true);
    message.setHeader(ProtocolHeader(0));
    message.enableMessageCaching(true);
    QCOMPARE(VProtocolMessage::fromByteArray(message.createMessage()).header().flags(), 0u);
}

void tst_VProtocolMessage::utf8StringStopsAtZeroByte()
{
    QCOMPARE(ProtocolArg(32, 1, messageHex("61 00 62")).utf8String(), QStringLiteral("a"));
    QCOMPARE(ProtocolArg(32, 1, QByteArray("\xc3\xa4")).utf8String(), QStringLiteral("\u00e4"));
}

void tst_VProtocolMessage::cursorChecksFieldAndType()
{
    VProtocolMessage message;
    message.addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERID, 5);
    message.addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_USERSTATUS, 1);
    QVERIFY(message.hasNextArg(VProtocolDef::DF_USERID, 0));
    QVERIFY(!message.hasNextArg(VProtocolDef::DF_USERID, VProtocolDef::DT_UINT32));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Expected: DT_UINT32 +Found: DT_UINT16"));
    QVERIFY(!message.nextArg(VProtocolDef::DF_USERID, VProtocolDef::DT_UINT32).isValid());
    QCOMPARE(message.savePos(), 0);
    QCOMPARE(message.currentField(), int(VProtocolDef::DF_USERID));
    QCOMPARE(message.currentType(), int(VProtocolDef::DT_UINT16));

    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("Expected: DF_USERID +Found: DF_USERSTATUS"));
    QVERIFY(!message.nextArg(VProtocolDef::DF_USERID, 0).isValid());
    QCOMPARE(message.savePos(), 1);
}

void tst_VProtocolMessage::cursorOnEmptyMessage()
{
    VProtocolMessage message;
    QVERIFY(!message.hasNextArg(0, 0));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Argument index out of range!"));
    QVERIFY(!message.nextArg(0, 0).isValid());
    QCOMPARE(message.savePos(), -1);
    QCOMPARE(message.currentField(), 0);
}

void tst_VProtocolMessage::previousArgument()
{
    VProtocolMessage message;
    message.addArg(VProtocolDef::DT_UINT8, 1, 10);
    message.addArg(VProtocolDef::DT_UINT8, 2, 20);
    QCOMPARE(message.nextArg().toInt(), 10);
    QVERIFY(!message.hasPreviousArg());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Argument index out of range!"));
    QVERIFY(!message.previousArg().isValid());
    QCOMPARE(message.savePos(), 0);
    QCOMPARE(message.nextArg().toInt(), 20);
    QVERIFY(message.hasPreviousArg());
    QCOMPARE(message.previousArg(1, VProtocolDef::DT_UINT8).toInt(), 10);
    message.endArgs();
    QCOMPARE(message.savePos(), 2);
    QVERIFY(!message.hasNextArg());
    QCOMPARE(message.previousArg().toInt(), 20);
}

void tst_VProtocolMessage::savePosAndRestorePos()
{
    VProtocolMessage message;
    for (int i = 1; i <= 3; ++i)
        message.addArg(VProtocolDef::DT_UINT8, i, i * 10);
    message.nextArg();
    const int pos = message.savePos();
    QCOMPARE(message.nextArg().toInt(), 20);
    QCOMPARE(message.nextArg().toInt(), 30);
    message.restorePos(pos);
    QCOMPARE(message.nextArg().toInt(), 20);
    message.beginArgs();
    QCOMPARE(message.nextArg().toInt(), 10);
}

void tst_VProtocolMessage::copiesShareUntilOneChanges()
{
    VProtocolMessage a;
    a.addArg(VProtocolDef::DT_UINT8, 1, 10);
    a.addArg(VProtocolDef::DT_UINT8, 2, 20);
    a.nextArg();
    VProtocolMessage b(a);
    QCOMPARE(b.savePos(), 0); // the cursor is shared data
    QCOMPARE(b.nextArg().toInt(), 20);
    QCOMPARE(a.savePos(), 0);
    QCOMPARE(b.savePos(), 1);

    VProtocolMessage c;
    c = a;
    c.commandptr()->setRequestId(9);
    c.addArg(VProtocolDef::DT_UINT8, 3, 30);
    QCOMPARE(a.command().requestId(), 0u);
    QCOMPARE(a.args().size(), 2);
    QCOMPARE(c.args().size(), 3);
}

void tst_VProtocolMessage::setArgsRebuildsArgumentBytes()
{
    VProtocolMessage message;
    message.setHeader(ProtocolHeader(0));
    message.addArg(VProtocolDef::DT_UINT8, 1, 1);
    message.setArgs({ ProtocolArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_CLIENTTYPE, 1) });
    QCOMPARE(message.createMessage().mid(28), messageHex("04 99 00 01 00"));
    QCOMPARE(message.createMessage().size(), 33);
}

void tst_VProtocolMessage::uuidArgumentLayout()
{
    const QUuid uuid(0x01020304, 0x0506, 0x0708, 9, 10, 11, 12, 13, 14, 15, 16);
    VProtocolMessage message;
    message.addUuidArg(VProtocolDef::DF_ACCESSKEY + 1, uuid);
    QCOMPARE(message.args().first().variant().toByteArray(),
        messageHex("04 03 02 01 06 05 08 07 09 0A 0B 0C 0D 0E 0F 10"));
    QCOMPARE(message.nextUuidArg(VProtocolDef::DF_ACCESSKEY + 1), uuid);

    VProtocolMessage shortOne;
    shortOne.addArg(VProtocolDef::DT_BINARY, 5, QByteArray(15, 'x'));
    QVERIFY(shortOne.nextUuidArg(5).isNull());
}

void tst_VProtocolMessage::validIp_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("valid");
    QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("any") << QStringLiteral("0.0.0.0") << false;
    QTest::newRow("broadcast") << QStringLiteral("255.255.255.255") << false;
    QTest::newRow("ipv6 loopback") << QStringLiteral("::1") << false;
    QTest::newRow("ipv6") << QStringLiteral("fe80::1") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("text") << QStringLiteral("host.example") << false;
    QTest::newRow("private") << QStringLiteral("192.168.1.5") << true;
    QTest::newRow("public") << QStringLiteral("8.8.8.8") << true;
}

void tst_VProtocolMessage::validIp()
{
    QFETCH(QString, ip);
    QFETCH(bool, valid);
    QCOMPARE(VProtocolMessage::isValidIp(ip), valid);
}

void tst_VProtocolMessage::dumpNamesCommandAndArguments()
{
    VProtocolMessage message(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETUSERDATA);
    message.commandptr()->setRequestId(5);
    message.addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_USERDATAFIELDCOUNT, 1);
    message.addArg(VProtocolDef::DT_BINARY, 9999, QByteArray("a b\x01"));
    const QString text = dump(message);
    QVERIFY2(
        text.startsWith(QStringLiteral("vorlyn::VProtocolMessage(ProtocolCommand(APPL_USERDATA, "
                                       "CMD_CL_UD_GETUSERDATA, REQERR_NONE, 5-> 0 @65535)")),
        qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ProtocolArg(DF_USERDATAFIELDCOUNT-DT_UINT16, 1)")),
        qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("ProtocolArg(9999-DT_BINARY, a%20b%01)")), qPrintable(text));
}

void tst_VProtocolMessage::dumpRedactsSecrets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("field");
    QTest::newRow("password") << int(VProtocolDef::DT_ASCII) << int(VProtocolDef::DF_PASSWORD);
    QTest::newRow("clear password")
        << int(VProtocolDef::DT_TEXT) << int(VProtocolDef::DF_CLEARPASSWORD);
    QTest::newRow("login id") << int(VProtocolDef::DT_BINARY) << int(VProtocolDef::DF_LOGINID);
    QTest::newRow("aes key") << int(VProtocolDef::DT_BINARY) << int(VProtocolDef::DF_AESKEY);
    QTest::newRow("rsa key") << int(VProtocolDef::DT_BINARY) << int(VProtocolDef::DF_RSAKEY);
    QTest::newRow("pin") << int(VProtocolDef::DT_TEXT) << int(VProtocolDef::DF_PIN);
}

void tst_VProtocolMessage::dumpRedactsSecrets()
{
    QFETCH(int, type);
    QFETCH(int, field);
    VProtocolMessage message(VProtocolDef::APPL_LOGIN, 2);
    message.addArg(type, field, QByteArray("s3cr3tValue"));
    const QString text = dump(message);
    QVERIFY2(!text.contains(QStringLiteral("s3cr3t")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("<redacted>")), qPrintable(text));
    QString argText;
    QDebug(&argText) << message.args().first();
    QVERIFY2(!argText.contains(QStringLiteral("s3cr3t")), qPrintable(argText));
}

void tst_VProtocolMessage::dumpPrintsTagLists_data()
{
    QTest::addColumn<VTagList>("tags");
    QTest::addColumn<QString>("expected");
    VTag work(QStringLiteral("Work"));
    work.setCount(3);
    work.setMaxCount(7);
    QTest::newRow("two tags") << VTagList { work, VTag(QStringLiteral("Family")) }
                              << QStringLiteral("ProtocolArg(831-DT_BINARY, VTagList( "
                                                "VTag( text: Work count: 3 max: 7 )  "
                                                "VTag( text: Family count: 0 max: 0 )  ))");
    QTest::newRow("empty") << VTagList()
                           << QStringLiteral("ProtocolArg(831-DT_BINARY, VTagList( ))");
}

void tst_VProtocolMessage::dumpPrintsTagLists()
{
    QFETCH(VTagList, tags);
    QFETCH(QString, expected);
    VProtocolMessage message(VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_SAVEUSERDATA);
    message.addArg(VProtocolDef::DT_BINARY, 831, QVariant::fromValue(tags));
    message.addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_CITY, QByteArray("Bern"));
    const QString text = dump(message);
    QVERIFY2(text.contains(expected + QStringLiteral(", ProtocolArg(DF_CITY-DT_BINARY, Bern))")),
        qPrintable(text));

    // A secret field stays redacted whatever its value holds.
    VProtocolMessage secret(VProtocolDef::APPL_LOGIN, 2);
    secret.addArg(VProtocolDef::DT_BINARY, VProtocolDef::DF_PASSWORD, QVariant::fromValue(tags));
    const QString secretText = dump(secret);
    QVERIFY2(!secretText.contains(QStringLiteral("VTag")), qPrintable(secretText));
    QVERIFY2(secretText.contains(QStringLiteral("<redacted>")), qPrintable(secretText));
}

QTEST_GUILESS_MAIN(tst_VProtocolMessage)
#include "tst_vprotocolmessage.moc"
