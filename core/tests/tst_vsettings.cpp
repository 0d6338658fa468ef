#include "vcontact.h"
#include "vdir.h"
#include "vsettings.h"

#include <QtTest>

using namespace vorlyn;

class tst_VSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void programScopeKeysAreTopLevel();
    void userScopeUsesSignedInUser();
    void userScopeBeforeSignInUsesLastAccount_data();
    void userScopeBeforeSignInUsesLastAccount();
    void groupIsChosenOnceAtConstruction();
    void fileIsPrivate();

private:
    QString file(const QString &topic) const
    {
        return VDir::settingsDataPath(false) + QLatin1Char('/') + topic + QStringLiteral(".ini");
    }
};

void tst_VSettings::init()
{
    VContact::setCurrentUser(VContact(), QString());
    QDir(VDir::settingsDataPath(false)).removeRecursively();
}

void tst_VSettings::programScopeKeysAreTopLevel()
{
    {
        VSettings core(QStringLiteral("core"), ProgramScope);
        core.beginGroup(QStringLiteral("login"));
        core.setValue(QStringLiteral("lastAccount"), QStringLiteral("4711"));
    }
    QSettings raw(file(QStringLiteral("core")), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("login/lastAccount")).toString(), QStringLiteral("4711"));
}

void tst_VSettings::userScopeUsesSignedInUser()
{
    VContact::setCurrentUser(VContact(3), QStringLiteral("123456"));
    {
        VSettings s(QStringLiteral("chat"), UserScope);
        s.setValue(QStringLiteral("k"), 5);
        s.beginGroup(QStringLiteral("inner"));
        s.setValue(QStringLiteral("x"), QStringLiteral("y"));
        s.endGroup();
    }
    QSettings raw(file(QStringLiteral("chat")), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("123456/k")).toInt(), 5);
    QCOMPARE(raw.value(QStringLiteral("123456/inner/x")).toString(), QStringLiteral("y"));
    QVERIFY(!raw.contains(QStringLiteral("k")));
}

void tst_VSettings::userScopeBeforeSignInUsesLastAccount_data()
{
    QTest::addColumn<QString>("lastAccount");
    QTest::addColumn<QString>("group");
    QTest::newRow("saved account") << QStringLiteral("98765") << QStringLiteral("98765");
    QTest::newRow("no saved account") << QString() << QStringLiteral("0");
}

void tst_VSettings::userScopeBeforeSignInUsesLastAccount()
{
    QFETCH(QString, lastAccount);
    QFETCH(QString, group);
    if (!lastAccount.isEmpty()) {
        VSettings core(QStringLiteral("core"), ProgramScope);
        core.setValue(QStringLiteral("login/lastAccount"), lastAccount);
    }
    {
        VSettings s(QStringLiteral("contactlist"), UserScope);
        s.setValue(QStringLiteral("k"), 1);
        QCOMPARE(s.group(), group);
    }
    QSettings raw(file(QStringLiteral("contactlist")), QSettings::IniFormat);
    QCOMPARE(raw.value(group + QStringLiteral("/k")).toInt(), 1);
}

void tst_VSettings::groupIsChosenOnceAtConstruction()
{
    VSettings early(QStringLiteral("topic"), UserScope);
    VContact::setCurrentUser(VContact(3), QStringLiteral("555"));
    QCOMPARE(early.group(), QStringLiteral("0"));
    VSettings later(QStringLiteral("topic"), UserScope);
    QCOMPARE(later.group(), QStringLiteral("555"));
}

void tst_VSettings::fileIsPrivate()
{
    {
        VSettings s(QStringLiteral("secretish"), ProgramScope);
        s.setValue(QStringLiteral("a"), 1);
    }
    const QFileInfo info(file(QStringLiteral("secretish")));
    QVERIFY(info.exists());
    QCOMPARE(info.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther | QFile::WriteGroup),
             QFile::Permissions());
}

QTEST_GUILESS_MAIN(tst_VSettings)
#include "tst_vsettings.moc"
