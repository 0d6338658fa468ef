#ifndef VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELBASE_H
#define VORLYN_VSEARCHCONTACTDIALOGDOSSAMODELBASE_H

#include "vorlynapp_export.h"
#include "vsearchcontactdialogprofileinfobase.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>

namespace vorlyn {

class Request;
class VSearchContactDialogDossaCategory;
class VSearchContactDialogDossaProfile;

/*
 * Base of the partner-profile result models (a search, the newly created accounts): a list of
 * profile rows that the subclasses fill, answering the result roles of the search result view.
 * A row is cheap until the view shows it: only then does the model ask the server for its
 * profile data, once, with the small picture; a chat or a zoom loads the large picture. The
 * card actions open a chat with the profile's owner (after checking that the user has a
 * profile of that kind himself), zoom the picture and hand out an info object for the profile
 * page.
 *
 * The subclasses decide how rows come into the list (fetchRow) and how many there are
 * (rowCountHint); every change of either goes between beginRowCountChange() and
 * endRowCountChange(). The model owns its profiles. GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDossaModelBase : public QAbstractListModel
{
    Q_OBJECT

public:
    ~VSearchContactDialogDossaModelBase() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Makes sure that the row gets filled. The base does nothing.
    virtual void fetchRow(int row);
    // With estimate false the final number of rows, or -1 while it is still open; with
    // estimate true a number to show meanwhile. The base answers the length of its row list.
    virtual int rowCountHint(bool estimate) const;

    // The kind of profile the list shows (vprotocol_extendedprofile::ProfileType); 0 until
    // the subclass knows it.
    int profileType() const { return m_profileType; }
    // The search category of the list's profile type as the categories record finds it for
    // the model (the first category for an unknown type); null when there is none.
    virtual VSearchContactDialogDossaCategory *category() const;

    // Asks the server for the profile's data, with the small picture for the list or with the
    // large one; nothing while a request for the profile is on its way.
    void loadProfileData(VSearchContactDialogDossaProfile *profile, bool smallPicture);
    // The profile with the id that the index answers; null when there is none.
    VSearchContactDialogDossaProfile *profileAt(const QModelIndex &index) const;

    // The rows as they stand: null entries are rows not fetched yet.
    QList<VSearchContactDialogDossaProfile *> rows() const { return m_rows; }
    // Whether a profile-data request or a chat of the profile is on its way.
    bool isLoadPending(VSearchContactDialogDossaProfile *profile) const;
    bool isChatPending(VSearchContactDialogDossaProfile *profile) const;

Q_SIGNALS:
    void signalOnStarted();
    void signalOnSomethingFound();
    void signalOnSearchSucceeded();
    void signalOnSearchFailed();
    // An info object for the clicked profile; the receiver takes it over.
    void signalOnProfile(VSearchContactDialogProfileInfoBase *info);

public Q_SLOTS:
    void slotOnProfile(const QModelIndex &index);
    void slotOnChat(const QModelIndex &index);
    void slotOnAdd(const QModelIndex &index);
    void slotOnZoom(const QModelIndex &index, QRect rect);

private Q_SLOTS:
    void slotOnLoadProfileDataSucceeded(Request *request);
    void slotOnLoadProfileDataFailed(Request *request);
    void slotOnCheckIfOwnProfileExistsSucceeded(Request *request);
    void slotOnCheckIfOwnProfileExistsFailed(Request *request);
    void slotOnFetchRequestedRows();

protected:
    explicit VSearchContactDialogDossaModelBase(QObject *parent = nullptr);

    void setProfileType(int profileType) { m_profileType = profileType; }
    // Bracket every change of the row list or of the numbers behind rowCountHint: the view sees
    // the old count until the end, and then the rows inserted or removed.
    void beginRowCountChange();
    void endRowCountChange();
    // Sends the check whether the user owns a profile of the list's kind.
    void checkIfOwnProfileExists(VSearchContactDialogDossaProfile *profile);
    // Deletes a profile of the list and forgets its requests and chat; the caller clears or
    // replaces its entry.
    void deleteProfile(VSearchContactDialogDossaProfile *profile);

    QList<VSearchContactDialogDossaProfile *> m_rows;

private:
    void emitRowsChanged(int first, int last);

    int m_profileType = 0;
    bool m_countFrozen = false;
    int m_frozenCount = 0;
    // Profile-data requests on their way, and chats asked for, with the request of the
    // own-profile check while it runs (null once the chat waits for the profile's data). A
    // reply acts only when it is the one recorded here for a profile the model still has.
    QHash<VSearchContactDialogDossaProfile *, Request *> m_pendingLoads;
    QHash<VSearchContactDialogDossaProfile *, Request *> m_pendingChats;
    // Rows that data() found missing, fetched on the next pass of the event loop.
    mutable QSet<int> m_rowsToFetch;
};

} // namespace vorlyn

#endif
