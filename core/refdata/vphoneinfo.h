#ifndef VORLYN_VPHONEINFO_H
#define VORLYN_VPHONEINFO_H

#include "vcore_export.h"

#include <QString>

namespace vorlyn {

/*
 * The parsed form of what a user typed where a telephone number or a call address is expected:
 * its classification, the normalised number ("+" calling code number) and its dialling form
 * ("00" calling code number), or the user and host of a SIP address. Only VPhoneParser writes
 * one; callers wrap an already normalised number with VPhoneInfo(number).
 */
class VCORE_EXPORT VPhoneInfo
{
public:
    enum PhoneType {
        PtUnknown = 0, // neither a telephone number nor an address the parser recognises
        PtPhone = 1,
        PtSip = 2, // a SIP address or a mail-like address
        PtVorlyn = 3, // a numeric VorlynId at the service's SIP host
    };

    VPhoneInfo();
    explicit VPhoneInfo(const QString &number);

    QString input() const { return m_input; }
    PhoneType type() const { return m_type; }
    bool valid() const { return m_valid; }
    bool countryValid() const { return m_countryValid; }
    QString intPrefix() const { return m_intPrefix; }
    QString natPrefix() const { return m_natPrefix; }
    QString countryCode() const { return m_countryCode; }
    QString numberOnly() const { return m_numberOnly; }
    QString numberComplete() const { return m_numberComplete; }
    QString iso() const { return m_iso; }
    QString sipDomain() const { return m_sipDomain; }
    QString sipName() const { return m_sipName; }
    QString toShow() const { return m_toShow; }
    QString parsedNumber() const { return m_parsedNumber; }
    QString toDial() const { return m_toDial; }

private:
    friend class VPhoneParser;

    void setInput(const QString &value) { m_input = value; }
    void setType(PhoneType value) { m_type = value; }
    void setValid(bool value) { m_valid = value; }
    void setCountryValid(bool value) { m_countryValid = value; }
    void setIntPrefix(const QString &value) { m_intPrefix = value; }
    void setNatPrefix(const QString &value) { m_natPrefix = value; }
    void setCountryCode(const QString &value) { m_countryCode = value; }
    void setNumberOnly(const QString &value) { m_numberOnly = value; }
    void setNumberComplete(const QString &value) { m_numberComplete = value; }
    void setIso(const QString &value) { m_iso = value; }
    void setSipDomain(const QString &value) { m_sipDomain = value; }
    void setSipName(const QString &value) { m_sipName = value; }
    void setToShow(const QString &value) { m_toShow = value; }
    void setParsedNumber(const QString &value) { m_parsedNumber = value; }
    void setToDial(const QString &value) { m_toDial = value; }

    QString m_input;
    PhoneType m_type = PtUnknown;
    bool m_valid = false;
    bool m_countryValid = false;
    QString m_intPrefix;
    QString m_natPrefix;
    QString m_countryCode;
    QString m_numberOnly;
    QString m_numberComplete;
    QString m_iso; // nothing fills it
    QString m_sipDomain;
    QString m_sipName;
    QString m_toShow;
    QString m_parsedNumber;
    QString m_toDial;
};

} // namespace vorlyn

#endif
