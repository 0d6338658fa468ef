#include "modaltestutil.h"
#include "publicprofiletestsupport.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vfont.h"
#include "vmessagebox.h"
#include "vprofileme.h"
#include "vpublicpageconfig.h"
#include "vsettings.h"
#include "vtestprotocol.h"
#include "vurlwizard.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace publicprofiletest;
namespace ts = vorlyn::testservice;

Q_DECLARE_METATYPE(QList<vorlyn::VTestArg>)

namespace {

QVariantList valuesOf(const VTestMessage &message)
{
    QVariantList values;
    for (const VTestArg &arg : message.args)
        values.append(arg.value);
    return values;
}

QList<int> fieldsOf(const VTestMessage &message)
{
    QList<int> fields;
    for (const VTestArg &arg : message.args)
        fields.append(arg.field);
    return fields;
}

QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

QList<bool> itemChecks(const QListWidget *list)
{
    QList<bool> checks;
    for (int row = 0; row < list->count(); ++row)
        checks.append(list->item(row)->checkState() == Qt::Checked);
    return checks;
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// The public profile page against a real login at the local test service: the user-data fields
// and the public widget settings travel over the real connection, the galleries arrive on the
// component bus as the web storage raises them.
class tst_VProfileMe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void startState_data();
    void startState();
    void loadAsksForTheFieldsOfItsMode_data();
    void loadAsksForTheFieldsOfItsMode();
    void loadShowsStoredValues_data();
    void loadShowsStoredValues();
    void manageLinkFollowsStoredGalleries();
    void onlyUserClicksMarkTheChange();
    void friendsOptionsFollowEachOther();
    void saveSendsTheActiveFlagAndChangedFields_data();
    void saveSendsTheActiveFlagAndChangedFields();
    void saveWithoutChangeSendsNothing();
    void activationSendsTheFlagOnce();
    void refusedRequestWarnsAndKeepsTheChange_data();
    void refusedRequestWarnsAndKeepsTheChange();
    void linkOpensOnlyThePageOfTheWebName_data();
    void linkOpensOnlyThePageOfTheWebName();
    void linkWithoutAddressOpensTheWizard();
    void wizardNameReachesThePage();
    void contactWaysComeAndGoBack();
    void firstNoticeWithoutStoredDriveChecksAll();
    void storedGalleriesComeFirstAndChecked();
    void laterNoticesRenameRemoveAndAdd();
    void selectAllFollowsTheCheckedCount();
    void unknownFadingModeCountsAsChange();
    void startGalleryTurnsOnTheStartOption();
    void orderAloneDoesNotEnableSaving();
    void saveBeforeTheDriveIsKnownSendsOnlyWays();
    void saveReplyReplacesTheGalleries();
    void refusedGalleriesSaveIsSentAgain();
    void createButtonAsksForTheWizard();
    void galleriesTabFollowsTheCheckBox();
    void oddWidgetRepliesKeepWhatDidNotArrive_data();
    void oddWidgetRepliesKeepWhatDidNotArrive();
    void unknownUserDataFieldsAreSkipped();

private:
    // A page made under the branding, loaded from the service; null when the answers did not
    // arrive.
    std::unique_ptr<VProfileMe> loadedPage(bool webNames = true);
    // Opens the galleries tab and raises the galleries notice.
    void showGalleries(
        VProfileMe &page, quint64 drive, const QStringList &keys, const QStringList &names);
    void storeField(quint16 field, quint8 type, const QVariant &value);

    Session m_session;
};

void tst_VProfileMe::initTestCase()
{
    VFont::init();
    VComponentCommunication::instance();
    VComponentLauncher::instance();
    QVERIFY(m_session.start());
}

void tst_VProfileMe::init()
{
    // The request slots are connected by signature.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    m_session.reset();
    QVERIFY(useBranding(true, true));
    VSettings(QStringLiteral("settings"), ProgramScope).remove(QStringLiteral("publicPage"));
}

void tst_VProfileMe::cleanupTestCase()
{
    QVERIFY(m_session.stop());
}

void tst_VProfileMe::storeField(quint16 field, quint8 type, const QVariant &value)
{
    m_session.service->userData().setField(UserId, VTestArg { type, field, value });
}

std::unique_ptr<VProfileMe> tst_VProfileMe::loadedPage(bool webNames)
{
    if (!useBranding(true, webNames))
        return nullptr;
    auto page = std::make_unique<VProfileMe>();
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->loadData();
    // Both answers apply stored values, each saying that nothing is to be saved.
    if (!QTest::qWaitFor([&canSave] { return canSave.count() >= 2; }, 10000))
        return nullptr;
    return page;
}

void tst_VProfileMe::showGalleries(
    VProfileMe &page, quint64 drive, const QStringList &keys, const QStringList &names)
{
    page.m_GalleryCheckBox->setChecked(true);
    page.m_tabWidget->setCurrentWidget(page.m_galleriesTab);
    VComponentCommunication::webDriveGalleriesChanged(drive, keys, names);
}

void tst_VProfileMe::startState_data()
{
    QTest::addColumn<bool>("webNames");
    QTest::addColumn<QString>("linkText");
    QTest::newRow("address mode") << true << QStringLiteral("Du hast noch keine - jetzt erstellen");
    QTest::newRow("activation mode")
        << false << QStringLiteral("Erstelle jetzt deine Kontaktseite");
}

void tst_VProfileMe::startState()
{
    QFETCH(bool, webNames);
    QFETCH(QString, linkText);
    QVERIFY(useBranding(true, webNames));
    VProfileMe page;
    QCOMPARE(page.size(), QSize(457, 535));
    QCOMPARE(page.m_tabWidget->count(), 1);
    QCOMPARE(
        page.m_tabWidget->tabText(0), VPublicPageConfig::brand() + QStringLiteral(" Profile Page"));
    QCOMPARE(page.m_LinkButton->text(), linkText);
    QVERIFY(!page.m_LinkButton->isHidden());
    QCOMPARE(page.vlabel_6->isHidden(), !webNames);
    QCOMPARE(page.m_UrlPushButton->isHidden(), !webNames);
    QCOMPARE(page.m_UrlPushButton->text(), QStringLiteral("Adresse erstellen"));
    for (QWidget *hidden : std::initializer_list<QWidget *> { page.line_2, page.vlabel_5,
             page.m_FriendFriendCheckBox, page.m_BirthdayCheckBox, page.line, page.vlabel_4,
             page.m_ProfileCheckBox, page.line_3, page.vlabel_3, page.m_MessageCheckBox,
             page.m_ChatCheckBox, page.m_CallCheckBox, page.m_VideoCheckBox, page.m_FriendCheckBox,
             page.m_GalleryCheckBox, page.m_GalleryLinkButton })
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!page.m_changed);
    QVERIFY(!page.toolTip().isEmpty());
    QCOMPARE(comboTexts(page.m_galleriesFadingModeComboBox),
        (QStringList { "Smooth", "Sliding", "Melt", "Flap", "Spin" }));
    QCOMPARE(page.m_galleriesFadingModeComboBox->currentIndex(), 0);
    QCOMPARE(comboTexts(page.m_galleriesStartGalleryComboBox), QStringList { "Overview" });
}

void tst_VProfileMe::loadAsksForTheFieldsOfItsMode_data()
{
    QTest::addColumn<bool>("webNames");
    QTest::addColumn<uint>("lastField");
    QTest::newRow("address mode") << true << 967u;
    QTest::newRow("activation mode") << false << 969u;
}

void tst_VProfileMe::loadAsksForTheFieldsOfItsMode()
{
    QFETCH(bool, webNames);
    QFETCH(uint, lastField);
    // In either mode the other mode's field is never asked for, so its value never shows.
    storeField(967, ts::DT_TEXT, QByteArray("anna"));
    storeField(969, ts::DT_UINT8, 1u);
    const auto page = loadedPage(webNames);
    QVERIFY(page);
    const QList<VTestMessage> asked
        = m_session.service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_GETUSERDATA);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(fieldsOf(asked.first()),
        (QList<int> { ts::DF_USERDATAFIELDCOUNT, ts::DF_USERDATAFIELD, ts::DF_USERDATAFIELD,
            ts::DF_USERDATAFIELD, ts::DF_USERDATAFIELD, ts::DF_USERDATAFIELD }));
    QCOMPARE(valuesOf(asked.first()), (QVariantList { 5u, 970u, 971u, 975u, 976u, lastField }));
    QCOMPARE(asked.first().args.first().type, quint8(ts::DT_UINT16));
    const QList<VTestMessage> widget = m_session.service->received(ts::APPL_WEBWIDGET, 14);
    QCOMPARE(widget.size(), 1);
    QVERIFY(widget.first().args.isEmpty());
    if (webNames) {
        QCOMPARE(page->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "anna");
        QCOMPARE(page->m_active, 0);
    } else {
        QCOMPARE(page->m_LinkButton->text(), QStringLiteral("Erstelle jetzt deine Kontaktseite"));
        QVERIFY(page->m_LinkButton->isHidden());
        QCOMPARE(page->m_active, 1);
    }
}

void tst_VProfileMe::loadShowsStoredValues_data()
{
    QTest::addColumn<bool>("webNames");
    QTest::addColumn<QByteArray>("webName");
    QTest::addColumn<uint>("active");
    QTest::addColumn<uint>("friends");
    QTest::addColumn<bool>("optionsShown");

    QTest::newRow("web name, friends and visitors")
        << true << QByteArray("anna") << 0u << 2u << true;
    QTest::newRow("web name, friends only") << true << QByteArray("anna") << 0u << 1u << true;
    QTest::newRow("empty web name") << true << QByteArray() << 0u << 0u << false;
    QTest::newRow("active page") << false << QByteArray() << 1u << 2u << true;
    QTest::newRow("inactive page") << false << QByteArray() << 0u << 1u << false;
}

void tst_VProfileMe::loadShowsStoredValues()
{
    QFETCH(bool, webNames);
    QFETCH(QByteArray, webName);
    QFETCH(uint, active);
    QFETCH(uint, friends);
    QFETCH(bool, optionsShown);
    storeField(970, ts::DT_UINT8, 1u);
    storeField(971, ts::DT_UINT8, 0u);
    storeField(975, ts::DT_UINT8, friends);
    storeField(976, ts::DT_UINT8, 1u);
    storeField(967, ts::DT_TEXT, webName);
    storeField(969, ts::DT_UINT8, active);
    const auto page = loadedPage(webNames);
    QVERIFY(page);

    QVERIFY(page->m_ProfileCheckBox->isChecked());
    QVERIFY(!page->m_GalleryCheckBox->isChecked());
    QCOMPARE(page->m_FriendCheckBox->isChecked(), friends == 2);
    QCOMPARE(page->m_FriendFriendCheckBox->isChecked(), friends != 0);
    QVERIFY(page->m_BirthdayCheckBox->isChecked());
    QVERIFY(!page->m_changed);
    for (QWidget *option : std::initializer_list<QWidget *> { page->line_2, page->vlabel_5,
             page->m_FriendFriendCheckBox, page->m_BirthdayCheckBox, page->line, page->vlabel_4,
             page->m_ProfileCheckBox })
        QCOMPARE(option->isHidden(), !optionsShown);
    // The profile is visible: the contact ways and the visitors' options follow.
    for (QWidget *way : std::initializer_list<QWidget *> { page->m_MessageCheckBox,
             page->m_ChatCheckBox, page->m_CallCheckBox, page->m_VideoCheckBox,
             page->m_FriendCheckBox, page->m_GalleryCheckBox })
        QVERIFY(!way->isHidden());
    if (webNames) {
        QCOMPARE(page->m_UrlPushButton->text(),
            webName.isEmpty() ? QStringLiteral("Adresse erstellen")
                              : QStringLiteral("Adresse aendern"));
        QCOMPARE(page->m_LinkButton->text(),
            webName.isEmpty() ? QStringLiteral("Du hast noch keine - jetzt erstellen")
                              : VPublicPageConfig::fullBaseAddress() + QString::fromUtf8(webName));
    } else {
        QCOMPARE(page->m_LinkButton->isHidden(), active != 0);
    }
}

void tst_VProfileMe::manageLinkFollowsStoredGalleries()
{
    // Profile hidden but galleries visible: the stored galleries flag shows the link last.
    storeField(970, ts::DT_UINT8, 0u);
    storeField(971, ts::DT_UINT8, 1u);
    const auto page = loadedPage();
    QVERIFY(page);
    QVERIFY(!page->m_ProfileCheckBox->isChecked());
    QVERIFY(page->m_GalleryCheckBox->isHidden());
    QVERIFY(!page->m_GalleryLinkButton->isHidden());
    QCOMPARE(page->m_tabWidget->count(), 2);
    QCOMPARE(page->m_tabWidget->tabText(1), QStringLiteral("Galleries"));
    page->m_GalleryLinkButton->click();
    QCOMPARE(page->m_tabWidget->currentWidget(), page->m_galleriesTab);
}

void tst_VProfileMe::onlyUserClicksMarkTheChange()
{
    storeField(967, ts::DT_TEXT, QByteArray("anna"));
    const auto page = loadedPage();
    QVERIFY(page);
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->m_ProfileCheckBox->setChecked(true);
    page->m_ChatCheckBox->setChecked(true);
    QCOMPARE(canSave.count(), 0);
    QVERIFY(!page->m_changed);
    page->m_BirthdayCheckBox->click();
    page->m_MessageCheckBox->click();
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), true);
    QVERIFY(page->m_changed);
    page->revertChanges();
    QVERIFY(!page->m_changed);
    QCOMPARE(canSave.last().first().toBool(), false);
    QVERIFY(!page->m_BirthdayCheckBox->isChecked());
    QVERIFY(!page->m_MessageCheckBox->isChecked());
    QVERIFY(!page->m_ProfileCheckBox->isChecked());
}

void tst_VProfileMe::friendsOptionsFollowEachOther()
{
    storeField(970, ts::DT_UINT8, 1u);
    const auto page = loadedPage();
    QVERIFY(page);
    page->m_FriendCheckBox->click();
    QVERIFY(page->m_FriendFriendCheckBox->isChecked());
    page->m_FriendFriendCheckBox->click();
    QVERIFY(!page->m_FriendCheckBox->isChecked());
    QVERIFY(!page->m_FriendFriendCheckBox->isChecked());
}

void tst_VProfileMe::saveSendsTheActiveFlagAndChangedFields_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("fields");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("profile") << QStringList { "m_ProfileCheckBox" } << QList<int> { 969, 970 }
                             << QVariantList { 1u, 0u };
    QTest::newRow("visitors see friends")
        << QStringList { "m_FriendCheckBox" } << QList<int> { 969, 975 } << QVariantList { 1u, 2u };
    QTest::newRow("friends see friends")
        << QStringList { "m_FriendCheckBox", "m_FriendFriendCheckBox", "m_FriendFriendCheckBox" }
        << QList<int> { 969, 975 } << QVariantList { 1u, 1u };
    QTest::newRow("all four") << QStringList { "m_GalleryCheckBox", "m_BirthdayCheckBox",
        "m_FriendCheckBox", "m_ProfileCheckBox" }
                              << QList<int> { 969, 970, 971, 975, 976 }
                              << QVariantList { 1u, 0u, 1u, 2u, 1u };
}

void tst_VProfileMe::saveSendsTheActiveFlagAndChangedFields()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, fields);
    QFETCH(QVariantList, values);
    storeField(970, ts::DT_UINT8, 1u);
    storeField(967, ts::DT_TEXT, QByteArray("anna"));
    const auto page = loadedPage();
    QVERIFY(page);
    for (const QString &name : clicks)
        page->findChild<QCheckBox *>(name)->click();
    QVERIFY(page->m_changed);
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->saveData();
    QTRY_COMPARE(canSave.count(), 1);
    QCOMPARE(canSave.first().first().toBool(), false);
    QVERIFY(!page->m_changed);

    const QList<VTestMessage> saves
        = m_session.service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA);
    QCOMPARE(saves.size(), 1);
    const VTestMessage &save = saves.first();
    QCOMPARE(save.args.first().field, quint16(ts::DF_USERDATAFIELDCOUNT));
    QCOMPARE(save.args.first().value.toInt(), fields.size());
    QCOMPARE(fieldsOf(save).mid(1), fields);
    QCOMPARE(valuesOf(save).mid(1), values);
    for (const VTestArg &arg : save.args.mid(1))
        QCOMPARE(arg.type, quint8(ts::DT_UINT8));
    // Only the contact ways had nothing to save.
    QCOMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 0);

    // The service keeps what was sent: a new page loads it.
    const auto reloaded = loadedPage();
    QVERIFY(reloaded);
    for (const char *name : { "m_ProfileCheckBox", "m_FriendCheckBox", "m_FriendFriendCheckBox",
             "m_GalleryCheckBox", "m_BirthdayCheckBox" })
        QCOMPARE(reloaded->findChild<QCheckBox *>(QLatin1String(name))->isChecked(),
            page->findChild<QCheckBox *>(QLatin1String(name))->isChecked());
}

void tst_VProfileMe::saveWithoutChangeSendsNothing()
{
    const auto page = loadedPage();
    QVERIFY(page);
    page->m_BirthdayCheckBox->click();
    page->m_BirthdayCheckBox->click();
    QVERIFY(page->m_changed);
    page->saveData();
    // The same page loads again: what it sent has reached the service by then.
    QVERIFY(loadedPage());
    QCOMPARE(m_session.service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA), 0);
    QCOMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 0);
    QVERIFY(page->m_changed);
}

void tst_VProfileMe::activationSendsTheFlagOnce()
{
    const auto page = loadedPage(false);
    QVERIFY(page);
    QVERIFY(!page->m_LinkButton->isHidden());
    page->m_LinkButton->click();
    QTRY_VERIFY(page->m_LinkButton->isHidden());
    QCOMPARE(page->m_active, 1);
    QVERIFY(!page->m_ProfileCheckBox->isHidden());
    const QList<VTestMessage> saves
        = m_session.service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(fieldsOf(saves.first()), (QList<int> { ts::DF_USERDATAFIELDCOUNT, 969 }));
    QCOMPARE(valuesOf(saves.first()), (QVariantList { 1u, 1u }));
    QCOMPARE(saves.first().args.at(1).type, quint8(ts::DT_UINT8));
    page->activateVorlynMe();
    QVERIFY(loadedPage(false));
    QCOMPARE(m_session.service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA), 1);
}

void tst_VProfileMe::refusedRequestWarnsAndKeepsTheChange_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("changedAfter");
    QTest::newRow("user-data save") << QStringLiteral("userdata") << true;
    QTest::newRow("public widget save") << QStringLiteral("widget") << true;
    QTest::newRow("activation") << QStringLiteral("activation") << false;
}

void tst_VProfileMe::refusedRequestWarnsAndKeepsTheChange()
{
    QFETCH(QString, request);
    QFETCH(bool, changedAfter);
    storeField(970, ts::DT_UINT8, 1u);
    const auto page = loadedPage(request != QLatin1String("activation"));
    QVERIFY(page);
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    QString warning;
    whenModalShows<VMessageBox>([&warning](VMessageBox *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            warning += label->text();
        box->reject();
    });
    if (request == QLatin1String("userdata")) {
        m_session.service->failNext(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA, 20);
        page->m_BirthdayCheckBox->click();
        page->saveData();
    } else if (request == QLatin1String("widget")) {
        m_session.service->failNext(ts::APPL_WEBWIDGET, 13, 20);
        page->m_ChatCheckBox->click();
        page->saveData();
    } else {
        m_session.service->failNext(ts::APPL_USERDATA, ts::CMD_CL_UD_SAVEUSERDATA, 20);
        page->m_LinkButton->click();
    }
    QTRY_VERIFY(warning.contains(changedAfter ? QStringLiteral("changes could not be saved")
                                              : QStringLiteral("page could not be created")));
    QCOMPARE(page->m_changed, changedAfter);
    if (changedAfter)
        QCOMPARE(canSave.last().first().toBool(), true);
    // Nothing the server refused counts as stored.
    QCOMPARE(page->m_birthdayVisible, 0);
    QCOMPARE(page->m_chatWay, false);
    QCOMPARE(page->m_active, 0);
    QCOMPARE(page->m_LinkButton->isHidden(), false);

    // The next save sends the same change again, and then it holds.
    if (request == QLatin1String("activation")) {
        page->m_LinkButton->click();
        QTRY_COMPARE(page->m_active, 1);
    } else {
        page->saveData();
        QTRY_VERIFY(!page->m_changed);
        QCOMPARE(page->m_birthdayVisible, int(request == QLatin1String("userdata")));
        QCOMPARE(page->m_chatWay, request == QLatin1String("widget"));
    }
}

void tst_VProfileMe::linkOpensOnlyThePageOfTheWebName_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QByteArray>("webName");
    QTest::addColumn<QString>("opened");

    QTest::newRow("plain name") << QString() << QByteArray("anna")
                                << QStringLiteral("https://vorlyn.me/anna");
    QTest::newRow("name with separators") << QString() << QByteArray("a b/c?d#e")
                                          << QStringLiteral("https://vorlyn.me/a%20b%2Fc%3Fd%23e");
    QTest::newRow("name beyond ASCII") << QString() << QStringLiteral("jörg").toUtf8()
                                       << QStringLiteral("https://vorlyn.me/j%C3%B6rg");
    QTest::newRow("parent folder") << QString() << QByteArray("..") << QString();
    QTest::newRow("configured base")
        << QStringLiteral("http://Pages.Example.ORG/me") << QByteArray("anna")
        << QStringLiteral("http://pages.example.org/me/anna");
    QTest::newRow("base of a file")
        << QStringLiteral("file:///tmp/vorlyn.me/") << QByteArray("anna") << QString();
    QTest::newRow("base of a script")
        << QStringLiteral("javascript:alert(1)//vorlyn.me/") << QByteArray("anna") << QString();
}

void tst_VProfileMe::linkOpensOnlyThePageOfTheWebName()
{
    QFETCH(QString, base);
    QFETCH(QByteArray, webName);
    QFETCH(QString, opened);
    {
        VSettings settings(QStringLiteral("settings"), ProgramScope);
        if (base.isEmpty())
            settings.remove(QStringLiteral("publicPage/baseAddress"));
        else
            settings.setValue(QStringLiteral("publicPage/baseAddress"), base);
    }
    storeField(967, ts::DT_TEXT, webName);
    UrlCatcher catcher;
    const auto page = loadedPage();
    QVERIFY(page);
    QVERIFY(page->m_LinkButton->text().endsWith(QString::fromUtf8(webName)));
    page->m_LinkButton->click();
    QCOMPARE(catcher.opened,
        opened.isEmpty() ? QList<QUrl>() : QList<QUrl> { QUrl(opened, QUrl::StrictMode) });
    if (!opened.isEmpty())
        QCOMPARE(catcher.opened.first().toEncoded(), opened.toUtf8());
}

void tst_VProfileMe::linkWithoutAddressOpensTheWizard()
{
    const auto page = loadedPage();
    QVERIFY(page);
    UrlCatcher catcher;
    bool shown = false;
    whenModalShows<VUrlWizard>([&shown](VUrlWizard *wizard) {
        shown = true;
        wizard->reject();
    });
    page->m_LinkButton->click();
    QVERIFY(shown);
    QVERIFY(catcher.opened.isEmpty());
}

void tst_VProfileMe::wizardNameReachesThePage()
{
    const auto page = loadedPage();
    QVERIFY(page);
    bool finished = false;
    whenModalShows<VUrlWizard>([&finished](VUrlWizard *wizard) {
        auto *edit = wizard->findChild<QLineEdit *>(QStringLiteral("m_UrlLineEdit"));
        edit->setText(QStringLiteral("anna-k"));
        wizard->button(QWizard::NextButton)->click();
        if (!QTest::qWaitFor([wizard] { return wizard->currentId() == 1; }, 10000))
            return;
        wizard->button(QWizard::CommitButton)->click();
        if (!QTest::qWaitFor([wizard] { return wizard->currentId() == 2; }, 10000))
            return;
        finished = true;
        wizard->button(QWizard::FinishButton)->click();
    });
    page->m_UrlPushButton->click();
    QVERIFY(finished);
    QCOMPARE(page->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "anna-k");
    QCOMPARE(page->m_UrlPushButton->text(), QStringLiteral("Adresse aendern"));
    QVERIFY(!page->m_ProfileCheckBox->isHidden());
    // The service answers field 967 with the stored name from now on.
    const auto reloaded = loadedPage();
    QVERIFY(reloaded);
    QCOMPARE(reloaded->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "anna-k");
}

void tst_VProfileMe::contactWaysComeAndGoBack()
{
    VTestWebData::Widget stored;
    stored.contactWays = 1 | 8;
    m_session.service->webData().setWidget(UserId, stored);
    storeField(970, ts::DT_UINT8, 1u);
    const auto page = loadedPage();
    QVERIFY(page);
    QVERIFY(page->m_ChatCheckBox->isChecked());
    QVERIFY(page->m_CallCheckBox->isChecked());
    QVERIFY(!page->m_MessageCheckBox->isChecked());
    QVERIFY(!page->m_VideoCheckBox->isChecked());

    page->m_ChatCheckBox->click();
    page->m_VideoCheckBox->click();
    page->m_MessageCheckBox->click();
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->saveData();
    QTRY_COMPARE(canSave.count(), 1);
    const QList<VTestMessage> saves = m_session.service->received(ts::APPL_WEBWIDGET, 13);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(fieldsOf(saves.first()), QList<int> { 863 });
    QCOMPARE(saves.first().args.first().type, quint8(ts::DT_UINT32));
    QCOMPARE(saves.first().args.first().value.toUInt(), 2u | 4u | 8u);
    QVERIFY(!page->m_changed);
    QCOMPARE(m_session.service->webData().widget(UserId)->contactWays, 14u);

    // Hiding the profile hides the ways; showing it brings them back.
    page->m_ProfileCheckBox->click();
    for (QWidget *way : std::initializer_list<QWidget *> { page->line_3, page->vlabel_3,
             page->m_MessageCheckBox, page->m_ChatCheckBox, page->m_CallCheckBox,
             page->m_VideoCheckBox, page->m_FriendCheckBox, page->m_GalleryCheckBox })
        QVERIFY(way->isHidden());
    page->m_ProfileCheckBox->click();
    QVERIFY(!page->m_VideoCheckBox->isHidden());
}

void tst_VProfileMe::firstNoticeWithoutStoredDriveChecksAll()
{
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 77, { "k1", "k2", "k3" }, { "Zoo", "Alpen", "Meer" });
    QCOMPARE(itemTexts(page->m_galleriesListWidget), (QStringList { "Alpen", "Meer", "Zoo" }));
    QCOMPARE(itemChecks(page->m_galleriesListWidget), (QList<bool> { true, true, true }));
    QCOMPARE(comboTexts(page->m_galleriesStartGalleryComboBox),
        (QStringList { "Overview", "Alpen", "Meer", "Zoo" }));
    QCOMPARE(page->m_galleriesDriveId, 77u);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::Checked);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->text(), QStringLiteral("Deselect all"));
    // The stored selection is empty, so the page differs from it; saving sends all of them.
    page->m_GalleryCheckBox->click();
    page->m_GalleryCheckBox->click();
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    const VTestMessage save = m_session.service->received(ts::APPL_WEBWIDGET, 13).first();
    QCOMPARE(fieldsOf(save), (QList<int> { 863, 956, 957, 961, 958, 959, 960, 960, 960 }));
    QCOMPARE(valuesOf(save),
        (QVariantList { 0u, 0u, 1u, quint64(77), QByteArray(), 3u, QByteArray("k2"),
            QByteArray("k3"), QByteArray("k1") }));
    QCOMPARE(save.args.at(3).type, quint8(ts::DT_UINT64));
}

void tst_VProfileMe::storedGalleriesComeFirstAndChecked()
{
    VTestWebData::Widget stored;
    stored.driveId = 0x1234567890ULL;
    stored.galleries = QStringList { "k3", "gone", "k1" };
    stored.startGallery = QStringLiteral("k1");
    stored.fadingMode = 4;
    stored.showGalleriesAtStart = true;
    m_session.service->webData().setWidget(UserId, stored);
    storeField(970, ts::DT_UINT8, 1u);
    storeField(971, ts::DT_UINT8, 1u);
    const auto page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->m_galleries, (QStringList { "k3", "gone", "k1" }));
    QCOMPARE(page->m_tabWidget->count(), 2);
    page->m_tabWidget->setCurrentWidget(page->m_galleriesTab);
    VComponentCommunication::webDriveGalleriesChanged(
        0x1234567890ULL, { "k1", "k2", "k3", "k4" }, { "Berge", "Alpen", "Zoo", "Dorf" });
    QCOMPARE(
        itemTexts(page->m_galleriesListWidget), (QStringList { "Zoo", "Berge", "Alpen", "Dorf" }));
    QCOMPARE(itemChecks(page->m_galleriesListWidget), (QList<bool> { true, true, false, false }));
    QCOMPARE(page->m_galleriesStartGalleryComboBox->currentText(), QStringLiteral("Berge"));
    QCOMPARE(page->m_galleriesFadingModeComboBox->currentText(), QStringLiteral("Flap"));
    QVERIFY(page->m_galleriesStartOptionCheckBox->isChecked());
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::PartiallyChecked);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->text(), QStringLiteral("Select all"));
    QVERIFY(!page->m_changed);
    // A key the drive no longer has still counts as stored: the page differs from it.
    QVERIFY(page->isGalleriesPageChanged());
}

void tst_VProfileMe::laterNoticesRenameRemoveAndAdd()
{
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 5, { "k1", "k2", "k3" }, { "Alpen", "Berge", "Dorf" });
    page->m_galleriesStartGalleryComboBox->setCurrentIndex(3);
    VComponentCommunication::webDriveGalleriesChanged(
        0, { "k1", "k3", "k9" }, { "Alpen", "Dorfplatz", "Aaa" });
    QCOMPARE(itemTexts(page->m_galleriesListWidget), (QStringList { "Alpen", "Dorfplatz", "Aaa" }));
    QCOMPARE(itemChecks(page->m_galleriesListWidget), (QList<bool> { true, true, false }));
    QCOMPARE(comboTexts(page->m_galleriesStartGalleryComboBox),
        (QStringList { "Overview", "Alpen", "Dorfplatz" }));
    QCOMPARE(page->m_galleriesDriveId, 5u);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::PartiallyChecked);
}

void tst_VProfileMe::selectAllFollowsTheCheckedCount()
{
    VTestWebData::Widget stored;
    stored.driveId = 9;
    stored.galleries = QStringList { "a", "b", "c" };
    m_session.service->webData().setWidget(UserId, stored);
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a", "b", "c", "d", "e" }, { "A", "B", "C", "D", "E" });
    QCOMPARE(page->m_galleriesSelectAllCheckBox->text(), QStringLiteral("Deselect all"));
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::PartiallyChecked);
    QVERIFY(page->m_galleriesSelectAllCheckBox->isEnabled());
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->m_galleriesSelectAllCheckBox->click();
    QCOMPARE(itemChecks(page->m_galleriesListWidget), QList<bool>(5, false));
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::Unchecked);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->text(), QStringLiteral("Select all"));
    QCOMPARE(comboTexts(page->m_galleriesStartGalleryComboBox), QStringList { "Overview" });
    page->m_galleriesSelectAllCheckBox->click();
    QCOMPARE(itemChecks(page->m_galleriesListWidget), QList<bool>(5, true));
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::Checked);
    // The list's signals are blocked meanwhile: nothing marks the page changed by itself.
    QCOMPARE(canSave.count(), 0);
    // A user's check of one item does.
    page->m_galleriesListWidget->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(canSave.count(), 1);
    QCOMPARE(page->m_galleriesSelectAllCheckBox->checkState(), Qt::PartiallyChecked);
}

void tst_VProfileMe::unknownFadingModeCountsAsChange()
{
    VTestWebData::Widget stored;
    stored.driveId = 9;
    stored.galleries = QStringList { "a" };
    stored.fadingMode = 9;
    m_session.service->webData().setWidget(UserId, stored);
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a" }, { "A" });
    QCOMPARE(page->m_galleriesFadingModeComboBox->currentIndex(), -1);
    QVERIFY(page->isGalleriesPageChanged());
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    const VTestMessage save = m_session.service->received(ts::APPL_WEBWIDGET, 13).first();
    QCOMPARE(save.find(957)->value.toUInt(), 1u);
}

void tst_VProfileMe::startGalleryTurnsOnTheStartOption()
{
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a", "b" }, { "A", "B" });
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    QVERIFY(!page->m_galleriesStartOptionCheckBox->isChecked());
    page->m_galleriesStartGalleryComboBox->setCurrentIndex(2);
    Q_EMIT page->m_galleriesStartGalleryComboBox->activated(2);
    QVERIFY(page->m_galleriesStartOptionCheckBox->isChecked());
    QCOMPARE(canSave.count(), 1);
    // With no gallery checked, the start option goes out as 0 and the start gallery empty.
    page->m_galleriesSelectAllCheckBox->click();
    QCOMPARE(itemChecks(page->m_galleriesListWidget), (QList<bool> { false, false }));
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    const VTestMessage save = m_session.service->received(ts::APPL_WEBWIDGET, 13).first();
    QCOMPARE(fieldsOf(save), (QList<int> { 863, 956, 957, 961, 958, 959 }));
    QCOMPARE(valuesOf(save), (QVariantList { 0u, 0u, 1u, quint64(9), QByteArray(), 0u }));
}

void tst_VProfileMe::orderAloneDoesNotEnableSaving()
{
    VTestWebData::Widget stored;
    stored.driveId = 9;
    stored.galleries = QStringList { "a", "b" };
    m_session.service->webData().setWidget(UserId, stored);
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a", "b" }, { "A", "B" });
    QVERIFY(!page->isGalleriesPageChanged());
    QListWidgetItem *moved = page->m_galleriesListWidget->takeItem(1);
    page->m_galleriesListWidget->insertItem(0, moved);
    QVERIFY(!page->isGalleriesPageChanged());
    page->saveData();
    QVERIFY(loadedPage());
    QCOMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 0);
    // The next save with another change carries the new order.
    page->m_MessageCheckBox->click();
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    QCOMPARE(m_session.service->webData().widget(UserId)->galleries, (QStringList { "b", "a" }));
}

void tst_VProfileMe::saveBeforeTheDriveIsKnownSendsOnlyWays()
{
    const auto page = loadedPage();
    QVERIFY(page);
    page->m_CallCheckBox->click();
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    const VTestMessage save = m_session.service->received(ts::APPL_WEBWIDGET, 13).first();
    QCOMPARE(fieldsOf(save), QList<int> { 863 });
    QCOMPARE(save.args.first().value.toUInt(), 8u);
}

void tst_VProfileMe::saveReplyReplacesTheGalleries()
{
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a", "b" }, { "A", "B" });
    QSignalSpy canSave(page.get(), &VProfileMe::sendCanSave);
    page->m_MessageCheckBox->click();
    page->saveData();
    QTRY_VERIFY(!page->m_changed);
    QCOMPARE(page->m_galleries, (QStringList { "a", "b" }));
    QVERIFY(!page->isGalleriesPageChanged());
    page->m_galleriesListWidget->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(page->m_changed);
    page->saveData();
    QTRY_VERIFY(!page->m_changed);
    QCOMPARE(page->m_galleries, QStringList { "a" });
    QCOMPARE(m_session.service->webData().widget(UserId)->galleries, QStringList { "a" });
}

void tst_VProfileMe::refusedGalleriesSaveIsSentAgain()
{
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 9, { "a", "b" }, { "A", "B" });
    whenModalShows<VMessageBox>([](VMessageBox *box) { box->reject(); });
    m_session.service->failNext(ts::APPL_WEBWIDGET, 13, 20);
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 1);
    QTRY_VERIFY(page->m_galleries.isEmpty());
    QVERIFY(page->m_changed);
    QVERIFY(page->isGalleriesPageChanged());
    page->saveData();
    QTRY_COMPARE(m_session.service->receivedCount(ts::APPL_WEBWIDGET, 13), 2);
    QTRY_VERIFY(!page->m_changed);
    QCOMPARE(m_session.service->webData().widget(UserId)->galleries, (QStringList { "a", "b" }));
}

void tst_VProfileMe::createButtonAsksForTheWizard()
{
    VProfileMe page;
    QSignalSpy asked(
        VComponentLauncher::instance(), &VComponentLauncher::openCreateNewGalleryWizard);
    page.m_galleriesCreateNewGalleryButton->click();
    QCOMPARE(asked.count(), 1);
}

void tst_VProfileMe::galleriesTabFollowsTheCheckBox()
{
    VProfileMe page;
    QCOMPARE(page.m_tabWidget->count(), 1);
    page.m_GalleryCheckBox->setChecked(true);
    QCOMPARE(page.m_tabWidget->count(), 2);
    QCOMPARE(page.m_tabWidget->widget(1), page.m_galleriesTab);
    QVERIFY(!page.m_GalleryLinkButton->isHidden());
    // Opening the tab before any notice connects the bus; the notice fills the list.
    page.m_tabWidget->setCurrentIndex(1);
    QVERIFY(!page.m_galleriesLoaded);
    VComponentCommunication::webDriveGalleriesChanged(3, { "x" }, { "X" });
    QVERIFY(page.m_galleriesLoaded);
    QCOMPARE(page.m_galleriesListWidget->count(), 1);
    page.m_GalleryCheckBox->setChecked(false);
    QCOMPARE(page.m_tabWidget->count(), 1);
    QVERIFY(page.m_GalleryLinkButton->isHidden());
}

void tst_VProfileMe::oddWidgetRepliesKeepWhatDidNotArrive_data()
{
    using Args = QList<VTestArg>;
    QTest::addColumn<Args>("args");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<quint64>("drive");
    QTest::addColumn<QStringList>("galleries");

    const VTestArg user { ts::DT_UINT32, ts::DF_USERID, UserId };
    QTest::newRow("no arguments") << Args {} << true << quint64(0) << QStringList();
    QTest::newRow("first argument only") << Args { user } << true << quint64(0) << QStringList();
    QTest::newRow("ways only") << Args { user, { ts::DT_UINT32, 863, 2u } } << false << quint64(0)
                               << QStringList();
    QTest::newRow("fewer keys than counted")
        << Args { user, { ts::DT_UINT32, 863, 1u }, { ts::DT_UINT32, 956, 1u },
               { ts::DT_UINT32, 957, 3u }, { ts::DT_UINT64, 961, QVariant::fromValue(quint64(9)) },
               { ts::DT_TEXT, 958, QByteArray("a") }, { ts::DT_UINT16, 959, 5u },
               { ts::DT_TEXT, 960, QByteArray("a") }, { ts::DT_TEXT, 960, QByteArray("b") } }
        << true << quint64(9) << QStringList { "a", "b" };
    QTest::newRow("wrong types") << Args { user, { ts::DT_UINT32, 863, 1u },
        { ts::DT_TEXT, 956, QByteArray("1") }, { ts::DT_TEXT, 957, QByteArray("x") },
        { ts::DT_UINT32, 961, 9u }, { ts::DT_UINT8, 958, 1u },
        { ts::DT_TEXT, 959, QByteArray("2") }, { ts::DT_TEXT, 960, QByteArray("a") } }
                                 << true << quint64(0) << QStringList();
    QTest::newRow("keys that are no UTF-8")
        << Args { user, { ts::DT_UINT32, 863, 0u }, { ts::DT_UINT32, 956, 0u },
               { ts::DT_UINT32, 957, 1u }, { ts::DT_UINT64, 961, QVariant::fromValue(quint64(4)) },
               { ts::DT_TEXT, 958, QByteArray("\xff") }, { ts::DT_UINT16, 959, 1u },
               { ts::DT_TEXT, 960, QByteArray("\xff\xfe") } }
        << false << quint64(4) << QStringList { QString::fromUtf8("\xff\xfe") };
}

void tst_VProfileMe::oddWidgetRepliesKeepWhatDidNotArrive()
{
    QFETCH(QList<VTestArg>, args);
    QFETCH(bool, chat);
    QFETCH(quint64, drive);
    QFETCH(QStringList, galleries);
    // Nothing but chat is stored at first, and the galleries' list is there.
    VTestWebData::Widget stored;
    stored.contactWays = 1;
    m_session.service->webData().setWidget(UserId, stored);
    const auto page = loadedPage();
    QVERIFY(page);
    showGalleries(*page, 0, { "a", "b" }, { "A", "B" });
    QVERIFY(page->m_chatWay);

    m_session.service->setReply(ts::APPL_WEBWIDGET, 14, VTestService::Reply { 0, false, args }, 1);
    page->loadData();
    // A page loaded after it has its answers once this one's have come.
    QVERIFY(loadedPage());
    QCOMPARE(page->m_chatWay, chat);
    QCOMPARE(page->m_galleriesDriveId, drive);
    QCOMPARE(page->m_galleries, galleries);
    QCOMPARE(page->m_galleriesListWidget->count(), 2);
}

void tst_VProfileMe::unknownUserDataFieldsAreSkipped()
{
    m_session.service->setReply(ts::APPL_USERDATA, ts::CMD_CL_UD_GETUSERDATA,
        VTestService::Reply { 0, false,
            QList<VTestArg> { { ts::DT_UINT16, ts::DF_USERDATAFIELDCOUNT, 4u },
                { ts::DT_UINT32, 999, 1u }, { ts::DT_TEXT, 967, QByteArray("anna") },
                { ts::DT_UINT8, 976, 1u }, { ts::DT_TEXT, 12345, QByteArray("x") } } },
        1);
    const auto page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->m_LinkButton->text(), VPublicPageConfig::fullBaseAddress() + "anna");
    QCOMPARE(page->m_birthdayVisible, 1);
    QVERIFY(page->m_BirthdayCheckBox->isChecked());
    QCOMPARE(page->m_profileVisible, 0);
}

QTEST_MAIN(tst_VProfileMe)
#include "tst_vprofileme.moc"
