// Tags and tag lists.

#include "vbaseusermodel.h"
#include "vtaglist.h"

#include <QTest>

using namespace vorlyn;

class tst_VTag : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void equalityIgnoresCase();
    void systemTextsGetTheSystemOption_data();
    void systemTextsGetTheSystemOption();
    void optionBits();
    void canonicalAndValid();
    void storeMarksSystemTags();
    void listTexts();
    void debugForms();
};

void tst_VTag::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VTag::equalityIgnoresCase()
{
    VTag a(QStringLiteral("Friends"));
    a.setCount(3);
    VTag b(QStringLiteral("friends"), Vo::TagInvisible);
    b.setMaxCount(9);
    QVERIFY(a == b);
    QVERIFY(!(a != b));
    QCOMPARE(qHash(a), qHash(b));
    QVERIFY(VTag(QStringLiteral("friends")) != VTag(QStringLiteral("family")));
    QVERIFY(VTagList({ a }).contains(b));
}

void tst_VTag::systemTextsGetTheSystemOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("system");
    QTest::newRow("Block") << "Block" << true;
    QTest::newRow("all") << "all" << true;
    QTest::newRow("ADDRESSBOOK") << "ADDRESSBOOK" << true;
    QTest::newRow("friends") << "friends" << false;
}

void tst_VTag::systemTextsGetTheSystemOption()
{
    QFETCH(QString, text);
    QFETCH(bool, system);
    const VTag tag(text);
    QCOMPARE(tag.isSystemTag(), system);
    QCOMPARE(VTag::isSystemTag(text), system);
    QCOMPARE(tag.option().testFlag(Vo::TagSystem), system);
}

void tst_VTag::optionBits()
{
    VTag tag(QStringLiteral("x"));
    QCOMPARE(int(tag.option()), 0);
    QVERIFY(tag.isVisible());
    tag.setVisible(false);
    QCOMPARE(int(tag.option()), 1);
    QVERIFY(!tag.isVisible());
    tag.setDeleteAfterLogout(true);
    QVERIFY(tag.deleteAfterLogout());
    QCOMPARE(int(tag.option()), 5);
    tag.setVisible(true);
    tag.setDeleteAfterLogout(false);
    tag.setSystemTag(true);
    QCOMPARE(int(tag.option()), 2);
    tag.setOption(Vo::TagInvisible | Vo::TagDeleteAfterLogout);
    QCOMPARE(int(tag.option()), 5);
    QVERIFY(!VTag().option());
    QVERIFY(VTag().text().isNull());
}

void tst_VTag::canonicalAndValid()
{
    QVERIFY(!VTag::isCanonicalTag(QString()));
    QVERIFY(!VTag::isCanonicalTag(QStringLiteral("")));
    QVERIFY(VTag::isCanonicalTag(QStringLiteral(" ")));
    QVERIFY(!VTag().isValid());
    QVERIFY(VTag(QStringLiteral("a")).isValid());
}

void tst_VTag::storeMarksSystemTags()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8301")));
    const VContact contact
        = VBaseUserModel::createContact(QStringLiteral("A"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::addTag(contact, QStringLiteral("Club"), Vo::TagSystem));
    QVERIFY(VTag::isSystemTag(QStringLiteral("club")));
    QVERIFY(VTag::systemTags().contains(QStringLiteral("Club")));
    QCOMPARE(VTag(QStringLiteral("all")).translatedText(), VBaseUserModel::translatedTag("all"));
    QCOMPARE(VTag::retranslate(VTag::translate(QStringLiteral("block"))), QStringLiteral("block"));
}

void tst_VTag::listTexts()
{
    const VTagList list { VTag(QStringLiteral("friends")), VTag(QStringLiteral("all")) };
    QCOMPARE(list.toStringList(), (QStringList { "friends", "all" }));
    QCOMPARE(list.toTranslatedStringList(),
        (QStringList { "friends", VBaseUserModel::translatedTag(QStringLiteral("all")) }));
    const QVariant variant = list;
    QCOMPARE(variant.value<VTagList>().size(), 2);
}

void tst_VTag::debugForms()
{
    VTag tag(QStringLiteral("friends"));
    tag.setCount(2);
    tag.setMaxCount(5);
    QTest::ignoreMessage(QtDebugMsg, "VTag( text: friends count: 2 max: 5 )");
    qDebug() << tag;
    QTest::ignoreMessage(QtDebugMsg,
        "VTagList( VTag( text: friends count: 2 max: 5 )  VTag( text: x count: 0 max: 0 )  )");
    qDebug() << VTagList { tag, VTag(QStringLiteral("x")) };
}

QTEST_GUILESS_MAIN(tst_VTag)
#include "tst_vtag.moc"
