#include "vsearchcontactdialogdossamodelnoobs.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vextendedprofilemessages.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossaprofile.h"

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
    VCommMain::instance().sendMessage(VExtendedProfileMessages::newestProfilesRequest(
                                          vprotocol_extendedprofile::ProfileType(profileType)),
        nullptr, this, SLOT(slotOnGetRecentProfilesSucceeded(Request *)),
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
    QList<qint64> ids;
    if (!VExtendedProfileMessages::readNewestProfiles(request->responseMessage(), &ids)) {
        VDEBUG("contactsearch") << "newest profiles reply without a result set";
        VCommMain::instance().freeRequest(request);
        return;
    }
    VCommMain::instance().freeRequest(request);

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
