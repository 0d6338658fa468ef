#include "referencedatafeed.h"
#include "translationfolder.h"
#include "vcontact.h"
#include "vdir.h"
#include "vlanguage.h"
#include "vlanguagesignalmapper.h"

#include <QtTest>

using namespace vorlyn;

// The start language depends on start parameters, which are read once per process, so the
// start-up cases run this executable again as a child ("--child ...").
class tst_VLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void serverIdFallsBackByExactLcid_data();
    void serverIdFallsBackByExactLcid();
    void serverIdOfZeroCountsAsMissing();
    void nativeName_data();
    void nativeName();
    void tagLookupsGiveLatestClaimFirst();
    void translateIsoToLcid_data();
    void translateIsoToLcid();
    void localeForLcid_data();
    void localeForLcid();
    void lcidForLocalePrefersKnownLanguages();
    void isoCodesFollowTheLocale_data();
    void isoCodesFollowTheLocale();
    void cultureArithmetic();
    void listToString();
    void provideDataReplacesTablesAndSignals();
    void setCurrentStoresOnlyWhenAsked();
    void loadsBestTranslationPerModule_data();
    void loadsBestTranslationPerModule();
    void changingLanguageReplacesTranslators();
    void startLanguage_data();
    void startLanguage();

private:
    static void known(const QList<unsigned int> &lcids)
    {
        QHash<unsigned int, QString> names;
        for (unsigned int lcid : lcids)
            names.insert(lcid, QStringLiteral("L%1").arg(lcid));
        VBaseData::provideLanguages(names);
    }
    static QString settingsFile()
    {
        return VDir::settingsDataPath(true) + QStringLiteral("/core.ini");
    }
    static QString hello(const char *context)
    {
        return QCoreApplication::translate(context, "Hello");
    }
};

void tst_VLanguage::initTestCase()
{
    QVERIFY(!VLanguage::current().isValid());
    QCOMPARE(VLanguage::current().id(), 0u);
    QVERIFY(VLanguage::all().isEmpty());
    QCOMPARE(hello("main"), QStringLiteral("Hello"));
}

void tst_VLanguage::init()
{
    known({});
    VContact::setCurrentUser(VContact(), QString());
    QFile::remove(settingsFile());
}

void tst_VLanguage::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void tst_VLanguage::serverIdFallsBackByExactLcid_data()
{
    QTest::addColumn<unsigned int>("lcid");
    QTest::addColumn<int>("serverId");
    QTest::newRow("German") << 1031u << 2;
    QTest::newRow("German, Liechtenstein") << 5127u << 2;
    QTest::newRow("French, Canada") << 3084u << 3;
    QTest::newRow("French 58380") << 58380u << 3;
    QTest::newRow("Spanish, modern") << 3082u << 4;
    QTest::newRow("Spanish 58378") << 58378u << 4;
    QTest::newRow("Spanish 21514") << 21514u << 4;
    QTest::newRow("Italian, Switzerland") << 2064u << 5;
    QTest::newRow("Portuguese") << 2070u << 6;
    QTest::newRow("Chinese, simplified") << 2052u << 7;
    QTest::newRow("English") << 1033u << 1;
    QTest::newRow("Chinese, traditional, no country") << 31748u << 1;
    QTest::newRow("German without sublanguage is not in the table") << 7u << 1;
    QTest::newRow("no language") << 0u << 1;
}

void tst_VLanguage::serverIdFallsBackByExactLcid()
{
    QFETCH(unsigned int, lcid);
    QFETCH(int, serverId);
    QCOMPARE(int(VLanguage(lcid).serverId()), serverId);
}

void tst_VLanguage::serverIdOfZeroCountsAsMissing()
{
    VBaseData::provideLanguages({ { 1031, "German" }, { 1040, "Italian" }, { 1049, "Russian" } },
        { { 1031, 12 }, { 1040, 0 }, { 1049, 9 } });
    QCOMPARE(int(VLanguage(1031).serverId()), 12);
    QCOMPARE(int(VLanguage(1040).serverId()), 5);
    QCOMPARE(int(VLanguage(1049).serverId()), 9);
    QCOMPARE(int(VLanguage(3082).serverId()), 4);
}

void tst_VLanguage::nativeName_data()
{
    QTest::addColumn<unsigned int>("lcid");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("native");
    QTest::newRow("primary language only") << 7u << QString() << QStringLiteral("Deutsch");
    QTest::newRow("unknown sublanguage, main culture")
        << 11271u << QString() << QStringLiteral("Deutsch");
    QTest::newRow("sort order bits are ignored")
        << (0x10000u | 1031u) << QString() << QStringLiteral("Deutsch");
    QTest::newRow("simplified Chinese") << 2052u << QString() << QStringLiteral("中文(简体)");
    QTest::newRow("traditional Chinese") << 1028u << QString() << QStringLiteral("中文(繁體)");
    QTest::newRow("Norwegian nynorsk") << 2068u << QString() << QStringLiteral("Norsk (nynorsk)");
    QTest::newRow("Maori, last main culture") << 1153u << QString() << QStringLiteral("Reo Māori");
    QTest::newRow("Sami, last other row") << 9275u << QString() << QStringLiteral("Sämikielâ");
    QTest::newRow("not in the table: server name")
        << 1093u << QStringLiteral("Bengali") << QStringLiteral("Bengali");
    QTest::newRow("not in the table, no name: Qt's name of the default locale's language")
        << 1093u << QString() << QStringLiteral("French");
    QTest::newRow("no language") << 0u << QStringLiteral("x") << QString();
}

void tst_VLanguage::nativeName()
{
    QFETCH(unsigned int, lcid);
    QFETCH(QString, serverName);
    QFETCH(QString, native);
    if (!serverName.isEmpty())
        VBaseData::provideLanguages({ { lcid, serverName } });
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCOMPARE(VLanguage(lcid).nativeName(), native);
}

void tst_VLanguage::tagLookupsGiveLatestClaimFirst()
{
    QCOMPARE(VBaseData::lcidToIsos(1025).mid(0, 2), (QStringList { "ar", "ar-sa" }));
    QCOMPARE(VBaseData::lcidToIsos(1041), (QStringList { "ja-jp", "ja" }));
    QCOMPARE(VBaseData::lcidToIsos(2052), (QStringList { "zh-cn", "zh" }));
    QCOMPARE(VBaseData::lcidToIsos(1044), (QStringList { "no", "no-no" }));
    QVERIFY(VBaseData::lcidToIsos(99999).isEmpty());
    QVERIFY(VBaseData::lcidToIsos(0).isEmpty());
    QCOMPARE(VBaseData::isoToLcid(QStringLiteral("no-no"), 0, false), 2068u);
    known({ 1044, 2068 });
    QCOMPARE(VBaseData::isoToLcid(QStringLiteral("no-no"), 0, false), 2068u);
    known({ 1044 });
    QCOMPARE(VBaseData::isoToLcid(QStringLiteral("no-no"), 0, false), 1044u);
}

void tst_VLanguage::translateIsoToLcid_data()
{
    QTest::addColumn<QList<unsigned int>>("knownIds");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("anyVariant");
    QTest::addColumn<unsigned int>("lcid");
    using L = QList<unsigned int>;
    QTest::newRow("pt, unknown candidate wins without any variant")
        << L { 1046 } << "pt" << false << 2070u;
    QTest::newRow("pt, any variant finds Brazil") << L { 1046 } << "pt" << true << 1046u;
    QTest::newRow("unknown tag, no related language") << L { 1031 } << "xx-yy" << true << 77u;
    QTest::newRow("unknown tag without any variant") << L { 1031 } << "xx-yy" << false << 77u;
    QTest::newRow("unknown tag, nothing known") << L {} << "xx" << true << 77u;
    QTest::newRow("de known") << L { 1031 } << "de" << false << 1031u;
    QTest::newRow("de, nothing known: first candidate") << L {} << "de" << true << 1031u;
    QTest::newRow("es: latest claim first") << L { 3082, 1034 } << "es" << false << 3082u;
    QTest::newRow("es: the known one") << L { 1034 } << "es" << false << 1034u;
    QTest::newRow("it extended to it-it") << L { 1040 } << "it" << false << 1040u;
    QTest::newRow("fr-xx finds French, Canada by its code")
        << L { 3084 } << "fr-xx" << true << 3084u;
    QTest::newRow("de-ch, only German known") << L { 1031 } << "de-ch" << true << 1031u;
    QTest::newRow("de-ch, only German known, exact only")
        << L { 1031 } << "de-ch" << false << 2055u;
    QTest::newRow("sr: latest claim") << L {} << "sr" << false << 3098u;
}

void tst_VLanguage::translateIsoToLcid()
{
    QFETCH(QList<unsigned int>, knownIds);
    QFETCH(QString, tag);
    QFETCH(bool, anyVariant);
    QFETCH(unsigned int, lcid);
    known(knownIds);
    QCOMPARE(VBaseData::isoToLcid(tag, 77, anyVariant), lcid);
}

void tst_VLanguage::localeForLcid_data()
{
    QTest::addColumn<unsigned int>("lcid");
    QTest::addColumn<QString>("name");
    QTest::newRow("German, Austria") << 3079u << "de_AT";
    QTest::newRow("German") << 1031u << "de_DE";
    QTest::newRow("English, US") << 1033u << "en_US";
    QTest::newRow("Portuguese, Brazil") << 1046u << "pt_BR";
    QTest::newRow("old code in") << 1057u << "id_ID";
    QTest::newRow("tag unknown to Qt: fallback") << 1070u << "sw_KE";
    QTest::newRow("no tags: fallback") << 99999u << "sw_KE";
    QTest::newRow("no language: fallback") << 0u << "sw_KE";
}

void tst_VLanguage::localeForLcid()
{
    QFETCH(unsigned int, lcid);
    QFETCH(QString, name);
    QCOMPARE(VLanguage::localeForLcid(lcid, QLocale(QStringLiteral("sw_KE"))).name(), name);
}

void tst_VLanguage::lcidForLocalePrefersKnownLanguages()
{
    known({ 1031, 3079 });
    QCOMPARE(VLanguage::lcidForLocale(QLocale(QStringLiteral("de_AT")), 5), 3079u);
    known({ 1031 });
    QCOMPARE(VLanguage::lcidForLocale(QLocale(QStringLiteral("de_CH")), 5), 1031u);
    QCOMPARE(VLanguage::lcidForLocale(QLocale::c(), 5), 5u);
    known({});
    QCOMPARE(VLanguage::lcidForLocale(QLocale(QStringLiteral("de_CH")), 5), 2055u);
}

void tst_VLanguage::isoCodesFollowTheLocale_data()
{
    QTest::addColumn<unsigned int>("lcid");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("country");
    QTest::newRow("English") << 1033u << "en"
                             << "us";
    QTest::newRow("German, Austria") << 3079u << "de"
                                     << "at";
    QTest::newRow("none") << 0u << ""
                          << "";
    QTest::newRow("no tags: the default locale") << 99999u << "fr"
                                                 << "ca";
}

void tst_VLanguage::isoCodesFollowTheLocale()
{
    QFETCH(unsigned int, lcid);
    QFETCH(QString, lang);
    QFETCH(QString, country);
    QLocale::setDefault(QLocale(QStringLiteral("fr_CA")));
    QCOMPARE(VLanguage(lcid).langIsoCode(), lang);
    QCOMPARE(VLanguage(lcid).countryIsoCode(), country);
}

void tst_VLanguage::cultureArithmetic()
{
    QCOMPARE(VLanguage::extractLanguageLcid(3079), 7u);
    QCOMPARE(VLanguage::ascertainMainCultureLcid(3079), 1031u);
    QCOMPARE(VLanguage::ascertainMainCultureLcid(0x10000u | 3079u), 0x10000u | 1031u);
    QCOMPARE(VLanguage::ascertainMainCultureLcid(7), 1031u);
}

void tst_VLanguage::listToString()
{
    VBaseData::provideLanguages({ { 1031, "German" }, { 1036, "French" } });
    const VLanguageList list { VLanguage(1031), VLanguage(1040), VLanguage(1036) };
    QCOMPARE(VLanguage::languageListToString(list, QStringLiteral(", ")),
        QStringLiteral("German, , French"));
    QCOMPARE(VLanguage::languageListToString({}, QStringLiteral(", ")), QString());
    QCOMPARE(VLanguage(1036).name(), QStringLiteral("French"));
    QVERIFY(VLanguage(1040).name().isEmpty());
}

void tst_VLanguage::provideDataReplacesTablesAndSignals()
{
    VLanguage::setCurrent(VLanguage(1049));
    QSignalSpy all(
        VLanguageSignalMapper::instance(), &VLanguageSignalMapper::signalOnAllLanguagesChanged);
    QSignalSpy current(
        VLanguageSignalMapper::instance(), &VLanguageSignalMapper::signalOnCurrentLanguageChanged);
    VBaseData::provideLanguages({ { 1031, "German" }, { 1036, "French" } }, { { 1031, 2 } });
    VBaseData::provideLanguages({ { 1040, "Italian" } }, {});
    QCOMPARE(all.count(), 2);
    QCOMPARE(current.count(), 0);
    QCOMPARE(VLanguage::current().id(), 1049u);
    QCOMPARE(VLanguage::all(), (QList<VLanguage> { VLanguage(1040) }));
    QVERIFY(VLanguage(1031).name().isEmpty());
}

void tst_VLanguage::setCurrentStoresOnlyWhenAsked()
{
    VLanguage::setCurrent(VLanguage(1049));
    QSignalSpy current(
        VLanguageSignalMapper::instance(), &VLanguageSignalMapper::signalOnCurrentLanguageChanged);
    auto stored = [] {
        QSettings file(settingsFile(), QSettings::IniFormat);
        return file.value(QStringLiteral("4711/languageid"));
    };

    // Nobody signed in: nothing is stored.
    VLanguage::setCurrent(1040, false);
    QCOMPARE(VLanguage::current().id(), 1040u);
    QCOMPARE(current.count(), 1);
    QCOMPARE(QLocale().name(), QStringLiteral("it_IT"));
    QVERIFY(!QFile::exists(settingsFile()) || !stored().isValid());

    VContact::setCurrentUser(VContact(5), QStringLiteral("4711"));
    VLanguage::setCurrent(3079, false);
    QCOMPARE(stored().toUInt(), 3079u);
    QCOMPARE(current.count(), 2);
    QCOMPARE(QLocale().name(), QStringLiteral("de_AT"));

    // The same language again stores the choice again and does nothing else.
    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("4711/languageid"), 1);
    }
    VLanguage::setCurrent(3079, false);
    QCOMPARE(stored().toUInt(), 3079u);
    QCOMPARE(current.count(), 2);

    // Temporary choices are never stored.
    VLanguage::setCurrent(VLanguage(1036));
    VLanguage::setCurrent(1033, true);
    QCOMPARE(VLanguage::current().id(), 1033u);
    QCOMPARE(current.count(), 4);
    QCOMPARE(stored().toUInt(), 3079u);
    QCOMPARE(QFile::permissions(settingsFile()) & (QFile::ReadOther | QFile::ReadGroup),
        QFile::Permissions());
}

void tst_VLanguage::loadsBestTranslationPerModule_data()
{
    QTest::addColumn<QStringList>("files"); // "sample" or "sample=name"; "!name" is a damaged file
    QTest::addColumn<unsigned int>("lcid");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    const QStringList mainSet { "main_de", "main_en", "main_en_us" };
    QTest::newRow("German takes de") << mainSet << 1031u << "main"
                                     << "Hallo";
    QTest::newRow("German, Austria takes the language") << mainSet << 3079u << "main"
                                                        << "Hallo";
    QTest::newRow("Polish takes en_us") << mainSet << 1045u << "main"
                                        << "Hello (en_us)";
    QTest::newRow("English takes en_us") << mainSet << 1033u << "main"
                                         << "Hello (en_us)";
    QTest::newRow("English, UK takes en, its language, over en_us") << mainSet << 2057u << "main"
                                                                    << "Hello (en)";
    QTest::newRow("English without en_us takes en")
        << QStringList { "main_de", "main_en" } << 1033u << "main"
        << "Hello (en)";
    QTest::newRow("no file in the language or English")
        << QStringList { "core_de", "core_fr_ca" } << 1049u << "core"
        << "Hello";
    QTest::newRow("French, Canada") << QStringList { "core_de", "core_fr_ca" } << 3084u << "core"
                                    << "Bonjour (fr_ca)";
    QTest::newRow("French takes French, Canada by its language")
        << QStringList { "core_de", "core_fr_ca" } << 1036u << "core"
        << "Bonjour (fr_ca)";
    QTest::newRow("names are compared in lower case")
        << QStringList { "other=OTHER_DE.QM" } << 1031u << "other"
        << "Other";
    QTest::newRow("main.qm has no locale") << QStringList { "other=main.qm" } << 1031u << "other"
                                           << "Hello";
    QTest::newRow("readme_de.txt is no translation")
        << QStringList { "other=readme_de.txt" } << 1031u << "other"
        << "Hello";
    QTest::newRow("a damaged file is skipped, other modules load")
        << QStringList { "!aaa_de.qm", "main_de", "!zzz_de.qm" } << 1031u << "main"
        << "Hallo";
}

void tst_VLanguage::loadsBestTranslationPerModule()
{
    QFETCH(QStringList, files);
    QFETCH(unsigned int, lcid);
    QFETCH(QString, context);
    QFETCH(QString, text);
    TranslationFolder folder;
    for (const QString &file : files) {
        if (file.startsWith(QLatin1Char('!')))
            QVERIFY(folder.write(file.mid(1), "not a translation file"));
        else
            QVERIFY(folder.add(
                file.section(QLatin1Char('='), 0, 0), file.section(QLatin1Char('='), 1)));
    }
    VLanguage::setCurrent(VLanguage(lcid == 1049 ? 1040 : 1049));
    VLanguage::setCurrent(VLanguage(lcid));
    QCOMPARE(hello(context.toLatin1().constData()), text);
}

void tst_VLanguage::changingLanguageReplacesTranslators()
{
    TranslationFolder folder;
    for (const char *sample : { "main_de", "main_en", "core_de", "core_fr_ca" })
        QVERIFY(folder.add(QString::fromLatin1(sample)));
    VLanguage::setCurrent(VLanguage(1049));
    VLanguage::setCurrent(VLanguage(1031));
    QCOMPARE(hello("main"), QStringLiteral("Hallo"));
    QCOMPARE(hello("core"), QStringLiteral("Hallo (core)"));
    VLanguage::setCurrent(VLanguage(1045));
    QCOMPARE(hello("main"), QStringLiteral("Hello (en)"));
    QCOMPARE(hello("core"), QStringLiteral("Hello"));
    // Without a translations folder nothing is installed.
    QDir(TranslationFolder::path()).removeRecursively();
    VLanguage::setCurrent(VLanguage(1031));
    QCOMPARE(hello("main"), QStringLiteral("Hello"));
}

void tst_VLanguage::startLanguage_data()
{
    QTest::addColumn<QString>("systemLocale");
    QTest::addColumn<QString>("lastAccount");
    QTest::addColumn<QString>("storedFor"); // "account=lcid,..."
    QTest::addColumn<QString>("signedIn"); // VorlynId or empty
    QTest::addColumn<bool>("useSignedInUser");
    QTest::addColumn<QString>("knownIds");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<unsigned int>("language");
    QTest::addColumn<int>("storedAfter"); // languageid of 4711 afterwards, 0: none

    QTest::newRow("C locale falls back to English")
        << "C"
        << ""
        << ""
        << "" << true << "1031,1033" << QStringList {} << 1033u << 0;
    QTest::newRow("system locale")
        << "de_AT.UTF-8"
        << ""
        << ""
        << "" << true << "1031,3079,1033" << QStringList {} << 3079u << 0;
    QTest::newRow("choice of the last account")
        << "de_DE.UTF-8"
        << "4711"
        << "4711=1036"
        << "" << true << "1031,1036" << QStringList {} << 1036u << 1036;
    QTest::newRow("signed-in user's choice beats the last account")
        << "C"
        << "999"
        << "999=1031,4711=1036"
        << "4711" << true << "1031,1036" << QStringList {} << 1036u << 1036;
    QTest::newRow("system language is stored for the signed-in user")
        << "de_DE.UTF-8"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList {} << 1031u << 1031;
    QTest::newRow("signed-in user ignored when not asked, choice stored for him")
        << "C"
        << "999"
        << "999=1031,4711=1036"
        << "4711" << false << "1031,1036" << QStringList {} << 1031u << 1031;
    QTest::newRow("--language de-AT is not stored")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,3079,1033" << QStringList { "--language", "de-AT" } << 3079u
        << 0;
    QTest::newRow("--language as LCID")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList { "--language", "1031" } << 1031u << 0;
    QTest::newRow("-l de-CH finds the known German")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList { "-l", "de-CH" } << 1031u << 0;
    QTest::newRow("--language with colon")
        << "C"
        << ""
        << ""
        << "" << true << "1031,3079,1033" << QStringList { "--LANGUAGE", "DE:AT" } << 3079u << 0;
    QTest::newRow("unusable parameter keeps the choice")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList { "--language", "xyz" } << 1033u << 1033;
    QTest::newRow("unknown LCID parameter keeps the choice")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList { "--language", "99999" } << 1033u << 1033;
    QTest::newRow("parameter equal to the choice is stored")
        << "C"
        << ""
        << ""
        << "4711" << true << "1031,1033" << QStringList { "--language", "en_US" } << 1033u << 1033;
}

void tst_VLanguage::startLanguage()
{
    QFETCH(QString, systemLocale);
    QFETCH(QString, lastAccount);
    QFETCH(QString, storedFor);
    QFETCH(QString, signedIn);
    QFETCH(bool, useSignedInUser);
    QFETCH(QString, knownIds);
    QFETCH(QStringList, parameters);
    QFETCH(unsigned int, language);
    QFETCH(int, storedAfter);

    {
        QSettings file(settingsFile(), QSettings::IniFormat);
        if (!lastAccount.isEmpty())
            file.setValue(QStringLiteral("login/lastAccount"), lastAccount);
        for (const QString &pair : storedFor.split(QLatin1Char(','), Qt::SkipEmptyParts))
            file.setValue(pair.section(QLatin1Char('='), 0, 0) + QStringLiteral("/languageid"),
                pair.section(QLatin1Char('='), 1).toInt());
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), systemLocale);
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANG"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
        QStringList { QStringLiteral("--child"),
            signedIn.isEmpty() ? QStringLiteral("-") : signedIn,
            useSignedInUser ? QStringLiteral("user") : QStringLiteral("account"), knownIds }
            + parameters);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toUInt(), language);

    QSettings file(settingsFile(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("4711/languageid"), 0).toInt(), storedAfter);
}

// Child mode: chooses the start language and prints it.
static int runLanguageChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(2) != QLatin1String("-"))
        VContact::setCurrentUser(VContact(5), args.value(2));
    QHash<unsigned int, QString> names;
    for (const QString &id : args.value(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.insert(id.toUInt(), id);
    VBaseData::provideLanguages(names);
    VBaseData::initLanguage(args.value(3) == QLatin1String("user"));
    QTextStream(stdout) << VLanguage::current().id() << Qt::endl;
    return 0;
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runLanguageChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_VLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vlanguage.moc"
