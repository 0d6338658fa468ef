// The person search model end to end: a real contact store, the synchronizer and the local test
// service whose directory answers the searches. What the search signals report from the start
// to the end, the result roles of found users and of the store's own contacts, and the card
// actions (profile info, authorization request after closing the search dialog, zoom). Last, one
// person search through the dialog: start page, person search page, result page and its card.

#include "searchresultstestmodel.h"
#include "syncsession.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactsearchtablemodel.h"
#include "vfont.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogdelegate.h"
#include "vsearchcontactdialogpagestart.h"
#include "vsearchcontactdialogpagetargetresult.h"
#include "vsearchcontactdialogpagetargetsearch.h"
#include "vsearchcontactdialogprofileinfotarget.h"
#include "vsearchcontactdialogtargetmodel.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;
using Msg = VSynchronizerProtocolMessage;

namespace targetmodeltest {

VContactSearchRequestList target(const QString &text)
{
    return { VContactSearchRequest(
        Vo::ContactModelRoles(0), BeginsWithComparator, text, QString(), Vo::VorlynRovedavov) };
}

VContactSearchRequestList nicknameBeginsWith(const QString &text)
{
    return { VContactSearchRequest(
        Vo::NicknameRole, BeginsWithComparator, text, Vo::VorlynRovedavov) };
}

// The model's search signals in the order they came.
class SignalLog : public QStringList
{
public:
    explicit SignalLog(VSearchContactDialogTargetModel *model)
    {
        QObject::connect(model, &VSearchContactDialogTargetModel::signalOnStarted, model,
            [this] { append(QStringLiteral("started")); });
        QObject::connect(model, &VSearchContactDialogTargetModel::signalOnSomethingFound, model,
            [this] { append(QStringLiteral("found")); });
        QObject::connect(model, &VSearchContactDialogTargetModel::signalOnSearchSucceeded, model,
            [this] { append(QStringLiteral("succeeded")); });
        QObject::connect(model, &VSearchContactDialogTargetModel::signalOnSearchFailed, model,
            [this] { append(QStringLiteral("failed")); });
    }
    bool ended() const
    {
        return contains(QStringLiteral("succeeded")) || contains(QStringLiteral("failed"));
    }
};

int rowOf(const QAbstractItemModel &model, const QString &name)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row, 0).data(SearchResultNameRole).toString() == name)
            return row;
    }
    return -1;
}

VContact storeContact(const QString &nickname, const QString &tag,
    Vo::CommunicationChannelStatus status, const QString &serviceId)
{
    VContact contact = VBaseUserModel::createContact(nickname, tag);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(serviceId);
    channel.setAccountId(QStringLiteral("default"));
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultCommunicationChannel(1));
    contact.addOrUpdateCommunicationChannel(channel);
    VBaseUserModel::setCommunicationChannelStatus(
        contact, Vo::VorlynRovedavov, serviceId, QStringLiteral("default"), status);
    return contact;
}

} // namespace targetmodeltest

using namespace targetmodeltest;

class tst_VSearchContactDialogTargetModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void searchFindsUsersOfTheService();
    void searchFindingNobodyFails();
    void oneSearchPerModel();
    void batchesAfterTheEndAreQuiet();
    void addLinkOnlyForStrangers();
    void statusShownAsOfflineUnlessKnown_data();
    void statusShownAsOfflineUnlessKnown();
    void accountsListTheMessengerIds();
    void profileActionHandsOverAnInfo();
    void addClosesTheSearchDialogBeforeTheRequest();
    void zoomOpensThePictureOfTheContact();
    void personSearchThroughTheDialog();

private:
    // Runs one search on a new model and waits for its end.
    VSearchContactDialogTargetModel *search(
        const VContactSearchRequestList &requests, Vo::SearchOptions options, SignalLog **log);

    std::unique_ptr<SyncSession> m_session;
    std::unique_ptr<VSearchContactDialogTargetModel> m_model;
    std::unique_ptr<SignalLog> m_log;
};

void tst_VSearchContactDialogTargetModel::initTestCase()
{
    // The program's fonts, as at its start.
    VFont::init();
}

void tst_VSearchContactDialogTargetModel::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont::|QObject::|QPainter::")));
    m_session = std::make_unique<SyncSession>();
    VTestDirectory &directory = m_session->directory();
    m_session->addUser(OwnId, 1);
    directory.setField(OwnId, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("me"));
    m_session->addUser(100002, 1);
    directory.setField(100002, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("anna"));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_FIRSTNAME, QStringLiteral("Anna"));
    directory.setField(100002, ts::DT_TEXT, Msg::DF_LASTNAME, QStringLiteral("Berg"));
    directory.setField(100002, ts::DT_UINT8, Msg::DF_GENDER, 2);
    directory.setField(100002, ts::DT_UINT8, Msg::DF_AGE, 31);
    m_session->addUser(100003, 0);
    directory.setField(100003, ts::DT_TEXT, Msg::DF_USERNAME, QStringLiteral("annabel"));
    QVERIFY(m_session->start());
}

void tst_VSearchContactDialogTargetModel::cleanup()
{
    m_log.reset();
    m_model.reset();
    m_session.reset();
}

VSearchContactDialogTargetModel *tst_VSearchContactDialogTargetModel::search(
    const VContactSearchRequestList &requests, Vo::SearchOptions options, SignalLog **log)
{
    m_model = std::make_unique<VSearchContactDialogTargetModel>();
    new QAbstractItemModelTester(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_model.get());
    m_log = std::make_unique<SignalLog>(m_model.get());
    m_model->startSearch(requests, options);
    if (log)
        *log = m_log.get();
    if (!QTest::qWaitFor([this] { return m_log->ended(); }, 15000))
        return nullptr;
    QCoreApplication::processEvents();
    return m_model.get();
}

void tst_VSearchContactDialogTargetModel::searchFindsUsersOfTheService()
{
    m_model = std::make_unique<VSearchContactDialogTargetModel>();
    new QAbstractItemModelTester(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, m_model.get());
    SignalLog log(m_model.get());
    m_model->startSearch(target(QStringLiteral("anna")), Vo::TargetSearch);
    // Started at once; the store's own (empty) batch comes first, before any answer.
    QCOMPARE(log, QStringList({ QStringLiteral("started") }));
    QTRY_COMPARE_WITH_TIMEOUT(log.value(1), QStringLiteral("found"), 15000);
    QCOMPARE(m_model->rowCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 15000);
    QCoreApplication::processEvents();
    QCOMPARE(log.last(), QStringLiteral("succeeded"));
    QCOMPARE(log.count(QStringLiteral("succeeded")) + log.count(QStringLiteral("failed")), 1);

    const int row = rowOf(*m_model, QStringLiteral("anna"));
    QVERIFY(row >= 0);
    const VContact anna = SyncSession::contactOfUser(100002);
    QVERIFY(anna.isValid());
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QModelIndex index = m_model->index(row, column);
        QCOMPARE(index.data(SearchResultNameRole).toString(), QStringLiteral("anna"));
        QCOMPARE(index.data(SearchResultFullNameRole).toString(), QStringLiteral("Anna Berg"));
        QCOMPARE(index.data(SearchResultGenderRole).toInt(), 2);
        QCOMPARE(index.data(SearchResultAgeRole).toInt(), 31);
        QCOMPARE(index.data(SearchResultValidRole), QVariant(true));
        QCOMPARE(index.data(SearchResultCanShowProfileRole), QVariant(true));
        QCOMPARE(index.data(SearchResultCanChatRole), QVariant(false));
        QCOMPARE(index.data(SearchResultCanAddRole), QVariant(true));
        QCOMPARE(index.data(SearchResultAccountsRole).toString(), QStringLiteral("100002"));
        QVERIFY(!index.data(SearchResultLastLoginRole).toDateTime().isValid());
        QCOMPARE(index.data(SearchResultFilterIdRole).toInt(), anna.toLocalId());
        QCOMPARE(index.data(SearchResultIdRole).toInt(), anna.toLocalId());
        // Nothing through the ordinary roles.
        QVERIFY(!index.data(Qt::DisplayRole).isValid());
        QVERIFY(!index.data(Qt::DecorationRole).isValid());
        QVERIFY(!index.data(Qt::ToolTipRole).isValid());
        QVERIFY(!index.data(Vo::NicknameRole).isValid());
    }
}

void tst_VSearchContactDialogTargetModel::searchFindingNobodyFails()
{
    SignalLog *log = nullptr;
    QVERIFY(search(target(QStringLiteral("zacharias")), Vo::TargetSearch, &log));
    QCOMPARE(log->mid(0, 2), QStringList({ QStringLiteral("started"), QStringLiteral("found") }));
    QCOMPARE(log->last(), QStringLiteral("failed"));
    QCOMPARE(log->count(QStringLiteral("failed")), 1);
    QCOMPARE(log->count(QStringLiteral("succeeded")), 0);
    QCOMPARE(m_model->rowCount(), 0);
}

void tst_VSearchContactDialogTargetModel::oneSearchPerModel()
{
    SignalLog *log = nullptr;
    VSearchContactDialogTargetModel *model
        = search(target(QStringLiteral("anna")), Vo::TargetSearch, &log);
    QVERIFY(model);
    const int rows = model->rowCount();
    QVERIFY(rows > 0);
    const QStringList before = *log;
    model->startSearch(target(QStringLiteral("zacharias")), Vo::TargetSearch);
    QTest::qWait(300);
    QCOMPARE(*log, before);
    QCOMPARE(model->rowCount(), rows);
}

void tst_VSearchContactDialogTargetModel::batchesAfterTheEndAreQuiet()
{
    SignalLog *log = nullptr;
    VSearchContactDialogTargetModel *model
        = search(target(QStringLiteral("anna")), Vo::TargetSearch, &log);
    QVERIFY(model);
    const QStringList before = *log;
    auto *source = qobject_cast<VContactSearchTableModel *>(model->sourceModel());
    QVERIFY(source);
    Q_EMIT source->somethingFound(QUuid());
    Q_EMIT source->searchEnded(QUuid());
    QCoreApplication::processEvents();
    QCOMPARE(*log, before);
}

void tst_VSearchContactDialogTargetModel::addLinkOnlyForStrangers()
{
    storeContact(QStringLiteral("locfriend"), QStringLiteral("all"), Vo::ChannelOnline,
        QStringLiteral("100201"));
    storeContact(
        QStringLiteral("locstranger"), QString(), Vo::ChannelOnline, QStringLiteral("100202"));
    QVERIFY(search(nicknameBeginsWith(QStringLiteral("loc")), {}, nullptr));
    const int friendRow = rowOf(*m_model, QStringLiteral("locfriend"));
    const int strangerRow = rowOf(*m_model, QStringLiteral("locstranger"));
    QVERIFY(friendRow >= 0 && strangerRow >= 0);
    QCOMPARE(m_model->index(friendRow, 0).data(SearchResultCanAddRole), QVariant(false));
    QCOMPARE(m_model->index(strangerRow, 0).data(SearchResultCanAddRole), QVariant(true));
    for (int row : { friendRow, strangerRow }) {
        QCOMPARE(m_model->index(row, 0).data(SearchResultCanShowProfileRole), QVariant(true));
        QCOMPARE(m_model->index(row, 0).data(SearchResultCanChatRole), QVariant(false));
    }

    // The user himself, found by the service.
    SignalLog *log = nullptr;
    QVERIFY(search(target(QStringLiteral("me")), Vo::TargetSearch, &log));
    const int own = rowOf(*m_model, QStringLiteral("me"));
    QVERIFY(own >= 0);
    QCOMPARE(m_model->index(own, 0).data(SearchResultCanAddRole), QVariant(false));
}

void tst_VSearchContactDialogTargetModel::statusShownAsOfflineUnlessKnown_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("online") << 1 << 1;
    QTest::newRow("away") << 2 << 2;
    QTest::newRow("busy") << 4 << 4;
    QTest::newRow("do not disturb") << 5 << 5;
    QTest::newRow("invisible") << 6 << 6;
    QTest::newRow("extended invisible") << 7 << 7;
    QTest::newRow("offline") << 8 << 8;
    QTest::newRow("waiting for authorization") << 9 << 8;
    QTest::newRow("unknown") << 65535 << 8;
}

void tst_VSearchContactDialogTargetModel::statusShownAsOfflineUnlessKnown()
{
    QFETCH(int, stored);
    QFETCH(int, shown);

    const VContact contact = storeContact(QStringLiteral("locstatus"), QString(),
        Vo::CommunicationChannelStatus(stored), QStringLiteral("100301"));
    QVERIFY(search(nicknameBeginsWith(QStringLiteral("locstatus")), {}, nullptr));
    const int row = rowOf(*m_model, QStringLiteral("locstatus"));
    QVERIFY(row >= 0);
    QCOMPARE(m_model->index(row, 0).data(SearchResultStatusRole).toInt(), shown);
}

void tst_VSearchContactDialogTargetModel::accountsListTheMessengerIds()
{
    VContact contact = storeContact(
        QStringLiteral("locaccounts"), QString(), Vo::ChannelOffline, QStringLiteral("100401"));
    auto add = [&](Vo::CommunicationChannelType type, const QString &id, const QString &account) {
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(type);
        channel.setId(id);
        channel.setAccountId(account);
        QVERIFY(contact.addOrUpdateCommunicationChannel(channel));
    };
    add(Vo::IcqRovedavov, QStringLiteral("4711"), QStringLiteral("local"));
    add(Vo::VorlynExtendedProfile, QStringLiteral("4#9"), QStringLiteral("default"));
    add(Vo::Email, QStringLiteral("someone@example.org"), QStringLiteral("local"));
    add(Vo::MobilePhone, QStringLiteral("+49 170 1234567"), QStringLiteral("local"));
    QVERIFY(search(nicknameBeginsWith(QStringLiteral("locaccounts")), {}, nullptr));
    const int row = rowOf(*m_model, QStringLiteral("locaccounts"));
    QVERIFY(row >= 0);
    const QStringList parts = m_model->index(row, 0)
                                  .data(SearchResultAccountsRole)
                                  .toString()
                                  .split(QStringLiteral(", "));
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts.contains(QStringLiteral("100401")));
    QVERIFY(parts.contains(
        VCommunicationChannel::typeString(Vo::IcqRovedavov) + QStringLiteral(": 4711")));
    QVERIFY(parts.contains(
        VCommunicationChannel::typeString(Vo::VorlynExtendedProfile) + QStringLiteral(": 4#9")));
}

void tst_VSearchContactDialogTargetModel::profileActionHandsOverAnInfo()
{
    QVERIFY(search(target(QStringLiteral("anna")), Vo::TargetSearch, nullptr));
    const int row = rowOf(*m_model, QStringLiteral("anna"));
    QVERIFY(row >= 0);
    QSignalSpy quest(
        VComponentCommunication::instance(), &VComponentCommunication::questForNewAllowedUserData);
    QSignalSpy profile(m_model.get(), &VSearchContactDialogTargetModel::signalOnProfile);
    QSignalSpy authorization(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));

    // Not a row of this model: nothing.
    m_model->slotOnProfile(QModelIndex());
    QStandardItemModel other(1, 1);
    m_model->slotOnProfile(other.index(0, 0));
    m_model->slotOnChat(m_model->index(row, 0));
    QCOMPARE(quest.size(), 0);
    QCOMPARE(profile.size(), 0);

    m_model->slotOnProfile(m_model->index(row, 2));
    QCOMPARE(quest.size(), 1);
    QCOMPARE(quest.at(0).at(0).value<VContact>(), SyncSession::contactOfUser(100002));
    QCOMPARE(profile.size(), 1);
    std::unique_ptr<VSearchContactDialogProfileInfoBase> info(
        profile.at(0).at(0).value<VSearchContactDialogProfileInfoBase *>());
    auto *targetInfo = qobject_cast<VSearchContactDialogProfileInfoTarget *>(info.get());
    QVERIFY(targetInfo);
    QVERIFY(!targetInfo->parent());
    QCOMPARE(targetInfo->contact(), SyncSession::contactOfUser(100002));
    QCOMPARE(authorization.size(), 0);
}

void tst_VSearchContactDialogTargetModel::addClosesTheSearchDialogBeforeTheRequest()
{
    QVERIFY(search(target(QStringLiteral("anna")), Vo::TargetSearch, nullptr));
    const int row = rowOf(*m_model, QStringLiteral("anna"));
    QVERIFY(row >= 0);
    QPointer<VSearchContactDialog> dialog = new VSearchContactDialog(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog, 15000));

    QList<VContact> requested;
    bool dialogOpenAtRequest = true;
    QMetaObject::Connection connection = connect(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog), this,
        [&](const VContact &contact) {
            requested.append(contact);
            dialogOpenAtRequest = dialog && dialog->isVisible();
        });
    m_model->slotOnAdd(QModelIndex());
    QCOMPARE(requested.size(), 0);
    QVERIFY(dialog && dialog->isVisible());
    m_model->slotOnAdd(m_model->index(row, 0));
    disconnect(connection);
    QCOMPARE(requested, QList<VContact>({ SyncSession::contactOfUser(100002) }));
    QVERIFY(!dialogOpenAtRequest);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, 15000);
}

void tst_VSearchContactDialogTargetModel::zoomOpensThePictureOfTheContact()
{
    auto zooms = [] {
        int count = 0;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->isVisible()
                && qstrcmp(window->metaObject()->className(), "vorlyn::VContactAvatarZoom") == 0)
                ++count;
        }
        return count;
    };
    VContact pictured = storeContact(
        QStringLiteral("locpicture"), QString(), Vo::ChannelOffline, QStringLiteral("100501"));
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QVERIFY(pictured.setPicture(png));
    storeContact(
        QStringLiteral("locplain"), QString(), Vo::ChannelOffline, QStringLiteral("100502"));
    QVERIFY(search(nicknameBeginsWith(QStringLiteral("loc")), {}, nullptr));
    const int withPicture = rowOf(*m_model, QStringLiteral("locpicture"));
    const int without = rowOf(*m_model, QStringLiteral("locplain"));
    QVERIFY(withPicture >= 0 && without >= 0);
    QVERIFY(!qvariant_cast<QPixmap>(m_model->index(withPicture, 0).data(SearchResultPictureRole))
                 .isNull());

    m_model->slotOnZoom(m_model->index(without, 0), QRect(100, 100, 52, 52));
    QCoreApplication::processEvents();
    QCOMPARE(zooms(), 0);
    m_model->slotOnZoom(m_model->index(withPicture, 0), QRect(100, 100, 52, 52));
    QTRY_COMPARE_WITH_TIMEOUT(zooms(), 1, 15000);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (qstrcmp(window->metaObject()->className(), "vorlyn::VContactAvatarZoom") == 0)
            delete window;
    }
}

void tst_VSearchContactDialogTargetModel::personSearchThroughTheDialog()
{
    QPointer<VSearchContactDialog> dialog = new VSearchContactDialog(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog, 15000));

    // Start page: the person search.
    auto *startPage = dialog->findChild<VSearchContactDialogPageStart *>();
    QVERIFY(startPage);
    auto *start = startPage->findChild<QAbstractButton *>(QStringLiteral("m_startButton1"));
    QVERIFY(start);
    QTRY_VERIFY_WITH_TIMEOUT(start->isVisible(), 15000);
    start->click();
    auto *searchPage = dialog->findChild<VSearchContactDialogPageTargetSearch *>();
    QVERIFY(searchPage);
    auto *nick = searchPage->findChild<QLineEdit *>(QStringLiteral("m_nickEdit"));
    QVERIFY(nick);
    QTRY_VERIFY_WITH_TIMEOUT(nick->isVisible(), 15000);
    nick->setText(QStringLiteral("anna"));
    auto *searchButton
        = searchPage->findChild<QAbstractButton *>(QStringLiteral("m_startSearchButton1"));
    QVERIFY(searchButton);
    QTRY_VERIFY_WITH_TIMEOUT(searchButton->isEnabled(), 15000);
    searchButton->click();

    // The result page with its view over the person search model.
    VSearchContactDialogView *view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            auto *resultPage = dialog->findChild<VSearchContactDialogPageTargetResult *>();
            const auto views = resultPage ? resultPage->findChildren<VSearchContactDialogView *>()
                                          : QList<VSearchContactDialogView *>();
            for (VSearchContactDialogView *candidate : views) {
                if (candidate->isVisible())
                    view = candidate;
            }
            return view != nullptr;
        }(),
        15000);
    QTRY_COMPARE_WITH_TIMEOUT(
        view->state(), int(VSearchContactDialogView::StateSearchSucceeded), 15000);
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    QVERIFY(proxy);
    auto *model = qobject_cast<VSearchContactDialogTargetModel *>(proxy->sourceModel());
    QVERIFY(model);
    new QAbstractItemModelTester(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest, view);
    new QAbstractItemModelTester(
        proxy, QAbstractItemModelTester::FailureReportingMode::QtTest, view);
    QCOMPARE(view->pageCount(), 1);
    const int row = rowOf(*proxy, QStringLiteral("anna"));
    QVERIFY(row >= 0);
    auto *pageLabel
        = dialog->findChild<VSearchContactDialogPageTargetResult *>()->findChild<QLabel *>(
            QStringLiteral("m_pageOfPagesLabel"));
    QVERIFY(pageLabel);
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel->text(), QStringLiteral("Page 1 of 1 Pages"), 15000);

    // Its card's "Add Contact" link: the dialog goes, then the request is asked for.
    QList<VContact> requested;
    bool dialogOpenAtRequest = true;
    QMetaObject::Connection connection = connect(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog), this,
        [&](const VContact &contact) {
            requested.append(contact);
            dialogOpenAtRequest = dialog && dialog->isVisible();
        });
    auto *delegate = qobject_cast<VSearchContactDialogDelegate *>(view->itemDelegate());
    QVERIFY(delegate);
    const QModelIndex card = proxy->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = view->visualRect(card);
    QPoint link(-1, -1);
    for (int y = option.rect.top(); y <= option.rect.bottom() && link.x() < 0; ++y) {
        for (int x = option.rect.left(); x <= option.rect.right() && link.x() < 0; ++x) {
            if (delegate->areaAtPos(option, card, QPoint(x, y), VMouseAwareDelegate::CauseMove)
                == VSearchContactDialogDelegate::AreaAdd)
                link = QPoint(x + 3, y + 3);
        }
    }
    QVERIFY(link.x() >= 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, link);
    QTRY_COMPARE_WITH_TIMEOUT(requested.size(), 1, 15000);
    disconnect(connection);
    QCOMPARE(requested.first(), SyncSession::contactOfUser(100002));
    QVERIFY(!dialogOpenAtRequest);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, 15000);
}

QTEST_MAIN(tst_VSearchContactDialogTargetModel)
#include "tst_vsearchcontactdialogtargetmodel.moc"
