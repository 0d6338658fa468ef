#include "vorlynstartup.h"

#include "im.h"
#include "vasynchronousurlhandler.h"
#include "vbasedata.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcrashhandler.h"
#include "vdebug.h"
#include "vdebugdialog.h"
#include "vdebugmessagemodel.h"
#include "vdir.h"
#include "vmessagebox.h"
#include "vmetaauth.h"
#include "vmetacontact.h"
#include "vmetasearch.h"
#include "vo.h"
#include "voperatingsystem.h"
#include "vorlynmain.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"
#include "vservice.h"
#include "vsingleapplication.h"
#include "vstyle.h"

#include <QDir>
#include <QHostAddress>
#include <QMessageBox>
#include <QModelIndex>
#include <QNetworkProxy>
#include <QSet>
#include <QSystemTrayIcon>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/rsa.h>

#ifndef VORLYN_BUILD_TAG
#define VORLYN_BUILD_TAG ""
#endif
#ifndef VORLYN_ORGANIZATION_DOMAIN
#define VORLYN_ORGANIZATION_DOMAIN "vorlyn.net"
#endif

namespace vorlyn {

namespace {

const char *const HandOverMessage = "opencontactlist";
constexpr int HandOverTimeout = 2000;

QString startupText(const char *text)
{
    return QCoreApplication::translate("VorlynStartup", text);
}

} // namespace

int VorlynStartup::versionNumber(const QString &version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const auto part = [&parts](int index) {
        return index < parts.size() ? parts.at(index).toInt(nullptr, 10) : 0;
    };
    return part(0) * 65536 + part(1) * 256 + part(2);
}

bool VorlynStartup::isQtVersionSufficient(const QString &required, const QString &found)
{
    return versionNumber(found) >= versionNumber(required);
}

QString VorlynStartup::incompatibleQtText(
    const QString &program, const QString &required, const QString &found)
{
    return QApplication::translate("QApplication", "Executable '%1' requires Qt %2, found Qt %3.")
        .arg(program, required, found);
}

bool VorlynStartup::isCryptoAvailable()
{
    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (!context)
        return false;
    EVP_PKEY *key = nullptr;
    // The smallest key that proves the provider can do RSA, so the check costs little time.
    const bool made = EVP_PKEY_keygen_init(context) > 0
        && EVP_PKEY_CTX_set_rsa_keygen_bits(context, 1024) > 0
        && EVP_PKEY_generate(context, &key) > 0 && key;
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(context);
    return made;
}

bool VorlynStartup::terminateLeftoverCallProcess(
    const QString &mainProgram, const QString &callProgram)
{
    if (VOperatingSystem::isProcessRunning(mainProgram, true))
        return false;
    if (!VOperatingSystem::isProcessRunning(callProgram, true))
        return false;
    VDEBUG("VorlynStartup") << "Ending a call process left behind by an earlier run";
    return VOperatingSystem::killProcess(callProgram, true);
}

void VorlynStartup::registerMetaTypes()
{
    qRegisterMetaType<QVariant>("QVariant");
    qRegisterMetaType<QUuid>("QUuid");
    qRegisterMetaType<QNetworkProxy>("QNetworkProxy");
    qRegisterMetaType<QModelIndex>("QModelIndex");
    qRegisterMetaType<VMetaContact>("VMetaContact");
    qRegisterMetaType<VMetaContact>("vorlyn::VMetaContact");
    qRegisterMetaType<QList<VMetaContact>>("VMetaContactList");
    qRegisterMetaType<QList<VMetaContact>>("vorlyn::VMetaContactList");
    qRegisterMetaType<VMetaSearch>("VMetaSearch");
    qRegisterMetaType<VMetaSearch>("vorlyn::VMetaSearch");
    qRegisterMetaType<VMetaSearchList>("VMetaSearchList");
    qRegisterMetaType<VMetaSearchList>("vorlyn::VMetaSearchList");
    qRegisterMetaType<VMetaAuth>("VMetaAuth");
    qRegisterMetaType<VMetaAuth>("vorlyn::VMetaAuth");
    qRegisterMetaType<Im::LoginStatus>("Im::LoginStatus");
    qRegisterMetaType<Im::LoginStatus>("vorlyn::Im::LoginStatus");
    qRegisterMetaType<Im::ErrorCode>("Im::ErrorCode");
    qRegisterMetaType<Im::ErrorCode>("vorlyn::Im::ErrorCode");
    qRegisterMetaType<Im::SearchState>("Im::SearchState");
    qRegisterMetaType<Im::SearchState>("vorlyn::Im::SearchState");
    qRegisterMetaType<Im::SearchStates>("Im::SearchStates");
    qRegisterMetaType<Im::SearchStates>("vorlyn::Im::SearchStates");
    qRegisterMetaType<Im::SearchType>("Im::SearchType");
    qRegisterMetaType<Im::SearchType>("vorlyn::Im::SearchType");
    // Qt registers the data stream operators of a type that has them with the type itself.
    qRegisterMetaType<VContact>("VContact");
    qRegisterMetaType<VContactList>("VContactList");
    qRegisterMetaType<QList<VCommunicationChannel>>("QList<VCommunicationChannel>");
    qRegisterMetaType<VProtocolMessage::UserStatus>("VProtocolMessage::UserStatus");
    qRegisterMetaType<QSet<int>>("QSet<int>");
    qRegisterMetaType<VBaseUserModel::SenderId>("VBaseUserModel::SenderId");
    qRegisterMetaType<VBaseUserModel::SenderId>("vorlyn::VBaseUserModel::SenderId");
    qRegisterMetaType<QMultiHash<VContact, int>>("QMultiHash<VContact,int>");
    qRegisterMetaType<Vo::ContactValueType>("Vo::ContactValueType");
    qRegisterMetaType<Vo::ContactValueType>("vorlyn::Vo::ContactValueType");
    qRegisterMetaType<Vo::CommunicationChannelType>("Vo::CommunicationChannelType");
    qRegisterMetaType<Vo::CommunicationChannelType>("vorlyn::Vo::CommunicationChannelType");
    qRegisterMetaType<Vo::CommunicationChannelStatus>("Vo::CommunicationChannelStatus");
    qRegisterMetaType<Vo::CommunicationChannelStatus>("vorlyn::Vo::CommunicationChannelStatus");
    qRegisterMetaType<Vo::ClientSystem>("Vo::ClientSystem");
    qRegisterMetaType<Vo::ClientSystem>("vorlyn::Vo::ClientSystem");
    qRegisterMetaType<QSystemTrayIcon::ActivationReason>("QSystemTrayIcon::ActivationReason");
}

QString VorlynStartup::loginServerAddress(const QString &parameter)
{
    if (parameter.isEmpty())
        return QString();
    QHostAddress address;
    if (address.setAddress(parameter))
        return address.toString();
    VDEBUG("VorlynStartup") << "--loginserver takes an IP address, not" << parameter
                            << "; the built-in login server is used";
    return QString();
}

QString VorlynStartup::singleInstanceKey()
{
    return QStringLiteral("vorlyn") + QDir::homePath();
}

void VorlynStartup::addLibraryPaths()
{
    QCoreApplication::addLibraryPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
}

int VorlynStartup::run(int &argc, char **argv)
{
    // The Qt the program runs on must be at least the one it was built with.
    const QString builtWith = QStringLiteral(QT_VERSION_STR);
    const QString found = QString::fromLatin1(qVersion());
    if (!isQtVersionSufficient(builtWith, found)) {
        QApplication application(argc, argv);
        const QString text = incompatibleQtText(qAppName(), builtWith, found);
        QMessageBox::critical(nullptr,
            QApplication::translate("QApplication", "Incompatible Qt Library Error"), text,
            QMessageBox::Abort);
        qFatal("%s", text.toLatin1().constData());
    }

    VSingleApplication application(singleInstanceKey(), argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorlyn"));

    // The data of earlier releases is brought up to date before anything reads it, also in a
    // start that will only hand over.
    VService::init();
    VService::processFirstStep();

    VOperatingSystem::instance().init(false);

    VCrashHandler::install(VDir::applicationDataPath(QStringLiteral("vorlyndumps"), true),
        QCoreApplication::applicationDirPath(), QByteArrayLiteral(VORLYN_BUILD_TAG),
        VorlynUtilities::hasStartParameter(QStringLiteral("--fullmemdump")));

    // A call process of an earlier run, when no other main program uses it.
    terminateLeftoverCallProcess(QCoreApplication::applicationFilePath(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/vorlynVoip"));

    if (application.isRunning()
        && !VorlynUtilities::hasStartParameter(QStringLiteral("--nosingleapp"))) {
        // The running instance shows itself; whether it answered is not looked at.
        application.sendMessage(QString::fromLatin1(HandOverMessage), HandOverTimeout);
        VCrashHandler::uninstall();
        return 0;
    }

    QCoreApplication::setApplicationName(QStringLiteral("vorlyn"));
    QCoreApplication::setOrganizationName(QStringLiteral("vorlyn Networks Inc."));
    QCoreApplication::setOrganizationDomain(QStringLiteral(VORLYN_ORGANIZATION_DOMAIN));
    addLibraryPaths();

    if (!isCryptoAvailable()) {
        VDEBUG("VorlynStartup") << "The cryptography library can not make an RSA key";
        VMessageBox::critical(nullptr, startupText("Application Error"),
            QStringLiteral("QCA-openssl ")
                + startupText("not found or corrupt please contact vorlyn-support."),
            QMessageBox::Ok, QMessageBox::Ok);
        VCrashHandler::uninstall();
        return 1;
    }

    if (!VorlynUtilities::hasStartParameter(QStringLiteral("--no-debuglog"))
        && !VorlynUtilities::hasStartParameter(QStringLiteral("--nodebuglog")))
        VDebugMessageModel::instance();
    if (VorlynUtilities::hasStartParameter(QStringLiteral("--debug"))) {
        VDebugMessageModel::instance();
        // Lives until the process ends.
        auto *debugDialog = new VDebugDialog;
        debugDialog->show();
    }

    registerMetaTypes();
    VBaseData::instance()->init();
    QApplication::setQuitOnLastWindowClosed(false);
    VStyle::init(QStringLiteral("heron"));
    VAsynchronousUrlHandler::activate();

    // The crash reporter names the signed-in user.
    QObject::connect(VCommMain::instancePtr(), &VCommMain::onLoginSuccess, &application,
        [] { VCrashHandler::setCurrentUserId(VCommMain::instance().currentUserId()); });
    QObject::connect(VCommMain::instancePtr(), &VCommMain::onLogout, &application,
        [] { VCrashHandler::setCurrentUserId(0); });

    // The controller lives until the process ends; closing windows never quits.
    auto *controller = new VorlynMain(nullptr,
        loginServerAddress(
            VorlynUtilities::startParameterValue(QStringLiteral("--loginserver"), QString())));
    QObject::connect(&application, &VSingleApplication::messageReceived, controller,
        &VorlynMain::slotOnMessageFromDoublette);
    controller->show();
    const int result = application.exec();
    VCrashHandler::uninstall();
    return result;
}

} // namespace vorlyn
