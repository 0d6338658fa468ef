#include "vcountry.h"

#include "vcountrysignalmapper.h"

namespace vorlyn {

QHash<int, QString> VCountry::s_countriesNameHash;
QHash<int, QString> VCountry::s_countriesIsoCodeHash;
QHash<QString, QString> VCountry::s_countryCodeHash;
QHash<QString, QString> VCountry::s_nationalPrefixHash;
QHash<QString, QString> VCountry::s_internationalPrefixHash;
QStringList VCountry::s_smsCountryCodeList;
QStringList VCountry::s_memberOfUnitedStatesOfEuropeList;
QHash<QString, QString> VCountry::s_currencyCodeHash;
// The same fallback id that the reference-data cache uses when it knows nothing better.
qint32 VCountry::s_currentCountryId = 230;

namespace {

// Currencies shared by several countries: the currency, then the ISO codes of its countries.
const char *const vcountrySharedCurrencies[][2] = {
    { "EUR",
        "AD AT BE CY DE ES FI FR FX GF GP GR IE IT LU MC MQ MT NL PM PT RE SI SK SM TF VA YT" },
    { "USD", "AS EC FM GU MH MP PR PW SV TC UM US VG VI" },
    { "XAF", "BF BJ CF CG CI CM GA GQ TD TG" },
    { "AUD", "AU CC CX HM KI NF NR TV" },
    { "XCD", "AG AI DM GD KN LC MS VC" },
    { "NZD", "CK NU NZ PN TK" },
    { "NOK", "AQ BV NO SJ" },
    { "XOF", "GW ML NE SN" },
    { "DKK", "DK FO GL" },
    { "GBP", "GB GS IO" },
    { "XPF", "NC PF WF" },
    { "CHF", "CH LI" },
    { "MAD", "EH MA" },
};

// Countries with a currency of their own, as "country:currency". The codes are those the
// server's country list used when the table was made (older ones such as AFA or ROL included).
const char vcountryOwnCurrencies[]
    = "AE:AED AF:AFA AL:ALL AM:AMD AN:ANG AO:AOA AR:ARS AW:AWG AZ:AZM BA:BAM BB:BBD BD:BDT BG:BGL "
      "BH:BHD BI:BIF BM:BMD BN:BND BO:BOB BR:BRL BS:BSD BT:BTN BW:BWP BY:BYR BZ:BZD CA:CAD CL:CLF "
      "CN:CNY CO:COP CR:CRC CS:RSD CU:CUP CV:CVE CZ:CZK DJ:DJF DO:DOP DZ:DZD EE:EEK EG:EGP ER:ERN "
      "ET:ETB FJ:FJD FK:FKP GE:GEL GH:GHC GI:GIP GM:GMD GN:GNF GT:GTQ GY:GYD HK:HKD HN:HNL HR:HRK "
      "HT:HTG HU:HUF ID:IDR IL:ILS IN:INR IQ:IQD IR:IRR IS:ISK JM:JMD JO:JOD JP:JPY KE:KES KG:KGS "
      "KH:KHR KM:KMF KP:KPW KR:KRW KW:KWD KY:KYD KZ:KZT LA:LAK LB:LBP LK:LKR LR:LRD LS:LSL LT:LTL "
      "LV:LVL LY:LYD MD:MDL MG:MGF MK:MKD MM:MMK MN:MNT MO:MOP MR:MRO MU:MUR MV:MVR MW:MWK MX:MXN "
      "MY:MYR MZ:MZM NA:NAD NG:NGN NI:NIC NP:NPR OM:OMR PA:PAB PE:PEN PG:PGK PH:PHP PK:PKR PL:PLN "
      "PY:PYG QA:QAR RO:ROL RU:RUB RW:RWF SA:SAR SB:SBD SC:SCR SD:SDG SE:SEK SG:SGD SH:SHP SL:SLL "
      "SO:SOS SR:SRG ST:STD SU:SUR SY:SYP SZ:SZL TH:THB TJ:TJR TM:TMM TN:TND TO:TOP TP:TPE TR:TRY "
      "TT:TTD TW:TWD TZ:TZS UA:UAH UG:UGS UY:UYU UZ:UZS VE:VEF VN:VND VU:VUV WS:WST YE:YER ZA:ZAR "
      "ZM:ZMK ZW:ZWD";

const char vcountryEuropeanUnion[]
    = "BE BG CZ DK DE EE IE GR ES FR IT CY LV LT LU HU MT NL AT PL PT "
      "RO SI SK FI SE GB";

} // namespace

VCountry::VCountry(int id)
    : m_id(id)
{ }

VCountry::~VCountry() = default;

VCountry VCountry::current()
{
    return VCountry(s_currentCountryId);
}

void VCountry::setCurrent(int id)
{
    if (id != s_currentCountryId)
        s_currentCountryId = id;
}

void VCountry::setCurrent(const VCountry &country)
{
    setCurrent(country.id());
}

QString VCountry::name() const
{
    return s_countriesNameHash.value(m_id);
}

QString VCountry::isoCode() const
{
    return s_countriesIsoCodeHash.value(m_id);
}

QString VCountry::countryCode() const
{
    return s_countryCodeHash.value(isoCode());
}

QString VCountry::nationalPrefix() const
{
    return s_nationalPrefixHash.value(isoCode());
}

QString VCountry::internationalPrefix() const
{
    return s_internationalPrefixHash.value(isoCode());
}

bool VCountry::canSendSmsTo() const
{
    return s_smsCountryCodeList.contains(countryCode(), Qt::CaseSensitive);
}

bool VCountry::isMemberOfEuropeanUnion() const
{
    if (s_memberOfUnitedStatesOfEuropeList.isEmpty()) {
        s_memberOfUnitedStatesOfEuropeList
            = QString::fromLatin1(vcountryEuropeanUnion).split(QLatin1Char(' '));
    }
    return s_memberOfUnitedStatesOfEuropeList.contains(isoCode(), Qt::CaseInsensitive);
}

QString VCountry::currencyCode() const
{
    if (s_currencyCodeHash.isEmpty()) {
        for (const auto &row : vcountrySharedCurrencies) {
            const QString currency = QString::fromLatin1(row[0]);
            const QStringList countries = QString::fromLatin1(row[1]).split(QLatin1Char(' '));
            for (const QString &country : countries)
                s_currencyCodeHash.insert(country, currency);
        }
        const QStringList pairs
            = QString::fromLatin1(vcountryOwnCurrencies).split(QLatin1Char(' '));
        for (const QString &pair : pairs)
            s_currencyCodeHash.insert(pair.left(2), pair.mid(3));
    }
    return s_currencyCodeHash.value(isoCode(), QStringLiteral("EUR")).toUpper();
}

VCountry VCountry::fromIsoCode(const QString &code)
{
    // An empty code names no country, even where the server sent a country without code.
    if (code.isEmpty())
        return VCountry();
    int id = s_countriesIsoCodeHash.key(code.toUpper(), -1);
    if (id < 0)
        id = s_countriesIsoCodeHash.key(code.toLower(), -1);
    return VCountry(id);
}

QList<VCountry> VCountry::all()
{
    QList<VCountry> countries;
    countries.reserve(s_countriesNameHash.size());
    for (auto it = s_countriesNameHash.cbegin(); it != s_countriesNameHash.cend(); ++it)
        countries.append(VCountry(it.key()));
    return countries;
}

void VCountry::provideData(const QHash<int, QString> &names, const QHash<int, QString> &isoCodes)
{
    s_countriesNameHash = names;
    s_countriesIsoCodeHash = isoCodes;
    Q_EMIT VCountrySignalMapper::instance()->signalOnAllCountriesChanged();
}

void VCountry::provideData2(const QHash<QString, QString> &countryCodes,
    const QHash<QString, QString> &nationalPrefixes,
    const QHash<QString, QString> &internationalPrefixes)
{
    s_countryCodeHash = countryCodes;
    s_nationalPrefixHash = nationalPrefixes;
    s_internationalPrefixHash = internationalPrefixes;
    Q_EMIT VCountrySignalMapper::instance()->signalOnAllCountriesChanged();
}

void VCountry::provideData3(const QStringList &smsCountryCodes)
{
    s_smsCountryCodeList = smsCountryCodes;
    Q_EMIT VCountrySignalMapper::instance()->signalOnAllCountriesChanged();
}

} // namespace vorlyn
