#ifndef VORLYN_VPROFILEPHONEEDIT_H
#define VORLYN_VPROFILEPHONEEDIT_H

#include "vchanneleditvalues.h"
#include "vchannelinterface.h"
#include "vorlynapp_export.h"
#include "vphoneedit.h"

namespace vorlyn {

/*
 * The phone-number edit for one phone channel of a contact. It follows the same rules as
 * VChannelLineEdit, except that a typed private number is kept in the phone parser's normalised
 * form (the comparison with the published number uses the text as typed). GUI thread only.
 */
class VORLYNAPP_EXPORT VProfilePhoneEdit : public VPhoneEdit, public VChannelInterface
{
    Q_OBJECT
    Q_INTERFACES(vorlyn::VChannelInterface)
    Q_PROPERTY(bool attention READ attention WRITE setAttention)
    Q_PROPERTY(QString newPrivate READ newPrivate WRITE setNewPrivate)
    Q_PROPERTY(QString oldPrivate READ oldPrivate)
    Q_PROPERTY(QString global READ global WRITE setGlobal)

public:
    // The parent is required, as for every phone edit.
    explicit VProfilePhoneEdit(QWidget *parent);
    ~VProfilePhoneEdit() override;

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
