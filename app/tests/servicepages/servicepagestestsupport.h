#ifndef VORLYN_SERVICEPAGESTESTSUPPORT_H
#define VORLYN_SERVICEPAGESTESTSUPPORT_H

// Shared by the tests of the server-kept settings pages: the heron skin packs beside the private
// copy of the test program (so the pages' pictures are real), and a session with the local test
// service in which the reference-data cache has filled the country tables.

#include "commtestsupport.h"
#include "vbasedata.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vfont.h"
#include "vserverdataresultset.h"
#include "vstyle.h"
#include "vtestservice.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace servicepagestest {

using namespace vorlyn;

constexpr quint32 UserId = 4711;

inline bool installSkins()
{
    const QString link = QCoreApplication::applicationDirPath() + QStringLiteral("/skins");
    if (!QFileInfo::exists(link) && !QFile::link(QStringLiteral(VORLYN_SKINS_DIR), link))
        return false;
    return VStyle::init(QStringLiteral("heron"));
}

inline QByteArray encodedTable(const QList<QByteArray> &columns, const QList<QByteArrayList> &rows)
{
    VServerDataResultSet set;
    set.AssignFrom(columns, 0);
    for (const QByteArrayList &row : rows) {
        set.addRow();
        for (int col = 0; col < row.size(); ++col)
            set.set(col, row.at(col));
    }
    return set.AsString();
}

// Starts the service with the user's account (country Austria), answers the cache's version
// and view requests of the login with Germany, Austria and Switzerland, logs the user in and
// waits until the country tables hold them. The later reference-data requests reach the
// service's own handling.
inline bool startSession(std::unique_ptr<VTestService> &service)
{
    QFile::remove(VBaseData::settingsPath());
    service = std::make_unique<VTestService>();
    if (!service->start(1))
        return false;
    VTestService::Account account;
    account.userId = UserId;
    account.email = QStringLiteral("dial@example.org");
    account.password = QByteArrayLiteral("secret");
    account.country = QStringLiteral("AT");
    service->addAccount(account);
    commtest::useShortIntervals(*service);

    VTestService::Reply versions;
    versions.args = QList<VTestArg> { VTestArg { 32, 100,
        encodedTable({ "VIEWNAME", "VERSION" },
            { { "languages", "3" }, { "COUNTRIES", "4" }, { "CALLPLAN", "5" } }) } };
    service->setReply(21, 4, versions, 1);
    VTestService::Reply views;
    views.args = QList<VTestArg> { VTestArg { 32, 100,
        encodedTable(
            { "ID", "COMM_GEN_ID", "CAPTION", "ISOCODE", "ISO", "CODE", "NPREFIX", "IPREFIX" },
            { { "80", "2", "Deutschland", "de", "DE", "49", "0", "00" },
                { "14", "3", "\xD6sterreich", "AT", "AT", "43", "0", "00" },
                { "41", "4", "Schweiz", "ch", "CH", "41", "0", "00" } }) } };
    service->setReply(21, 2, views, 3);

    VFont::init();
    VBaseData::instance()->init();
    VContact::setCurrentUser(VContact(5), QString::number(UserId));
    if (!commtest::loginOnlineAndWait(*service, UserId, "secret"))
        return false;
    return QTest::qWaitFor(
        [&service] {
            return service->receivedCount(21, 2) >= 3 && VCountry::fromIsoCode("CH").isValid()
                && VCountry::current().id() == 14;
        },
        15000);
}

} // namespace servicepagestest

#endif
