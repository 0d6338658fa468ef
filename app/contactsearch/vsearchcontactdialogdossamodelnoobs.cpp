#include "vsearchcontactdialogdossamodelnoobs.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vserverdataresultset.h"

namespace vorlyn {

namespace {

// The box of newly created accounts shows this many.
constexpr int ShownProfiles = 3;

} // namespace

VSearchContactDialogDossaModelNoobs::VSearchContactDialogDossaModelNoobs(QObject *parent)
    : VSearchContactDialogDossaModelBase(parent)
{ }

VSearchContactDialogDossaModelNoobs::~VSearchContactDialogDossaModelNoobs() = default;

void VSearchContactDialogDossaModelNoobs::getRecentProfiles(
    VSearchContactDialogDossaCategory *category)
{
    getRecentProfiles(category ? category->id() : 0);
}

void VSearchContactDialogDossaModelNoobs::getRecentProfiles(int profileType)
{
    if (m_requested)
        return;
    m_requested = true;
    setProfileType(profileType);
    auto *message = new VProtocolMessage();
    message->setCommand(VProtocolDef::APPL_EXPROFILES, 7);
    message->addArg(VProtocolDef::DT_UINT32, 841, QVariant(uint(profileType)));
    VCommMain::instance().sendMessage(message, nullptr, this,
        SLOT(slotOnGetRecentProfilesSucceeded(Request *)),
        SLOT(slotOnGetRecentProfilesFailed(Request *)));
    Q_EMIT signalOnStarted();
}

void VSearchContactDialogDossaModelNoobs::fetchRow(int row)
{
    // The one reply brings every row.
    Q_UNUSED(row)
}

int VSearchContactDialogDossaModelNoobs::rowCountHint(bool estimate) const
{
    if (estimate)
        return ShownProfiles;
    return m_newestCount == -1 ? -1 : qMin(m_newestCount, ShownProfiles);
}

void VSearchContactDialogDossaModelNoobs::slotOnGetRecentProfilesSucceeded(Request *request)
{
    VServerDataResultSet newest;
    VProtocolMessage *reply = request->responseMessage();
    if (reply)
        reply->beginArgs();
    if (!reply || !newest.load(reply)) {
        VDEBUG("contactsearch") << "newest profiles reply without a result set";
        VCommMain::instance().freeRequest(request);
        return;
    }
    VCommMain::instance().freeRequest(request);

    QList<qint64> ids;
    for (newest.first(); newest.neof(); newest.next())
        ids.append(newest.value(QStringLiteral("PID"), false).toLongLong());

    beginRowCountChange();
    const QList<VSearchContactDialogDossaProfile *> old = m_rows;
    m_rows.clear();
    for (VSearchContactDialogDossaProfile *profile : old)
        deleteProfile(profile);
    for (const qint64 id : std::as_const(ids))
        m_rows.append(new VSearchContactDialogDossaProfile(profileType(), id));
    m_newestCount = int(m_rows.size());
    endRowCountChange();

    Q_EMIT signalOnSomethingFound();
    if (m_newestCount < 1)
        Q_EMIT signalOnSearchFailed();
    else
        Q_EMIT signalOnSearchSucceeded();
}

void VSearchContactDialogDossaModelNoobs::slotOnGetRecentProfilesFailed(Request *request)
{
    VCommMain::instance().freeRequest(request);
    VDEBUG("contactsearch") << "newest profiles not loaded";
    Q_EMIT signalOnSearchFailed();
}

} // namespace vorlyn
