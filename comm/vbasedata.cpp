#include "vbasedata.h"

#include "vcountry.h"
#include "vdebug.h"
#include "vdir.h"
#include "vlanguage.h"
#include "vprotocolmessage.h"
#include "vserverdataresultset.h"

#include <QFile>
#include <QLocale>
#include <QSettings>

namespace vorlyn {

namespace {

constexpr int kBaseDataFallbackCountry = 230;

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
