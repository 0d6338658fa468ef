// Two real clients of the chat plug-in talking through the local test service's chat router.
// This program is client A: it runs the service, logs in and loads the signed plug-in with the
// application plug-in loader in its private copy of the program. Client B is the peer program
// (chatpeer), started beside it with HOME and XDG folders of its own, which loads the same
// signed plug-in and is scripted over its stdin and stdout. Each side's history file is read with
// the sqlite3 shell. Neither program links the plug-in's classes.
#include "commtestsupport.h"
#include "modaltestutil.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vdir.h"
#include "vinputtextedit.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vprotocolmessage.h"
#include "vstatusbar.h"
#include "vtestchatrouter.h"
#include "vtestmultichat.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 TwoClientsAnnaId = 100001;
constexpr quint32 TwoClientsBeaId = 100002;
const QByteArray TwoClientsPassword = QByteArrayLiteral("secret");
const QString TwoClientsSenderNote = QStringLiteral(
    "The user is currently offline and will receive your message as soon as they go online again.");
const QString TwoClientsOfflineNote
    = QStringLiteral("This message was sent to you while you were offline.");

QList<QWidget *> twoClientsWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "vorlyn::VChat") == 0)
            windows.append(widget);
    }
    return windows;
}

QString twoClientsShown()
{
    QString text;
    for (QWidget *window : twoClientsWindows()) {
        for (const QTextBrowser *view : window->findChildren<QTextBrowser *>())
            text += view->toPlainText() + QLatin1Char('\n');
    }
    return text;
}

QString twoClientsStatus()
{
    QString text;
    for (QWidget *window : twoClientsWindows()) {
        for (const VStatusBar *bar : window->findChildren<VStatusBar *>())
            text += bar->currentMessage() + QLatin1Char('\n');
    }
    return text;
}

// The rows of a history file's chat table as "direction|message", read by the sqlite3 shell.
QStringList twoClientsHistory(const QString &file)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"),
        { QStringLiteral("-readonly"), file,
            QStringLiteral("SELECT direction, replace(message, char(10), ' ') FROM chat2 "
                           "ORDER BY created, rowid") });
    if (!sqlite.waitForFinished(10000) || sqlite.exitCode() != 0)
        return { QStringLiteral("sqlite3 failed: ")
            + QString::fromUtf8(sqlite.readAllStandardError()) };
    return QString::fromUtf8(sqlite.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Opens the chat with that user through the launcher, as the contact list does, and types the
// text into the input of the conversation then shown; Return sends it.
// With user id 0 it types into the conversation shown.
bool twoClientsType(quint32 userId, const QString &text, bool send)
{
    if (userId != 0) {
        VContact contact = VContact::fromVorlynId(userId);
        if (!contact.isValid())
            contact = VContact::createContactFromVorlynId(userId, true);
        VComponentLauncher::emitOpenChat(contact);
    }
    VInputTextEdit *edit = nullptr;
    for (QWidget *window : twoClientsWindows()) {
        for (VInputTextEdit *candidate : window->findChildren<VInputTextEdit *>()) {
            if (window->isVisible() && candidate->isVisibleTo(window))
                edit = candidate;
        }
    }
    if (!edit)
        return false;
    edit->clear();
    QTest::keyClicks(edit, text);
    if (send)
        QTest::keyClick(edit, Qt::Key_Return);
    return true;
}

// Whether the input of the conversation shown here takes no text.
bool twoClientsOwnInputReadOnly()
{
    for (QWidget *window : twoClientsWindows()) {
        for (VInputTextEdit *edit : window->findChildren<VInputTextEdit *>()) {
            if (window->isVisible() && edit->isVisibleTo(window))
                return edit->isReadOnly();
        }
    }
    return true;
}

QString twoClientsOwnHistoryFile()
{
    return VDir::logDataPath(false) + QStringLiteral("/%1.logdb2").arg(TwoClientsAnnaId);
}

} // namespace

class tst_ChatTwoClients : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void messageToThePeerIsShownAndLogged();
    void messageFromThePeerIsShownAndLogged();
    void typingNoticesReachTheOtherClient();
    void messageToTheOfflinePeerArrivesAtItsNextLogin();
    void peerAnswersAPrivateSessionRequest_data();
    void peerAnswersAPrivateSessionRequest();
    void peerJoinsAndLeavesAMultichat();

private:
    void readPeer();
    bool startPeer();
    bool stopPeer();
    // Writes one command to the peer and waits for its answer line, which starts with prefix;
    // the rest of that line (a null string when it did not come).
    QString askPeer(const QString &command, const QString &prefix);
    QString peerText(const QString &command);
    QString peerHistoryFile();

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<QProcess> m_peer;
    QString m_peerProgram;
    QString m_peerRoot;
    QStringList m_peerLines;
    QByteArray m_peerPending;
    int m_ownConnections = 0;
};

void tst_ChatTwoClients::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    // The signed plug-in and the peer program beside this program's private copy: both
    // programs load the plug-in from the same folder.
    const QString built = qEnvironmentVariable("VORLYN_CHAT_PLUGIN");
    const QString peer = qEnvironmentVariable("VORLYN_CHAT_PEER");
    QVERIFY2(QFile::exists(built), qPrintable(built));
    QVERIFY2(QFile::exists(peer), qPrintable(peer));
    const QString folder = VDir::applicationsPluginPath();
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/") + QFileInfo(built).fileName();
    QVERIFY(QFile::copy(built, target));
    QVERIFY(QFile::copy(built + QStringLiteral(".info"), target + QStringLiteral(".info")));
    m_peerProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/chatpeer");
    QVERIFY(QFile::copy(peer, m_peerProgram));

    // The peer's own home and XDG folders, inside this test's temporary folder.
    m_peerRoot = QDir::tempPath() + QStringLiteral("/peer");
    for (const char *name : { "home", "data", "config", "cache", "runtime", "tmp" })
        QVERIFY(QDir().mkpath(m_peerRoot + QLatin1Char('/') + QLatin1String(name)));
    QVERIFY(QFile::setPermissions(m_peerRoot + QStringLiteral("/runtime"),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(VBaseUserModel::initialize(QString::number(TwoClientsAnnaId)));
    VLogger::initialize(QString::number(TwoClientsAnnaId));
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    for (quint32 id : { TwoClientsAnnaId, TwoClientsBeaId }) {
        VTestService::Account account;
        account.userId = id;
        account.password = TwoClientsPassword;
        m_service->addAccount(account);
    }
    m_service->chatRouter().setEnabled(true);
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, TwoClientsAnnaId, TwoClientsPassword));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
    VApplicationPluginLoader::instance()->loadPlugins(true);
    QVERIFY(VApplicationPluginLoader::instance()->isPluginLoaded(VProtocolDef::APPL_CHAT));
    m_ownConnections = m_service->connectionCount();

    QVERIFY(startPeer());
}

void tst_ChatTwoClients::cleanupTestCase()
{
    if (m_peer)
        QVERIFY(stopPeer());
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    finishServiceSession(m_service);
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

bool tst_ChatTwoClients::startPeer()
{
    m_peer = std::make_unique<QProcess>();
    m_peerLines.clear();
    m_peerPending.clear();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_peerRoot + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_peerRoot + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_peerRoot + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_peerRoot + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_peerRoot + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), m_peerRoot + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_peer->setProcessEnvironment(env);
    m_peer->setProcessChannelMode(QProcess::SeparateChannels);
    // The peer's debug lines go to a file of its own, shown when it fails.
    m_peer->setStandardErrorFile(m_peerRoot + QStringLiteral("/peer.log"), QIODevice::Append);
    QProcess *process = m_peer.get();
    connect(process, &QProcess::readyReadStandardOutput, this, &tst_ChatTwoClients::readPeer);
    m_peer->start(m_peerProgram,
        { QString::number(m_service->loginPort()), QString::number(TwoClientsBeaId),
            QString::fromUtf8(TwoClientsPassword) });
    if (!m_peer->waitForStarted(10000)) {
        qWarning("The peer program does not start: %s", qPrintable(m_peer->errorString()));
        return false;
    }
    // The service runs in this thread: wait with the event loop running.
    const bool ready = QTest::qWaitFor(
        [this] { return !m_peerLines.isEmpty() || m_peer->state() == QProcess::NotRunning; },
        60000);
    readPeer();
    const QString first = m_peerLines.isEmpty() ? QString() : m_peerLines.takeFirst();
    if (!ready || first != QLatin1String("ready")) {
        QFile log(m_peerRoot + QStringLiteral("/peer.log"));
        log.open(QIODevice::ReadOnly);
        qWarning("The peer did not get ready: %s\n%s", qPrintable(first),
            log.readAll().right(4000).constData());
        return false;
    }
    return true;
}

bool tst_ChatTwoClients::stopPeer()
{
    const QString bye = askPeer(QStringLiteral("quit"), QStringLiteral("bye"));
    const bool ended
        = QTest::qWaitFor([this] { return m_peer->state() == QProcess::NotRunning; }, 30000);
    if (!ended) {
        m_peer->kill();
        m_peer->waitForFinished(5000);
    }
    const bool clean = !bye.isNull() && ended && m_peer->exitStatus() == QProcess::NormalExit
        && m_peer->exitCode() == 0;
    if (!clean) {
        QFile log(m_peerRoot + QStringLiteral("/peer.log"));
        log.open(QIODevice::ReadOnly);
        qWarning("The peer did not end cleanly (%d, exit code %d):\n%s", int(m_peer->exitStatus()),
            m_peer->exitCode(), log.readAll().right(3000).constData());
    }
    m_peer.reset();
    return clean;
}

void tst_ChatTwoClients::readPeer()
{
    m_peerPending += m_peer->readAllStandardOutput();
    qsizetype end = m_peerPending.indexOf('\n');
    while (end >= 0) {
        m_peerLines.append(QString::fromUtf8(m_peerPending.left(end)));
        m_peerPending.remove(0, end + 1);
        end = m_peerPending.indexOf('\n');
    }
}

QString tst_ChatTwoClients::askPeer(const QString &command, const QString &prefix)
{
    if (!m_peer || m_peer->state() != QProcess::Running) {
        qWarning("The peer is not running for \"%s\"", qPrintable(command));
        return QString();
    }
    m_peerLines.clear();
    m_peer->write(command.toUtf8() + '\n');
    const bool answered = QTest::qWaitFor(
        [this] { return !m_peerLines.isEmpty() || m_peer->state() == QProcess::NotRunning; },
        20000);
    // Its last words may still wait in the pipe when it has ended.
    readPeer();
    if (!answered || m_peerLines.isEmpty()) {
        qWarning("No answer of the peer to \"%s\"", qPrintable(command));
        return QString();
    }
    const QString line = m_peerLines.takeFirst();
    if (line == prefix)
        return QStringLiteral("");
    if (!line.startsWith(prefix + QLatin1Char(' '))) {
        qWarning("The peer answered \"%s\" to \"%s\"", qPrintable(line), qPrintable(command));
        return QString();
    }
    return line.mid(prefix.size() + 1);
}

// The JSON string of an answer ("shown", "status") as text.
QString tst_ChatTwoClients::peerText(const QString &command)
{
    const QString json = askPeer(command, command);
    const QJsonDocument document
        = QJsonDocument::fromJson(QByteArray("[") + json.toUtf8() + QByteArray("]"));
    return document.array().first().toString();
}

QString tst_ChatTwoClients::peerHistoryFile()
{
    return askPeer(QStringLiteral("history"), QStringLiteral("history"));
}

void tst_ChatTwoClients::messageToThePeerIsShownAndLogged()
{
    QCOMPARE(askPeer(QStringLiteral("windows"), QStringLiteral("windows")), QStringLiteral("0"));
    QVERIFY(twoClientsType(TwoClientsBeaId, QStringLiteral("Guten Abend, Bea"), true));

    QTRY_VERIFY(peerText(QStringLiteral("shown")).contains(QStringLiteral("Guten Abend, Bea")));
    QCOMPARE(askPeer(QStringLiteral("windows"), QStringLiteral("windows")), QStringLiteral("1"));
    // Each side logs it once: sent here, received there.
    const QString file = peerHistoryFile();
    QVERIFY(file.startsWith(m_peerRoot + QStringLiteral("/data/")));
    QTRY_COMPARE(twoClientsHistory(file).size(), 1);
    const QString received = twoClientsHistory(file).first();
    QVERIFY2(received.startsWith(QStringLiteral("1|")), qPrintable(received));
    QVERIFY2(received.contains(QStringLiteral("Guten Abend, Bea")), qPrintable(received));
    const QStringList own = twoClientsHistory(twoClientsOwnHistoryFile());
    QCOMPARE(own.size(), 1);
    QVERIFY2(own.first().startsWith(QStringLiteral("0|")), qPrintable(own.first()));
    QVERIFY2(own.first().contains(QStringLiteral("Guten Abend, Bea")), qPrintable(own.first()));
    QVERIFY(twoClientsShown().contains(QStringLiteral("Guten Abend, Bea")));
}

void tst_ChatTwoClients::messageFromThePeerIsShownAndLogged()
{
    QCOMPARE(
        askPeer(QStringLiteral("write 100001 Hallo Anna, wie geht's?"), QStringLiteral("written")),
        QString(""));
    QTRY_VERIFY(twoClientsShown().contains(QStringLiteral("Hallo Anna, wie geht")));
    // The conversation stays in the one window.
    QCOMPARE(twoClientsWindows().size(), 1);

    QTRY_COMPARE(twoClientsHistory(twoClientsOwnHistoryFile()).size(), 2);
    const QString received = twoClientsHistory(twoClientsOwnHistoryFile()).last();
    QVERIFY2(received.startsWith(QStringLiteral("1|Hallo Anna, wie geht")), qPrintable(received));
    const QStringList peer = twoClientsHistory(peerHistoryFile());
    QCOMPARE(peer.size(), 2);
    QVERIFY2(peer.last().startsWith(QStringLiteral("0|")), qPrintable(peer.last()));
    QVERIFY2(peer.last().contains(QStringLiteral("Hallo Anna, wie geht")), qPrintable(peer.last()));
}

void tst_ChatTwoClients::typingNoticesReachTheOtherClient()
{
    // Both sides have the other's conversation open and current from the messages before.
    QVERIFY(!twoClientsStatus().contains(QStringLiteral("is typing")));
    // A notice goes out with the first keystroke after the typing interval (3 s) of the last
    // one: each side types until the other shows it.
    const auto peerTypes = [this] {
        return askPeer(QStringLiteral("type 100001 Moment"), QStringLiteral("keyed")).isNull()
            ? false
            : twoClientsStatus().contains(QStringLiteral("is typing"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(peerTypes(), 15000);

    QVERIFY(!peerText(QStringLiteral("status")).contains(QStringLiteral("is typing")));
    const auto ownTypes = [this] {
        return twoClientsType(TwoClientsBeaId, QStringLiteral("Gleich"), false)
            && peerText(QStringLiteral("status")).contains(QStringLiteral("is typing"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(ownTypes(), 15000);
    // Typing sends and logs no message.
    QCOMPARE(twoClientsHistory(peerHistoryFile()).size(), 2);
    QCOMPARE(twoClientsHistory(twoClientsOwnHistoryFile()).size(), 2);
    QVERIFY(!twoClientsShown().contains(QStringLiteral("Moment")));
    QVERIFY(!peerText(QStringLiteral("shown")).contains(QStringLiteral("Gleich")));
}

void tst_ChatTwoClients::messageToTheOfflinePeerArrivesAtItsNextLogin()
{
    QVERIFY(stopPeer());
    QTRY_COMPARE(m_service->connectionCount(), m_ownConnections);

    // The server keeps it and says so: one note here.
    QVERIFY(twoClientsType(TwoClientsBeaId, QStringLiteral("Ruf mich morgen an"), true));
    QTRY_COMPARE(m_service->chatRouter().kept(TwoClientsBeaId).size(), 1);
    QTRY_COMPARE(twoClientsShown().count(TwoClientsSenderNote), 1);
    QCOMPARE(twoClientsHistory(twoClientsOwnHistoryFile()).size(), 3);

    // The peer comes back with the same folders: the message, its one note and its history.
    QVERIFY(startPeer());
    QTRY_VERIFY(peerText(QStringLiteral("shown")).contains(QStringLiteral("Ruf mich morgen an")));
    QTRY_VERIFY(peerText(QStringLiteral("shown")).contains(TwoClientsOfflineNote));
    QCOMPARE(peerText(QStringLiteral("shown")).count(TwoClientsOfflineNote), 1);
    QCOMPARE(askPeer(QStringLiteral("windows"), QStringLiteral("windows")), QStringLiteral("1"));
    QVERIFY(m_service->chatRouter().kept(TwoClientsBeaId).isEmpty());
    const QStringList rows = twoClientsHistory(peerHistoryFile());
    QCOMPARE(rows.size(), 3);
    QVERIFY2(
        rows.last().startsWith(QStringLiteral("1|Ruf mich morgen an")), qPrintable(rows.last()));

    // Online again: the answer comes at once and brings no note of either kind.
    QCOMPARE(askPeer(QStringLiteral("write 100001 Bin wieder da"), QStringLiteral("written")),
        QString(""));
    QTRY_VERIFY(twoClientsShown().contains(QStringLiteral("Bin wieder da")));
    QVERIFY(!twoClientsShown().contains(TwoClientsOfflineNote));
    QCOMPARE(twoClientsShown().count(TwoClientsSenderNote), 1);
    QVERIFY(!peerText(QStringLiteral("shown")).contains(TwoClientsSenderNote));
}

void tst_ChatTwoClients::peerAnswersAPrivateSessionRequest_data()
{
    QTest::addColumn<bool>("accept");
    // Declined first: an accepted session would turn the second request into a cancellation.
    QTest::newRow("declined") << false;
    QTest::newRow("accepted") << true;
}

void tst_ChatTwoClients::peerAnswersAPrivateSessionRequest()
{
    QFETCH(bool, accept);
    m_service->clearReceived();
    // Bea is online here, as the synchronizer would have her.
    VContact bea = VContact::fromVorlynId(TwoClientsBeaId);
    if (!bea.isValid())
        bea = VContact::createContactFromVorlynId(QString::number(TwoClientsBeaId), true);
    QVERIFY(VBaseUserModel::setCommunicationChannelStatus(bea, Vo::VorlynRovedavov,
        QString::number(TwoClientsBeaId), VBaseUserModel::currentUserVorlynId(),
        Vo::ChannelOnline));
    // The user asks for a private session from the tool bar of Bea's conversation and agrees to
    // send the request; the peer's plug-in asks its user.
    VComponentLauncher::emitOpenChat(bea);
    QAction *ask = nullptr;
    for (QWidget *window : twoClientsWindows()) {
        for (QAction *action : window->findChildren<QAction *>()) {
            const auto *menu = action->menu<QMenu *>();
            if (!window->isVisible() || !menu)
                continue;
            // The tool bar's "Chat" menu.
            for (QAction *item : menu->actions()) {
                if (item->text() == QStringLiteral("Start Private Session"))
                    ask = item;
            }
        }
    }
    QVERIFY(ask);
    QString question;
    whenModalShows<VMessageBox>([&question](VMessageBox *box) {
        question = box->text();
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes)->click();
    });
    ask->trigger();
    QTRY_VERIFY(question.contains(QStringLiteral("Would you like to send a request")));
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDNOLOGREQUEST), 1);
    QTRY_VERIFY(peerText(QStringLiteral("asked"))
                    .contains(QStringLiteral("would like to have a private chat with you")));

    // The answer is told here; an agreement starts the session on both sides.
    QString told;
    whenModalShows<VMessageBox>([&told](VMessageBox *box) {
        told = box->text();
        box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(askPeer(accept ? QStringLiteral("answer yes") : QStringLiteral("answer no"),
                 QStringLiteral("answered")),
        QString(""));
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_SENDNOLOGRESPONSE), 1);
    const VTestMessage answer
        = m_service->received(ts::APPL_CHAT, ts::CMD_CL_CH_SENDNOLOGRESPONSE).first();
    QVERIFY(answer.find(ts::DF_NOLOG));
    QCOMPARE(answer.find(ts::DF_NOLOG)->value.toUInt(), accept ? 1u : 0u);
    QTRY_COMPARE(told,
        accept ? QStringLiteral("Your private session has been created.")
               : QStringLiteral("Your private session was not established."));
    QVERIFY(peerText(QStringLiteral("asked")).isEmpty());

    // In a private session neither side logs; otherwise both do.
    const int peerLines = int(twoClientsHistory(peerHistoryFile()).size());
    const int ownLines = int(twoClientsHistory(twoClientsOwnHistoryFile()).size());
    const QString text
        = accept ? QStringLiteral("Ganz unter uns") : QStringLiteral("Fuer die Akten");
    QVERIFY(twoClientsType(TwoClientsBeaId, text, true));
    QTRY_VERIFY(peerText(QStringLiteral("shown")).contains(text));
    if (!accept)
        QTRY_COMPARE(int(twoClientsHistory(twoClientsOwnHistoryFile()).size()), ownLines + 1);
    QCOMPARE(int(twoClientsHistory(twoClientsOwnHistoryFile()).size()),
        accept ? ownLines : ownLines + 1);
    QCOMPARE(int(twoClientsHistory(peerHistoryFile()).size()), accept ? peerLines : peerLines + 1);
}

void tst_ChatTwoClients::peerJoinsAndLeavesAMultichat()
{
    m_service->multiChat().setEnabled(true);
    const VCommunicationChannel bea
        = VContact::fromVorlynId(TwoClientsBeaId).defaultCommunicationChannel(Vo::VorlynRovedavov);
    QVERIFY(bea.isValid());
    // Started from the contact list with the topic asked here.
    whenModalShows<QDialog>([](QDialog *dialog) {
        if (auto *topic = dialog->findChild<QTextEdit *>(QStringLiteral("inputName")))
            topic->setPlainText(QStringLiteral("Ausflug am Samstag"));
        dialog->accept();
    });
    Q_EMIT VComponentLauncher::instance()->openChat(QList<VCommunicationChannel> { bea });
    QTRY_COMPARE(m_service->multiChat().sessions().size(), 1);
    const VTestMultiChat::Session created = m_service->multiChat().sessions().first();
    QCOMPARE(created.topic, QStringLiteral("Ausflug am Samstag"));
    QCOMPARE(created.owner, TwoClientsAnnaId);

    // The peer sees the invitation and joins.
    QTRY_COMPARE(
        askPeer(QStringLiteral("invited"), QStringLiteral("invited")), QStringLiteral("1"));
    QCOMPARE(askPeer(QStringLiteral("join"), QStringLiteral("joined")), QString(""));
    QTRY_VERIFY(m_service->multiChat().session(created.id)->members.contains(TwoClientsBeaId));
    QCOMPARE(askPeer(QStringLiteral("invited"), QStringLiteral("invited")), QStringLiteral("0"));

    // What is written here reaches the member.
    // The conversation here opens for writing once somebody joined.
    QTRY_VERIFY(!twoClientsOwnInputReadOnly());
    QVERIFY(twoClientsType(0, QStringLiteral("Treffpunkt um neun"), true));
    QTRY_COMPARE(m_service->multiChat().session(created.id)->messages.size(), 1);
    QTRY_VERIFY(peerText(QStringLiteral("shown")).contains(QStringLiteral("Treffpunkt um neun")));

    // The peer closes the conversation with Escape and agrees to leave: its plug-in leaves, and
    // the server and this side let it go.
    QCOMPARE(askPeer(QStringLiteral("escape"), QStringLiteral("escaped")), QString(""));
    QTRY_VERIFY(peerText(QStringLiteral("asked"))
                    .contains(QStringLiteral("Do you really want to leave the Multi Chat?")));
    QCOMPARE(askPeer(QStringLiteral("answer yes"), QStringLiteral("answered")), QString(""));
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_CHAT, ts::CMD_CL_CH_LEAVEMULTICHAT), 1);
    QTRY_VERIFY(!m_service->multiChat().session(created.id)->members.contains(TwoClientsBeaId));
    QTRY_VERIFY(twoClientsShown().contains(QStringLiteral("has left the Multi Chat.")));
    m_service->multiChat().setEnabled(false);
}

QTEST_MAIN(tst_ChatTwoClients)
#include "tst_chattwoclients.moc"
