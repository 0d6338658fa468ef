// Runs the test service on its own for manual tries and for other programs' end-to-end runs:
// prints its ports and every message it receives, takes accounts, a user directory and scripted
// replies from a seed file (--seed, JSON, see vtestseed.h), and reads simple commands from
// standard input:
//   push <application> <command>      send an empty push to the logged-in client
//   fail <application> <command> <code>   answer the next such request with the error code
//   silent <application> <command>    never answer such requests
//   drop                              close every client connection
//   quit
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
    if (verb == QLatin1String("push") && words.size() == 3) {
        const quint32 id
            = service.sendPush(vorlyn::VTestMessage(quint16(number(1)), quint16(number(2))));
        vtestServicedOut() << (id ? QStringLiteral("push %1 sent").arg(id)
                                  : QStringLiteral("no client logged in"))
                           << Qt::endl;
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
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"), QStringLiteral("Log every frame."));
    parser.addOptions({ portOption, serversOption, userOption, emailOption, passwordOption,
        seedOption, verboseOption });
    parser.process(app);
    if (parser.isSet(verboseOption))
        QLoggingCategory::setFilterRules(QStringLiteral("vorlyn.testservice.debug=true"));

    vorlyn::VTestService service;
    vorlyn::VTestService::Account account;
    account.userId = parser.value(userOption).toUInt();
    account.email = parser.value(emailOption);
    account.password = parser.value(passwordOption).toUtf8();
    service.addAccount(account);
    if (parser.isSet(seedOption)) {
        vorlyn::VTestSeed seed;
        QString error;
        if (!vorlyn::VTestSeed::readFile(parser.value(seedOption), &seed, &error)) {
            QTextStream(stderr) << "vtestserviced: seed file " << parser.value(seedOption) << ": "
                                << error << Qt::endl;
            return 2;
        }
        seed.applyTo(service);
    }
    if (!service.start(
            parser.value(serversOption).toInt(), quint16(parser.value(portOption).toUInt()))) {
        vtestServicedOut() << "cannot listen" << Qt::endl;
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
