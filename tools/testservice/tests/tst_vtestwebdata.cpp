#include "vtestprotocol.h"
#include "vtestwebdata.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint16 ApplWebData = 77;

VTestMessage checkName(const QByteArray &name)
{
    return VTestMessage(ApplWebData, 0x4003).add(ts::DT_TEXT, 967, name);
}

VTestMessage storeName(const QByteArray &name)
{
    return VTestMessage(ApplWebData, 1).add(ts::DT_TEXT, 967, name);
}

QVariantList valuesOf(const QList<VTestArg> &args)
{
    QVariantList values;
    for (const VTestArg &arg : args)
        values.append(arg.value);
    return values;
}

QList<quint16> fieldsOf(const QList<VTestArg> &args)
{
    QList<quint16> fields;
    for (const VTestArg &arg : args)
        fields.append(arg.field);
    return fields;
}

} // namespace

// The public widget settings and the web names on their own: which requests the table takes,
// what it stores and what its answers carry.
class tst_VTestWebData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavesOtherRequestsAlone_data();
    void leavesOtherRequestsAlone();
    void widgetStartsWithNoWaysAndNoDrive();
    void storedWidgetComesBackInItsLayout();
    void storeWithoutDriveKeepsTheGalleries();
    void storeWithoutWaysIsRefused();
    void checkAnswersFreeOrTakenWithSuggestion_data();
    void checkAnswersFreeOrTakenWithSuggestion();
    void storedNameIsTheUsersAndFreesTheOldOne();
    void storeOfTakenOrEmptyNameFails();
    void namesHeldElsewhereAreTaken();
};

void tst_VTestWebData::leavesOtherRequestsAlone_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::newRow("widget message") << int(ts::APPL_WEBWIDGET) << int(ts::CMD_CL_WW_MESSAGE);
    QTest::newRow("user data") << int(ts::APPL_USERDATA) << int(ts::CMD_CL_UD_GETUSERDATA);
    QTest::newRow("web data, other command") << int(ApplWebData) << 2;
}

void tst_VTestWebData::leavesOtherRequestsAlone()
{
    QFETCH(int, application);
    QFETCH(int, command);
    VTestWebData data;
    QVERIFY(!data.apply(7, VTestMessage(quint16(application), quint16(command))));
}

void tst_VTestWebData::widgetStartsWithNoWaysAndNoDrive()
{
    VTestWebData data;
    const auto answer = data.apply(7, VTestMessage(ts::APPL_WEBWIDGET, 14));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(fieldsOf(answer->args), (QList<quint16> { ts::DF_USERID, 863 }));
    QCOMPARE(valuesOf(answer->args), (QVariantList { 7u, 0u }));
}

void tst_VTestWebData::storedWidgetComesBackInItsLayout()
{
    VTestWebData data;
    VTestMessage save(ts::APPL_WEBWIDGET, 13);
    save.add(ts::DT_UINT32, 863, 9u)
        .add(ts::DT_UINT32, 956, 1u)
        .add(ts::DT_UINT32, 957, 4u)
        .add(ts::DT_UINT64, 961, QVariant::fromValue(quint64(0x100000002ULL)))
        .add(ts::DT_TEXT, 958, QByteArray("k2"))
        .add(ts::DT_UINT16, 959, 2u)
        .add(ts::DT_TEXT, 960, QStringLiteral("Grüße").toUtf8())
        .add(ts::DT_TEXT, 960, QByteArray("k2"));
    const auto saved = data.apply(7, save);
    QVERIFY(saved);
    const auto loaded = data.apply(7, VTestMessage(ts::APPL_WEBWIDGET, 14));
    QVERIFY(loaded);
    QCOMPARE(saved->args, loaded->args);
    QCOMPARE(fieldsOf(loaded->args),
        (QList<quint16> { ts::DF_USERID, 863, 956, 957, 961, 958, 959, 960, 960 }));
    QCOMPARE(loaded->args.at(4).type, quint8(ts::DT_UINT64));
    QCOMPARE(loaded->args.at(4).value.toULongLong(), 0x100000002ULL);
    QCOMPARE(data.widget(7)->galleries, (QStringList { QStringLiteral("Grüße"), "k2" }));
    QCOMPARE(data.widget(7)->fadingMode, 4u);
    QVERIFY(data.widget(7)->showGalleriesAtStart);
    // Another user's settings stay apart.
    QCOMPARE(data.apply(8, VTestMessage(ts::APPL_WEBWIDGET, 14))->args.size(), 2);
}

void tst_VTestWebData::storeWithoutDriveKeepsTheGalleries()
{
    VTestWebData data;
    VTestWebData::Widget stored;
    stored.driveId = 5;
    stored.galleries = QStringList { "a", "b" };
    stored.contactWays = 1;
    data.setWidget(7, stored);
    const auto saved
        = data.apply(7, VTestMessage(ts::APPL_WEBWIDGET, 13).add(ts::DT_UINT32, 863, 6u));
    QVERIFY(saved);
    QCOMPARE(data.widget(7)->contactWays, 6u);
    QCOMPARE(data.widget(7)->galleries, (QStringList { "a", "b" }));
    QCOMPARE(saved->args.size(), 9);
}

void tst_VTestWebData::storeWithoutWaysIsRefused()
{
    VTestWebData data;
    const auto answer = data.apply(7, VTestMessage(ts::APPL_WEBWIDGET, 13));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QVERIFY(!data.widget(7));
}

void tst_VTestWebData::checkAnswersFreeOrTakenWithSuggestion_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("suggest");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("free") << QByteArray("bertha") << true << QVariantList { 1u };
    QTest::newRow("own name") << QByteArray("Anna") << true << QVariantList { 1u };
    QTest::newRow("taken, other case")
        << QByteArray("CARL") << true << QVariantList { 0u, QByteArray("CARL3") };
    QTest::newRow("taken, no suggestion") << QByteArray("carl") << false << QVariantList { 0u };
    QTest::newRow("empty") << QByteArray() << true << QVariantList { 0u };
}

void tst_VTestWebData::checkAnswersFreeOrTakenWithSuggestion()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, suggest);
    QFETCH(QVariantList, values);
    VTestWebData data;
    data.setWebName(7, QStringLiteral("anna"));
    data.setWebName(0, QStringLiteral("carl"));
    data.setWebName(9, QStringLiteral("carl2"));
    data.setSuggestNames(suggest);
    const auto answer = data.apply(7, checkName(name));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(valuesOf(answer->args), values);
    QVERIFY(!answer->storedWebName);
}

void tst_VTestWebData::storedNameIsTheUsersAndFreesTheOldOne()
{
    VTestWebData data;
    auto answer = data.apply(7, storeName("anna"));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(answer->storedWebName, std::optional<QString>(QStringLiteral("anna")));
    QVERIFY(data.isTaken(QStringLiteral("Anna"), 8));
    answer = data.apply(7, storeName("anna-k"));
    QCOMPARE(data.webName(7), QStringLiteral("anna-k"));
    QVERIFY(!data.isTaken(QStringLiteral("anna"), 8));
}

void tst_VTestWebData::storeOfTakenOrEmptyNameFails()
{
    VTestWebData data;
    data.setWebName(8, QStringLiteral("anna"));
    for (const QByteArray &name : { QByteArray("ANNA"), QByteArray() }) {
        const auto answer = data.apply(7, storeName(name));
        QVERIFY(answer);
        QCOMPARE(answer->errorCode, quint32(ts::REQERR_COMMANDFAILED));
        QVERIFY(!answer->storedWebName);
    }
    QCOMPARE(data.webName(7), QString());
    QCOMPARE(data.webName(8), QStringLiteral("anna"));
}

void tst_VTestWebData::namesHeldElsewhereAreTaken()
{
    VTestWebData data;
    const VTestWebData::NameOwner owner = [](const QString &name) -> quint32 {
        return name.compare(QStringLiteral("dora"), Qt::CaseInsensitive) == 0 ? 8 : 0;
    };
    QCOMPARE(valuesOf(data.apply(7, checkName("Dora"), owner)->args),
        (QVariantList { 0u, QByteArray("Dora2") }));
    QCOMPARE(valuesOf(data.apply(8, checkName("dora"), owner)->args), QVariantList { 1u });
    QCOMPARE(data.apply(7, storeName("dora"), owner)->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QCOMPARE(data.apply(8, storeName("dora"), owner)->errorCode, 0u);
}

QTEST_GUILESS_MAIN(tst_VTestWebData)
#include "tst_vtestwebdata.moc"
