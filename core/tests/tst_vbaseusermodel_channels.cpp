// Channel queries and channel writes of the contact store on a real store file.

#include "storefixture.h"

#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

#define CHANNELS_SIGNAL(name) SIGNAL(name(QList<VCommunicationChannel>, VBaseUserModel::SenderId))

class tst_VBaseUserModelChannels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addsThenChangesAChannel();
    void roleReplacesTheOldChannel();
    void removedChannelOnlyInRemovedList();
    void reallyRemoveDeletesOnlyRemoved();
    void defaultChannelRules();
    void statusLookups();
    void statusWithoutAccountChangesNothingAndSaysNothing();
    void statusWithAccountSignals();
    void setAllContactsOfflineSparesSome();
    void smsTagFollowsMobileChannels();
    void defaultChannelWithEmptyAccountMeansDefault();
    void typesListHasNoAccount();
    void contactsOnlyThroughOneAccount();
    void statusTextUpdateMatchesNullAccountOnly();

private:
    VCommunicationChannel channel(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, Vo::CommunicationChannelStatus status = Vo::ChannelOffline,
        Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel,
        const QString &account = QStringLiteral("default"));
    QString m_file;
    VContact m_anna;
};

VCommunicationChannel tst_VBaseUserModelChannels::channel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, Vo::CommunicationChannelStatus status,
    Vo::DefaultCommunicationChannel level, const QString &account)
{
    VCommunicationChannel c;
    c.setContact(contact);
    c.setType(type);
    c.setId(id);
    c.setStatus(status);
    c.setDefault(level);
    c.setAccountId(account);
    return c;
}

void tst_VBaseUserModelChannels::init()
{
    static int user = 6000;
    const QString id = QString::number(++user);
    m_file = storeFile(id);
    QVERIFY(VBaseUserModel::initialize(id));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
}

void tst_VBaseUserModelChannels::cleanup()
{
    VBaseUserModel::cleanup();
}

void tst_VBaseUserModelChannels::addsThenChangesAChannel()
{
    QSignalSpy added(VBaseUserModel::instance(), CHANNELS_SIGNAL(communicationChannelAdded));
    QSignalSpy changed(VBaseUserModel::instance(), CHANNELS_SIGNAL(communicationChannelChanged));
    QSignalSpy removed(VBaseUserModel::instance(), CHANNELS_SIGNAL(communicationChannelRemoved));
    const VCommunicationChannel mail = channel(m_anna, Vo::Email, "anna@example.org");
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mail));
    QCOMPARE(added.size(), 1);
    QCOMPARE(changed.size(), 0);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mail));
    QCOMPARE(added.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(sqlite(m_file,
                 "SELECT type, id, account, remove IS NULL FROM communicationChannels "
                 "WHERE localId = "
                     + QString::number(m_anna.toLocalId())),
        QStringLiteral("20000|anna@example.org|default|1"));
    QCOMPARE(m_anna.communicationChannelList().size(), 1);
    QCOMPARE(m_anna.communicationChannelList().first().oldId(), QString());
}

void tst_VBaseUserModelChannels::roleReplacesTheOldChannel()
{
    VCommunicationChannel old = channel(
        m_anna, Vo::LandlinePhone, "111", Vo::ChannelOffline, Vo::NoDefaultChannel, "local");
    old.setRole(Vo::PrivatePhoneNumberRole);
    old.setOldId(QStringLiteral("000"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(old));
    QSignalSpy removed(VBaseUserModel::instance(), CHANNELS_SIGNAL(communicationChannelRemoved));
    VCommunicationChannel next = channel(m_anna, Vo::LandlinePhone, "222");
    next.setRole(Vo::PrivatePhoneNumberRole);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(next));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).value<QList<VCommunicationChannel>>().first().id(),
        QStringLiteral("111"));
    // A "local" row hands on its own old id.
    QCOMPARE(sqlite(m_file,
                 "SELECT id, oldid FROM communicationChannels WHERE localId = "
                     + QString::number(m_anna.toLocalId())),
        QStringLiteral("222|000"));
    // A role with an empty id only removes.
    VCommunicationChannel none = channel(m_anna, Vo::LandlinePhone, QString());
    none.setRole(Vo::PrivatePhoneNumberRole);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(none));
    QCOMPARE(sqlite(m_file,
                 "SELECT count(*) FROM communicationChannels WHERE localId = "
                     + QString::number(m_anna.toLocalId())),
        QStringLiteral("0"));
}

void tst_VBaseUserModelChannels::removedChannelOnlyInRemovedList()
{
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(
        channel(m_anna, Vo::MsnRovedavov, "anna@msn", Vo::ChannelOnline, Vo::DefaultChannel)));
    QVERIFY(VBaseUserModel::removeCommunicationChannel(
        m_anna, Vo::MsnRovedavov, "anna@msn", QString()));
    QCOMPARE(VBaseUserModel::removedCommunicationChannelList(m_anna).size(), 1);
    QVERIFY(VBaseUserModel::communicationChannelList(m_anna).isEmpty());
    QVERIFY(!VBaseUserModel::defaultCommunicationChannel(m_anna).isValid());
    QVERIFY(!VBaseUserModel::contactOf(Vo::MsnRovedavov, "anna@msn", QString()).isValid());
    QCOMPARE(VBaseUserModel::communicationChannelStatus(m_anna, Vo::MsnRovedavov, "anna@msn"),
        Vo::ChannelStatusUnknown);
    QString text = QStringLiteral("untouched");
    QCOMPARE(
        VBaseUserModel::statusOfAllCommunicationChannels(m_anna, &text), Vo::ChannelStatusUnknown);
    QCOMPARE(text, QStringLiteral("untouched"));
}

void tst_VBaseUserModelChannels::reallyRemoveDeletesOnlyRemoved()
{
    QVERIFY(
        VBaseUserModel::addOrUpdateCommunicationChannel(channel(m_anna, Vo::IcqRovedavov, "123")));
    QVERIFY(VBaseUserModel::reallyRemoveCommunicationChannel(
        m_anna, Vo::IcqRovedavov, "123", QString()));
    QCOMPARE(VBaseUserModel::communicationChannelList(m_anna).size(), 1);
    QVERIFY(VBaseUserModel::removeCommunicationChannel(m_anna, Vo::IcqRovedavov, "123", QString()));
    QVERIFY(VBaseUserModel::reallyRemoveCommunicationChannel(
        m_anna, Vo::IcqRovedavov, "123", QString()));
    QCOMPARE(sqlite(m_file,
                 "SELECT count(*) FROM communicationChannels WHERE localId = "
                     + QString::number(m_anna.toLocalId())),
        QStringLiteral("0"));
}

void tst_VBaseUserModelChannels::defaultChannelRules()
{
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList(
        { channel(m_anna, Vo::VorlynRovedavov, "10", Vo::ChannelOffline),
            channel(m_anna, Vo::MsnRovedavov, "40", Vo::ChannelOnline) }));
    // Type list: the lowest type wins even offline; plain form: the online one.
    QCOMPARE(VBaseUserModel::defaultCommunicationChannel(m_anna,
                 QList<Vo::CommunicationChannelType> { Vo::VorlynRovedavov, Vo::MsnRovedavov })
                 .id(),
        QStringLiteral("10"));
    QCOMPARE(VBaseUserModel::defaultCommunicationChannel(m_anna).id(), QStringLiteral("40"));
    // The default level beats the status; the cache follows.
    QVERIFY(VBaseUserModel::setDefaultCommunicationChannel(
        m_anna, Vo::VorlynRovedavov, "10", QString()));
    QCOMPARE(VBaseUserModel::defaultCommunicationChannel(m_anna).id(), QStringLiteral("10"));
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::DefaultCommunicationChannelRole)
                 .value<VCommunicationChannel>()
                 .id(),
        QStringLiteral("10"));
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::StatusRole).toInt(), int(Vo::ChannelOffline));
    QVERIFY(!VBaseUserModel::value(VContact(9999), Vo::DefaultCommunicationChannelRole)
                 .value<VCommunicationChannel>()
                 .isValid());
}

void tst_VBaseUserModelChannels::statusLookups()
{
    VCommunicationChannel c = channel(m_anna, Vo::JabberRovedavov, "anna@jabber", Vo::ChannelAway);
    c.setStatusText(QStringLiteral("lunch"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(c));
    QCOMPARE(VBaseUserModel::communicationChannelStatus(m_anna, Vo::JabberRovedavov, "anna@jabber"),
        Vo::ChannelAway);
    QString text;
    QCOMPARE(VBaseUserModel::statusOfAllCommunicationChannels(m_anna, &text), Vo::ChannelAway);
    QCOMPARE(text, QStringLiteral("lunch"));
    QCOMPARE(VBaseUserModel::activeCommunicationChannelList(m_anna).size(), 1);
    QCOMPARE(VBaseUserModel::contactOf(Vo::JabberRovedavov, "ANNA@jabber", QString()), m_anna);
    QVERIFY(!VBaseUserModel::contactOf(Vo::JabberRovedavov, "anna@jabber", "other").isValid());
}

void tst_VBaseUserModelChannels::statusWithoutAccountChangesNothingAndSaysNothing()
{
    QVERIFY(
        VBaseUserModel::addOrUpdateCommunicationChannel(channel(m_anna, Vo::IcqRovedavov, "55")));
    QSignalSpy status(VBaseUserModel::instance(), &VBaseUserModel::statusChanged);
    QVERIFY(!VBaseUserModel::setCommunicationChannelStatus(
        m_anna, Vo::IcqRovedavov, "55", QString(), Vo::ChannelOnline));
    QCOMPARE(status.size(), 0);
    QCOMPARE(VBaseUserModel::communicationChannelStatus(m_anna, Vo::IcqRovedavov, "55"),
        Vo::ChannelOffline);
}

void tst_VBaseUserModelChannels::statusWithAccountSignals()
{
    QVERIFY(
        VBaseUserModel::addOrUpdateCommunicationChannel(channel(m_anna, Vo::IcqRovedavov, "55")));
    const VCommunicationChannel before
        = VBaseUserModel::value(m_anna, Vo::DefaultCommunicationChannelRole)
              .value<VCommunicationChannel>();
    QSignalSpy status(VBaseUserModel::instance(), &VBaseUserModel::statusChanged);
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(m_anna, Vo::IcqRovedavov, "55", "default",
        Vo::ChannelOnline, VBaseUserModel::Synchronizer));
    QCOMPARE(status.size(), 1);
    QCOMPARE(VBaseUserModel::communicationChannelStatus(m_anna, Vo::IcqRovedavov, "55"),
        Vo::ChannelOnline);
    // The single setter leaves the cached default channel as it was.
    QCOMPARE(VBaseUserModel::value(m_anna, Vo::DefaultCommunicationChannelRole)
                 .value<VCommunicationChannel>()
                 .status(),
        before.status());
    // The list setter raises no statusChanged.
    VCommunicationChannel c = channel(m_anna, Vo::IcqRovedavov, "55", Vo::ChannelBusy);
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(QList<VCommunicationChannel> { c }));
    QCOMPARE(status.size(), 1);
    QCOMPARE(VBaseUserModel::communicationChannelStatus(m_anna, Vo::IcqRovedavov, "55"),
        Vo::ChannelBusy);
}

void tst_VBaseUserModelChannels::setAllContactsOfflineSparesSome()
{
    const VContact own = VBaseUserModel::currentUser();
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(own, Vo::VorlynRovedavov,
        VBaseUserModel::currentUserVorlynId(), VBaseUserModel::currentUserVorlynId(),
        Vo::ChannelOnline));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList(
        { channel(m_anna, Vo::IcqRovedavov, "1", Vo::ChannelOnline),
            channel(m_anna, Vo::IcqRovedavov, "2", Vo::ChannelWaitingForAuthorization),
            channel(m_anna, Vo::IcqRovedavov, "3", Vo::ChannelStatusUnknown) }));
    VBaseUserModel::setAllContactsOffline(Vo::CommunicationChannelUnknown, QString());
    QCOMPARE(sqlite(m_file,
                 "SELECT group_concat(status) FROM (SELECT status FROM "
                 "communicationChannels ORDER BY localId, id)"),
        QStringLiteral("1,8,9,65535"));
}

void tst_VBaseUserModelChannels::smsTagFollowsMobileChannels()
{
    QVERIFY(
        VBaseUserModel::addOrUpdateCommunicationChannel(channel(m_anna, Vo::MobilePhone, "0170")));
    QSignalSpy tagRemoved(VBaseUserModel::instance(),
        SIGNAL(tagRemoved(VContactList, QString, VBaseUserModel::SenderId)));
    QSignalSpy removed(VBaseUserModel::instance(), CHANNELS_SIGNAL(communicationChannelRemoved));
    QVERIFY(VBaseUserModel::removeCommunicationChannel(
        m_anna, Vo::MobilePhone, "0170", QString(), VBaseUserModel::Synchronizer));
    QCOMPARE(tagRemoved.size(), 1);
    QCOMPARE(tagRemoved.at(0).at(1).toString(), QStringLiteral("SMS recipients"));
    QCOMPARE(tagRemoved.at(0).at(2).value<VBaseUserModel::SenderId>(), VBaseUserModel::NoSenderId);
    QCOMPARE(removed.at(0).at(1).value<VBaseUserModel::SenderId>(), VBaseUserModel::Synchronizer);
}

void tst_VBaseUserModelChannels::defaultChannelWithEmptyAccountMeansDefault()
{
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList(
        { channel(m_anna, Vo::Email, "a@x", Vo::ChannelOffline, Vo::NoDefaultChannel, "other"),
            channel(m_anna, Vo::Email, "b@x") }));
    QVERIFY(VBaseUserModel::setDefaultCommunicationChannel(m_anna, Vo::Email, "a@x", QString()));
    QCOMPARE(sqlite(m_file,
                 "SELECT group_concat(isDefault) FROM (SELECT isDefault FROM communicationChannels "
                 "WHERE type = 20000 ORDER BY id)"),
        QStringLiteral("0,0"));
    QVERIFY(VBaseUserModel::setDefaultCommunicationChannel(m_anna, Vo::Email, "b@x", QString()));
    QCOMPARE(sqlite(m_file,
                 "SELECT group_concat(isDefault) FROM (SELECT isDefault FROM communicationChannels "
                 "WHERE type = 20000 ORDER BY id)"),
        QStringLiteral("0,400"));
}

void tst_VBaseUserModelChannels::typesListHasNoAccount()
{
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(
        channel(m_anna, Vo::YahooRovedavov, "y", Vo::ChannelOffline, Vo::NoDefaultChannel, "acc")));
    const QList<VCommunicationChannel> list
        = VCommunicationChannel::communicationChannelList({ Vo::YahooRovedavov });
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().accountId(), QString());
    QCOMPARE(list.first().contact(), m_anna);
    QCOMPARE(VBaseUserModel::communicationChannelList(QStringLiteral("acc"), Vo::YahooRovedavov)
                 .first()
                 .contact(),
        m_anna);
    QCOMPARE(VBaseUserModel::communicationChannelForProfileRole(m_anna, Vo::UnknownRole).oldId(),
        QString());
}

void tst_VBaseUserModelChannels::contactsOnlyThroughOneAccount()
{
    const VContact bert
        = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannelList(
        { channel(m_anna, Vo::IcqRovedavov, "1", Vo::ChannelOffline, Vo::NoDefaultChannel, "mine"),
            channel(bert, Vo::IcqRovedavov, "2", Vo::ChannelOffline, Vo::NoDefaultChannel, "mine"),
            channel(bert, Vo::MsnRovedavov, "b@msn", Vo::ChannelOffline, Vo::NoDefaultChannel,
                "mine") }));
    QCOMPARE(VBaseUserModel::allContactWithNoOtherRovedavovChannelsAndWithThisTypeAndAccount(
                 "mine", Vo::IcqRovedavov),
        VContactList { m_anna });
}

void tst_VBaseUserModelChannels::statusTextUpdateMatchesNullAccountOnly()
{
    QVERIFY(
        VBaseUserModel::addOrUpdateCommunicationChannel(channel(m_anna, Vo::IcqRovedavov, "1")));
    VCommunicationChannel c = channel(
        m_anna, Vo::IcqRovedavov, "1", Vo::ChannelOffline, Vo::NoDefaultChannel, QString());
    c.setStatusText(QStringLiteral("hi"));
    QVERIFY(VBaseUserModel::setCommunicationChannelStatusText({ c }));
    QCOMPARE(
        sqlite(m_file, "SELECT ifnull(statusText, '') FROM communicationChannels WHERE id = '1'"),
        QString());
    c.setAccountId(QStringLiteral("default"));
    QVERIFY(VBaseUserModel::setCommunicationChannelStatusText({ c }));
    QCOMPARE(sqlite(m_file, "SELECT statusText FROM communicationChannels WHERE id = '1'"),
        QStringLiteral("hi"));
}

QTEST_MAIN(tst_VBaseUserModelChannels)
#include "tst_vbaseusermodel_channels.moc"
