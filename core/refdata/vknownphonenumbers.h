#ifndef VORLYN_VKNOWNPHONENUMBERS_H
#define VORLYN_VKNOWNPHONENUMBERS_H

#include "vcontact.h"
#include "vcore_export.h"
#include "vo.h"
#include "vphoneparser.h"

#include <QAtomicPointer>
#include <QHash>
#include <QMutex>
#include <QString>

namespace vorlyn {

class VPhoneInfo;

/*
 * Tells which contact of the per-user store owns a telephone number: the contact with a landline
 * or mobile channel of exactly that number, or, when there is none, a contact made for it on the
 * spot, so that every call partner can be shown, logged and called again like a contact. Numbers
 * compare as texts; callers look up normalised numbers ("+" calling code number).
 *
 * A process-wide singleton; only its creation is guarded. It is used from the GUI thread with
 * the store of a signed-in user open.
 */
class VCORE_EXPORT VKnownPhonenumbers
{
public:
    static VKnownPhonenumbers *instance();
    virtual ~VKnownPhonenumbers();

    VKnownPhonenumbers(const VKnownPhonenumbers &) = delete;
    VKnownPhonenumbers &operator=(const VKnownPhonenumbers &) = delete;

    // Adds the pair unless the number is known already; the first contact keeps the number.
    bool addContact(const QString &number, const VContact &contact);
    // The owner of the number; made, with a channel of the given type, when there is none.
    VContact contactOf(const QString &number, Vo::CommunicationChannelType type);
    VContact contactOf(VPhoneInfo *info);
    // Parses the text first; a text that is no valid number gives the invalid contact.
    VContact contactOfParsed(const QString &text, Vo::CommunicationChannelType type);

private:
    VKnownPhonenumbers();
    void refreshHashMap();

    QHash<QString, VContact> m_map;
    // Holds the current country's dialling rules of the moment the singleton was made.
    VPhoneParser m_parser;

    static QAtomicPointer<VKnownPhonenumbers> m_Instance;
    static QMutex m_Mutex;
};

} // namespace vorlyn

#endif
