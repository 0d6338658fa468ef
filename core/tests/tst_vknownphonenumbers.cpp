// Phone-number owners on a real contact store file.

#include "referencedatafeed.h"
#include "storefixture.h"
#include "vcommunicationchannel.h"
#include "vknownphonenumbers.h"
#include "vphoneinfo.h"

#include <QSignalSpy>
#include <QtTest>

#include <thread>

using namespace vorlyn;
using namespace storefixture;

class tst_VKnownPhonenumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void landlineOwnerBeatsMobileOwner();
    void unknownNumberGetsOneNewContact_data();
    void unknownNumberGetsOneNewContact();
    void phoneInfoAsksForLandline();
    void otherFormOfANumberIsNotFound();
    void parsedLookups_data();
    void parsedLookups();
    void emptyNumberCreatesNothing();
    void addedPairsLastUntilTheNextLookup();
    void withoutStoreNothingIsCreated();

private:
    VContact contactWithPhone(
        const QString &name, Vo::CommunicationChannelType type, const QString &number)
    {
        const VContact contact = VBaseUserModel::createContact(name, QStringLiteral("all"));
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(type);
        channel.setId(number);
        channel.setAccountId(QStringLiteral("default"));
        if (!VBaseUserModel::addOrUpdateCommunicationChannel(channel))
            return VContact(-1);
        return contact;
    }
    // "type|id|account|scope" of every channel of the contact, from the file itself.
    QString channelsInFile(const VContact &contact) const
    {
        return sqlite(m_file,
            QStringLiteral("SELECT type, id, account, scope FROM communicationChannels "
                           "WHERE localId = %1 ORDER BY type")
                .arg(contact.toLocalId()));
    }
    QString m_file;
    std::unique_ptr<QSignalSpy> m_created;
};

void tst_VKnownPhonenumbers::initTestCase()
{
    // The singleton takes the current country's dialling rules when it is made.
    VBaseData::feedCountries({ { 230, "DE", "Germany", "49", "0", "00" },
        { 40, "CH", "Switzerland", "41", "0", "00" } });
    VBaseData::setCurrentCountry(230);

    // Made once, whichever thread comes first.
    std::vector<VKnownPhonenumbers *> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = VKnownPhonenumbers::instance(); });
    for (std::thread &thread : threads)
        thread.join();
    for (VKnownPhonenumbers *known : seen)
        QCOMPARE(known, VKnownPhonenumbers::instance());
    QVERIFY(VKnownPhonenumbers::instance());
}

void tst_VKnownPhonenumbers::init()
{
    static int user = 7000;
    const QString id = QString::number(++user);
    m_file = storeFile(id);
    QVERIFY(VBaseUserModel::initialize(id));
    m_created
        = std::make_unique<QSignalSpy>(VBaseUserModel::instance(), &VBaseUserModel::contactCreated);
}

void tst_VKnownPhonenumbers::cleanup()
{
    m_created.reset();
    VBaseUserModel::cleanup();
}

void tst_VKnownPhonenumbers::landlineOwnerBeatsMobileOwner()
{
    const VContact mobileOwner
        = contactWithPhone(QStringLiteral("Mo"), Vo::MobilePhone, QStringLiteral("+4930111"));
    const VContact landlineOwner
        = contactWithPhone(QStringLiteral("La"), Vo::LandlinePhone, QStringLiteral("+4930111"));
    QVERIFY(mobileOwner.isValid() && landlineOwner.isValid());
    m_created->clear();
    QCOMPARE(VKnownPhonenumbers::instance()->contactOf(QStringLiteral("+4930111"), Vo::MobilePhone),
        landlineOwner);
    QCOMPARE(m_created->count(), 0);
}

void tst_VKnownPhonenumbers::unknownNumberGetsOneNewContact_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("landline") << int(Vo::LandlinePhone);
    QTest::newRow("mobile") << int(Vo::MobilePhone);
}

void tst_VKnownPhonenumbers::unknownNumberGetsOneNewContact()
{
    QFETCH(int, type);
    const QString number = QStringLiteral("+49301234567");
    VKnownPhonenumbers *known = VKnownPhonenumbers::instance();
    const VContact contact = known->contactOf(number, Vo::CommunicationChannelType(type));
    QVERIFY(contact.isValid());
    QCOMPARE(m_created->count(), 1);
    QCOMPARE(contact.nickname(), number);
    QCOMPARE(channelsInFile(contact), QStringLiteral("%1|%2|local|2").arg(type).arg(number));
    const QList<VCommunicationChannel> channels = contact.communicationChannelList();
    QCOMPARE(channels.size(), 1);
    QCOMPARE(int(channels.first().type()), type);

    // Found again, whatever type is asked for.
    QCOMPARE(known->contactOf(number, Vo::LandlinePhone), contact);
    QCOMPARE(known->contactOf(number, Vo::MobilePhone), contact);
    QCOMPARE(m_created->count(), 1);
}

void tst_VKnownPhonenumbers::phoneInfoAsksForLandline()
{
    VPhoneInfo info(QStringLiteral("+4940123456"));
    const VContact contact = VKnownPhonenumbers::instance()->contactOf(&info);
    QVERIFY(contact.isValid());
    QCOMPARE(channelsInFile(contact), QStringLiteral("10000|+4940123456|local|2"));
}

void tst_VKnownPhonenumbers::otherFormOfANumberIsNotFound()
{
    const VContact stored = contactWithPhone(
        QStringLiteral("Anna"), Vo::LandlinePhone, QStringLiteral("030 1234567"));
    QVERIFY(stored.isValid());
    m_created->clear();
    const VContact found = VKnownPhonenumbers::instance()->contactOf(
        QStringLiteral("+49301234567"), Vo::LandlinePhone);
    QVERIFY(found.isValid());
    QVERIFY(found != stored);
    QCOMPARE(m_created->count(), 1);
}

void tst_VKnownPhonenumbers::parsedLookups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("existing"); // the store has "+49301234567" already
    QTest::addColumn<QString>("number"); // the owner's channel; empty: invalid contact
    QTest::addColumn<int>("created");
    QTest::newRow("national form, new") << "030 1234567" << false << "+49301234567" << 1;
    QTest::newRow("00 form finds the stored owner")
        << "0049 30 1234567" << true << "+49301234567" << 0;
    QTest::newRow("another country, plus form")
        << "+41 44 668 18 00" << false << "+41446681800" << 1;
    QTest::newRow("too short") << "1234" << false << "" << 0;
    QTest::newRow("no number") << "call me" << false << "" << 0;
    QTest::newRow("unknown calling code") << "+999 1234567" << false << "" << 0;
}

void tst_VKnownPhonenumbers::parsedLookups()
{
    QFETCH(QString, text);
    QFETCH(bool, existing);
    QFETCH(QString, number);
    QFETCH(int, created);
    VContact owner;
    if (existing) {
        owner = contactWithPhone(
            QStringLiteral("Owner"), Vo::MobilePhone, QStringLiteral("+49301234567"));
        m_created->clear();
    }
    const VContact contact = VKnownPhonenumbers::instance()->contactOfParsed(text, Vo::MobilePhone);
    QCOMPARE(m_created->count(), created);
    if (number.isEmpty()) {
        QCOMPARE(contact, VContact(-1));
        return;
    }
    QVERIFY(contact.isValid());
    if (existing)
        QCOMPARE(contact, owner);
    QCOMPARE(contact.communicationChannelList(Vo::MobilePhone).value(0).id(), number);
}

void tst_VKnownPhonenumbers::emptyNumberCreatesNothing()
{
    VKnownPhonenumbers *known = VKnownPhonenumbers::instance();
    QCOMPARE(known->contactOf(QString(), Vo::LandlinePhone), VContact(-1));
    VPhoneInfo empty;
    QCOMPARE(known->contactOf(&empty), VContact(-1));
    QCOMPARE(m_created->count(), 0);
    QCOMPARE(
        sqlite(m_file, QStringLiteral("SELECT COUNT(*) FROM communicationChannels WHERE id = ''")),
        QStringLiteral("0"));
}

void tst_VKnownPhonenumbers::addedPairsLastUntilTheNextLookup()
{
    VKnownPhonenumbers *known = VKnownPhonenumbers::instance();
    const VContact a = VBaseUserModel::createContact(QStringLiteral("A"), QString());
    const VContact b = VBaseUserModel::createContact(QStringLiteral("B"), QString());
    QVERIFY(known->addContact(QStringLiteral("+4989777"), a));
    QVERIFY(!known->addContact(QStringLiteral("+4989777"), b));
    m_created->clear();
    // The lookup rebuilds the map from the store, which has no such channel.
    const VContact owner = known->contactOf(QStringLiteral("+4989777"), Vo::LandlinePhone);
    QVERIFY(owner != a);
    QCOMPARE(m_created->count(), 1);
}

void tst_VKnownPhonenumbers::withoutStoreNothingIsCreated()
{
    VBaseUserModel::cleanup();
    QCOMPARE(VKnownPhonenumbers::instance()->contactOf(
                 QStringLiteral("+49301234567"), Vo::LandlinePhone),
        VContact(-1));
}

QTEST_GUILESS_MAIN(tst_VKnownPhonenumbers)
#include "tst_vknownphonenumbers.moc"
