#ifndef VORLYN_TSTOPENSSL_H
#define VORLYN_TSTOPENSSL_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The openssl command line as the independent reference of the crypto tests.
namespace tstopenssl {

// Runs openssl with the arguments and the input on standard input; the standard output, or a
// null array when it fails.
QByteArray run(const QStringList &arguments, const QByteArray &input = QByteArray());

// AES-256-CBC with an all-zero IV and no padding.
QByteArray aes(bool encrypt, const QByteArray &key, const QByteArray &data);

// A 1024-bit RSA key written as PEM into the folder, and its modulus big-endian.
struct RsaKey
{
    QString pemPath;
    QByteArray modulus;
};
bool generateRsaKey(const QString &folder, RsaKey *key);

// Raw RSA (no padding) with the key file: big-endian blocks in and out.
QByteArray rsaRaw(bool encrypt, const RsaKey &key, const QByteArray &block);

} // namespace tstopenssl

#endif
