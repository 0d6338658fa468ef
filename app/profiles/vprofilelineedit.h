#ifndef VORLYN_VPROFILELINEEDIT_H
#define VORLYN_VPROFILELINEEDIT_H

#include "vo.h"
#include "vorlynapp_export.h"

#include <QLineEdit>

namespace vorlyn {

/*
 * A line edit for one text value of a contact in the address book. It shows the private value
 * over the published (global) one; what the user types becomes the private value unless it is
 * empty (the published value comes back at once) or equal to the published value. While a
 * private value is shown and the hint is enabled, the edit carries the style's attention mark
 * and a tool tip that names the published value. GUI thread only.
 */
class VORLYNAPP_EXPORT VProfileLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit VProfileLineEdit(QWidget *parent = nullptr);
    ~VProfileLineEdit() override;

    // The private value to save; empty when the published value is shown.
    QString privateText() const { return m_privateText; }
    // Forgets both values and empties the edit (another contact is about to be shown).
    void clearValues();
    // Takes effect at the next value change.
    void setOriginalDataHintEnabled(bool on) { m_hintEnabled = on; }

public Q_SLOTS:
    // A value of the contact in its scope: global, or else private.
    void setText(const QString &text, Vo::ContactValueType type);

private Q_SLOTS:
    void setPrivateText(const QString &text);

private:
    void showText(const QString &text);
    void updateHint();

    QString m_privateText;
    QString m_globalText;
    bool m_hintEnabled = true;
    QMetaObject::Connection m_textConnection;
};

} // namespace vorlyn

#endif
