#include "vbasedata.h"

#include "request.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vdebug.h"
#include "vdir.h"
#include "vlanguage.h"
#include "vlanguagesignalmapper.h"
#include "vloginprotocolmessage.h"
#include "vprotocolmessage.h"
#include "vserverdataresultset.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

namespace vorlyn {

namespace {

constexpr int kBaseDataFallbackCountry = 230;
// Wire values without a dictionary name: the requested view (text) and a 16-bit number of the
// view request, and the current-country request of the login application.
constexpr quint16 kBaseDataFieldViewName = 277;
constexpr quint16 kBaseDataFieldViewFlags = 281;
constexpr quint16 kBaseDataCmdCurrentCountry = 7;

// The cache file is the user's: readable and writable by the owner only.
class VBaseDataFile : public QSettings
{
public:
    VBaseDataFile()
        : QSettings(VBaseData::settingsPath(), QSettings::IniFormat)
    { }
    ~VBaseDataFile() override
    {
        sync();
        QFile::setPermissions(fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
};

qint64 baseDataNumber(const QString &text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? number : 0;
}

QString baseDataLanguageId()
{
    return QString::number(VLanguage::current().id());
}

} // namespace

VBaseData *VBaseData::s_instance = nullptr;

VBaseData *VBaseData::instance()
{
    if (!s_instance)
        s_instance = new VBaseData();
    return s_instance;
}

VBaseData::VBaseData() = default;

VBaseData::~VBaseData() = default;

void VBaseData::init()
{
    connect(&VCommMain::Instance(), &VCommMain::onLoginSuccess, this,
        &VBaseData::slotOnCurrentUserChanged);
    connect(VComponentCommunication::instance(), &VComponentCommunication::signIn, this,
        &VBaseData::slotOnCurrentUserChanged);
    connect(VLanguageSignalMapper::instance(),
        &VLanguageSignalMapper::signalOnCurrentLanguageChanged, this,
        &VBaseData::slotOnCurrentLanguageChanged);
    VLanguage::init(VCommMain::Instance().isOnline());
}

void VBaseData::slotOnCurrentLanguageChanged()
{
    fetchData();
}

void VBaseData::slotOnCurrentUserChanged()
{
    if (VContact::currentUser().isValid()) {
        const QString user = VContact::currentUserVorlynId();
        if (m_voipLoadedFor != user)
            m_voipLoaded = false;
        if (m_voipFetchedFor != user) {
            m_voipFetched = false;
            // Another user's account must not linger until the new one arrives.
            m_voipData.resetToDefaults();
        }
    }
    const unsigned int before = VLanguage::current().id();
    VLanguage::init(VCommMain::Instance().isOnline());
    if (VLanguage::current().id() == before)
        fetchData();
}

void VBaseData::fetchData()
{
    const bool userValid = VContact::currentUser().isValid();
    if (!m_voipLoaded && !m_voipFetched && userValid && m_voipData.loadDataFromFile()) {
        m_voipLoaded = true;
        m_voipLoadedFor = VContact::currentUserVorlynId();
    }
    if (!m_smsLoaded && !m_smsFetched && loadSmsDataFromFile())
        m_smsLoaded = true;
    if (!m_viewsLoaded && !m_versionsChecked && VLanguage::current().isValid()) {
        if (loadDataFromFile())
            m_viewsLoaded = true;
        else
            VBaseDataFile().remove(QStringLiteral("versions"));
    }
    if (!VCommMain::Instance().isOnline())
        return;
    if (!m_voipFetched && userValid) {
        connect(&m_voipData, &VVoipData::signalOnChanged, this, &VBaseData::slotOnVoipSuccessful,
            Qt::UniqueConnection);
        m_voipData.fetchDataFromServer();
    }
    if (!m_smsFetched)
        fetchSmsDataFromServer();
    if (!m_versionsChecked && VLanguage::current().isValid())
        determineVersionsAtServer();
    if (!m_currentCountrySet)
        determineCurrentCountry();
}

void VBaseData::slotOnVoipSuccessful()
{
    m_voipFetched = true;
    m_voipFetchedFor = VContact::currentUserVorlynId();
}

void VBaseData::determineVersionsAtServer()
{
    auto *message = new VProtocolMessage();
    message->setCommand(vprotocol::ProtocolCommand(
        VProtocolDef::APPL_BASEDATA, VProtocolDef::CMD_CL_BD_GETBASICDATA_VERSIONS));
    VCommMain::Instance().sendMessage(message, nullptr, this,
        SLOT(slotOnVersionsAtServerSucceeded(Request *)),
        SLOT(slotOnVersionsAtServerFailed(Request *)), nullptr, Qt::AutoConnection);
}

void VBaseData::requestView(const QString &name, const char *successSlot, const char *failedSlot)
{
    auto *message = new VProtocolMessage();
    message->setCommand(vprotocol::ProtocolCommand(
        VProtocolDef::APPL_BASEDATA, VProtocolDef::CMD_CL_BD_GETBASICDATA_CPP));
    message->addArg(
        vprotocol::ProtocolArg(VProtocolDef::DT_TEXT, kBaseDataFieldViewName, name.toLatin1()));
    message->addArg(vprotocol::ProtocolArg(VProtocolDef::DT_UINT16, kBaseDataFieldViewFlags, 0));
    VCommMain::Instance().sendMessage(
        message, nullptr, this, successSlot, failedSlot, nullptr, Qt::AutoConnection);
}

void VBaseData::slotOnVersionsAtServerSucceeded(Request *request)
{
    VServerDataResultSet set;
    const bool loaded = set.load(request->responseMessage());
    VCommMain::Instance().freeRequest(request);
    if (!loaded)
        return;
    m_versionsChecked = true;
    const QString language = baseDataLanguageId();
    for (set.first(); set.neof(); set.next()) {
        const QString name = set.value(QStringLiteral("VIEWNAME"), true);
        const auto version = uint(baseDataNumber(set.value(QStringLiteral("VERSION"), true)));
        const QString upper = name.toUpper();
        if (upper != QLatin1String("LANGUAGES") && upper != QLatin1String("COUNTRIES")
            && upper != QLatin1String("CALLPLAN"))
            continue;
        const qint64 stored
            = VBaseDataFile().value(QStringLiteral("versions/") + name, -1).toLongLong();
        if (stored >= qint64(version))
            continue;
        m_pendingVersions.insert(upper, version);
        if (upper == QLatin1String("CALLPLAN"))
            requestView(name, SLOT(slotOnCallPlanSucceeded(Request *)),
                SLOT(slotOnCallPlanFailed(Request *)));
        else if (upper == QLatin1String("LANGUAGES"))
            requestView(name + QLatin1Char('#') + language,
                SLOT(slotOnLanguagesSucceeded(Request *)), SLOT(slotOnLanguagesFailed(Request *)));
        else
            requestView(name + QLatin1Char('#') + language,
                SLOT(slotOnCountriesSucceeded(Request *)), SLOT(slotOnCountriesFailed(Request *)));
    }
}

void VBaseData::slotOnVersionsAtServerFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
    // Fetched without recording a version, so that the next check fetches them again.
    const QString language = baseDataLanguageId();
    requestView(QStringLiteral("LANGUAGES#") + language, SLOT(slotOnLanguagesSucceeded(Request *)),
        SLOT(slotOnLanguagesFailed(Request *)));
    requestView(QStringLiteral("COUNTRIES#") + language, SLOT(slotOnCountriesSucceeded(Request *)),
        SLOT(slotOnCountriesFailed(Request *)));
    requestView(QStringLiteral("CALLPLAN"), SLOT(slotOnCallPlanSucceeded(Request *)),
        SLOT(slotOnCallPlanFailed(Request *)));
}

void VBaseData::slotOnLanguagesSucceeded(Request *request)
{
    VServerDataResultSet set;
    const bool loaded = set.load(request->responseMessage());
    VCommMain::Instance().freeRequest(request);
    if (loaded)
        takeLanguages(set);
}

void VBaseData::slotOnCountriesSucceeded(Request *request)
{
    VServerDataResultSet set;
    const bool loaded = set.load(request->responseMessage());
    VCommMain::Instance().freeRequest(request);
    if (!loaded)
        return;
    takeCountries(set);
    determineCurrentCountry();
}

void VBaseData::slotOnCallPlanSucceeded(Request *request)
{
    VServerDataResultSet set;
    const bool loaded = set.load(request->responseMessage());
    VCommMain::Instance().freeRequest(request);
    if (loaded)
        takeCallPlan(set);
}

void VBaseData::slotOnLanguagesFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
}

void VBaseData::slotOnCountriesFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
}

void VBaseData::slotOnCallPlanFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
}

void VBaseData::fetchSmsDataFromServer()
{
    auto *message = new VProtocolMessage();
    message->setCommand(vprotocol::ProtocolCommand(
        VProtocolDef::APPL_SMS, VProtocolDef::CMD_CL_SMS_GETCOUNRTYPREFIXES));
    VCommMain::Instance().sendMessage(message, nullptr, this,
        SLOT(slotOnSmsCountryPrefixesSucceeded(Request *)),
        SLOT(slotOnSmsCountryPrefixesFailed(Request *)), nullptr, Qt::AutoConnection);
}

void VBaseData::slotOnSmsCountryPrefixesSucceeded(Request *request)
{
    // Read first: the reply message goes with the request.
    VProtocolMessage reply
        = request->responseMessage() ? *request->responseMessage() : VProtocolMessage();
    VCommMain::Instance().freeRequest(request);
    takeSmsPrefixes(&reply);
}

void VBaseData::slotOnSmsCountryPrefixesFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
}

void VBaseData::determineCurrentCountry()
{
    if (m_countryIdsByIso.isEmpty())
        return;
    if (VCommMain::Instance().isOnline()) {
        bool flag = false;
        QString code, text2, text3, text4;
        VCommMain::Instance().getExtUserData(flag, code, text2, text3, text4);
        VCountry::setCurrent(countryIdByIsoCode(code));
        m_currentCountrySet = true;
        return;
    }
    auto *message = new VLoginProtocolMessage(VProtocolDef::APPL_LOGIN, kBaseDataCmdCurrentCountry);
    VCommMain::Instance().sendMessage(message, nullptr, this,
        SLOT(slotOnCurrentCountrySucceeded(Request *)), SLOT(slotOnCurrentCountryFailed(Request *)),
        nullptr, Qt::AutoConnection);
}

void VBaseData::slotOnCurrentCountrySucceeded(Request *request)
{
    VProtocolMessage *reply = request->responseMessage();
    if (!reply || reply->args().isEmpty()) {
        VCommMain::Instance().freeRequest(request);
        return;
    }
    const QString code = reply->args().first().utf8String();
    VCommMain::Instance().freeRequest(request);
    VCountry::setCurrent(countryIdByIsoCode(code));
    m_currentCountrySet = true;
}

void VBaseData::slotOnCurrentCountryFailed(Request *request)
{
    VCommMain::Instance().freeRequest(request);
    VCountry::setCurrent(countryIdByIsoCode(QString()));
}

QString VBaseData::settingsPath()
{
    // Earlier versions kept this file in the shared temporary folder, where other users can
    // plant or read it; it is neither read nor moved from there.
    return VDir::userdbDataPath(true) + QStringLiteral("/basedata.db");
}

bool VBaseData::loadDataFromFile()
{
    VBaseDataFile file;
    const QString language = baseDataLanguageId();
    QHash<unsigned int, QString> names;
    QHash<unsigned int, quint16> serverIds;
    file.beginGroup(QStringLiteral("language_") + language);
    const QStringList languageKeys = file.childKeys();
    for (const QString &key : languageKeys) {
        if (key.startsWith(QLatin1String("name_")))
            names.insert(key.mid(5).toUInt(), file.value(key).toString());
        else if (key.startsWith(QLatin1String("serverid_")))
            serverIds.insert(key.mid(9).toUInt(), quint16(file.value(key).toLongLong()));
    }
    file.endGroup();

    QHash<int, QString> countryNames;
    file.beginGroup(QStringLiteral("country_") + language);
    const QStringList countryKeys = file.childKeys();
    for (const QString &key : countryKeys) {
        if (key.startsWith(QLatin1String("name_")))
            countryNames.insert(key.mid(5).toInt(), file.value(key).toString());
    }
    file.endGroup();

    m_countryIdsByIso.clear();
    file.beginGroup(QStringLiteral("countryisos"));
    const QStringList isoKeys = file.childKeys();
    for (const QString &key : isoKeys)
        m_countryIdsByIso.insert(key, file.value(key).toInt());
    file.endGroup();

    QHash<QString, QString> codes, nationalPrefixes, internationalPrefixes;
    file.beginGroup(QStringLiteral("callplan"));
    const QStringList planKeys = file.childKeys();
    for (const QString &key : planKeys) {
        if (key.startsWith(QLatin1String("countrycode_")))
            codes.insert(key.mid(12), file.value(key).toString());
        else if (key.startsWith(QLatin1String("ndd_")))
            nationalPrefixes.insert(key.mid(4), file.value(key).toString());
        else if (key.startsWith(QLatin1String("idd_")))
            internationalPrefixes.insert(key.mid(4), file.value(key).toString());
    }
    file.endGroup();

    QHash<int, QString> isoById;
    for (auto it = m_countryIdsByIso.cbegin(); it != m_countryIdsByIso.cend(); ++it)
        isoById.insert(it.value(), it.key());

    VLanguage::provideData(names, serverIds);
    VCountry::provideData(countryNames, isoById);
    VCountry::provideData2(codes, nationalPrefixes, internationalPrefixes);
    return !names.isEmpty() && !serverIds.isEmpty() && !countryNames.isEmpty() && !isoById.isEmpty()
        && !codes.isEmpty() && !nationalPrefixes.isEmpty() && !internationalPrefixes.isEmpty()
        && !m_countryIdsByIso.isEmpty();
}

bool VBaseData::loadSmsDataFromFile()
{
    VBaseDataFile file;
    file.beginGroup(QStringLiteral("smscc"));
    QStringList prefixes;
    const QStringList keys = file.childKeys();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("cc_")))
            prefixes << file.value(key).toString();
    }
    if (prefixes.isEmpty())
        return false;
    VCountry::provideData3(prefixes);
    return true;
}

int VBaseData::countryIdByIsoCode(const QString &code) const
{
    const QString upper = code.toUpper();
    if (!upper.isEmpty() && m_countryIdsByIso.contains(upper))
        return m_countryIdsByIso.value(upper);
    QString locale = QLocale::system().name().toUpper();
    const qsizetype underscore = locale.indexOf(QLatin1Char('_'));
    if (underscore >= 0)
        locale = locale.mid(underscore + 1);
    if (!locale.isEmpty() && m_countryIdsByIso.contains(locale))
        return m_countryIdsByIso.value(locale);
    return kBaseDataFallbackCountry;
}

void VBaseData::takeLanguages(VServerDataResultSet &set)
{
    VBaseDataFile file;
    file.beginGroup(QStringLiteral("language_") + baseDataLanguageId());
    file.remove(QString());
    QHash<unsigned int, QString> names;
    QHash<unsigned int, quint16> serverIds;
    for (set.first(); set.neof(); set.next()) {
        const auto id = uint(baseDataNumber(set.value(QStringLiteral("ID"), true)));
        const auto serverId
            = quint16(baseDataNumber(set.value(QStringLiteral("COMM_GEN_ID"), true)));
        const QString caption = set.value(QStringLiteral("CAPTION"), false);
        names.insert(id, caption);
        serverIds.insert(id, serverId);
        file.setValue(QStringLiteral("name_%1").arg(id), caption);
        file.setValue(QStringLiteral("serverid_%1").arg(id), QString::number(serverId));
    }
    file.endGroup();
    VLanguage::provideData(names, serverIds);
    if (!names.isEmpty() && !serverIds.isEmpty()
        && m_pendingVersions.contains(QStringLiteral("LANGUAGES")))
        file.setValue(QStringLiteral("versions/LANGUAGES"),
            m_pendingVersions.value(QStringLiteral("LANGUAGES")));
}

void VBaseData::takeCountries(VServerDataResultSet &set)
{
    m_countryIdsByIso.clear();
    VBaseDataFile file;
    file.beginGroup(QStringLiteral("country_") + baseDataLanguageId());
    file.remove(QString());
    QHash<int, QString> names;
    for (set.first(); set.neof(); set.next()) {
        const auto id = int(baseDataNumber(set.value(QStringLiteral("ID"), true)));
        const QString caption = set.value(QStringLiteral("CAPTION"), false);
        const QString iso = set.value(QStringLiteral("ISOCODE"), true).toUpper();
        names.insert(id, caption);
        file.setValue(QStringLiteral("name_%1").arg(id), caption);
        if (!iso.isEmpty())
            m_countryIdsByIso.insert(iso, id);
    }
    file.endGroup();
    QHash<int, QString> isoById;
    for (auto it = m_countryIdsByIso.cbegin(); it != m_countryIdsByIso.cend(); ++it)
        isoById.insert(it.value(), it.key());
    VCountry::provideData(names, isoById);
    if (!names.isEmpty() && m_pendingVersions.contains(QStringLiteral("COUNTRIES")))
        file.setValue(QStringLiteral("versions/COUNTRIES"),
            m_pendingVersions.value(QStringLiteral("COUNTRIES")));
    file.beginGroup(QStringLiteral("countryisos"));
    file.remove(QString());
    for (auto it = m_countryIdsByIso.cbegin(); it != m_countryIdsByIso.cend(); ++it)
        file.setValue(it.key(), it.value());
    file.endGroup();
}

void VBaseData::takeCallPlan(VServerDataResultSet &set)
{
    VBaseDataFile file;
    file.beginGroup(QStringLiteral("callplan"));
    file.remove(QString());
    QHash<QString, QString> codes, nationalPrefixes, internationalPrefixes;
    for (set.first(); set.neof(); set.next()) {
        const QString iso = set.value(QStringLiteral("ISO"), false).toUpper();
        codes.insert(iso, set.value(QStringLiteral("CODE"), false));
        nationalPrefixes.insert(iso, set.value(QStringLiteral("NPREFIX"), false));
        internationalPrefixes.insert(iso, set.value(QStringLiteral("IPREFIX"), false));
        file.setValue(QStringLiteral("countrycode_") + iso, codes.value(iso));
        file.setValue(QStringLiteral("ndd_") + iso, nationalPrefixes.value(iso));
        file.setValue(QStringLiteral("idd_") + iso, internationalPrefixes.value(iso));
    }
    file.endGroup();
    VCountry::provideData2(codes, nationalPrefixes, internationalPrefixes);
    if (!codes.isEmpty() && m_pendingVersions.contains(QStringLiteral("CALLPLAN")))
        file.setValue(QStringLiteral("versions/CALLPLAN"),
            m_pendingVersions.value(QStringLiteral("CALLPLAN")));
}

bool VBaseData::takeSmsPrefixes(VProtocolMessage *reply)
{
    QStringList prefixes;
    if (reply && reply->hasNextArg()) {
        const qint64 columns = reply->nextArg().toLongLong();
        const bool haveRows = reply->hasNextArg();
        const qint64 rows = haveRows ? reply->nextArg().toLongLong() : 0;
        int prefixColumn = -1;
        bool complete = haveRows && columns > 0 && rows > 0;
        for (qint64 col = 0; complete && col < columns; ++col) {
            if (!reply->hasNextArg()) {
                complete = false;
                break;
            }
            const QString name = QString::fromUtf8(reply->nextArg().toByteArray());
            if (name.toUpper() == QLatin1String("PREFIX"))
                prefixColumn = int(col);
            if (!reply->hasNextArg()) {
                complete = false;
                break;
            }
            reply->nextArg();
        }
        // The cells stop at the first missing argument; what came before counts.
        for (qint64 row = 0; complete && prefixColumn >= 0 && row < rows; ++row) {
            for (qint64 col = 0; col < columns; ++col) {
                if (!reply->hasNextArg()) {
                    complete = false;
                    break;
                }
                const QVariant cell = reply->nextArg();
                if (col == prefixColumn)
                    prefixes << (cell.typeId() == QMetaType::QByteArray
                            ? QString::fromUtf8(cell.toByteArray())
                            : cell.toString());
            }
        }
    }
    if (prefixes.isEmpty())
        return false;
    m_smsFetched = true;
    VCountry::provideData3(prefixes);
    VBaseDataFile file;
    file.beginGroup(QStringLiteral("smscc"));
    // Emptied first: a shorter list must not leave the tail of an earlier one behind.
    file.remove(QString());
    for (int n = 0; n < prefixes.size(); ++n)
        file.setValue(QStringLiteral("cc_%1").arg(n), prefixes.at(n));
    file.endGroup();
    return true;
}

} // namespace vorlyn
