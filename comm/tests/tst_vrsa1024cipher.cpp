#include "opensslcli.h"
#include "vrsa1024cipher.h"
#include "vrsakey.h"

#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>

using namespace vorlyn;

class tst_VRSA1024Cipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void generatedKeyHoldsModulusAndExponent();
    void modulusEncryptionDecryptsWithOpenssl();
    void opensslEncryptionDecryptsHere();
    void keyPairRoundTripKeepsLeadingZeros();
    void lengthAndKeyKindChecks_data();
    void lengthAndKeyKindChecks();
    void libraryFailureFillsErrorWords();
    void copiedKeyPairIsNotEqual();
    void halvesCompareByKindAndBytes();

private:
    QString writePem(bool publicOnly);

    QTemporaryDir m_dir;
    VRSAKey m_key;
};

void tst_VRSA1024Cipher::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_key.generate(1024));
}

QString tst_VRSA1024Cipher::writePem(bool publicOnly)
{
    const QString path
        = m_dir.filePath(publicOnly ? QStringLiteral("public.pem") : QStringLiteral("private.pem"));
    BIO *bio = BIO_new_file(path.toLocal8Bit().constData(), "w");
    auto *pkey = static_cast<EVP_PKEY *>(m_key.key());
    const int ok = publicOnly
        ? PEM_write_bio_PUBKEY(bio, pkey)
        : PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(bio);
    return ok == 1 ? path : QString();
}

void tst_VRSA1024Cipher::generatedKeyHoldsModulusAndExponent()
{
    QVERIFY(m_key.key());
    QCOMPARE(m_key.publicKey()->size(), 128u);
    QVERIFY(m_key.publicKey()->data()[0] & 0x80);
    QVERIFY(m_key.privateKey()->size() > 0);
    QVERIFY(m_key.privateKey()->size() <= 128u);
    QCOMPARE(m_key.id(), 5u);
    QCOMPARE(m_key.privateKey()->id(), 3u);
    QCOMPARE(m_key.publicKey()->id(), 4u);
    QCOMPARE(m_key.size(), 0u);
    QVERIFY(!m_key.data());
    QVERIFY(m_key.toString().isEmpty());
    unsigned char *out = reinterpret_cast<unsigned char *>(this);
    QCOMPARE(m_key.toBinary(&out, false), 0u);
    QVERIFY(!out);

    QByteArray modulusText;
    const QString pem = writePem(false);
    QVERIFY(!pem.isEmpty());
    QVERIFY(runOpenssl({ QStringLiteral("rsa"), QStringLiteral("-in"), pem,
                           QStringLiteral("-noout"), QStringLiteral("-modulus") },
        QByteArray(), &modulusText));
    QCOMPARE(modulusText.trimmed().mid(8).toLower(), m_key.publicKey()->toBinary(false).toHex());
}

void tst_VRSA1024Cipher::modulusEncryptionDecryptsWithOpenssl()
{
    // The key exchange sends a bare modulus; the server encrypts with it.
    VRSAPublicKey modulus(m_key.publicKey());
    const QByteArray sessionKey(32, '\x5A');
    VRSA1024Cipher cipher;
    QByteArray encrypted;
    QVERIFY(cipher.encrypt(sessionKey, modulus, encrypted, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(encrypted.size(), 128);

    QByteArray decrypted;
    QVERIFY(runOpenssl(
        { QStringLiteral("pkeyutl"), QStringLiteral("-decrypt"), QStringLiteral("-inkey"),
            writePem(false), QStringLiteral("-pkeyopt"), QStringLiteral("rsa_padding_mode:none") },
        encrypted, &decrypted));
    QCOMPARE(decrypted, sessionKey + QByteArray(96, '\0'));

    // With the key pair itself the result is the same number.
    QByteArray again;
    QVERIFY(cipher.encrypt(sessionKey, m_key, again, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(again, encrypted);
}

void tst_VRSA1024Cipher::opensslEncryptionDecryptsHere()
{
    QByteArray block(128, '\0');
    for (int i = 1; i < 128; ++i)
        block[i] = char(i);
    QByteArray encrypted;
    QVERIFY(runOpenssl({ QStringLiteral("pkeyutl"), QStringLiteral("-encrypt"),
                           QStringLiteral("-pubin"), QStringLiteral("-inkey"), writePem(true),
                           QStringLiteral("-pkeyopt"), QStringLiteral("rsa_padding_mode:none") },
        block, &encrypted));
    VRSA1024Cipher cipher;
    QByteArray decrypted;
    QVERIFY(cipher.decrypt(encrypted, m_key, decrypted, nullptr, nullptr, VCipher::cmBlocks));
    QCOMPARE(decrypted, block);
}

void tst_VRSA1024Cipher::keyPairRoundTripKeepsLeadingZeros()
{
    VRSA1024Cipher cipher;
    const QByteArray tiny("\x00\x00\x01", 3);
    QByteArray encrypted;
    QVERIFY(cipher.encrypt(tiny, m_key, encrypted, nullptr, nullptr, VCipher::cmChained));
    char *out = nullptr;
    unsigned length = 0;
    QVERIFY(cipher.decrypt(
        encrypted.constData(), 128, m_key, out, length, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(length, 128u);
    QCOMPARE(QByteArray(out, 128), tiny + QByteArray(125, '\0'));
    std::free(out);
}

void tst_VRSA1024Cipher::lengthAndKeyKindChecks_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keyKind");
    QTest::addColumn<bool>("ok");
    QTest::newRow("encrypt 129 bytes") << "encrypt" << 129 << "pair" << false;
    QTest::newRow("encrypt 128 bytes") << "encrypt" << 128 << "pair" << true;
    QTest::newRow("encrypt 0 bytes") << "encrypt" << 0 << "modulus" << true;
    QTest::newRow("encrypt with exponent half") << "encrypt" << 16 << "private" << false;
    QTest::newRow("encrypt with empty pair") << "encrypt" << 16 << "empty pair" << false;
    QTest::newRow("decrypt 127 bytes") << "decrypt" << 127 << "pair" << false;
    QTest::newRow("decrypt 129 bytes") << "decrypt" << 129 << "pair" << false;
    QTest::newRow("decrypt with modulus") << "decrypt" << 128 << "modulus" << false;
    QTest::newRow("decrypt with empty pair") << "decrypt" << 128 << "empty pair" << false;
}

void tst_VRSA1024Cipher::lengthAndKeyKindChecks()
{
    QFETCH(QString, operation);
    QFETCH(int, length);
    QFETCH(QString, keyKind);
    QFETCH(bool, ok);
    VRSAKey emptyPair;
    VRSAPublicKey modulus(m_key.publicKey());
    VRSAPrivateKey exponent(m_key.privateKey());
    VKey *key = keyKind == QLatin1String("pair") ? static_cast<VKey *>(&m_key)
        : keyKind == QLatin1String("modulus")    ? static_cast<VKey *>(&modulus)
        : keyKind == QLatin1String("private")    ? static_cast<VKey *>(&exponent)
                                                 : static_cast<VKey *>(&emptyPair);
    VRSA1024Cipher cipher;
    unsigned error = 9;
    unsigned reason = 9;
    // A small number, below every modulus.
    QByteArray input(length, '\0');
    if (length > 1)
        input[length - 1] = 1;
    QByteArray out;
    const bool result = operation == QLatin1String("encrypt")
        ? cipher.encrypt(input, *key, out, &error, &reason, VCipher::cmChained)
        : cipher.decrypt(input, *key, out, &error, &reason, VCipher::cmChained);
    QCOMPARE(result, ok);
    QCOMPARE(error, 0u);
    QCOMPARE(reason, 0u);
    if (ok)
        QCOMPARE(out.size(), 128);
}

void tst_VRSA1024Cipher::libraryFailureFillsErrorWords()
{
    // A number at least as large as the modulus cannot be encrypted.
    VRSA1024Cipher cipher;
    unsigned error = 0;
    unsigned reason = 0;
    char *out = reinterpret_cast<char *>(this);
    unsigned length = 5;
    const QByteArray tooLarge(128, '\xFF');
    QVERIFY(!cipher.encrypt(
        tooLarge.constData(), 128, m_key, out, length, &error, &reason, VCipher::cmChained));
    QVERIFY(error != 0);
    QVERIFY(reason != 0);
    QVERIFY(!out);
    QCOMPARE(length, 0u);
    QVERIFY(!getErrorString(error).isEmpty());
}

void tst_VRSA1024Cipher::copiedKeyPairIsNotEqual()
{
    VRSAKey copy(&m_key);
    QVERIFY(!(copy == &m_key));
    QVERIFY(m_key == &m_key);
    QVERIFY(*copy.publicKey() == m_key.publicKey());
    QVERIFY(*copy.privateKey() == m_key.privateKey());
    // The copy is a working key pair of the same numbers.
    VRSA1024Cipher cipher;
    QByteArray encrypted;
    QByteArray decrypted;
    QVERIFY(
        cipher.encrypt(QByteArray("abc"), copy, encrypted, nullptr, nullptr, VCipher::cmChained));
    QVERIFY(cipher.decrypt(encrypted, m_key, decrypted, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(decrypted.left(3), QByteArray("abc"));
    // Only another key pair is taken over.
    VRSAPublicKey modulus(m_key.publicKey());
    VRSAKey fromHalf(&modulus);
    QVERIFY(!fromHalf.key());
    QCOMPARE(fromHalf.publicKey()->size(), 0u);
}

void tst_VRSA1024Cipher::halvesCompareByKindAndBytes()
{
    VRSAPublicKey modulus(m_key.publicKey());
    VRSAPrivateKey sameBytes(m_key.publicKey());
    VBasicKey plain(m_key.publicKey());
    QVERIFY(modulus == m_key.publicKey());
    QVERIFY(!(sameBytes == m_key.publicKey()));
    QVERIFY(!(modulus == &plain));
    QVERIFY(plain == m_key.publicKey()); // a plain key compares bytes only
    QVERIFY(!modulus.generate(128));
}

QTEST_GUILESS_MAIN(tst_VRSA1024Cipher)
#include "tst_vrsa1024cipher.moc"
