// The status line against a real contact store, the user's real "vorlyn" settings file and
// real connection events from the local test service.

#include "commtestsupport.h"
#include "statustestsupport.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactsignalmapper.h"
#include "vdir.h"
#include "vfont.h"
#include "voperatingsystem.h"
#include "vsettings.h"
#include "vstatuslistview.h"
#include "vstatuslistviewmodel.h"
#include "vstatusview.h"
#include "vstatusviewitem.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace statusviewtest {

const QString userId = QStringLiteral("100001");
// Long enough that the delayed steps of construction never run during a test that does not
// wait for them.
constexpr int never = 600000;

QVariant savedTexts()
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    return settings.value(QStringLiteral("statustexts"));
}

void saveTexts(const QStringList &texts)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    settings.beginGroup(QStringLiteral("view"));
    settings.setValue(QStringLiteral("statustexts"), texts);
}

QString storedText()
{
    return VContact::currentUser().statusText(Vo::ContactComposedValue);
}

QImage statusIcon(int status)
{
    return statustest::pixels(VCommunicationChannel::statusIcon(
        Vo::CommunicationChannelStatus(status), Vo::VorlynRovedavov)
                                  .pixmap(12, 12));
}

// Makes the store refuse (or accept again) every write of a status text, through a trigger
// that the sqlite3 command line puts into the user's store file.
bool refuseStatusTexts(bool refuse)
{
    const QString file
        = VDir::userdbDataPath(false) + QLatin1Char('/') + userId + QStringLiteral(".userdb");
    const QString sql = refuse
        ? QStringLiteral("CREATE TRIGGER refuse_status_text BEFORE UPDATE OF statusText ON "
                         "communicationChannels BEGIN SELECT RAISE(ABORT, 'refused'); END;")
        : QStringLiteral("DROP TRIGGER refuse_status_text;");
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { file, sql });
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QImage reloginIcon()
{
    return statustest::pixels(QPixmap(QStringLiteral(":/relogin-16x16.png")));
}

} // namespace statusviewtest

namespace svt = statusviewtest;

class tst_VStatusView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void constructionOrdersTheTexts_data();
    void constructionOrdersTheTexts();
    void delayedWriteStoresTheShownText();
    void unreadableSettingsOfferOnlyTheCurrentText();
    void iconFollowsTheServerStatus_data();
    void iconFollowsTheServerStatus();
    void loginAndStatusChangeAnsweredByTheService();
    void droppedConnectionShowsTheReloginLook();
    void standByResumeShowsTheReloginLook();
    void sixTextsKeepTheFiveNewest();
    void writingALowerTextMovesItToTheTop();
    void returnWithUnchangedTextWritesNothing();
    void focusLeavingWritesAChangedText();
    void removingTheLastTextRemovesTheSeparator();
    void removingATextKeepsTheOthers();
    void textChangedElsewhere_data();
    void textChangedElsewhere();
    void choosingATextRow_data();
    void choosingATextRow();
    void choosingAStatusWhileOffline();
    void listOpensByDownKeyAndIcon();
    void failedWriteLeavesNoOwnChangePending();

private:
    std::unique_ptr<VStatusView> makeView(const QStringList &saved, const QString &current);
    bool login();
    QStringList rowTexts() const;
    bool rowEnabled(const VStatusViewItem *item) const;
    // The enabled state of the status rows in their order and of the text rows.
    QList<bool> statusRowsEnabled() const;
    QList<bool> textRowsEnabled() const;
    QImage leftIcon() const { return statustest::pixels(m_view->leftIcon()); }

    std::unique_ptr<VTestService> m_service;
    VStatusView *m_view = nullptr;
};

void tst_VStatusView::initTestCase()
{
    // The status icons as the platform style draws them: the pictures differ per status.
    QVERIFY(statustest::installSkins(false));
    VFont::init();
    QVERIFY(VBaseUserModel::initialize(svt::userId));
    QCOMPARE(VContact::currentUserVorlynId(), svt::userId);
    // Every icon of this test differs from the others.
    QVERIFY(svt::statusIcon(1) != svt::statusIcon(2));
    QVERIFY(svt::statusIcon(8) != svt::statusIcon(5));
    QVERIFY(svt::statusIcon(6) != svt::statusIcon(8));
    QVERIFY(!svt::statusIcon(65535).isNull());
    QVERIFY(svt::statusIcon(2) != svt::statusIcon(65535));
    QVERIFY(!svt::reloginIcon().isNull());
}

void tst_VStatusView::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VStatusView::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
    VStatusView::setDelays(svt::never, svt::never, svt::never);
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.remove(QStringLiteral("view"));
    }
    QVERIFY(VContact::setCurrentUserStatusText(QString()));
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
}

void tst_VStatusView::cleanup()
{
    m_view = nullptr;
    if (VCommMain::existingInstance())
        QVERIFY(destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

std::unique_ptr<VStatusView> tst_VStatusView::makeView(
    const QStringList &saved, const QString &current)
{
    if (!saved.isEmpty())
        svt::saveTexts(saved);
    VContact::setCurrentUserStatusText(current);
    auto view = std::make_unique<VStatusView>();
    m_view = view.get();
    new QAbstractItemModelTester(
        view->m_model, QAbstractItemModelTester::FailureReportingMode::QtTest, view.get());
    return view;
}

bool tst_VStatusView::login()
{
    return statustest::login(svt::userId, QByteArrayLiteral("secret"));
}

QStringList tst_VStatusView::rowTexts() const
{
    return m_view->m_model->itemTexts(VStatusViewItem::TextKind);
}

bool tst_VStatusView::rowEnabled(const VStatusViewItem *item) const
{
    const QModelIndex index = m_view->m_model->index(m_view->m_model->rowOfItem(item));
    return m_view->m_model->flags(index).testFlag(Qt::ItemIsEnabled);
}

QList<bool> tst_VStatusView::statusRowsEnabled() const
{
    QList<bool> states;
    for (const VStatusViewItem *item : m_view->m_model->allItems()) {
        if (item && item->type() == VStatusViewItem::StatusKind)
            states.append(rowEnabled(item));
    }
    return states;
}

QList<bool> tst_VStatusView::textRowsEnabled() const
{
    QList<bool> states;
    for (const VStatusViewItem *item : m_view->m_model->allItems()) {
        if (item && item->type() == VStatusViewItem::TextKind)
            states.append(rowEnabled(item));
    }
    return states;
}

void tst_VStatusView::constructionOrdersTheTexts_data()
{
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("rows");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    QTest::newRow("current text in the middle")
        << QStringList { a, b, c } << b << QStringList { b, a, c };
    QTest::newRow("current text first") << QStringList { a, b, c } << a << QStringList { a, b, c };
    QTest::newRow("current text new") << QStringList { a, b } << c << QStringList { c, a, b };
    QTest::newRow("current text differs in case")
        << QStringList { a, b } << QStringLiteral("B") << QStringList { QStringLiteral("B"), a, b };
    QTest::newRow("duplicates saved")
        << QStringList { a, b, a, c, b } << c << QStringList { c, a, b };
    QTest::newRow("seven saved") << QStringList {
        a, b, c, QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")
    } << QStringLiteral("f") << QStringList { QStringLiteral("f"), a, b, c, QStringLiteral("d") };
    QTest::newRow("nothing saved")
        << QStringList() << QStringLiteral("At work") << QStringList { QStringLiteral("At work") };
    QTest::newRow("nothing saved, no text")
        << QStringList() << QString() << QStringList { QString() };
}

void tst_VStatusView::constructionOrdersTheTexts()
{
    QFETCH(QStringList, saved);
    QFETCH(QString, current);
    QFETCH(QStringList, rows);
    const auto view = makeView(saved, current);
    QCOMPARE(rowTexts(), rows);
    QCOMPARE(view->m_model->countItems(VStatusViewItem::LineKind), 1);
    QCOMPARE(view->m_model->countItems(VStatusViewItem::StatusKind), 5);
    QCOMPARE(view->m_model->itemTexts(VStatusViewItem::StatusKind),
        (QStringList { QStringLiteral("Online"), QStringLiteral("Away"),
            QStringLiteral("Do not disturb"), QStringLiteral("Invisible"),
            QStringLiteral("Offline") }));
    QCOMPARE(view->text(), rows.first());
    // Nothing is written before a text row changes.
    QCOMPARE(svt::savedTexts(), saved.isEmpty() ? QVariant() : QVariant(saved));
    QVERIFY(!view->isPopupVisible());
    QCOMPARE(view->defaultText(), QString());
}

void tst_VStatusView::delayedWriteStoresTheShownText()
{
    VStatusView::setDelays(10, 10, svt::never);
    svt::saveTexts({ QStringLiteral("a"), QStringLiteral("b") });
    VContact::setCurrentUserStatusText(QStringLiteral("b"));
    VStatusView view;
    QSignalSpy changed(&view, &VStatusView::statusTextChanged);
    QTRY_COMPARE(svt::savedTexts().toStringList(),
        (QStringList { QStringLiteral("b"), QStringLiteral("a") }));
    QCOMPARE(svt::storedText(), QStringLiteral("b"));
    QCOMPARE(view.text(), QStringLiteral("b"));
    // The text was stored as shown: nothing to announce.
    QCOMPARE(changed.size(), 0);
    // The cursor went home, the text selected from its end.
    QTRY_COMPARE(view.cursorPosition(), 0);
}

void tst_VStatusView::unreadableSettingsOfferOnlyTheCurrentText()
{
    // A folder where the settings file belongs cannot be read as one.
    const QString file = VSettings(QStringLiteral("vorlyn"), UserScope).fileName();
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    const auto removeFolder = qScopeGuard([&file] { QDir(file).removeRecursively(); });
    const auto view = makeView({}, QStringLiteral("Reading"));
    QCOMPARE(rowTexts(), QStringList { QStringLiteral("Reading") });
    QCOMPARE(view->text(), QStringLiteral("Reading"));
}

void tst_VStatusView::iconFollowsTheServerStatus_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("textsEnabled");
    QTest::newRow("not logged in") << QList<int>() << 8 << false;
    QTest::newRow("online") << QList<int> { 1 } << 1 << true;
    QTest::newRow("away") << QList<int> { 2 } << 2 << true;
    QTest::newRow("extended away") << QList<int> { 3 } << 2 << true;
    QTest::newRow("busy") << QList<int> { 4 } << 65535 << true;
    QTest::newRow("do not disturb") << QList<int> { 5 } << 5 << true;
    QTest::newRow("invisible") << QList<int> { 6 } << 6 << true;
    QTest::newRow("extended invisible") << QList<int> { 7 } << 65535 << true;
    QTest::newRow("unknown") << QList<int> { 250 } << 65535 << true;
    QTest::newRow("online, then offline") << QList<int> { 1, 0 } << 8 << false;
    QTest::newRow("offline, online, away") << QList<int> { 0, 1, 2 } << 2 << true;
}

void tst_VStatusView::iconFollowsTheServerStatus()
{
    QFETCH(QList<int>, statuses);
    QFETCH(int, icon);
    QFETCH(bool, textsEnabled);
    const auto view = makeView({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("a"));
    for (int status : statuses)
        view->onCurrentStatusChanged(VProtocolMessage::UserStatus(status));
    QCOMPARE(leftIcon(), svt::statusIcon(icon));
    QCOMPARE(statusRowsEnabled(), QList<bool>(5, true));
    QCOMPARE(textRowsEnabled(), QList<bool>(2, textsEnabled));
}

void tst_VStatusView::loginAndStatusChangeAnsweredByTheService()
{
    VStatusView::setDelays(svt::never, svt::never, 10);
    const auto view = makeView({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("b"));
    QCOMPARE(leftIcon(), svt::statusIcon(8));
    QCOMPARE(textRowsEnabled(), QList<bool>(2, false));
    QVERIFY(login());
    QCOMPARE(leftIcon(), svt::statusIcon(1));
    QCOMPARE(textRowsEnabled(), QList<bool>(2, true));
    // Back online, the line's text is written again a moment later.
    view->setText(QStringLiteral("Back again"));
    QTRY_COMPARE(svt::storedText(), QStringLiteral("Back again"));
    QCOMPARE(rowTexts().first(), QStringLiteral("Back again"));

    VCommMain &comm = VCommMain::instance();
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_AWAY));
    QTRY_COMPARE(leftIcon(), svt::statusIcon(2));
    QCOMPARE(m_service->userStatus(), int(VProtocolDef::US_AWAY));
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_DONOTDISTURB));
    QTRY_COMPARE(leftIcon(), svt::statusIcon(5));
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_EXTENDEDAWAY));
    QTRY_COMPARE(m_service->userStatus(), int(VProtocolDef::US_EXTENDEDAWAY));
    QTRY_COMPARE(leftIcon(), svt::statusIcon(2));
    QCOMPARE(statusRowsEnabled(), QList<bool>(5, true));
}

void tst_VStatusView::droppedConnectionShowsTheReloginLook()
{
    const auto view = makeView({ QStringLiteral("a") }, QStringLiteral("a"));
    QVERIFY(login());
    QCOMPARE(leftIcon(), svt::statusIcon(1));
    // The service drops the connection and then keeps the new login waiting at the key
    // exchange.
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE, silent);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    m_service->disconnectClients();
    QVERIFY(relogin.wait(5000));
    QTRY_COMPARE(int(comm.connectionState()), int(mcsConnecting));
    QCOMPARE(leftIcon(), svt::reloginIcon());
    QCOMPARE(statusRowsEnabled(), (QList<bool> { false, false, false, false, true }));
    QCOMPARE(textRowsEnabled(), QList<bool> { false });

    // A text cannot be chosen now; going offline can, and shows the offline look at once.
    QSignalSpy selected(view.get(), &VStatusView::statusSelected);
    QSignalSpy textChanged(view.get(), &VStatusView::statusTextChanged);
    view->onItemSelected(view->m_model->firstItem(VStatusViewItem::TextKind));
    QCOMPARE(textChanged.size(), 0);
    view->onItemSelected(view->m_offlineItem);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).value<Vo::CommunicationChannelStatus>(), Vo::ChannelOffline);
    QCOMPARE(leftIcon(), svt::statusIcon(8));
    QCOMPARE(statusRowsEnabled(), QList<bool>(5, true));
    QCOMPARE(textRowsEnabled(), QList<bool> { false });
    QCOMPARE(view->m_currentRow, 4);
}

void tst_VStatusView::standByResumeShowsTheReloginLook()
{
    const auto view = makeView({ QStringLiteral("a") }, QStringLiteral("a"));
    QVERIFY(login());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QSignalSpy resumed(&comm, &VCommMain::onStandByResume);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    Q_EMIT VOperatingSystem::instance().atSwitchToStandBy();
    QVERIFY(loggedOut.wait(5000));
    // Gone to stand-by: offline, nobody logging in.
    QCOMPARE(leftIcon(), svt::statusIcon(8));
    QCOMPARE(statusRowsEnabled(), QList<bool>(5, true));
    QCOMPARE(textRowsEnabled(), QList<bool> { false });
    Q_EMIT VOperatingSystem::instance().atWakeUpFromStandBy();
    QCOMPARE(resumed.size(), 1);
    QVERIFY(success.wait(15000));
    QTRY_COMPARE(leftIcon(), svt::statusIcon(1));
    QCOMPARE(statusRowsEnabled(), QList<bool>(5, true));
    QCOMPARE(textRowsEnabled(), QList<bool> { true });

    // A wake-up while the connection logs in again with a kept status shows the re-login look;
    // here the new login waits at the key exchange.
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.wait(5000));
    view->onStandByResume();
    QCOMPARE(leftIcon(), svt::statusIcon(8));
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE, silent);
    QVERIFY(comm.login(VProtocolDef::US_AWAY));
    QTRY_COMPARE(int(comm.connectionState()), int(mcsConnecting));
    QCOMPARE(comm.currentUserStatus(true), VProtocolDef::US_AWAY);
    view->onStandByResume();
    QCOMPARE(leftIcon(), svt::reloginIcon());
    QCOMPARE(statusRowsEnabled(), (QList<bool> { false, false, false, false, true }));
    QCOMPARE(textRowsEnabled(), QList<bool> { false });
}

void tst_VStatusView::sixTextsKeepTheFiveNewest()
{
    const auto view = makeView({}, QString());
    QSignalSpy changed(view.get(), &VStatusView::statusTextChanged);
    const QStringList written { QStringLiteral("one"), QStringLiteral("two"),
        QStringLiteral("three"), QStringLiteral("four"), QStringLiteral("five"),
        QStringLiteral("six") };
    for (const QString &text : written) {
        view->setText(text);
        QTest::keyClick(view.get(), Qt::Key_Return);
    }
    const QStringList newest { QStringLiteral("six"), QStringLiteral("five"),
        QStringLiteral("four"), QStringLiteral("three"), QStringLiteral("two") };
    QCOMPARE(rowTexts(), newest);
    QCOMPARE(svt::savedTexts().toStringList(), newest);
    QCOMPARE(svt::storedText(), QStringLiteral("six"));
    QCOMPARE(changed.size(), 6);
    QCOMPARE(changed.last().at(0).toString(), QStringLiteral("six"));
    QCOMPARE(view->text(), QStringLiteral("six"));
    QCOMPARE(view->m_model->countItems(VStatusViewItem::LineKind), 1);
}

void tst_VStatusView::writingALowerTextMovesItToTheTop()
{
    const QStringList saved { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
        QStringLiteral("d") };
    const auto view = makeView(saved, QStringLiteral("a"));
    view->setText(QStringLiteral("c"));
    QTest::keyClick(view.get(), Qt::Key_Enter);
    const QStringList moved { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"),
        QStringLiteral("d") };
    QCOMPARE(rowTexts(), moved);
    QCOMPARE(svt::savedTexts().toStringList(), moved);
    QCOMPARE(view->m_model->countItems(-1), 10);
}

void tst_VStatusView::returnWithUnchangedTextWritesNothing()
{
    const auto view = makeView({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("a"));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy changed(view.get(), &VStatusView::statusTextChanged);
    VContactSignalMapper mapper;
    mapper.setContact(VContact::currentUser());
    QSignalSpy stored(&mapper, &VContactSignalMapper::statusTextChanged);
    view->popupView();
    QVERIFY(view->isPopupVisible());
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(!view->isPopupVisible());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(stored.size(), 0);
    QCOMPARE(svt::savedTexts().toStringList(),
        (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
}

void tst_VStatusView::focusLeavingWritesAChangedText()
{
    QWidget window;
    auto *other = new QLineEdit(&window);
    svt::saveTexts({ QStringLiteral("a") });
    VContact::setCurrentUserStatusText(QStringLiteral("a"));
    auto *view = new VStatusView(&window);
    view->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(view, &VStatusView::statusTextChanged);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    view->setText(QStringLiteral("Typed, svt::never confirmed"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(svt::storedText(), QStringLiteral("Typed, svt::never confirmed"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(svt::savedTexts().toStringList(),
        (QStringList { QStringLiteral("Typed, svt::never confirmed"), QStringLiteral("a") }));
    // Leaving again without a change writes nothing.
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(changed.size(), 1);
}

void tst_VStatusView::removingTheLastTextRemovesTheSeparator()
{
    const auto view = makeView({ QStringLiteral("only") }, QStringLiteral("only"));
    QSignalSpy removed(view.get(), &VStatusView::statusTextRemoved);
    // Online, the text rows can be made current.
    view->onCurrentStatusChanged(VProtocolMessage::US_ONLINE);
    VStatusListView *list = view->m_statusList;
    list->setCurrentIndex(view->m_model->index(6));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("only"));
    QCOMPARE(view->m_model->countItems(VStatusViewItem::TextKind), 0);
    QCOMPARE(view->m_model->countItems(VStatusViewItem::LineKind), 0);
    QCOMPARE(view->m_model->rowCount(), 5);
    QCOMPARE(svt::savedTexts().toStringList(), QStringList());
    {
        VSettings settings(QStringLiteral("vorlyn"), UserScope);
        settings.beginGroup(QStringLiteral("view"));
        QVERIFY(settings.contains(QStringLiteral("statustexts")));
    }
    // The line keeps its text, and the list is as high as its five statuses.
    QCOMPARE(view->text(), QStringLiteral("only"));
    QCOMPARE(list->height(), 104);
    // A new text brings the separator back.
    view->setText(QStringLiteral("new"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(view->m_model->countItems(VStatusViewItem::LineKind), 1);
    QCOMPARE(rowTexts(), QStringList { QStringLiteral("new") });
}

void tst_VStatusView::removingATextKeepsTheOthers()
{
    const auto view = makeView(
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, QStringLiteral("a"));
    QSignalSpy removed(view.get(), &VStatusView::statusTextRemoved);
    // Online, the text rows can be made current.
    view->onCurrentStatusChanged(VProtocolMessage::US_ONLINE);
    VStatusListView *list = view->m_statusList;
    list->setCurrentIndex(view->m_model->index(7));
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("b"));
    QCOMPARE(rowTexts(), (QStringList { QStringLiteral("a"), QStringLiteral("c") }));
    QCOMPARE(svt::savedTexts().toStringList(),
        (QStringList { QStringLiteral("a"), QStringLiteral("c") }));
    QCOMPARE(view->m_model->countItems(VStatusViewItem::LineKind), 1);
    QCOMPARE(view->m_currentRow, list->currentIndex().row());
    // A status row is no text to remove.
    view->onRemoveItem(view->m_onlineItem);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(view->m_model->countItems(VStatusViewItem::StatusKind), 5);
}

void tst_VStatusView::textChangedElsewhere_data()
{
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("saves");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    const QString x = QStringLiteral("x");
    QTest::newRow("new text") << QStringList { a, b, c } << x << QStringList { a, x, b, c } << true;
    QTest::newRow("new text, list full")
        << QStringList { a, b, c, QStringLiteral("d"), QStringLiteral("e") } << x
        << QStringList { a, x, b, c, QStringLiteral("d") } << true;
    QTest::newRow("known text further down")
        << QStringList { a, b, c } << c << QStringList { a, c, b } << true;
    QTest::newRow("known text, two rows")
        << QStringList { a, b } << b << QStringList { a, b } << true;
    QTest::newRow("the line's own text")
        << QStringList { a, b } << a << QStringList { a, b } << false;
}

void tst_VStatusView::textChangedElsewhere()
{
    QFETCH(QStringList, saved);
    QFETCH(QString, elsewhere);
    QFETCH(QStringList, rows);
    QFETCH(bool, saves);
    const auto view = makeView(saved, saved.first());
    svt::saveTexts({ QStringLiteral("marker") });
    QSignalSpy changed(view.get(), &VStatusView::statusTextChanged);
    // Another client's text reaches the store through the connection, not through this view.
    QVERIFY(VContact::setCurrentUserStatusText(elsewhere));
    QCOMPARE(rowTexts(), rows);
    QCOMPARE(view->text(), saved.first());
    QCOMPARE(
        svt::savedTexts().toStringList(), saves ? rows : QStringList { QStringLiteral("marker") });
    QCOMPARE(changed.size(), 0);
}

void tst_VStatusView::choosingATextRow_data()
{
    QTest::addColumn<bool>("online");
    QTest::newRow("online") << true;
    QTest::newRow("offline") << false;
}

void tst_VStatusView::choosingATextRow()
{
    QFETCH(bool, online);
    const auto view = makeView(
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, QStringLiteral("a"));
    if (online)
        QVERIFY(login());
    QSignalSpy changed(view.get(), &VStatusView::statusTextChanged);
    QSignalSpy selected(view.get(), &VStatusView::statusSelected);
    VStatusViewItem *c = view->m_model->lastItem(VStatusViewItem::TextKind);
    view->onItemSelected(c);
    QCOMPARE(selected.size(), 0);
    if (online) {
        QCOMPARE(changed.size(), 1);
        QCOMPARE(svt::storedText(), QStringLiteral("c"));
        QCOMPARE(rowTexts(),
            (QStringList { QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b") }));
        QCOMPARE(view->text(), QStringLiteral("c"));
        QCOMPARE(view->m_currentRow, 6);
    } else {
        QCOMPARE(changed.size(), 0);
        QCOMPARE(svt::storedText(), QStringLiteral("a"));
        QCOMPARE(rowTexts(),
            (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
        QCOMPARE(view->m_currentRow, 8);
    }
}

void tst_VStatusView::choosingAStatusWhileOffline()
{
    const auto view = makeView({ QStringLiteral("a") }, QStringLiteral("a"));
    QSignalSpy selected(view.get(), &VStatusView::statusSelected);
    // Not logged in: choosing a status shows the re-login look and still reports it.
    view->onItemSelected(view->m_awayItem);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0).at(0).value<Vo::CommunicationChannelStatus>(), Vo::ChannelAway);
    QCOMPARE(leftIcon(), svt::reloginIcon());
    QCOMPARE(statusRowsEnabled(), (QList<bool> { false, false, false, false, true }));
    QCOMPARE(view->m_currentRow, 1);
    // Offline while nobody logs in only reports.
    view->onItemSelected(view->m_offlineItem);
    QCOMPARE(selected.size(), 2);
    QCOMPARE(leftIcon(), svt::reloginIcon());
    // The separator is not a choice.
    view->onItemSelected(view->m_model->firstItem(VStatusViewItem::LineKind));
    QCOMPARE(selected.size(), 2);
    QCOMPARE(view->m_currentRow, 4);
}

void tst_VStatusView::listOpensByDownKeyAndIcon()
{
    const auto view = makeView({ QStringLiteral("a") }, QStringLiteral("a"));
    view->resize(200, 22);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QVERIFY(view->isPopupVisible());
    QCOMPARE(view->m_statusList->size(), QSize(200, 5 * 20 + 8 + 20 + 4));
    QCOMPARE(view->m_statusList->mapToGlobal(QPoint(0, 0)),
        view->mapToGlobal(QPoint(0, view->height())));
    QCOMPARE(view->m_statusList->currentIndex().row(), 0);
    view->popupView();
    QVERIFY(!view->isPopupVisible());
    // A click on the status icon at the left opens it too, at the row chosen last.
    view->m_currentRow = 2;
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(8, view->height() / 2));
    QVERIFY(view->isPopupVisible());
    QCOMPARE(view->m_statusList->currentIndex().row(), 2);
    QTest::keyClick(view->m_statusList, Qt::Key_Escape);
    QVERIFY(!view->isPopupVisible());
}

void tst_VStatusView::failedWriteLeavesNoOwnChangePending()
{
    const auto view = makeView(
        { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }, QStringLiteral("a"));
    QVERIFY(svt::refuseStatusTexts(true));
    view->setText(QStringLiteral("not stored"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QVERIFY(svt::refuseStatusTexts(false));
    QCOMPARE(svt::storedText(), QStringLiteral("a"));
    // The next change comes from elsewhere and is offered as such.
    QVERIFY(VContact::setCurrentUserStatusText(QStringLiteral("x")));
    QCOMPARE(rowTexts(),
        (QStringList {
            QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("c") }));
    QCOMPARE(view->text(), QStringLiteral("not stored"));
}

QTEST_MAIN(tst_VStatusView)
#include "tst_vstatusview.moc"
