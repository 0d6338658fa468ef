#include "vconfig.h"
#include "vconfigitemint.h"
#include "vconfigitemstr.h"
#include "vconfigsection.h"

#include <QtTest>

using namespace vorlyn;

namespace {

// Builds configuration file bytes by hand, little-endian, independently of the writer.
class Bytes
{
public:
    Bytes &u32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            m_data.append(char((v >> (8 * i)) & 0xff));
        return *this;
    }
    Bytes &i32(qint32 v) { return u32(quint32(v)); }
    Bytes &raw(const QByteArray &bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    // Magic, comment with its zero byte and padding, version and section count.
    Bytes &header(const QByteArray &comment, quint32 version, quint32 sections)
    {
        u32(0x31474643);
        raw(comment).raw(QByteArray(1, '\0'));
        if (comment.size() + 1 < 14)
            raw(QByteArray(14 - comment.size() - 1, '\0'));
        return u32(version).u32(sections);
    }
    Bytes &section(const QByteArray &name, quint32 items)
    {
        return u32(items).i32(qint32(name.size())).raw(name);
    }
    Bytes &text(const QByteArray &name, const QByteArray &value)
    {
        return i32(qint32(name.size())).i32(8).i32(qint32(value.size())).raw(name).raw(value);
    }
    Bytes &integer(const QByteArray &name, qint32 value, qint32 dataSize = 4)
    {
        return i32(qint32(name.size())).i32(22).i32(dataSize).raw(name).i32(value);
    }
    Bytes &record(const QByteArray &name, qint32 type, const QByteArray &value)
    {
        return i32(qint32(name.size())).i32(type).i32(qint32(value.size())).raw(name).raw(value);
    }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

} // namespace

class tst_VConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void missingFileIsEmptyAndInvalid();
    void writesTheDocumentedLayout();
    void commentIsPaddedToFourteenBytes_data();
    void commentIsPaddedToFourteenBytes();
    void roundTripsSavedConfiguration();
    void readsHandWrittenFile();
    void readsDamagedFileAsInvalid_data();
    void readsDamagedFileAsInvalid();
    void readsEveryTruncationAsInvalid();
    void refusesOversizedFile();
    void saveAsKeepsFileName();
    void saveToUnwritablePathWritesNothing();
    void lookupsOfMissingNamesAnswerNothing();
    void addSectionByNameReplaces();
    void addSectionObjectKeepsExisting();
    void removeSectionHandsOverOwnership();
    void sectionItemsInNameOrder();
    void itemKindsAndConversions();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(bytes);
        return f.fileName();
    }
    QByteArray readFile(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray sampleFile() const
    {
        return Bytes()
            .header("sample", 7, 2)
            .section("Global", 2)
            .text("Mandator", "acme")
            .text("Webmaster", "web@acme.example")
            .section("Numbers", 1)
            .integer("answer", 42)
            .data();
    }

    QTemporaryDir m_dir;
};

void tst_VConfig::init()
{
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    for (const QString &f : dir.entryList(QDir::Files))
        dir.remove(f);
}

void tst_VConfig::missingFileIsEmptyAndInvalid()
{
    VConfig config(path(QStringLiteral("nothing.config")));
    QVERIFY(!config.isValid());
    QCOMPARE(config.count(), 0);
    QCOMPARE(config.version(), 0u);
    QVERIFY(config.comment().isEmpty());
    QCOMPARE(config.filename(), path(QStringLiteral("nothing.config")));
}

void tst_VConfig::writesTheDocumentedLayout()
{
    VConfig config(path(QStringLiteral("new.config")));
    config.setComment(QStringLiteral("sample"));
    config.setVersion(7);
    // Added out of order: the file holds sections and items in ascending name order.
    config.addSection(QStringLiteral("Numbers"))
        ->addItem(new VConfigItemInt(QStringLiteral("answer"), 42));
    VConfigSection *global = config.addSection(QStringLiteral("Global"));
    global->addItem(
        new VConfigItemStr(QStringLiteral("Webmaster"), QStringLiteral("web@acme.example")));
    global->addItem(new VConfigItemStr(QStringLiteral("Mandator"), QStringLiteral("acme")));
    config.save();
    QCOMPARE(readFile(config.filename()), sampleFile());
}

void tst_VConfig::commentIsPaddedToFourteenBytes_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("commentBytes");
    QTest::newRow("empty") << QString() << 14;
    QTest::newRow("13 characters") << QStringLiteral("abcdefghijklm") << 14;
    QTest::newRow("12 characters") << QStringLiteral("abcdefghijkl") << 14;
    QTest::newRow("20 characters") << QStringLiteral("abcdefghijklmnopqrst") << 21;
}

void tst_VConfig::commentIsPaddedToFourteenBytes()
{
    QFETCH(QString, comment);
    QFETCH(int, commentBytes);
    const QString file = path(QStringLiteral("comment.config"));
    {
        VConfig config(file);
        config.setComment(comment);
        config.setVersion(3);
        config.save();
    }
    const QByteArray bytes = readFile(file);
    QCOMPARE(bytes.size(), 4 + commentBytes + 8);
    QCOMPARE(bytes.mid(4, comment.size()), comment.toLatin1());
    QCOMPARE(bytes.mid(4 + comment.size(), commentBytes - comment.size()),
        QByteArray(commentBytes - comment.size(), '\0'));
    VConfig again(file);
    QVERIFY(again.isValid());
    QCOMPARE(again.comment(), comment);
    QCOMPARE(again.version(), 3u);
}

void tst_VConfig::roundTripsSavedConfiguration()
{
    const QString file = path(QStringLiteral("round.config"));
    {
        VConfig config(file);
        QVERIFY(!config.isValid());
        config.setComment(QStringLiteral("Stra\u00dfe"));
        config.setVersion(0xfffffffeu);
        VConfigSection *a = config.addSection(QStringLiteral("a"));
        a->addItem(new VConfigItemStr(QStringLiteral("empty")));
        a->addItem(new VConfigItemStr(QStringLiteral("latin"), QStringLiteral("\u00e9t\u00e9")));
        a->addItem(new VConfigItemInt(QStringLiteral("min"), std::numeric_limits<qint32>::min()));
        config.addSection(QStringLiteral("empty section"));
        config.addSection(QString())->addItem(new VConfigItemInt(QString(), -1));
        config.save();
    }
    VConfig config(file);
    QVERIFY(config.isValid());
    QCOMPARE(config.comment(), QStringLiteral("Stra\u00dfe"));
    QCOMPARE(config.version(), 0xfffffffeu);
    QCOMPARE(config.sections().keys(),
        QStringList({ QString(), QStringLiteral("a"), QStringLiteral("empty section") }));
    QCOMPARE(
        config.getItemValue(QStringLiteral("a"), QStringLiteral("empty")), QVariant(QString()));
    QCOMPARE(config.getItemValue(QStringLiteral("a"), QStringLiteral("latin")),
        QVariant(QStringLiteral("\u00e9t\u00e9")));
    QCOMPARE(config.getItemValue(QStringLiteral("a"), QStringLiteral("min")),
        QVariant(std::numeric_limits<qint32>::min()));
    QCOMPARE(config.getItemValue(QString(), QString()), QVariant(-1));
    QCOMPARE(config.getSection(QStringLiteral("empty section"))->count(), 0);
}

void tst_VConfig::readsHandWrittenFile()
{
    const QByteArray bytes = Bytes()
                                 .header("x", 1, 4)
                                 .section("S", 4)
                                 .integer("zero size", 5, 0) // data size not used for integers
                                 .record("odd", 99, "??") // unknown type: skipped
                                 .text("dup", "first")
                                 .text("dup", "second") // a repeated item replaces the first
                                 .section("T", 0)
                                 .section("S", 1) // a repeated section is dropped
                                 .text("late", "x")
                                 .section("\xe4", 1)
                                 .text("k", "\xfc")
                                 .data();
    VConfig config(writeFile(QStringLiteral("hand.config"), bytes));
    QVERIFY(config.isValid());
    QCOMPARE(config.comment(), QStringLiteral("x"));
    QCOMPARE(config.count(), 3);
    QCOMPARE(config.getItemValue(QStringLiteral("S"), QStringLiteral("zero size")), QVariant(5));
    QVERIFY(!config.itemExists(QStringLiteral("S"), QStringLiteral("odd")));
    QCOMPARE(config.getItemValue(QStringLiteral("S"), QStringLiteral("dup")),
        QVariant(QStringLiteral("second")));
    QVERIFY(!config.itemExists(QStringLiteral("S"), QStringLiteral("late")));
    QCOMPARE(config.getSection(QStringLiteral("S"))->count(), 2);
    QCOMPARE(config.getItemValue(QStringLiteral("\u00e4"), QStringLiteral("k")),
        QVariant(QStringLiteral("\u00fc")));
}

void tst_VConfig::readsDamagedFileAsInvalid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("magic only") << Bytes().u32(0x31474643).data();
    QTest::newRow("big-endian magic") << QByteArray("1GFC") + sampleFile().mid(4);
    QTest::newRow("comment without zero byte") << Bytes().u32(0x31474643).raw("no end").data();
    QTest::newRow("padding cut short") << Bytes().u32(0x31474643).raw(QByteArray(5, '\0')).data();
    QTest::newRow("no section count")
        << Bytes().u32(0x31474643).raw(QByteArray(14, '\0')).u32(1).data();
    QTest::newRow("more sections than written") << Bytes().header("", 1, 1).data();
    QTest::newRow("four billion sections") << Bytes().header("", 1, 0xffffffffu).data();
    QTest::newRow("negative section name length") << Bytes().header("", 1, 1).u32(0).i32(-1).data();
    QTest::newRow("huge section name length")
        << Bytes().header("", 1, 1).u32(0).i32(0x7fffffff).raw("abc").data();
    QTest::newRow("four billion items")
        << Bytes().header("", 1, 1).section("S", 0xffffffffu).data();
    QTest::newRow("huge item name length")
        << Bytes().header("", 1, 1).section("S", 1).i32(0x7ffffff0).i32(8).i32(0).data();
    QTest::newRow("huge text size")
        << Bytes().header("", 1, 1).section("S", 1).i32(1).i32(8).i32(0x7fffffff).raw("n").data();
    QTest::newRow("negative text size") << Bytes()
                                               .header("", 1, 1)
                                               .section("S", 1)
                                               .i32(1)
                                               .i32(8)
                                               .i32(-4)
                                               .raw("n")
                                               .raw("abcd")
                                               .data();
    QTest::newRow("integer cut short")
        << Bytes().header("", 1, 1).section("S", 1).i32(1).i32(22).i32(4).raw("n").raw("ab").data();
    QTest::newRow("unknown type with huge size")
        << Bytes().header("", 1, 1).section("S", 1).i32(1).i32(5).i32(0x7fffffff).raw("n").data();
}

void tst_VConfig::readsDamagedFileAsInvalid()
{
    QFETCH(QByteArray, bytes);
    VConfig config(writeFile(QStringLiteral("damaged.config"), bytes));
    QVERIFY(!config.isValid());
    QCOMPARE(config.count(), 0);
    QVERIFY(config.comment().isEmpty());
    QCOMPARE(config.version(), 0u);
    QVERIFY(!config.getItemValue(QStringLiteral("S"), QStringLiteral("n")).isValid());
}

void tst_VConfig::readsEveryTruncationAsInvalid()
{
    const QByteArray full = sampleFile();
    QVERIFY(VConfig(writeFile(QStringLiteral("full.config"), full)).isValid());
    for (int size = 0; size < full.size(); ++size) {
        VConfig config(writeFile(QStringLiteral("cut.config"), full.left(size)));
        if (config.isValid() || config.count() != 0)
            QFAIL(qPrintable(QStringLiteral("file cut to %1 bytes read as valid").arg(size)));
    }
}

void tst_VConfig::refusesOversizedFile()
{
    QByteArray bytes = Bytes().header("", 1, 1).section("S", 1).data();
    const QByteArray value(17 * 1024 * 1024, 'v');
    bytes += Bytes().text("big", value).data();
    VConfig config(writeFile(QStringLiteral("big.config"), bytes));
    QVERIFY(!config.isValid());
    QCOMPARE(config.count(), 0);
}

void tst_VConfig::saveAsKeepsFileName()
{
    const QString first = writeFile(QStringLiteral("first.config"), sampleFile());
    VConfig config(first);
    QVERIFY(config.isValid());
    config.getSection(QStringLiteral("Numbers"))
        ->addItem(new VConfigItemInt(QStringLiteral("answer"), 43));
    const QString second = path(QStringLiteral("second.config"));
    config.saveAs(second);
    QCOMPARE(config.filename(), first);
    QCOMPARE(readFile(first), sampleFile());
    QCOMPARE(VConfig(second).getItemValue(QStringLiteral("Numbers"), QStringLiteral("answer")),
        QVariant(43));
    // save() replaces the whole file, also when it was longer before.
    writeFile(QStringLiteral("first.config"), sampleFile() + QByteArray(100, 'x'));
    config.save();
    QCOMPARE(readFile(first), readFile(second));
}

void tst_VConfig::saveToUnwritablePathWritesNothing()
{
    VConfig config(path(QStringLiteral("no/such/folder/x.config")));
    config.addSection(QStringLiteral("S"));
    config.save();
    QVERIFY(!QFileInfo::exists(config.filename()));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("no"))));
}

void tst_VConfig::lookupsOfMissingNamesAnswerNothing()
{
    VConfig config(writeFile(QStringLiteral("sample.config"), sampleFile()));
    QVERIFY(config.isValid());
    QVERIFY(config.itemExists(QStringLiteral("Global"), QStringLiteral("Mandator")));
    QVERIFY(!config.itemExists(QStringLiteral("Global"), QStringLiteral("Other")));
    QVERIFY(!config.itemExists(QStringLiteral("Other"), QStringLiteral("Mandator")));
    QVERIFY(!config.getItemValue(QStringLiteral("Global"), QStringLiteral("Other")).isValid());
    QVERIFY(!config.getItemValue(QStringLiteral("Other"), QStringLiteral("Mandator")).isValid());
    QVERIFY(!config.getSection(QStringLiteral("global"))); // names compare exactly
    QVERIFY(!config.removeSection(QStringLiteral("Other")));
}

void tst_VConfig::addSectionByNameReplaces()
{
    VConfig config(writeFile(QStringLiteral("sample.config"), sampleFile()));
    VConfigSection *fresh = config.addSection(QStringLiteral("Global"));
    QCOMPARE(config.getSection(QStringLiteral("Global")), fresh);
    QCOMPARE(fresh->count(), 0);
    QCOMPARE(config.count(), 2);
}

void tst_VConfig::addSectionObjectKeepsExisting()
{
    VConfig config(writeFile(QStringLiteral("sample.config"), sampleFile()));
    auto duplicate = std::make_unique<VConfigSection>(QStringLiteral("Global"));
    QVERIFY(!config.addSection(duplicate.get()));
    QCOMPARE(config.getItemValue(QStringLiteral("Global"), QStringLiteral("Mandator")),
        QVariant(QStringLiteral("acme")));
    auto *added = new VConfigSection(QStringLiteral("Added"));
    QVERIFY(config.addSection(added));
    QCOMPARE(config.getSection(QStringLiteral("Added")), added);
}

void tst_VConfig::removeSectionHandsOverOwnership()
{
    VConfig config(writeFile(QStringLiteral("sample.config"), sampleFile()));
    std::unique_ptr<VConfigSection> removed(config.removeSection(QStringLiteral("Global")));
    QVERIFY(removed);
    QCOMPARE(removed->item(QStringLiteral("Mandator"))->value(), QVariant(QStringLiteral("acme")));
    QCOMPARE(config.count(), 1);
    QVERIFY(!config.getSection(QStringLiteral("Global")));
}

void tst_VConfig::sectionItemsInNameOrder()
{
    VConfigSection section(QStringLiteral("S"));
    section.addItem(new VConfigItemStr(QStringLiteral("b"), QStringLiteral("2")));
    section.addItem(new VConfigItemStr(QStringLiteral("a"), QStringLiteral("1")));
    section.addItem(new VConfigItemInt(QStringLiteral("B"), 3)); // "B" sorts before "a"
    QCOMPARE(section.count(), 3);
    QCOMPARE(section.item(0)->name(), QStringLiteral("B"));
    QCOMPARE(section.item(1)->name(), QStringLiteral("a"));
    QCOMPARE(section.item(2)->name(), QStringLiteral("b"));
    QVERIFY(!section.item(3));
    QVERIFY(!section.item(-1));

    section.addItem(new VConfigItemInt(QStringLiteral("a"), 9));
    QCOMPARE(section.count(), 3);
    QCOMPARE(section.item(QStringLiteral("a"))->value(), QVariant(9));

    VConfigItemStr probe(QStringLiteral("b"));
    std::unique_ptr<VConfigItem> removed(section.removeItem(&probe));
    QVERIFY(removed);
    QCOMPARE(removed->value(), QVariant(QStringLiteral("2")));
    QVERIFY(!section.itemExists(QStringLiteral("b")));
    QVERIFY(!section.removeItem(&probe));
}

void tst_VConfig::itemKindsAndConversions()
{
    VConfigItemInt number(QStringLiteral("n"));
    QCOMPARE(number.type(), 22);
    QCOMPARE(number.dataSize(), 4);
    number.setValue(QStringLiteral("17"));
    QCOMPARE(number.value(), QVariant(17));

    VConfigItemStr text(QStringLiteral("t"), QStringLiteral("\u00e9\u20ac"));
    QCOMPARE(text.type(), 8);
    QCOMPARE(text.dataSize(), 2);
    text.setValue(12);
    QCOMPARE(text.value(), QVariant(QStringLiteral("12")));

    // Characters outside Latin-1 are written as the Latin-1 conversion replaces them.
    const QString file = path(QStringLiteral("euro.config"));
    {
        VConfig config(file);
        config.addSection(QStringLiteral("S"))
            ->addItem(new VConfigItemStr(QStringLiteral("t"), QStringLiteral("\u20ac5")));
        config.save();
    }
    QCOMPARE(VConfig(file).getItemValue(QStringLiteral("S"), QStringLiteral("t")),
        QVariant(QStringLiteral("?5")));
}

QTEST_GUILESS_MAIN(tst_VConfig)
#include "tst_vconfig.moc"
