#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELNOOBS_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELNOOBS_H

#include "vsearchcontactdialogdossamodelbase.h"

namespace vorlyn {

/*
 * The newest profiles of one kind, for the search page's box of newly created accounts: one
 * request brings the whole list, of which the model shows at most three. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaModelNoobs
    : public VSearchContactDialogDossaModelBase
{
    Q_OBJECT

public:
    explicit VSearchContactDialogDossaModelNoobs(QObject *parent = nullptr);
    ~VSearchContactDialogDossaModelNoobs() override;

    // Asks the server once for the newest profiles of the category's kind; later calls do
    // nothing.
    void getRecentProfiles(VSearchContactDialogDossaCategory *category);
    // The same for a profile type without a category object.
    void getRecentProfiles(int profileType);

    void fetchRow(int row) override;
    int rowCountHint(bool estimate) const override;

    // The number of profiles the reply brought, -1 before it came.
    int newestCount() const { return m_newestCount; }

private Q_SLOTS:
    void slotOnGetRecentProfilesSucceeded(Request *request);
    void slotOnGetRecentProfilesFailed(Request *request);

private:
    int m_newestCount = -1;
    bool m_requested = false;
};

} // namespace vorlyn

#endif
