#ifndef VORLYN_VCOUNTRY_H
#define VORLYN_VCOUNTRY_H

#include "vcore_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * Handle on one country: only the country's id in the server's numbering (-1 for none). Every
 * answer comes from process-wide tables that the server reference-data cache (VBaseData) feeds;
 * until it has done so the tables are empty. Built in are only the European Union members, the
 * country-to-currency table and the starting current country.
 *
 * The tables are fed and read on the GUI thread; nothing here locks.
 */
class VCORE_EXPORT VCountry
{
public:
    VCountry(int id = -1); // NOLINT: implicit by design, ids convert to countries
    VCountry(const VCountry &other) = default;
    VCountry &operator=(const VCountry &other) = default;
    virtual ~VCountry();

    int id() const { return m_id; }
    operator int() const { return m_id; } // NOLINT: implicit by design
    bool isValid() const { return m_id >= 0; }

    static VCountry current();

    QString name() const;
    QString isoCode() const;
    QString countryCode() const;
    QString nationalPrefix() const;
    QString internationalPrefix() const;
    bool canSendSmsTo() const;
    bool isMemberOfEuropeanUnion() const;
    QString currencyCode() const;

    static VCountry fromIsoCode(const QString &code);
    static QList<VCountry> all();

    friend bool operator==(const VCountry &a, const VCountry &b) { return a.m_id == b.m_id; }
    friend bool operator!=(const VCountry &a, const VCountry &b) { return a.m_id != b.m_id; }

private:
    // Only the server reference-data cache feeds the tables and sets the current country.
    friend class VBaseData;

    static void setCurrent(int id);
    static void setCurrent(const VCountry &country);
    static void provideData(const QHash<int, QString> &names, const QHash<int, QString> &isoCodes);
    static void provideData2(const QHash<QString, QString> &countryCodes,
        const QHash<QString, QString> &nationalPrefixes,
        const QHash<QString, QString> &internationalPrefixes);
    static void provideData3(const QStringList &smsCountryCodes);

    static QHash<int, QString> s_countriesNameHash;
    static QHash<int, QString> s_countriesIsoCodeHash;
    static QHash<QString, QString> s_countryCodeHash;
    static QHash<QString, QString> s_nationalPrefixHash;
    static QHash<QString, QString> s_internationalPrefixHash;
    static QStringList s_smsCountryCodeList;
    static QStringList s_memberOfUnitedStatesOfEuropeList;
    static QHash<QString, QString> s_currencyCodeHash;
    static qint32 s_currentCountryId;

    qint32 m_id;
};

inline size_t qHash(const VCountry &country, size_t seed = 0) noexcept
{
    return ::qHash(country.id(), seed);
}

} // namespace vorlyn

#endif
