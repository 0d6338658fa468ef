#include "opensslcli.h"

#include "vorlynloginview.h"

#include <QtTest>

using namespace vorlyn;

// The credential digest: MD5 of the password's UTF-8 bytes, 16 raw bytes.
class tst_CredentialDigest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesOpensslAndKnownVectors_data();
    void matchesOpensslAndKnownVectors();
    void usesUtf8NotLatin1();
};

void tst_CredentialDigest::matchesOpensslAndKnownVectors_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expectedHex");
    // RFC 1321, appendix A.5.
    QTest::newRow("empty") << QString() << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("a") << QStringLiteral("a") << QByteArray("0cc175b9c0f1b6a831c399e269772661");
    QTest::newRow("abc") << QStringLiteral("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    QTest::newRow("message digest")
        << QStringLiteral("message digest") << QByteArray("f96b697d7cb7938d525a2f31aaf161d0");
    QTest::newRow("alphabet") << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                              << QByteArray("c3fcd3d76192e4007dfb496cca67e13b");
    QTest::newRow("letters and digits")
        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        << QByteArray("d174ab98d277d9f5a5611c2c9f419d9f");
    QTest::newRow("eighty digits") << QStringLiteral("1234567890").repeated(8)
                                   << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
    // Checked against the command line only.
    QTest::newRow("umlaut") << QStringLiteral("pässwort") << QByteArray();
    QTest::newRow("beyond Latin-1") << QStringLiteral("пароль€") << QByteArray();
}

void tst_CredentialDigest::matchesOpensslAndKnownVectors()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, expectedHex);
    const QByteArray digest = VorlynLoginView::credentialDigest(password);
    QCOMPARE(digest.size(), 16);
    if (!expectedHex.isEmpty())
        QCOMPARE(digest.toHex(), expectedHex);
    QByteArray fromCli;
    QVERIFY(
        runOpenssl({ QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary") },
            password.toUtf8(), &fromCli));
    QCOMPARE(digest, fromCli);
}

void tst_CredentialDigest::usesUtf8NotLatin1()
{
    const QString password = QStringLiteral("pässwort");
    QByteArray latin1Digest;
    QVERIFY(
        runOpenssl({ QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary") },
            password.toLatin1(), &latin1Digest));
    QCOMPARE(latin1Digest.size(), 16);
    QVERIFY(VorlynLoginView::credentialDigest(password) != latin1Digest);
    // Plain ASCII is the same in both encodings.
    QByteArray asciiDigest;
    QVERIFY(
        runOpenssl({ QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary") },
            QByteArray("passwort"), &asciiDigest));
    QCOMPARE(VorlynLoginView::credentialDigest(QStringLiteral("passwort")), asciiDigest);
}

QTEST_GUILESS_MAIN(tst_CredentialDigest)

#include "tst_credentialdigest.moc"
