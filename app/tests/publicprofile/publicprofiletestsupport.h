#ifndef VORLYN_PUBLICPROFILETESTSUPPORT_H
#define VORLYN_PUBLICPROFILETESTSUPPORT_H

#include "commtestsupport.h"
#include "vcommmain.h"
#include "vmandatorconfig.h"
#include "vtestservice.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <memory>

namespace publicprofiletest {

constexpr quint32 UserId = 100001;
constexpr quint16 ApplWebData = 77;

// Switches the public page and the web names of the branding on or off.
inline bool useBranding(bool publicPage, bool webNames)
{
    const auto active = [](bool on) { return on ? "true" : "false"; };
    return vorlyn::VMandatorConfig::instance()->load(
        QStringLiteral("<vorlyn><mandator><functions><vorlynme active='%1'/>"
                       "<vorlynmeurl active='%2'/></functions></mandator></vorlyn>")
            .arg(QLatin1String(active(publicPage)), QLatin1String(active(webNames))));
}

// Catches every address the program hands to the desktop, whatever its scheme.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher()
    {
        for (const char *scheme : Schemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char *scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    static constexpr const char *Schemes[] = { "http", "https", "file", "javascript", "ftp" };
};

// The local test service with the user's account, logged in as online.
class Session
{
public:
    bool start()
    {
        service = std::make_unique<vorlyn::VTestService>();
        if (!service->start())
            return false;
        vorlyn::VTestService::Account anna;
        anna.userId = UserId;
        anna.email = QStringLiteral("anna@example.org");
        anna.password = "secret";
        service->addAccount(anna);
        vorlyn::commtest::useShortIntervals(*service);
        return vorlyn::commtest::loginOnlineAndWait(*service, UserId, "secret");
    }
    bool stop()
    {
        const bool gone = vorlyn::commtest::destroyFacade();
        service.reset();
        return gone;
    }
    // Forgets what the service keeps for the user and what it received.
    void reset()
    {
        service->clearReplies();
        service->clearReceived();
        service->userData().clear();
        service->webData().clear();
    }

    std::unique_ptr<vorlyn::VTestService> service;
};

} // namespace publicprofiletest

#endif
