#include "vo.h"

#include <QMetaEnum>
#include <QTest>

using namespace vorlyn;

class tst_Vo : public QObject
{
    Q_OBJECT

private slots:
    void registersTenEnumerationsInOrder();
    void printsFirstDeclaredKey_data();
    void printsFirstDeclaredKey();
    void parsesKeysLetterForLetter_data();
    void parsesKeysLetterForLetter();
    void unknownValueHasNoKey();
    void unregisteredEnumerationIsNotFound();
    void rolesHaveAllTheirKeys();
    void translatesInOwnContext();
};

static QMetaEnum voEnum(const char *name)
{
    const int index = Vo::staticMetaObject.indexOfEnumerator(name);
    return index < 0 ? QMetaEnum() : Vo::staticMetaObject.enumerator(index);
}

void tst_Vo::registersTenEnumerationsInOrder()
{
    const QMetaObject &mo = Vo::staticMetaObject;
    const QStringList expected { "CommunicationChannelStatus", "ChatType", "CommunicationDirection",
        "ContactValueType", "Gender", "ContactModelRoles", "CommunicationChannelType",
        "ClientSystem", "ShowContactByStatusOption", "MessageItemType" };
    QStringList names;
    for (int i = mo.enumeratorOffset(); i < mo.enumeratorCount(); ++i) {
        QVERIFY(!mo.enumerator(i).isFlag());
        names << QString::fromLatin1(mo.enumerator(i).name());
    }
    QCOMPARE(names, expected);
}

void tst_Vo::printsFirstDeclaredKey_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::newRow("nickname role") << "ContactModelRoles" << 34 << "UserNameRole";
    QTest::newRow("first name role") << "ContactModelRoles" << 35 << "ForenameRole";
    QTest::newRow("internal marker") << "ContactModelRoles" << 40032 << "MinimalInternalRole";
    QTest::newRow("direction") << "CommunicationDirection" << 1 << "IncomingCommunication";
    QTest::newRow("gender") << "Gender" << 2 << "Female";
    QTest::newRow("unknown status")
        << "CommunicationChannelStatus" << 65535 << "ChannelStatusUnknown";
    QTest::newRow("aim before range marker") << "CommunicationChannelType" << 20 << "AimRovedavov";
    QTest::newRow("google talk") << "CommunicationChannelType" << 70 << "GoogleTalkRovedavov";
    QTest::newRow("no channel") << "CommunicationChannelType" << -1
                                << "CommunicationChannelUnknown";
    QTest::newRow("android") << "ClientSystem" << 37 << "Android";
    QTest::newRow("message item") << "MessageItemType" << -1 << "UnknownMessageItemType";
}

void tst_Vo::printsFirstDeclaredKey()
{
    QFETCH(QString, enumeration);
    QFETCH(int, value);
    QFETCH(QString, key);
    const QMetaEnum e = voEnum(enumeration.toLatin1().constData());
    QVERIFY(e.isValid());
    QCOMPARE(QString::fromLatin1(e.valueToKey(value)), key);
}

void tst_Vo::parsesKeysLetterForLetter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("DialionForbiddenRole") << "DialionForbiddenRole" << 640;
    QTest::newRow("FavouritCountRole") << "FavouritCountRole" << 1034;
    QTest::newRow("OtherUserDataChannelAcountId") << "OtherUserDataChannelAcountId" << 741;
    QTest::newRow("MobileBeforeLandline") << "MobileBeforeLandline" << 738;
    QTest::newRow("OLD_InternalPictureIsUpToDate") << "OLD_InternalPictureIsUpToDate" << 40035;
    QTest::newRow("InternalPrivateDataStorageId") << "InternalPrivateDataStorageId" << 40045;
    QTest::newRow("NicknameRole") << "NicknameRole" << 34;
    QTest::newRow("UserRole") << "UserRole" << 1000032;
}

void tst_Vo::parsesKeysLetterForLetter()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    bool ok = false;
    QCOMPARE(voEnum("ContactModelRoles").keyToValue(key.toLatin1().constData(), &ok), value);
    QVERIFY(ok);
}

void tst_Vo::unknownValueHasNoKey()
{
    QVERIFY(voEnum("ContactModelRoles").valueToKey(999) == nullptr);
}

void tst_Vo::unregisteredEnumerationIsNotFound()
{
    QCOMPARE(Vo::staticMetaObject.indexOfEnumerator("CommunicationChannelTypes"), -1);
    QCOMPARE(Vo::staticMetaObject.indexOfEnumerator("TagOption"), -1);
    QCOMPARE(Vo::staticMetaObject.indexOfEnumerator("SearchOption"), -1);
}

void tst_Vo::rolesHaveAllTheirKeys()
{
    QCOMPARE(voEnum("ContactModelRoles").keyCount(), 102);
    QCOMPARE(voEnum("CommunicationChannelType").keyCount(), 22);
    QCOMPARE(voEnum("CommunicationChannelStatus").keyCount(), 11);
}

void tst_Vo::translatesInOwnContext()
{
    QCOMPARE(QString::fromLatin1(Vo::staticMetaObject.className()), QStringLiteral("vorlyn::Vo"));
    QCOMPARE(Vo::trUtf8("all"), QStringLiteral("all"));
}

QTEST_GUILESS_MAIN(tst_Vo)
#include "tst_vo.moc"
