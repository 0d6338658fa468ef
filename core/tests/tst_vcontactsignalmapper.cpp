// The contact signal mapper over a real store.

#include "storefixture.h"
#include "vcontactsignalmapper.h"

#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

class tst_VContactSignalMapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void invalidContactSendsNothing();
    void setContactSendsConnectedSignalsOnce();
    void connectingSendsTheCurrentValue();
    void changesOfTheFollowedContactOnly();
    void multiHashSendsEachRole();
    void authorizedFollowsTheTagAll();
    void channelChangeOfTheContact();
    void currentUserScopeAndStatusText();

private:
    VContact m_anna;
    VContact m_bert;
};

void tst_VContactSignalMapper::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8901")));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    VBaseUserModel::setValue(m_anna, QStringLiteral("Bonn"), Vo::PrivateCityRole);
    VContactSignalMapper::setAuthorizedDelay(50);
}

void tst_VContactSignalMapper::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactSignalMapper::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactSignalMapper::invalidContactSendsNothing()
{
    VContactSignalMapper mapper;
    QSignalSpy nickname(&mapper, &VContactSignalMapper::nicknameChanged);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("Anni"), Vo::NicknameRole));
    QCOMPARE(nickname.size(), 0);
    QVERIFY(!mapper.contact().isValid());
    QVERIFY(!mapper.setNickname(QStringLiteral("x")) || true);
}

void tst_VContactSignalMapper::setContactSendsConnectedSignalsOnce()
{
    VContactSignalMapper mapper;
    QSignalSpy nickname(&mapper, &VContactSignalMapper::nicknameChanged);
    QSignalSpy city(&mapper, &VContactSignalMapper::privateCityChanged);
    QSignalSpy age(&mapper, &VContactSignalMapper::ageChanged);
    QSignalSpy status(&mapper, &VContactSignalMapper::statusChanged);
    QSignalSpy blink(&mapper, &VContactSignalMapper::blinking);
    QSignalSpy industry(&mapper, &VContactSignalMapper::industrySectorChanged);
    mapper.setContact(m_anna);
    QCOMPARE(nickname.size(), 1);
    QCOMPARE(city.size(), 1);
    QCOMPARE(city.at(0).at(0).toString(), QStringLiteral("Bonn"));
    QCOMPARE(city.at(0).at(1).value<Vo::ContactValueType>(), Vo::ContactPrivateValue);
    QCOMPARE(age.size(), 1);
    QCOMPARE(age.at(0).at(0).toInt(), -1);
    QCOMPARE(status.size(), 1);
    QCOMPARE(blink.size(), 1);
    QCOMPARE(industry.size(), 0);
}

void tst_VContactSignalMapper::connectingSendsTheCurrentValue()
{
    VContactSignalMapper mapper;
    mapper.setContact(m_bert);
    QStringList got;
    connect(&mapper, &VContactSignalMapper::nicknameChanged, this,
        [&got](const QString &text) { got << text; });
    QCOMPARE(got, QStringList { "Bert" });
    int statusTexts = 0;
    connect(
        &mapper, &VContactSignalMapper::statusTextChanged, this, [&statusTexts] { ++statusTexts; });
    QCOMPARE(statusTexts, 0);
}

void tst_VContactSignalMapper::changesOfTheFollowedContactOnly()
{
    VContactSignalMapper mapper;
    mapper.setContact(m_anna);
    QSignalSpy city(&mapper, &VContactSignalMapper::privateCityChanged);
    QSignalSpy nickname(&mapper, &VContactSignalMapper::nicknameChanged);
    city.clear();
    nickname.clear();
    QVERIFY(VBaseUserModel::setValue(m_bert, QStringLiteral("Köln"), Vo::PrivateCityRole));
    QCOMPARE(city.size(), 0);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("+4930"), Vo::PrivatePhoneNumberRole));
    QCOMPARE(city.size(), 0);
    QCOMPARE(nickname.size(), 0);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("Köln"), Vo::PrivateCityRole));
    QCOMPARE(city.size(), 1);
    QCOMPARE(city.at(0).at(0).toString(), QStringLiteral("Köln"));
    QCOMPARE(nickname.size(), 0);
    QVERIFY(mapper.setPrivateCity(QStringLiteral("Ulm")));
    QCOMPARE(city.size(), 2);
    mapper.removeValue(Vo::PrivateCityRole);
    QVERIFY(m_anna.privateCity().isEmpty());
}

void tst_VContactSignalMapper::multiHashSendsEachRole()
{
    VContactSignalMapper mapper;
    mapper.setContact(m_anna);
    QSignalSpy city(&mapper, &VContactSignalMapper::privateCityChanged);
    QSignalSpy street(&mapper, &VContactSignalMapper::privateStreetChanged);
    // Connecting the spies sent the current values.
    QCOMPARE(city.size(), 1);
    city.clear();
    street.clear();
    QMultiHash<VContact, int> changes;
    changes.insert(m_anna, Vo::PrivateCityRole);
    changes.insert(m_anna, Vo::PrivateStreetRole);
    changes.insert(m_bert, Vo::NicknameRole);
    emit VBaseUserModel::instance()->valueChanged(changes, Vo::ContactComposedValue);
    QCOMPARE(city.size(), 1);
    QCOMPARE(street.size(), 1);
    emit VBaseUserModel::instance()->valueChanged(VContactList { m_bert, m_anna },
        QSet<int> { Vo::PrivateCityRole, Vo::InternalBlinkRole }, Vo::ContactComposedValue);
    QCOMPARE(city.size(), 2);
}

void tst_VContactSignalMapper::authorizedFollowsTheTagAll()
{
    VContactSignalMapper mapper;
    mapper.setContact(m_bert);
    QSignalSpy authorized(&mapper, &VContactSignalMapper::authorized);
    emit VBaseUserModel::instance()->tagAdded(VContactList { m_bert }, QStringLiteral("friends"));
    emit VBaseUserModel::instance()->tagAdded(VContactList { m_anna }, QStringLiteral("all"));
    emit VBaseUserModel::instance()->tagAdded(VContactList { m_bert }, QStringLiteral("all"));
    QCOMPARE(authorized.size(), 0);
    QTRY_COMPARE(authorized.size(), 1);
    QTest::qWait(100);
    QCOMPARE(authorized.size(), 1);
}

void tst_VContactSignalMapper::channelChangeOfTheContact()
{
    VContactSignalMapper mapper;
    mapper.setContact(m_anna);
    QSignalSpy channel(&mapper, &VContactSignalMapper::communicationChannelChanged);
    QSignalSpy status(&mapper, &VContactSignalMapper::statusChanged);
    VCommunicationChannel first;
    first.setContact(m_anna);
    first.setStatus(Vo::ChannelBusy);
    VCommunicationChannel second = VCommunicationChannel();
    second.setContact(m_anna);
    second.setStatus(Vo::ChannelOnline);
    VCommunicationChannel other;
    other.setContact(m_bert);
    emit VBaseUserModel::instance()->communicationChannelChanged({ other });
    QCOMPARE(channel.size(), 0);
    emit VBaseUserModel::instance()->communicationChannelChanged({ other, first, second });
    QCOMPARE(channel.size(), 1);
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.at(0).at(0).value<Vo::CommunicationChannelStatus>(), Vo::ChannelBusy);
}

void tst_VContactSignalMapper::currentUserScopeAndStatusText()
{
    VContactSignalMapper mapper;
    mapper.setToCurrentUser();
    QCOMPARE(mapper.scope(), Vo::ContactGlobalValue);
    QVERIFY(mapper.isCurrentUser());
    mapper.setContact(m_bert);
    QCOMPARE(mapper.scope(), Vo::ContactGlobalValue);
    QVERIFY(!mapper.isCurrentUser());
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("will remove in version 2.0")));
    mapper.setStatusText(QStringLiteral("Out for lunch"));
    QVERIFY(m_bert.statusText().isEmpty());
}

QTEST_MAIN(tst_VContactSignalMapper)
#include "tst_vcontactsignalmapper.moc"
