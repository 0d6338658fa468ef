#ifndef VORLYN_VOUTLOOKDNDHANDLER_H
#define VORLYN_VOUTLOOKDNDHANDLER_H

#include "vabstractdndhandler.h"

#include <QMap>
#include <QVariant>

namespace vorlyn {

struct VMapiPropertyValue;

/*
 * A single item dragged out of Outlook (a contact, a mail or another item). The drag offers
 * the formats "RenPrivateSourceFolder", "RenPrivateMessages", "FileGroupDescriptor" and
 * "FileContents"; the item's message is read through the platform's message source (VMapi,
 * VMapiSource) and its text properties become a contact of the store: the contact that already
 * owns one of its e-mail addresses, or a new one, with the item's addresses and telephone
 * numbers as channels and its names, company and postal addresses as profile values. Where
 * the message library is missing a recognised drag is refused as a whole. GUI thread only.
 */
class GUI_EXPORT VOutlookDndHandler : public VAbstractDndHandler
{
public:
    // Property tag to text, ascending by tag.
    using PropertyMap = QMap<quint32, QVariant>;

    VOutlookDndHandler() = default;

    void setMimeData(const QMimeData *data) override;
    bool canHandle() override;
    DragDropType type() const override { return DragDropType(m_type); }
    QString sourceTag() const override { return QStringLiteral("Outlook"); }
    bool readContents() override;
    QStringList names() const override { return m_names; }
    QStringList emails() const override { return m_emails; }
    void clear() override;
    bool isEmpty() const override;
    bool isValid() const override { return m_valid; }
    int count() const override { return int(m_itemNames.size()); }
    VContactList contacts() override;

    // The properties read per item name.
    QMap<QString, PropertyMap> items() const { return m_items; }

private:
    bool readFileGroupDescriptor();
    bool readMessages();
    bool storeProperties(const QList<VMapiPropertyValue> &values, PropertyMap *map);

    static VContact makeContact(const PropertyMap &properties);
    static bool storeContact(VContact *contact, const PropertyMap &properties);
    static QString displayName(const PropertyMap &properties);
    static bool collectEmailAddresses(const PropertyMap &properties, QStringList *addresses);
    static void mergeEmailAddresses(const VContact &contact, QStringList *addresses);

    const QMimeData *m_mimeData = nullptr;
    QMap<QString, PropertyMap> m_items;
    QStringList m_names;
    QStringList m_emails;
    QStringList m_itemNames;
    int m_type = UnknownDragDrop;
    bool m_valid = false;
};

} // namespace vorlyn

#endif
