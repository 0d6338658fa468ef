// The readers of what the chat servers send: each push and response layout read by position,
// and short or lying messages read only as far as their arguments reach.
#include "vchatprotocolmessage.h"
#include "vdatetime.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

using namespace vorlyn;

namespace {

using Arg = vprotocol::ProtocolArg;

VProtocolMessage readerMessage(
    quint16 application, quint16 command, const QList<Arg> &args, quint16 serverId = 0xFFFF)
{
    VProtocolMessage message(application, command);
    vprotocol::ProtocolCommand part = message.command();
    part.setApplicationServerId(serverId);
    message.setCommand(part);
    message.setArgs(args);
    return message;
}

Arg readerId(quint32 id, quint16 field = VProtocolDef::DF_USERID)
{
    return Arg(VProtocolDef::DT_UINT32, field, id);
}

Arg readerBytes(const QByteArray &bytes, quint16 field = VProtocolDef::DF_MESSAGE)
{
    return Arg(VProtocolDef::DT_TEXT, field, bytes);
}

Arg readerCount(quint32 count, quint16 field = VProtocolDef::DF_ADDITIONALFIELDCOUNT)
{
    return Arg(VProtocolDef::DT_UINT16, field, count);
}

QByteArray readerPng()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_VChatProtocolReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chatMessage_data();
    void chatMessage();
    void storedChatMessageCarriesItsSendTime();
    void deliveryCode_data();
    void deliveryCode();
    void noLogAnswer();
    void multiChatMessage_data();
    void multiChatMessage();
    void multiChatJoined_data();
    void multiChatJoined();
    void invitationsCarryTheirChatServer();
    void profileData_data();
    void profileData();
    void argumentsBeyondTheMessageReadEmpty();
};

void tst_VChatProtocolReaders::chatMessage_data()
{
    QTest::addColumn<QList<Arg>>("args");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<QByteArray>>("attachments");
    QTest::addColumn<bool>("replacesLast");

    const Arg sender = readerId(200002);
    const Arg html = readerBytes("<b>Gr\xc3\xbc\xc3\x9f"
                                 "e</b> <img src=\"%1\">");
    QTest::newRow("plain") << QList<Arg> { sender, html } << "200002"
                           << QStringLiteral("<b>Grüße</b> <img src=\"%1\">") << QList<QByteArray>()
                           << false;
    QTest::newRow("attachment and flag")
        << QList<Arg> { sender, html, readerCount(2), readerBytes("PIC", VProtocolDef::DF_UNKNOWN),
               Arg(VProtocolDef::DT_UINT32, VProtocolDef::DF_FLAGS, 1u) }
        << "200002" << QStringLiteral("<b>Grüße</b> <img src=\"%1\">")
        << QList<QByteArray> { "PIC" } << true;
    QTest::newRow("flag off") << QList<Arg> { sender, html, readerCount(1),
        Arg(VProtocolDef::DT_UINT32, VProtocolDef::DF_FLAGS, 0u) }
                              << "200002" << QStringLiteral("<b>Grüße</b> <img src=\"%1\">")
                              << QList<QByteArray>() << false;
    QTest::newRow("two attachments") << QList<Arg> { sender, readerBytes("x"), readerCount(2),
        readerBytes("A", VProtocolDef::DF_UNKNOWN), readerBytes("B", VProtocolDef::DF_UNKNOWN) }
                                     << "200002"
                                     << "x" << QList<QByteArray> { "A", "B" } << false;
    // The count claims more than the message holds: what is there is read, nothing more.
    QTest::newRow("lying count") << QList<Arg> { sender, readerBytes("x"), readerCount(60000),
        readerBytes("A", VProtocolDef::DF_UNKNOWN) }
                                 << "200002"
                                 << "x" << QList<QByteArray> { "A" } << false;
    // Arguments behind the count are not the message's.
    QTest::newRow("short count") << QList<Arg> { sender, readerBytes("x"), readerCount(1),
        readerBytes("A", VProtocolDef::DF_UNKNOWN), readerBytes("B", VProtocolDef::DF_UNKNOWN) }
                                 << "200002"
                                 << "x" << QList<QByteArray> { "A" } << false;
    QTest::newRow("sender only") << QList<Arg> { sender } << "200002" << QString()
                                 << QList<QByteArray>() << false;
    QTest::newRow("empty") << QList<Arg>() << QString() << QString() << QList<QByteArray>()
                           << false;
}

void tst_VChatProtocolReaders::chatMessage()
{
    QFETCH(QList<Arg>, args);
    const auto message = VChatProtocolMessage::readChatMessage(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MESSAGE, args));
    QTEST(message.senderId, "sender");
    QTEST(message.html, "html");
    QTEST(message.attachments, "attachments");
    QTEST(message.replacesLast, "replacesLast");
    QVERIFY(!message.sent.isValid());
}

void tst_VChatProtocolReaders::storedChatMessageCarriesItsSendTime()
{
    const QDateTime sentUtc(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC);
    const double winTime = VDateTime::toWinTime(
        QDateTime(sentUtc.date(), sentUtc.time())); // the number of that UTC wall time
    const auto message = VChatProtocolMessage::readChatMessage(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MESSAGE,
            { readerId(200002), readerBytes("hello"),
                Arg(VProtocolDef::DT_DOUBLE, VProtocolDef::DF_TIMESTAMP, winTime) }));
    QCOMPARE(message.html, QStringLiteral("hello"));
    QVERIFY(message.sent.isValid());
    QCOMPARE(message.sent.toUTC(), sentUtc);
    QVERIFY(message.attachments.isEmpty());
}

void tst_VChatProtocolReaders::deliveryCode_data()
{
    QTest::addColumn<QList<Arg>>("args");
    QTest::addColumn<quint32>("code");
    QTest::newRow("offline") << QList<Arg> { Arg(VProtocolDef::DT_UINT8, 0, 2u) } << 2u;
    QTest::newRow("delivered") << QList<Arg> { Arg(VProtocolDef::DT_UINT8, 0, 1u) } << 1u;
    QTest::newRow("none") << QList<Arg>() << 0u;
}

void tst_VChatProtocolReaders::deliveryCode()
{
    QFETCH(QList<Arg>, args);
    QTEST(VChatProtocolMessage::readDeliveryCode(readerMessage(
              VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CL_CH_SENDMESSAGE | 0x8000, args)),
        "code");
}

void tst_VChatProtocolReaders::noLogAnswer()
{
    const auto on = VChatProtocolMessage::readNoLogAnswer(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_NOLOGRESPONSE,
            { readerId(200002), Arg(VProtocolDef::DT_UINT8, VProtocolDef::DF_NOLOG, 1u) }));
    QCOMPARE(on.partnerId, QStringLiteral("200002"));
    QVERIFY(on.privateSession);
    const auto off = VChatProtocolMessage::readNoLogAnswer(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_NOLOGRESPONSE,
            { readerId(200002), Arg(VProtocolDef::DT_UINT8, VProtocolDef::DF_NOLOG, 0u) }));
    QVERIFY(!off.privateSession);
    const auto missing = VChatProtocolMessage::readNoLogAnswer(readerMessage(
        VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_NOLOGRESPONSE, { readerId(7) }));
    QCOMPARE(missing.partnerId, QStringLiteral("7"));
    QVERIFY(!missing.privateSession);
}

void tst_VChatProtocolReaders::multiChatMessage_data()
{
    QTest::addColumn<QList<Arg>>("args");
    QTest::addColumn<quint32>("chat");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<QByteArray>>("attachments");

    const QList<Arg> head { readerId(7001, 634), readerBytes("unused"), readerId(200003),
        readerBytes("hi %1") };
    QTest::newRow("no attachments") << head << 7001u << "200003"
                                    << "hi %1" << QList<QByteArray>();
    // Exactly five arguments: position 4 is not read as a count.
    QTest::newRow("five arguments") << (head + QList<Arg> { readerCount(1) }) << 7001u << "200003"
                                    << "hi %1" << QList<QByteArray>();
    QTest::newRow("one attachment")
        << (head + QList<Arg> { readerCount(1), readerBytes("PIC", 0) }) << 7001u << "200003"
        << "hi %1" << QList<QByteArray> { "PIC" };
    QTest::newRow("lying count") << (head
        + QList<Arg> { readerCount(0xFFFF), readerBytes("A", 0), readerBytes("B", 0) })
                                 << 7001u << "200003"
                                 << "hi %1" << QList<QByteArray> { "A", "B" };
    QTest::newRow("id only") << QList<Arg> { readerId(7001, 634) } << 7001u << QString()
                             << QString() << QList<QByteArray>();
}

void tst_VChatProtocolReaders::multiChatMessage()
{
    QFETCH(QList<Arg>, args);
    const auto message = VChatProtocolMessage::readMultiChatMessage(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATMESSAGE, args));
    QTEST(message.multiChatId, "chat");
    QTEST(message.senderId, "sender");
    QTEST(message.html, "html");
    QTEST(message.attachments, "attachments");
}

void tst_VChatProtocolReaders::multiChatJoined_data()
{
    QTest::addColumn<QList<Arg>>("args");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("participants");
    // Each message as "sender|html|attachment,attachment".
    QTest::addColumn<QStringList>("messages");

    const Arg topic = readerBytes("Plans", 632);
    const QList<Arg> members { topic, readerCount(2, 0), readerId(200002), readerId(200003) };
    QTest::newRow("members only") << members << "Plans" << QStringList { "200002", "200003" }
                                  << QStringList();
    QTest::newRow("no messages") << (members
        + QList<Arg> { readerBytes("skip", 0), readerCount(0, 0) })
                                 << "Plans" << QStringList { "200002", "200003" } << QStringList();
    QTest::newRow("messages") << (members
        + QList<Arg> { readerBytes("skip", 0), readerCount(2, 0), readerId(200002),
            readerBytes("first %1"), readerCount(1), readerBytes("PIC", 0), readerId(200003),
            readerBytes("second") })
                              << "Plans" << QStringList { "200002", "200003" }
                              << QStringList { "200002|first %1|PIC", "200003|second|" };
    // A count that is no field 637 is not followed: the next message starts there.
    QTest::newRow("other field after text") << (members
        + QList<Arg> { readerBytes("skip", 0), readerCount(2, 0), readerId(200002),
            readerBytes("first"), readerId(200003), readerBytes("second") })
                                            << "Plans" << QStringList { "200002", "200003" }
                                            << QStringList { "200002|first|", "200003|second|" };
    QTest::newRow("lying member count")
        << QList<Arg> { topic, readerCount(50000, 0), readerId(200002) } << "Plans"
        << QStringList { "200002" } << QStringList();
    QTest::newRow("lying message count")
        << (members
               + QList<Arg> { readerBytes("skip", 0), readerCount(0xFFFF, 0), readerId(200002),
                   readerBytes("only"), readerCount(0xFFFF), readerBytes("A", 0) })
        << "Plans" << QStringList { "200002", "200003" } << QStringList { "200002|only|A" };
    QTest::newRow("empty") << QList<Arg>() << QString() << QStringList() << QStringList();
}

void tst_VChatProtocolReaders::multiChatJoined()
{
    QFETCH(QList<Arg>, args);
    const auto joined = VChatProtocolMessage::readMultiChatJoined(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATJOINED, args));
    QTEST(joined.topic, "topic");
    QTEST(joined.participants, "participants");
    QStringList messages;
    for (const auto &message : joined.messages) {
        messages.append(message.senderId + QLatin1Char('|') + message.html + QLatin1Char('|')
            + QString::fromUtf8(message.attachments.join(',')));
    }
    QTEST(messages, "messages");
}

void tst_VChatProtocolReaders::invitationsCarryTheirChatServer()
{
    const auto multi = VChatProtocolMessage::readMultiChatInvitation(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATINVITATION,
            { readerId(200002), readerId(7001, 634), readerBytes("key-1", 635) }, 12));
    QCOMPARE(multi.inviterId, QStringLiteral("200002"));
    QCOMPARE(multi.multiChatId, 7001u);
    QCOMPARE(multi.accessKey, QStringLiteral("key-1"));
    QCOMPARE(multi.serverId, quint16(12));

    const auto profile = VChatProtocolMessage::readProfileInvitation(
        readerMessage(VProtocolDef::APPL_PROFILECHAT, 0x8010,
            { readerBytes("S-9", 868), Arg(VProtocolDef::DT_UINT32, 841, 4u),
                readerBytes("99887", 847) },
            21));
    QCOMPARE(profile.session, QStringLiteral("S-9"));
    QCOMPARE(profile.profileType, 4u);
    QCOMPARE(profile.profileId, QStringLiteral("99887"));
    QCOMPARE(profile.serverId, quint16(21));

    const auto bare = VChatProtocolMessage::readMultiChatInvitation(
        readerMessage(VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATINVITATION, {}));
    QVERIFY(bare.inviterId.isEmpty());
    QCOMPARE(bare.multiChatId, 0u);
    QCOMPARE(bare.serverId, quint16(0xFFFF));
}

void tst_VChatProtocolReaders::profileData_data()
{
    QTest::addColumn<QList<Arg>>("args");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("nickname");

    const QList<Arg> head { readerBytes("4711", 847), readerCount(1, 1), readerCount(2, 2),
        readerCount(3, 3) };
    QTest::newRow("picture and nickname") << (head
        + QList<Arg> { readerBytes(readerPng(), 5), readerCount(7, 844), readerBytes("x", 6),
            readerCount(100, 844), readerBytes("Sonnenschein", 7) })
                                          << "4711" << true << "Sonnenschein";
    // Position 4 is no picture: it takes part in the scan for code 100.
    QTest::newRow("code at position 4")
        << (head + QList<Arg> { readerCount(100, 844), readerBytes("Mond", 7) }) << "4711" << false
        << "Mond";
    QTest::newRow("no code") << (head + QList<Arg> { readerBytes(readerPng(), 5) }) << "4711"
                             << true << QString();
    QTest::newRow("code last") << (head + QList<Arg> { readerCount(100, 844) }) << "4711" << false
                               << QString();
    QTest::newRow("id only") << QList<Arg> { readerBytes("4711", 847) } << "4711" << false
                             << QString();
}

void tst_VChatProtocolReaders::profileData()
{
    QFETCH(QList<Arg>, args);
    const auto data = VChatProtocolMessage::readProfileData(
        readerMessage(VProtocolDef::APPL_EXPROFILES, 0x8005, args));
    QTEST(data.profileId, "id");
    QTEST(!data.picture.isNull(), "picture");
    QTEST(data.nickname, "nickname");
}

void tst_VChatProtocolReaders::argumentsBeyondTheMessageReadEmpty()
{
    const VProtocolMessage message = readerMessage(
        VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_ISTYPING, { readerId(200002) });
    QCOMPARE(VChatProtocolMessage::argumentText(message, 0), QStringLiteral("200002"));
    QCOMPARE(VChatProtocolMessage::argumentNumber(message, 0), 200002u);
    QVERIFY(VChatProtocolMessage::argumentText(message, 1).isEmpty());
    QCOMPARE(VChatProtocolMessage::argumentNumber(message, 1), 0u);
    QVERIFY(VChatProtocolMessage::argumentText(message, -1).isEmpty());
}

QTEST_GUILESS_MAIN(tst_VChatProtocolReaders)
#include "tst_vchatprotocolreaders.moc"
