#include "vsynchronizerprotocolmessage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

using namespace vorlyn;
using vsynchronizer::DataFieldAndRole;
using Sync = VSynchronizerProtocolMessage;

using ArgList = QList<QList<int>>; // rows of (type, field, value)
Q_DECLARE_METATYPE(ArgList)

class tst_VSynchronizerProtocolMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enumerationsAreRegistered();
    void lookups_data();
    void lookups();
    void everyRowMapsBothWays();
    void defaultRowIsNoMatch();
    void fieldLists();
    void rowDebugPrint();
    void assignmentSharesTheMessage();
    void simpleFactories_data();
    void simpleFactories();
    void ownUserDataRequest();
    void imagePush();
    void userDataPushCountsWhatItSends();
};

static ArgList argList(const VProtocolMessage &message)
{
    ArgList list;
    const auto args = message.args();
    for (const auto &arg : args)
        list.append({ int(arg.type()), int(arg.field()), arg.variant().toInt() });
    return list;
}

void tst_VSynchronizerProtocolMessage::enumerationsAreRegistered()
{
    const QMetaObject &mo = Sync::staticMetaObject;
    QCOMPARE(mo.enumeratorCount() - mo.enumeratorOffset(), 3);
    const QMetaEnum commands = mo.enumerator(mo.indexOfEnumerator("Command"));
    const QMetaEnum fields = mo.enumerator(mo.indexOfEnumerator("DataField"));
    QCOMPARE(commands.keyCount(), 72);
    QCOMPARE(fields.keyCount(), 75);
    QCOMPARE(QByteArray(commands.valueToKey(32806)), QByteArray("CMD_UD_CL_OTHERUSERDATA"));
    QCOMPARE(QByteArray(fields.valueToKey(1021)), QByteArray("DF_REDIRECTTIMEOUT"));
    QCOMPARE(int(Sync::CMD_UD_CL_BLOCKLIST), Sync::CMD_CL_UD_GETBLOCKLIST + 32768);
    QVERIFY(mo.indexOfEnumerator("OtherUserDataStorageType") >= 0);
}

void tst_VSynchronizerProtocolMessage::lookups_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("table");
    QTest::newRow("user status") << int(Sync::DF_USERSTATUS) << int(VProtocolDef::DT_UINT8)
                                 << int(Vo::InternalVorlynStatusRole) << int(Vo::CommunicationChannelsTable);
    QTest::newRow("tags") << int(Sync::DF_TAGS) << 32 << int(Vo::TagListRole) << int(Vo::TagsTable);
    QTest::newRow("birthday") << int(Sync::DF_BIRTHDAY) << int(VProtocolDef::DT_DOUBLE)
                              << int(Vo::BirthdayRole) << int(Vo::ContactValuesTable);
    QTest::newRow("user id") << int(Sync::DF_USERID) << int(VProtocolDef::DT_UINT32)
                             << int(Vo::VorlynIdRole) << int(Vo::ContactValuesTable);
    QTest::newRow("redirect timeout") << int(Sync::DF_REDIRECTTIMEOUT) << int(VProtocolDef::DT_UINT8)
                                      << int(Vo::RedirectTimeOutRole) << int(Vo::ContactValuesTable);
}

void tst_VSynchronizerProtocolMessage::lookups()
{
    QFETCH(int, field);
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(int, table);
    const DataFieldAndRole byField = Sync::mapDataFieldToRole(Sync::DataField(field));
    QCOMPARE(int(Sync::DataField(byField)), field);
    QCOMPARE(int(VProtocolDef::DataType(byField)), type);
    QCOMPARE(int(Vo::ContactModelRoles(byField)), role);
    QCOMPARE(int(Vo::StorageTable(byField)), table);
    const DataFieldAndRole byRole = Sync::mapRoleToDataField(Vo::ContactModelRoles(role));
    QCOMPARE(int(Sync::DataField(byRole)), field);
}

void tst_VSynchronizerProtocolMessage::everyRowMapsBothWays()
{
    const QMetaEnum fields = Sync::staticMetaObject.enumerator(
        Sync::staticMetaObject.indexOfEnumerator("DataField"));
    int rows = 0;
    for (int i = 0; i < fields.keyCount(); ++i) {
        const DataFieldAndRole row = Sync::mapDataFieldToRole(Sync::DataField(fields.value(i)));
        if (Vo::ContactModelRoles(row) == Vo::UnknownRole)
            continue;
        ++rows;
        QCOMPARE(int(Sync::DataField(Sync::mapRoleToDataField(Vo::ContactModelRoles(row)))),
                 fields.value(i));
    }
    QCOMPARE(rows, 56);
    QCOMPARE(int(Vo::ContactModelRoles(Sync::mapDataFieldToRole(Sync::DF_HOBBIES))),
             int(Vo::UnknownRole));
    QCOMPARE(int(Sync::DataField(Sync::mapRoleToDataField(Vo::FullNameRole))), 0);
    QCOMPARE(int(Sync::DataField(Sync::mapRoleToDataField(Vo::UnknownRole))), 0);
}

void tst_VSynchronizerProtocolMessage::defaultRowIsNoMatch()
{
    const DataFieldAndRole row;
    QCOMPARE(int(Vo::ContactModelRoles(row)), 30032);
    QCOMPARE(int(Sync::DataField(row)), 0);
    QCOMPARE(int(VProtocolDef::DataType(row)), 0);
    QCOMPARE(int(Vo::StorageTable(row)), int(Vo::ContactValuesTable));
}

void tst_VSynchronizerProtocolMessage::fieldLists()
{
    const auto own = Sync::generateOwnUserDataFields();
    QCOMPARE(own.size(), 41);
    QCOMPARE(own.first(), Sync::DF_PROFILEID);
    QCOMPARE(own.last(), Sync::DF_COMPANYABOUT);
    const auto extended = Sync::generateExtendedDataFields();
    QCOMPARE(extended.size(), 40);
    QCOMPARE(extended.first(), Sync::DF_PROFILEID);
    QCOMPARE(extended.last(), Sync::DF_REDIRECTTIMEOUT);
    for (Sync::DataField field : { Sync::DF_USERNAME, Sync::DF_FIRSTNAME, Sync::DF_LASTNAME,
                                   Sync::DF_GENDER, Sync::DF_EMAIL })
        QVERIFY(!extended.contains(field));
}

void tst_VSynchronizerProtocolMessage::rowDebugPrint()
{
    QString text;
    QDebug(&text) << Sync::mapDataFieldToRole(Sync::DF_USERSTATUS);
    QVERIFY2(text.contains(QStringLiteral("\"DF_USERSTATUS\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"DT_UINT8\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"InternalVorlynStatusRole\"")), qPrintable(text));
    QVERIFY2(text.startsWith(QStringLiteral("DataFieldAndRole(")), qPrintable(text));
    text.clear();
    QDebug(&text) << DataFieldAndRole(Sync::DataField(4242), VProtocolDef::DT_TEXT, Vo::UserNameRole,
                                      Vo::ContactValuesTable);
    QVERIFY2(text.contains(QStringLiteral("\"4242\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"DT_BINARY\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"UserNameRole\"")), qPrintable(text));
}

void tst_VSynchronizerProtocolMessage::assignmentSharesTheMessage()
{
    VProtocolMessage received(VProtocolDef::APPL_USERDATA, Sync::CMD_UD_CL_USERINFOS);
    received.addArg(VProtocolDef::DT_UINT16, Sync::DF_USERCOUNT, 1);
    received.addArg(VProtocolDef::DT_TEXT, Sync::DF_FIRSTNAME, QByteArray("Ann"));
    Sync sync;
    sync = received;
    QCOMPARE(sync.args().size(), 2);
    QCOMPARE(sync.nextArg(0, 0).toInt(), 1);
    QCOMPARE(sync.nextArg(0, 0).toByteArray(), QByteArray("Ann"));
    QCOMPARE(Vo::ContactModelRoles(Sync::mapDataFieldToRole(Sync::DataField(sync.currentField()))),
             Vo::ForenameRole);
    Sync fromMessage(received);
    QCOMPARE(fromMessage.args().at(1).utf8String(), QStringLiteral("Ann"));
    QString text;
    QDebug(&text) << fromMessage;
    QVERIFY2(text.contains(QStringLiteral("CMD_UD_CL_USERINFOS")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("DF_FIRSTNAME")), qPrintable(text));
}

void tst_VSynchronizerProtocolMessage::simpleFactories_data()
{
    QTest::addColumn<Sync>("message");
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::addColumn<ArgList>("args");
    const int u8 = VProtocolDef::DT_UINT8;
    const int u16 = VProtocolDef::DT_UINT16;
    const int u32 = VProtocolDef::DT_UINT32;
    QTest::newRow("known users") << Sync::createKnownUsersRequest() << 1 << 16386
                                 << ArgList { { u16, 155, 3 } };
    QTest::newRow("auth requested") << Sync::createAuthRequestedUsersRequest() << 7 << 56 << ArgList();
    QTest::newRow("auth waiting") << Sync::createAuthWaitingUsersRequest() << 7 << 46 << ArgList();
    QTest::newRow("visible") << Sync::createVisibleListRequest() << 7 << 14 << ArgList();
    QTest::newRow("invisible") << Sync::createInvisibleListRequest() << 7 << 25 << ArgList();
    QTest::newRow("hidden") << Sync::createHiddenListRequest() << 7 << 23 << ArgList();
    QTest::newRow("block list") << Sync::createBlockListRequest() << 7 << 12 << ArgList();
    QTest::newRow("auto accept") << Sync::createAutoAcceptListRequest() << 7 << 36 << ArgList();
    QTest::newRow("id search") << Sync::createVorlynIdSearchRequest(4711) << 7 << 3
                               << ArgList { { u16, 31, 1 }, { u32, 1, 4711 } };
    QTest::newRow("own profile id") << Sync::createOwnProfileIdRequest() << 7 << 2
                                    << ArgList { { u16, 12, 1 }, { u16, 13, 271 } };
    QTest::newRow("other user ids")
        << Sync::createOtherUserDataIdRequest(Sync::OUD_PERSONALUSERS, 9) << 7 << 43
        << ArgList { { u16, 829, 2 }, { u32, 825, 9 } };
    QTest::newRow("other user data")
        << Sync::createOtherUserDataRequest(Sync::OUD_VORLYNUSERS, 10) << 7 << 38
        << ArgList { { u16, 829, 1 }, { u32, 828, 10 } };
    QTest::newRow("other user delete")
        << Sync::createOtherUserDataDeletePush(Sync::OUD_PERSONALUSERS, 11) << 7 << 49
        << ArgList { { u16, 829, 2 }, { u32, 828, 11 } };
    Q_UNUSED(u8);
}

void tst_VSynchronizerProtocolMessage::simpleFactories()
{
    QFETCH(Sync, message);
    QFETCH(int, application);
    QFETCH(int, command);
    QFETCH(ArgList, args);
    QCOMPARE(int(message.command().applicationId()), application);
    QCOMPARE(int(message.command().command()), command);
    QCOMPARE(argList(message), args);
}

void tst_VSynchronizerProtocolMessage::ownUserDataRequest()
{
    const Sync message = Sync::createOwnUserDataRequest();
    const ArgList args = argList(message);
    QCOMPARE(args.size(), 42);
    QCOMPARE(args.first(), (QList<int> { 4, 12, 41 }));
    QCOMPARE(args.at(1), (QList<int> { 4, 13, 271 }));
    QCOMPARE(args.last(), (QList<int> { 4, 13, int(Sync::DF_COMPANYABOUT) }));
}

void tst_VSynchronizerProtocolMessage::imagePush()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Sync message = Sync::createImagePush(image);
    QCOMPARE(int(message.command().command()), 20);
    QCOMPARE(message.args().size(), 1);
    QCOMPARE(int(message.args().first().field()), int(Sync::DF_IMAGEDATA));
    QByteArray bytes = message.args().first().variant().toByteArray();
    QVERIFY(bytes.startsWith("\xFF\xD8")); // JPEG
    QBuffer buffer(&bytes);
    QCOMPARE(QImageReader(&buffer).size(), QSize(8, 6));

    const Sync empty = Sync::createImagePush(QStringLiteral("not an image"));
    QCOMPARE(empty.args().size(), 1);
    QVERIFY(empty.args().first().variant().toByteArray().isEmpty());
    QVERIFY(Sync::createImagePush(QVariant()).args().first().variant().toByteArray().isEmpty());
}

void tst_VSynchronizerProtocolMessage::userDataPushCountsWhatItSends()
{
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> values;
    values.insert({ VContact(1), Vo::PrivateCityRole }, QStringLiteral("Berlin"));
    values.insert({ VContact(2), Vo::PrivateCityRole }, QStringLiteral("Bonn"));
    values.insert({ VContact(1), Vo::GenderRole }, 2);
    values.insert({ VContact(1), Vo::FullNameRole }, QStringLiteral("computed"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Mapping missing for Role: 10032"));
    const Sync message = Sync::createUserDataPush(values);
    QCOMPARE(int(message.command().command()), 1);
    const auto args = message.args();
    QCOMPARE(args.size(), 4);
    QCOMPARE(int(args.at(0).field()), int(Sync::DF_USERDATAFIELDCOUNT));
    QCOMPARE(args.at(0).variant().toInt(), 3);
    // Map key order: contact 1 gender, contact 1 city, contact 2 city.
    QCOMPARE(int(args.at(1).field()), int(Sync::DF_GENDER));
    QCOMPARE(int(args.at(1).type()), int(VProtocolDef::DT_UINT8));
    QCOMPARE(int(args.at(2).field()), int(Sync::DF_CITY));
    QCOMPARE(args.at(2).variant().toString(), QStringLiteral("Berlin"));
    QCOMPARE(int(args.at(3).field()), int(Sync::DF_CITY));
    QCOMPARE(args.at(3).variant().toString(), QStringLiteral("Bonn"));
}

QTEST_GUILESS_MAIN(tst_VSynchronizerProtocolMessage)
#include "tst_vsynchronizerprotocolmessage.moc"
