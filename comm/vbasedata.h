#ifndef VORLYN_VBASEDATA_H
#define VORLYN_VBASEDATA_H

#include "vcomm_export.h"
#include "vvoipdata.h"

#include <QMap>
#include <QObject>
#include <QString>

class tst_VBaseData;
class tst_VBaseDataSession;

namespace vorlyn {

class Request;
class VProtocolMessage;
class VServerDataResultSet;

/*
 * Process-wide keeper of the reference data that the servers publish: language names and
 * server ids, country names and ISO codes, the call plan, the SMS country prefixes and the
 * user's current country; it also owns the user's call service data. It hands complete tables
 * to VLanguage and VCountry and keeps them in a cache file (INI, "basedata.db" in the user's
 * private "db" folder), where each view is recorded with the version the server announced.
 * GUI thread only; nothing locks.
 */
class VCOMM_EXPORT VBaseData : public QObject
{
    Q_OBJECT

public:
    static VBaseData *instance();

    VVoipData &voipData() { return m_voipData; }

    // Wires the cache to the login and language-change signals and lets the start language
    // be chosen, which loads the views from the cache file. Called once, early at start-up.
    void init();

    // The cache file, in the user's private data folder (created when missing).
    static QString settingsPath();

private Q_SLOTS:
    void fetchData();
    void slotOnCurrentUserChanged();
    void slotOnCurrentLanguageChanged();
    void slotOnVoipSuccessful();
    void slotOnVersionsAtServerSucceeded(Request *request);
    void slotOnVersionsAtServerFailed(Request *request);
    void slotOnLanguagesSucceeded(Request *request);
    void slotOnLanguagesFailed(Request *request);
    void slotOnCountriesSucceeded(Request *request);
    void slotOnCountriesFailed(Request *request);
    void slotOnCallPlanSucceeded(Request *request);
    void slotOnCallPlanFailed(Request *request);
    void slotOnSmsCountryPrefixesSucceeded(Request *request);
    void slotOnSmsCountryPrefixesFailed(Request *request);
    void slotOnCurrentCountrySucceeded(Request *request);
    void slotOnCurrentCountryFailed(Request *request);

private:
    friend class ::tst_VBaseData;
    friend class ::tst_VBaseDataSession;

    VBaseData();
    ~VBaseData() override;

    void determineVersionsAtServer();
    void determineCurrentCountry();
    void fetchSmsDataFromServer();
    void requestView(const QString &name, const char *successSlot, const char *failedSlot);
    bool loadDataFromFile();
    bool loadSmsDataFromFile();
    int countryIdByIsoCode(const QString &code) const;

    // The decoded replies of the three views and of the SMS prefixes.
    void takeLanguages(VServerDataResultSet &set);
    void takeCountries(VServerDataResultSet &set);
    void takeCallPlan(VServerDataResultSet &set);
    bool takeSmsPrefixes(VProtocolMessage *reply);

    VVoipData m_voipData;
    QMap<QString, uint> m_pendingVersions;
    QMap<QString, int> m_countryIdsByIso;
    bool m_viewsLoaded = false;
    bool m_voipLoaded = false;
    bool m_smsLoaded = false;
    bool m_versionsChecked = false;
    bool m_currentCountrySet = false;
    bool m_voipFetched = false;
    bool m_smsFetched = false;
    QString m_voipLoadedFor;
    QString m_voipFetchedFor;

    static VBaseData *s_instance;
};

} // namespace vorlyn

#endif
