#ifndef VORLYN_TESTS_REFERENCEDATAFEED_H
#define VORLYN_TESTS_REFERENCEDATAFEED_H

// The tests stand in for the server reference-data cache of the server-connection library, the
// only class that may feed the country, hobby and language tables. These tests link vcore alone,
// so this is the only definition of the class in the test program.

#include "vcountry.h"
#include "vhobby.h"
#include "vlanguage.h"

#include <QHash>
#include <QStringList>

namespace vorlyn {

class VBaseData
{
public:
    struct Country
    {
        int id;
        QString iso;
        QString name;
        QString code;
        QString nationalPrefix;
        QString internationalPrefix;
    };

    // Feeds all three country tables from one list, as the cache does after a server answer.
    static void feedCountries(const QList<Country> &countries, const QStringList &smsCodes = {})
    {
        QHash<int, QString> names, isoCodes;
        QHash<QString, QString> codes, national, international;
        for (const Country &c : countries) {
            if (!c.name.isNull())
                names.insert(c.id, c.name);
            isoCodes.insert(c.id, c.iso);
            codes.insert(c.iso, c.code);
            national.insert(c.iso, c.nationalPrefix);
            international.insert(c.iso, c.internationalPrefix);
        }
        VCountry::provideData(names, isoCodes);
        VCountry::provideData2(codes, national, international);
        VCountry::provideData3(smsCodes);
    }

    static void provideCountryData(
        const QHash<int, QString> &names, const QHash<int, QString> &isoCodes)
    {
        VCountry::provideData(names, isoCodes);
    }
    static void provideCountryData2(const QHash<QString, QString> &codes,
        const QHash<QString, QString> &national, const QHash<QString, QString> &international)
    {
        VCountry::provideData2(codes, national, international);
    }
    static void provideCountryData3(const QStringList &smsCodes)
    {
        VCountry::provideData3(smsCodes);
    }
    static void setCurrentCountry(int id) { VCountry::setCurrent(id); }

    static void provideHobbies(const QHash<int, QString> &names) { VHobby::provideData(names); }

    static void provideLanguages(const QHash<unsigned int, QString> &names,
        const QHash<unsigned int, quint16> &serverIds = {})
    {
        VLanguage::provideData(names, serverIds);
    }
    static void initLanguage(bool useSignedInUser) { VLanguage::init(useSignedInUser); }
    static QStringList lcidToIsos(unsigned int lcid)
    {
        return VLanguage::translateLcidToIsos(lcid);
    }
    static unsigned int isoToLcid(const QString &tag, unsigned int fallback, bool anyVariant)
    {
        return VLanguage::translateIsoToLcid(tag, fallback, anyVariant);
    }

    static void clearCountries()
    {
        VCountry::provideData({}, {});
        VCountry::provideData2({}, {}, {});
        VCountry::provideData3({});
    }
};

} // namespace vorlyn

#endif
