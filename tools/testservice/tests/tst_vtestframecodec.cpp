#include "vtestcrypto.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"

#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::testservice;
using Result = VTestFrameCodec::Result;

Q_DECLARE_METATYPE(Result)

class tst_VTestFrameCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesCommandPart_data();
    void encodesCommandPart();
    void encodesArgumentRecords_data();
    void encodesArgumentRecords();
    void decodesValueTypes_data();
    void decodesValueTypes();
    void skipsRecordsWithoutValueEncoding_data();
    void skipsRecordsWithoutValueEncoding();
    void refusesCutArguments_data();
    void refusesCutArguments();
    void encodesPlainFrame();
    void encryptsEmptyMessageIntoTwoBlocks();
    void completesSplitFrameWithItsLastByte();
    void readsTwoFramesFromOneBuffer();
    void breaksOnUnreadableHeader_data();
    void breaksOnUnreadableHeader();
    void acceptsFrameOfTheLimitSize();
    void dropsUnreadableFrameAndReadsTheNext_data();
    void dropsUnreadableFrameAndReadsTheNext();
    void roundTrips_data();
    void roundTrips();

private:
    static QByteArray hex(const char *text)
    {
        return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    }
    static QByteArray plainFrame(const QByteArray &payload, quint16 headerValue = 0);
};

QByteArray tst_VTestFrameCodec::plainFrame(const QByteArray &payload, quint16 headerValue)
{
    QByteArray frame("t\x00\x01\x00", 4);
    frame.append(char(headerValue & 0xFF)).append(char(headerValue >> 8));
    const quint32 length = quint32(payload.size());
    for (int i = 0; i < 4; ++i)
        frame.append(char(length >> (8 * i)));
    return frame + payload;
}

void tst_VTestFrameCodec::encodesCommandPart_data()
{
    QTest::addColumn<VTestMessage>("message");
    QTest::addColumn<QByteArray>("bytes");

    VTestMessage login(APPL_GENERAL, CMD_CL_MS_SENDLOGIN);
    login.requestId = 2;
    QTest::newRow("message-server login")
        << login << hex("01 40 02 00 00 00 00 00 00 00 01 00 FF FF 00 00 00 00");

    VTestMessage answer(APPL_LOGIN, 0x8002);
    answer.responseId = 0x01020304;
    answer.applicationServerId = 7;
    answer.errorCode = REQERR_LOGINFAILED;
    QTest::newRow("error answer") << answer
                                  << hex("02 80 00 00 00 00 04 03 02 01 02 00 07 00 89 00 00 00");
}

void tst_VTestFrameCodec::encodesCommandPart()
{
    QFETCH(VTestMessage, message);
    QFETCH(QByteArray, bytes);
    QCOMPARE(VTestFrameCodec::encodeCommand(message).toHex(' '), bytes.toHex(' '));
}

void tst_VTestFrameCodec::encodesArgumentRecords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("uint16 client type")
        << int(DT_UINT16) << int(DF_CLIENTTYPE) << QVariant(1) << hex("04 99 00 01 00");
    QTest::newRow("text abc") << int(DT_TEXT) << int(DF_MESSAGE) << QVariant(QStringLiteral("abc"))
                              << hex("20 0A 00 03 00 00 00 61 62 63");
    QTest::newRow("bytes abc") << int(DT_BINARY) << int(DF_MESSAGE) << QVariant(QByteArray("abc"))
                               << hex("20 0A 00 03 00 00 00 61 62 63");
    QTest::newRow("text counts UTF-8 bytes")
        << int(DT_TEXT) << int(DF_MESSAGE) << QVariant(QStringLiteral("\u00e4"))
        << hex("20 0A 00 02 00 00 00 C3 A4");
    QTest::newRow("ascii as Latin-1 under 32")
        << int(DT_ASCII) << int(DF_EMAIL) << QVariant(QStringLiteral("\u00e4@x"))
        << hex("20 37 00 03 00 00 00 E4 40 78");
    QTest::newRow("ascii bytes under 32")
        << int(DT_ASCII) << int(DF_PASSWORD) << QVariant(QByteArray("pw"))
        << hex("20 03 00 02 00 00 00 70 77");
    QTest::newRow("empty binary") << int(DT_BINARY) << int(DF_LOGINID) << QVariant(QByteArray())
                                  << hex("20 7D 00 00 00 00 00");
    QTest::newRow("uint8 keeps the low byte")
        << int(DT_UINT8) << int(DF_USERSTATUS) << QVariant(300) << hex("02 15 00 2C");
    QTest::newRow("int8 -1") << int(DT_INT8) << 0 << QVariant(-1) << hex("01 00 00 FF");
    QTest::newRow("int16 -2") << int(DT_INT16) << 0 << QVariant(-2) << hex("03 00 00 FE FF");
    QTest::newRow("int32 -2") << int(DT_INT32) << 1 << QVariant(-2) << hex("05 01 00 FE FF FF FF");
    QTest::newRow("uint32 max") << int(DT_UINT32) << 1 << QVariant(0xFFFFFFFFu)
                                << hex("06 01 00 FF FF FF FF");
    QTest::newRow("int64 -1") << int(DT_INT64) << 7 << QVariant(qlonglong(-1))
                              << hex("07 07 00 FF FF FF FF FF FF FF FF");
    QTest::newRow("uint64 2^63") << int(DT_UINT64) << 8 << QVariant(qulonglong(1) << 63)
                                 << hex("08 08 00 00 00 00 00 00 00 00 80");
    QTest::newRow("float 1.5") << int(DT_FLOAT) << 9 << QVariant(1.5)
                               << hex("10 09 00 00 00 C0 3F");
    QTest::newRow("double -2.25") << int(DT_DOUBLE) << 9 << QVariant(-2.25)
                                  << hex("11 09 00 00 00 00 00 00 00 02 C0");
    QTest::newRow("unknown type alone") << int(DT_UNKNOWN) << 5 << QVariant(7) << hex("00 05 00");
    QTest::newRow("undefined code alone") << 99 << 5 << QVariant(7) << hex("63 05 00");
}

void tst_VTestFrameCodec::encodesArgumentRecords()
{
    QFETCH(int, type);
    QFETCH(int, field);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    const QList<VTestArg> args { VTestArg { quint8(type), quint16(field), value } };
    QCOMPARE(VTestFrameCodec::encodeArgs(args).toHex(' '), bytes.toHex(' '));
}

void tst_VTestFrameCodec::decodesValueTypes_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("int8 sign-extended") << hex("01 00 00 FF") << QVariant(-1);
    QTest::newRow("uint8 zero-extended") << hex("02 00 00 FF") << QVariant(255);
    QTest::newRow("int16 sign-extended") << hex("03 00 00 FF FF") << QVariant(-1);
    QTest::newRow("uint16 zero-extended") << hex("04 00 00 FF FF") << QVariant(65535);
    QTest::newRow("int32") << hex("05 00 00 FF FF FF FF") << QVariant(-1);
    QTest::newRow("uint32") << hex("06 00 00 FF FF FF FF") << QVariant(0xFFFFFFFFu);
    QTest::newRow("int64") << hex("07 00 00 FE FF FF FF FF FF FF FF") << QVariant(qlonglong(-2));
    QTest::newRow("uint64") << hex("08 00 00 FF FF FF FF FF FF FF FF") << QVariant(~qulonglong(0));
    QTest::newRow("float widened") << hex("10 00 00 00 00 C0 3F") << QVariant(1.5);
    QTest::newRow("double") << hex("11 00 00 00 00 00 00 00 00 02 C0") << QVariant(-2.25);
    QTest::newRow("binary") << hex("20 0A 00 03 00 00 00 61 62 63") << QVariant(QByteArray("abc"));
    QTest::newRow("empty binary") << hex("20 0A 00 00 00 00 00") << QVariant(QByteArray(""));
}

void tst_VTestFrameCodec::decodesValueTypes()
{
    QFETCH(QByteArray, record);
    QFETCH(QVariant, value);
    QList<VTestArg> args;
    QString error;
    QVERIFY2(VTestFrameCodec::decodeArgs(record, &args, &error), qPrintable(error));
    QCOMPARE(args.size(), 1);
    QCOMPARE(args.first().type, quint8(record.at(0)));
    QCOMPARE(args.first().value.typeId(), value.typeId());
    QCOMPARE(args.first().value, value);
}

void tst_VTestFrameCodec::skipsRecordsWithoutValueEncoding_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::newRow("type 33 without value") << hex("21 37 00 04 99 00 01 00");
    QTest::newRow("type 0") << hex("00 05 00 04 99 00 01 00");
    QTest::newRow("undefined code") << hex("63 05 00 04 99 00 01 00");
}

void tst_VTestFrameCodec::skipsRecordsWithoutValueEncoding()
{
    QFETCH(QByteArray, records);
    QList<VTestArg> args;
    QVERIFY(VTestFrameCodec::decodeArgs(records, &args));
    QCOMPARE(args.size(), 1);
    QCOMPARE(args.first(), (VTestArg { DT_UINT16, DF_CLIENTTYPE, QVariant(1) }));
}

void tst_VTestFrameCodec::refusesCutArguments_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::newRow("byte count past the end") << hex("20 0A 00 04 00 00 00 61 62 63");
    QTest::newRow("huge byte count") << hex("20 0A 00 FF FF FF FF 61");
    QTest::newRow("byte count cut") << hex("20 0A 00 03 00");
    QTest::newRow("value cut") << hex("04 99 00 01");
    QTest::newRow("field cut") << hex("04 99");
}

void tst_VTestFrameCodec::refusesCutArguments()
{
    QFETCH(QByteArray, records);
    QList<VTestArg> args;
    QString error;
    QVERIFY(!VTestFrameCodec::decodeArgs(records, &args, &error));
    QVERIFY(!error.isEmpty());
}

void tst_VTestFrameCodec::encodesPlainFrame()
{
    VTestMessage login(APPL_GENERAL, CMD_CL_MS_SENDLOGIN, 0);
    login.requestId = 2;
    QCOMPARE(VTestFrameCodec::encodeFrame(login, QByteArray(32, 'k')).toHex(' '),
        hex("74 00 01 00 00 00 12 00 00 00"
            "01 40 02 00 00 00 00 00 00 00 01 00 FF FF 00 00 00 00")
            .toHex(' '));

    login.add(DT_UINT32, DF_USERID, 12345)
        .add(DT_BINARY, DF_LOGINID, QByteArray("ab"))
        .add(DT_UINT8, DF_USERSTATUS, 1);
    QCOMPARE(VTestFrameCodec::encodeFrame(login).toHex(' '),
        hex("74 00 01 00 00 00 26 00 00 00"
            "01 40 02 00 00 00 00 00 00 00 01 00 FF FF 00 00 00 00"
            "06 01 00 39 30 00 00"
            "20 7D 00 02 00 00 00 61 62"
            "02 15 00 01")
            .toHex(' '));
}

void tst_VTestFrameCodec::encryptsEmptyMessageIntoTwoBlocks()
{
    const QByteArray key = VTestCrypto::randomBytes(32);
    VTestMessage alive(APPL_GENERAL, CMD_CL_MS_ALIVE, 1);
    alive.requestId = 9;
    const QByteArray frame = VTestFrameCodec::encodeFrame(alive, key);
    // 4 random bytes, the length word and 18 bytes of command part, padded to 32.
    QCOMPARE(frame.size(), 10 + 32);
    QCOMPARE(frame.left(10).toHex(' '), hex("74 00 01 00 01 00 20 00 00 00").toHex(' '));
    QByteArray plain;
    QVERIFY(VTestCrypto::openEnvelope(key, frame.mid(10), &plain));
    QCOMPARE(plain, VTestFrameCodec::encodeCommand(alive));

    // Header value 1 without a key goes plain under header value 1.
    QCOMPARE(VTestFrameCodec::encodeFrame(alive).mid(4, 6).toHex(' '),
        hex("01 00 12 00 00 00").toHex(' '));
}

void tst_VTestFrameCodec::completesSplitFrameWithItsLastByte()
{
    const QByteArray key = VTestCrypto::randomBytes(32);
    VTestMessage message(APPL_USERDATA, 2, 1);
    message.requestId = 77;
    message.add(DT_TEXT, DF_MESSAGE, QByteArray(100, 'x'));
    const QByteArray frame = VTestFrameCodec::encodeFrame(message, key);

    QByteArray buffer;
    VTestMessage decoded;
    for (int i = 0; i < frame.size() - 1; ++i) {
        buffer.append(frame.at(i));
        QCOMPARE(VTestFrameCodec::takeFrame(&buffer, key, &decoded), Result::NeedMore);
        QCOMPARE(buffer.size(), i + 1);
    }
    buffer.append(frame.back());
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, key, &decoded), Result::Message);
    QVERIFY(buffer.isEmpty());
    QCOMPARE(decoded, message);
}

void tst_VTestFrameCodec::readsTwoFramesFromOneBuffer()
{
    VTestMessage first(APPL_GENERAL, CMD_CL_MS_ALIVE, 0);
    first.requestId = 3;
    VTestMessage second(APPL_GENERAL, CMD_CL_MS_SETUSERSTATUS, 0);
    second.requestId = 4;
    second.add(DT_UINT8, DF_USERSTATUS, 2);
    QByteArray buffer = VTestFrameCodec::encodeFrame(first) + VTestFrameCodec::encodeFrame(second);

    VTestMessage decoded;
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, QByteArray(), &decoded), Result::Message);
    QCOMPARE(decoded, first);
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, QByteArray(), &decoded), Result::Message);
    QCOMPARE(decoded, second);
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, QByteArray(), &decoded), Result::NeedMore);
}

void tst_VTestFrameCodec::breaksOnUnreadableHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray command
        = VTestFrameCodec::encodeCommand(VTestMessage(APPL_GENERAL, CMD_CL_MS_ALIVE));
    QTest::newRow("wrong identifier") << QByteArray("u") + plainFrame(command).mid(1);
    QTest::newRow("wrong version") << plainFrame(command).replace(2, 1, "\x02");
    QTest::newRow("message id not 0") << plainFrame(command).replace(3, 1, "\x05");
    QTest::newRow("header value 2") << plainFrame(command, 2);
    QTest::newRow("length above the limit, before its bytes")
        << plainFrame(QByteArray()).replace(6, 4, hex("F7 8F 01 00")); // 102391
    QTest::newRow("length 0xFFFFFFFF")
        << plainFrame(QByteArray()).replace(6, 4, hex("FF FF FF FF"));
    QTest::newRow("plain payload shorter than a command part") << plainFrame(command.left(17));
    QTest::newRow("empty plain payload") << plainFrame(QByteArray());
    QTest::newRow("encrypted payload shorter than a block") << plainFrame(QByteArray(15, 'x'), 1);
}

void tst_VTestFrameCodec::breaksOnUnreadableHeader()
{
    QFETCH(QByteArray, bytes);
    QByteArray buffer = bytes;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, VTestCrypto::randomBytes(32), nullptr, &error),
        Result::Broken);
    QVERIFY(!error.isEmpty());
}

void tst_VTestFrameCodec::acceptsFrameOfTheLimitSize()
{
    VTestMessage big(APPL_USERDATA, 1, 0);
    // 10 header + 18 command part + 7 record head + n bytes = 102400
    big.add(DT_BINARY, DF_MESSAGE, QByteArray(VTestFrameCodec::MaxFrameSize - 35, 'b'));
    QByteArray buffer = VTestFrameCodec::encodeFrame(big);
    QCOMPARE(buffer.size(), VTestFrameCodec::MaxFrameSize);
    VTestMessage decoded;
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, QByteArray(), &decoded), Result::Message);
    QCOMPARE(decoded, big);

    big.args.first().value = QByteArray(VTestFrameCodec::MaxFrameSize - 34, 'b');
    buffer = VTestFrameCodec::encodeFrame(big);
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, QByteArray(), &decoded), Result::Broken);
}

void tst_VTestFrameCodec::dropsUnreadableFrameAndReadsTheNext_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("key");

    const QByteArray key = VTestCrypto::randomBytes(32);
    const QByteArray command = VTestFrameCodec::encodeCommand(VTestMessage(APPL_USERDATA, 2));
    QTest::newRow("byte count past the payload")
        << plainFrame(command + hex("20 0A 00 09 00 00 00 61")) << QByteArray();
    QTest::newRow("encrypted without a key")
        << VTestFrameCodec::encodeFrame(VTestMessage(APPL_USERDATA, 2, 1), key) << QByteArray();
    QTest::newRow("encrypted with another key") << VTestFrameCodec::encodeFrame(
        VTestMessage(APPL_USERDATA, 2, 1), VTestCrypto::randomBytes(32))
                                                << key;
    QTest::newRow("encrypted payload not whole blocks")
        << plainFrame(QByteArray(20, 'x'), 1) << key;
}

void tst_VTestFrameCodec::dropsUnreadableFrameAndReadsTheNext()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, key);
    VTestMessage next(APPL_GENERAL, CMD_CL_MS_ALIVE, 0);
    next.requestId = 5;
    QByteArray buffer = frame + VTestFrameCodec::encodeFrame(next);

    VTestMessage decoded;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, key, &decoded, &error), Result::DroppedFrame);
    QVERIFY(!error.isEmpty());
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, key, &decoded), Result::Message);
    QCOMPARE(decoded, next);
}

void tst_VTestFrameCodec::roundTrips_data()
{
    QTest::addColumn<VTestMessage>("message");
    QTest::addColumn<bool>("encrypted");

    VTestMessage login(APPL_LOGIN, CMD_CL_LS_LOGIN, 1);
    login.requestId = 3;
    login.add(DT_UINT32, DF_USERID, 12345u)
        .add(DT_BINARY, DF_PASSWORD, QByteArray("secret"))
        .add(DT_UINT16, DF_CLIENTTYPE, 1)
        .add(DT_UINT32, DF_CLIENTVERSION, 0x05000000u)
        .add(DT_UINT16, DF_LANGUAGEID, 7)
        .add(DT_BINARY, DF_CLEARPASSWORD, QByteArray("\xc3\xa4", 2));
    QTest::newRow("encrypted login") << login << true;

    VTestMessage mixed(APPL_USERDATA, 0x8002, 0);
    mixed.responseId = 44;
    mixed.errorCode = 0xFFFFFFFF;
    mixed.add(DT_INT8, 1, -128)
        .add(DT_INT16, 2, -32768)
        .add(DT_INT32, 3, -2147483647 - 1)
        .add(DT_INT64, 4, qlonglong(-1) << 40)
        .add(DT_UINT64, 5, ~qulonglong(0))
        .add(DT_FLOAT, 6, 0.25)
        .add(DT_DOUBLE, 7, 1.0 / 3)
        .add(DT_BINARY, 8, QByteArray());
    QTest::newRow("plain answer with every type") << mixed << false;
    mixed.headerValue = 1;
    QTest::newRow("encrypted answer with every type") << mixed << true;
}

void tst_VTestFrameCodec::roundTrips()
{
    QFETCH(VTestMessage, message);
    QFETCH(bool, encrypted);
    const QByteArray key = VTestCrypto::randomBytes(32);
    QByteArray buffer = VTestFrameCodec::encodeFrame(message, encrypted ? key : QByteArray());
    VTestMessage decoded;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&buffer, key, &decoded, &error), Result::Message);
    QVERIFY(buffer.isEmpty());
    QCOMPARE(decoded.toString(), message.toString());
    QCOMPARE(decoded, message);
}

QTEST_GUILESS_MAIN(tst_VTestFrameCodec)
#include "tst_vtestframecodec.moc"
