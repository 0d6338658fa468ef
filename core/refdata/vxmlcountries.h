#ifndef VORLYN_VXMLCOUNTRIES_H
#define VORLYN_VXMLCOUNTRIES_H

#include "vcore_export.h"

#include <QList>
#include <QString>

#include <memory>

class QFile;
class QXmlStreamReader;

namespace vorlyn {

// One record of "countries.xml": the texts of the elements "ISO", "code", "iprefix", "nprefix"
// and "name" of one "item".
struct VCORE_EXPORT VXmlCountryItem
{
    QString iso;
    QString code;
    QString iprefix;
    QString nprefix;
    QString name;
};

/*
 * Reads "countries.xml" in the program's folder: the list of all records, and the record whose
 * calling code begins a phone number (international form without exit prefix or plus sign; the
 * longest code wins). Records are grouped in elements "_<first digit of the code>", so a phone
 * lookup reads only the number's group. Every pass reads the file from its beginning; only the
 * full list is kept. Used from one thread at a time.
 */
class VCORE_EXPORT VXmlCountries
{
public:
    VXmlCountries();
    virtual ~VXmlCountries();

    VXmlCountries(const VXmlCountries &) = delete;
    VXmlCountries &operator=(const VXmlCountries &) = delete;

    // The object's own list, read on the first call only; the records belong to the object.
    const QList<VXmlCountryItem *> &getAllItems();
    // The record of the longest calling code that begins phone, or null; the caller owns it.
    std::unique_ptr<VXmlCountryItem> getItemFromPhone(const QString &phone);
    // Lookup by ISO code is not offered: always null.
    std::unique_ptr<VXmlCountryItem> getItemFromISO(const QString &iso);

private:
    void readAllItems();
    bool readItem(VXmlCountryItem *item);
    static bool checkForPhone(const VXmlCountryItem *item, const QString &phone);
    bool startPass();
    void endPass();

    std::unique_ptr<QXmlStreamReader> m_reader;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QList<VXmlCountryItem *>> m_items;
};

} // namespace vorlyn

#endif
