// Files and screenshots that other plug-ins announce on the component bus, recorded by the chat
// plug-in's root object in the conversation they concern and in the real history file of the
// test's own folders.
#include "chatplugin.h"
#include "commtestsupport.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vlogger.h"
#include "vsettings.h"
#include "vtextbrowser.h"

#include <QApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

constexpr quint32 FilesOwnId = 100001;

struct FilesRecord
{
    QString message;
    int chatType = -1;
    int direction = -1;
    QString sessionId;
    QString channel;
};

// Every chat line of the history file, oldest first, read straight from its table.
QList<FilesRecord> filesHistory()
{
    QList<FilesRecord> records;
    QSqlQuery query(QSqlDatabase::database(VLogger::databaseConnectionName()));
    if (!query.exec(QStringLiteral("SELECT message, chatType, direction, sessionId, channel FROM "
                                   "chat2 ORDER BY rowid"))) {
        return records;
    }
    while (query.next()) {
        records.append({ query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(),
            query.value(3).toString(), query.value(4).toString() });
    }
    return records;
}

void filesClearHistory()
{
    QSqlQuery query(QSqlDatabase::database(VLogger::databaseConnectionName()));
    QVERIFY(query.exec(QStringLiteral("DELETE FROM chat2")));
}

void filesSetChatSetting(const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
    settings.endGroup();
}

VContact filesServiceContact(const QString &nickname, quint32 id)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QString());
    VBaseUserModel::setGlobalValue(contact, QVariant(QString::number(id)), Vo::VorlynIdRole);
    contact.addCommunicationChannel(
        Vo::VorlynRovedavov, QString::number(id), VBaseUserModel::currentUserVorlynId());
    return contact;
}

QPixmap filesPicture(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::darkGreen);
    return picture;
}

// The target of the one link in a record, as the link handler gets it when it is clicked.
QUrl filesLinkOf(const QString &html)
{
    static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*)\">"));
    const QRegularExpressionMatch match = href.match(html);
    if (!match.hasMatch())
        return QUrl();
    QTextDocument document;
    document.setHtml(match.captured(1));
    return QUrl(document.toPlainText(), QUrl::StrictMode);
}

QString filesOutput(const VChatTab *tab)
{
    return tab && tab->outputView() ? tab->outputView()->toPlainText() : QString();
}

} // namespace

class tst_ChatPluginFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void receivedFileIsShownLoggedAndMarked();
    void sentFileIsTheUsersLineWithoutMarks();
    void fileRecordsFollowTheSetting_data();
    void fileRecordsFollowTheSetting();
    void fileRecordsFollowHistoryAndPrivacy_data();
    void fileRecordsFollowHistoryAndPrivacy();
    void sentFileToContactWithoutMessengerLeavesNoTrace();
    void fileNameIsTextNotMarkup_data();
    void fileNameIsTextNotMarkup();
    void fileGoesIntoAnOpenTab();
    void screenshotSizeDecidesTheHeight_data();
    void screenshotSizeDecidesTheHeight();
    void screenshotForOneContactGoesToItsTab();
    void screenshotIsKeptInPrivateSessionsToo();
    void ownScreenshotMarksNobody();
    void shownTabGetsNoMark();
    void screenshotForGroupGoesToItsMultichat();
    void screenshotForUnknownGroupGoesToTheFirstMultichat();
    void screenshotWithoutMultichatIsDropped_data();
    void screenshotWithoutMultichatIsDropped();

private:
    // A new plug-in object, which reads the settings again.
    void restartPlugin();
    VChatTab *openMultichat(quint32 id, const VContactList &members, const QUuid &logId);

    std::unique_ptr<ChatPlugin> m_plugin;
    VContact m_bob;
    VContact m_cleo;
    VContact m_dora;
    VContact m_mailOnly;
};

void tst_ChatPluginFiles::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    QVERIFY(VBaseUserModel::initialize(QString::number(FilesOwnId)));
    VLogger::initialize(QString::number(FilesOwnId));
    QVERIFY(VContact::currentUser().isValid());
    m_bob = filesServiceContact(QStringLiteral("Bob"), 100002);
    m_cleo = filesServiceContact(QStringLiteral("Cleo"), 100003);
    m_dora = filesServiceContact(QStringLiteral("Dora"), 100004);
    m_mailOnly = VBaseUserModel::createContact(QStringLiteral("Mona"), QString());
    QVERIFY(m_mailOnly.addCommunicationChannel(
        Vo::Email, QStringLiteral("mona@example.org"), QString()));
    QVERIFY(
        !m_mailOnly.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes()).isValid());
}

void tst_ChatPluginFiles::cleanupTestCase()
{
    if (VCommMain::instancePtr())
        QVERIFY(commtest::destroyFacade());
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginFiles::init()
{
    filesClearHistory();
    for (const VContact &contact : { m_bob, m_cleo, m_dora, m_mailOnly })
        contact.setNewChatMessage(false);
    m_plugin = std::make_unique<ChatPlugin>();
}

void tst_ChatPluginFiles::cleanup()
{
    m_plugin->unload();
    m_plugin.reset();
    filesSetChatSetting(QStringLiteral("filetransfer"), QVariant());
    filesSetChatSetting(QStringLiteral("savehistory"), QVariant());
}

void tst_ChatPluginFiles::restartPlugin()
{
    m_plugin->unload();
    m_plugin = std::make_unique<ChatPlugin>();
}

VChatTab *tst_ChatPluginFiles::openMultichat(
    quint32 id, const VContactList &members, const QUuid &logId)
{
    VChat *window = m_plugin->createChat();
    auto *tab = new VChatTab(window);
    // The session stands as a contact of its own, as the multichat does.
    tab->setContact(VBaseUserModel::createContact(QStringLiteral("Runde %1").arg(id), QString()));
    tab->setMultiChatId(id);
    for (const VContact &member : members)
        tab->addMember(member);
    window->addChatTab(tab);
    m_plugin->m_multichatTabs.insert(QString::number(id), tab);
    if (!logId.isNull())
        m_plugin->m_multichatLogIds.insert(id, logId);
    return tab;
}

void tst_ChatPluginFiles::receivedFileIsShownLoggedAndMarked()
{
    const QString path = QStringLiteral("/home/anna/Empfangen/Urlaub am See.jpg");
    VComponentCommunication::emitReceiveFileTransfer(m_bob, path, 7);

    VChatTab *tab = m_plugin->chatTab(m_bob);
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), 0);
    QVERIFY(tab->chat());
    QVERIFY(filesOutput(tab).contains(QStringLiteral("received file Urlaub am See.jpg")));

    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().direction, int(Vo::IncomingCommunication));
    QCOMPARE(history.first().chatType, int(Vo::SingleChatType));
    QCOMPARE(history.first().channel,
        VLogger::channelToString(m_bob.defaultCommunicationChannel(Vo::VorlynRovedavov)));
    QVERIFY(history.first().message.startsWith(QStringLiteral("received file <a href=")));
    QVERIFY(history.first().message.endsWith(QStringLiteral(">Urlaub am See.jpg</a>")));
    const QUrl link = filesLinkOf(history.first().message);
    QCOMPARE(link.scheme(), QStringLiteral("vorlyn"));
    QCOMPARE(link.host(), QStringLiteral("openfiletransfer"));
    QCOMPARE(link.fragment(QUrl::FullyDecoded),
        path + QStringLiteral("+7+") + QString::number(m_bob.toLocalId()));
    // The window is not in front: the contact has news.
    QVERIFY(!m_bob.newChatMessage().isNull());
}

void tst_ChatPluginFiles::sentFileIsTheUsersLineWithoutMarks()
{
    const QString path = QStringLiteral("/home/anna/Bericht.pdf");
    VComponentCommunication::emitSendFileTransfer(m_cleo, path, 12);

    VChatTab *tab = m_plugin->chatTab(m_cleo);
    QVERIFY(tab);
    QVERIFY(filesOutput(tab).contains(QStringLiteral("sent file Bericht.pdf")));
    QVERIFY(filesOutput(tab).contains(VContact::currentUser().nickname()));
    QVERIFY(!filesOutput(tab).contains(QStringLiteral("Cleo")));
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().direction, int(Vo::OutgoingCommunication));
    QCOMPARE(history.first().chatType, int(Vo::SingleChatType));
    QCOMPARE(history.first().message.left(15), QStringLiteral("sent file <a hr"));
    QCOMPARE(filesLinkOf(history.first().message).fragment(QUrl::FullyDecoded),
        path + QStringLiteral("+12+") + QString::number(m_cleo.toLocalId()));
    QVERIFY(m_cleo.newChatMessage().isNull());
}

void tst_ChatPluginFiles::fileRecordsFollowTheSetting_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("received, no setting") << false << QVariant() << true;
    QTest::newRow("received, on") << false << QVariant(true) << true;
    QTest::newRow("received, off") << false << QVariant(false) << false;
    QTest::newRow("sent, no setting") << true << QVariant() << true;
    QTest::newRow("sent, off") << true << QVariant(false) << false;
}

void tst_ChatPluginFiles::fileRecordsFollowTheSetting()
{
    QFETCH(bool, sent);
    QFETCH(QVariant, setting);
    QFETCH(bool, recorded);
    filesSetChatSetting(QStringLiteral("filetransfer"), setting);
    if (sent)
        VComponentCommunication::emitSendFileTransfer(m_bob, QStringLiteral("/tmp/a.txt"), 1);
    else
        VComponentCommunication::emitReceiveFileTransfer(m_bob, QStringLiteral("/tmp/a.txt"), 1);
    QCOMPARE(m_plugin->chatTab(m_bob) != nullptr, recorded);
    QCOMPARE(filesHistory().size(), recorded ? 1 : 0);
    QCOMPARE(!m_bob.newChatMessage().isNull(), recorded && !sent);
    // Screenshots are recorded whatever the setting says.
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { m_bob }, filesPicture(20, 20), QStringLiteral("/tmp/shot.png"), m_bob);
    QVERIFY(m_plugin->chatTab(m_bob));
    QCOMPARE(filesHistory().size(), recorded ? 2 : 1);
}

void tst_ChatPluginFiles::fileRecordsFollowHistoryAndPrivacy_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("saveHistory");
    QTest::addColumn<bool>("privateSession");
    QTest::addColumn<bool>("logged");
    QTest::newRow("received, logged") << false << true << false << true;
    QTest::newRow("received, history off") << false << false << false << false;
    QTest::newRow("received, private") << false << true << true << false;
    QTest::newRow("sent, history off") << true << false << false << false;
    QTest::newRow("sent, private") << true << true << true << false;
}

void tst_ChatPluginFiles::fileRecordsFollowHistoryAndPrivacy()
{
    QFETCH(bool, sent);
    QFETCH(bool, saveHistory);
    QFETCH(bool, privateSession);
    QFETCH(bool, logged);
    filesSetChatSetting(QStringLiteral("savehistory"), saveHistory);
    restartPlugin();
    VChatTab *tab = m_plugin->openChatTab(m_dora, false);
    tab->setPrivateSession(privateSession);
    if (sent)
        VComponentCommunication::emitSendFileTransfer(m_dora, QStringLiteral("/tmp/b.txt"), 2);
    else
        VComponentCommunication::emitReceiveFileTransfer(m_dora, QStringLiteral("/tmp/b.txt"), 2);
    // Shown in any case; kept only where the history is kept.
    QVERIFY(filesOutput(tab).contains(QStringLiteral(" file b.txt")));
    QCOMPARE(filesHistory().size(), logged ? 1 : 0);
}

void tst_ChatPluginFiles::sentFileToContactWithoutMessengerLeavesNoTrace()
{
    VComponentCommunication::emitSendFileTransfer(m_mailOnly, QStringLiteral("/tmp/c.txt"), 3);
    QVERIFY(!m_plugin->chatTab(m_mailOnly));
    QVERIFY(filesHistory().isEmpty());
    VComponentCommunication::emitSendFileTransfer(VContact(), QStringLiteral("/tmp/c.txt"), 3);
    VComponentCommunication::emitReceiveFileTransfer(VContact(), QStringLiteral("/tmp/c.txt"), 3);
    QVERIFY(!m_plugin->firstChat());
    QVERIFY(filesHistory().isEmpty());
}

void tst_ChatPluginFiles::fileNameIsTextNotMarkup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("mark-up") << QStringLiteral("/tmp/<img src=x onerror=y><b>\" onclick=\"x.txt")
                             << QStringLiteral("<img src=x onerror=y><b>\" onclick=\"x.txt");
    QTest::newRow("entity") << QStringLiteral("/tmp/a&amp;b.txt") << QStringLiteral("a&amp;b.txt");
    QTest::newRow("plus and hash")
        << QStringLiteral("/tmp/c++ #1.txt") << QStringLiteral("c++ #1.txt");
    QTest::newRow("folder") << QStringLiteral("/tmp/ordner/") << QString();
    QTest::newRow("no folder") << QStringLiteral("bare.txt") << QStringLiteral("bare.txt");
}

void tst_ChatPluginFiles::fileNameIsTextNotMarkup()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    VComponentCommunication::emitReceiveFileTransfer(m_bob, path, 4);
    VChatTab *tab = m_plugin->chatTab(m_bob);
    QVERIFY(tab);
    QVERIFY2(filesOutput(tab).contains(QStringLiteral("received file ") + name),
        qPrintable(filesOutput(tab)));
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QTextDocument document;
    document.setHtml(history.first().message);
    QCOMPARE(document.toPlainText(), QStringLiteral("received file ") + name);
    QCOMPARE(history.first().message.count(QStringLiteral("<a ")), 1);
    QCOMPARE(filesLinkOf(history.first().message).fragment(QUrl::FullyDecoded),
        path + QStringLiteral("+4+") + QString::number(m_bob.toLocalId()));
}

void tst_ChatPluginFiles::fileGoesIntoAnOpenTab()
{
    VChatTab *tab = m_plugin->openChatTab(m_bob, false);
    VChat *window = tab->chat();
    VComponentCommunication::emitReceiveFileTransfer(m_bob, QStringLiteral("/tmp/eins.txt"), 1);
    VComponentCommunication::emitReceiveFileTransfer(m_bob, QStringLiteral("/tmp/zwei.txt"), 2);
    QCOMPARE(m_plugin->chatTab(m_bob), tab);
    QCOMPARE(tab->chat(), window);
    QCOMPARE(window->chatTabCount(), 1);
    QVERIFY(filesOutput(tab).contains(QStringLiteral("received file eins.txt")));
    QVERIFY(filesOutput(tab).contains(QStringLiteral("received file zwei.txt")));
    QCOMPARE(filesHistory().size(), 2);
}

void tst_ChatPluginFiles::screenshotSizeDecidesTheHeight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("height");
    QTest::newRow("100 x 100") << QSize(100, 100) << -1;
    QTest::newRow("small") << QSize(12, 30) << -1;
    QTest::newRow("101 wide") << QSize(101, 100) << 100;
    QTest::newRow("101 high") << QSize(100, 101) << 101;
    QTest::newRow("wide and flat") << QSize(640, 20) << 20;
}

void tst_ChatPluginFiles::screenshotSizeDecidesTheHeight()
{
    QFETCH(QSize, size);
    QFETCH(int, height);
    const QString path = QStringLiteral("/tmp/bilder/schirm 1.png");
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { VContact::currentUser(), m_bob }, filesPicture(size.width(), size.height()),
        path, m_bob);
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    const QString expected = height < 0
        ? QStringLiteral("<img src=\"%1\">").arg(path)
        : QStringLiteral("<img height=%1 src=\"%2\">").arg(height).arg(path);
    QVERIFY2(history.first().message.contains(expected), qPrintable(history.first().message));
    QVERIFY(history.first().message.startsWith(QStringLiteral("<a href=\"")));
    QVERIFY(history.first().message.endsWith(QStringLiteral("></a>")));
}

void tst_ChatPluginFiles::screenshotForOneContactGoesToItsTab()
{
    const QString path = QStringLiteral("/tmp/bilder/schirm.png");
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { VContact::currentUser(), m_bob }, filesPicture(300, 200), path, m_bob);
    VChatTab *tab = m_plugin->chatTab(m_bob);
    QVERIFY(tab);
    QCOMPARE(tab->chatKind(), 0);
    QVERIFY(tab->outputView()->toHtml().contains(QStringLiteral("mydata://schirm.png")));
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().direction, int(Vo::IncomingCommunication));
    QCOMPARE(history.first().chatType, int(Vo::SingleChatType));
    const QUrl link = filesLinkOf(history.first().message);
    QCOMPARE(link.host(), QStringLiteral("openslideshow"));
    QCOMPARE(link.fragment(QUrl::FullyDecoded),
        path + QLatin1Char('+') + QString::number(m_bob.toLocalId()));
    QVERIFY(!m_bob.newChatMessage().isNull());
}

void tst_ChatPluginFiles::screenshotIsKeptInPrivateSessionsToo()
{
    filesSetChatSetting(QStringLiteral("savehistory"), false);
    restartPlugin();
    m_plugin->openChatTab(m_bob, false)->setPrivateSession(true);
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { m_bob }, filesPicture(10, 10), QStringLiteral("/tmp/s.png"), m_bob);
    QCOMPARE(filesHistory().size(), 1);
}

void tst_ChatPluginFiles::ownScreenshotMarksNobody()
{
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { VContact::currentUser(), m_cleo }, filesPicture(10, 10),
        QStringLiteral("/tmp/mine.png"), VContact::currentUser());
    VChatTab *tab = m_plugin->chatTab(m_cleo);
    QVERIFY(tab);
    QVERIFY(filesOutput(tab).contains(VContact::currentUser().nickname()));
    QCOMPARE(filesHistory().size(), 1);
    QVERIFY(m_cleo.newChatMessage().isNull());
    QVERIFY(VContact::currentUser().newChatMessage().isNull());

    VChatTab *group = openMultichat(31, VContactList { m_bob, m_dora }, QUuid());
    VComponentCommunication::emitReceiveSingleScreenshoot(VContactList { m_bob, m_dora },
        filesPicture(10, 10), QStringLiteral("/tmp/mine2.png"), VContact::currentUser());
    QCOMPARE(filesHistory().size(), 2);
    QVERIFY(group->contact().newChatMessage().isNull());
}

void tst_ChatPluginFiles::shownTabGetsNoMark()
{
    VChatTab *tab = m_plugin->openChatTab(m_bob, false);
    tab->chat()->show();
    tab->chat()->activateWindow();
    if (!QTest::qWaitForWindowActive(tab->chat()))
        QSKIP("This platform does not activate windows");
    QVERIFY(tab->chat()->isCurrentChatTab(tab));
    VComponentCommunication::emitReceiveFileTransfer(m_bob, QStringLiteral("/tmp/d.txt"), 5);
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { m_bob }, filesPicture(10, 10), QStringLiteral("/tmp/d.png"), m_bob);
    QCOMPARE(filesHistory().size(), 2);
    QVERIFY(m_bob.newChatMessage().isNull());
}

void tst_ChatPluginFiles::screenshotForGroupGoesToItsMultichat()
{
    const QUuid logId = QUuid::createUuid();
    VChatTab *pair = openMultichat(41, VContactList { m_bob, m_cleo }, QUuid());
    VChatTab *trio = openMultichat(42, VContactList { m_cleo, m_dora, m_bob }, logId);
    const QString path = QStringLiteral("/tmp/runde.png");
    VComponentCommunication::emitReceiveSingleScreenshoot(
        VContactList { m_bob, VContact::currentUser(), m_dora, m_cleo }, filesPicture(120, 90),
        path, m_dora);

    QVERIFY(trio->outputView()->toHtml().contains(QStringLiteral("mydata://runde.png")));
    QVERIFY(!pair->outputView()->toHtml().contains(QStringLiteral("mydata://runde.png")));
    QVERIFY(!m_plugin->chatTab(m_dora));
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().chatType, int(Vo::MultiChatType));
    QCOMPARE(history.first().direction, int(Vo::IncomingCommunication));
    QCOMPARE(history.first().sessionId, logId.toString());
    QCOMPARE(history.first().channel,
        VLogger::channelToString(m_dora.defaultCommunicationChannel(Vo::VorlynRovedavov)));
    QVERIFY(
        history.first().message.contains(QStringLiteral("<img height=90 src=\"/tmp/runde.png\">")));
    // The members in the tab's order.
    QCOMPARE(filesLinkOf(history.first().message).fragment(QUrl::FullyDecoded),
        path
            + QStringLiteral("+%1+%2+%3")
                  .arg(m_cleo.toLocalId())
                  .arg(m_dora.toLocalId())
                  .arg(m_bob.toLocalId()));
    QVERIFY(!trio->contact().newChatMessage().isNull());
    QVERIFY(m_dora.newChatMessage().isNull());
}

void tst_ChatPluginFiles::screenshotForUnknownGroupGoesToTheFirstMultichat()
{
    openMultichat(51, VContactList { m_bob, m_cleo }, QUuid());
    openMultichat(52, VContactList { m_cleo, m_dora }, QUuid());
    VChatTab *first = m_plugin->m_multichatTabs.cbegin().value();
    VComponentCommunication::emitReceiveSingleScreenshoot(VContactList { m_bob, m_dora },
        filesPicture(10, 10), QStringLiteral("/tmp/fremd.png"), m_bob);
    int shown = 0;
    for (const QPointer<VChatTab> &tab : std::as_const(m_plugin->m_multichatTabs)) {
        if (tab->outputView()->toHtml().contains(QStringLiteral("mydata://fremd.png")))
            ++shown;
    }
    QCOMPARE(shown, 1);
    QVERIFY(first->outputView()->toHtml().contains(QStringLiteral("mydata://fremd.png")));
    const QList<FilesRecord> history = filesHistory();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().chatType, int(Vo::MultiChatType));
    // No history id for this session: a null one.
    QCOMPARE(QUuid::fromString(history.first().sessionId), QUuid());
}

void tst_ChatPluginFiles::screenshotWithoutMultichatIsDropped_data()
{
    QTest::addColumn<VContactList>("contacts");
    QTest::newRow("group") << VContactList { m_bob, m_cleo };
    QTest::newRow("only the user") << VContactList { VContact::currentUser() };
    QTest::newRow("nobody") << VContactList();
    QTest::newRow("unknown contact") << VContactList { VContact() };
}

void tst_ChatPluginFiles::screenshotWithoutMultichatIsDropped()
{
    QFETCH(VContactList, contacts);
    VComponentCommunication::emitReceiveSingleScreenshoot(
        contacts, filesPicture(10, 10), QStringLiteral("/tmp/weg.png"), m_bob);
    QVERIFY(!m_plugin->firstChat());
    QVERIFY(filesHistory().isEmpty());
}

QTEST_MAIN(tst_ChatPluginFiles)
#include "tst_chatpluginfiles.moc"
