#include "opensslcli.h"
#include "vaes256cipher.h"
#include "vbasickey.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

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
    void blockModeReadsShortLastBlockAsZeroFilled_data();
    void blockModeReadsShortLastBlockAsZeroFilled();
    void callsUnderOneKeyMatchFreshKeysAndOpenssl_data();
    void callsUnderOneKeyMatchFreshKeysAndOpenssl();
    void envelopesDrawFreshRandomBytes();
    void forkedChildDrawsOtherRandomBytes();
    void sharedKeyAcrossThreads();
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

static QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

static QByteArray littleEndianWord(quint32 value)
{
    QByteArray word(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(value, word.data());
    return word;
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
    QTest::newRow("248 (256-byte envelope)") << 248;
    QTest::newRow("249 (272-byte envelope)") << 249;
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
    // Up to 256 bytes the ciphertext is read in one pass, beyond that block by block.
    QTest::addColumn<int>("size");
    QTest::addColumn<quint32>("lengthWord");
    QTest::addColumn<bool>("valid");
    QTest::newRow("7") << 32 << 7u << false;
    QTest::newRow("8 (empty plaintext)") << 32 << 8u << true;
    QTest::newRow("32 (whole ciphertext)") << 32 << 32u << true;
    QTest::newRow("33 (past the ciphertext)") << 32 << 33u << false;
    QTest::newRow("huge") << 32 << 0xFFFFFFFFu << false;
    QTest::newRow("long, 7") << 512 << 7u << false;
    QTest::newRow("long, 8 (empty plaintext)") << 512 << 8u << true;
    QTest::newRow("long, 16 (first block only)") << 512 << 16u << true;
    QTest::newRow("long, 20 (into the second block)") << 512 << 20u << true;
    QTest::newRow("long, 300 (ends inside a block)") << 512 << 300u << true;
    QTest::newRow("long, 512 (whole ciphertext)") << 512 << 512u << true;
    QTest::newRow("long, 513 (past the ciphertext)") << 512 << 513u << false;
}

void tst_VAES256Cipher::invalidEnvelopeLength()
{
    QFETCH(int, size);
    QFETCH(quint32, lengthWord);
    QFETCH(bool, valid);
    QByteArray envelope = randomBytes(size);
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

void tst_VAES256Cipher::blockModeReadsShortLastBlockAsZeroFilled_data()
{
    QTest::addColumn<quint32>("lengthWord");
    QTest::addColumn<bool>("valid");
    QTest::newRow("12 (first block only)") << 12u << true;
    QTest::newRow("14 (into the short block)") << 14u << true;
    QTest::newRow("16 (all 20 bytes)") << 16u << true;
    QTest::newRow("17 (past the input)") << 17u << false;
}

// A block-mode input that is not whole blocks (never made by the encrypting side) is read as if
// its last block were filled up with zero bytes.
void tst_VAES256Cipher::blockModeReadsShortLastBlockAsZeroFilled()
{
    QFETCH(quint32, lengthWord);
    QFETCH(bool, valid);
    const QByteArray framed = littleEndianWord(lengthWord) + randomBytes(28);
    QByteArray encrypted;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-ecb", false), framed, &encrypted));
    const QByteArray input = encrypted.left(20);
    QByteArray filled;
    QVERIFY(runOpenssl(
        encArgs(m_keyBytes, "-aes-256-ecb", true), input + QByteArray(12, '\0'), &filled));
    VAES256Cipher cipher;
    QByteArray back("untouched");
    QCOMPARE(cipher.decrypt(input, m_key, back, nullptr, nullptr, VCipher::cmBlocks), valid);
    QCOMPARE(back, valid ? filled.mid(4, int(lengthWord)) : QByteArray("untouched"));
}

void tst_VAES256Cipher::callsUnderOneKeyMatchFreshKeysAndOpenssl_data()
{
    // One key object lives through each row's steps: E encrypts and D decrypts in the chained
    // mode, B and b in the block mode; K gives the key new bytes, W overwrites its bytes in
    // place, S shortens it to 16 bytes (every call fails until the next K).
    QTest::addColumn<QString>("steps");
    QTest::newRow("encryptions in a row") << "EEEEEEEE";
    QTest::newRow("decryptions in a row") << "DDDDDDDD";
    QTest::newRow("alternating") << "EDEDEDED";
    QTest::newRow("both modes mixed") << "EBDbBEbDEB";
    QTest::newRow("new key bytes") << "EDBbKEDBbKDE";
    QTest::newRow("bytes overwritten in place") << "EDBWEDBWbE";
    QTest::newRow("shortened and restored") << "EDSKEDBb";
}

/*
 * Every result under the long-lived key must be what a fresh key object with the same bytes
 * (fresh cipher contexts) and the openssl command line give: the chained mode is random, so its
 * ciphertexts are compared after decryption by both; the block mode is compared byte for byte.
 */
void tst_VAES256Cipher::callsUnderOneKeyMatchFreshKeysAndOpenssl()
{
    QFETCH(QString, steps);
    static const int sizes[] = { 1, 8, 9, 24, 100, 249, 16384, 40 };
    QByteArray keyBytes = randomBytes(32);
    VBasicKey key;
    key.fromBinary(keyBytes, false);
    VAES256Cipher cipher;
    bool shortKey = false;
    for (int i = 0; i < steps.size(); ++i) {
        const char step = steps.at(i).toLatin1();
        const int length = sizes[i % int(std::size(sizes))];
        const QByteArray plain = randomBytes(length);
        VBasicKey fresh;
        fresh.fromBinary(keyBytes, false);
        const QByteArray whereText = QByteArray("step ") + QByteArray::number(i) + ' ' + step;
        const char *where = whereText.constData();
        if (shortKey && step != 'K') {
            QByteArray out("untouched");
            QVERIFY2(!cipher.encrypt(plain, key, out, nullptr, nullptr, VCipher::cmChained), where);
            QVERIFY2(
                !cipher.decrypt(QByteArray(32, 'c'), key, out, nullptr, nullptr, VCipher::cmBlocks),
                where);
            QCOMPARE(out, QByteArray("untouched"));
            continue;
        }
        switch (step) {
        case 'E': {
            QByteArray encrypted;
            QVERIFY2(
                cipher.encrypt(plain, key, encrypted, nullptr, nullptr, VCipher::cmChained), where);
            QCOMPARE(unsigned(encrypted.size()), getAESBufferSize(unsigned(length)));
            QByteArray envelope;
            QVERIFY2(
                runOpenssl(encArgs(keyBytes, "-aes-256-cbc", true), encrypted, &envelope), where);
            QCOMPARE(envelope.mid(4, 4), littleEndianWord(quint32(length + 8)));
            QCOMPARE(envelope.mid(8, length), plain);
            QByteArray back;
            QVERIFY2(cipher.decrypt(encrypted, fresh, back, nullptr, nullptr, VCipher::cmChained),
                where);
            QCOMPARE(back, plain);
            break;
        }
        case 'D': {
            QByteArray envelope = randomBytes(4) + littleEndianWord(quint32(length + 8)) + plain;
            envelope += randomBytes(int(getAESBufferSize(unsigned(length))) - envelope.size());
            QByteArray encrypted;
            QVERIFY2(
                runOpenssl(encArgs(keyBytes, "-aes-256-cbc", false), envelope, &encrypted), where);
            QByteArray back;
            QVERIFY2(
                cipher.decrypt(encrypted, key, back, nullptr, nullptr, VCipher::cmChained), where);
            QCOMPARE(back, plain);
            QVERIFY2(cipher.decrypt(encrypted, fresh, back, nullptr, nullptr, VCipher::cmChained),
                where);
            QCOMPARE(back, plain);
            break;
        }
        case 'B':
        case 'b': {
            QByteArray framed = littleEndianWord(quint32(length)) + plain;
            framed += QByteArray((16 - framed.size() % 16) % 16, '\0');
            QByteArray expected;
            QVERIFY2(
                runOpenssl(encArgs(keyBytes, "-aes-256-ecb", false), framed, &expected), where);
            if (step == 'B') {
                QByteArray encrypted;
                QByteArray encryptedFresh;
                QVERIFY2(cipher.encrypt(plain, key, encrypted, nullptr, nullptr, VCipher::cmBlocks),
                    where);
                QVERIFY2(cipher.encrypt(
                             plain, fresh, encryptedFresh, nullptr, nullptr, VCipher::cmBlocks),
                    where);
                QCOMPARE(encrypted, expected);
                QCOMPARE(encryptedFresh, expected);
            } else {
                QByteArray back;
                QVERIFY2(cipher.decrypt(expected, key, back, nullptr, nullptr, VCipher::cmBlocks),
                    where);
                QCOMPARE(back, plain);
            }
            break;
        }
        case 'K':
            keyBytes = randomBytes(32);
            key.lock();
            key.fromBinary(keyBytes, false);
            key.unlock();
            shortKey = false;
            break;
        case 'W':
            keyBytes = randomBytes(32);
            key.lock();
            std::memcpy(key.data(), keyBytes.constData(), 32);
            key.unlock();
            break;
        case 'S':
            key.fromBinary(keyBytes.left(16), false);
            shortKey = true;
            break;
        default:
            QFAIL(where);
        }
    }
}

// One-byte messages are a single block each, so the command line deciphers a whole run of them
// in ECB mode; their prefix and fill bytes must all differ, across refills of the key's random
// bytes too.
void tst_VAES256Cipher::envelopesDrawFreshRandomBytes()
{
    VAES256Cipher cipher;
    const int count = 1500;
    QByteArray run;
    for (int i = 0; i < count; ++i) {
        QByteArray encrypted;
        QVERIFY(cipher.encrypt(
            QByteArray(1, char(i)), m_key, encrypted, nullptr, nullptr, VCipher::cmChained));
        QCOMPARE(encrypted.size(), 16);
        run += encrypted;
    }
    QByteArray envelopes;
    QVERIFY(runOpenssl(encArgs(m_keyBytes, "-aes-256-ecb", true), run, &envelopes));
    QCOMPARE(envelopes.size(), 16 * count);
    QSet<QByteArray> randomParts;
    for (int i = 0; i < count; ++i) {
        const QByteArray envelope = envelopes.mid(16 * i, 16);
        QCOMPARE(envelope.mid(4, 5), littleEndianWord(9) + char(i));
        randomParts.insert(envelope.left(4) + envelope.mid(9));
    }
    QCOMPARE(randomParts.size(), count);
}

// A forked child must not take the same random bytes as its parent from the key's stock.
void tst_VAES256Cipher::forkedChildDrawsOtherRandomBytes()
{
    VBasicKey key;
    key.fromBinary(m_keyBytes, false);
    VAES256Cipher cipher;
    QByteArray first;
    QVERIFY(cipher.encrypt(QByteArray("x"), key, first, nullptr, nullptr, VCipher::cmChained));
    int fds[2];
    QCOMPARE(pipe(fds), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        char *out = nullptr;
        unsigned length = 0;
        const bool ok
            = cipher.encrypt("x", 1, key, out, length, nullptr, nullptr, VCipher::cmChained);
        const bool written = ok && length == 16 && write(fds[1], out, 16) == 16;
        _exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray fromChild(16, '\0');
    qsizetype got = 0;
    while (got < 16) {
        const ssize_t n = read(fds[0], fromChild.data() + got, size_t(16 - got));
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fds[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(got, qsizetype(16));
    QByteArray fromParent;
    QVERIFY(cipher.encrypt(QByteArray("x"), key, fromParent, nullptr, nullptr, VCipher::cmChained));
    QVERIFY(fromChild != fromParent);
    QByteArray back;
    QVERIFY(cipher.decrypt(fromChild, m_key, back, nullptr, nullptr, VCipher::cmChained));
    QCOMPARE(back, QByteArray("x"));
}

/*
 * Threads share one key (as the network thread and a key exchange do) while another thread
 * switches its bytes under the key's lock: every block-mode result is the one of either key,
 * and every chained message decrypts under the key it was made with.
 */
void tst_VAES256Cipher::sharedKeyAcrossThreads()
{
    const QByteArray bytesA = randomBytes(32);
    const QByteArray bytesB = randomBytes(32);
    const QByteArray plain = randomBytes(100);
    QByteArray expectedA;
    QByteArray expectedB;
    {
        VBasicKey a;
        VBasicKey b;
        a.fromBinary(bytesA, false);
        b.fromBinary(bytesB, false);
        VAES256Cipher cipher;
        QVERIFY(cipher.encrypt(plain, a, expectedA, nullptr, nullptr, VCipher::cmBlocks));
        QVERIFY(cipher.encrypt(plain, b, expectedB, nullptr, nullptr, VCipher::cmBlocks));
    }
    VBasicKey shared;
    shared.fromBinary(bytesA, false);
    VBasicKey steady;
    steady.fromBinary(bytesA, false);
    std::atomic<int> failures { 0 };
    std::atomic<bool> stop { false };
    std::thread switcher([&] {
        for (int i = 0; !stop.load(); ++i) {
            shared.lock();
            shared.fromBinary(i % 2 ? bytesA : bytesB, false);
            shared.unlock();
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            VAES256Cipher cipher;
            for (int i = 0; i < 300; ++i) {
                QByteArray out;
                if (!cipher.encrypt(plain, shared, out, nullptr, nullptr, VCipher::cmBlocks)
                    || (out != expectedA && out != expectedB))
                    ++failures;
                QByteArray encrypted;
                QByteArray back;
                if (!cipher.encrypt(plain, steady, encrypted, nullptr, nullptr, VCipher::cmChained)
                    || !cipher.decrypt(
                        encrypted, steady, back, nullptr, nullptr, VCipher::cmChained)
                    || back != plain)
                    ++failures;
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    stop = true;
    switcher.join();
    QCOMPARE(failures.load(), 0);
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
