// A second chat client for the two-client tests: a process of its own (with the HOME and XDG
// folders its parent gives it) that logs in at the local test service through the server
// connection, loads the signed chat plug-in with the application plug-in loader and is then
// scripted line by line over stdin. It links none of the plug-in's classes.
//
// Usage: chatpeer <login port> <user id> <password>
// Prints "ready" once logged in with the plug-in loaded ("error <text>" and exit code 1 when that
// fails), then answers each command with one line:
//   send <id> <text>  a chat message request to that user, straight through the server
//                     connection: "sent <delivery code>" or "failed <code>"
//   typing <id>       a typing notice request to that user: "typed" or "failed <code>"
//   write <id> <text> opens the chat with that user through the launcher, types the text into
//                     its input and presses Return: "written" ("error <text>" without an input)
//   type <id> <text>  the same without Return: "keyed"
//   asked             the text of the open question box: "asked <JSON string>" (empty: none)
//   answer yes|no     presses that button of the open question box: "answered"
//   invited           the number of open multichat invitations: "invited <n>"
//   join              accepts the first open multichat invitation: "joined"
//   escape            presses Escape in the chat window shown, as the user closes the
//                     conversation shown there: "escaped"
//   shown             the text of the open chat windows: "shown <JSON string>"
//   status            the status lines of the chat windows: "status <JSON string>"
//   windows           the number of open chat windows: "windows <n>"
//   history           the history file: "history <path>"
//   quit              unloads the plug-in, logs out and ends: "bye"
// An unknown or malformed command is answered with "error <text>"; the end of the input quits.
#include "commshortintervals.h"
#include "protocolarg.h"
#include "request.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommparameters.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vdir.h"
#include "vinputtextedit.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vprotocoldef.h"
#include "vprotocolmessage.h"
#include "vstatusbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace vorlyn;

namespace {

void chatPeerSay(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QString chatPeerJson(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    // "[...]" around the one string.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QList<QWidget *> chatPeerWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "vorlyn::VChat") == 0)
            windows.append(widget);
    }
    return windows;
}

// Opens the chat with that user through the launcher, as the contact list does, and gives the
// input of the conversation then shown.
VInputTextEdit *chatPeerOpenInput(quint32 userId)
{
    VContact contact = VContact::fromVorlynId(userId);
    if (!contact.isValid())
        contact = VContact::createContactFromVorlynId(userId, true);
    VComponentLauncher::emitOpenChat(contact);
    for (QWidget *window : chatPeerWindows()) {
        for (VInputTextEdit *edit : window->findChildren<VInputTextEdit *>()) {
            if (edit->isVisibleTo(window) && window->isVisible())
                return edit;
        }
    }
    return nullptr;
}

// The open invitations to multichats: the plug-in's join dialogs.
QList<QWidget *> chatPeerInvitations()
{
    QList<QWidget *> dialogs;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && qstrcmp(widget->metaObject()->className(), "vorlyn::MultichatJoin") == 0)
            dialogs.append(widget);
    }
    return dialogs;
}

} // namespace

class ChatPeer : public QObject
{
    Q_OBJECT

public:
    ChatPeer(quint16 port, quint32 userId, QByteArray password)
        : m_port(port)
        , m_userId(userId)
        , m_password(std::move(password))
    { }

    void start()
    {
        if (!VBaseUserModel::initialize(QString::number(m_userId))) {
            fail(QStringLiteral("the contact store does not open"));
            return;
        }
        VLogger::initialize(QString::number(m_userId));
        vorlyn::commtest::useShortIntervals(m_port);
        VCommMain &comm = VCommMain::instance();
        connect(
            &comm, &VCommMain::onLoginSuccess, this, &ChatPeer::loggedIn, Qt::SingleShotConnection);
        if (!comm.login(QString::number(m_userId), m_password, VProtocolDef::US_ONLINE, nullptr,
                QHostAddress(QHostAddress::LocalHost))) {
            fail(QStringLiteral("the login does not start"));
            return;
        }
        QTimer::singleShot(30000, this, [this] {
            if (!m_ready)
                fail(QStringLiteral("no login"));
        });
    }

public Q_SLOTS:
    void requestSucceeded(Request *request)
    {
        const bool typing = request->userData() != nullptr;
        const VProtocolMessage *response = request->responseMessage();
        quint32 code = 0;
        if (response && !response->args().isEmpty())
            code = response->args().first().variant().toUInt();
        VCommMain::instance().freeRequest(request);
        chatPeerSay(typing ? QStringLiteral("typed") : QStringLiteral("sent %1").arg(code));
    }
    void requestFailed(Request *request)
    {
        const VProtocolMessage *response = request->responseMessage();
        const quint32 code = response ? response->command().errorCode() : 0;
        VCommMain::instance().freeRequest(request);
        chatPeerSay(QStringLiteral("failed %1").arg(code));
    }

private:
    void loggedIn()
    {
        VComponentCommunication::instance()->setKnownVorlynUserReady(true);
        VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
        loader->loadPlugins(true);
        if (!loader->isPluginLoaded(VProtocolDef::APPL_CHAT)) {
            fail(QStringLiteral("the chat plug-in is not loaded"));
            return;
        }
        m_ready = true;
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_input, &QSocketNotifier::activated, this, &ChatPeer::readInput);
        chatPeerSay(QStringLiteral("ready"));
    }

    void fail(const QString &why)
    {
        chatPeerSay(QStringLiteral("error ") + why);
        QCoreApplication::exit(1);
    }

    void readInput()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_input->setEnabled(false);
            quit();
            return;
        }
        m_pending.append(buffer, got);
        qsizetype end = m_pending.indexOf('\n');
        while (end >= 0 && !m_quitting) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (!line.isEmpty())
                run(line);
            end = m_pending.indexOf('\n');
        }
    }

    void run(const QString &line)
    {
        const QString command = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (command == QLatin1String("send") || command == QLatin1String("typing")) {
            bool ok = false;
            const quint32 to = rest.section(QLatin1Char(' '), 0, 0).toUInt(&ok);
            if (!ok || to == 0) {
                chatPeerSay(QStringLiteral("error no user id"));
                return;
            }
            const bool typing = command == QLatin1String("typing");
            auto *message = new VProtocolMessage(VProtocolDef::APPL_CHAT,
                typing ? VProtocolDef::CMD_CL_CH_TYPING : VProtocolDef::CMD_CL_CH_SENDMESSAGE);
            message->addArg(vprotocol::ProtocolArg(
                VProtocolDef::DT_UINT32, VProtocolDef::DF_TOUSERID, QString::number(to)));
            if (!typing) {
                message->addArg(vprotocol::ProtocolArg(VProtocolDef::DT_TEXT,
                    VProtocolDef::DF_MESSAGE, rest.section(QLatin1Char(' '), 1).toUtf8()));
            }
            // The user data only tells the two answers apart.
            VCommMain::instance().sendMessage(message, typing ? this : nullptr, this,
                SLOT(requestSucceeded(Request *)), SLOT(requestFailed(Request *)));
        } else if (command == QLatin1String("write") || command == QLatin1String("type")) {
            bool ok = false;
            const quint32 to = rest.section(QLatin1Char(' '), 0, 0).toUInt(&ok);
            VInputTextEdit *edit = ok && to != 0 ? chatPeerOpenInput(to) : nullptr;
            if (!edit) {
                chatPeerSay(QStringLiteral("error no chat input"));
                return;
            }
            QTest::keyClicks(edit, rest.section(QLatin1Char(' '), 1));
            if (command == QLatin1String("write")) {
                QTest::keyClick(edit, Qt::Key_Return);
                chatPeerSay(QStringLiteral("written"));
            } else {
                chatPeerSay(QStringLiteral("keyed"));
            }
        } else if (command == QLatin1String("invited")) {
            chatPeerSay(QStringLiteral("invited %1").arg(chatPeerInvitations().size()));
        } else if (command == QLatin1String("join")) {
            const QList<QWidget *> dialogs = chatPeerInvitations();
            if (dialogs.isEmpty()) {
                chatPeerSay(QStringLiteral("error no invitation"));
                return;
            }
            QMetaObject::invokeMethod(dialogs.first(), "accept");
            chatPeerSay(QStringLiteral("joined"));
        } else if (command == QLatin1String("escape")) {
            // Escape in the conversation shown, as the user closes it: a multichat asks first.
            QWidget *window = nullptr;
            for (QWidget *candidate : chatPeerWindows()) {
                if (candidate->isVisible())
                    window = candidate;
            }
            if (!window) {
                chatPeerSay(QStringLiteral("error no chat window"));
                return;
            }
            QApplication::setActiveWindow(window);
            // Pressed once this command is answered: the question's own loop runs the next ones.
            QTimer::singleShot(0, window, [window] {
                QWidget *target = window->focusWidget() ? window->focusWidget() : window;
                QTest::keyClick(target, Qt::Key_Escape);
            });
            chatPeerSay(QStringLiteral("escaped"));
        } else if (command == QLatin1String("asked")) {
            auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
            chatPeerSay(QStringLiteral("asked ") + chatPeerJson(box ? box->text() : QString()));
        } else if (command == QLatin1String("answer")) {
            auto *box = qobject_cast<VMessageBox *>(QApplication::activeModalWidget());
            auto *buttons = box ? box->findChild<QDialogButtonBox *>() : nullptr;
            QAbstractButton *button = nullptr;
            if (buttons && rest == QLatin1String("yes"))
                button = buttons->button(QDialogButtonBox::Yes);
            else if (buttons && rest == QLatin1String("no"))
                button = buttons->button(QDialogButtonBox::No);
            if (!button) {
                chatPeerSay(QStringLiteral("error no such answer"));
                return;
            }
            // The box's own loop ends once this command is done.
            button->click();
            chatPeerSay(QStringLiteral("answered"));
        } else if (command == QLatin1String("shown")) {
            QString text;
            for (QWidget *window : chatPeerWindows()) {
                for (const QTextBrowser *view : window->findChildren<QTextBrowser *>())
                    text += view->toPlainText() + QLatin1Char('\n');
            }
            chatPeerSay(QStringLiteral("shown ") + chatPeerJson(text));
        } else if (command == QLatin1String("status")) {
            QString text;
            for (QWidget *window : chatPeerWindows()) {
                for (const VStatusBar *bar : window->findChildren<VStatusBar *>())
                    text += bar->currentMessage() + QLatin1Char('\n');
            }
            chatPeerSay(QStringLiteral("status ") + chatPeerJson(text));
        } else if (command == QLatin1String("windows")) {
            chatPeerSay(QStringLiteral("windows %1").arg(chatPeerWindows().size()));
        } else if (command == QLatin1String("history")) {
            chatPeerSay(QStringLiteral("history %1/%2.logdb2")
                            .arg(VDir::logDataPath(false), QString::number(m_userId)));
        } else if (command == QLatin1String("quit")) {
            quit();
        } else {
            chatPeerSay(QStringLiteral("error unknown command"));
        }
    }

    void quit()
    {
        if (m_quitting)
            return;
        m_quitting = true;
        VApplicationPluginLoader::instance()->unLoadPlugins(true);
        QPointer<VCommMain> comm = VCommMain::instancePtr();
        if (!comm) {
            finish();
            return;
        }
        comm->quitComm();
        // Ends once the connection is gone (its destructor drops every connection before
        // "destroyed" could reach us), or after 30 s.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, comm, poll] {
            if (!comm || ++m_waited > 3000) {
                poll->stop();
                finish();
            }
        });
        poll->start(10);
    }

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        VCommParameters::reset();
        VLogger::cleanup();
        VBaseUserModel::cleanup();
        chatPeerSay(QStringLiteral("bye"));
        QCoreApplication::exit(0);
    }

    quint16 m_port;
    quint32 m_userId;
    QByteArray m_password;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_pending;
    bool m_ready = false;
    bool m_quitting = false;
    bool m_finished = false;
    int m_waited = 0;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool portOk = false;
    bool idOk = false;
    const quint16 port = args.value(1).toUShort(&portOk);
    const quint32 userId = args.value(2).toUInt(&idOk);
    if (args.size() != 4 || !portOk || !idOk || userId == 0) {
        std::fputs("Usage: chatpeer <login port> <user id> <password>\n", stderr);
        return 2;
    }
    // Closing its last chat window does not end the peer: only "quit" or the end of input.
    QApplication::setQuitOnLastWindowClosed(false);
    ChatPeer peer(port, userId, args.at(3).toUtf8());
    QTimer::singleShot(0, &peer, &ChatPeer::start);
    return QApplication::exec();
}

#include "chatpeer.moc"
