// The signed chat plug-in loaded for real: copied with its signature into the plug-in folder of
// this program's private copy, loaded by the application plug-in loader after a login at the
// local test service, driven through pushes and found again by its windows' class names. This
// program does not link the plug-in's classes: it sees only what the loader hands out.
#include "commtestsupport.h"
#include "vapplicationplugininterface.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vdir.h"
#include "vlogger.h"
#include "vpluginloader.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 LoadOwnId = 100001;
constexpr quint32 LoadPeerId = 100002;

// The open chat windows: top-level widgets of the plug-in's window class.
QList<QPointer<QWidget>> loadChatWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "vorlyn::VChat") == 0)
            windows.append(widget);
    }
    return windows;
}

QString loadChatText(QWidget *window)
{
    QString text;
    for (const QTextBrowser *view : window->findChildren<QTextBrowser *>())
        text += view->toPlainText();
    return text;
}

} // namespace

class tst_ChatPluginLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void loaderFindsTheChatPlugin();
    void incomingMessageOpensAChatWindow();
    void unloadingClosesTheWindowsAndGivesTheLinksBack();

private:
    std::unique_ptr<VTestService> m_service;
};

void tst_ChatPluginLoad::initTestCase()
{
    // The push handlers are connected by signature: a misspelt one must fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::connect")));
    const QString built = qEnvironmentVariable("VORLYN_CHAT_PLUGIN");
    QVERIFY2(QFile::exists(built), qPrintable(built));
    const QString folder = VDir::applicationsPluginPath();
    QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/") + QFileInfo(built).fileName();
    QVERIFY(QFile::copy(built, target));
    QVERIFY(QFile::copy(built + QStringLiteral(".info"), target + QStringLiteral(".info")));

    QVERIFY(VBaseUserModel::initialize(QString::number(LoadOwnId)));
    VLogger::initialize(QString::number(LoadOwnId));
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    for (quint32 id : { LoadOwnId, LoadPeerId }) {
        VTestService::Account account;
        account.userId = id;
        account.password = QByteArrayLiteral("secret");
        m_service->addAccount(account);
    }
    useShortIntervals(*m_service);
    QVERIFY(loginOnlineAndWait(*m_service, LoadOwnId, QByteArrayLiteral("secret")));
    VComponentCommunication::instance()->setKnownVorlynUserReady(true);
    VApplicationPluginLoader::instance()->loadPlugins(true);
}

void tst_ChatPluginLoad::cleanupTestCase()
{
    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    if (VCommMain::instancePtr()) {
        QVERIFY(destroyFacade());
    }
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
    VLogger::cleanup();
    VBaseUserModel::cleanup();
}

void tst_ChatPluginLoad::loaderFindsTheChatPlugin()
{
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    QVERIFY(loader->isPluginLoaded(4));
    VApplicationPluginInterface *plugin = loader->plugin(4);
    QVERIFY(plugin);
    QCOMPARE(plugin->id(), quint16(4));
    QCOMPARE(plugin->name(), QStringLiteral("vorlyn Chat"));
    QCOMPARE(loader->settingsWidgets().size(), 1);
    QVERIFY(loader->settingsWidgets().first());
    QCOMPARE(loader->rippleWidgets().size(), 1);
    QVERIFY(loader->rippleWidgets().first());
    QVERIFY(loader->panelWidgets().isEmpty());

    // The library's entry point hands out the one root object while it lives.
    VPluginLoader library(VDir::applicationsPluginPath() + QStringLiteral("/")
        + QFileInfo(qEnvironmentVariable("VORLYN_CHAT_PLUGIN")).fileName());
    QObject *root = library.instance();
    QVERIFY2(root, qPrintable(library.errorString()));
    QCOMPARE(library.instance(), root);
    QCOMPARE(qobject_cast<VApplicationPluginInterface *>(root), plugin);
    QCOMPARE(root->metaObject()->className(), "vorlyn::ChatPlugin");
}

void tst_ChatPluginLoad::incomingMessageOpensAChatWindow()
{
    QVERIFY(loadChatWindows().isEmpty());
    VTestMessage push(ts::APPL_CHAT, 0x8001);
    push.add(ts::DT_UINT32, ts::DF_USERID, LoadPeerId);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Guten Morgen"));
    const quint32 id = m_service->sendPush(push);
    QTRY_VERIFY(m_service->answerTo(id).has_value());
    QCOMPARE(m_service->answerTo(id)->errorCode, 0u);
    const QList<QPointer<QWidget>> windows = loadChatWindows();
    QCOMPARE(windows.size(), 1);
    QVERIFY(loadChatText(windows.first()).contains(QStringLiteral("Guten Morgen")));
    const VContact peer = VContact::fromVorlynId(LoadPeerId);
    QVERIFY(peer.isValid());
    QCOMPARE(VLogger::lastMessages(peer, 1).size(), 1);
}

void tst_ChatPluginLoad::unloadingClosesTheWindowsAndGivesTheLinksBack()
{
    const QList<QPointer<QWidget>> windows = loadChatWindows();
    QVERIFY(!windows.isEmpty());
    int opened = 0;
    const QMetaObject::Connection connection = connect(VComponentLauncher::instance(),
        &VComponentLauncher::openInfoCenter, this, [&opened] { ++opened; });
    QVERIFY(QDesktopServices::openUrl(QUrl(QStringLiteral("vorlyn://openInfoCenter7"))));
    QCOMPARE(opened, 1);

    VApplicationPluginLoader::instance()->unLoadPlugins(true);
    for (const QPointer<QWidget> &window : windows)
        QTRY_VERIFY(!window);
    QVERIFY(loadChatWindows().isEmpty());
    // No handler is left behind for the plug-in's schemes.
    QDesktopServices::openUrl(QUrl(QStringLiteral("vorlyn://openInfoCenter7")));
    QCOMPARE(opened, 1);
    disconnect(connection);
}

QTEST_MAIN(tst_ChatPluginLoad)
#include "tst_chatpluginload.moc"
