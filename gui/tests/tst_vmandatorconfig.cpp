#include "vcomponentlauncher.h"
#include "vmandatorconfig.h"
#include "vmandatordecoration.h"
#include "vpiemenu.h"
#include "vpiemenuwidget.h"
#include "vregistryreader.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <vector>

using namespace vorlyn;

namespace {

// A configuration of its own per test (the constructor is protected for the singleton).
class Config : public VMandatorConfig
{
public:
    Config()
        : VMandatorConfig(nullptr)
    { }
    using VMandatorConfig::determineRegistryValue;
    using VMandatorConfig::getVersionFromKeyName;
    using VMandatorConfig::isLinkAllowed;
};

QString document(const QString &mandator)
{
    return QStringLiteral("<vorlyn><mandator>%1</mandator></vorlyn>").arg(mandator);
}

// A pie-menu decoration of `count` web entries named "Entry <i>".
QString pieMenuDocument(int count)
{
    QString items;
    for (int i = 0; i < count; ++i) {
        items += QStringLiteral("<url link='https://example.org/%1'><name text='Entry %1'/>"
                                "<hint text='Hint %1'/></url>")
                     .arg(i);
    }
    return document(QStringLiteral("<decoration target='piemenu'>%1</decoration>").arg(items));
}

// Collects the debug lines written while it lives, then hands messages on as before.
// Counts every request the feature launcher sends out, whatever the feature.
class LauncherRequests
{
public:
    LauncherRequests()
    {
        QObject *launcher = VComponentLauncher::instance();
        const QMetaObject *meta = launcher->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                m_spies.push_back(std::make_unique<QSignalSpy>(launcher, meta->method(i)));
        }
    }
    int count() const
    {
        int total = 0;
        for (const auto &spy : m_spies)
            total += int(spy->count());
        return total;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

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
    void pieMenuActions_data();
    void pieMenuActions();
    void pieMenuActionsForgetUnloadedEntries();
    void pieMenuHintsArePlainText();
    void customizesThePieMenu_data();
    void customizesThePieMenu();
    void registryPaths_data();
    void registryPaths();
    void registryVersionWalk_data();
    void registryVersionWalk();
    void applicationEntryStartsTheInstalledProgram_data();
    void applicationEntryStartsTheInstalledProgram();

private:
    void fillRegistry(VMemoryRegistry &registry, const QTemporaryDir &folders);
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
    QTest::newRow("name with capitals is found")
        << "<size name='Frame_CompositionMode' width='25'/>"
        << "frame_compositionmodewidth" << 25;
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
    QTest::newRow("mail address") << "mailto:partner@example.org" << true;
    QTest::newRow("program's own scheme") << "VORLYN://profile/me" << true;
    QTest::newRow("ftp") << "ftp://example.org/file" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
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
    // The pack names no window title, so that the main window shows the signed-in user id.
    QCOMPARE(config->caption(QStringLiteral("mainwindow"), QStringLiteral("default")),
        QStringLiteral("default"));
    QCOMPARE(config->dimension(QStringLiteral("colorize_compositionmodewidth"), 0), 20);
    QVERIFY(config->isMailActive());
    QVERIFY(!config->isVorlynTeamRovedavov());
    QResource::unregisterResource(pack);
}

void tst_VMandatorConfig::pieMenuActions_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("none") << 0;
    QTest::newRow("two") << 2;
    QTest::newRow("seven") << 7;
}

void tst_VMandatorConfig::pieMenuActions()
{
    QFETCH(int, entries);
    Config config;
    QVERIFY(config.load(pieMenuDocument(entries)));
    QVERIFY(config.isMandatorPiemenuActivated());
    QCOMPARE(config.piemenuActionCount(), entries);
    QObject owner;
    const QList<QAction *> actions = config.piemenuActions(&owner);
    QCOMPARE(actions.size(), entries);
    QSignalSpy spy(&config, &VMandatorConfig::openUrl);
    const QList<VMandatorDecorationElement *> elements
        = config.decoration(QStringLiteral("piemenu"))->elements();
    for (int i = 0; i < entries; ++i) {
        QAction *action = actions.at(i);
        QCOMPARE(action->parent(), &owner);
        QCOMPARE(action->text(), QStringLiteral("Entry %1").arg(i));
        QCOMPARE(action->toolTip(), QStringLiteral("Hint %1").arg(i)); // no icon: the hint
        QCOMPARE(action->data().value<VMandatorDecorationUrlItem *>(), elements.at(i));
        action->trigger();
        QCOMPARE(spy.count(), i + 1);
        QCOMPARE(spy.last().at(1).toString(), QStringLiteral("https://example.org/%1").arg(i));
    }

    // Without a pie-menu decoration there are no actions.
    Config plain;
    QVERIFY(plain.piemenuActions(&owner).isEmpty());
}

void tst_VMandatorConfig::pieMenuActionsForgetUnloadedEntries()
{
    Config config;
    QVERIFY(config.load(pieMenuDocument(2)));
    const QList<QAction *> actions = config.piemenuActions(nullptr);
    QCOMPARE(actions.size(), 2);
    QVERIFY(actions.at(0)->data().value<VMandatorDecorationUrlItem *>());
    QSignalSpy spy(&config, &VMandatorConfig::openUrl);
    config.unload();
    // The entries are gone: the actions hold no pointer to them and open nothing.
    for (QAction *action : actions) {
        QVERIFY(action->data().isValid());
        QCOMPARE(action->data().value<VMandatorDecorationUrlItem *>(), nullptr);
        action->trigger();
    }
    QCOMPARE(spy.count(), 0);
    qDeleteAll(actions);
}

void tst_VMandatorConfig::pieMenuHintsArePlainText()
{
    Config config;
    QVERIFY(config.load(document(QStringLiteral(
        "<decoration target='piemenu'>"
        "<url link='https://example.org'><hint text='&lt;img src=x&gt; &amp; more'/></url>"
        "<url link='https://example.org'><hint text='Tom &amp; Jerry'/>"
        "<picture source=':/partner.png'/></url>"
        "<url link='https://example.org'><hint text='Plain hint'/></url>"
        "</decoration>"))));
    QObject owner;
    const QList<QAction *> actions = config.piemenuActions(&owner);
    QCOMPARE(actions.size(), 3);
    // Shown as written, never as mark-up.
    const QString first = actions.at(0)->toolTip();
    QVERIFY(!first.contains(QStringLiteral("<img")));
    QVERIFY(first.contains(QStringLiteral("&lt;img src=x&gt; &amp; more")));
    QVERIFY(Qt::mightBeRichText(first));
    // The picture's tooltip carries the escaped hint beside the picture.
    const QString second = actions.at(1)->toolTip();
    QVERIFY(second.contains(QStringLiteral("<img src=\":/partner.png\">")));
    QVERIFY(second.contains(QStringLiteral("Tom &amp; Jerry")));
    QCOMPARE(actions.at(2)->toolTip(), QStringLiteral("Plain hint"));
}

void tst_VMandatorConfig::customizesThePieMenu_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("empty decoration removes every slice") << 0;
    QTest::newRow("two entries, four slices removed") << 2;
    QTest::newRow("seven entries, none removed") << 7;
}

void tst_VMandatorConfig::customizesThePieMenu()
{
    QFETCH(int, entries);
    Config config;
    QVERIFY(config.load(pieMenuDocument(entries)));
    QSignalSpy spy(&config, &VMandatorConfig::openUrl);

    VPieMenu menu;
    menu.setContact(VContact(5));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    config.customizePiemenu(&menu);
    menu.popup(nullptr, QRect(300, 300, 1, 1));
    QPointer<VPieMenuWidget> window = VPieMenuWidget::instance();
    QVERIFY(window);

    // A slice of a branding entry opens it; a removed standard slice does nothing at all (a
    // standard slice would ask the feature launcher for its feature).
    LauncherRequests requests;
    for (int position = 0; position < 6; ++position) {
        Q_EMIT window->signalOnSliceClicked(position);
        if (position < entries) {
            QTRY_COMPARE(spy.count(), position + 1);
            QCOMPARE(spy.last().at(0).toString(), QStringLiteral("Entry %1").arg(position));
        } else {
            QCoreApplication::processEvents();
        }
    }
    QCOMPARE(spy.count(), qMin(entries, 6));
    QCOMPARE(requests.count(), 0);
    delete window.data();
    QCoreApplication::processEvents();

    // The same clicks on an untouched menu reach the standard slices.
    VPieMenu standard;
    standard.setContact(VContact(5));
    standard.popup(nullptr, QRect(300, 300, 1, 1));
    window = VPieMenuWidget::instance();
    QVERIFY(window);
    Q_EMIT window->signalOnSliceClicked(5);
    QTRY_VERIFY(requests.count() > 0);
    delete window.data();
    QCoreApplication::processEvents();
}

void tst_VMandatorConfig::fillRegistry(VMemoryRegistry &registry, const QTemporaryDir &folders)
{
    const auto machine = VRegistryReader::LocalMachine;
    registry.setString(machine, QStringLiteral("Software\\Vendor\\Tool"), QStringLiteral("Path"),
        QStringLiteral("C:\\Tools"));
    registry.setString(VRegistryReader::CurrentUser, QStringLiteral("Software\\Vendor\\Tool"),
        QStringLiteral("Path"), QStringLiteral("user"));
    registry.setValue(machine, QStringLiteral("Software\\Vendor\\Tool"), QStringLiteral("Number"),
        VRegistryReader::TypeDword, QByteArray("\1\0\0\0", 4));
    registry.setValue(machine, QStringLiteral("Software\\Vendor\\Tool"), QStringLiteral("Expand"),
        VRegistryReader::TypeExpandString, QByteArray("%\0x\0%\0\0\0", 8));
    // A key literally named with the placeholder: only the plain reading finds it.
    registry.setString(machine, QStringLiteral("Software\\Odd%version%"), QStringLiteral("Path"),
        folders.filePath(QStringLiteral("odd")));
}

void tst_VMandatorConfig::registryPaths_data()
{
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("backslashes") << "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool"
                                 << "Path"
                                 << "C:\\Tools";
    QTest::newRow("slashes and a doubled separator") << "hkey_local_machine/Software//Vendor/Tool/"
                                                     << "path"
                                                     << "C:\\Tools";
    QTest::newRow("current user") << "HKEY_CURRENT_USER\\Software\\Vendor\\Tool"
                                  << "Path"
                                  << "user";
    QTest::newRow("unknown root stands for the machine")
        << "\\\\SOMEWHERE\\Software\\Vendor\\Tool\\"
        << "Path"
        << "C:\\Tools";
    QTest::newRow("expandable string unexpanded") << "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool"
                                                  << "Expand"
                                                  << "%x%";
    QTest::newRow("number is no string") << "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool"
                                         << "Number" << QString();
    QTest::newRow("missing value") << "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool"
                                   << "Folder" << QString();
    QTest::newRow("missing key") << "HKEY_LOCAL_MACHINE\\Software\\Other"
                                 << "Path" << QString();
    QTest::newRow("no backslash") << "HKEY_LOCAL_MACHINE"
                                  << "Path" << QString();
    QTest::newRow("root and backslashes only") << "HKEY_LOCAL_MACHINE\\\\\\"
                                               << "Path" << QString();
    QTest::newRow("empty") << ""
                           << "Path" << QString();
}

void tst_VMandatorConfig::registryPaths()
{
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(QString, expected);
    QTemporaryDir folders;
    VMemoryRegistry registry;
    fillRegistry(registry, folders);
    VRegistryReader::setCurrent(&registry);
    const QString value = Config::determineRegistryValue(keyPath, valueName);
    VRegistryReader::setCurrent(nullptr);
    QCOMPARE(value, expected);
    // The default reader knows no registry.
    QCOMPARE(Config::determineRegistryValue(keyPath, valueName), QString());
}

void tst_VMandatorConfig::registryVersionWalk_data()
{
    // Values of the installations "Tool 7.1" and "Tool 6.0" ("-" for none); "<missing>" names
    // no folder. "Tool garbage" names an existing folder but has no version.
    QTest::addColumn<QString>("seven");
    QTest::addColumn<QString>("six");
    QTest::addColumn<QString>("expected");
    QTest::newRow("highest version with a folder") << "seven"
                                                   << "six"
                                                   << "seven";
    QTest::newRow("a folder wins over a higher version") << "<missing>"
                                                         << "six"
                                                         << "six";
    QTest::newRow("no folder: the highest version's value") << "<missing>"
                                                            << "<missing>6"
                                                            << "<missing>";
    QTest::newRow("a version without the value is passed over") << "-"
                                                                << "<missing>6"
                                                                << "<missing>6";
    QTest::newRow("nothing but garbage") << "-"
                                         << "-" << QString();
}

void tst_VMandatorConfig::registryVersionWalk()
{
    QFETCH(QString, seven);
    QFETCH(QString, six);
    QFETCH(QString, expected);
    QTemporaryDir folders;
    QVERIFY(folders.isValid());
    for (const char *name : { "seven", "six", "garbage" })
        QVERIFY(QDir(folders.path()).mkdir(QString::fromLatin1(name)));
    const auto path = [&folders](const QString &value) {
        if (value.startsWith(QLatin1String("<missing>")))
            return folders.filePath(QStringLiteral("gone") + value.mid(9));
        return folders.filePath(value);
    };
    VMemoryRegistry registry;
    const auto machine = VRegistryReader::LocalMachine;
    const QString vendor = QStringLiteral("SOFTWARE\\Vendor\\");
    if (seven != QLatin1String("-"))
        registry.setString(machine, vendor + QStringLiteral("Tool 7.1\\Install"),
            QStringLiteral("Dir"), path(seven));
    else
        registry.addKey(machine, vendor + QStringLiteral("Tool 7.1\\Install"));
    if (six != QLatin1String("-"))
        registry.setString(machine, vendor + QStringLiteral("Tool 6.0\\Install"),
            QStringLiteral("Dir"), path(six));
    registry.setString(machine, vendor + QStringLiteral("Tool garbage\\Install"),
        QStringLiteral("Dir"), path(QStringLiteral("garbage")));
    VRegistryReader::setCurrent(&registry);
    const QString value = Config::determineRegistryValue(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool %VERSION%\\Install"),
        QStringLiteral("Dir"));
    VRegistryReader::setCurrent(nullptr);
    QCOMPARE(value, expected.isEmpty() ? QString() : path(expected));
}

void tst_VMandatorConfig::applicationEntryStartsTheInstalledProgram_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("parameters");
    QTest::newRow("folder replaced, doubled backslashes made single")
        << "%PROGRAMMDIR%\\\\Bin\\\\Tool.EXE"
        << "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Tool"
        << "C:\\Tools\\bin\\tool.exe" << QStringList { "-a", "--open" };
    QTest::newRow("plain reading of a key the walk cannot find")
        << "%programmdir%/tool"
        << "HKEY_LOCAL_MACHINE\\Software\\Odd%version%"
        << "<odd>/tool" << QStringList { "-a", "--open" };
    QTest::newRow("no folder: no program and no parameters")
        << "%programmdir%/tool"
        << "HKEY_LOCAL_MACHINE\\Software\\Missing" << QString() << QStringList();
    QTest::newRow("key without a backslash") << "%programmdir%/tool"
                                             << "Tool" << QString() << QStringList();
}

void tst_VMandatorConfig::applicationEntryStartsTheInstalledProgram()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, program);
    QFETCH(QStringList, parameters);
    QTemporaryDir folders;
    VMemoryRegistry registry;
    fillRegistry(registry, folders);
    program.replace(QLatin1String("<odd>"), folders.filePath(QStringLiteral("odd")));

    // Attributes go through a DOM so that the texts need no escaping.
    QDomDocument dom;
    QDomElement root = dom.createElement(QStringLiteral("vorlyn"));
    QDomElement mandator = dom.createElement(QStringLiteral("mandator"));
    QDomElement decoration = dom.createElement(QStringLiteral("decoration"));
    decoration.setAttribute(QStringLiteral("target"), QStringLiteral("helpmenu"));
    QDomElement application = dom.createElement(QStringLiteral("application"));
    application.setAttribute(QStringLiteral("link"), QStringLiteral("https://example.org/tool"));
    application.setAttribute(QStringLiteral("file"), file);
    application.setAttribute(QStringLiteral("parameter"), QStringLiteral(" -A  --Open "));
    QDomElement registryElement = dom.createElement(QStringLiteral("registry"));
    QDomElement keyElement = dom.createElement(QStringLiteral("key"));
    keyElement.setAttribute(QStringLiteral("value"), key);
    QDomElement pathKey = dom.createElement(QStringLiteral("pathkey"));
    pathKey.setAttribute(QStringLiteral("value"), QStringLiteral("Path"));
    dom.appendChild(root);
    root.appendChild(mandator);
    mandator.appendChild(decoration);
    decoration.appendChild(application);
    application.appendChild(registryElement);
    registryElement.appendChild(keyElement);
    registryElement.appendChild(pathKey);

    Config config;
    QVERIFY(config.load(dom.toString()));
    QSignalSpy spy(&config, &VMandatorConfig::openApplication);
    VRegistryReader::setCurrent(&registry);
    auto *item = qobject_cast<VMandatorDecorationApplicationItem *>(
        config.decoration(QStringLiteral("helpmenu"))->elements().value(0));
    QVERIFY(item);
    item->open();
    VRegistryReader::setCurrent(nullptr);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), program);
    QCOMPARE(spy.at(0).at(2).toStringList(), parameters);
    QCOMPARE(spy.at(0).at(3).toString(), QStringLiteral("https://example.org/tool"));
}

QTEST_MAIN(tst_VMandatorConfig)
#include "tst_vmandatorconfig.moc"
