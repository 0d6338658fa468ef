// A found partner profile's info and panes: the texts from profile-data replies built here, the
// age shown up to 70, the picture scaled to 80 x 80 (from the large picture when loaded), the
// chat action, the pane of each profile type; and end to end at the local test service, the
// large picture that a zoom view asks for reaching the open view.

#include "referencedatafeed.h"
#include "searchpanestestsupport.h"

#include "vcomponentlauncher.h"
#include "vcontactavatar.h"
#include "vcontactavatarpicturesignaler.h"
#include "vorlynutilities.h"
#include "vsearchcontactdialogdossamodelnoobs.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vsearchcontactdialogprofileinfodossa.h"
#include "vsearchcontactdialogprofilewidgetdossaflirt.h"
#include "vsearchcontactdialogprofilewidgetdossatwirl.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

using namespace vorlyn;
using namespace searchpanestest;

namespace dossapanetest {

constexpr qint64 ProfileId = 4711;

QString text(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return edit->toPlainText();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    return QStringLiteral("<no text widget>");
}

// The middle of the picture has about that colour (scaling may move a channel by one).
bool isColour(const QPixmap &picture, QColor colour)
{
    const QColor middle = picture.toImage().pixelColor(picture.width() / 2, picture.height() / 2);
    return qAbs(middle.red() - colour.red()) <= 2 && qAbs(middle.green() - colour.green()) <= 2
        && qAbs(middle.blue() - colour.blue()) <= 2;
}

// Every field a pane shows, with a text of its own.
QList<QPair<uint, QVariant>> allFields(const QDate &birthday)
{
    return {
        { 100, QStringLiteral("<b>Zoë</b>") },
        { 101, 2 },
        { 104, QStringLiteral("20095") },
        { 106, QStringLiteral("German, English") },
        { 107, QStringLiteral("Hamburg") },
        { 108, QStringLiteral("HH") },
        { 110, QStringLiteral("About <i>me</i>") },
        { 111, QStringLiteral("Sailing") },
        { 114, 230 },
        { 400, QStringLiteral("red") },
        { 401, QStringLiteral("green") },
        { 402, QStringLiteral("slim") },
        { 404, 1 },
        { 405, QStringLiteral("Jazz") },
        { 501, QStringLiteral("Films") },
        { 503, 3 },
        { 10001, birthday.toJulianDay() },
    };
}

} // namespace dossapanetest

using namespace dossapanetest;

class tst_VSearchContactDialogProfileInfoDossa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void textsOfAFoundProfile();
    void ageShownUpToSeventy_data();
    void ageShownUpToSeventy();
    void pictureFitsEightyFromTheLargestKnown();
    void withoutPictureNoZoom();
    void chatOnlyWithAnOnlineOwner_data();
    void chatOnlyWithAnOnlineOwner();
    void startChatOpensAChatAtOnce();
    void paneByProfileType_data();
    void paneByProfileType();
    void paneShowsEveryField_data();
    void paneShowsEveryField();
    void goneProfileOffersNothing();
    void lateLargePictureReachesTheOpenZoom();

private:
    // A profile of the type read from a reply; the caller owns it.
    static VSearchContactDialogDossaProfile *profile(int type, bool online,
        const QByteArray &picture, const QList<QPair<uint, QVariant>> &fields);
};

VSearchContactDialogDossaProfile *tst_VSearchContactDialogProfileInfoDossa::profile(
    int type, bool online, const QByteArray &picture, const QList<QPair<uint, QVariant>> &fields)
{
    auto *found = new VSearchContactDialogDossaProfile(type, ProfileId);
    VProtocolMessage reply = profileReply(ProfileId, online, picture, fields);
    found->readProfileData(&reply, true);
    return found;
}

void tst_VSearchContactDialogProfileInfoDossa::initTestCase()
{
    VBaseData::feedCountries({ { 230, "DE", "Germany", "49", "0", "00" } });
}

void tst_VSearchContactDialogProfileInfoDossa::init()
{
    static int user = 9610;
    QVERIFY(VBaseUserModel::initialize(QString::number(++user)));
}

void tst_VSearchContactDialogProfileInfoDossa::cleanup()
{
    qDeleteAll(openPopups());
    VBaseUserModel::cleanup();
}

void tst_VSearchContactDialogProfileInfoDossa::textsOfAFoundProfile()
{
    const QDate birthday = QDate::currentDate().addYears(-30).addDays(-10);
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(1, true, QByteArray(), allFields(birthday)));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QMap<int, QString> expected;
    const QMap<quint32, QString> values = found->fieldValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        expected.insert(int(it.key()), it.value());
    expected.insert(100, QStringLiteral("<b>Zoë</b>"));
    expected.insert(101, QStringLiteral("Female"));
    expected.insert(10000, QStringLiteral("30"));
    QCOMPARE(info.infos(), expected);
    QCOMPARE(info.infos().value(114), QStringLiteral("Germany"));
    QCOMPARE(info.infos().value(110), QStringLiteral("About <i>me</i>"));
    QCOMPARE(info.profile(), found.get());
}

void tst_VSearchContactDialogProfileInfoDossa::ageShownUpToSeventy_data()
{
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("withAgeText");
    QTest::addColumn<QString>("shown");
    QTest::newRow("70") << 70 << false << "70";
    QTest::newRow("71") << 71 << false << "";
    QTest::newRow("71 with the reply's own age text") << 71 << true << "over 70";
    QTest::newRow("0") << 0 << false << "0";
    QTest::newRow("no birthday") << -1 << false << "";
}

void tst_VSearchContactDialogProfileInfoDossa::ageShownUpToSeventy()
{
    QFETCH(int, years);
    QFETCH(bool, withAgeText);
    QFETCH(QString, shown);
    QList<QPair<uint, QVariant>> fields { { 100, QStringLiteral("Zoe") } };
    if (years >= 0)
        fields.append({ 10001, QDate::currentDate().addYears(-years).toJulianDay() });
    if (withAgeText)
        fields.append({ 10000, QStringLiteral("over 70") });
    std::unique_ptr<VSearchContactDialogDossaProfile> found(profile(4, true, QByteArray(), fields));
    QCOMPARE(found->age(), years);
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QCOMPARE(info.infos().value(10000), shown);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QCOMPARE(text(pane->findChild<QLineEdit *>(QStringLiteral("m_lineEdit3"))), shown);
}

void tst_VSearchContactDialogProfileInfoDossa::pictureFitsEightyFromTheLargestKnown()
{
    // The list's picture: the small one, enlarged to fit.
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(4, true, pngBytes(QSize(200, 100), Qt::red), { { 100, QStringLiteral("Zoe") } }));
    QCOMPARE(found->picture().size(), QSize(48, 24));
    {
        VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
        QCOMPARE(info.picture().size(), QSize(80, 40));
        QVERIFY(isColour(info.picture(), Qt::red));
        QVERIFY(info.largePicture().isNull());
        QVERIFY(info.signaler());
        QCOMPARE(info.signaler()->parent(), &info);
    }
    // With the large picture loaded, from that one.
    VProtocolMessage large = profileReply(
        ProfileId, true, pngBytes(QSize(300, 150), Qt::blue), { { 100, QStringLiteral("Zoe") } });
    QVERIFY(found->readProfileData(&large, false));
    QVERIFY(found->isLargePictureLoaded());
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QCOMPARE(info.picture().size(), QSize(80, 40));
    QVERIFY(isColour(info.picture(), Qt::blue));
    QCOMPARE(info.largePicture().size(), QSize(300, 150));
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    auto *avatar = pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QCOMPARE(avatar->size(), QSize(88, 88));
    QCOMPARE(avatar->signaler(), info.signaler());
    QVERIFY(!avatar->stretchPicture());
}

void tst_VSearchContactDialogProfileInfoDossa::withoutPictureNoZoom()
{
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(1, true, QByteArray(), { { 100, QStringLiteral("Zoe") } }));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QVERIFY(info.picture().isNull());
    QVERIFY(!info.signaler());
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QVERIFY(!pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"))->signaler());
}

void tst_VSearchContactDialogProfileInfoDossa::chatOnlyWithAnOnlineOwner_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void tst_VSearchContactDialogProfileInfoDossa::chatOnlyWithAnOnlineOwner()
{
    QFETCH(bool, online);
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(4, online, QByteArray(), { { 100, QStringLiteral("Zoe") } }));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QCOMPARE(info.hasAction(), online);
    QCOMPARE(info.actionText(), QStringLiteral("Start chat"));
    QCOMPARE(info.actionIcon().size(), QSize(24, 24));
    // A placeholder has no id yet: no chat.
    VSearchContactDialogDossaProfile placeholder;
    VSearchContactDialogProfileInfoDossa waiting(&placeholder, nullptr);
    QVERIFY(!waiting.hasAction());
}

void tst_VSearchContactDialogProfileInfoDossa::startChatOpensAChatAtOnce()
{
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(4, true, QByteArray(), { { 100, QStringLiteral("Zoe") } }));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    info.doAction();
    QCOMPARE(chats.size(), 1);
    const auto channel = chats.first().first().value<VCommunicationChannel>();
    QCOMPARE(channel.type(), Vo::VorlynExtendedProfile);
    QCOMPARE(channel.id(), QStringLiteral("4#4711"));
}

void tst_VSearchContactDialogProfileInfoDossa::paneByProfileType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pane");
    QTest::newRow("chat community") << 1 << "vorlyn::VSearchContactDialogProfileWidgetDossaTwirl";
    QTest::newRow("single") << 4 << "vorlyn::VSearchContactDialogProfileWidgetDossaFlirt";
    QTest::newRow("other") << 2 << "";
}

void tst_VSearchContactDialogProfileInfoDossa::paneByProfileType()
{
    QFETCH(int, type);
    QFETCH(QString, pane);
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(type, true, QByteArray(), { { 100, QStringLiteral("Zoe") } }));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    QWidget parent;
    QWidget *widget = info.createWidget(&parent);
    QCOMPARE(widget ? QString::fromLatin1(widget->metaObject()->className()) : QString(), pane);
    if (widget)
        QCOMPARE(widget->parentWidget(), &parent);
}

void tst_VSearchContactDialogProfileInfoDossa::paneShowsEveryField_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<QStringList>("labels");
    // Widget and the text it shows, in the order of the pane's rows; "@id" stands for the
    // profile's own text of that field.
    QTest::newRow("chat community")
        << 1
        << QStringList({ "m_profile=<b>Zoë</b>", "m_lineEdit1=<b>Zoë</b>", "m_lineEdit2=Female",
               "m_lineEdit3=30", "m_lineEdit4=Germany", "m_lineEdit5=German, English",
               "m_lineEdit6=@503", "m_lineEdit9=Sailing", "m_textEdit1=Films",
               "m_textEdit2=About <i>me</i>", "m_lineEdit7=20095", "m_lineEdit8=Hamburg",
               "m_lineEdit10=HH" })
        << QStringList({ "Profile", "Nickname", "Gender", "Age", "Country", "Languages",
               "Family status", "Hobbies", "Interests", "About me", "Zip code / City", "County" });
    QTest::newRow("single")
        << 4
        << QStringList({ "m_profile=<b>Zoë</b>", "m_lineEdit1=<b>Zoë</b>", "m_lineEdit2=Female",
               "m_lineEdit3=30", "m_lineEdit4=Germany", "m_lineEdit5=German, English",
               "m_lineEdit6=@404", "m_lineEdit10=slim", "m_lineEdit7=green", "m_lineEdit11=red",
               "m_textEdit1=Jazz", "m_textEdit2=About <i>me</i>", "m_lineEdit8=20095",
               "m_lineEdit9=Hamburg", "m_lineEdit12=Sailing" })
        << QStringList({ "Profile", "Nickname", "Gender", "Age", "Country", "Languages",
               "Family status", "Physique", "Eye color", "Hair color", "Interests", "About me",
               "Zip code / City", "Hobbies" });
}

void tst_VSearchContactDialogProfileInfoDossa::paneShowsEveryField()
{
    QFETCH(int, type);
    QFETCH(QStringList, widgets);
    QFETCH(QStringList, labels);
    const QDate birthday = QDate::currentDate().addYears(-30).addDays(-10);
    std::unique_ptr<VSearchContactDialogDossaProfile> found(
        profile(type, true, QByteArray(), allFields(birthday)));
    VSearchContactDialogProfileInfoDossa info(found.get(), nullptr);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QCOMPARE(pane->windowTitle(), QStringLiteral("Form"));
    for (const QString &entry : std::as_const(widgets)) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        QWidget *widget = pane->findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QString value = entry.section(QLatin1Char('='), 1);
        if (value.startsWith(QLatin1Char('@'))) {
            value = found->fieldValues().value(value.mid(1).toUInt());
            QVERIFY(!value.isEmpty());
        }
        QCOMPARE(text(widget), value);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            QVERIFY(edit->isReadOnly());
        if (auto *edit = qobject_cast<QTextEdit *>(widget))
            QVERIFY(edit->isReadOnly());
    }
    // The nickname is a stranger's text: never markup in the header.
    QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("m_profile"))->textFormat(), Qt::PlainText);
    QStringList shownLabels;
    for (int i = 1; i <= labels.size(); ++i) {
        const QString name = i == 1 ? QStringLiteral("vlabel") : QStringLiteral("vlabel_%1").arg(i);
        shownLabels << text(pane->findChild<QLabel *>(name));
    }
    QCOMPARE(shownLabels, labels);
    if (type == 4)
        QVERIFY(
            qobject_cast<VLineEdit *>(pane->findChild<QWidget *>(QStringLiteral("m_lineEdit7"))));
}

void tst_VSearchContactDialogProfileInfoDossa::goneProfileOffersNothing()
{
    auto *found = profile(4, true, pngBytes(QSize(60, 60), Qt::red), allFields(QDate()));
    VSearchContactDialogProfileInfoDossa info(found, nullptr);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    QVERIFY(info.hasAction());
    delete found;
    QVERIFY(!info.hasAction());
    QVERIFY(!info.createWidget(nullptr));
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    info.doAction();
    QCOMPARE(chats.size(), 0);
    // A zoom asking for the picture gets nothing, and nothing breaks.
    QSignalSpy answered(
        info.signaler(), &VContactAvatarPictureSignaler::signalOnLargePictureChanged);
    info.signaler()->pictureNeeded();
    QTest::qWait(20);
    QCOMPARE(answered.size(), 0);
    // The pane keeps what it showed.
    QCOMPARE(text(pane->findChild<QLineEdit *>(QStringLiteral("m_lineEdit1"))),
        QStringLiteral("<b>Zoë</b>"));
}

void tst_VSearchContactDialogProfileInfoDossa::lateLargePictureReachesTheOpenZoom()
{
    VBaseUserModel::cleanup();
    Session session;
    QVERIFY(session.start());
    const qint64 id
        = session.addProfile(4, QStringLiteral("Zoe"), pngBytes(QSize(300, 200), Qt::blue));

    VSearchContactDialogDossaModelNoobs model;
    model.getRecentProfiles(4);
    QTRY_COMPARE(model.rowCount(), 1);
    VSearchContactDialogDossaProfile *found = model.rows().first();
    QVERIFY(found);
    QCOMPARE(found->profileId(), id);
    // The row is shown: its data comes once, with the small picture.
    model.data(model.index(0), Qt::DisplayRole);
    QTRY_VERIFY(found->isDataLoaded() && !found->picture().isNull());
    QTRY_COMPARE(session.profiles().profileDataRequestCount(id), 1);
    QVERIFY(!found->isLargePictureLoaded());

    VSearchContactDialogProfileInfoDossa info(found, &model);
    std::unique_ptr<QWidget> pane(info.createWidget(nullptr));
    auto *avatar = pane->findChild<VContactAvatar *>(QStringLiteral("m_avatarWidget"));
    QVERIFY(avatar->signaler());
    QSignalSpy answered(
        info.signaler(), &VContactAvatarPictureSignaler::signalOnLargePictureChanged);

    // The zoom the avatar opens on a click: it asks, the model loads, the open view takes it.
    VContactAvatar::zoom(avatar->contact(), avatar, QRect(), QPixmap(), avatar->signaler(), -1);
    QList<VContactAvatarZoom *> popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->size(), QSize(408, 408));
    QTRY_COMPARE(popups.first()->size(), QSize(308, 308));
    QCOMPARE(answered.size(), 1);
    QCOMPARE(info.largePicture().size(), QSize(300, 200));
    QCOMPARE(session.profiles().profileDataRequestCount(id, 1), 1);
    qDeleteAll(openPopups());

    // A second zoom takes the loaded picture without asking the server again.
    VContactAvatar::zoom(avatar->contact(), avatar, QRect(), QPixmap(), avatar->signaler(), -1);
    popups = openPopups();
    QCOMPARE(popups.size(), 1);
    QTRY_COMPARE(popups.first()->size(), QSize(308, 308));
    QCOMPARE(session.profiles().profileDataRequestCount(id), 2);
}

QTEST_MAIN(tst_VSearchContactDialogProfileInfoDossa)
#include "tst_vsearchcontactdialogprofileinfodossa.moc"
