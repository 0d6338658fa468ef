#include "vdir.h"
#include "vmacromediasettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace vorlyn;

namespace {

// Offsets of the template: the name's length n sets where the properties lie.
constexpr int TemplateNameLength = 23;
constexpr int AllowValueAt = 22 + TemplateNameLength + 8; // length 2, "allow" 5, type 1
constexpr int AlwaysValueAt = 32 + TemplateNameLength + 9; // length 2, "always" 6, type 1

QByteArray withByte(QByteArray bytes, int at, char value)
{
    bytes[at] = value;
    return bytes;
}

} // namespace

class tst_VMacromediaSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void templateFollowsTheFileLayout();
    void findFlag_data();
    void findFlag();
    void patchFlagsChangesOnlyTheFlagBytes_data();
    void patchFlagsChangesOnlyTheFlagBytes();
    void fileLiesInTheSiteFolder();
    void missingFileIsMadeFromTheTemplate();
    void setPatchesOnlyTheValueByte_data();
    void setPatchesOnlyTheValueByte();
    void fileWithoutAFlagIsReplacedByTheTemplate_data();
    void fileWithoutAFlagIsReplacedByTheTemplate();
    void fileThatHoldsTheWantedFlagsIsNotRewritten();
    void folderThatCannotBeMadeFailsTheSave();

private:
    QString siteFolder() const
    {
        return VDir::appDataPath() + QLatin1String(VMacromediaSettings::MACROMEDIA_SETTINGSPATH1);
    }
    QString settingsFile() const { return siteFolder() + QStringLiteral("/settings.sol"); }
    void writeSettingsFile(const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(siteFolder()));
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray readSettingsFile() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void tst_VMacromediaSettings::init()
{
    const QString appData = VDir::appDataPath();
    QVERIFY(!qEnvironmentVariable("XDG_DATA_HOME").isEmpty()); // the runner isolates us
    QCOMPARE(appData, qEnvironmentVariable("XDG_DATA_HOME"));
    QDir(appData + QStringLiteral("/Macromedia")).removeRecursively();
    QFile::remove(appData + QStringLiteral("/Macromedia"));
}

void tst_VMacromediaSettings::templateFollowsTheFileLayout()
{
    const QByteArray bytes = VMacromediaSettings::settingsTemplate();
    QCOMPARE(bytes.size(), 61 + TemplateNameLength);
    QCOMPARE(bytes.left(2).toHex(), QByteArray("00bf"));
    QCOMPARE(bytes.mid(2, 4).toHex(), QByteArray("0000004e")); // 55 + n
    QCOMPARE(bytes.mid(6, 4), QByteArray("TCSO"));
    QCOMPARE(bytes.mid(10, 6).toHex(), QByteArray("000400000000"));
    QCOMPARE(bytes.mid(16, 2).toHex(), QByteArray("0017"));
    QCOMPARE(bytes.mid(18, TemplateNameLength), QByteArray("www.vorlyn.com/settings"));
    const int properties = 18 + TemplateNameLength;
    QCOMPARE(bytes.mid(properties, 4).toHex(), QByteArray("00000000"));
    QCOMPARE(bytes.mid(properties + 4, 10),
        QByteArray("\x00\x05"
                   "allow\x01\x01\x00",
            10));
    QCOMPARE(bytes.mid(properties + 14, 11),
        QByteArray("\x00\x06"
                   "always\x01\x01\x00",
            11));
    QCOMPARE(bytes.mid(properties + 25, 18).toHex(),
        QByteArray("0006") + QByteArray("klimit").toHex() + "00" + "4059000000000000" + "00");
    QVERIFY(QString::fromLatin1(VMacromediaSettings::MACROMEDIA_SETTINGSPATH1)
                .endsWith(QStringLiteral("/#www.vorlyn.com")));
}

void tst_VMacromediaSettings::findFlag_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("value");

    QTest::newRow("true") << QByteArray("xxallow\x01\x01", 9) << 2 << true;
    QTest::newRow("false value") << QByteArray("allow\x01\x00", 7) << 0 << false;
    QTest::newRow("number type") << QByteArray("allow\x00\x01", 7) << 0 << false;
    QTest::newRow("first occurrence counts")
        << QByteArray("allow\x01\x00 allow\x01\x01", 15) << 0 << false;
    QTest::newRow("missing") << QByteArray("always\x01\x01", 8) << -1 << false;
    QTest::newRow("name at the end") << QByteArray("xxallow") << -1 << false;
    QTest::newRow("value byte cut off") << QByteArray("xxallow\x01") << -1 << false;
    QTest::newRow("empty") << QByteArray() << -1 << false;
}

void tst_VMacromediaSettings::findFlag()
{
    QFETCH(QByteArray, content);
    QFETCH(int, position);
    QFETCH(bool, value);
    bool found = false;
    QCOMPARE(VMacromediaSettings::findFlag(content, "allow", &found), qsizetype(position));
    QCOMPARE(found, value);
}

void tst_VMacromediaSettings::patchFlagsChangesOnlyTheFlagBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray tmpl = VMacromediaSettings::settingsTemplate();
    QTest::newRow("allow off") << tmpl << false << true << withByte(tmpl, AllowValueAt, 0);
    QTest::newRow("both off") << tmpl << false << false
                              << withByte(withByte(tmpl, AllowValueAt, 0), AlwaysValueAt, 0);
    const QByteArray numbers("\x00\x06"
                             "always\x00\x00\x00\x00\x05"
                             "allow\x00\x07",
        20);
    const QByteArray booleans("\x00\x06"
                              "always\x01\x01\x00\x00\x05"
                              "allow\x01\x01",
        20);
    QTest::newRow("number types become booleans") << numbers << true << true << booleans;
    QTest::newRow("missing always") << QByteArray("allow\x01\x01") << true << true << QByteArray();
}

void tst_VMacromediaSettings::patchFlagsChangesOnlyTheFlagBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, allow);
    QFETCH(bool, always);
    QFETCH(QByteArray, expected);
    QCOMPARE(VMacromediaSettings::patchFlags(content, allow, always), expected);
}

void tst_VMacromediaSettings::fileLiesInTheSiteFolder()
{
    VMacromediaSettings settings;
    QCOMPARE(settings.filename(), settingsFile());
    QVERIFY(settingsFile().startsWith(VDir::appDataPath()
        + QStringLiteral("/Macromedia/Flash Player/macromedia.com/support/flashplayer/sys/#")));
}

void tst_VMacromediaSettings::missingFileIsMadeFromTheTemplate()
{
    QVERIFY(!QFile::exists(settingsFile()));
    {
        VMacromediaSettings settings;
        QVERIFY(settings.isValid());
        QCOMPARE(readSettingsFile(), VMacromediaSettings::settingsTemplate());
    }
    QVERIFY(VMacromediaSettings::set(false, true));
    QCOMPARE(
        readSettingsFile(), withByte(VMacromediaSettings::settingsTemplate(), AllowValueAt, 0));
}

void tst_VMacromediaSettings::setPatchesOnlyTheValueByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<bool>("always");
    QTest::addColumn<QByteArray>("after");

    const QByteArray tmpl = VMacromediaSettings::settingsTemplate();
    const QByteArray denied = withByte(tmpl, AllowValueAt, 0);
    QTest::newRow("allow again") << denied << true << true << tmpl;
    QTest::newRow("forget the answer") << tmpl << true << false << withByte(tmpl, AlwaysValueAt, 0);

    // A file the player wrote itself, with a longer name and another property in front: the
    // length field and every other byte stay.
    QByteArray foreign = QByteArray("\x00\xBF\x00\x00\x00\x99TCSO", 10) + QByteArray(30, '\x42')
        + QByteArray("\x00\x04"
                     "size\x00\x40\x00\x00\x00\x00\x00\x00\x00\x00",
            16)
        + QByteArray("\x00\x05"
                     "allow\x01\x00\x00\x00\x06"
                     "always\x01\x00\x00",
            21);
    QByteArray foreignAllowed = foreign;
    foreignAllowed[foreign.indexOf("allow") + 6] = '\x01';
    foreignAllowed[foreign.indexOf("always") + 7] = '\x01';
    QTest::newRow("foreign file") << foreign << true << true << foreignAllowed;
}

void tst_VMacromediaSettings::setPatchesOnlyTheValueByte()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, allow);
    QFETCH(bool, always);
    QFETCH(QByteArray, after);
    writeSettingsFile(before);
    QVERIFY(VMacromediaSettings::set(allow, always));
    QCOMPARE(readSettingsFile(), after);
}

void tst_VMacromediaSettings::fileWithoutAFlagIsReplacedByTheTemplate_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    const QByteArray tmpl = VMacromediaSettings::settingsTemplate();
    // "allow" read as false survives the replacement; "always" takes the default, true.
    QByteArray noAlways = withByte(tmpl, AllowValueAt, 0);
    noAlways.replace("always", "ALWAYS");
    QTest::newRow("no always") << noAlways << withByte(tmpl, AllowValueAt, 0);
    QTest::newRow("no allow") << QByteArray("garbage always\x01\x00", 16) << tmpl;
    QTest::newRow("empty file") << QByteArray() << tmpl;
    QTest::newRow("allow cut off at the end") << QByteArray("always\x01\x01 allow", 14) << tmpl;
}

void tst_VMacromediaSettings::fileWithoutAFlagIsReplacedByTheTemplate()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    writeSettingsFile(before);
    VMacromediaSettings settings;
    QCOMPARE(readSettingsFile(), after);
    QVERIFY(settings.isValid()); // valid again once the template was saved
}

void tst_VMacromediaSettings::fileThatHoldsTheWantedFlagsIsNotRewritten()
{
    writeSettingsFile(VMacromediaSettings::settingsTemplate());
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QVERIFY(VMacromediaSettings::set(true, true));
    QCOMPARE(QFileInfo(settingsFile()).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

    QVERIFY(VMacromediaSettings::set(false, true));
    QVERIFY(QFileInfo(settingsFile()).lastModified() > old);
}

void tst_VMacromediaSettings::folderThatCannotBeMadeFailsTheSave()
{
    // A plain file where the player's folder would be: nothing below it can be created.
    QFile blocker(VDir::appDataPath() + QStringLiteral("/Macromedia"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!VMacromediaSettings::set(true, true));
    QVERIFY(!VMacromediaSettings::set(false, false));
}

QTEST_GUILESS_MAIN(tst_VMacromediaSettings)
#include "tst_vmacromediasettings.moc"
