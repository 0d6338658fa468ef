#include "opensslcli.h"
#include "vaes256cipher.h"
#include "vbasickey.h"

#include <QRegularExpression>
#include <QtEndian>
#include <QtTest>

#include <cstdlib>

using namespace vorlyn;

class tst_VAES256Cipher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void envelopeSize_data();
    void envelopeSize();
    void chainedRoundTrip_data();
    void chainedRoundTrip();
    void chainedEnvelopeDecryptsWithOpenssl();
    void opensslEnvelopeDecryptsHere();
    void invalidEnvelopeLength_data();
    void invalidEnvelopeLength();
    void blockModeAgreesWithOpenssl_data();
    void blockModeAgreesWithOpenssl();
    void blockModeRejectsLongLengthWord();
    void preconditions_data();
    void preconditions();
    void bufferFormAllocatesForCaller();
    void errorWordsAreCleared();

private:
    QByteArray m_keyBytes;
    VBasicKey m_key;
};

static QByteArray aesHex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

static QStringList encArgs(const QByteArray &key, const char *cipher, bool decrypt)
{
    QStringList args { QStringLiteral("enc"), QString::fromLatin1(cipher), QStringLiteral("-nopad"),
        QStringLiteral("-K"), QString::fromLatin1(key.toHex()) };
    if (decrypt)
        args.insert(1, QStringLiteral("-d"));
    if (QByteArray(cipher).contains("cbc"))
        args << QStringLiteral("-iv") << QString(32, QLatin1Char('0'));
    return args;
}

void tst_VAES256Cipher::initTestCase()
{
    m_keyBytes = aesHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");
    m_key.fromBinary(m_keyBytes, false);
}

void tst_VAES256Cipher::envelopeSize_data()
{
    QTest::addColumn<unsigned>("length");
    QTest::addColumn<unsigned>("size");
    QTest::newRow("0") << 0u << 16u;
    QTest::newRow("7") << 7u << 16u;
    QTest::newRow("8") << 8u << 16u;
    QTest::newRow("9") << 9u << 32u;
    QTest::newRow("24") << 24u << 32u;
    QTest::newRow("25") << 25u << 48u;
}

void tst_VAES256Cipher::envelopeSize()
{
    QFETCH(unsigned, length);
    QFETCH(unsigned, size);
    QCOMPARE(getAESBufferSize(length), size);
}

void tst_VAES256Cipher::chainedRoundTrip_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("1") << 1;
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
    QTest::newRow("100") << 100;
    QTest::newRow("16 KiB") << 16384;
}

void tst_VAES256Cipher::chainedRoundTrip()
{
    QFETCH(int, length);
    QByteArray plain(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i)
        plain[i] = char(i * 7);
    VAES256Cipher cipher;
    QByteArray first;
    QByteArray second;
    QVERIFY(cipher.encrypt(plain, m_key, first, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(unsigned(first.size()), getAESBufferSize(unsigned(length)));
    QVERIFY(cipher.encrypt(plain, m_key, second, nullptr, nullptr, VCipher::cmChained));
    QVERIFY(first != second); // random prefix and fill
    QByteArray back;
    QVERIFY(cipher.decrypt(first, m_key, back, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(back, plain);
}

void tst_VAES256Cipher::chainedEnvelopeDecryptsWithOpenssl()
{
    const QByteArray plain("service protocol payload");
    VAES256Cipher cipher;
    QByteArray encrypted;
    QVERIFY(cipher.encrypt(plain, m_key, encrypted, nullptr, nullptr, VCipher::cmChained));
    QByteArray envelope;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-cbc", true), encrypted, &envelope));
    QCOMPARE(envelope.size(), 32);
    QCOMPARE(qFromLittleEndian<quint32>(envelope.constData() + 4), quint32(plain.size() + 8));
    QCOMPARE(envelope.mid(8, plain.size()), plain);
}

void tst_VAES256Cipher::opensslEnvelopeDecryptsHere()
{
    const QByteArray plain("made by the other side");
    QByteArray envelope = aesHex("DEADBEEF");
    QByteArray length(4, '\0');
    qToLittleEndian<quint32>(quint32(plain.size() + 8), length.data());
    envelope += length + plain;
    envelope += QByteArray(int(getAESBufferSize(unsigned(plain.size()))) - envelope.size(), 'x');
    QByteArray encrypted;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-cbc", false), envelope, &encrypted));
    VAES256Cipher cipher;
    QByteArray back;
    QVERIFY(cipher.decrypt(encrypted, m_key, back, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(back, plain);
}

void tst_VAES256Cipher::invalidEnvelopeLength_data()
{
    QTest::addColumn<quint32>("lengthWord");
    QTest::addColumn<bool>("valid");
    QTest::newRow("7") << 7u << false;
    QTest::newRow("8 (empty plaintext)") << 8u << true;
    QTest::newRow("32 (whole ciphertext)") << 32u << true;
    QTest::newRow("33 (past the ciphertext)") << 33u << false;
    QTest::newRow("huge") << 0xFFFFFFFFu << false;
}

void tst_VAES256Cipher::invalidEnvelopeLength()
{
    QFETCH(quint32, lengthWord);
    QFETCH(bool, valid);
    QByteArray envelope(32, 'p');
    qToLittleEndian<quint32>(lengthWord, envelope.data() + 4);
    QByteArray encrypted;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-cbc", false), envelope, &encrypted));
    VAES256Cipher cipher;
    QByteArray back("untouched");
    if (!valid)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Invalid decrypted data length!"));
    QCOMPARE(cipher.decrypt(encrypted, m_key, back, nullptr, nullptr, VCipher::cmChained), valid);
    if (valid)
        QCOMPARE(back, envelope.mid(8, int(lengthWord) - 8));
    else
        QCOMPARE(back, QByteArray("untouched"));
}

void tst_VAES256Cipher::blockModeAgreesWithOpenssl_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    QTest::newRow("1") << 1 << 16;
    QTest::newRow("12") << 12 << 16;
    QTest::newRow("13") << 13 << 32;
    QTest::newRow("100") << 100 << 112;
}

void tst_VAES256Cipher::blockModeAgreesWithOpenssl()
{
    QFETCH(int, length);
    QFETCH(int, size);
    const QByteArray plain(length, 'k');
    VAES256Cipher cipher;
    QByteArray first;
    QByteArray second;
    QVERIFY(cipher.encrypt(plain, m_key, first, nullptr, nullptr, VCipher::cmBlocks));
    QCOMPARE(first.size(), size);
    QVERIFY(cipher.encrypt(plain, m_key, second, nullptr, nullptr, VCipher::cmBlocks));
    QCOMPARE(first, second); // deterministic

    QByteArray framed(4, '\0');
    qToLittleEndian<quint32>(quint32(length), framed.data());
    framed += plain;
    framed += QByteArray(size - framed.size(), '\0');
    QByteArray expected;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-ecb", false), framed, &expected));
    QCOMPARE(first, expected);

    QByteArray back;
    QVERIFY(cipher.decrypt(first, m_key, back, nullptr, nullptr, VCipher::cmBlocks));
    QCOMPARE(back, plain);
    // Any mode but 0 is the block mode.
    QVERIFY(cipher.decrypt(first, m_key, back, nullptr, nullptr, VCipher::cipherMode(7)));
    QCOMPARE(back, plain);
}

void tst_VAES256Cipher::blockModeRejectsLongLengthWord()
{
    QByteArray framed(16, '\0');
    qToLittleEndian<quint32>(13u, framed.data()); // 13 > 16 - 4
    QByteArray encrypted;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-ecb", false), framed, &encrypted));
    VAES256Cipher cipher;
    QByteArray back;
    QVERIFY(!cipher.decrypt(encrypted, m_key, back, nullptr, nullptr, VCipher::cmBlocks));
    qToLittleEndian<quint32>(12u, framed.data());
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-ecb", false), framed, &encrypted));
    QVERIFY(cipher.decrypt(encrypted, m_key, back, nullptr, nullptr, VCipher::cmBlocks));
    QCOMPARE(back.size(), 12);
}

void tst_VAES256Cipher::preconditions_data()
{
    QTest::addColumn<int>("keyLength");
    QTest::addColumn<int>("encryptLength");
    QTest::addColumn<int>("decryptLength");
    QTest::addColumn<bool>("ok");
    QTest::newRow("16-byte key") << 16 << 10 << 32 << false;
    QTest::newRow("31-byte key") << 31 << 10 << 32 << false;
    QTest::newRow("empty key") << 0 << 10 << 32 << false;
    QTest::newRow("empty input") << 32 << 0 << 15 << false;
    QTest::newRow("good") << 32 << 10 << 32 << true;
}

void tst_VAES256Cipher::preconditions()
{
    QFETCH(int, keyLength);
    QFETCH(int, encryptLength);
    QFETCH(int, decryptLength);
    QFETCH(bool, ok);
    VBasicKey key;
    key.fromBinary(QByteArray(keyLength, 'k'), false);
    VAES256Cipher cipher;
    for (VCipher::cipherMode mode : { VCipher::cmChained, VCipher::cmBlocks }) {
        QByteArray out("untouched");
        QCOMPARE(
            cipher.encrypt(QByteArray(encryptLength, 'a'), key, out, nullptr, nullptr, mode), ok);
        if (!ok)
            QCOMPARE(out, QByteArray("untouched"));
        if (ok)
            QVERIFY(cipher.decrypt(out, key, out, nullptr, nullptr, mode));
        else
            QVERIFY(
                !cipher.decrypt(QByteArray(decryptLength, 'a'), key, out, nullptr, nullptr, mode));
    }
    // A chained ciphertext that is not whole blocks is never made, and refused.
    if (ok) {
        QByteArray out;
        QVERIFY(
            !cipher.decrypt(QByteArray(17, 'a'), key, out, nullptr, nullptr, VCipher::cmChained));
    }
}

void tst_VAES256Cipher::bufferFormAllocatesForCaller()
{
    VAES256Cipher cipher;
    char *out = nullptr;
    unsigned length = 99;
    QVERIFY(
        cipher.encrypt("12345678", 8, m_key, out, length, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(length, 16u);
    char *plain = nullptr;
    unsigned plainLength = 0;
    QVERIFY(cipher.decrypt(
        out, length, m_key, plain, plainLength, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(QByteArray(plain, int(plainLength)), QByteArray("12345678"));
    std::free(out);
    std::free(plain);
    // Decryption reports the input length until it knows better.
    unsigned failedLength = 0;
    char *none = nullptr;
    QVERIFY(!cipher.decrypt(
        "short", 5, m_key, none, failedLength, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(failedLength, 5u);
}

void tst_VAES256Cipher::errorWordsAreCleared()
{
    VAES256Cipher cipher;
    unsigned error = 77;
    unsigned reason = 77;
    QByteArray out;
    QVERIFY(cipher.encrypt(QByteArray("x"), m_key, out, &error, &reason, VCipher::cmChained));
    QCOMPARE(error, 0u);
    QCOMPARE(reason, 0u);
}

QTEST_GUILESS_MAIN(tst_VAES256Cipher)
#include "tst_vaes256cipher.moc"
