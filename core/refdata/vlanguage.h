#ifndef VORLYN_VLANGUAGE_H
#define VORLYN_VLANGUAGE_H

#include "vcore_export.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <memory>

namespace vorlyn {

/*
 * Handle on one language: only its Windows language id (LCID; 0 for none). Names and server ids
 * come from process-wide tables that the server reference-data cache (VBaseData) feeds; built in
 * are the table between LCIDs and language tags ("de", "de-at"), the languages' own names and the
 * fallback of server ids.
 *
 * VLanguage also owns the program's current language: setting it changes Qt's default locale,
 * replaces the installed translation files (one per module, from the "translations" folder) and
 * notifies VLanguageSignalMapper. Everything here runs on the GUI thread; nothing locks.
 */
class VCORE_EXPORT VLanguage
{
public:
    VLanguage(unsigned int lcid = 0); // NOLINT: implicit by design, ids convert to languages
    VLanguage(const VLanguage &other) = default;
    VLanguage &operator=(const VLanguage &other) = default;
    virtual ~VLanguage();

    unsigned int id() const { return m_id; }
    operator unsigned int() const { return m_id; } // NOLINT: implicit by design
    bool isValid() const { return m_id != 0; }

    QString name() const;
    QString nativeName() const;
    quint16 serverId() const;
    QString langIsoCode() const;
    QString countryIsoCode() const;
    QLocale locale() const;

    static VLanguage current();
    static void setCurrent(unsigned int lcid, bool temporary);
    // Never stores the choice.
    static void setCurrent(VLanguage language);
    static QList<VLanguage> all();
    static QString languageListToString(const QList<VLanguage> &list, const QString &separator);
    static QLocale localeForLcid(unsigned int lcid, QLocale fallback);
    static unsigned int lcidForLocale(const QLocale &locale, unsigned int fallback);
    static unsigned int extractLanguageLcid(unsigned int lcid) { return lcid & ~0xfc00u; }
    static unsigned int ascertainMainCultureLcid(unsigned int lcid)
    {
        return extractLanguageLcid(lcid) + 0x400u;
    }

private:
    // The server reference-data cache feeds the tables and chooses the start language.
    friend class VBaseData;
    friend class VLanguagesModel;

    static void provideData(
        QHash<unsigned int, QString> names, QHash<unsigned int, quint16> serverIds);
    static void init(bool useSignedInUser);
    static void loadTranslationFiles(unsigned int lcid);
    static void initializeLcidToIsoMaps();
    static void claimLcidToIso(unsigned int lcid, const QString &tag);
    static void claimIsoToLcid(const QString &tag, unsigned int lcid);
    static QStringList translateLcidToIsos(unsigned int lcid);
    static unsigned int translateIsoToLcid(
        const QString &tag, unsigned int fallback, bool anyVariant);

    static QHash<unsigned int, QString> s_languagesNameHash;
    static QHash<unsigned int, quint16> s_languagesServerIdHash;
    static std::unique_ptr<QMultiMap<unsigned int, QString>> s_lcidToIsoMap;
    static std::unique_ptr<QMultiMap<QString, unsigned int>> s_isoToLcidMap;
    static unsigned int s_currentLanguageId;

    unsigned int m_id;
};

using VLanguageList = QList<VLanguage>;

} // namespace vorlyn

#endif
