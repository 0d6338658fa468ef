#ifndef VORLYN_VCONTACTFILTERPOPUPITEM_H
#define VORLYN_VCONTACTFILTERPOPUPITEM_H

#include "gui_export.h"
#include "vcontact.h"

#include <QExplicitlySharedDataPointer>
#include <QStringList>

namespace vorlyn {

class VContactFilterPopupItemData;

/*
 * One result row of the contact filter popup: a contact with the values the filter matches
 * against (nickname, forename, surname and e-mail addresses). Copies share one record, so a
 * contact read once is read for every search that lists it. The values come from the store on
 * first use and again once the reload interval (45 s) has passed since the last load; an item
 * of an invalid contact loads nothing. GUI thread only.
 */
class GUI_EXPORT VContactFilterPopupItem
{
public:
    VContactFilterPopupItem();
    explicit VContactFilterPopupItem(const VContact &contact);
    VContactFilterPopupItem(const VContactFilterPopupItem &other);
    VContactFilterPopupItem &operator=(const VContactFilterPopupItem &other);
    ~VContactFilterPopupItem();

    VContact contact() const;
    bool isValid() const;

    QString nickname() const;
    QString forename() const;
    QString surname() const;
    QStringList emailAddresses() const;

    // How long loaded values count as fresh, in milliseconds (45000 unless changed); applies to
    // every item of the process.
    static int reloadInterval();
    static void setReloadInterval(int milliseconds);

    friend bool operator==(const VContactFilterPopupItem &a, const VContactFilterPopupItem &b)
    {
        return a.contact().toLocalId() == b.contact().toLocalId();
    }
    friend bool operator!=(const VContactFilterPopupItem &a, const VContactFilterPopupItem &b)
    {
        return !(a == b);
    }

private:
    void ensureLoaded() const;

    QExplicitlySharedDataPointer<VContactFilterPopupItemData> d;
};

} // namespace vorlyn

#endif
