#include "vprofilephoneedit.h"

#include "vfont.h"
#include "vprofiletooltip.h"
#include "vstyle.h"

namespace vorlyn {

VProfilePhoneEdit::VProfilePhoneEdit(QWidget *parent)
    : VPhoneEdit(parent)
{
    VFont::adapt(this, VFont::Bodytext);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfilePhoneEdit::setPrivateText);
}

VProfilePhoneEdit::~VProfilePhoneEdit() = default;

// Shows a text that is no edit of the user's.
void VProfilePhoneEdit::showText(const QString &text)
{
    disconnect(m_textConnection);
    setText(text);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfilePhoneEdit::setPrivateText);
}

void VProfilePhoneEdit::setPrivateText(const QString &text)
{
    if (text.isEmpty()) {
        m_newPrivate.clear();
        showText(m_global);
    } else if (text == m_global) {
        m_newPrivate.clear();
    } else {
        m_newPrivate = info().parsedNumber();
    }
    updateAttention();
}

void VProfilePhoneEdit::updateAttention()
{
    if (!m_attention)
        return;
    if (m_newPrivate.isEmpty()) {
        VStyle::drawAttentionToWidget(this, false);
        setToolTip(QString());
        return;
    }
    setToolTip(m_global.isEmpty()
            ? tr("Die Originaldaten des Users sind leer.")
            : VProfileToolTip::originalData(tr("Originaldaten des Users:"), m_global));
    VStyle::drawAttentionToWidget(this, true);
}

void VProfilePhoneEdit::acceptNewPrivate()
{
    m_oldPrivate = m_newPrivate;
}

void VProfilePhoneEdit::setGlobal(const QString &text)
{
    m_global = text;
    if (!m_newPrivate.isEmpty()) {
        // The private value stays on screen, unless the contact now publishes the same; the
        // mark and tool tip follow the new published value.
        if (m_newPrivate == m_global)
            m_newPrivate.clear();
        updateAttention();
        return;
    }
    showText(text);
    updateAttention();
}

void VProfilePhoneEdit::setNewPrivate(const QString &text)
{
    m_oldPrivate = text;
    if (!text.isEmpty())
        setText(text);
}

void VProfilePhoneEdit::reset()
{
    disconnect(m_textConnection);
    m_global.clear();
    m_oldPrivate.clear();
    m_newPrivate.clear();
    setText(QString());
    VStyle::drawAttentionToWidget(this, false);
    setToolTip(QString());
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfilePhoneEdit::setPrivateText);
}

} // namespace vorlyn
