#ifndef VORLYN_VCHANNELLINEEDIT_H
#define VORLYN_VCHANNELLINEEDIT_H

#include "vchanneleditvalues.h"
#include "vchannelinterface.h"
#include "vorlynapp_export.h"

#include <QLineEdit>

namespace vorlyn {

/*
 * A line edit for one channel id of a contact (an e-mail address and the like). It shows the
 * private id over the published one; what the user types becomes the private id unless it is
 * empty (the published id comes back) or equal to the published id. While a private id is set
 * the edit carries the style's attention mark and a tool tip that names the published id.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VChannelLineEdit : public QLineEdit, public VChannelInterface
{
    Q_OBJECT
    Q_INTERFACES(vorlyn::VChannelInterface)

public:
    explicit VChannelLineEdit(QWidget *parent = nullptr);
    ~VChannelLineEdit() override;

    QString global() const override { return m_values.global(); }
    QString newPrivate() const override { return m_values.newPrivate(); }
    QString oldPrivate() const override { return m_values.oldPrivate(); }
    void acceptNewPrivate() override;
    void setGlobal(const QString &text) override;
    void setNewPrivate(const QString &text) override;

    // Forgets all three values and empties the edit.
    void reset();
    bool attention() const { return m_values.attention(); }
    // Takes effect at the next change.
    void setAttention(bool on) { m_values.setAttention(on); }

private:
    VChannelEditValues m_values;
};

} // namespace vorlyn

#endif
