// Items dragged out of Outlook: the shell's file-group descriptor decides whether a drag is
// taken, the item's message properties (handed out by a message source of the test, since the
// mail client's message library does not exist here) become a contact of a real store file
// that the sqlite3 command line reads.

#include "dropstestsupport.h"

#include "vabstractdndhandler.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdndeventhandler.h"
#include "vmapi.h"
#include "vmapisource.h"
#include "voutlookdndhandler.h"

#include <QMimeData>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

using namespace vorlyn;

namespace {

// The Unicode property tags the item's texts come under.
enum : quint32 {
    TagMessageClass = 0x001A001F,
    TagDisplayName = 0x3001001F,
    TagEmailAddress = 0x3003001F,
    TagNickname = 0x3A4F001F,
    TagGivenName = 0x3A06001F,
    TagMiddleName = 0x3A44001F,
    TagSurname = 0x3A11001F,
    TagCompany = 0x3A16001F,
    TagBusinessStreet = 0x3A29001F,
    TagBusinessPostalCode = 0x3A2A001F,
    TagBusinessCity = 0x3A27001F,
    TagBusinessProvince = 0x3A28001F,
    TagBusinessHomePage = 0x3A51001F,
    TagHomeStreet = 0x3A5D001F,
    TagHomePostalCode = 0x3A5B001F,
    TagHomeCity = 0x3A59001F,
    TagHomeProvince = 0x3A5C001F,
    TagPersonalHomePage = 0x3A50001F,
    TagHomePhone = 0x3A09001F,
    TagMobilePhone = 0x3A1C001F,
    TagHomeFax = 0x3A25001F,
    TagBusinessFax = 0x3A24001F,
};

using OutlookProperties = QList<QPair<quint32, QString>>;

// The block Outlook offers as "FileGroupDescriptor": the item count at 0, the file name at 76.
QByteArray fileGroupDescriptor(quint32 items, const QByteArray &name, int size = 336)
{
    QByteArray block(size, '\0');
    if (size >= 4)
        qToLittleEndian<quint32>(items, block.data());
    for (int i = 0; i < name.size() && 76 + i < size; ++i)
        block[76 + i] = name.at(i);
    return block;
}

std::unique_ptr<QMimeData> outlookDrag(const QByteArray &descriptor,
    const QStringList &formats
    = { QStringLiteral("RenPrivateSourceFolder"), QStringLiteral("RenPrivateMessages"),
        QStringLiteral("FileGroupDescriptor"), QStringLiteral("FileContents") })
{
    auto data = std::make_unique<QMimeData>();
    for (const QString &format : formats) {
        data->setData(format,
            format.contains(QLatin1String("FileGroupDescriptor")) ? descriptor
                                                                  : QByteArray(8, '\1'));
    }
    return data;
}

// The properties as the message library hands them out: Unicode texts, zero-terminated, or,
// for a message that only has 8-bit texts, those under their 8-bit tags.
QList<VMapiPropertyValue> messageValues(const OutlookProperties &properties, bool eightBit)
{
    QList<VMapiPropertyValue> values;
    for (const auto &[tag, text] : properties) {
        VMapiPropertyValue value;
        if (eightBit) {
            value.tag = (tag & 0xFFFF0000) | 0x1E;
            value.value = text.toLatin1() + QByteArray(1, '\0');
        } else {
            value.tag = tag;
            const QString terminated = text + QChar(0);
            for (QChar c : terminated) {
                value.value.append(char(c.unicode() & 0xFF));
                value.value.append(char(c.unicode() >> 8));
            }
        }
        values.append(value);
    }
    return values;
}

// Stands in for the message library: it hands out the messages the test gives it.
class FakeMessageSource : public VMapiSource
{
public:
    FakeMessageSource() { VMapiSource::setInstance(this); }
    bool available = true;
    // One entry per dragged item; an item without entry does not open.
    QList<QList<VMapiPropertyValue>> messages;
    QList<int> asked;

    bool initialize() override { return available; }
    void uninitialize() override { }
    bool readMessage(const QMimeData *data, int index, QList<VMapiPropertyValue> *values) override
    {
        if (!data)
            return false;
        asked.append(index);
        if (index >= messages.size())
            return false;
        *values = messages.at(index);
        return true;
    }
};

class OutlookDropWidget : public QWidget
{
public:
    OutlookDropWidget()
    {
        setAcceptDrops(true);
        installEventFilter(VDndEventHandler::instance());
    }
};

OutlookProperties fullContact()
{
    return {
        { TagMessageClass, QStringLiteral("IPM.Contact") },
        { TagDisplayName, QStringLiteral("Erika Muster (erika@example.org)") },
        { TagEmailAddress, QStringLiteral("erika@example.org") },
        { TagHomePhone, QStringLiteral("+49 30 1234567") },
        { TagGivenName, QStringLiteral("Erika") },
        { TagSurname, QStringLiteral("Muster") },
        { TagMiddleName, QStringLiteral("Maria") },
        { TagCompany, QStringLiteral("Muster AG") },
        { TagHomeFax, QStringLiteral("+49 30 1234568") },
        { TagBusinessFax, QStringLiteral("+49 89 7654321") },
        { TagBusinessCity, QStringLiteral("M\u00fcnchen") },
        { TagBusinessProvince, QStringLiteral("Bayern") },
        { TagBusinessStreet, QStringLiteral("Hauptstra\u00dfe 1") },
        { TagBusinessPostalCode, QStringLiteral("80331") },
        { TagPersonalHomePage, QStringLiteral("http://erika.example.org") },
        { TagBusinessHomePage, QStringLiteral("http://muster.example.org") },
        { TagHomeCity, QStringLiteral("Berlin") },
        { TagHomePostalCode, QStringLiteral("10115") },
        { TagHomeProvince, QStringLiteral("Berlin") },
        { TagHomeStreet, QStringLiteral("Gartenweg 2") },
        // Named properties in tag order: the addresses one after another, then other texts.
        { 0x8001001F, QStringLiteral("SMTP") },
        { 0x8002001F, QStringLiteral("erika@example.org") },
        { 0x8003001F, QStringLiteral("erika@example.org") },
        { 0x8004001F, QStringLiteral("e.muster@home.example.net") },
        { 0x8005001F, QStringLiteral("erika.muster@muster-ag.example.com") },
        { 0x8006001F, QStringLiteral("Erika Muster") },
        { 0x8007001F, QStringLiteral("late@example.org") },
    };
}

} // namespace

class tst_VOutlookDndHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void descriptorDecidesWhetherTheDragIsTaken_data();
    void descriptorDecidesWhetherTheDragIsTaken();
    void withoutMessageLibraryTheDragIsRefusedWhole_data();
    void withoutMessageLibraryTheDragIsRefusedWhole();
    void unreadableMessageRefusesTheDrag_data();
    void unreadableMessageRefusesTheDrag();
    void contactItemBecomesAContact_data();
    void contactItemBecomesAContact();
    void nicknameOfANewContact_data();
    void nicknameOfANewContact();
    void itemOfAStoredContactUpdatesIt_data();
    void itemOfAStoredContactUpdatesIt();
    void itemClassDecidesTypeAndNames_data();
    void itemClassDecidesTypeAndNames();
    void clearForgetsTheItem();
    void messageLibraryIsTriedAgainAfterAFailure();

private:
    // Drags the item with those properties onto a widget with the drop handler and drops it.
    void dropItem(const OutlookProperties &properties, bool eightBit = false);

    QString m_user;
};

void tst_VOutlookDndHandler::init()
{
    m_user = dropstest::signInFreshStore();
    QVERIFY(!m_user.isEmpty());
}

void tst_VOutlookDndHandler::cleanup()
{
    QDragLeaveEvent leave;
    VDndEventHandler::instance()->eventFilter(this, &leave);
    VMapiSource::setInstance(nullptr);
    VBaseUserModel::cleanup();
}

void tst_VOutlookDndHandler::dropItem(const OutlookProperties &properties, bool eightBit)
{
    FakeMessageSource source;
    source.messages.append(messageValues(properties, eightBit));
    OutlookDropWidget widget;
    const auto data = outlookDrag(fileGroupDescriptor(1, "Erika Muster.msg"));
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QVERIFY(dropstest::sendDrop(&widget, data.get()));
    QCOMPARE(source.asked, QList<int> { 0 });
}

void tst_VOutlookDndHandler::descriptorDecidesWhetherTheDragIsTaken_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("itemName");

    const QStringList four { "RenPrivateSourceFolder", "RenPrivateMessages", "FileGroupDescriptor",
        "FileContents" };
    const QByteArray one = fileGroupDescriptor(1, "Erika Muster.msg");
    QTest::newRow("one item") << one << four << true << "Erika Muster.msg";
    QTest::newRow("longer block") << fileGroupDescriptor(1, "a.msg", 600) << four << true
                                  << "a.msg";
    QTest::newRow("latin-1 name") << fileGroupDescriptor(1, "J\xfcrgen.msg") << four << true
                                  << QStringLiteral("J\u00fcrgen.msg");
    QTest::newRow("name without its zero fills the block")
        << fileGroupDescriptor(1, QByteArray(300, 'n')) << four << true << QString(260, 'n');
    QTest::newRow("block one byte short") << one.left(335) << four << false << "";
    QTest::newRow("empty block") << QByteArray() << four << false << "";
    QTest::newRow("two items") << fileGroupDescriptor(2, "a.msg") << four << false << "";
    QTest::newRow("no item") << fileGroupDescriptor(0, "a.msg") << four << false << "";
    QTest::newRow("count in the wrong byte order")
        << fileGroupDescriptor(0x01000000, "a.msg") << four << false << "";
    for (int missing = 0; missing < four.size(); ++missing) {
        QStringList formats = four;
        formats.removeAt(missing);
        QTest::addRow("without %s", qPrintable(four.at(missing))) << one << formats << false << "";
    }
    QStringList wrapped;
    for (const QString &format : four)
        wrapped << QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(format);
    QTest::newRow("formats under Qt's names") << one << wrapped << true << "Erika Muster.msg";
}

void tst_VOutlookDndHandler::descriptorDecidesWhetherTheDragIsTaken()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(QStringList, formats);
    QFETCH(bool, taken);
    QFETCH(QString, itemName);
    FakeMessageSource source;
    source.messages.append(messageValues({ { TagMessageClass, "IPM.Contact" } }, false));
    const auto data = outlookDrag(descriptor, formats);

    VOutlookDndHandler handler;
    handler.setMimeData(data.get());
    QVERIFY(!handler.isEmpty());
    QCOMPARE(handler.canHandle(), taken);
    QCOMPARE(handler.count(), taken ? 1 : 0);
    QVERIFY(!handler.isValid());
    if (!taken) {
        QVERIFY(source.asked.isEmpty());
        return;
    }
    QVERIFY(handler.readContents());
    QVERIFY(handler.isValid());
    QCOMPARE(handler.items().keys(), QStringList { itemName });
    QCOMPARE(source.asked, QList<int> { 0 });
}

void tst_VOutlookDndHandler::withoutMessageLibraryTheDragIsRefusedWhole_data()
{
    QTest::addColumn<QByteArray>("descriptor");
    QTest::addColumn<int>("type");
    QTest::newRow("one item: recognised, so nobody else is asked")
        << fileGroupDescriptor(1, "Erika.msg") << 0;
    QTest::newRow("two items: the address handlers are asked")
        << fileGroupDescriptor(2, "Erika.msg") << int(VAbstractDndHandler::ThunderbirdDragDrop);
    QTest::newRow("short descriptor: the address handlers are asked") << fileGroupDescriptor(
        1, "Erika.msg", 300) << int(VAbstractDndHandler::ThunderbirdDragDrop);
}

void tst_VOutlookDndHandler::withoutMessageLibraryTheDragIsRefusedWhole()
{
    QFETCH(QByteArray, descriptor);
    QFETCH(int, type);
    // The platform's own source: no message library here.
    VMapiSource::setInstance(nullptr);
    QVERIFY(!VMapi::initialize());
    const int contactsBefore = dropstest::storedContactCount(m_user);

    const auto data = outlookDrag(descriptor);
    data->setText(QStringLiteral("Erika <erika@example.org>"));
    data->setData(QStringLiteral("text/x-moz-address"), "Erika <erika@example.org>");
    OutlookDropWidget widget;
    QCOMPARE(dropstest::sendDragEnter(&widget, data.get()), type != 0);
    QCOMPARE(int(VDndEventHandler::instance()->type()), type);
    if (type == 0)
        QVERIFY(!dropstest::filterDrop(VDndEventHandler::instance(), &widget, data.get()));
    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore);
}

void tst_VOutlookDndHandler::unreadableMessageRefusesTheDrag_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("hasProperties");
    QTest::newRow("library not initialised") << false << true << true;
    QTest::newRow("message does not open") << true << false << true;
    QTest::newRow("message without properties") << true << true << false;
    QTest::newRow("only non-text properties") << true << true << true;
}

void tst_VOutlookDndHandler::unreadableMessageRefusesTheDrag()
{
    QFETCH(bool, available);
    QFETCH(bool, opens);
    QFETCH(bool, hasProperties);
    FakeMessageSource source;
    source.available = available;
    if (opens) {
        QList<VMapiPropertyValue> values;
        if (hasProperties)
            values.append({ 0x0E080003, QByteArray("\x10\0\0\0", 4) });
        source.messages.append(values);
    }
    const auto data = outlookDrag(fileGroupDescriptor(1, "Erika.msg"));
    data->setText(QStringLiteral("erika@example.org"));
    VOutlookDndHandler handler;
    handler.setMimeData(data.get());
    QVERIFY(handler.canHandle());
    // Properties of no text type are passed over: the item reads, but stands for nothing.
    const bool reads = available && opens && hasProperties;
    QCOMPARE(handler.readContents(), reads);

    const int contactsBefore = dropstest::storedContactCount(m_user);
    OutlookDropWidget widget;
    QCOMPARE(dropstest::sendDragEnter(&widget, data.get()), reads);
    QCOMPARE(int(VDndEventHandler::instance()->type()), 0);
    QCOMPARE(dropstest::filterDrop(VDndEventHandler::instance(), &widget, data.get()), reads);
    // An item without addresses or names still makes a contact, but never one of the text.
    QVERIFY(dropstest::ownersOfAddress(m_user, QStringLiteral("erika@example.org")).isEmpty());
    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore + (reads ? 1 : 0));
}

void tst_VOutlookDndHandler::contactItemBecomesAContact_data()
{
    QTest::addColumn<bool>("withPhone");
    QTest::addColumn<bool>("eightBit");
    QTest::newRow("with a telephone number") << true << false;
    QTest::newRow("without a telephone number") << false << false;
    QTest::newRow("8-bit texts") << true << true;
    QTest::newRow("8-bit texts without a telephone number") << false << true;
}

void tst_VOutlookDndHandler::contactItemBecomesAContact()
{
    QFETCH(bool, withPhone);
    QFETCH(bool, eightBit);
    OutlookProperties properties = fullContact();
    if (!withPhone)
        properties.removeIf([](const auto &p) { return p.first == TagHomePhone; });
    const int contactsBefore = dropstest::storedContactCount(m_user);
    dropItem(properties, eightBit);

    VDndEventHandler *dnd = VDndEventHandler::instance();
    QCOMPARE(int(dnd->type()), int(VAbstractDndHandler::OutlookContactDragDrop));
    QCOMPARE(dnd->names(), QStringList { QStringLiteral("Erika Muster (erika@example.org)") });
    QVERIFY(dnd->emails().isEmpty());
    QCOMPARE(dnd->count(), 1);

    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore + 1);
    const QStringList owners
        = dropstest::ownersOfAddress(m_user, QStringLiteral("erika@example.org"));
    QCOMPARE(owners.size(), 1);
    const int id = owners.first().toInt();
    QStringList channels {
        "10000:+49 30 1234567:532:2",
        "20000:erika@example.org:536:2",
        "20000:e.muster@home.example.net:537:2",
        "20000:erika.muster@muster-ag.example.com:636:1",
    };
    if (!withPhone)
        channels.removeFirst();
    QCOMPARE(dropstest::storedChannels(m_user, id), channels);
    QCOMPARE(dropstest::sqlite(m_user,
                 QStringLiteral("SELECT DISTINCT status || '/' || account FROM "
                                "communicationChannels WHERE localId = %1;")
                     .arg(id)),
        QStringLiteral("4/local"));
    QCOMPARE(dropstest::storedTags(m_user, id),
        (QStringList {
            "addressbook:1:1", "all:0:1", "contactlist:0:1", "Outlook:1:0", "ripple:0:1" }));

    const QList<QPair<int, QString>> values {
        { Vo::NicknameRole, "Erika Maria Muster" },
        { Vo::ForenameRole, "Erika" },
        { Vo::MiddleNameRole, "Maria" },
        { Vo::SurnameRole, "Muster" },
        { Vo::OfficeNameRole, "Muster AG" },
        { Vo::OfficeStreetRole, QStringLiteral("Hauptstra\u00dfe 1") },
        { Vo::OfficeZipCodeRole, "80331" },
        { Vo::OfficeCityRole, QStringLiteral("M\u00fcnchen") },
        { Vo::OfficeProvinceRole, "Bayern" },
        { Vo::OfficeHomepageRole, "http://muster.example.org" },
        { Vo::PrivateStreetRole, "Gartenweg 2" },
        { Vo::PrivateZipCodeRole, "10115" },
        { Vo::PrivateCityRole, "Berlin" },
        { Vo::PrivateProvinceRole, "Berlin" },
        { Vo::PrivateHomepageRole, "http://erika.example.org" },
        { Vo::PrivateFaxNumberRole, "+49 30 1234568" },
        { Vo::OfficeFaxNumberRole, "+49 89 7654321" },
    };
    for (const auto &[role, text] : values) {
        QVERIFY2(dropstest::storedValue(m_user, id, role) == text,
            qPrintable(QStringLiteral("role %1: %2")
                           .arg(role)
                           .arg(dropstest::storedValue(m_user, id, role))));
    }
}

void tst_VOutlookDndHandler::nicknameOfANewContact_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QStringList>("nameParts");
    QTest::addColumn<QString>("emailAddress");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nickname first")
        << "Eri" << QStringList { "Erika", "", "Muster" } << "erika@example.org"
        << "Eri";
    QTest::newRow("name parts without the empty ones")
        << "" << QStringList { "Erika", "", "Muster" } << "erika@example.org"
        << "Erika Muster";
    QTest::newRow("middle name alone") << "" << QStringList { "", "Maria", "" } << "x@example.org"
                                       << "Maria";
    QTest::newRow("address last") << "" << QStringList { "", "", "" } << "erika@example.org"
                                  << "erika@example.org";
    QTest::newRow("nothing at all") << "" << QStringList { "", "", "" } << ""
                                    << "";
}

void tst_VOutlookDndHandler::nicknameOfANewContact()
{
    QFETCH(QString, nickname);
    QFETCH(QStringList, nameParts);
    QFETCH(QString, emailAddress);
    QFETCH(QString, expected);
    OutlookProperties properties { { TagMessageClass, "IPM.Contact" },
        { TagEmailAddress, emailAddress }, { TagNickname, nickname },
        { TagGivenName, nameParts.at(0) }, { TagMiddleName, nameParts.at(1) },
        { TagSurname, nameParts.at(2) }, { 0x8010001F, "nick@example.org" } };
    dropItem(properties);
    const QStringList owners
        = dropstest::ownersOfAddress(m_user, QStringLiteral("nick@example.org"));
    QCOMPARE(owners.size(), 1);
    QCOMPARE(dropstest::storedValue(m_user, owners.first().toInt(), Vo::NicknameRole), expected);
}

void tst_VOutlookDndHandler::itemOfAStoredContactUpdatesIt_data()
{
    // Stored e-mail channels as "id|role|account|old id", the item's addresses in tag order,
    // and the contact's e-mail channels afterwards as "id:role:scope".
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("first address stored privately")
        << QStringList { "a@example.org|536|local|" }
        << QStringList { "a@example.org", "b@example.org" }
        << QStringList { "a@example.org:536:0", "b@example.org:537:2" };
    QTest::newRow("second address stored: the first takes the next free slot")
        << QStringList { "b@example.org|536|local|" }
        << QStringList { "a@example.org", "b@example.org" }
        << QStringList { "b@example.org:536:0", "a@example.org:537:2" };
    QTest::newRow("office address of the service account keeps its slot")
        << QStringList { "o@example.org|636|default|" }
        << QStringList { "a@example.org", "c@example.org", "o@example.org" }
        << QStringList { "a@example.org:536:2", "c@example.org:537:2", "o@example.org:636:0" };
    QTest::newRow("renamed office address keeps its slot")
        << QStringList { "o@example.org|637|local|old@example.org" }
        << QStringList { "o@example.org", "a@example.org", "b@example.org", "c@example.org" }
        << QStringList { "a@example.org:537:2", "b@example.org:636:1", "o@example.org:637:0" };
    QTest::newRow("all slots taken: nothing is added")
        << QStringList { "s0@example.org|536|default|", "s1@example.org|537|default|",
               "s2@example.org|636|default|", "s3@example.org|637|default|" }
        << QStringList { "new@example.org", "s2@example.org" }
        << QStringList { "s0@example.org:536:0", "s1@example.org:537:0", "s2@example.org:636:0",
               "s3@example.org:637:0" };
    QTest::newRow("only four addresses count")
        << QStringList { "a@example.org|536|local|" }
        << QStringList { "a@example.org", "b@example.org", "c@example.org", "d@example.org",
               "e@example.org" }
        << QStringList { "a@example.org:536:0", "b@example.org:537:2", "c@example.org:636:1",
               "d@example.org:637:1" };
}

void tst_VOutlookDndHandler::itemOfAStoredContactUpdatesIt()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, after);
    const VContact known = VContact::createNewContact(QStringLiteral("Known"), QString());
    for (const QString &entry : stored) {
        const QStringList fields = entry.split(QLatin1Char('|'));
        VCommunicationChannel channel;
        channel.setContact(known);
        channel.setType(Vo::Email);
        channel.setId(fields.at(0));
        channel.setRole(Vo::ContactModelRoles(fields.at(1).toInt()));
        channel.setAccountId(fields.at(2));
        channel.setOldId(fields.at(3));
        QVERIFY(known.addOrUpdateCommunicationChannel(channel));
    }
    const int contactsBefore = dropstest::storedContactCount(m_user);
    OutlookProperties properties { { TagMessageClass, "IPM.Contact" }, { TagGivenName, "Other" } };
    quint32 tag = 0x80100000 | 0x1F;
    for (const QString &address : addresses) {
        properties.append({ tag, address });
        tag += 0x10000;
    }
    dropItem(properties);

    QCOMPARE(dropstest::storedContactCount(m_user), contactsBefore);
    const QStringList channels = dropstest::sqliteRows(m_user,
        QStringLiteral("SELECT id || ':' || role || ':' || scope FROM communicationChannels WHERE "
                       "localId = %1 AND type = 20000 AND remove IS NULL ORDER BY role, id;")
            .arg(known.toLocalId()));
    QCOMPARE(channels, after);
    // The stored contact keeps its nickname; the item's names are copied beside it.
    QCOMPARE(dropstest::storedValue(m_user, known.toLocalId(), Vo::NicknameRole),
        QStringLiteral("Known"));
    QCOMPARE(dropstest::storedValue(m_user, known.toLocalId(), Vo::ForenameRole),
        QStringLiteral("Other"));
}

void tst_VOutlookDndHandler::itemClassDecidesTypeAndNames_data()
{
    QTest::addColumn<QString>("itemClass");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("contact") << "IPM.Contact" << 1 << QStringList { "Erika Muster" };
    QTest::newRow("mail: its display name is no contact name") << "IPM.Note" << 2 << QStringList();
    QTest::newRow("other item: the item name first")
        << "IPM.Appointment" << 0 << QStringList { "Erika Muster.msg", "Erika Muster" };
    QTest::newRow("no class") << "" << 0 << QStringList { "Erika Muster" };
}

void tst_VOutlookDndHandler::itemClassDecidesTypeAndNames()
{
    QFETCH(QString, itemClass);
    QFETCH(int, type);
    QFETCH(QStringList, names);
    OutlookProperties properties { { TagDisplayName, "Erika Muster" },
        { 0x8020001F, "sender@example.org" } };
    if (!itemClass.isEmpty())
        properties.prepend({ TagMessageClass, itemClass });
    dropItem(properties);
    VDndEventHandler *dnd = VDndEventHandler::instance();
    QCOMPARE(int(dnd->type()), type);
    QCOMPARE(dnd->names(), names);
    // Whatever the item, its addresses make a contact.
    QCOMPARE(dropstest::ownersOfAddress(m_user, QStringLiteral("sender@example.org")).size(), 1);
}

void tst_VOutlookDndHandler::clearForgetsTheItem()
{
    FakeMessageSource source;
    source.messages.append(messageValues(fullContact(), false));
    const auto data = outlookDrag(fileGroupDescriptor(1, "Erika Muster.msg"));
    VOutlookDndHandler handler;
    QVERIFY(handler.isEmpty());
    QVERIFY(!handler.readContents());
    handler.setMimeData(data.get());
    QVERIFY(handler.canHandle());
    QVERIFY(handler.readContents());
    QCOMPARE(handler.sourceTag(), QStringLiteral("Outlook"));
    QCOMPARE(int(handler.type()), 1);
    handler.clear();
    QVERIFY(handler.isEmpty());
    QVERIFY(!handler.isValid());
    QCOMPARE(handler.count(), 0);
    QCOMPARE(int(handler.type()), 0);
    QVERIFY(handler.names().isEmpty());
    QVERIFY(handler.items().isEmpty());
    QVERIFY(handler.contacts().isEmpty());
    // A new drag forgets the last one the same way.
    handler.setMimeData(data.get());
    QVERIFY(handler.canHandle());
    QVERIFY(handler.readContents());
    handler.setMimeData(nullptr);
    QVERIFY(handler.items().isEmpty());
    QVERIFY(handler.isEmpty());
}

void tst_VOutlookDndHandler::messageLibraryIsTriedAgainAfterAFailure()
{
    FakeMessageSource source;
    source.available = false;
    source.messages.append(messageValues(fullContact(), false));
    const auto data = outlookDrag(fileGroupDescriptor(1, "Erika Muster.msg"));
    OutlookDropWidget widget;
    QVERIFY(!dropstest::sendDragEnter(&widget, data.get()));
    QVERIFY(source.asked.isEmpty());
    // The library came up meanwhile: the next drag reads the item.
    source.available = true;
    QVERIFY(dropstest::sendDragEnter(&widget, data.get()));
    QCOMPARE(source.asked, QList<int> { 0 });
    QCOMPARE(int(VDndEventHandler::instance()->type()),
        int(VAbstractDndHandler::OutlookContactDragDrop));
}

QTEST_MAIN(tst_VOutlookDndHandler)
#include "tst_voutlookdndhandler.moc"
