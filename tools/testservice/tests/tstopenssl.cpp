#include "tstopenssl.h"

#include <QDir>
#include <QProcess>

namespace tstopenssl {

QByteArray run(const QStringList &arguments, const QByteArray &input)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForStarted(10000))
        return QByteArray();
    openssl.write(input);
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        qWarning("openssl %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
            openssl.readAllStandardError().constData());
        return QByteArray();
    }
    QByteArray out = openssl.readAllStandardOutput();
    if (out.isNull())
        out = QByteArray("");
    return out;
}

QByteArray aes(bool encrypt, const QByteArray &key, const QByteArray &data)
{
    QStringList arguments { QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"),
        QStringLiteral("-nopad"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
        QStringLiteral("-iv"), QString(32, QLatin1Char('0')) };
    if (!encrypt)
        arguments << QStringLiteral("-d");
    return run(arguments, data);
}

bool generateRsaKey(const QString &folder, RsaKey *key)
{
    key->pemPath = QDir(folder).filePath(QStringLiteral("client.pem"));
    if (run({ QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:1024"),
                QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_pubexp:65537"),
                QStringLiteral("-out"), key->pemPath })
            .isNull())
        return false;
    const QByteArray text = run({ QStringLiteral("rsa"), QStringLiteral("-in"), key->pemPath,
                                    QStringLiteral("-noout"), QStringLiteral("-modulus") })
                                .trimmed();
    if (!text.startsWith("Modulus="))
        return false;
    key->modulus = QByteArray::fromHex(text.mid(8));
    return key->modulus.size() == 128;
}

QByteArray rsaRaw(bool encrypt, const RsaKey &key, const QByteArray &block)
{
    return run({ QStringLiteral("pkeyutl"),
                   encrypt ? QStringLiteral("-encrypt") : QStringLiteral("-decrypt"),
                   QStringLiteral("-inkey"), key.pemPath, QStringLiteral("-pkeyopt"),
                   QStringLiteral("rsa_padding_mode:none") },
        block);
}

} // namespace tstopenssl
