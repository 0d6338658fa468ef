#include "vbasickey.h"
#include "vcipher.h"

#include <QtTest>

#include <cstdlib>

using namespace vorlyn;

class tst_VBasicKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyKey();
    void generateGivesRandomBytes_data();
    void generateGivesRandomBytes();
    void binaryForms();
    void fromBinaryResizesAndReverses();
    void hexText();
    void equality();
    void assignCopiesBytes();
    void randomFillFillsBuffers();
};

void tst_VBasicKey::emptyKey()
{
    VBasicKey key;
    QCOMPARE(key.size(), 0u);
    QVERIFY(!key.data());
    QCOMPARE(key.id(), 1u);
    unsigned char *out = reinterpret_cast<unsigned char *>(this);
    QCOMPARE(key.toBinary(&out, false), 0u);
    QCOMPARE(out, reinterpret_cast<unsigned char *>(this));
    QVERIFY(key.toString().isEmpty());
}

void tst_VBasicKey::generateGivesRandomBytes_data()
{
    QTest::addColumn<unsigned>("bits");
    QTest::addColumn<unsigned>("bytes");
    QTest::newRow("256") << 256u << 32u;
    QTest::newRow("129") << 129u << 16u;
    QTest::newRow("7") << 7u << 0u;
}

void tst_VBasicKey::generateGivesRandomBytes()
{
    QFETCH(unsigned, bits);
    QFETCH(unsigned, bytes);
    VBasicKey a;
    VBasicKey b;
    QVERIFY(a.generate(bits));
    QVERIFY(b.generate(bits));
    QCOMPARE(a.size(), bytes);
    if (bytes >= 16)
        QVERIFY(!(a == &b));
}

void tst_VBasicKey::binaryForms()
{
    VBasicKey key;
    key.fromBinary(QByteArray("\x01\x02\x03", 3), false);
    QCOMPARE(key.toBinary(true), QByteArray("\x03\x02\x01", 3));
    QCOMPARE(key.toBinary(false), QByteArray("\x01\x02\x03", 3));

    unsigned char buffer[3] = {};
    QCOMPARE(key.toBinary(buffer, 2, false), 0u);
    QCOMPARE(buffer[0], 0);
    QCOMPARE(key.toBinary(buffer, 3, true), 3u);
    QCOMPARE(buffer[0], 3);

    unsigned char *out = nullptr;
    QCOMPARE(key.toBinary(&out, true), 3u);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 3), QByteArray("\x03\x02\x01", 3));
    std::free(out);

    VBasicKey session;
    QVERIFY(session.generate(256));
    unsigned char wrong[31];
    QCOMPARE(session.toBinary(wrong, 31, false), 0u);
}

void tst_VBasicKey::fromBinaryResizesAndReverses()
{
    VBasicKey key;
    unsigned char bytes[] = { 1, 2, 3, 4 };
    key.fromBinary(bytes, 4, true);
    QCOMPARE(key.toBinary(false), QByteArray("\x04\x03\x02\x01", 4));
    key.fromBinary(QByteArray("\x09", 1), false);
    QCOMPARE(key.size(), 1u);
    key.fromBinary(nullptr, 0, false);
    QCOMPARE(key.size(), 0u);
    QVERIFY(!key.data());
}

void tst_VBasicKey::hexText()
{
    VBasicKey key;
    key.fromBinary(QByteArray("\x0A\xFF", 2), false);
    QCOMPARE(key.toString(), QStringLiteral("0aff"));
}

void tst_VBasicKey::equality()
{
    VBasicKey a;
    VBasicKey b;
    a.fromBinary(QByteArray("abc"), false);
    b.fromBinary(QByteArray("abc"), false);
    QVERIFY(a == &b);
    b.fromBinary(QByteArray("abd"), false);
    QVERIFY(!(a == &b));
    b.fromBinary(QByteArray("ab"), false);
    QVERIFY(!(a == &b));
    QVERIFY(!(a == nullptr));
}

void tst_VBasicKey::assignCopiesBytes()
{
    VBasicKey a;
    a.fromBinary(QByteArray("secret"), false);
    VBasicKey b(&a);
    QCOMPARE(b.toBinary(false), QByteArray("secret"));
    VBasicKey c;
    c.assign(&a);
    QVERIFY(c == &a);
    QVERIFY(c.data() != a.data());
    c.lock();
    QVERIFY(!c.mutex()->tryLock());
    c.unlock();
}

void tst_VBasicKey::randomFillFillsBuffers()
{
    QByteArray a(64, '\0');
    QByteArray b(64, '\0');
    QVERIFY(randomFill(a.data(), 64));
    QVERIFY(randomFill(b.data(), 64));
    QVERIFY(a != b);
    QVERIFY(a != QByteArray(64, '\0'));
    QVERIFY(randomFill(nullptr, 0));
    QVERIFY(!randomFill(nullptr, 4));
}

QTEST_GUILESS_MAIN(tst_VBasicKey)
#include "tst_vbasickey.moc"
