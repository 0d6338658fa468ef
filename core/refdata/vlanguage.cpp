#include "vlanguage.h"
#include "vlanguage_p.h"

#include "vcontact.h"
#include "vdebug.h"
#include "vdir.h"
#include "vlanguagesignalmapper.h"
#include "vorlynutilities.h"
#include "vsettings.h"

#include <QCoreApplication>
#include <QMap>
#include <QTranslator>

#include <vector>

namespace vorlyn {

QHash<unsigned int, QString> VLanguage::s_languagesNameHash;
QHash<unsigned int, quint16> VLanguage::s_languagesServerIdHash;
std::unique_ptr<QMultiMap<unsigned int, QString>> VLanguage::s_lcidToIsoMap;
std::unique_ptr<QMultiMap<QString, unsigned int>> VLanguage::s_isoToLcidMap;
unsigned int VLanguage::s_currentLanguageId = 0;

namespace {

struct VLanguageTagRow
{
    const char *tag;
    unsigned int lcid;
};

// Claimed in this order; later claims come first in lookups, so 1025 yields "ar" before "ar-sa"
// and "no-no" yields 2068 before 1044.
const VLanguageTagRow vlanguageTags[] = {
    { "af", 1078 },
    { "is", 1039 },
    { "sq", 1052 },
    { "id", 1057 },
    { "ar-ae", 14337 },
    { "it-it", 1040 },
    { "ar-bh", 15361 },
    { "it-ch", 2064 },
    { "ar-dz", 5121 },
    { "ja", 1041 },
    { "ar-eg", 3073 },
    { "ko", 1042 },
    { "ar-iq", 2049 },
    { "lv", 1062 },
    { "ar-jo", 11265 },
    { "lt", 1063 },
    { "ar-kw", 13313 },
    { "mk", 1071 },
    { "ar-lb", 12289 },
    { "ms-my", 1086 },
    { "ar-ly", 4097 },
    { "ms-bn", 2110 },
    { "ar-ma", 6145 },
    { "mt", 1082 },
    { "ar-om", 8193 },
    { "mr", 1102 },
    { "ar-qa", 16385 },
    { "no-no", 1044 },
    { "ar-sa", 1025 },
    { "no-no", 2068 },
    { "ar-sy", 10241 },
    { "pl", 1045 },
    { "ar-tn", 7169 },
    { "pt-pt", 2070 },
    { "ar-ye", 9217 },
    { "pt-br", 1046 },
    { "hy", 1067 },
    { "rm", 1047 },
    { "az-az", 1068 },
    { "ro", 1048 },
    { "az-az", 2092 },
    { "ro-mo", 2072 },
    { "eu", 1069 },
    { "ru", 1049 },
    { "be", 1059 },
    { "ru-mo", 2073 },
    { "bg", 1026 },
    { "sa", 1103 },
    { "ca", 1027 },
    { "sr-sp", 3098 },
    { "zh", 2052 },
    { "zh-cn", 2052 },
    { "sr-sp", 2074 },
    { "zh-hk", 3076 },
    { "tn", 1074 },
    { "zh-mo", 5124 },
    { "sl", 1060 },
    { "zh-sg", 4100 },
    { "sk", 1051 },
    { "zh-tw", 1028 },
    { "sb", 1070 },
    { "hr", 1050 },
    { "es-es", 3082 },
    { "cs", 1029 },
    { "es-ar", 11274 },
    { "da", 1030 },
    { "es-bo", 16394 },
    { "nl-nl", 1043 },
    { "es-cl", 13322 },
    { "nl-be", 2067 },
    { "es-co", 9226 },
    { "en-au", 3081 },
    { "es-cr", 5130 },
    { "en-bz", 10249 },
    { "es-do", 7178 },
    { "en-ca", 4105 },
    { "es-ec", 12298 },
    { "en-cb", 9225 },
    { "es-gt", 4106 },
    { "en-ie", 6153 },
    { "es-hn", 18442 },
    { "en-jm", 8201 },
    { "es-mx", 2058 },
    { "en-nz", 5129 },
    { "es-ni", 19466 },
    { "en-ph", 13321 },
    { "es-pa", 6154 },
    { "en-za", 7177 },
    { "es-pe", 10250 },
    { "en-tt", 11273 },
    { "es-pr", 20490 },
    { "en-gb", 2057 },
    { "es-py", 15370 },
    { "en-us", 1033 },
    { "es-sv", 17418 },
    { "et", 1061 },
    { "es-uy", 14346 },
    { "fa", 1065 },
    { "es-ve", 8202 },
    { "fi", 1035 },
    { "st", 1072 },
    { "fo", 1080 },
    { "sw", 1089 },
    { "fr-fr", 1036 },
    { "sv-se", 1053 },
    { "fr-be", 2060 },
    { "sv-fi", 2077 },
    { "fr-ca", 3084 },
    { "ta", 1097 },
    { "fr-lu", 5132 },
    { "tt", 1092 },
    { "fr-ch", 4108 },
    { "th", 1054 },
    { "gd-ie", 2108 },
    { "tr", 1055 },
    { "gd", 1084 },
    { "ts", 1073 },
    { "de-de", 1031 },
    { "uk", 1058 },
    { "de-at", 3079 },
    { "ur", 1056 },
    { "de-li", 5127 },
    { "uz-uz", 2115 },
    { "de-lu", 4103 },
    { "uz-uz", 1091 },
    { "de-ch", 2055 },
    { "vi", 1066 },
    { "el", 1032 },
    { "xh", 1076 },
    { "he", 1037 },
    { "yi", 1085 },
    { "hi", 1081 },
    { "zu", 1077 },
    { "hu", 1038 },
    { "ar", 1025 },
    { "de", 1031 },
    { "en", 1033 },
    { "es", 1034 },
    { "fr", 1036 },
    { "it", 1040 },
    { "ja-jp", 1041 },
    { "nl", 1043 },
    { "no", 1044 },
    { "sv", 1053 },
    { "in", 1057 },
    { "ms", 1086 },
    { "mt", 1112 },
    { "ko", 2066 },
    { "no", 2068 },
    { "pt", 2070 },
    { "sr", 2074 },
    { "es", 3082 },
    { "sr", 3098 },
};

struct VLanguageNativeRow
{
    unsigned int lcid;
    const char *name; // UTF-8
};

// The main cultures, then the LCIDs whose names differ from their main culture's.
const VLanguageNativeRow vlanguageNativeNames[] = {
    { 1025, "العربية" },
    { 1026, "български" },
    { 1027, "Català" },
    { 1028, "中文(繁體)" },
    { 1029, "čeština" },
    { 1030, "Dansk" },
    { 1031, "Deutsch" },
    { 1032, "ελληνικά" },
    { 1033, "English" },
    { 1034, "Español" },
    { 1035, "Suomi" },
    { 1036, "Français" },
    { 1037, "עברית" },
    { 1038, "Magyar" },
    { 1039, "íslenska" },
    { 1040, "Italiano" },
    { 1041, "日本語" },
    { 1042, "한국어" },
    { 1043, "Nederlands" },
    { 1044, "Norsk (bokmål)" },
    { 1045, "Polski" },
    { 1046, "Português" },
    { 1048, "Română" },
    { 1049, "русский" },
    { 1050, "Hrvatski" },
    { 1051, "Slovenčina" },
    { 1052, "Shqipe" },
    { 1053, "Svenska" },
    { 1054, "ไทย" },
    { 1055, "Türkçe" },
    { 1056, "اُردو" },
    { 1057, "Bahasa Indonesia" },
    { 1058, "україньска" },
    { 1059, "Беларускі" },
    { 1060, "Slovenski" },
    { 1061, "Eesti" },
    { 1062, "Latviešu" },
    { 1063, "Lietuvių" },
    { 1065, "فارسى" },
    { 1066, "Tiếng Việt Nam" },
    { 1067, "Հայերեն" },
    { 1068, "Azərbaycanılı" },
    { 1069, "Euskara" },
    { 1071, "македонски јазик" },
    { 1074, "Setswana" },
    { 1076, "isiXhosa" },
    { 1077, "isiZulu" },
    { 1078, "Afrikaans" },
    { 1079, "ქართული" },
    { 1080, "Føroyskt" },
    { 1081, "हिंदी" },
    { 1082, "Malti" },
    { 1083, "Davvisámegiella" },
    { 1086, "Bahasa Malaysia" },
    { 1087, "Қазақ" },
    { 1088, "Кыргыз" },
    { 1089, "Kiswahili" },
    { 1091, "U'zbek" },
    { 1092, "Татар" },
    { 1094, "ਪੰਜਾਬੀ" },
    { 1095, "ગુજરાતી" },
    { 1097, "தமிழ்" },
    { 1098, "తెలుగు" },
    { 1099, "ಕನ್ನಡ" },
    { 1102, "मराठी" },
    { 1103, "संस्कृत" },
    { 1104, "Монгол хэл" },
    { 1106, "Cymraeg" },
    { 1110, "Galego" },
    { 1111, "कोंकणी" },
    { 1114, "ܣܘܪܝܝܐ" },
    { 1125, "ދިވެހިބަސް" },
    { 1131, "Runasimi" },
    { 1132, "Sesotho sa Leboa" },
    { 1153, "Reo Māori" },
    { 2052, "中文(简体)" },
    { 2068, "Norsk (nynorsk)" },
    { 2074, "Srpski" },
    { 2092, "Азәрбајҹан" },
    { 2115, "Ўзбек" },
    { 3098, "српски" },
    { 4100, "中文(简体)" },
    { 4155, "Julevusámegiella" },
    { 5124, "中文(简体)" },
    { 5146, "Bosanski" },
    { 5179, "Julevusámegiella" },
    { 6170, "Srpski" },
    { 6203, "åarjelsaemiengiele" },
    { 7194, "српски" },
    { 7227, "åarjelsaemiengiele" },
    { 8251, "Sääm´ǩiõll" },
    { 9275, "Sämikielâ" },
};

const unsigned int vlanguageGermanIds[] = { 1031, 2055, 3079, 4103, 5127 };
const unsigned int vlanguageFrenchIds[] = { 1036, 2060, 3084, 4108, 5132, 6156, 7180, 8204, 9228,
    10252, 11276, 12300, 13324, 14348, 15372, 58380 };
const unsigned int vlanguageSpanishIds[] = { 1034, 2058, 3082, 4106, 5130, 6154, 7178, 8202, 9226,
    10250, 11274, 12298, 13322, 14346, 15370, 16394, 17418, 18442, 19466, 20490, 21514, 58378 };
const unsigned int vlanguageItalianIds[] = { 1040, 2064 };
const unsigned int vlanguagePortugueseIds[] = { 1046, 2070 };
const unsigned int vlanguageChineseIds[] = { 1028, 2052, 3076, 4100, 5124 };

template <std::size_t N> bool vlanguageIn(const unsigned int (&ids)[N], unsigned int lcid)
{
    return std::find(std::begin(ids), std::end(ids), lcid) != std::end(ids);
}

// The server's own language ids for the languages it knew before it sent ids of its own.
quint16 vlanguageFallbackServerId(unsigned int lcid)
{
    if (vlanguageIn(vlanguageGermanIds, lcid))
        return 2;
    if (vlanguageIn(vlanguageFrenchIds, lcid))
        return 3;
    if (vlanguageIn(vlanguageSpanishIds, lcid))
        return 4;
    if (vlanguageIn(vlanguageItalianIds, lcid))
        return 5;
    if (vlanguageIn(vlanguagePortugueseIds, lcid))
        return 6;
    if (vlanguageIn(vlanguageChineseIds, lcid))
        return 7;
    return 1;
}

const QHash<unsigned int, QString> &vlanguageNativeNameTable()
{
    static const QHash<unsigned int, QString> table = [] {
        QHash<unsigned int, QString> names;
        for (const VLanguageNativeRow &row : vlanguageNativeNames)
            names.insert(row.lcid, QString::fromUtf8(row.name));
        return names;
    }();
    return table;
}

// The translators that loadTranslationFiles installed; replaced on every change of language.
std::vector<std::unique_ptr<QTranslator>> &vlanguageInstalledTranslators()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

} // namespace

VLanguage::VLanguage(unsigned int lcid)
    : m_id(lcid)
{ }

VLanguage::~VLanguage() = default;

QString VLanguage::name() const
{
    return s_languagesNameHash.value(m_id);
}

QString VLanguage::nativeName() const
{
    if (m_id == 0)
        return QString();
    unsigned int lcid = m_id & 0xffffu;
    if ((lcid & 0xfc00u) == 0)
        lcid += 0x400u;
    const QHash<unsigned int, QString> &table = vlanguageNativeNameTable();
    auto it = table.constFind(lcid);
    if (it == table.cend())
        it = table.constFind(ascertainMainCultureLcid(lcid));
    if (it != table.cend())
        return it.value();
    const QString fromServer = name();
    if (!fromServer.isEmpty())
        return fromServer;
    return QLocale::languageToString(locale().language());
}

quint16 VLanguage::serverId() const
{
    const quint16 id = s_languagesServerIdHash.value(m_id, 0);
    return id != 0 ? id : vlanguageFallbackServerId(m_id);
}

QString VLanguage::langIsoCode() const
{
    if (m_id == 0)
        return QString();
    return locale().name().toLower().section(QLatin1Char('_'), 0, 0);
}

QString VLanguage::countryIsoCode() const
{
    if (m_id == 0)
        return QString();
    const QString name = locale().name().toLower();
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    return underscore < 0 ? name : name.mid(underscore + 1);
}

QLocale VLanguage::locale() const
{
    return localeForLcid(m_id, QLocale());
}

VLanguage VLanguage::current()
{
    return VLanguage(s_currentLanguageId);
}

void VLanguage::setCurrent(VLanguage language)
{
    setCurrent(language.id(), true);
}

void VLanguage::setCurrent(unsigned int lcid, bool temporary)
{
    if (!temporary && VContact::currentUser().isValid()) {
        VSettings settings(QStringLiteral("core"), ProgramScope);
        settings.beginGroup(VContact::currentUserVorlynId());
        settings.setValue(QStringLiteral("languageid"), lcid);
        settings.endGroup();
    }
    if (lcid == s_currentLanguageId)
        return;
    s_currentLanguageId = lcid;
    QLocale::setDefault(localeForLcid(lcid, QLocale()));
    loadTranslationFiles(lcid);
    Q_EMIT VLanguageSignalMapper::instance()->signalOnCurrentLanguageChanged();
}

QList<VLanguage> VLanguage::all()
{
    QList<VLanguage> languages;
    languages.reserve(s_languagesNameHash.size());
    for (auto it = s_languagesNameHash.cbegin(); it != s_languagesNameHash.cend(); ++it)
        languages.append(VLanguage(it.key()));
    return languages;
}

QString VLanguage::languageListToString(const QList<VLanguage> &list, const QString &separator)
{
    QStringList names;
    names.reserve(list.size());
    for (const VLanguage &language : list)
        names.append(language.name());
    return names.join(separator);
}

QLocale VLanguage::localeForLcid(unsigned int lcid, QLocale fallback)
{
    QStringList tags = translateLcidToIsos(lcid);
    while (!tags.isEmpty()) {
        QString name = tags.takeFirst();
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QLocale locale(name);
        if (locale.language() != QLocale::C)
            return locale;
        // "xx" unknown to Qt: try "xx_xx" last.
        if (!name.contains(QLatin1Char('_')))
            tags.append(name + QLatin1Char('_') + name);
    }
    return fallback;
}

unsigned int VLanguage::lcidForLocale(const QLocale &locale, unsigned int fallback)
{
    QString tag = locale.name().toLower();
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    return translateIsoToLcid(tag, fallback, true);
}

void VLanguage::provideData(
    QHash<unsigned int, QString> names, QHash<unsigned int, quint16> serverIds)
{
    s_languagesNameHash = std::move(names);
    s_languagesServerIdHash = std::move(serverIds);
    Q_EMIT VLanguageSignalMapper::instance()->signalOnAllLanguagesChanged();
}

void VLanguage::init(bool useSignedInUser)
{
    qint64 account = 0;
    if (useSignedInUser && VContact::currentUser().isValid()) {
        account = VContact::currentUserVorlynId().toLongLong();
    } else {
        VSettings core(QStringLiteral("core"), ProgramScope);
        account = core.value(QStringLiteral("login/lastAccount"), 0).toLongLong();
    }

    unsigned int language = 0;
    if (account != 0) {
        VSettings core(QStringLiteral("core"), ProgramScope);
        language = core.value(QString::number(account) + QStringLiteral("/languageid"), 0).toInt();
    }
    if (language == 0)
        language = lcidForLocale(QLocale::system(), 1033);
    const unsigned int base = language;

    QString parameter
        = VorlynUtilities::startParameterValue(QStringLiteral("--language"), QString());
    if (parameter.isEmpty())
        parameter = VorlynUtilities::startParameterValue(QStringLiteral("-l"), QString());
    if (!parameter.isEmpty()) {
        parameter = parameter.toLower();
        parameter.replace(QLatin1Char('-'), QLatin1Char('_'));
        parameter.replace(QLatin1Char(':'), QLatin1Char('_'));
        QLocale locale(parameter);
        if (locale.language() == QLocale::C)
            locale = localeForLcid(parameter.toUInt(), QLocale::c()); // 0 when it is no number
        if (locale.language() != QLocale::C)
            language = lcidForLocale(locale, language);
    }
    // A language forced by the start parameter is used without being stored.
    setCurrent(language, language != base);
}

void VLanguage::loadTranslationFiles(unsigned int lcid)
{
    std::vector<std::unique_ptr<QTranslator>> &installed = vlanguageInstalledTranslators();
    for (const std::unique_ptr<QTranslator> &translator : installed)
        QCoreApplication::removeTranslator(translator.get());
    installed.clear();

    const QString full = localeForLcid(lcid, QLocale()).name().toLower();
    const QString main = localeForLcid(ascertainMainCultureLcid(lcid), QLocale()).name().toLower();
    const QString lang = full.contains(QLatin1Char('_')) ? full.section(QLatin1Char('_'), 0, 0)
                                                         : QStringLiteral("en");

    struct Choice
    {
        int priority = -1;
        QString fileName;
    };
    QMap<QString, Choice> choices; // by module, in ascending order of its name
    const QString folder = VDir::translationsPath(false);
    for (const QString &fileName : vlanguageTranslationFiles()) {
        QString module, locale, language;
        if (!vlanguageSplitTranslationFile(fileName, &module, &locale, &language))
            continue;
        // The last test that holds decides: the user's own locale beats its main culture, which
        // beats the bare language, which beats English.
        int priority = -1;
        if (language == QLatin1String("en"))
            priority = 10;
        if (locale == QLatin1String("en_gb"))
            priority = 20;
        if (locale == QLatin1String("en"))
            priority = 30;
        if (locale == QLatin1String("en_us"))
            priority = 40;
        if (language == lang)
            priority = 50;
        if (locale == main)
            priority = 60;
        if (locale == lang)
            priority = 70;
        if (locale == full)
            priority = 80;
        Choice &choice = choices[module];
        if (priority > choice.priority) {
            choice.priority = priority;
            choice.fileName = fileName;
        }
    }

    for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
        if (it->priority < 0)
            continue;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(it->fileName, folder)) {
            VDEBUG("core") << "Cannot load translation file" << it->fileName;
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        installed.push_back(std::move(translator));
    }
}

void VLanguage::initializeLcidToIsoMaps()
{
    if (s_lcidToIsoMap && s_isoToLcidMap)
        return;
    s_lcidToIsoMap = std::make_unique<QMultiMap<unsigned int, QString>>();
    s_isoToLcidMap = std::make_unique<QMultiMap<QString, unsigned int>>();
    for (const VLanguageTagRow &row : vlanguageTags) {
        const QString tag = QString::fromLatin1(row.tag);
        claimLcidToIso(row.lcid, tag);
        claimIsoToLcid(tag, row.lcid);
    }
}

void VLanguage::claimLcidToIso(unsigned int lcid, const QString &tag)
{
    if (!s_lcidToIsoMap->contains(lcid, tag))
        s_lcidToIsoMap->insert(lcid, tag);
}

void VLanguage::claimIsoToLcid(const QString &tag, unsigned int lcid)
{
    if (!s_isoToLcidMap->contains(tag, lcid))
        s_isoToLcidMap->insert(tag, lcid);
}

QStringList VLanguage::translateLcidToIsos(unsigned int lcid)
{
    initializeLcidToIsoMaps();
    // Most recently claimed first. Linux offers no ISO names for other LCIDs, so an LCID outside
    // the built-in table has no tags.
    return s_lcidToIsoMap->values(lcid);
}

unsigned int VLanguage::translateIsoToLcid(
    const QString &tag, unsigned int fallback, bool anyVariant)
{
    initializeLcidToIsoMaps();
    auto firstKnown = [](const QList<unsigned int> &candidates, unsigned int *found) {
        for (unsigned int candidate : candidates) {
            if (s_languagesNameHash.contains(candidate)) {
                *found = candidate;
                return true;
            }
        }
        return false;
    };

    QList<unsigned int> candidates = s_isoToLcidMap->values(tag);
    unsigned int found = 0;
    if (firstKnown(candidates, &found))
        return found;
    if (!tag.contains(QLatin1Char('-'))) {
        // "de" also stands for "de-de".
        candidates += s_isoToLcidMap->values(tag + QLatin1Char('-') + tag);
        if (firstKnown(candidates, &found))
            return found;
    }
    if (anyVariant && !s_languagesNameHash.isEmpty()) {
        const QString wanted = tag.section(QLatin1Char('-'), 0, 0);
        for (auto it = s_languagesNameHash.cbegin(); it != s_languagesNameHash.cend(); ++it) {
            const QStringList tags = translateLcidToIsos(it.key());
            for (const QString &known : tags) {
                if (known.section(QLatin1Char('-'), 0, 0) == wanted)
                    return it.key();
            }
        }
    }
    return candidates.isEmpty() ? fallback : candidates.first();
}

} // namespace vorlyn
