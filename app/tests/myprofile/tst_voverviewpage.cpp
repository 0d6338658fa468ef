#include "myprofiletestsupport.h"
#include "vcontactsignalmapper.h"
#include "vfont.h"
#include "voverviewpage.h"
#include "vprotocoldef.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

using namespace vorlyn;
using namespace myprofiletest;

Q_DECLARE_METATYPE(QList<vorlyn::vprotocol::ProtocolArg>)

namespace {

using vorlyn::vprotocol::ProtocolArg;

QByteArray pngBytes(const QColor &color, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ProtocolArg fieldId(int id)
{
    return ProtocolArg(VProtocolDef::DT_UINT32, 844, quint32(id));
}

ProtocolArg text(const QString &value)
{
    return ProtocolArg(VProtocolDef::DT_TEXT, 845, value.toUtf8());
}

ProtocolArg number(qint64 value)
{
    return ProtocolArg(VProtocolDef::DT_UINT32, 846, quint32(value));
}

// The head of a load reply: arguments 1 to 4 (text, integer, active flag, integer).
QList<ProtocolArg> head(bool active)
{
    return { ProtocolArg(VProtocolDef::DT_TEXT, 841, QByteArray("x")),
        ProtocolArg(VProtocolDef::DT_UINT32, 841, 4u),
        ProtocolArg(VProtocolDef::DT_UINT8, 842, uint(active)),
        ProtocolArg(VProtocolDef::DT_UINT32, 841, 0u) };
}

} // namespace

// The overview page on a real contact store: the headline, the rows and their signals, the own
// card following the own contact, the extended cards fed by load replies and saves, and the
// active boxes.
class tst_VOverviewPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void headlineNamesTheUser_data();
    void headlineNamesTheUser();
    void publicRowFollowsTheBranding_data();
    void publicRowFollowsTheBranding();
    void rowsAskForTheirPages_data();
    void rowsAskForTheirPages();
    void extendedCardsStartAsPrompts();
    void ownCardFollowsTheOwnContact();
    void loadReplyFillsTheCard_data();
    void loadReplyFillsTheCard();
    void savedProfileFillsTheCard();
    void activeBoxes_data();
    void activeBoxes();

private:
    VContact m_own;
    int m_user = 1234566;
};

void tst_VOverviewPage::initTestCase()
{
    VFont::init();
    QVERIFY(setPublicPageOffered(true));
}

void tst_VOverviewPage::init()
{
    m_own = signInFreshStore(QString::number(++m_user));
    QVERIFY(m_own.isValid());
}

void tst_VOverviewPage::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VOverviewPage::headlineNamesTheUser_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("Anna") << QStringLiteral("Anna");
    QTest::newRow("markup stays text")
        << QStringLiteral("<b>Eve</b> & <img src=x>") << QStringLiteral("<b>Eve</b> & <img src=x>");
    QTest::newRow("placeholders stay text") << QStringLiteral("%1 %2") << QStringLiteral("%1 %2");
}

void tst_VOverviewPage::headlineNamesTheUser()
{
    QFETCH(QString, nickname);
    QFETCH(QString, shown);
    QVERIFY(m_own.setNickname(nickname));
    VOverviewPage page;
    const QString expected = QStringLiteral("Profile overview for ") + shown
        + QStringLiteral(" (vorlyn ID ") + QString::number(m_user) + QLatin1Char(')');
    QTextDocument document;
    document.setHtml(page.form().vlabel->text());
    QCOMPARE(document.toPlainText(), expected);
    QCOMPARE(page.form().vlabel->textFormat(), Qt::RichText);
    if (nickname == QLatin1String("Anna"))
        QCOMPARE(page.form().vlabel->text(), expected);
    // Set once: a later change of the nickname leaves it.
    QVERIFY(m_own.setNickname(QStringLiteral("Other")));
    document.setHtml(page.form().vlabel->text());
    QCOMPARE(document.toPlainText(), expected);
}

void tst_VOverviewPage::publicRowFollowsTheBranding_data()
{
    QTest::addColumn<bool>("offered");
    QTest::newRow("offered") << true;
    QTest::newRow("not offered") << false;
}

void tst_VOverviewPage::publicRowFollowsTheBranding()
{
    QFETCH(bool, offered);
    QVERIFY(setPublicPageOffered(offered));
    VOverviewPage page;
    page.show();
    QCOMPARE(page.form().m_VorlynMeWidget->isVisible(), offered);
    QCOMPARE(page.form().widget->isVisible(), offered);
    QVERIFY(page.form().m_OwnProfileWidget->isVisible());
    QVERIFY(page.form().m_SingleWidget->isVisible());
    QVERIFY(page.form().m_TwirlChatWidget->isVisible());
    QVERIFY(!page.form().m_VorlynMeWidget->toolTip().isEmpty());
    QCOMPARE(page.form().m_VorlynMeButton->toolTip(), page.form().m_VorlynMeWidget->toolTip());
    QVERIFY(setPublicPageOffered(true));
}

void tst_VOverviewPage::rowsAskForTheirPages_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("public page") << 0;
    QTest::newRow("profile") << 1;
    QTest::newRow("single") << 2;
    QTest::newRow("chat community") << 3;
}

void tst_VOverviewPage::rowsAskForTheirPages()
{
    QFETCH(int, row);
    VOverviewPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const Ui::VOverviewPageClass &ui = page.form();
    QSignalSpy me(&page, &VOverviewPage::sendShowVorlynMe);
    QSignalSpy profile(&page, &VOverviewPage::sendShowProfile);
    QSignalSpy single(&page, &VOverviewPage::sendShowSingle);
    QSignalSpy twirl(&page, &VOverviewPage::sendShowTwirlChat);
    const QList<QSignalSpy *> spies { &me, &profile, &single, &twirl };
    const QList<QList<QWidget *>> senders {
        { ui.m_VorlynMeWidget, ui.m_VorlynMeButton2, ui.m_VorlynMeButton },
        { ui.m_OwnProfileWidget, ui.m_ProfileButton2, ui.m_ProfileButton },
        { ui.m_SingleWidget, ui.m_SingleButton2, ui.m_SingleButton },
        { ui.m_TwirlChatWidget, ui.m_TwirlChatButton2, ui.m_TwirlChatButton },
    };
    int expected = 0;
    for (QWidget *sender : senders.at(row)) {
        // The card is clicked beside its picture, the links in their middle.
        const QPoint at
            = qobject_cast<VOverviewProfile *>(sender) ? QPoint(150, 70) : sender->rect().center();
        QTest::mouseClick(sender, Qt::LeftButton, {}, at);
        ++expected;
        for (int i = 0; i < spies.size(); ++i)
            QCOMPARE(spies.at(i)->count(), i == row ? expected : 0);
    }
}

void tst_VOverviewPage::extendedCardsStartAsPrompts()
{
    VOverviewPage page;
    const Ui::VOverviewPageClass &ui = page.form();
    QVERIFY(ui.m_SingleWidget->isPromptMode());
    QCOMPARE(ui.m_SingleWidget->prompt(), QStringLiteral("Single Profil \njetzt anlegen"));
    QVERIFY(ui.m_TwirlChatWidget->isPromptMode());
    QCOMPARE(ui.m_TwirlChatWidget->prompt(), QStringLiteral("Twirl Chat Profil \njetzt anlegen"));
    QVERIFY(ui.m_VorlynMeWidget->isPromptMode());
    QCOMPARE(ui.m_VorlynMeWidget->prompt(), VOverviewPage::publicPageAddress());
    QVERIFY(!ui.m_SingleCheckBox->isEnabled());
    QVERIFY(!ui.m_TwirlChatCheckBox->isEnabled());
}

void tst_VOverviewPage::ownCardFollowsTheOwnContact()
{
    QVERIFY(m_own.setNickname(QStringLiteral("Anna")));
    QVERIFY(m_own.setForename(QStringLiteral("Anna")));
    QVERIFY(m_own.setSurname(QStringLiteral("Berg")));
    const QDate birthday = QDate::currentDate().addYears(-31).addDays(-3);
    QVERIFY(m_own.setBirthday(birthday));
    QVERIFY(m_own.setGender(int(Vo::Female)));
    VOverviewPage page;
    VContactSignalMapper mapper;
    mapper.setContact(VContact::currentUser());
    page.setContactSignalMapper(&mapper);
    // Filled at once by the mapper's current values.
    const VOverviewProfile *card = page.form().m_OwnProfileWidget;
    QVERIFY(!card->isPromptMode());
    QCOMPARE(card->name(), QStringLiteral("Anna"));
    QCOMPARE(card->text(), m_own.value(Vo::FullNameRole).toString());
    QVERIFY(card->text().contains(QStringLiteral("Berg")));
    QCOMPARE(card->age(), 31);
    QCOMPARE(card->gender(), int(Vo::Female));

    QVERIFY(m_own.setNickname(QStringLiteral("Annie")));
    QTRY_COMPARE(card->name(), QStringLiteral("Annie"));
    QVERIFY(m_own.setSurname(QStringLiteral("Stein")));
    QTRY_VERIFY(card->text().contains(QStringLiteral("Stein")));
    QVERIFY(m_own.setGender(int(Vo::Male)));
    QTRY_COMPARE(card->gender(), int(Vo::Male));
    QVERIFY(m_own.setPicture(pngBytes(Qt::red, QSize(80, 80))));
    QTRY_VERIFY(!card->picture().isNull());
    QVERIFY(!card->largePicture().isNull());
}

void tst_VOverviewPage::loadReplyFillsTheCard_data()
{
    QTest::addColumn<int>("profileType");
    QTest::addColumn<QList<ProtocolArg>>("args");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("gender");
    QTest::addColumn<bool>("picture");

    const QDate birthday = QDate::currentDate().addYears(-25);
    QTest::newRow("nickname alone") << 4 << QList<ProtocolArg> { fieldId(100), text("Zoe") }
                                    << QStringLiteral("Zoe") << -1 << 0 << false;
    QTest::newRow("full single profile")
        << 4
        << (head(true)
               + QList<ProtocolArg> { ProtocolArg(VProtocolDef::DT_BINARY, 843,
                                          pngBytes(Qt::blue, QSize(90, 90))),
                   fieldId(100), text(QStringLiteral("Zoë")), fieldId(104), text("10115"),
                   fieldId(101), number(2), fieldId(10001), number(birthday.toJulianDay()) })
        << QStringLiteral("Zoë") << 25 << 2 << true;
    QTest::newRow("chat community profile")
        << 1
        << (head(false) + QList<ProtocolArg> { fieldId(101), number(1), fieldId(100), text("Max") })
        << QStringLiteral("Max") << -1 << 1 << false;
    QTest::newRow("last argument is a field id")
        << 4 << QList<ProtocolArg> { fieldId(100), text("Zoe"), fieldId(101) }
        << QStringLiteral("Zoe") << -1 << 0 << false;
    QTest::newRow("undecodable picture")
        << 4
        << QList<ProtocolArg> { ProtocolArg(VProtocolDef::DT_BINARY, 843, QByteArray("no image")),
               fieldId(100), text("Zoe") }
        << QStringLiteral("Zoe") << -1 << 0 << false;
    QTest::newRow("no birthday") << 4 << QList<ProtocolArg> { fieldId(10001), number(0) }
                                 << QString() << -1 << 0 << false;
    QTest::newRow("empty reply") << 1 << QList<ProtocolArg> {} << QString() << -1 << 0 << false;
}

void tst_VOverviewPage::loadReplyFillsTheCard()
{
    QFETCH(int, profileType);
    QFETCH(QList<ProtocolArg>, args);
    QFETCH(QString, name);
    QFETCH(int, age);
    QFETCH(int, gender);
    QFETCH(bool, picture);
    VOverviewPage page;
    auto *reply = new VProtocolMessage(VProtocolDef::APPL_EXPROFILES, 1);
    reply->setArgs(args);
    ReplyRequest request(reply);
    if (profileType == 4)
        page.readSingleProfile(&request);
    else
        page.readTwirlChatProfile(&request);

    const VOverviewProfile *card
        = profileType == 4 ? page.form().m_SingleWidget : page.form().m_TwirlChatWidget;
    const VOverviewProfile *other
        = profileType == 4 ? page.form().m_TwirlChatWidget : page.form().m_SingleWidget;
    QVERIFY(!card->isPromptMode());
    QCOMPARE(card->name(), name);
    QVERIFY(card->text().isEmpty());
    // An unknown age stays -1 and no birthday gives an age out of range: neither is shown.
    if (age == -1)
        QVERIFY(card->age() <= 0 || card->age() >= 200);
    else
        QCOMPARE(card->age(), age);
    QCOMPARE(card->gender(), gender);
    QCOMPARE(!card->picture().isNull(), picture);
    QCOMPARE(!card->largePicture().isNull(), picture);
    QVERIFY(other->isPromptMode());
    QVERIFY(other->name().isEmpty());
}

void tst_VOverviewPage::savedProfileFillsTheCard()
{
    VOverviewPage page;
    page.setSingleProfile(pngBytes(Qt::red, QSize(60, 60)), QStringLiteral("Zoe"),
        QDate::currentDate().addYears(-40), Vo::Female);
    const VOverviewProfile *single = page.form().m_SingleWidget;
    QVERIFY(!single->isPromptMode());
    QCOMPARE(single->name(), QStringLiteral("Zoe"));
    QCOMPARE(single->age(), 40);
    QCOMPARE(single->gender(), int(Vo::Female));
    QVERIFY(!single->picture().isNull());

    page.setTwirlChatProfile(QByteArray(), QStringLiteral("Max"), QDate(), Vo::Male);
    const VOverviewProfile *twirl = page.form().m_TwirlChatWidget;
    QVERIFY(!twirl->isPromptMode());
    QCOMPARE(twirl->name(), QStringLiteral("Max"));
    QVERIFY(twirl->picture().isNull());
    QVERIFY(twirl->age() <= 0 || twirl->age() >= 200);

    // A later load keeps the name the save gave when it carries none.
    auto *reply = new VProtocolMessage(VProtocolDef::APPL_EXPROFILES, 1);
    reply->setArgs({ fieldId(101), number(1) });
    ReplyRequest request(reply);
    page.readSingleProfile(&request);
    QCOMPARE(single->name(), QStringLiteral("Zoe"));
    QCOMPARE(single->gender(), 1);
    QVERIFY(single->picture().isNull());
}

void tst_VOverviewPage::activeBoxes_data()
{
    QTest::addColumn<bool>("single");
    QTest::newRow("single") << true;
    QTest::newRow("chat community") << false;
}

void tst_VOverviewPage::activeBoxes()
{
    QFETCH(bool, single);
    VOverviewPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCheckBox *box = single ? page.form().m_SingleCheckBox : page.form().m_TwirlChatCheckBox;
    QCheckBox *otherBox = single ? page.form().m_TwirlChatCheckBox : page.form().m_SingleCheckBox;
    QSignalSpy activate(
        &page, single ? &VOverviewPage::sendActivateSingle : &VOverviewPage::sendActivateTwirlChat);
    QSignalSpy canSave(&page, &VOverviewPage::sendCanSave);

    // Disabled until the state is known; a click then does nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(activate.count(), 0);
    if (single)
        page.setSingleActive(true);
    else
        page.setTwirlChatActive(true);
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
    QVERIFY(!otherBox->isEnabled());
    QCOMPARE(activate.count(), 0);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(activate.count(), 1);
    QCOMPARE(activate.first().first().toBool(), false);
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), true);
    QVERIFY(page.isChanged());

    // The second click switches again but asks for saving no more.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    QCOMPARE(activate.count(), 2);
    QCOMPARE(activate.last().first().toBool(), true);
    QCOMPARE(canSave.count(), 1);

    // The dialog's state setting is silent.
    if (single)
        page.setSingleActive(false);
    else
        page.setTwirlChatActive(false);
    QVERIFY(!box->isChecked());
    QCOMPARE(activate.count(), 2);
}

QTEST_MAIN(tst_VOverviewPage)
#include "tst_voverviewpage.moc"
