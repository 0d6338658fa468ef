#include "commtestsupport.h"
#include "tstapppluginevents.h"
#include "vapplicationplugininterface.h"
#include "vapplicationpluginloader.h"
#include "vcommmain.h"
#include "vdir.h"
#include "vmandatorconfig.h"
#include "vorlynutilities.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

QMutex s_logMutex;
QStringList s_log; // guarded by s_logMutex
QtMessageHandler s_previousHandler = nullptr;

// Keeps every message; warnings and worse still reach the test's output.
void tstLoaderMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&s_logMutex);
        s_log.append(text);
    }
    // Library unloads join the plug-ins' own events, so that their order shows.
    const qsizetype unloading = text.indexOf(QLatin1String("Unloading dll "));
    if (unloading >= 0)
        tstAppPluginRecord(
            QStringLiteral("dll:") + text.mid(unloading + 14).remove(QLatin1Char('"')));
    if (type != QtDebugMsg && type != QtInfoMsg && s_previousHandler)
        s_previousHandler(type, context, text);
}

QStringList tstLoaderLog()
{
    QMutexLocker locker(&s_logMutex);
    return s_log;
}

QStringList tstLoaderLogLines(const QString &fragment)
{
    QStringList lines;
    for (const QString &line : tstLoaderLog()) {
        if (line.contains(fragment))
            lines.append(line);
    }
    return lines;
}

QString tstLoaderName(VApplicationPluginInterface *plugin)
{
    return plugin ? plugin->name() : QStringLiteral("<null>");
}

QStringList tstLoaderNames(const QList<VApplicationPluginInterface *> &plugins)
{
    QStringList names;
    for (VApplicationPluginInterface *plugin : plugins)
        names.append(tstLoaderName(plugin));
    return names;
}

template <typename T> QStringList tstLoaderObjectNames(const QList<QPointer<T>> &widgets)
{
    QStringList names;
    for (const QPointer<T> &widget : widgets)
        names.append(widget ? widget->objectName() : QStringLiteral("<null>"));
    return names;
}

int tstLoaderEventCount(const QString &event)
{
    return int(tstAppPluginEvents().count(event));
}

} // namespace

// The loader against real plug-in libraries: small application plug-ins built and signed by the
// build (TST_APP_PLUGIN_DIR), copied into the plug-in folder beside this program's private copy.
// The module black list comes from a real login at the local test service.
class tst_VApplicationPluginLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadsSignedPluginsInFolderOrder();
    void collectsWidgetsInLoadOrder();
    void fileNamesDecide_data();
    void fileNamesDecide();
    void refusesPluginsThatFailTheCheck_data();
    void refusesPluginsThatFailTheCheck();
    void emptyFolderLoadsNothing();
    void updaterFollowsStartParameter();
    void blacklistKeepsModuleOut_data();
    void blacklistKeepsModuleOut();
    void blacklistAcrossSignIns();
    void unloadsInLoadOrderAroundUnload();
    void reloadCreatesFreshRootObjects();
    void unloadingLibrariesRescansTheFolder();
    void unloadsOnePlugin_data();
    void unloadsOnePlugin();
    void unknownIdChangesNothing();
    void lastSingleUnloadKeepsLoadedState();
    void deferredObjectGoesBeforeItsLibrary();
    void deferredObjectIsNotHandedOutAgain();
    void sameIdLoadsTwice();
    void ordersPlugins_data();
    void ordersPlugins();
    void mailPagesFollowBranding();
    void loadDuringLoadIsDropped();
    void unloadDuringLoadRunsAfterIt_data();
    void unloadDuringLoadRunsAfterIt();
    void destructorUnloadsPlugins();

private:
    static VApplicationPluginLoader *loader() { return VApplicationPluginLoader::instance(); }
    bool install(const QString &builtName, const QString &asName = QString(), bool withInfo = true);
    bool signIn(const QStringList &blacklist);
    bool signOut();

    QString m_built;
    QString m_folder;
    std::unique_ptr<VTestService> m_service;
    bool m_signedIn = false;
};

void tst_VApplicationPluginLoader::initTestCase()
{
    m_built = qEnvironmentVariable("TST_APP_PLUGIN_DIR");
    for (const char *name : { "libvorlynChat.so", "libvorlynMail.so", "libvorlynSms.so",
             "libvorlynUpdater.so", "libvorlynFtc.so", "libmedia.so" }) {
        const QString path = m_built + QLatin1Char('/') + QLatin1String(name);
        QVERIFY2(QFileInfo::exists(path) && QFileInfo::exists(path + QStringLiteral(".info")),
            qPrintable(path));
    }
    m_folder = VDir::applicationsPluginPath();
    // The plug-in folder must be this run's own (the program runs from a private copy).
    QVERIFY2(!QFileInfo::exists(m_folder), qPrintable(m_folder));

    s_previousHandler = qInstallMessageHandler(tstLoaderMessageHandler);

    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
}

void tst_VApplicationPluginLoader::init()
{
    QDir(m_folder).removeRecursively();
    QVERIFY(QDir().mkpath(m_folder));
    tstAppPluginClearEvents();
    QMutexLocker locker(&s_logMutex);
    s_log.clear();
}

void tst_VApplicationPluginLoader::cleanup()
{
    // Every test starts with a fresh loader and no library of a test plug-in in the process.
    VApplicationPluginLoader *current = loader();
    current->unLoadPlugins(true);
    delete current;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The black list outlives a logout: a fresh connection object starts without one.
    if (m_signedIn) {
        m_signedIn = false;
        QVERIFY(destroyFacade());
    }
}

void tst_VApplicationPluginLoader::cleanupTestCase()
{
    if (VCommMain::instancePtr())
        QVERIFY(destroyFacade());
    m_service.reset();
    qInstallMessageHandler(s_previousHandler);
}

bool tst_VApplicationPluginLoader::install(
    const QString &builtName, const QString &asName, bool withInfo)
{
    const QString from = m_built + QLatin1Char('/') + builtName;
    const QString to = m_folder + QLatin1Char('/') + (asName.isEmpty() ? builtName : asName);
    QFile::remove(to);
    QFile::remove(to + QStringLiteral(".info"));
    if (!QFile::copy(from, to))
        return false;
    return !withInfo || QFile::copy(from + QStringLiteral(".info"), to + QStringLiteral(".info"));
}

bool tst_VApplicationPluginLoader::signOut()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm->isOnline())
        return true;
    QSignalSpy loggedOut(comm, &VCommMain::onLogout);
    return comm->logout() && (loggedOut.count() > 0 || loggedOut.wait(10000));
}

// Logs in at the test service, which answers the black-list request with these module names.
bool tst_VApplicationPluginLoader::signIn(const QStringList &blacklist)
{
    if (!signOut())
        return false;
    QList<VTestArg> args { { ts::DT_UINT32, 1, uint(blacklist.size()) } };
    for (const QString &module : blacklist)
        args.append({ ts::DT_TEXT, 2, module });
    VTestService::Reply reply;
    reply.args = args;
    m_service->setReply(ts::APPL_NEWUPDATE, 16, reply);

    VCommMain &comm = VCommMain::instance();
    m_signedIn = true;
    QSignalSpy received(&comm, &VCommMain::onGotModuleBlacklist);
    if (!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE,
            nullptr, QHostAddress(QHostAddress::LocalHost)))
        return false;
    if (received.count() == 0 && !received.wait(15000))
        return false;
    return comm.moduleBlacklist() == blacklist;
}

void tst_VApplicationPluginLoader::loadsSignedPluginsInFolderOrder()
{
    for (const char *name :
        { "libvorlynSms.so", "libmedia.so", "libvorlynMail.so", "libvorlynChat.so" })
        QVERIFY(install(QLatin1String(name)));

    QList<bool> listedWhenAnnounced;
    connect(loader(), &VApplicationPluginLoader::pluginLoaded, this,
        [&listedWhenAnnounced](
            quint16 id) { listedWhenAnnounced.append(loader()->isPluginLoaded(id)); });
    QSignalSpy loaded(loader(), &VApplicationPluginLoader::pluginLoaded);
    QVERIFY(!loader()->isLoaded());
    loader()->loadPlugins(true);

    QVERIFY(loader()->isLoaded());
    // Folder order with case ignored; the plug-in without the interface is left out.
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)),
        QStringList({ QStringLiteral("Chat"), QStringLiteral("Mail"), QStringLiteral("sms") }));
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(loaded.at(0).at(0).value<quint16>(), quint16(4));
    QCOMPARE(loaded.at(2).at(0).value<quint16>(), quint16(18));
    QCOMPARE(listedWhenAnnounced, QList<bool>({ true, true, true }));
    QVERIFY(loader()->isPluginLoaded(8));
    QVERIFY(!loader()->isPluginLoaded(99));
    QCOMPARE(tstLoaderName(loader()->plugin(8)), QStringLiteral("Mail"));
    QCOMPARE(loader()->plugin(99), nullptr);

    // The signature files are no plug-ins: only whole allowed names are.
    QCOMPARE(tstLoaderLogLines(QStringLiteral("skipping")).size(), 4);
    QVERIFY(tstLoaderLogLines(QStringLiteral("skipping \"libvorlynChat.so.info\"")).size() == 1);
    QCOMPARE(tstLoaderLogLines(QStringLiteral("try loading")).size(), 4);
    // The foreign plug-in was made and went again with its library, without a warning.
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:foreign")), 1);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:foreign")), 1);
    QVERIFY(tstLoaderLogLines(QStringLiteral("Can not load")).isEmpty());
    const QStringList lines = tstLoaderLogLines(QStringLiteral("try loading \"libvorlynChat.so\""));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(
        lines.first().startsWith(QStringLiteral("VDEBUG core vapplicationpluginloader.cpp "
                                                "vorlyn::VApplicationPluginLoader::scanFolder")),
        qPrintable(lines.first()));

    // Loaded already: another load does nothing.
    loader()->loadPlugins(false);
    QCOMPARE(loaded.count(), 3);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), 1);
}

void tst_VApplicationPluginLoader::collectsWidgetsInLoadOrder()
{
    QVERIFY(install(QStringLiteral("libvorlynSms.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderObjectNames(loader()->panelWidgets()),
        QStringList({ QStringLiteral("Chat/panel"), QStringLiteral("sms/panel") }));
    QCOMPARE(tstLoaderObjectNames(loader()->settingsWidgets()),
        QStringList({ QStringLiteral("Chat/settings"), QStringLiteral("sms/settings") }));
    QCOMPARE(tstLoaderObjectNames(loader()->rippleWidgets()),
        QStringList({ QStringLiteral("Chat/ripple"), QStringLiteral("sms/ripple") }));
    QCOMPARE(tstLoaderObjectNames(loader()->tabWidgets()),
        QStringList({ QStringLiteral("Chat/tab"), QStringLiteral("sms/tab") }));
    // The lists are kept: a second call gives the same widgets.
    QVERIFY(loader()->settingsWidgets() == loader()->settingsWidgets());

    loader()->unLoadPlugins(false);
    QVERIFY(loader()->panelWidgets().isEmpty());
    QVERIFY(loader()->settingsWidgets().isEmpty());
    QVERIFY(loader()->rippleWidgets().isEmpty());
    QVERIFY(loader()->tabWidgets().isEmpty());
}

void tst_VApplicationPluginLoader::fileNamesDecide_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("skippingLine");
    QTest::newRow("allowed name") << "libvorlynChat.so" << true << false;
    QTest::newRow("allowed name in other case") << "LIBVorlynCHAT.so" << true << false;
    QTest::newRow("name not allowed") << "libstranger.so" << false << true;
    QTest::newRow("no platform prefix") << "vorlynChat.so" << false << true;
    QTest::newRow("version suffix") << "libvorlynChat.so.1" << false << true;
    QTest::newRow("hidden file") << ".libvorlynChat.so" << false << false;
}

void tst_VApplicationPluginLoader::fileNamesDecide()
{
    QFETCH(QString, fileName);
    QFETCH(bool, loads);
    QFETCH(bool, skippingLine);
    QVERIFY(install(QStringLiteral("libvorlynChat.so"), fileName));
    QVERIFY(QDir().mkpath(m_folder + QStringLiteral("/libvorlynMail.so")));

    loader()->loadPlugins(true);
    QCOMPARE(loader()->isLoaded(), loads);
    QCOMPARE(loader()->isPluginLoaded(4), loads);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), loads ? 1 : 0);
    const QString quoted = QLatin1Char('"') + fileName + QLatin1Char('"');
    QCOMPARE(tstLoaderLogLines(QStringLiteral("skipping ") + quoted).size(), skippingLine ? 1 : 0);
    // Folders are not listed at all.
    QVERIFY(tstLoaderLogLines(QStringLiteral("\"libvorlynMail.so\"")).isEmpty());
}

void tst_VApplicationPluginLoader::refusesPluginsThatFailTheCheck_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("flipped byte") << "flip";
    QTest::newRow("no signature file") << "unsigned";
    QTest::newRow("signature of another plug-in") << "foreign signature";
    QTest::newRow("empty signature file") << "empty";
    QTest::newRow("not a library, signed") << "text";
}

void tst_VApplicationPluginLoader::refusesPluginsThatFailTheCheck()
{
    QFETCH(QString, damage);
    const QString target = m_folder + QStringLiteral("/libvorlynRss.so");
    QVERIFY(install(QStringLiteral("libvorlynChat.so"), QStringLiteral("libvorlynRss.so"),
        damage != QLatin1String("unsigned")));
    if (damage == QLatin1String("flip")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
    } else if (damage == QLatin1String("foreign signature")) {
        QFile::remove(target + QStringLiteral(".info"));
        QVERIFY(QFile::copy(
            m_built + QStringLiteral("/libvorlynMail.so.info"), target + QStringLiteral(".info")));
    } else if (damage == QLatin1String("empty")) {
        QFile info(target + QStringLiteral(".info"));
        QVERIFY(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
    } else if (damage == QLatin1String("text")) {
        // A signature that verifies does not make a text file a plug-in.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a library\n");
        file.close();
        QFile::remove(target + QStringLiteral(".info"));
        const QString key = qEnvironmentVariable("VORLYN_PLUGIN_SIGNING_KEY");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-sign"), key,
                QStringLiteral("-hex"), QStringLiteral("-r"), target });
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile info(target + QStringLiteral(".info"));
        QVERIFY(info.open(QIODevice::WriteOnly));
        info.write(openssl.readAllStandardOutput());
    }
    QVERIFY(install(QStringLiteral("libvorlynSms.so")));

    loader()->loadPlugins(true);
    // The refused file is absent, the good one beside it loads.
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("sms") }));
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), 0);
    const QStringList warnings = tstLoaderLogLines(QStringLiteral("Can not load"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("\"libvorlynRss.so\"")),
        qPrintable(warnings.first()));
}

void tst_VApplicationPluginLoader::emptyFolderLoadsNothing()
{
    QVERIFY(QDir(m_folder).removeRecursively());
    loader()->loadPlugins(true);
    QVERIFY(!loader()->isLoaded());
    QVERIFY(loader()->plugins(LoadOrder).isEmpty());

    // Nothing was loaded, so the next load looks again.
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    QVERIFY(loader()->isLoaded());
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
}

// Run twice by CTest: once plainly and once with the start parameter "--noupdater".
void tst_VApplicationPluginLoader::updaterFollowsStartParameter()
{
    const bool noUpdater = VorlynUtilities::hasStartParameter(QStringLiteral("--noupdater"));
    QVERIFY(install(QStringLiteral("libvorlynUpdater.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so"), QStringLiteral("libMyUPDATERtool.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));

    loader()->loadPlugins(true);
    QCOMPARE(loader()->isPluginLoaded(61442), !noUpdater);
    QVERIFY(loader()->isPluginLoaded(8));
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Updater")), noUpdater ? 0 : 1);
    // With the parameter, every file whose name holds "updater" goes without a line.
    const QStringList lines = tstLoaderLogLines(QStringLiteral("pdater"));
    if (noUpdater) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(tstLoaderLogLines(QStringLiteral("skipping \"libMyUPDATERtool.so\"")).size(), 1);
        QCOMPARE(
            tstLoaderLogLines(QStringLiteral("try loading \"libvorlynUpdater.so\"")).size(), 1);
    }
}

void tst_VApplicationPluginLoader::blacklistKeepsModuleOut_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("base name") << "vorlynSms";
    QTest::newRow("capitals") << "VORLYNSMS";
    QTest::newRow("folder and library suffix") << "plugins/vorlynSms.dll";
    QTest::newRow("file name of this platform") << "libvorlynSms.so";
}

void tst_VApplicationPluginLoader::blacklistKeepsModuleOut()
{
    QFETCH(QString, entry);
    QVERIFY(install(QStringLiteral("libvorlynSms.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(signIn({ entry }));

    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:sms")), 0);
    QCOMPARE(
        tstLoaderLogLines(QStringLiteral("Plugin \"libvorlynSms.so\" is in black list, ignore it!"))
            .size(),
        1);
    QVERIFY(tstLoaderLogLines(QStringLiteral("try loading \"libvorlynSms.so\"")).isEmpty());
}

void tst_VApplicationPluginLoader::blacklistAcrossSignIns()
{
    QVERIFY(install(QStringLiteral("libvorlynSms.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));

    // First sign-in: the SMS module is black-listed and gets no loader.
    QVERIFY(signIn({ QStringLiteral("vorlynSms") }));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
    loader()->unLoadPlugins(false);

    // Second sign-in: the chat is black-listed now; its loader stays.
    QVERIFY(signIn({ QStringLiteral("vorlynChat") }));
    loader()->loadPlugins(true);
    QVERIFY(loader()->plugins(LoadOrder).isEmpty());
    QVERIFY(!loader()->isLoaded());
    // The SMS library and its signature file at the first sign-in, the chat's loader now.
    const QStringList lines = tstLoaderLogLines(QStringLiteral("is in black list"));
    QCOMPARE(lines.size(), 3);
    const QString chatPath = QFileInfo(m_folder).canonicalFilePath();
    QVERIFY2(lines.last().contains(chatPath + QStringLiteral("/libvorlynChat.so\"")),
        qPrintable(lines.last()));

    // Third sign-in without a black list: the chat comes back through its kept loader, the
    // SMS module stays absent until the folder is read again.
    QVERIFY(signIn({}));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), 2);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:sms")), 0);
}

void tst_VApplicationPluginLoader::unloadsInLoadOrderAroundUnload()
{
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    connect(loader(), &VApplicationPluginLoader::unloadingPlugin, this,
        [](quint16 id) { tstAppPluginRecord(QStringLiteral("unloading:%1").arg(id)); });
    connect(loader(), &VApplicationPluginLoader::pluginUnloaded, this,
        [](quint16 id) { tstAppPluginRecord(QStringLiteral("unloaded:%1").arg(id)); });
    tstAppPluginClearEvents();

    loader()->unLoadPlugins(false);
    QCOMPARE(tstAppPluginEvents(),
        QStringList({ QStringLiteral("unloading:4"), QStringLiteral("unload:Chat"),
            QStringLiteral("unloaded:4"), QStringLiteral("destroyed:Chat"),
            QStringLiteral("unloading:8"), QStringLiteral("unload:Mail"),
            QStringLiteral("unloaded:8"), QStringLiteral("destroyed:Mail") }));
    QVERIFY(!loader()->isLoaded());
    QVERIFY(loader()->plugins(LoadOrder).isEmpty());
    QVERIFY(!loader()->isPluginLoaded(4));
    QCOMPARE(tstLoaderLogLines(QStringLiteral("Unload all plugins not unload dlls!")).size(), 1);
    QCOMPARE(tstLoaderLogLines(QStringLiteral("Unload plugins done!")).size(), 1);
}

void tst_VApplicationPluginLoader::reloadCreatesFreshRootObjects()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    loader()->loadPlugins(true);
    QPointer<QObject> firstChat = dynamic_cast<QObject *>(loader()->plugin(4));
    QVERIFY(firstChat);

    loader()->unLoadPlugins(false);
    QVERIFY(!firstChat);
    // The libraries stay for the next sign-in.
    QVERIFY(tstLoaderLogLines(QStringLiteral("Unloading dll")).isEmpty());

    // A file added meanwhile is not seen: the kept loaders are used.
    QVERIFY(install(QStringLiteral("libvorlynSms.so")));
    QList<bool> listedWhenAnnounced;
    connect(loader(), &VApplicationPluginLoader::pluginLoaded, this,
        [&listedWhenAnnounced](
            quint16 id) { listedWhenAnnounced.append(loader()->isPluginLoaded(id)); });
    loader()->loadPlugins(true);
    QVERIFY(loader()->isLoaded());
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)),
        QStringList({ QStringLiteral("Chat"), QStringLiteral("Mail") }));
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), 2);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Mail")), 2);
    QCOMPARE(listedWhenAnnounced, QList<bool>({ false, false }));
    QCOMPARE(tstLoaderLogLines(QStringLiteral("Reloading plugin \"libvorlynChat.so\"")).size(), 1);
    QCOMPARE(tstLoaderObjectNames(loader()->panelWidgets()),
        QStringList({ QStringLiteral("Chat/panel"), QStringLiteral("Mail/panel") }));
    QPointer<QObject> secondChat = dynamic_cast<QObject *>(loader()->plugin(4));
    QVERIFY(secondChat);
}

void tst_VApplicationPluginLoader::unloadingLibrariesRescansTheFolder()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    loader()->unLoadPlugins(true);
    // The object goes first, then its library.
    const QStringList events = tstAppPluginEvents();
    QVERIFY(events.indexOf(QStringLiteral("destroyed:Chat")) >= 0);
    QVERIFY2(events.indexOf(QStringLiteral("dll:libvorlynChat.so"))
            > events.indexOf(QStringLiteral("destroyed:Chat")),
        qPrintable(events.join(QLatin1Char(' '))));

    QVERIFY(install(QStringLiteral("libvorlynSms.so")));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)),
        QStringList({ QStringLiteral("Chat"), QStringLiteral("sms") }));
}

void tst_VApplicationPluginLoader::unloadsOnePlugin_data()
{
    QTest::addColumn<bool>("unloadLibrary");
    QTest::newRow("with its library") << true;
    QTest::newRow("library kept, object later") << false;
}

void tst_VApplicationPluginLoader::unloadsOnePlugin()
{
    QFETCH(bool, unloadLibrary);
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    loader()->loadPlugins(true);
    // Fill the lists that are filled on demand.
    QCOMPARE(loader()->settingsWidgets().size(), 2);
    QCOMPARE(loader()->rippleWidgets().size(), 2);
    QCOMPARE(loader()->tabWidgets().size(), 2);
    QSignalSpy unloading(loader(), &VApplicationPluginLoader::unloadingPlugin);
    QSignalSpy unloaded(loader(), &VApplicationPluginLoader::pluginUnloaded);

    loader()->unLoadPlugin(4, unloadLibrary);
    QCOMPARE(unloading.count(), 1);
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("unload:Chat")), 1);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Mail") }));
    QVERIFY(!loader()->isPluginLoaded(4));
    const QStringList mailOnly { QStringLiteral("Mail/panel") };
    QCOMPARE(tstLoaderObjectNames(loader()->panelWidgets()), mailOnly);
    QCOMPARE(tstLoaderObjectNames(loader()->settingsWidgets()),
        QStringList({ QStringLiteral("Mail/settings") }));
    QCOMPARE(tstLoaderObjectNames(loader()->rippleWidgets()),
        QStringList({ QStringLiteral("Mail/ripple") }));
    QCOMPARE(
        tstLoaderObjectNames(loader()->tabWidgets()), QStringList({ QStringLiteral("Mail/tab") }));

    if (unloadLibrary) {
        const QStringList events = tstAppPluginEvents();
        QVERIFY(events.contains(QStringLiteral("destroyed:Chat")));
        QVERIFY2(events.indexOf(QStringLiteral("dll:libvorlynChat.so"))
                > events.indexOf(QStringLiteral("destroyed:Chat")),
            qPrintable(events.join(QLatin1Char(' '))));
        QCOMPARE(events.count(QStringLiteral("dll:libvorlynChat.so")), 1);
        QVERIFY(!events.contains(QStringLiteral("dll:libvorlynMail.so")));
    } else {
        // Destroyed a little later, by the delete timer; the library stays.
        QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 0);
        QTRY_COMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 1);
        QCOMPARE(tstLoaderLogLines(QStringLiteral("Realy delete plugins")).size(), 1);
        QVERIFY(tstLoaderLogLines(QStringLiteral("Unloading dll")).isEmpty());
    }
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Mail")), 0);
}

void tst_VApplicationPluginLoader::unknownIdChangesNothing()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    QSignalSpy unloading(loader(), &VApplicationPluginLoader::unloadingPlugin);
    loader()->unLoadPlugin(999, true);
    loader()->unLoadPlugin(999, false);
    QCOMPARE(unloading.count(), 0);
    QVERIFY(loader()->isLoaded());
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
    QCOMPARE(tstLoaderLogLines(QStringLiteral("Unload plugin")).size(), 2);
}

void tst_VApplicationPluginLoader::lastSingleUnloadKeepsLoadedState()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    loader()->unLoadPlugin(4, true);
    QVERIFY(loader()->plugins(LoadOrder).isEmpty());
    QVERIFY(loader()->isLoaded());
    // Loaded as far as the loader knows: a load does nothing.
    loader()->loadPlugins(true);
    QVERIFY(loader()->plugins(LoadOrder).isEmpty());
    QCOMPARE(tstLoaderEventCount(QStringLiteral("created:Chat")), 1);
}

void tst_VApplicationPluginLoader::deferredObjectGoesBeforeItsLibrary()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    loader()->loadPlugins(true);
    loader()->unLoadPlugin(4, false);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 0);

    loader()->unLoadPlugins(true);
    const QStringList events = tstAppPluginEvents();
    QCOMPARE(events.count(QStringLiteral("destroyed:Chat")), 1);
    QVERIFY2(events.indexOf(QStringLiteral("dll:libvorlynChat.so"))
            > events.indexOf(QStringLiteral("destroyed:Chat")),
        qPrintable(events.join(QLatin1Char(' '))));
    // Nothing is left for the delete timer to touch.
    QVERIFY(tstLoaderLogLines(QStringLiteral("Realy delete plugins later!")).isEmpty());
    QCOMPARE(tstLoaderEventCount(QStringLiteral("unload:Chat")), 1);
}

void tst_VApplicationPluginLoader::deferredObjectIsNotHandedOutAgain()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    loader()->unLoadPlugin(4, false);
    loader()->unLoadPlugins(false);
    QCOMPARE(tstLoaderLogLines(QStringLiteral("Realy delete plugins later!")).size(), 1);

    // The next sign-in comes before the delete timer: the unloaded object is destroyed first
    // and the chat starts with a new one.
    loader()->loadPlugins(true);
    QCOMPARE(tstAppPluginEvents(),
        QStringList({ QStringLiteral("created:Chat"), QStringLiteral("unload:Chat"),
            QStringLiteral("destroyed:Chat"), QStringLiteral("created:Chat") }));
    QPointer<QObject> chat = dynamic_cast<QObject *>(loader()->plugin(4));
    QVERIFY(chat);
    // The timer runs out and finds nothing of the new object.
    QTRY_VERIFY(tstLoaderLogLines(QStringLiteral("Realy delete plugins")).size() >= 3);
    QVERIFY(chat);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 1);
}

void tst_VApplicationPluginLoader::sameIdLoadsTwice()
{
    QVERIFY(install(QStringLiteral("libvorlynFtc.so")));
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)),
        QStringList({ QStringLiteral("Chat"), QStringLiteral("Transfer") }));
    QCOMPARE(tstLoaderName(loader()->plugin(4)), QStringLiteral("Chat"));

    loader()->unLoadPlugin(4, true);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 1);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Transfer")), 0);
    QVERIFY(loader()->isPluginLoaded(4));
    QCOMPARE(tstLoaderName(loader()->plugin(4)), QStringLiteral("Transfer"));
}

void tst_VApplicationPluginLoader::ordersPlugins_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("load order") << int(LoadOrder)
                                << QStringList { "Chat", "Mail", "sms", "Updater" };
    QTest::newRow("ids ascending")
        << int(IdOrder) << QStringList { "Chat", "Mail", "sms", "Updater" };
    QTest::newRow("names, capitals first")
        << int(NameOrder) << QStringList { "Chat", "Mail", "Updater", "sms" };
    QTest::newRow("unknown order keeps the plug-ins") << 7 << QStringList();
}

void tst_VApplicationPluginLoader::ordersPlugins()
{
    QFETCH(int, order);
    QFETCH(QStringList, names);
    // Folder order: Chat(4), Mail(8), Sms(18), Updater(61442) by file name.
    for (const char *name :
        { "libvorlynUpdater.so", "libvorlynSms.so", "libvorlynMail.so", "libvorlynChat.so" })
        QVERIFY(install(QLatin1String(name)));
    if (VorlynUtilities::hasStartParameter(QStringLiteral("--noupdater")))
        QSKIP("The updater is kept out in this run");
    loader()->loadPlugins(true);
    const QList<VApplicationPluginInterface *> plugins = loader()->plugins(pluginOrder(order));
    if (names.isEmpty()) {
        QStringList sorted = tstLoaderNames(plugins);
        sorted.sort();
        QCOMPARE(sorted, QStringList({ "Chat", "Mail", "Updater", "sms" }));
    } else {
        QCOMPARE(tstLoaderNames(plugins), names);
    }
    if (order == IdOrder) {
        QList<quint16> ids;
        for (VApplicationPluginInterface *plugin : plugins)
            ids.append(plugin->id());
        QCOMPARE(ids, QList<quint16>({ 4, 8, 18, 61442 }));
    }
}

void tst_VApplicationPluginLoader::mailPagesFollowBranding()
{
    const auto branding = [](bool mail) {
        return VMandatorConfig::instance()->load(
            QStringLiteral("<vorlyn><mandator><functions><mail active='%1'/></functions>"
                           "</mandator></vorlyn>")
                .arg(mail ? QStringLiteral("true") : QStringLiteral("false")));
    };
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    QVERIFY(branding(false));
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderObjectNames(loader()->settingsWidgets()),
        QStringList({ QStringLiteral("Chat/settings") }));
    // The list stands until the plug-ins are unloaded.
    QVERIFY(branding(true));
    QCOMPARE(tstLoaderObjectNames(loader()->settingsWidgets()),
        QStringList({ QStringLiteral("Chat/settings") }));
    // The mail plug-in's other widgets do not depend on the branding.
    QCOMPARE(loader()->rippleWidgets().size(), 2);

    loader()->unLoadPlugins(false);
    loader()->loadPlugins(true);
    QCOMPARE(tstLoaderObjectNames(loader()->settingsWidgets()),
        QStringList({ QStringLiteral("Chat/settings"), QStringLiteral("Mail/settings") }));
}

void tst_VApplicationPluginLoader::loadDuringLoadIsDropped()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    // Queued before the load: it runs while the load processes events.
    bool ran = false;
    QMetaObject::invokeMethod(
        loader(),
        [&ran] {
            ran = true;
            loader()->loadPlugins(false);
        },
        Qt::QueuedConnection);
    QSignalSpy loaded(loader(), &VApplicationPluginLoader::pluginLoaded);
    loader()->loadPlugins(true);
    QVERIFY(ran);
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(tstLoaderNames(loader()->plugins(LoadOrder)),
        QStringList({ QStringLiteral("Chat"), QStringLiteral("Mail") }));
    QCOMPARE(tstLoaderLogLines(QStringLiteral("try loading")).size(), 2);

    // One object each, destroyed once.
    loader()->unLoadPlugins(true);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 1);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("unload:Mail")), 1);
}

void tst_VApplicationPluginLoader::unloadDuringLoadRunsAfterIt_data()
{
    QTest::addColumn<bool>("all");
    QTest::newRow("sign-out") << true;
    QTest::newRow("one plug-in") << false;
}

void tst_VApplicationPluginLoader::unloadDuringLoadRunsAfterIt()
{
    QFETCH(bool, all);
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    QVERIFY(install(QStringLiteral("libvorlynMail.so")));
    QMetaObject::invokeMethod(
        loader(),
        [all] {
            if (all)
                loader()->unLoadPlugins(false);
            else
                loader()->unLoadPlugin(8, true);
        },
        Qt::QueuedConnection);
    QSignalSpy unloading(loader(), &VApplicationPluginLoader::unloadingPlugin);
    loader()->loadPlugins(true);

    // The whole load ran first, then the unload.
    const QStringList events = tstAppPluginEvents();
    QCOMPARE(events.mid(0, 2),
        QStringList({ QStringLiteral("created:Chat"), QStringLiteral("created:Mail") }));
    if (all) {
        QVERIFY(!loader()->isLoaded());
        QVERIFY(loader()->plugins(LoadOrder).isEmpty());
        QCOMPARE(unloading.count(), 2);
        QCOMPARE(events.mid(2),
            QStringList({ QStringLiteral("unload:Chat"), QStringLiteral("destroyed:Chat"),
                QStringLiteral("unload:Mail"), QStringLiteral("destroyed:Mail") }));
        // The next sign-in works as usual.
        loader()->loadPlugins(true);
        QCOMPARE(loader()->plugins(LoadOrder).size(), 2);
    } else {
        QVERIFY(loader()->isLoaded());
        QCOMPARE(
            tstLoaderNames(loader()->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
        QCOMPARE(unloading.count(), 1);
        QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Mail")), 1);
    }
}

void tst_VApplicationPluginLoader::destructorUnloadsPlugins()
{
    QVERIFY(install(QStringLiteral("libvorlynChat.so")));
    VApplicationPluginLoader *first = loader();
    first->loadPlugins(true);
    QPointer<VApplicationPluginLoader> guard = first;
    delete first;
    QVERIFY(!guard);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("unload:Chat")), 1);
    QCOMPARE(tstLoaderEventCount(QStringLiteral("destroyed:Chat")), 1);

    // A new loader starts empty.
    VApplicationPluginLoader *second = loader();
    QVERIFY(second);
    QVERIFY(!second->isLoaded());
    second->loadPlugins(true);
    QCOMPARE(tstLoaderNames(second->plugins(LoadOrder)), QStringList({ QStringLiteral("Chat") }));
}

// The start parameters are the command line: "--noupdater" is the program's, not the test's.
VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeAll(QStringLiteral("--noupdater"));
    tst_VApplicationPluginLoader test;
    return QTest::qExec(&test, arguments);
}

#include "tst_vapplicationpluginloader.moc"
