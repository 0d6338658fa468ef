// The communication channel value: sharing, comparison, texts and the icons it asks the
// application style for.

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vsettings.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QTest>

#include <limits>

using namespace vorlyn;

namespace {

// Answers every custom id with a picture whose colour is the offset above SP_CustomBase.
class IdStyle : public QProxyStyle
{
public:
    QIcon standardIcon(
        StandardPixmap id, const QStyleOption *option, const QWidget *widget) const override
    {
        if (id <= SP_CustomBase)
            return QProxyStyle::standardIcon(id, option, widget);
        QPixmap pixmap(4, 4);
        pixmap.fill(QColor(int(id - SP_CustomBase), 0, 0));
        return QIcon(pixmap);
    }
};

int iconId(const QIcon &icon)
{
    if (icon.isNull())
        return -1;
    return QColor(icon.pixmap(4, 4).toImage().pixel(0, 0)).red();
}

} // namespace

Q_DECLARE_METATYPE(Vo::CommunicationChannelType)
Q_DECLARE_METATYPE(Vo::CommunicationChannelStatus)

class tst_VCommunicationChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultChannel();
    void extendedAwayIsAway();
    void clientTypeHiddenWhileOffline();
    void unlistedClientSystemKeepsItsNumber_data();
    void unlistedClientSystemKeepsItsNumber();
    void unlistedTypeAndStatusKeepTheirNumbers_data();
    void unlistedTypeAndStatusKeepTheirNumbers();
    void equalityAndHash();
    void copyOnWrite();
    void typeNames_data();
    void typeNames();
    void statusNames();
    void roles();
    void idsToString();
    void typeIcons_data();
    void typeIcons();
    void statusIcons_data();
    void statusIcons();
    void statusIconsFollowTheSetting();
    void ownIconsWithoutStyle();
    void clientTypeIcons();
    void debugForm();
};

void tst_VCommunicationChannel::initTestCase()
{
    QApplication::setStyle(new IdStyle);
}

void tst_VCommunicationChannel::defaultChannel()
{
    VCommunicationChannel channel;
    QVERIFY(!channel.isValid());
    QCOMPARE(channel.accountId(), QStringLiteral("default"));
    QCOMPARE(channel.type(), Vo::CommunicationChannelUnknown);
    QCOMPARE(channel.status(), Vo::ChannelStatusUnknown);
    QCOMPARE(channel.role(), Vo::UnknownRole);
    QCOMPARE(channel.isDefault(), Vo::NoDefaultChannel);
    QCOMPARE(channel.contact().toLocalId(), -1);
    QVERIFY(!channel.hasValidContact());
    channel.setType(Vo::Email);
    channel.setId(QStringLiteral("a@example.org"));
    QVERIFY(channel.isValid());
    channel.setAccountId(QString());
    QVERIFY(!channel.isValid());
    channel.setContact(VContact(4));
    QVERIFY(channel.hasValidContact());
}

void tst_VCommunicationChannel::extendedAwayIsAway()
{
    VCommunicationChannel channel;
    channel.setStatus(Vo::ChannelExtendedAway);
    QCOMPARE(channel.status(), Vo::ChannelAway);
    channel.setStatus(Vo::ChannelBusy);
    QCOMPARE(channel.status(), Vo::ChannelBusy);
}

void tst_VCommunicationChannel::clientTypeHiddenWhileOffline()
{
    VCommunicationChannel channel;
    channel.setClientType(Vo::Android);
    channel.setStatus(Vo::ChannelOffline);
    QCOMPARE(channel.clientType(), Vo::UnknownClientSystem);
    QCOMPARE(channel.clientTypeString(), QStringLiteral("UnknownClientSystem"));
    channel.setStatus(Vo::ChannelOnline);
    QCOMPARE(channel.clientType(), Vo::Android);
    QCOMPARE(channel.clientTypeString(), QStringLiteral("Android"));
    channel.setClientType(Vo::ClientSystem(99));
    QCOMPARE(channel.clientTypeString(), QStringLiteral("99"));
}

void tst_VCommunicationChannel::unlistedClientSystemKeepsItsNumber_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("gap between listed systems") << 36;
    QTest::newRow("past the listed systems") << 99;
    QTest::newRow("largest 16-bit number") << 65535;
    QTest::newRow("largest stored number") << std::numeric_limits<int>::max();
}

void tst_VCommunicationChannel::unlistedClientSystemKeepsItsNumber()
{
    // A peer or an older store may report a system this program does not know.
    QFETCH(int, system);
    VCommunicationChannel channel;
    channel.setStatus(Vo::ChannelOnline);
    channel.setClientType(Vo::ClientSystem(system));
    QCOMPARE(int(channel.clientType()), system);
    QCOMPARE(channel.clientTypeString(), QString::number(system));
    QVERIFY(channel.clientTypeIcon().isNull());
    const VCommunicationChannel copy = channel;
    QCOMPARE(int(copy.clientType()), system);
    channel.setStatus(Vo::ChannelOffline);
    QCOMPARE(channel.clientType(), Vo::UnknownClientSystem);
    QCOMPARE(int(copy.clientType()), system);
}

void tst_VCommunicationChannel::unlistedTypeAndStatusKeepTheirNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("past the listed ones") << 100030;
    QTest::newRow("largest 16-bit number") << 65535;
    QTest::newRow("largest stored number") << std::numeric_limits<int>::max();
}

void tst_VCommunicationChannel::unlistedTypeAndStatusKeepTheirNumbers()
{
    // Types and statuses from a peer or an older store that this program does not know.
    QFETCH(int, number);
    VCommunicationChannel channel;
    channel.setType(Vo::CommunicationChannelType(number));
    channel.setStatus(Vo::CommunicationChannelStatus(number));
    QCOMPARE(int(channel.type()), number);
    QCOMPARE(int(channel.status()), number);
    const VCommunicationChannel copy = channel;
    QCOMPARE(int(copy.type()), number);
}

void tst_VCommunicationChannel::equalityAndHash()
{
    VCommunicationChannel a;
    a.setType(Vo::IcqRovedavov);
    a.setId(QStringLiteral("123"));
    a.setAccountId(QStringLiteral("me"));
    a.setStatus(Vo::ChannelOnline);
    VCommunicationChannel b = VCommunicationChannel();
    b.setType(Vo::IcqRovedavov);
    b.setId(QStringLiteral("123"));
    b.setAccountId(QStringLiteral("me"));
    b.setStatus(Vo::ChannelOffline);
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    b.setAccountId(QStringLiteral("other"));
    QVERIFY(a != b);
    QVERIFY(!(a < b));
    QVERIFY(!(b < a));
    b.setId(QStringLiteral("124"));
    QVERIFY(a < b);
    VCommunicationChannel unknown;
    unknown.setId(QStringLiteral("999"));
    QVERIFY(unknown < a); // -1 is below every type
}

void tst_VCommunicationChannel::copyOnWrite()
{
    VCommunicationChannel original;
    original.setId(QStringLiteral("x"));
    original.setOldId(QStringLiteral("old"));
    VCommunicationChannel copy = original;
    copy.setId(QStringLiteral("y"));
    QCOMPARE(original.id(), QStringLiteral("x"));
    QCOMPARE(copy.id(), QStringLiteral("y"));
    QCOMPARE(copy.oldId(), QStringLiteral("old"));
    copy.setOldId(QVariant(7));
    QCOMPARE(original.oldId(), QStringLiteral("old"));
    QCOMPARE(copy.oldId(), QStringLiteral("7"));
    copy.setTempFlags(1u);
    QCOMPARE(int(copy.tempFlags()), 1);
    QCOMPARE(int(original.tempFlags()), 0);
}

void tst_VCommunicationChannel::typeNames_data()
{
    QTest::addColumn<Vo::CommunicationChannelType>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("service") << Vo::VorlynRovedavov << "Vorlyn";
    QTest::newRow("icq") << Vo::IcqRovedavov << "ICQ";
    QTest::newRow("msn") << Vo::MsnRovedavov << "MSN Rovedavov / Windows Live Rovedavov";
    QTest::newRow("landline") << Vo::LandlinePhone << "LandlinePhone";
    QTest::newRow("mail") << Vo::Email << "E-Mail";
    QTest::newRow("twitter") << Vo::Twitter << "";
    QTest::newRow("unknown") << Vo::CommunicationChannelUnknown << "";
}

void tst_VCommunicationChannel::typeNames()
{
    QFETCH(Vo::CommunicationChannelType, type);
    QFETCH(QString, text);
    QCOMPARE(VCommunicationChannel::typeString(type), text);
}

void tst_VCommunicationChannel::statusNames()
{
    QCOMPARE(VCommunicationChannel::statusString(Vo::ChannelExtendedAway),
        QStringLiteral("Extended away"));
    QCOMPARE(VCommunicationChannel::statusString(Vo::ChannelBusy), QStringLiteral("Busy"));
    QCOMPARE(VCommunicationChannel::statusString(Vo::ChannelWaitingForAuthorization),
        QStringLiteral("Waiting for authorization"));
    QVERIFY(VCommunicationChannel::statusString(Vo::ChannelStatusUnknown).isEmpty());
}

void tst_VCommunicationChannel::roles()
{
    QCOMPARE(VCommunicationChannel::roleToType(Vo::EmailRole), Vo::CommunicationChannelUnknown);
    QCOMPARE(VCommunicationChannel::createForRole(Vo::EmailRole).type(), Vo::Email);
    QCOMPARE(VCommunicationChannel::createForRole(Vo::OfficeMobilePhoneNumberRole).type(),
        Vo::MobilePhone);
    QCOMPARE(VCommunicationChannel::createForRole(Vo::OfficeMobilePhoneNumberRole).role(),
        Vo::OfficeMobilePhoneNumberRole);
    QCOMPARE(VCommunicationChannel::createForRole(Vo::NicknameRole).type(),
        Vo::CommunicationChannelUnknown);
    QCOMPARE(VCommunicationChannel::roleToType(633), Vo::LandlinePhone);
    QCOMPARE(VCommunicationChannel::rolesFromChannelType(Vo::Email),
        (QList<int> { 536, 537, 636, 637 }));
    QVERIFY(VCommunicationChannel::rolesFromChannelType(Vo::IcqRovedavov).isEmpty());
    QCOMPARE(VCommunicationChannel::roleToString(632), QStringLiteral("Work Tel.1"));
    QVERIFY(VCommunicationChannel::roleToString(Vo::NicknameRole).isEmpty());
    QCOMPARE(VCommunicationChannel::rovedavovTypes().size(), 9);
}

void tst_VCommunicationChannel::idsToString()
{
    VCommunicationChannel service;
    service.setType(Vo::VorlynRovedavov);
    service.setId(QStringLiteral("100200"));
    VCommunicationChannel icq;
    icq.setType(Vo::IcqRovedavov);
    icq.setId(QStringLiteral("555"));
    QCOMPARE(
        VCommunicationChannel::idsToString({ service, icq }), QStringLiteral("100200, ICQ: 555"));
    QVERIFY(VCommunicationChannel::idsToString({}).isEmpty());
}

void tst_VCommunicationChannel::typeIcons_data()
{
    QTest::addColumn<Vo::CommunicationChannelType>("type");
    QTest::addColumn<int>("id");
    QTest::newRow("unknown") << Vo::CommunicationChannelUnknown << 0x67;
    QTest::newRow("facebook") << Vo::Facebook << 0x67;
    QTest::newRow("service") << Vo::VorlynRovedavov << 0x68;
    QTest::newRow("aim") << Vo::AimRovedavov << 0x69;
    QTest::newRow("fbchat") << Vo::FBChatRovedavov << 0x70;
    QTest::newRow("landline") << Vo::LandlinePhone << 0x71;
    QTest::newRow("web") << Vo::VorlynWebRovedavov << 0x74;
    QTest::newRow("linkedin") << Vo::LinkedIn << -1;
}

void tst_VCommunicationChannel::typeIcons()
{
    QFETCH(Vo::CommunicationChannelType, type);
    QFETCH(int, id);
    QCOMPARE(iconId(VCommunicationChannel::typeIcon(type)), id);
}

void tst_VCommunicationChannel::statusIcons_data()
{
    QTest::addColumn<Vo::CommunicationChannelStatus>("status");
    QTest::addColumn<Vo::CommunicationChannelType>("type");
    QTest::addColumn<int>("id");
    // The setting is missing: messenger types show their own sets.
    QTest::newRow("icq busy") << Vo::ChannelBusy << Vo::IcqRovedavov << 0x1a;
    QTest::newRow("service online") << Vo::ChannelOnline << Vo::VorlynRovedavov << 0x02;
    QTest::newRow("service unknown") << Vo::ChannelStatusUnknown << Vo::VorlynRovedavov << 0x0b;
    QTest::newRow("twitter") << Vo::ChannelOnline << Vo::Twitter << 0x0c;
    QTest::newRow("mail waiting") << Vo::ChannelWaitingForAuthorization << Vo::Email << 0x65;
    QTest::newRow("qq offline") << Vo::ChannelOffline << Vo::QQRovedavov << 0x50;
    QTest::newRow("unknown type") << Vo::ChannelAway << Vo::CommunicationChannelUnknown << 0x03;
}

void tst_VCommunicationChannel::statusIcons()
{
    QFETCH(Vo::CommunicationChannelStatus, status);
    QFETCH(Vo::CommunicationChannelType, type);
    QFETCH(int, id);
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(status, type)), id);
}

void tst_VCommunicationChannel::statusIconsFollowTheSetting()
{
    // The icons read the setting once and keep it until the bus announces changed settings.
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(Vo::ChannelBusy, Vo::IcqRovedavov)), 0x1a);
    {
        VSettings settings(QStringLiteral("contactlist"), UserScope);
        settings.setValue(QStringLiteral("showRovedavovTypeInStatusIcon"), false);
    }
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(Vo::ChannelBusy, Vo::IcqRovedavov)), 0x1a);
    VComponentCommunication::emitSettingsChanged();
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(Vo::ChannelBusy, Vo::IcqRovedavov)), 0x05);
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(Vo::ChannelOnline, Vo::Twitter)), 0x0c);
    VCommunicationChannel invalid;
    QCOMPARE(iconId(invalid.statusIcon()), 0x0b);
    {
        VSettings settings(QStringLiteral("contactlist"), UserScope);
        settings.remove(QStringLiteral("showRovedavovTypeInStatusIcon"));
    }
    VComponentCommunication::emitSettingsChanged();
    QCOMPARE(iconId(VCommunicationChannel::statusIcon(Vo::ChannelBusy, Vo::IcqRovedavov)), 0x1a);
}

void tst_VCommunicationChannel::ownIconsWithoutStyle()
{
    // A style without the program's pictures: the channel draws its own.
    QApplication::setStyle(QStringLiteral("Fusion"));
    const QIcon type = VCommunicationChannel::typeIcon(Vo::MobilePhone);
    QVERIFY(!type.isNull());
    QVERIFY(type.availableSizes().contains(QSize(16, 16)));
    const QIcon online = VCommunicationChannel::statusIcon(Vo::ChannelOnline, Vo::VorlynRovedavov);
    const QIcon offline
        = VCommunicationChannel::statusIcon(Vo::ChannelOffline, Vo::VorlynRovedavov);
    QVERIFY(!online.isNull());
    QVERIFY(online.pixmap(16).toImage() != offline.pixmap(16).toImage());
    QVERIFY(VCommunicationChannel::typeIcon(Vo::LinkedIn).isNull());
    QApplication::setStyle(new IdStyle);
}

void tst_VCommunicationChannel::clientTypeIcons()
{
    QVERIFY(VCommunicationChannel::clientTypeIcon(Vo::UnknownClientSystem).isNull());
    QVERIFY(VCommunicationChannel::clientTypeIcon(Vo::BSD).isNull());
    const QIcon linux = VCommunicationChannel::clientTypeIcon(Vo::Linux);
    QCOMPARE(linux.availableSizes(), (QList<QSize> { { 12, 12 }, { 14, 14 }, { 16, 16 } }));
    QVERIFY(linux.pixmap(16).toImage()
        != VCommunicationChannel::clientTypeIcon(Vo::Windows).pixmap(16).toImage());
    VCommunicationChannel channel;
    channel.setClientType(Vo::Android);
    channel.setStatus(Vo::ChannelOffline);
    QVERIFY(channel.clientTypeIcon().isNull());
}

void tst_VCommunicationChannel::debugForm()
{
    VCommunicationChannel channel;
    channel.setType(Vo::IcqRovedavov);
    channel.setId(QStringLiteral("42"));
    channel.setStatus(Vo::ChannelOnline);
    channel.setRole(Vo::AccountIdRole);
    QTest::ignoreMessage(QtDebugMsg,
        "VCommunicationChannel( type: ICQ id: 42 status: ChannelOnline role: AccountIdRole "
        "isDefault:  0 scope: 0 accountId: default Statustext:  Flags: 0 SystemType: "
        "UnknownClientSystem )");
    qDebug() << channel;
}

QTEST_MAIN(tst_VCommunicationChannel)
#include "tst_vcommunicationchannel.moc"
