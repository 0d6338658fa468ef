#ifndef VORLYN_TESTS_OPENSSLCLI_H
#define VORLYN_TESTS_OPENSSLCLI_H

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Runs the openssl command line with the given arguments and input; the standard output.
inline bool runOpenssl(const QStringList &arguments, const QByteArray &input, QByteArray *output)
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000))
        return false;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return false;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("openssl failed: %s", process.readAllStandardError().constData());
        return false;
    }
    *output = process.readAllStandardOutput();
    return true;
}

#endif
