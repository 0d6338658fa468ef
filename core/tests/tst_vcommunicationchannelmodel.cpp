// The channel model over a real store.

#include "storefixture.h"
#include "vcommunicationchannelmodel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

class tst_VCommunicationChannelModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void messageRowComesAndGoesWithSignals();
    void modes_data();
    void modes();
    void filterByType();
    void defaultRowIsRed();
    void setDataChangesOnlyTheCopy();
    void rowsPastTheChannelsAreSafe();
    void followsStoreChanges();

private:
    void addChannel(Vo::CommunicationChannelType type, const QString &id, int role,
        Vo::DefaultCommunicationChannel level = Vo::NoDefaultChannel);
    VContact m_contact;
};

void tst_VCommunicationChannelModel::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8401")));
    m_contact = VBaseUserModel::createContact(QStringLiteral("Phones"), QStringLiteral("all"));
    addChannel(Vo::MobilePhone, QStringLiteral("+49170111"), Vo::PrivateMobilePhoneNumberRole,
        Vo::DefaultChannel);
    addChannel(
        Vo::MobilePhone, QStringLiteral("+49170222"), Vo::PrivateSecondMobilePhoneNumberRole);
    addChannel(Vo::Email, QStringLiteral("p@example.org"), Vo::PrivateEmailRole);
}

void tst_VCommunicationChannelModel::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VCommunicationChannelModel::addChannel(Vo::CommunicationChannelType type,
    const QString &id, int role, Vo::DefaultCommunicationChannel level)
{
    VCommunicationChannel channel;
    channel.setContact(m_contact);
    channel.setType(type);
    channel.setId(id);
    channel.setRole(Vo::ContactModelRoles(role));
    channel.setDefault(level);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
}

void tst_VCommunicationChannelModel::messageRowComesAndGoesWithSignals()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    model.setMessage(QStringLiteral(""));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString());
    model.setMessage(QStringLiteral("Enter a number"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Enter a number"));
    model.setContact(m_contact);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.data(model.index(3, 0)).toString(), QStringLiteral("Enter a number"));
    QVERIFY(!model.data(model.index(3, 0), Qt::DecorationRole).isValid());
    model.setMessage(QString());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(removed.size(), 1);
}

void tst_VCommunicationChannelModel::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("all") << int(VCommunicationChannelModel::AllChannelsMode)
                         << QStringList { "+49170111", "+49170222" };
    QTest::newRow("primary") << int(VCommunicationChannelModel::PrimaryChannelsMode)
                             << QStringList { "+49170111" };
    QTest::newRow("secondary") << int(VCommunicationChannelModel::SecondaryChannelsMode)
                               << QStringList { "+49170222" };
}

void tst_VCommunicationChannelModel::modes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, ids);
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setMode(VCommunicationChannelModel::Mode(mode));
    QCOMPARE(model.rowCount(), 0); // no refresh yet
    model.setContact(m_contact);
    model.setFilter(Vo::MobilePhone);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.data(model.index(row, 0)).toString();
    QCOMPARE(shown, ids);
}

void tst_VCommunicationChannelModel::filterByType()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContact(m_contact);
    QCOMPARE(model.rowCount(), 3);
    model.setFilter(Vo::Email);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.channelForIndex(model.index(0, 0)).type(), Vo::Email);
    QCOMPARE(model.filterList(), QList<Vo::CommunicationChannelType> { Vo::Email });
    model.setScope(Vo::LocalChannelScope);
    QCOMPARE(model.rowCount(), 0);
    model.setContact(VContact());
    QCOMPARE(model.rowCount(), 0);
}

void tst_VCommunicationChannelModel::defaultRowIsRed()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContact(m_contact);
    model.setFilter(Vo::MobilePhone);
    QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).toInt(), int(Vo::DefaultChannel));
    QVERIFY(!model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    QCOMPARE(model.data(model.index(1, 0), Qt::UserRole).toInt(), 0);
    QCOMPARE(int(model.flags(model.index(0, 0))), 33);
    QVERIFY(!model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull()
        || !qobject_cast<QGuiApplication *>(qApp));
}

void tst_VCommunicationChannelModel::setDataChangesOnlyTheCopy()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContact(m_contact);
    model.setFilterList({ Vo::LandlinePhone, Vo::MobilePhone });
    QSignalSpy newId(&model, &VCommunicationChannelModel::sendNewId);
    QVERIFY(model.setData(model.index(1, 0), QStringLiteral("+4930999")));
    QCOMPARE(newId.size(), 1);
    QCOMPARE(newId.at(0).at(0).toString(), QStringLiteral("+4930999"));
    QCOMPARE(model.channelForIndex(model.index(1, 0)).type(), Vo::LandlinePhone);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("+4930999"));
    QVERIFY(
        !m_contact.communicationChannel(Vo::LandlinePhone, QStringLiteral("+4930999")).isValid());
    model.updateModel();
    QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("+49170222"));
}

void tst_VCommunicationChannelModel::rowsPastTheChannelsAreSafe()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContact(m_contact);
    model.setFilter(Vo::Email);
    model.setMessage(QStringLiteral("more"));
    const QModelIndex message = model.index(1, 0);
    QVERIFY(!model.channelForIndex(message).isValid());
    QVERIFY(!model.setData(message, QStringLiteral("x")));
    model.setFilterList({});
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x")));
    QVERIFY(model.insertRows(0, 2));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.channelForIndex(model.index(0, 0)).isValid());
}

void tst_VCommunicationChannelModel::followsStoreChanges()
{
    VCommunicationChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContact(m_contact);
    model.setFilter(Vo::Email);
    QCOMPARE(model.rowCount(), 1);
    addChannel(Vo::Email, QStringLiteral("q@example.org"), Vo::OfficeEmailRole);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(VBaseUserModel::removeCommunicationChannel(
        m_contact, Vo::Email, QStringLiteral("q@example.org"), QString()));
    QTRY_COMPARE(model.rowCount(), 1);
}

QTEST_MAIN(tst_VCommunicationChannelModel)
#include "tst_vcommunicationchannelmodel.moc"
