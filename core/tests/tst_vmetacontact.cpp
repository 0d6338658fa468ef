// Meta contacts and meta groups of the connectors to other networks.

#include "vmetacontact.h"
#include "vmetagroup.h"

#include <QTest>

using namespace vorlyn;

class tst_VMetaContact : public QObject
{
    Q_OBJECT

private slots:
    void groupsHaveTheirOwnUid();
    void copiesShareOneRecord();
    void selfAssignmentKeepsTheRecord();
    void newContactStartValues();
    void debugForm();
};

void tst_VMetaContact::groupsHaveTheirOwnUid()
{
    const VMetaGroup top((QUuid()));
    QVERIFY(top.parent().isNull());
    QVERIFY(!top.internalUid().isNull());
    const QUuid parent = QUuid::createUuid();
    const VMetaGroup a(parent);
    const VMetaGroup b(parent);
    QCOMPARE(a.parent(), parent);
    QVERIFY(a.internalUid() != b.internalUid());
    VMetaGroup copy = a;
    QCOMPARE(copy.internalUid(), a.internalUid());
    copy.setGroupName(QStringLiteral("Friends"));
    QVERIFY(a.groupName().isEmpty());
    copy = b;
    QCOMPARE(copy.internalUid(), b.internalUid());
}

void tst_VMetaContact::copiesShareOneRecord()
{
    VMetaContact original;
    VMetaContact copy = original;
    copy.setDisplayName(QStringLiteral("Bob"));
    QCOMPARE(original.displayName(), QStringLiteral("Bob"));
    VMetaContact third;
    third = copy;
    third.setStatus(4);
    QCOMPARE(original.status(), 4);
    VMetaContact independent;
    independent.setStatus(9);
    QCOMPARE(original.status(), 4);
}

void tst_VMetaContact::selfAssignmentKeepsTheRecord()
{
    VMetaContact contact;
    contact.setUserId(QStringLiteral("u1"));
    VMetaContact &same = contact;
    contact = same;
    QCOMPARE(contact.userId(), QStringLiteral("u1"));
    VMetaContact other = contact;
    contact = other;
    other.setUserId(QStringLiteral("u2"));
    QCOMPARE(contact.userId(), QStringLiteral("u2"));
}

void tst_VMetaContact::newContactStartValues()
{
    const VMetaContact contact;
    QCOMPARE(contact.status(), 0);
    QCOMPARE(int(contact.rovedavovProtocol()), 0);
    QVERIFY(contact.parent().isNull());
    QVERIFY(contact.lastAuthRequest().isNull());
    QVERIFY(!contact.authorized());
    QVERIFY(contact.userId().isEmpty());
    QVERIFY(contact.nativeStatus().isEmpty());
    QVERIFY(contact.avatar().isEmpty());
}

void tst_VMetaContact::debugForm()
{
    VMetaContact contact;
    contact.setUserId(QStringLiteral("42"));
    contact.setUserAccount(QStringLiteral("me@jabber"));
    contact.setDisplayName(QStringLiteral("Eve"));
    QTest::ignoreMessage(QtDebugMsg, "VContact( Id: \"42\"(\"me@jabber\"), \"Eve\" ) next");
    qDebug() << contact << "next";
}

QTEST_GUILESS_MAIN(tst_VMetaContact)
#include "tst_vmetacontact.moc"
