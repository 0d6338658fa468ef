#ifndef VORLYN_VMAPISOURCE_H
#define VORLYN_VMAPISOURCE_H

#include "gui_export.h"

#include <QByteArray>
#include <QList>

class QMimeData;

namespace vorlyn {

// One property of a message as the message library hands it out: the 32-bit property tag
// (its low 16 bits are the value's type) and the value's bytes as stored, UTF-16 in little-
// endian order for Unicode text, 8-bit for other text, zero-terminated or not.
struct VMapiPropertyValue
{
    quint32 tag = 0;
    QByteArray value;
};

/*
 * The platform's way to the messages of a drag out of the mail client: it loads and
 * initialises the message library and opens the message of one dragged item from the drag's
 * data object, reading all of its properties (as Unicode text where the message can give it,
 * otherwise as it is stored). Where no such library exists (Linux) the source answers "not
 * available". Tests put a source of their own in place. GUI thread only.
 */
class GUI_EXPORT VMapiSource
{
public:
    VMapiSource() = default;
    VMapiSource(const VMapiSource &) = delete;
    VMapiSource &operator=(const VMapiSource &) = delete;
    virtual ~VMapiSource();

    // Loads and initialises the library; false when it is not available.
    virtual bool initialize() = 0;
    // Undoes a successful initialize().
    virtual void uninitialize() = 0;
    // The properties of the message of the dragged item at index. False when the drag has no
    // data object, the item's contents cannot be had as a storage, the message does not open
    // or has no properties.
    virtual bool readMessage(const QMimeData *data, int index, QList<VMapiPropertyValue> *values)
        = 0;

    // The source in use: the one set last, else the platform's own.
    static VMapiSource *instance();
    // Puts a source in place (not owned; null goes back to the platform's own).
    static void setInstance(VMapiSource *source);
};

} // namespace vorlyn

#endif
