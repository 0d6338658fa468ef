#include "vmandatorconfig.h"
#include "vmandatordecoration.h"

#include <QApplication>
#include <QDomDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

namespace {

// A configuration of its own per test (the constructor is protected for the singleton).
class Config : public VMandatorConfig
{
public:
    Config()
        : VMandatorConfig(nullptr)
    { }
    using VMandatorConfig::getVersionFromKeyName;
    using VMandatorConfig::isLinkAllowed;
};

QString document(const QString &mandator)
{
    return QStringLiteral("<vorlyn><mandator>%1</mandator></vorlyn>").arg(mandator);
}

} // namespace

class tst_VMandatorConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultsWithoutDocument();
    void readsAnyCaseOfElementNames();
    void switches_data();
    void switches();
    void dimensions_data();
    void dimensions();
    void captions();
    void decorationsFillMenus();
    void repeatedDecorationReplacesAndWarns();
    void mailEntries();
    void entryFields();
    void applicationEntryWithoutFolderHasNoProgram();
    void refusesLinksThatAreNoWebAddress_data();
    void refusesLinksThatAreNoWebAddress();
    void versionOfKeyNames_data();
    void versionOfKeyNames();
    void instanceReadsTheStylePack();
};

void tst_VMandatorConfig::defaultsWithoutDocument()
{
    Config config;
    QVERIFY(!config.load(QStringLiteral("<vorlyn>")));
    QVERIFY(!config.load(QStringLiteral("<other><mandator/></other>")));
    QVERIFY(!config.load(QStringLiteral("<vorlyn><palette/></vorlyn>")));
    QVERIFY(!config.loadFromFile(QStringLiteral("/nonexistent/customize.xml")));
    QVERIFY(config.isMailActive() && config.isRssActive() && config.isWidgetActive()
        && config.isVorlynMeActivated());
    QVERIFY(!config.isVorlynTeamRovedavov());
    QCOMPARE(config.dimension(QStringLiteral("frame_compositionmodewidth"), 20), 20);
    QCOMPARE(
        config.caption(QStringLiteral("mainwindow"), QStringLiteral("x")), QStringLiteral("x"));
    QCOMPARE(config.piemenuActionCount(), 0);
    QSignalSpy spy(&config, &VMandatorConfig::openRegistration);
    config.openRegistry();
    QCOMPARE(spy.count(), 0);
}

void tst_VMandatorConfig::readsAnyCaseOfElementNames()
{
    Config config;
    QVERIFY(config.load(QStringLiteral(
        "<VORLYN><Mandator><Functions><RSS active='false'/></Functions></Mandator></VORLYN>")));
    QVERIFY(!config.isRssActive());
}

void tst_VMandatorConfig::switches_data()
{
    QTest::addColumn<QString>("functions");
    QTest::addColumn<bool>("rss");
    QTest::addColumn<bool>("mail");
    QTest::addColumn<bool>("team");
    QTest::newRow("true in capitals") << "<rss active='TRUE'/>" << true << true << false;
    QTest::newRow("no") << "<rss active='no'/>" << false << true << false;
    QTest::newRow("missing attribute") << "<mail/>" << true << false << false;
    QTest::newRow("attribute name in capitals")
        << "<mail Active='true'/>" << true << false << false;
    QTest::newRow("team on") << "<vorlynteam active='true'/>" << true << true << true;
    QTest::newRow("later wins") << "<rss active='false'/><rss active='true'/>" << true << true
                                << false;
}

void tst_VMandatorConfig::switches()
{
    QFETCH(QString, functions);
    QFETCH(bool, rss);
    QFETCH(bool, mail);
    QFETCH(bool, team);
    Config config;
    QVERIFY(config.load(document(QStringLiteral("<functions>%1</functions>").arg(functions))));
    QCOMPARE(config.isRssActive(), rss);
    QCOMPARE(config.isMailActive(), mail);
    QCOMPARE(config.isVorlynTeamRovedavov(), team);
}

void tst_VMandatorConfig::dimensions_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("width suffix") << "<size name='frame_compositionmode' width='25'/>"
                                  << "frame_compositionmodewidth" << 25;
    QTest::newRow("capitals are never found") << "<size name='Frame_compositionmode' width='25'/>"
                                              << "frame_compositionmodewidth" << -7;
    QTest::newRow("value wins without suffix") << "<size name='x' value='3' height='4'/>"
                                               << "x" << 3;
    QTest::newRow("height suffix") << "<size target='y' height='4'/>"
                                   << "yheight" << 4;
    QTest::newRow("hexadecimal") << "<size name='z' value='0x10'/>"
                                 << "z" << 16;
    QTest::newRow("not a number") << "<size name='z' value='ten'/>"
                                  << "z" << -7;
    QTest::newRow("no name") << "<size value='3'/>"
                             << "" << -7;
}

void tst_VMandatorConfig::dimensions()
{
    QFETCH(QString, size);
    QFETCH(QString, key);
    QFETCH(int, value);
    Config config;
    QVERIFY(config.load(document(QStringLiteral("<dimensions>%1</dimensions>").arg(size))));
    QCOMPARE(config.dimension(key, -7), value);
    QCOMPARE(config.dimension(key.toUpper(), -7), value); // looked up in lower case
}

void tst_VMandatorConfig::captions()
{
    Config config;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknow mandator tag \"colours\""));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unknow function name \"chat\""));
    QVERIFY(config.load(document(QStringLiteral(
        "<captions><caption target='MainWindow' text='Partner'/><caption text='lost'/></captions>"
        "<colours/><functions><chat active='true'/></functions>"))));
    QCOMPARE(config.caption(QStringLiteral("mainwindow"), QString()), QStringLiteral("Partner"));
    QCOMPARE(config.caption(QStringLiteral("MAINWINDOW"), QString()), QStringLiteral("Partner"));
}

void tst_VMandatorConfig::decorationsFillMenus()
{
    Config config;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Invalid decoration element \"link\""));
    QVERIFY(config.load(
        document(QStringLiteral("<decoration target='Search'>"
                                "<url link='https://example.org/a'><name text='First'/></url>"
                                "<link/>"
                                "<url link='https://example.org/b'><name text='Second'/></url>"
                                "</decoration>"))));
    QVERIFY(config.isMandatorSearchActivated());
    QVERIFY(!config.isMandatorHelpMenuActivated());
    QMenu menu;
    config.customizeSearchMenu(&menu);
    QCOMPARE(menu.actions().size(), 2);
    QCOMPARE(menu.actions().at(0)->text(), QStringLiteral("First"));
    QCOMPARE(menu.actions().at(1)->text(), QStringLiteral("Second"));
    QSignalSpy spy(&config, &VMandatorConfig::openUrl);
    menu.actions().at(1)->trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Second"));
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("https://example.org/b"));
    QCOMPARE(spy.at(0).at(3).toSize(), QSize(-1, -1));
    QMenu help;
    config.customizeHelpMenu(&help);
    QVERIFY(help.actions().isEmpty());
}

void tst_VMandatorConfig::repeatedDecorationReplacesAndWarns()
{
    Config config;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Decoration  \"search\" already exists!"));
    QVERIFY(config.load(document(
        QStringLiteral("<decoration target='search'><url link='a'/></decoration>"
                       "<decoration target='SEARCH'><url link='b'/><url link='c'/></decoration>"
                       "<decoration target='piemenu'/><decoration target='registration'/>"))));
    QMenu menu;
    config.customizeSearchMenu(&menu);
    QCOMPARE(menu.actions().size(), 2);
    QVERIFY(config.isMandatorPiemenuActivated());
    QCOMPARE(config.piemenuActionCount(), 0);
    QVERIFY(config.isMandatorRegistrationActivated());
    QSignalSpy spy(&config, &VMandatorConfig::openRegistration);
    config.openRegistry();
    QCOMPARE(spy.count(), 0);
}

void tst_VMandatorConfig::mailEntries()
{
    Config config;
    QVERIFY(config.load(document(
        QStringLiteral("<decoration target='mail'>"
                       "<url link='https://mail.example.org'><vorlynmail active='false'/></url>"
                       "<url link='https://mail2.example.org'><name text='n'/></url>"
                       "<application link='https://app.example.org' "
                       "file='%programmdir%\\\\App.exe'><name text='app'/></application>"
                       "</decoration>"))));
    QVERIFY(config.isMandatorMailActivated());
    const QList<VMandatorDecorationElement *> entries
        = config.decoration(QStringLiteral("mail"))->elements();
    QCOMPARE(entries.size(), 3);
    QVERIFY(!qobject_cast<VMandatorDecorationMailItem *>(entries.at(0))->ownMail());
    QVERIFY(qobject_cast<VMandatorDecorationMailItem *>(entries.at(1))->ownMail());
    QVERIFY(qobject_cast<VMandatorDecorationApplicationItem *>(entries.at(2)));
    QSignalSpy mail(&config, qOverload<QString, QString, bool, QSize>(&VMandatorConfig::openMail));
    QSignalSpy application(&config, &VMandatorConfig::openApplication);
    config.openMail();
    QCOMPARE(mail.count(), 2);
    QCOMPARE(application.count(), 1);
}

void tst_VMandatorConfig::entryFields()
{
    Config config;
    QVERIFY(config.load(document(QStringLiteral(
        "<decoration target='helpmenu'>"
        "<url link='http://x.example/%sessionid%'><hint text='h'/><browser systembrowser='yes'/>"
        "<picture source=':/Icons/Help.PNG' hoffset='0' offset='7' voffset='3'/></url>"
        "<url link='l'><browser systembrowser='True' width='300' height='200'/><picture "
        "hoffset='x'/></url>"
        "<url link='m'><picture hoffset='4' offset='9'/></url>"
        "</decoration>"))));
    const QList<VMandatorDecorationElement *> entries
        = config.decoration(QStringLiteral("HelpMenu"))->elements();
    const auto *first = qobject_cast<VMandatorDecorationUrlItem *>(entries.at(0));
    QCOMPARE(first->url(), QStringLiteral("http://x.example/%sessionid%"));
    QCOMPARE(first->hint(), QStringLiteral("h"));
    QVERIFY(!first->openSystemBrowser());
    QCOMPARE(first->browserWindowSize(), QSize(0, 0));
    QCOMPARE(first->iconSource(), QStringLiteral(":/icons/help.png"));
    QCOMPARE(first->iconOffset(), QPoint(7, 3));
    const auto *second = qobject_cast<VMandatorDecorationUrlItem *>(entries.at(1));
    QVERIFY(second->openSystemBrowser());
    QCOMPARE(second->browserWindowSize(), QSize(300, 200));
    QCOMPARE(second->iconOffset(), QPoint(0, 0));
    QCOMPARE(qobject_cast<VMandatorDecorationUrlItem *>(entries.at(2))->iconOffset(), QPoint(4, 0));
}

void tst_VMandatorConfig::applicationEntryWithoutFolderHasNoProgram()
{
    Config config;
    QVERIFY(config.load(document(
        QStringLiteral("<decoration target='helpmenu'><application link='https://example.org' "
                       "file='%PROGRAMMDIR%/Tool' parameter='-A -B'>"
                       "<registry><key value='HKEY_LOCAL_MACHINE/Software//Tool'/><pathkey "
                       "value='Path'/></registry></application>"
                       "</decoration>"))));
    auto *item = qobject_cast<VMandatorDecorationApplicationItem *>(
        config.decoration(QStringLiteral("helpmenu"))->elements().value(0));
    QVERIFY(item);
    QCOMPARE(item->applicationUrl(), QStringLiteral("%programmdir%/tool"));
    QCOMPARE(item->runParameter(), QStringLiteral("-a -b"));
    QCOMPARE(item->registryKey(), QStringLiteral("HKEY_LOCAL_MACHINE/Software//Tool"));
    QCOMPARE(item->registryPathKey(), QStringLiteral("Path"));
    QSignalSpy spy(&config, &VMandatorConfig::openApplication);
    item->open();
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(1).toString().isEmpty());
    QVERIFY(spy.at(0).at(2).toStringList().isEmpty());
    QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("https://example.org"));
}

void tst_VMandatorConfig::refusesLinksThatAreNoWebAddress_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://example.org/x" << true;
    QTest::newRow("http in capitals") << "HTTP://example.org" << true;
    QTest::newRow("no scheme") << "www.example.org/%langid%" << true;
    QTest::newRow("host with port") << "example.org:8080/x" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("other program") << "ms-settings:network" << false;
}

void tst_VMandatorConfig::refusesLinksThatAreNoWebAddress()
{
    QFETCH(QString, link);
    QFETCH(bool, allowed);
    QCOMPARE(Config::isLinkAllowed(link), allowed);
    Config config;
    QVERIFY(config.load(document(
        QStringLiteral("<decoration target='search'><url><name text='n'/></url></decoration>"))));
    // The link attribute is set through a second document so that the text needs no escaping.
    QDomDocument dom;
    QDomElement root = dom.createElement(QStringLiteral("vorlyn"));
    QDomElement mandator = dom.createElement(QStringLiteral("mandator"));
    QDomElement decoration = dom.createElement(QStringLiteral("decoration"));
    decoration.setAttribute(QStringLiteral("target"), QStringLiteral("search"));
    QDomElement url = dom.createElement(QStringLiteral("url"));
    url.setAttribute(QStringLiteral("link"), link);
    dom.appendChild(root);
    root.appendChild(mandator);
    mandator.appendChild(decoration);
    decoration.appendChild(url);
    QVERIFY(config.load(dom.toString()));
    QSignalSpy spy(&config, &VMandatorConfig::openUrl);
    qobject_cast<VMandatorDecorationUrlItem *>(
        config.decoration(QStringLiteral("search"))->elements().value(0))
        ->open();
    QCOMPARE(spy.count(), allowed ? 1 : 0);
}

void tst_VMandatorConfig::versionOfKeyNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<quint64>("version");
    QTest::newRow("dots") << "7.0.1"
                          << "%version%" << (quint64(7) << 48) + (quint64(1) << 16);
    QTest::newRow("underscores") << "App2_5"
                                 << "app%VERSION%" << (quint64(2) << 48) + (quint64(5) << 32);
    QTest::newRow("hexadecimal part") << "1.a"
                                      << "%version%" << (quint64(1) << 48) + (quint64(10) << 32);
    QTest::newRow("garbage keeps its place") << "x.3"
                                             << "%version%" << (quint64(3) << 32);
    QTest::newRow("at most four parts")
        << "1.2.3.4.5"
        << "%version%" << (quint64(1) << 48) + (quint64(2) << 32) + (quint64(3) << 16) + 4;
    QTest::newRow("no placeholder") << "7.1"
                                    << "version" << quint64(0);
}

void tst_VMandatorConfig::versionOfKeyNames()
{
    QFETCH(QString, key);
    QFETCH(QString, pattern);
    QFETCH(quint64, version);
    QCOMPARE(Config::getVersionFromKeyName(key, pattern), version);
}

void tst_VMandatorConfig::instanceReadsTheStylePack()
{
    const QString pack
        = QCoreApplication::applicationDirPath() + QStringLiteral("/skins/heron/customize.res");
    QVERIFY(QResource::registerResource(pack));
    VMandatorConfig *config = VMandatorConfig::instance();
    QCOMPARE(VMandatorConfig::instance(), config);
    QCOMPARE(config->caption(QStringLiteral("mainwindow"), QString()),
        QStringLiteral("Vorlyn Rovedavov"));
    QCOMPARE(config->dimension(QStringLiteral("colorize_compositionmodewidth"), 0), 20);
    QVERIFY(config->isMailActive());
    QVERIFY(!config->isVorlynTeamRovedavov());
    QResource::unregisterResource(pack);
}

QTEST_MAIN(tst_VMandatorConfig)
#include "tst_vmandatorconfig.moc"
