#ifndef VORLYN_VABSTRACTDNDHANDLER_H
#define VORLYN_VABSTRACTDNDHANDLER_H

#include "gui_export.h"
#include "vcontactlist.h"

#include <QString>
#include <QStringList>

class QMimeData;

namespace vorlyn {

/*
 * One kind of data that other programs drag onto the contact views (mail clients' contacts
 * and addresses, plain text). VDndEventHandler hands every drag to its handlers in turn; the
 * one that recognises and reads it stands for the drag until the next one begins, and its
 * contacts() are what a drop brings into the contact store. The mime-data pointer a handler
 * keeps is only valid while the drag that set it lasts. GUI thread only.
 */
class GUI_EXPORT VAbstractDndHandler
{
public:
    enum DragDropType {
        UnknownDragDrop = 0,
        OutlookContactDragDrop = 1,
        OutlookMailDragDrop = 2,
        ThunderbirdDragDrop = 6,
        PlaintextDragDrop = 8
    };

    VAbstractDndHandler() = default;
    VAbstractDndHandler(const VAbstractDndHandler &) = delete;
    VAbstractDndHandler &operator=(const VAbstractDndHandler &) = delete;
    virtual ~VAbstractDndHandler();

    // Remembers the drag's data and forgets what was read before.
    virtual void setMimeData(const QMimeData *data) = 0;
    // The drag carries the formats this handler reads.
    virtual bool canHandle() = 0;
    virtual DragDropType type() const = 0;
    // The tag naming the program the data came from; empty for none.
    virtual QString sourceTag() const = 0;
    // Reads the data; true when it yields something usable.
    virtual bool readContents() = 0;
    virtual QStringList names() const = 0;
    virtual QStringList emails() const = 0;
    // Forgets the drag's data and everything read.
    virtual void clear() = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isValid() const = 0;
    virtual int count() const = 0;
    // The contacts the drop stands for, looked up in the contact store or created there.
    virtual VContactList contacts();

protected:
    // The contact that owns the e-mail address in any account; otherwise a new address-book
    // contact with that nickname and a private e-mail channel of the address.
    static VContact contactForEmailAddress(const QString &name, const QString &email);
};

} // namespace vorlyn

#endif
