#include "memstream.h"

#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace vorlyn;

class tst_memStream : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newStreamIsEmptyAndGrowsExactly();
    void integerByteOrder_data();
    void integerByteOrder();
    void floatsIgnoreByteOrder();
    void typedRoundTrip();
    void shortReadLeavesRestOfTarget();
    void positioning();
    void resizeMovesPositionBack();
    void readReturnsWhatIsLeft();
    void readIntoNewStream();
    void wrappedBufferDoesNotGrow();
    void writeOverwritesInsideSize();
    void copyTakesBytesButNotByteOrder();
    void sharedCopyUsesSameBuffer();
    void assignmentAndStrings();
    void copyOutAllBytes();
    void clearWithRelease();
    void fileRoundTrip();
    void missingFileLeavesStreamUnchanged();
    void appendWhileReadingFromAnotherThread();
};

static QByteArray bytesOf(memStream &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.data()), qsizetype(s.getsize()));
}

void tst_memStream::newStreamIsEmptyAndGrowsExactly()
{
    memStream s;
    QCOMPARE(s.getsize(), 0u);
    QCOMPARE(s.getcapacity(), 0u);
    QVERIFY(!s.data());
    QVERIFY(s.isEmpty());
    QCOMPARE(s.write("abcd", 4), 4u);
    QCOMPARE(s.getsize(), 4u);
    QCOMPARE(s.getcapacity(), 4u);
    QCOMPARE(s.getposition(), 4u);
    QVERIFY(s.eod());
}

void tst_memStream::integerByteOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("little-endian") << 1 << QByteArray::fromHex("04030201");
    QTest::newRow("big-endian") << 0 << QByteArray::fromHex("01020304");
    QTest::newRow("any other value is big-endian") << 7 << QByteArray::fromHex("01020304");
}

void tst_memStream::integerByteOrder()
{
    QFETCH(int, order);
    QFETCH(QByteArray, bytes);
    memStream s;
    s.setByteOrder(quint16(order));
    s << 0x01020304u;
    QCOMPARE(bytesOf(s), bytes);
    s.gotobegin();
    unsigned int back = 0;
    s >> back;
    QCOMPARE(back, 0x01020304u);

    memStream wide;
    wide.setByteOrder(quint16(order));
    wide << quint64(0x0102030405060708ull) << short(0x0102);
    QCOMPARE(bytesOf(wide).left(8),
        order == 1 ? QByteArray::fromHex("0807060504030201")
                   : QByteArray::fromHex("0102030405060708"));
}

void tst_memStream::floatsIgnoreByteOrder()
{
    memStream little;
    memStream big;
    big.setByteOrder(0);
    little << 1.5 << 2.5f;
    big << 1.5 << 2.5f;
    QCOMPARE(bytesOf(little), bytesOf(big));
    QCOMPARE(bytesOf(little), QByteArray::fromHex("000000000000F83F00002040"));
}

void tst_memStream::typedRoundTrip()
{
    memStream s;
    s << char('x') << (signed char)(-3) << (unsigned char)(250) << short(-2)
      << (unsigned short)(65000) << int(-5) << 7u << qint64(-9) << quint64(1ull << 40) << 0.25f
      << 0.125 << (long double)(4.5);
    QCOMPARE(s.getsize(), quint64(1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 + 8));
    s.gotobegin();
    char c;
    signed char sc;
    unsigned char uc;
    short sh;
    unsigned short us;
    int i;
    unsigned int u;
    qint64 l;
    quint64 ul;
    float f;
    double d;
    long double ld;
    s >> c >> sc >> uc >> sh >> us >> i >> u >> l >> ul >> f >> d >> ld;
    QCOMPARE(c, 'x');
    QCOMPARE(sc, (signed char)(-3));
    QCOMPARE(uc, (unsigned char)(250));
    QCOMPARE(sh, short(-2));
    QCOMPARE(us, (unsigned short)(65000));
    QCOMPARE(i, -5);
    QCOMPARE(u, 7u);
    QCOMPARE(l, qint64(-9));
    QCOMPARE(ul, quint64(1ull << 40));
    QCOMPARE(f, 0.25f);
    QCOMPARE(d, 0.125);
    QCOMPARE(double(ld), 4.5);
    QVERIFY(s.eod());
}

void tst_memStream::shortReadLeavesRestOfTarget()
{
    memStream s;
    s << (unsigned char)0xAA << (unsigned char)0xBB;
    s.gotobegin();
    unsigned int value = 0x11223344u;
    s >> value;
    QCOMPARE(value, 0x1122BBAAu);
    QVERIFY(s.eod());
}

void tst_memStream::positioning()
{
    memStream s;
    s.write("abcdef", 6);
    QVERIFY(!s.gotoposition(7));
    QCOMPARE(s.getposition(), 6u);
    QVERIFY(s.gotoposition(3));
    s -= 5;
    QCOMPARE(s.getposition(), 3u);
    s -= 3;
    QCOMPARE(s.getposition(), 0u);
    s += 7;
    QCOMPARE(s.getposition(), 0u);
    s += 6;
    QCOMPARE(s.getposition(), 6u);
    ++s;
    QCOMPARE(s.getposition(), 6u);
    --s;
    QCOMPARE(s.getposition(), 5u);
    s.gotobegin();
    --s;
    QCOMPARE(s.getposition(), 0u);
}

void tst_memStream::resizeMovesPositionBack()
{
    memStream s;
    s.write("abcdef", 6);
    QVERIFY(s.resize(2));
    QCOMPARE(s.getsize(), 2u);
    QCOMPARE(s.getposition(), 2u);
    QCOMPARE(s.getcapacity(), 6u);
    QVERIFY(s.expand(3));
    QCOMPARE(s.getsize(), 5u);
    QVERIFY(s.reduce(10));
    QCOMPARE(s.getsize(), 0u);
}

void tst_memStream::readReturnsWhatIsLeft()
{
    memStream s;
    s.write("abcdef", 6);
    s.gotoposition(3);
    char buffer[10] = {};
    QCOMPARE(s.peek(buffer, 10), 3u);
    QCOMPARE(s.getposition(), 3u);
    QCOMPARE(s.read(buffer, 10), 3u);
    QCOMPARE(QByteArray(buffer, 3), QByteArray("def"));
    QVERIFY(s.eod());
    QCOMPARE(s.read(buffer, 10), 0u);
}

void tst_memStream::readIntoNewStream()
{
    memStream s;
    s.write("abcdef", 6);
    s.gotoposition(1);
    memStream part = s.read(3);
    QCOMPARE(bytesOf(part), QByteArray("bcd"));
    QCOMPARE(part.getposition(), 3u);
    QCOMPARE(s.getposition(), 4u);
    memStream empty;
    QVERIFY(empty.read(5).isEmpty());
}

void tst_memStream::wrappedBufferDoesNotGrow()
{
    char buffer[8] = {};
    memStream s(buffer, 8, false);
    QCOMPARE(s.getsize(), 8u);
    QCOMPARE(s.write("01234567", 8), 8u);
    QCOMPARE(s.write("8", 1), 0u);
    QCOMPARE(s.fill('z', 1), 0u);
    QCOMPARE(QByteArray(buffer, 8), QByteArray("01234567"));
    QVERIFY(!s.resize(9));
    QCOMPARE(s.getsize(), 8u);

    char fixedBuffer[4] = {};
    memStream fixed(fixedBuffer, 4, true);
    QVERIFY(!fixed.expand(1));
}

void tst_memStream::writeOverwritesInsideSize()
{
    memStream s;
    s.write("abcdef", 6);
    s.gotoposition(2);
    s.write("XY", 2);
    s.fill('-', 4);
    QCOMPARE(bytesOf(s), QByteArray("abXY----"));
}

void tst_memStream::copyTakesBytesButNotByteOrder()
{
    memStream s;
    s.setByteOrder(0);
    s.write("abc", 3);
    s.gotobegin();
    memStream copy(s);
    QCOMPARE(copy.byteOrder(), quint16(1));
    QCOMPARE(bytesOf(copy), QByteArray("abc"));
    QCOMPARE(copy.getposition(), 3u);
    QVERIFY(copy.data() != s.data());
}

void tst_memStream::sharedCopyUsesSameBuffer()
{
    memStream s(true);
    s.write("abc", 3);
    memStream copy(s);
    QCOMPARE(copy.data(), s.data());
    QCOMPARE(copy.getsize(), 3u);
    QCOMPARE(copy.getposition(), 0u);
    s.clear(true); // a shared stream never releases its buffer
    QCOMPARE(bytesOf(copy), QByteArray("abc"));
    std::free(copy.data());
}

void tst_memStream::assignmentAndStrings()
{
    memStream s;
    s = "hello";
    QCOMPARE(bytesOf(s), QByteArray("hello"));
    QCOMPARE(s.getposition(), 5u);
    s << " world";
    s += "!";
    QCOMPARE(bytesOf(s), QByteArray("hello world!"));
    memStream other;
    other.write("much longer text", 16);
    other = s;
    QCOMPARE(bytesOf(other), QByteArray("hello world!"));
    memStream target;
    target.write(">", 1);
    s >> target;
    QCOMPARE(bytesOf(target), QByteArray(">hello world!"));
    target << s;
    QCOMPARE(target.getsize(), 25u);
    target.gotobegin();
    target.write(target);
    QCOMPARE(bytesOf(target).left(13), QByteArray(">hello world!"));
}

void tst_memStream::copyOutAllBytes()
{
    memStream s;
    s.write("abc", 3);
    s.gotoposition(1);
    char buffer[3];
    s >> buffer;
    QCOMPARE(QByteArray(buffer, 3), QByteArray("abc"));
    QCOMPARE(s.getposition(), 1u);
}

void tst_memStream::clearWithRelease()
{
    memStream s;
    s.write("abc", 3);
    s.clear(false);
    QCOMPARE(s.getsize(), 0u);
    QCOMPARE(s.getcapacity(), 3u);
    s.clear(true);
    QCOMPARE(s.getcapacity(), 0u);
    QVERIFY(!s.data());
}

void tst_memStream::fileRoundTrip()
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("stream.bin")).toLatin1();
    memStream s;
    s.write("\x00\x01payload", 9);
    QVERIFY(s.savetofile(path.constData()));
    memStream back;
    back.write("old", 3);
    QVERIFY(back.loadfromfile(path.constData()));
    QCOMPARE(bytesOf(back), QByteArray("\x00\x01payload", 9));
    QCOMPARE(back.getposition(), 9u);
}

void tst_memStream::missingFileLeavesStreamUnchanged()
{
    memStream s;
    s.write("abc", 3);
    QVERIFY(!s.loadfromfile("/nonexistent/folder/file.bin"));
    QVERIFY(!s.savetofile("/nonexistent/folder/file.bin"));
    QCOMPARE(bytesOf(s), QByteArray("abc"));
}

void tst_memStream::appendWhileReadingFromAnotherThread()
{
    // A wrapped buffer does not move, so reads and writes of two threads only meet in the
    // stream's mutex.
    QByteArray storage(4000, '\0');
    memStream s(storage.data(), 4000, true);
    std::thread writer([&s] {
        for (int i = 0; i < 1000; ++i)
            s.write("wxyz", 4);
    });
    unsigned peeked = 0;
    char buffer[4];
    for (int i = 0; i < 1000; ++i)
        peeked += s.peek(buffer, 4);
    writer.join();
    QVERIFY(peeked <= 4000);
    QCOMPARE(s.getposition(), 4000u);
    QCOMPARE(storage.count("wxyz"), 1000);
}

QTEST_GUILESS_MAIN(tst_memStream)
#include "tst_memstream.moc"
