#ifndef VORLYN_VTHUNDERBIRDDNDHANDLER_H
#define VORLYN_VTHUNDERBIRDDNDHANDLER_H

#include "vabstractdndhandler.h"

namespace vorlyn {

/*
 * An address dragged out of Thunderbird: the drag carries "text/x-moz-address" data beside a
 * plain text "Name <address>" or a bare address. GUI thread only.
 */
class GUI_EXPORT VThunderbirdDndHandler : public VAbstractDndHandler
{
public:
    VThunderbirdDndHandler() = default;

    void setMimeData(const QMimeData *data) override;
    bool canHandle() override;
    DragDropType type() const override { return ThunderbirdDragDrop; }
    QString sourceTag() const override { return QStringLiteral("Thunderbird"); }
    bool readContents() override;
    QStringList names() const override { return { m_name }; }
    QStringList emails() const override { return { m_email }; }
    void clear() override;
    bool isEmpty() const override { return m_name.isEmpty() && m_email.isEmpty(); }
    bool isValid() const override { return m_valid; }
    int count() const override { return isEmpty() ? 0 : 1; }
    VContactList contacts() override;

private:
    const QMimeData *m_mimeData = nullptr;
    QString m_text;
    QString m_name;
    QString m_email;
    bool m_valid = false;
};

} // namespace vorlyn

#endif
