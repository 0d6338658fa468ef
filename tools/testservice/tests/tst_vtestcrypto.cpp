#include "tstopenssl.h"
#include "vtestcrypto.h"
#include "vtestframecodec.h"

#include <QtEndian>
#include <QtTest>

#include <algorithm>

using namespace vorlyn;

class tst_VTestCrypto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aesMatchesOpenssl_data();
    void aesMatchesOpenssl();
    void aesRefusesBadInput_data();
    void aesRefusesBadInput();
    void envelopeSize_data();
    void envelopeSize();
    void sealedEnvelopeOpensWithOpenssl_data();
    void sealedEnvelopeOpensWithOpenssl();
    void opensEnvelopeSealedByOpenssl_data();
    void opensEnvelopeSealedByOpenssl();
    void rawRsaMatchesOpenssl();
    void keyExchangeAnswerHoldsKeyAtOffset_data();
    void keyExchangeAnswerHoldsKeyAtOffset();
    void keyExchangeAnswerRefusesBadInput_data();
    void keyExchangeAnswerRefusesBadInput();
    void readsFrameEncryptedByOpenssl();

private:
    static QByteArray reversed(QByteArray bytes)
    {
        std::reverse(bytes.begin(), bytes.end());
        return bytes;
    }
    static QByteArray envelope(const QByteArray &plain, quint32 lengthWord, int size);

    QTemporaryDir m_dir;
    tstopenssl::RsaKey m_rsa;
};

void tst_VTestCrypto::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(tstopenssl::generateRsaKey(m_dir.path(), &m_rsa));
}

QByteArray tst_VTestCrypto::envelope(const QByteArray &plain, quint32 lengthWord, int size)
{
    QByteArray bytes = QByteArray("\x11\x22\x33\x44") + QByteArray(4, '\0') + plain;
    qToLittleEndian<quint32>(lengthWord, bytes.data() + 4);
    bytes.append(QByteArray(qMax(0, size - int(bytes.size())), '\x7e'));
    return bytes;
}

void tst_VTestCrypto::aesMatchesOpenssl_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("one block") << 16;
    QTest::newRow("two blocks") << 32;
    QTest::newRow("ten blocks") << 160;
}

void tst_VTestCrypto::aesMatchesOpenssl()
{
    QFETCH(int, size);
    const QByteArray key = VTestCrypto::randomBytes(32);
    const QByteArray plain = VTestCrypto::randomBytes(size);

    const QByteArray cipher = VTestCrypto::aesEncrypt(key, plain);
    QCOMPARE(cipher.size(), size);
    QCOMPARE(cipher.toHex(), tstopenssl::aes(true, key, plain).toHex());
    // The other way round: the command line's ciphertext decrypts here.
    QCOMPARE(VTestCrypto::aesDecrypt(key, tstopenssl::aes(true, key, plain)), plain);
    QCOMPARE(tstopenssl::aes(false, key, cipher), plain);
}

void tst_VTestCrypto::aesRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("31-byte key") << QByteArray(31, 'k') << QByteArray(16, 'd');
    QTest::newRow("16-byte key") << QByteArray(16, 'k') << QByteArray(16, 'd');
    QTest::newRow("15 bytes of data") << QByteArray(32, 'k') << QByteArray(15, 'd');
    QTest::newRow("17 bytes of data") << QByteArray(32, 'k') << QByteArray(17, 'd');
    QTest::newRow("no data") << QByteArray(32, 'k') << QByteArray();
}

void tst_VTestCrypto::aesRefusesBadInput()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, data);
    QVERIFY(VTestCrypto::aesEncrypt(key, data).isEmpty());
    QVERIFY(VTestCrypto::aesDecrypt(key, data).isEmpty());
}

void tst_VTestCrypto::envelopeSize_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    QTest::newRow("0") << 0 << 16;
    QTest::newRow("7") << 7 << 16;
    QTest::newRow("8") << 8 << 16;
    QTest::newRow("9") << 9 << 32;
    QTest::newRow("24") << 24 << 32;
    QTest::newRow("25") << 25 << 48;
}

void tst_VTestCrypto::envelopeSize()
{
    QFETCH(int, length);
    QFETCH(int, size);
    QCOMPARE(VTestCrypto::envelopeSize(length), size);
}

void tst_VTestCrypto::sealedEnvelopeOpensWithOpenssl_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("fills one block") << 8;
    QTest::newRow("one byte into the second block") << 9;
    QTest::newRow("command part") << 18;
    QTest::newRow("long") << 1000;
}

void tst_VTestCrypto::sealedEnvelopeOpensWithOpenssl()
{
    QFETCH(int, length);
    const QByteArray key = VTestCrypto::randomBytes(32);
    const QByteArray plain = VTestCrypto::randomBytes(length);

    const QByteArray cipher = VTestCrypto::sealEnvelope(key, plain);
    QCOMPARE(cipher.size(), VTestCrypto::envelopeSize(length));
    const QByteArray opened = tstopenssl::aes(false, key, cipher);
    QCOMPARE(opened.size(), cipher.size());
    QCOMPARE(qFromLittleEndian<quint32>(opened.constData() + 4), quint32(length + 8));
    QCOMPARE(opened.mid(8, length), plain);

    // Random prefix and padding: the same plaintext never gives the same ciphertext.
    QVERIFY(VTestCrypto::sealEnvelope(key, plain) != cipher);
}

void tst_VTestCrypto::opensEnvelopeSealedByOpenssl_data()
{
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("plain");

    const QByteArray abc("abc");
    QTest::newRow("valid") << envelope(abc, 11, 16) << true << abc;
    QTest::newRow("valid, two blocks")
        << envelope(QByteArray(20, 'p'), 28, 32) << true << QByteArray(20, 'p');
    QTest::newRow("length word 8, nothing inside")
        << envelope(QByteArray(), 8, 16) << true << QByteArray("");
    QTest::newRow("length word 7") << envelope(abc, 7, 16) << false << QByteArray();
    QTest::newRow("length word 0") << envelope(abc, 0, 16) << false << QByteArray();
    QTest::newRow("length word past the end") << envelope(abc, 17, 16) << false << QByteArray();
    QTest::newRow("length word 0xFFFFFFFF")
        << envelope(abc, 0xFFFFFFFF, 16) << false << QByteArray();
    QTest::newRow("a block of padding too many") << envelope(abc, 11, 32) << false << QByteArray();
}

void tst_VTestCrypto::opensEnvelopeSealedByOpenssl()
{
    QFETCH(QByteArray, envelope);
    QFETCH(bool, valid);
    QFETCH(QByteArray, plain);
    const QByteArray key = VTestCrypto::randomBytes(32);
    const QByteArray cipher = tstopenssl::aes(true, key, envelope);
    QCOMPARE(cipher.size(), envelope.size());

    QByteArray opened;
    QString error;
    QCOMPARE(VTestCrypto::openEnvelope(key, cipher, &opened, &error), valid);
    QCOMPARE(error.isEmpty(), valid);
    if (valid)
        QCOMPARE(opened, plain);
}

void tst_VTestCrypto::rawRsaMatchesOpenssl()
{
    // Any number below the modulus: a random block with a zero top byte.
    QByteArray block = VTestCrypto::randomBytes(128);
    block[0] = '\0';
    const QByteArray cipher = VTestCrypto::rsaRawEncrypt(m_rsa.modulus, 65537, block);
    QCOMPARE(cipher.size(), 128);
    // Raw RSA is deterministic: the command line gives the very same bytes.
    QCOMPARE(cipher.toHex(), tstopenssl::rsaRaw(true, m_rsa, block).toHex());
    QCOMPARE(tstopenssl::rsaRaw(false, m_rsa, cipher).toHex(), block.toHex());

    QVERIFY(VTestCrypto::rsaRawEncrypt(m_rsa.modulus, 65537, block.left(127)).isEmpty());
    QVERIFY(VTestCrypto::rsaRawEncrypt(m_rsa.modulus, 65537, QByteArray(128, '\xff')).isEmpty());
}

void tst_VTestCrypto::keyExchangeAnswerHoldsKeyAtOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("default") << int(VTestCrypto::DefaultSessionKeyOffset);
    QTest::newRow("start of the block") << 0;
    QTest::newRow("last place") << 95;
}

void tst_VTestCrypto::keyExchangeAnswerHoldsKeyAtOffset()
{
    QFETCH(int, offset);
    const QByteArray sessionKey = VTestCrypto::randomBytes(32);
    // The client sends its modulus least significant byte first.
    const QByteArray answer
        = VTestCrypto::keyExchangeAnswer(reversed(m_rsa.modulus), sessionKey, offset);
    QCOMPARE(answer.size(), 128);

    // What the client does: reverse, decrypt raw, reverse, take the key.
    const QByteArray decrypted = tstopenssl::rsaRaw(false, m_rsa, reversed(answer));
    QCOMPARE(decrypted.size(), 128);
    const QByteArray block = reversed(decrypted);
    QCOMPARE(block.mid(offset, 32).toHex(), sessionKey.toHex());
    QCOMPARE(block.at(127), '\0');

    // The rest of the block is random.
    QVERIFY(VTestCrypto::keyExchangeAnswer(reversed(m_rsa.modulus), sessionKey, offset) != answer);
}

void tst_VTestCrypto::keyExchangeAnswerRefusesBadInput_data()
{
    QTest::addColumn<int>("modulusSize");
    QTest::addColumn<bool>("clearTopBit");
    QTest::addColumn<int>("keySize");
    QTest::addColumn<int>("offset");
    QTest::newRow("127-byte modulus") << 127 << false << 32 << 27;
    QTest::newRow("129-byte modulus") << 129 << false << 32 << 27;
    QTest::newRow("modulus below 1024 bits") << 128 << true << 32 << 27;
    QTest::newRow("31-byte key") << 128 << false << 31 << 27;
    QTest::newRow("key over the top byte") << 128 << false << 32 << 96;
    QTest::newRow("negative offset") << 128 << false << 32 << -1;
}

void tst_VTestCrypto::keyExchangeAnswerRefusesBadInput()
{
    QFETCH(int, modulusSize);
    QFETCH(bool, clearTopBit);
    QFETCH(int, keySize);
    QFETCH(int, offset);
    QByteArray modulus = reversed(m_rsa.modulus);
    modulus = modulusSize <= 128 ? modulus.left(modulusSize)
                                 : modulus + QByteArray(modulusSize - 128, '\x01');
    if (clearTopBit)
        modulus[127] = char(quint8(modulus.at(127)) & 0x7f);
    QVERIFY(VTestCrypto::keyExchangeAnswer(modulus, VTestCrypto::randomBytes(keySize), offset)
                .isEmpty());
}

void tst_VTestCrypto::readsFrameEncryptedByOpenssl()
{
    // A keep-alive frame whose envelope the command line encrypted.
    const QByteArray key = VTestCrypto::randomBytes(32);
    VTestMessage alive(1, 0x4004, 1);
    alive.requestId = 7;
    const QByteArray payload = VTestFrameCodec::encodeCommand(alive);
    const QByteArray cipher
        = tstopenssl::aes(true, key, envelope(payload, quint32(payload.size() + 8), 32));
    QByteArray frame = QByteArray::fromHex("74000100010020000000") + cipher;

    VTestMessage decoded;
    QString error;
    QCOMPARE(VTestFrameCodec::takeFrame(&frame, key, &decoded, &error),
        VTestFrameCodec::Result::Message);
    QCOMPARE(decoded, alive);
}

QTEST_GUILESS_MAIN(tst_VTestCrypto)
#include "tst_vtestcrypto.moc"
