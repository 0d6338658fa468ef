#include "vchannellineedit.h"

#include "vfont.h"
#include "vprofiletooltip.h"
#include "vstyle.h"

namespace vorlyn {

VChannelLineEdit::VChannelLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    VFont::adapt(this, VFont::Bodytext);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VChannelLineEdit::setPrivateText);
}

VChannelLineEdit::~VChannelLineEdit() = default;

// Shows a text that is no edit of the user's.
void VChannelLineEdit::showText(const QString &text)
{
    disconnect(m_textConnection);
    setText(text);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VChannelLineEdit::setPrivateText);
}

void VChannelLineEdit::setPrivateText(const QString &text)
{
    if (text.isEmpty()) {
        m_newPrivate.clear();
        showText(m_global);
    } else if (text == m_global) {
        m_newPrivate.clear();
    } else {
        m_newPrivate = text;
    }
    updateAttention();
}

void VChannelLineEdit::updateAttention()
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

void VChannelLineEdit::acceptNewPrivate()
{
    m_oldPrivate = m_newPrivate;
}

void VChannelLineEdit::setGlobal(const QString &text)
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

void VChannelLineEdit::setNewPrivate(const QString &text)
{
    m_oldPrivate = text;
    if (!text.isEmpty())
        setText(text);
}

void VChannelLineEdit::reset()
{
    disconnect(m_textConnection);
    m_global.clear();
    m_oldPrivate.clear();
    m_newPrivate.clear();
    setText(QString());
    VStyle::drawAttentionToWidget(this, false);
    setToolTip(QString());
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VChannelLineEdit::setPrivateText);
}

} // namespace vorlyn
