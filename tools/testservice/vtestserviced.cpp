// Runs the test service on its own for manual tries and for other programs' end-to-end runs:
// prints its ports and every message it receives, takes accounts, a user directory and scripted
// replies from a seed file (--seed, JSON, see vtestseed.h) or the built-in demo account (--demo:
// account 12345, password "demo-password", six contacts, on login port 7001 unless told
// otherwise), adds made-up contacts (--contacts N), and reads simple commands from standard
// input:
//   push <application> <command>      send an empty push to the logged-in client
//   status <user> <status>            a contact's new online state (0 offline, 1 online, ...)
//   auth <user> [text]                an authorization request from that user
//   data <user> <field> <value>       a changed profile field of that user (text or number)
//   fail <application> <command> <code>   answer the next such request with the error code
//   silent <application> <command>    never answer such requests
//   drop                              close every client connection
//   quit
#include "vtestdirectory.h"
#include "vtestnotification.h"
#include "vtestprotocol.h"
#include "vtestseed.h"
#include "vtestservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTextStream>

#include <unistd.h>

namespace {

QTextStream &vtestServicedOut()
{
    static QTextStream out(stdout);
    return out;
}

void vtestServicedRun(vorlyn::VTestService &service, const QString &line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString verb = words.first();
    auto number = [&words](int i) { return words.value(i).toUInt(nullptr, 0); };
    auto report = [](quint32 id) {
        vtestServicedOut() << (id ? QStringLiteral("push %1 sent").arg(id)
                                  : QStringLiteral("no client logged in"))
                           << Qt::endl;
    };
    vorlyn::VTestDirectory &directory = service.directory();
    if (verb == QLatin1String("push") && words.size() == 3) {
        report(service.sendPush(vorlyn::VTestMessage(quint16(number(1)), quint16(number(2)))));
    } else if (verb == QLatin1String("status") && words.size() == 3 && number(2) <= 0xFF) {
        if (!directory.setStatus(number(1), quint8(number(2)))) {
            vtestServicedOut() << "unknown user " << words.at(1) << Qt::endl;
            return;
        }
        const auto user = directory.user(number(1));
        report(service.sendPush(vorlyn::VTestNotification::userStatus(
            user->id, user->status, user->clientType, user->clientVersion)));
    } else if (verb == QLatin1String("auth") && words.size() >= 2) {
        if (!directory.hasUser(number(1))) {
            vtestServicedOut() << "unknown user " << words.at(1) << Qt::endl;
            return;
        }
        report(service.sendPush(vorlyn::VTestNotification::authRequest(
            number(1), words.mid(2).join(QLatin1Char(' ')))));
    } else if (verb == QLatin1String("data") && words.size() >= 4) {
        const quint16 field = quint16(number(2));
        const quint8 type = vorlyn::VTestDirectory::fieldType(field);
        const QString text = words.mid(3).join(QLatin1Char(' '));
        bool isNumber = false;
        const qulonglong value = text.toULongLong(&isNumber);
        if (type == 0 || (type != vorlyn::testservice::DT_TEXT && !isNumber)) {
            vtestServicedOut() << "field " << words.at(2) << " cannot be set so" << Qt::endl;
            return;
        }
        const QVariant fieldValue
            = type == vorlyn::testservice::DT_TEXT ? QVariant(text.toUtf8()) : QVariant(value);
        const auto user = directory.user(number(1));
        if (!user || !directory.setField(user->id, type, field, fieldValue)) {
            vtestServicedOut() << "unknown user " << words.at(1) << Qt::endl;
            return;
        }
        directory.setRevision(user->id, user->revision + 1);
        report(service.sendPush(vorlyn::VTestNotification::userDataChanged(
            user->id, { vorlyn::VTestArg { type, field, fieldValue } })));
    } else if (verb == QLatin1String("fail") && words.size() == 4) {
        service.failNext(quint16(number(1)), quint16(number(2)), number(3));
    } else if (verb == QLatin1String("silent") && words.size() == 3) {
        vorlyn::VTestService::Reply reply;
        reply.silent = true;
        service.setReply(quint16(number(1)), quint16(number(2)), reply);
    } else if (verb == QLatin1String("drop")) {
        service.disconnectClients();
    } else if (verb == QLatin1String("quit")) {
        QCoreApplication::quit();
    } else {
        vtestServicedOut() << "unknown command: " << line << Qt::endl;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vtestserviced"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local test service: login and message servers on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("login-port"),
        QStringLiteral("Port of the login server (0: any)."), QStringLiteral("port"),
        QStringLiteral("0"));
    const QCommandLineOption serversOption(QStringLiteral("message-servers"),
        QStringLiteral("Number of message servers."), QStringLiteral("count"), QStringLiteral("1"));
    const QCommandLineOption userOption(QStringLiteral("user"),
        QStringLiteral("User id of the test account."), QStringLiteral("id"),
        QStringLiteral("12345"));
    const QCommandLineOption emailOption(QStringLiteral("email"),
        QStringLiteral("E-mail address of the test account."), QStringLiteral("address"));
    const QCommandLineOption passwordOption(QStringLiteral("password"),
        QStringLiteral("Password of the test account."), QStringLiteral("password"),
        QStringLiteral("secret"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("JSON file with accounts, the user directory and scripted replies."),
        QStringLiteral("file"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
        QStringLiteral("Start with the demo account (12345, password \"demo-password\") and its "
                       "contacts; login port 7001 unless --login-port says otherwise."));
    const QCommandLineOption contactsOption(QStringLiteral("contacts"),
        QStringLiteral("Add this many made-up contacts to the first account."),
        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("Log every frame."));
    parser.addOptions({ portOption, serversOption, userOption, emailOption, passwordOption,
        seedOption, demoOption, contactsOption, verboseOption });
    parser.process(app);
    bool countOk = false;
    const int contacts = parser.value(contactsOption).toInt(&countOk);
    if (!countOk || contacts < 0 || contacts > 1000000) {
        QTextStream(stderr) << "vtestserviced: --contacts takes a count from 0 to 1000000"
                            << Qt::endl;
        return 2;
    }
    if (parser.isSet(verboseOption))
        QLoggingCategory::setFilterRules(QStringLiteral("vorlyn.testservice.debug=true"));

    vorlyn::VTestService service;
    const bool demo = parser.isSet(demoOption);
    // The demo account replaces the command line's one unless that is asked for explicitly.
    if (!demo || parser.isSet(userOption) || parser.isSet(passwordOption)) {
        vorlyn::VTestService::Account account;
        account.userId = parser.value(userOption).toUInt();
        account.email = parser.value(emailOption);
        account.password = parser.value(passwordOption).toUtf8();
        service.addAccount(account);
    }
    QStringList seedFiles;
    if (demo)
        seedFiles << QStringLiteral(":/testservice/demo-seed.json");
    if (parser.isSet(seedOption))
        seedFiles << parser.value(seedOption);
    for (const QString &path : std::as_const(seedFiles)) {
        vorlyn::VTestSeed seed;
        QString error;
        if (!vorlyn::VTestSeed::readFile(path, &seed, &error)) {
            QTextStream(stderr) << "vtestserviced: seed file " << path << ": " << error << Qt::endl;
            return 2;
        }
        seed.applyTo(service);
    }
    if (contacts > 0) {
        const QList<vorlyn::VTestService::Account> accounts = service.accounts();
        const quint32 owner = demo ? 12345u : accounts.first().userId;
        vorlyn::VTestSeed::addGeneratedContacts(service.directory(), owner, contacts);
    }
    const quint16 loginPort = parser.isSet(portOption) || !demo
        ? quint16(parser.value(portOption).toUInt())
        : quint16(7001);
    if (!service.start(parser.value(serversOption).toInt(), loginPort)) {
        vtestServicedOut() << "cannot listen" << Qt::endl;
        QTextStream(stderr) << "vtestserviced: cannot listen on 127.0.0.1:" << loginPort
                            << " (is the port in use?)" << Qt::endl;
        return 1;
    }
    vtestServicedOut() << "login server 127.0.0.1:" << service.loginPort() << Qt::endl;
    for (int i = 0; i < service.messageServerCount(); ++i)
        vtestServicedOut() << "message server " << i
                           << " 127.0.0.1:" << service.messageServerPort(i) << Qt::endl;

    QObject::connect(&service, &vorlyn::VTestService::messageReceived, &service, [&service] {
        vtestServicedOut() << "received " << service.received().constLast().message.toString()
                           << Qt::endl;
    });
    QObject::connect(&service, &vorlyn::VTestService::loggedIn, &service,
        [](quint32 userId) { vtestServicedOut() << "user " << userId << " online" << Qt::endl; });
    QObject::connect(&service, &vorlyn::VTestService::protocolError, &service,
        [](const QString &text) { vtestServicedOut() << "protocol error: " << text << Qt::endl; });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &service, [&service, &input] {
        static QTextStream in(stdin);
        QString line;
        if (!in.readLineInto(&line)) {
            input.setEnabled(false);
            return;
        }
        vtestServicedRun(service, line);
    });
    return app.exec();
}
