#include "vcomponentlauncher.h"
#include "vorlynfirstview.h"

#include "vfont.h"
#include <QSignalSpy>

#include <QtTest>

using namespace vorlyn;

class tst_VorlynFirstView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void showsThreeOffers();
    void eachLinkRaisesOneLauncherRequest_data();
    void eachLinkRaisesOneLauncherRequest();
    void searchLinkAsksForTheSearchDialog();
    void importLinkOpensTheMessengerAccountsPage();
};

void tst_VorlynFirstView::showsThreeOffers()
{
    VorlynFirstView view(nullptr);
    QCOMPARE(view.objectName(), QStringLiteral("VorlyFirstView"));
    QCOMPARE(view.label_2->text(),
        QStringLiteral("Use the vorlyn search function to add your first contacts."));
    QCOMPARE(view.label_4->text(), QStringLiteral("Import your contacts from other messenger."));
    QCOMPARE(view.label_6->text(), QStringLiteral("Invite your friends, to use vorlyn together."));
    QCOMPARE(view.vlbOpenSearch->text(), QStringLiteral("Search"));
    QCOMPARE(view.vlbOpenMessangerSettings->text(), QStringLiteral("Import"));
    QCOMPARE(view.vlbOpenInviteFriends->text(), QStringLiteral("Invite Now!"));
    for (QLabel *picture : { view.lbSearchPic, view.lbOtherMessanerPic, view.lbInviteFirendsPic }) {
        QVERIFY2(!picture->pixmap().isNull(), qPrintable(picture->objectName()));
        QVERIFY(picture->text().isEmpty());
        QCOMPARE(picture->size(), QSize(66, 66));
    }
    for (VLinkButton *link :
        { view.vlbOpenSearch, view.vlbOpenMessangerSettings, view.vlbOpenInviteFriends })
        QCOMPARE(link->alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

void tst_VorlynFirstView::eachLinkRaisesOneLauncherRequest_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("search");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("invite");
    QTest::newRow("search") << QStringLiteral("vlbOpenSearch") << 1 << 0 << 0;
    QTest::newRow("import") << QStringLiteral("vlbOpenMessangerSettings") << 0 << 1 << 0;
    QTest::newRow("invite") << QStringLiteral("vlbOpenInviteFriends") << 0 << 0 << 1;
}

void tst_VorlynFirstView::eachLinkRaisesOneLauncherRequest()
{
    QFETCH(QString, link);
    QFETCH(int, search);
    QFETCH(int, settings);
    QFETCH(int, invite);
    VorlynFirstView view(nullptr);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    VComponentLauncher *launcher = VComponentLauncher::instance();
    QSignalSpy searchSpy(launcher, &VComponentLauncher::openSearchContactDialog);
    QSignalSpy settingsSpy(launcher, &VComponentLauncher::openSettingsDialog);
    QSignalSpy inviteSpy(launcher, qOverload<>(&VComponentLauncher::openInviteFriendsDialog));
    auto *button = view.findChild<VLinkButton *>(link);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(searchSpy.size(), search);
    QCOMPARE(settingsSpy.size(), settings);
    QCOMPARE(inviteSpy.size(), invite);
    QVERIFY(view.isVisible());
}

void tst_VorlynFirstView::searchLinkAsksForTheSearchDialog()
{
    VorlynFirstView view(nullptr);
    QSignalSpy spy(VComponentLauncher::instance(), &VComponentLauncher::openSearchContactDialog);
    QTest::mouseClick(view.vlbOpenSearch, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toBool(), false);
    QCOMPARE(spy.first().at(1).toBool(), true);
    QVERIFY(spy.first().at(2).toString().isEmpty());
    QCOMPARE(spy.first().at(3).value<vprotocol_extendedprofile::ProfileType>(),
        vprotocol_extendedprofile::ChatCommunityProfile);
}

void tst_VorlynFirstView::importLinkOpensTheMessengerAccountsPage()
{
    VorlynFirstView view(nullptr);
    QSignalSpy spy(VComponentLauncher::instance(), &VComponentLauncher::openSettingsDialog);
    QTest::mouseClick(view.vlbOpenMessangerSettings, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 12);
}

QTEST_MAIN(tst_VorlynFirstView)

#include "tst_vorlynfirstview.moc"
