#include "vbinarylist.h"
#include "vsynchronizerprotocolmessage.h"
#include "vtaglist.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

using namespace vorlyn;
using vsynchronizer::DataFieldAndRole;
using Sync = VSynchronizerProtocolMessage;

using SyncArgList = QList<QList<int>>; // rows of (type, field, value)
Q_DECLARE_METATYPE(SyncArgList)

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
    void unlistedFieldFromTheWireHasNoRow_data();
    void unlistedFieldFromTheWireHasNoRow();
    void assignmentSharesTheMessage();
    void simpleFactories_data();
    void simpleFactories();
    void ownUserDataRequest();
    void imagePush();
    void userDataPushCountsWhatItSends();
    void channelFactories();
    void listPushNamesEveryContact();
    void statusRequestAsksEachChannelOnce();
    void searchRequest();
    void searchRequestLeavesOutUnsearchableRoles();
    void otherUserDataPush();
    void otherUserDataPushWithoutTagsToSend();
    void targetSearchRequests_data();
    void targetSearchRequests();
};

static VCommunicationChannel serviceChannel(const QString &id)
{
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("default"));
    return channel;
}

static SyncArgList syncArgList(const VProtocolMessage &message)
{
    SyncArgList list;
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
                                 << int(Vo::InternalVorlynStatusRole)
                                 << int(Vo::CommunicationChannelsTable);
    QTest::newRow("tags") << int(Sync::DF_TAGS) << 32 << int(Vo::TagListRole) << int(Vo::TagsTable);
    QTest::newRow("birthday") << int(Sync::DF_BIRTHDAY) << int(VProtocolDef::DT_DOUBLE)
                              << int(Vo::BirthdayRole) << int(Vo::ContactValuesTable);
    QTest::newRow("user id") << int(Sync::DF_USERID) << int(VProtocolDef::DT_UINT32)
                             << int(Vo::VorlynIdRole) << int(Vo::ContactValuesTable);
    QTest::newRow("redirect timeout")
        << int(Sync::DF_REDIRECTTIMEOUT) << int(VProtocolDef::DT_UINT8)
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
    const QMetaEnum fields
        = Sync::staticMetaObject.enumerator(Sync::staticMetaObject.indexOfEnumerator("DataField"));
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
    QDebug(&text) << DataFieldAndRole(
        Sync::DataField(4242), VProtocolDef::DT_TEXT, Vo::UserNameRole, Vo::ContactValuesTable);
    QVERIFY2(text.contains(QStringLiteral("\"4242\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"DT_BINARY\"")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("\"UserNameRole\"")), qPrintable(text));
}

void tst_VSynchronizerProtocolMessage::unlistedFieldFromTheWireHasNoRow_data()
{
    QTest::addColumn<int>("field");
    QTest::newRow("gap between listed fields") << 3;
    QTest::newRow("past the listed fields") << 4242;
    QTest::newRow("largest field id") << 65535;
}

void tst_VSynchronizerProtocolMessage::unlistedFieldFromTheWireHasNoRow()
{
    // A newer server may send fields this program does not know: they are skipped, not stored.
    QFETCH(int, field);
    VProtocolMessage received(VProtocolDef::APPL_USERDATA, Sync::CMD_UD_CL_USERINFOS);
    received.addArg(VProtocolDef::DT_TEXT, field, QByteArray("new"));
    received.addArg(VProtocolDef::DT_TEXT, Sync::DF_FIRSTNAME, QByteArray("Ann"));
    Sync sync(received);
    QCOMPARE(sync.nextArg(0, 0).toByteArray(), QByteArray("new"));
    QCOMPARE(sync.currentField(), field);
    const Sync::DataField wireField = Sync::DataField(sync.currentField());
    QCOMPARE(int(wireField), field);
    const DataFieldAndRole row = Sync::mapDataFieldToRole(wireField);
    QCOMPARE(Vo::ContactModelRoles(row), Vo::UnknownRole);
    QCOMPARE(Sync::DataField(row), Sync::DF_UNKNOWN);
    QCOMPARE(sync.nextArg(0, 0).toByteArray(), QByteArray("Ann"));
    QCOMPARE(Vo::ContactModelRoles(Sync::mapDataFieldToRole(Sync::DataField(sync.currentField()))),
        Vo::ForenameRole);
    QString text;
    QDebug(&text) << DataFieldAndRole(
        wireField, VProtocolDef::DT_TEXT, Vo::UnknownRole, Vo::ContactValuesTable);
    QVERIFY2(text.contains(QLatin1Char('"') + QString::number(field) + QLatin1Char('"')),
        qPrintable(text));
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
    QTest::addColumn<SyncArgList>("args");
    const int u8 = VProtocolDef::DT_UINT8;
    const int u16 = VProtocolDef::DT_UINT16;
    const int u32 = VProtocolDef::DT_UINT32;
    QTest::newRow("known users") << Sync::createKnownUsersRequest() << 1 << 16386
                                 << SyncArgList { { u16, 155, 3 } };
    QTest::newRow("auth requested")
        << Sync::createAuthRequestedUsersRequest() << 7 << 56 << SyncArgList();
    QTest::newRow("auth waiting") << Sync::createAuthWaitingUsersRequest() << 7 << 46 << SyncArgList();
    QTest::newRow("visible") << Sync::createVisibleListRequest() << 7 << 14 << SyncArgList();
    QTest::newRow("invisible") << Sync::createInvisibleListRequest() << 7 << 25 << SyncArgList();
    QTest::newRow("hidden") << Sync::createHiddenListRequest() << 7 << 23 << SyncArgList();
    QTest::newRow("block list") << Sync::createBlockListRequest() << 7 << 12 << SyncArgList();
    QTest::newRow("auto accept") << Sync::createAutoAcceptListRequest() << 7 << 36 << SyncArgList();
    QTest::newRow("id search") << Sync::createVorlynIdSearchRequest(4711) << 7 << 3
                               << SyncArgList { { u16, 31, 1 }, { u32, 1, 4711 } };
    QTest::newRow("own profile id") << Sync::createOwnProfileIdRequest() << 7 << 2
                                    << SyncArgList { { u16, 12, 1 }, { u16, 13, 271 } };
    QTest::newRow("other user ids") << Sync::createOtherUserDataIdRequest(Sync::OUD_PERSONALUSERS,
        9) << 7 << 43 << SyncArgList { { u16, 829, 2 }, { u32, 825, 9 } };
    QTest::newRow("other user data") << Sync::createOtherUserDataRequest(Sync::OUD_VORLYNUSERS, 10)
                                     << 7 << 38 << SyncArgList { { u16, 829, 1 }, { u32, 828, 10 } };
    QTest::newRow("other user delete")
        << Sync::createOtherUserDataDeletePush(Sync::OUD_PERSONALUSERS, 11) << 7 << 49
        << SyncArgList { { u16, 829, 2 }, { u32, 828, 11 } };
    Q_UNUSED(u8);
}

void tst_VSynchronizerProtocolMessage::simpleFactories()
{
    QFETCH(Sync, message);
    QFETCH(int, application);
    QFETCH(int, command);
    QFETCH(SyncArgList, args);
    QCOMPARE(int(message.command().applicationId()), application);
    QCOMPARE(int(message.command().command()), command);
    QCOMPARE(syncArgList(message), args);
}

void tst_VSynchronizerProtocolMessage::ownUserDataRequest()
{
    const Sync message = Sync::createOwnUserDataRequest();
    const SyncArgList args = syncArgList(message);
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

void tst_VSynchronizerProtocolMessage::channelFactories()
{
    const int u16 = VProtocolDef::DT_UINT16;
    const int u32 = VProtocolDef::DT_UINT32;
    QCOMPARE(syncArgList(Sync::createBasicUserDataRequest({})), (SyncArgList { { u16, 31, 0 } }));
    const QList<VCommunicationChannel> channels { serviceChannel(QStringLiteral("100")),
        serviceChannel(QStringLiteral("abc")) };
    const Sync basic = Sync::createBasicUserDataRequest(channels);
    QCOMPARE(int(basic.command().command()), 3);
    QCOMPARE(syncArgList(basic), (SyncArgList { { u16, 31, 2 }, { u32, 1, 100 }, { u32, 1, 0 } }));
    const Sync hashes = Sync::createImageHashRequest(channels);
    QCOMPARE(int(hashes.command().command()), 18);
    QCOMPARE(syncArgList(hashes), syncArgList(basic));

    const Sync data = Sync::createUserDataRequest(channels, { Sync::DF_FIRSTNAME, Sync::DF_AGE });
    QCOMPARE(int(data.command().command()), 21);
    QCOMPARE(syncArgList(data),
        (SyncArgList { { u16, 31, 2 }, { u32, 1, 100 }, { u32, 1, 0 }, { u16, 12, 2 }, { u16, 13, 32 },
            { u16, 13, 58 } }));
    const Sync extended
        = Sync::createExtendedUserDataRequest(channels.first(), Sync::generateExtendedDataFields());
    QCOMPARE(int(extended.command().command()), 27);
    QCOMPARE(extended.args().size(), 1 + 1 + 40);
    QCOMPARE(syncArgList(extended).mid(0, 2), (SyncArgList { { u32, 1, 100 }, { u16, 12, 40 } }));

    QCOMPARE(int(Sync::createImageRequest(channels.first()).command().command()), 19);
    QCOMPARE(syncArgList(Sync::createImageRequest(channels.first())), (SyncArgList { { u32, 1, 100 } }));
    QCOMPARE(int(Sync::createBlockPush(channels.first()).command().command()), 8);
    QCOMPARE(int(Sync::createUnblockPush(channels.at(1)).command().command()), 9);
    QCOMPARE(syncArgList(Sync::createUnblockPush(channels.at(1))), (SyncArgList { { u32, 1, 0 } }));
}

void tst_VSynchronizerProtocolMessage::listPushNamesEveryContact()
{
    // Without a store no contact has a service channel, so each goes out as user id 0.
    const Sync message = Sync::createListPush(
        VContactList() << VContact(3) << VContact(4), Sync::CMD_CL_UD_SETVISIBLELIST);
    QCOMPARE(int(message.command().applicationId()), int(VProtocolDef::APPL_USERDATA));
    QCOMPARE(int(message.command().command()), 13);
    QCOMPARE(syncArgList(message), (SyncArgList { { 4, 31, 2 }, { 6, 1, 0 }, { 6, 1, 0 } }));
}

void tst_VSynchronizerProtocolMessage::statusRequestAsksEachChannelOnce()
{
    const Sync message = Sync::createStatusRequest(
        { serviceChannel(QStringLiteral("7")), serviceChannel(QStringLiteral("7")) });
    QCOMPARE(int(message.command().command()), 44);
    QCOMPARE(syncArgList(message), (SyncArgList { { 4, 31, 1 }, { 6, 1, 7 } }));
}

void tst_VSynchronizerProtocolMessage::searchRequest()
{
    const QList<VContactSearchRequest> conditions { VContactSearchRequest(
        Vo::AgeRole, BetweenComparator, 20, 30, Vo::VorlynRovedavov) };
    const Sync message = Sync::createSearchRequest(
        conditions, Vo::SearchOptions(Vo::PictureOnlySearch | Vo::OnlineOnlySearch));
    QCOMPARE(int(message.command().command()), 4);
    QCOMPARE(syncArgList(message),
        (SyncArgList { { 4, 12, 2 }, { 4, 13, 58 }, { 2, 683, 4 }, { 2, 85, 20 }, { 2, 85, 30 },
            { 4, 13, 826 }, { 2, 683, 1 }, { 2, 85, 1 }, { 2, 621, 1 } }));

    const Sync text
        = Sync::createSearchRequest({ VContactSearchRequest(Vo::EmailRole, BeginsWithComparator,
                                          QStringLiteral("ann@"), Vo::VorlynRovedavov),
                                        VContactSearchRequest(Vo::PrivateCountryIdRole,
                                            EqualComparator, 49, Vo::VorlynRovedavov) },
            {});
    const auto args = text.args();
    QCOMPARE(args.size(), 7);
    QCOMPARE(args.at(3).variant().toString(), QStringLiteral("ann@"));
    QCOMPARE(int(args.at(3).type()), 32);
    QCOMPARE(int(args.at(6).type()), int(VProtocolDef::DT_UINT16));
}

void tst_VSynchronizerProtocolMessage::searchRequestLeavesOutUnsearchableRoles()
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Cannot search by role 37"));
    const Sync message = Sync::createSearchRequest(
        { VContactSearchRequest(
              Vo::MiddleNameRole, EqualComparator, QStringLiteral("x"), Vo::VorlynRovedavov),
            VContactSearchRequest(Vo::GenderRole, EqualComparator, 2, Vo::VorlynRovedavov) },
        {});
    // The count announces the one condition that is sent.
    QCOMPARE(
        syncArgList(message), (SyncArgList { { 4, 12, 1 }, { 4, 13, 57 }, { 2, 683, 1 }, { 2, 85, 2 } }));
}

void tst_VSynchronizerProtocolMessage::otherUserDataPush()
{
    VTagList tags;
    tags.append(VTag(QStringLiteral("fri\u00e9nds")));
    VTag temporary(QStringLiteral("gone"));
    temporary.setOption(Vo::TagDeleteAfterLogout);
    tags.append(temporary);
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> values;
    values.insert({ VContact(1), Vo::PrivateCityRole }, QStringLiteral("Berlin"));
    values.insert({ VContact(1), Vo::PictureHashRole }, QStringLiteral("hash"));
    values.insert({ VContact(1), Vo::TagListRole }, QVariant::fromValue(tags));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("Cannot save Type: DataFieldAndRole\\( \"DF_HASHVALUE\""));
    const Sync message = Sync::createOtherUserDataPush(values, Sync::OUD_PERSONALUSERS, 12);
    QCOMPARE(int(message.command().command()), 37);
    const auto args = message.args();
    QCOMPARE(args.size(), 5);
    QCOMPARE(
        syncArgList(message).mid(0, 3), (SyncArgList { { 4, 829, 2 }, { 6, 828, 12 }, { 4, 151, 2 } }));
    QCOMPARE(int(args.at(3).field()), int(Sync::DF_CITY));
    QCOMPARE(int(args.at(4).field()), int(Sync::DF_TAGS));
    QCOMPARE(int(args.at(4).type()), 32);
    const QByteArray packed = args.at(4).variant().toByteArray();
    std::unique_ptr<VBinaryList> list(VBinaryList::fromByteArray(&packed));
    QCOMPARE(list->count(), 1);
    QCOMPARE(
        list->getField(1).toString(), QString::fromLatin1(QStringLiteral("fri\u00e9nds").toUtf8()));
    QCOMPARE(list->getField(2).toInt(), 0);
}

void tst_VSynchronizerProtocolMessage::otherUserDataPushWithoutTagsToSend()
{
    VTag temporary(QStringLiteral("gone"));
    temporary.setOption(Vo::TagDeleteAfterLogout);
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> values;
    values.insert({ VContact(1), Vo::TagListRole }, QVariant::fromValue(VTagList() << temporary));
    const Sync message = Sync::createOtherUserDataPush(values, Sync::OUD_VORLYNUSERS, 1);
    QCOMPARE(message.args().size(), 4);
    QCOMPARE(message.args().at(2).variant().toInt(), 1);
    QVERIFY(message.args().at(3).variant().toByteArray().isEmpty());

    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> none;
    none.insert({ VContact(1), Vo::FullNameRole }, QStringLiteral("x"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Mapping missing for Role: 10032"));
    const Sync empty = Sync::createOtherUserDataPush(none, Sync::OUD_VORLYNUSERS, 1);
    QCOMPARE(empty.args().size(), 3);
    QCOMPARE(empty.args().at(2).variant().toInt(), 0);
}

using SearchList = QList<QStringList>; // per message: the command, then "type field value" per arg
Q_DECLARE_METATYPE(SearchList)

static QStringList searchDescription(const VProtocolMessage &message)
{
    QStringList list { QString::number(message.command().applicationId()) + QLatin1Char('/')
        + QString::number(message.command().command()) };
    const auto args = message.args();
    for (const auto &arg : args)
        list.append(QStringLiteral("%1 %2 %3")
                        .arg(arg.type())
                        .arg(arg.field())
                        .arg(arg.variant().toString()));
    return list;
}

static QStringList idSearch(const QString &id)
{
    return { QStringLiteral("7/3"), QStringLiteral("4 31 1"), QStringLiteral("6 1 ") + id };
}

static QStringList nameSearch(const QString &first, const QString &last)
{
    return { QStringLiteral("7/4"), QStringLiteral("4 12 2"), QStringLiteral("4 13 32"),
        QStringLiteral("2 683 6"), QStringLiteral("32 85 ") + first, QStringLiteral("4 13 33"),
        QStringLiteral("2 683 6"), QStringLiteral("32 85 ") + last };
}

static QStringList oneFieldSearch(int field, const QString &text)
{
    return { QStringLiteral("7/4"), QStringLiteral("4 12 1"),
        QStringLiteral("4 13 ") + QString::number(field), QStringLiteral("2 683 6"),
        QStringLiteral("32 85 ") + text };
}

void tst_VSynchronizerProtocolMessage::targetSearchRequests_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("options");
    QTest::addColumn<SearchList>("searches");
    const QString digits = QStringLiteral("4711");
    for (int options : { 0, 1, 2, 3, 7 }) {
        QTest::addRow("number, options %d", options)
            << digits << options
            << SearchList { idSearch(digits), nameSearch(digits, digits),
                   oneFieldSearch(2, digits) };
    }
    const QString words = QStringLiteral("Ann Marie Smith");
    QTest::newRow("three words") << words << 3
                                 << SearchList { nameSearch(QStringLiteral("Ann"),
                                                     QStringLiteral("Smith")),
                                        oneFieldSearch(2, words) };
    const QString spaced = QStringLiteral("  Ann   Smith ");
    QTest::newRow("extra spaces") << spaced << 0
                                  << SearchList { nameSearch(QStringLiteral("Ann"),
                                                      QStringLiteral("Smith")),
                                         oneFieldSearch(2, spaced) };
    const QString mail = QStringLiteral("ann.smith@example.com");
    QTest::newRow("e-mail address")
        << mail << 1
        << SearchList { nameSearch(mail, mail), oneFieldSearch(55, mail), oneFieldSearch(2, mail) };
    // Too large for a user id: searched as a name only.
    const QString large = QStringLiteral("99999999999");
    QTest::newRow("number beyond 32 bits")
        << large << 0 << SearchList { nameSearch(large, large), oneFieldSearch(2, large) };
    QTest::newRow("signed number")
        << QStringLiteral("+12") << 0
        << SearchList { nameSearch(QStringLiteral("+12"), QStringLiteral("+12")),
               oneFieldSearch(2, QStringLiteral("+12")) };
    QTest::newRow("no words") << QStringLiteral("   ") << 0
                              << SearchList { oneFieldSearch(2, QStringLiteral("   ")) };
}

void tst_VSynchronizerProtocolMessage::targetSearchRequests()
{
    QFETCH(QString, text);
    QFETCH(int, options);
    QFETCH(SearchList, searches);
    const QList<Sync> messages
        = Sync::createTargetSearchRequests(text, Vo::SearchOptions::fromInt(options));
    SearchList described;
    for (const Sync &message : messages)
        described.append(searchDescription(message));
    QCOMPARE(described, searches);
    // Every search announces exactly the conditions it carries (three arguments each).
    for (const Sync &message : messages) {
        if (message.command().command() != Sync::CMD_CL_UD_SEARCHFIELD)
            continue;
        const auto args = message.args();
        QCOMPARE(args.first().variant().toInt() * 3, int(args.size()) - 1);
    }
}

QTEST_GUILESS_MAIN(tst_VSynchronizerProtocolMessage)
#include "tst_vsynchronizerprotocolmessage.moc"
