#include "vprotocoldef.h"

#include <QMetaEnum>
#include <QtTest>

using namespace vorlyn;

class tst_VProtocolDef : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enumerationsAreRegisteredInOrder();
    void userStatusHasNoNames();
    void enumerationsHoldEveryKey_data();
    void enumerationsHoldEveryKey();
    void nameLookupReturnsFirstKeyOfAValue_data();
    void nameLookupReturnsFirstKeyOfAValue();
    void valueLookupByName_data();
    void valueLookupByName();
    void valueWithoutKeyPrintsAsNumber();
    void commandRangesAndResponses();
    void copyIsAFreshObjectWithoutParent();
    void channelStatusFromProtocol_data();
    void channelStatusFromProtocol();
    void genderFromProtocol_data();
    void genderFromProtocol();
};

static QMetaEnum protocolEnum(const char *name)
{
    const int index = VProtocolDef::staticMetaObject.indexOfEnumerator(name);
    return index >= 0 ? VProtocolDef::staticMetaObject.enumerator(index) : QMetaEnum();
}

void tst_VProtocolDef::enumerationsAreRegisteredInOrder()
{
    const QMetaObject &mo = VProtocolDef::staticMetaObject;
    const QList<QByteArray> expected { "Application", "Command", "DataField", "DataType", "Error",
        "ClientType", "EVlRovedavov", "MessageFlags" };
    QList<QByteArray> names;
    for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i) {
        names.append(mo.enumerator(i).name());
        QVERIFY(!mo.enumerator(i).isFlag());
    }
    QCOMPARE(names, expected);
}

void tst_VProtocolDef::userStatusHasNoNames()
{
    QCOMPARE(VProtocolDef::staticMetaObject.indexOfEnumerator("UserStatus"), -1);
    QCOMPARE(int(VProtocolDef::US_OFFLINE), 0);
    QCOMPARE(int(VProtocolDef::US_EXTENDEDINVISIBLE), 7);
}

void tst_VProtocolDef::enumerationsHoldEveryKey_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("keys");
    QTest::addColumn<QByteArray>("firstKey");
    QTest::addColumn<QByteArray>("lastKey");
    QTest::newRow("Application") << QByteArray("Application") << 46 << QByteArray("APPL_INTERN")
                                 << QByteArray("APPL_DESKTOPSHARING");
    QTest::newRow("Command") << QByteArray("Command") << 304 << QByteArray("CMD_NOCOMMAND")
                             << QByteArray("CMD_VPCH_CL_NUMTOCALLCHECKED");
    QTest::newRow("DataField") << QByteArray("DataField") << 138 << QByteArray("DF_UNKNOWN")
                               << QByteArray("DF_OPTIONDATA");
    QTest::newRow("DataType") << QByteArray("DataType") << 14 << QByteArray("DT_UNKNOWN")
                              << QByteArray("DT_ASCII");
    QTest::newRow("Error") << QByteArray("Error") << 183 << QByteArray("REQERR_NONE")
                           << QByteArray("REQERR_CODEEXPIRED");
    QTest::newRow("ClientType") << QByteArray("ClientType") << 10 << QByteArray("CLT_UNKNOWN")
                                << QByteArray("CLT_ANDROID");
    QTest::newRow("EVlRovedavov") << QByteArray("EVlRovedavov") << 7 << QByteArray("IM_UNKNOWN")
                                  << QByteArray("IM_GOOGLE");
    QTest::newRow("MessageFlags") << QByteArray("MessageFlags") << 2 << QByteArray("MSF_NONE")
                                  << QByteArray("MSF_CACHEMESSAGE");
}

void tst_VProtocolDef::enumerationsHoldEveryKey()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(int, keys);
    QFETCH(QByteArray, firstKey);
    QFETCH(QByteArray, lastKey);
    const QMetaEnum e = protocolEnum(enumeration.constData());
    QVERIFY(e.isValid());
    QCOMPARE(e.keyCount(), keys);
    QCOMPARE(QByteArray(e.key(0)), firstKey);
    QCOMPARE(QByteArray(e.key(keys - 1)), lastKey);
}

void tst_VProtocolDef::nameLookupReturnsFirstKeyOfAValue_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("command 2") << QByteArray("Command") << 2 << QByteArray("CMD_CL_UD_GETUSERDATA");
    QTest::newRow("command 4") << QByteArray("Command") << 4 << QByteArray("CMD_INVALIDMESSAGE");
    QTest::newRow("command 0xF183")
        << QByteArray("Command") << 0xF183 << QByteArray("CMD_CL_M_SHOWCONFERENCE");
    QTest::newRow("field 0") << QByteArray("DataField") << 0 << QByteArray("DF_UNKNOWN");
    QTest::newRow("field 552") << QByteArray("DataField") << 552 << QByteArray("DF_POINT");
    QTest::newRow("field 153") << QByteArray("DataField") << 153 << QByteArray("DF_CLIENTTYPE");
    QTest::newRow("type 32") << QByteArray("DataType") << 32 << QByteArray("DT_BINARY");
    QTest::newRow("error 256") << QByteArray("Error") << 256 << QByteArray("REQERR_UNANSWERED");
    QTest::newRow("error 4") << QByteArray("Error") << 4 << QByteArray("REQERR_UNKNOWNCOMMAND");
    QTest::newRow("application 7") << QByteArray("Application") << 7 << QByteArray("APPL_USERDATA");
    QTest::newRow("application 61440")
        << QByteArray("Application") << 61440 << QByteArray("APPL_IMCOMM");
}

void tst_VProtocolDef::nameLookupReturnsFirstKeyOfAValue()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(int, value);
    QFETCH(QByteArray, key);
    QCOMPARE(QByteArray(protocolEnum(enumeration.constData()).valueToKey(value)), key);
    QCOMPARE(VProtocolDef::keyName(enumeration.constData(), value), key);
}

void tst_VProtocolDef::valueLookupByName_data()
{
    QTest::addColumn<QByteArray>("enumeration");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("DF_OLDNAME") << QByteArray("DataField") << QByteArray("DF_OLDNAME") << 552;
    QTest::newRow("DF_ERRORCODE") << QByteArray("DataField") << QByteArray("DF_ERRORCODE") << 0;
    QTest::newRow("DT_TEXT") << QByteArray("DataType") << QByteArray("DT_TEXT") << 32;
    QTest::newRow("REQERR_WRONGCURRENCY")
        << QByteArray("Error") << QByteArray("REQERR_WRONGCURRENCY") << 256;
    QTest::newRow("CMD_FTC_CL_CONNECTIONSTATE")
        << QByteArray("Command") << QByteArray("CMD_FTC_CL_CONNECTIONSTATE") << 0x800A;
    QTest::newRow("CLT_PC") << QByteArray("ClientType") << QByteArray("CLT_PC") << 1;
}

void tst_VProtocolDef::valueLookupByName()
{
    QFETCH(QByteArray, enumeration);
    QFETCH(QByteArray, key);
    QFETCH(int, value);
    bool ok = false;
    QCOMPARE(protocolEnum(enumeration.constData()).keyToValue(key.constData(), &ok), value);
    QVERIFY(ok);
}

void tst_VProtocolDef::valueWithoutKeyPrintsAsNumber()
{
    QVERIFY(!protocolEnum("DataField").valueToKey(9999));
    QCOMPARE(VProtocolDef::keyName("DataField", 9999), QByteArray("9999"));
    QCOMPARE(VProtocolDef::keyName("Error", 0xFFFFFFFFu), QByteArray("4294967295"));
}

void tst_VProtocolDef::commandRangesAndResponses()
{
    QCOMPARE(VProtocolDef::CMD_BASE_REQUEST, 1);
    QCOMPARE(VProtocolDef::CMD_BASE_RESPONSE, 0x8000);
    QCOMPARE(VProtocolDef::CMD_BASE_NOTIFY, 0xF000);
    QCOMPARE(int(VProtocolDef::CMD_UD_CL_USERDATA),
        VProtocolDef::CMD_CL_UD_GETUSERDATA + VProtocolDef::CMD_BASE_RESPONSE);
    QCOMPARE(int(VProtocolDef::CMD_MS_CL_KNOWNUSERS),
        VProtocolDef::CMD_CL_MS_GETKNOWNUSERS + VProtocolDef::CMD_BASE_RESPONSE);
}

void tst_VProtocolDef::copyIsAFreshObjectWithoutParent()
{
    QObject parent;
    VProtocolDef *original = new VProtocolDef;
    original->setParent(&parent);
    original->setObjectName(QStringLiteral("original"));
    VProtocolDef copy(*original);
    QVERIFY(!copy.parent());
    QVERIFY(copy.objectName().isEmpty());
    copy = *original;
    QVERIFY(copy.objectName().isEmpty());
}

void tst_VProtocolDef::channelStatusFromProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("status");
    QTest::newRow("offline") << 0 << int(Vo::ChannelOffline);
    QTest::newRow("online") << 1 << int(Vo::ChannelOnline);
    QTest::newRow("away") << 2 << int(Vo::ChannelAway);
    QTest::newRow("extended away") << 3 << int(Vo::ChannelExtendedAway);
    QTest::newRow("busy") << 4 << int(Vo::ChannelBusy);
    QTest::newRow("do not disturb") << 5 << int(Vo::ChannelDoNotDisturb);
    QTest::newRow("invisible") << 6 << int(Vo::ChannelInvisible);
    QTest::newRow("extended invisible") << 7 << int(Vo::ChannelExtendedInvisible);
    QTest::newRow("8 is not offline") << 8 << int(Vo::ChannelStatusUnknown);
    QTest::newRow("negative") << -1 << int(Vo::ChannelStatusUnknown);
}

void tst_VProtocolDef::channelStatusFromProtocol()
{
    QFETCH(int, protocol);
    QFETCH(int, status);
    QCOMPARE(int(VProtocolDef::channelStatusFromProtocol(protocol)), status);
}

void tst_VProtocolDef::genderFromProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("gender");
    QTest::newRow("0") << 0 << int(Vo::UnknownGender);
    QTest::newRow("1") << 1 << int(Vo::Male);
    QTest::newRow("2") << 2 << int(Vo::Female);
    QTest::newRow("3") << 3 << int(Vo::UnknownGender);
}

void tst_VProtocolDef::genderFromProtocol()
{
    QFETCH(int, protocol);
    QFETCH(int, gender);
    QCOMPARE(int(VProtocolDef::genderFromProtocol(protocol)), gender);
}

QTEST_GUILESS_MAIN(tst_VProtocolDef)
#include "tst_vprotocoldef.moc"
