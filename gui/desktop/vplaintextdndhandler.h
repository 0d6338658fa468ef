#ifndef VORLYN_VPLAINTEXTDNDHANDLER_H
#define VORLYN_VPLAINTEXTDNDHANDLER_H

#include "vabstractdndhandler.h"

namespace vorlyn {

/*
 * A plain text from any program that holds one e-mail address, alone, in brackets or after a
 * name. Asked last, so that the mail clients' own handlers win their drags. GUI thread only.
 */
class GUI_EXPORT VPlaintextDndHandler : public VAbstractDndHandler
{
public:
    VPlaintextDndHandler() = default;

    void setMimeData(const QMimeData *data) override;
    bool canHandle() override;
    DragDropType type() const override { return PlaintextDragDrop; }
    QString sourceTag() const override { return QString(); }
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
