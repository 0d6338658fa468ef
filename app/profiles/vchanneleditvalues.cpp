#include "vchanneleditvalues.h"

#include "vprofiletooltip.h"

#include <QLineEdit>

namespace vorlyn {

VChannelEditValues::VChannelEditValues(QLineEdit *edit, Normalizer normalize)
    : m_edit(edit)
    , m_normalize(std::move(normalize))
{
    follow();
}

VChannelEditValues::~VChannelEditValues()
{
    QObject::disconnect(m_textConnection);
}

void VChannelEditValues::follow()
{
    m_textConnection = QObject::connect(m_edit, &QLineEdit::textChanged, m_edit,
        [this](const QString &text) { setPrivateText(text); });
}

// Shows a text that is no edit of the user's.
void VChannelEditValues::showText(const QString &text)
{
    QObject::disconnect(m_textConnection);
    m_edit->setText(text);
    follow();
}

void VChannelEditValues::setPrivateText(const QString &text)
{
    if (text.isEmpty()) {
        m_newPrivate.clear();
        showText(m_global);
    } else if (text == m_global) {
        m_newPrivate.clear();
    } else {
        m_newPrivate = m_normalize ? m_normalize(text) : text;
    }
    updateAttention();
}

void VChannelEditValues::updateAttention()
{
    if (m_attention)
        VProfileToolTip::markPrivate(m_edit, !m_newPrivate.isEmpty(), m_global);
}

void VChannelEditValues::acceptNewPrivate()
{
    m_oldPrivate = m_newPrivate;
}

void VChannelEditValues::setGlobal(const QString &text)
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

void VChannelEditValues::setNewPrivate(const QString &text)
{
    m_oldPrivate = text;
    if (!text.isEmpty())
        m_edit->setText(text);
}

void VChannelEditValues::reset()
{
    QObject::disconnect(m_textConnection);
    m_global.clear();
    m_oldPrivate.clear();
    m_newPrivate.clear();
    m_edit->setText(QString());
    VProfileToolTip::markPrivate(m_edit, false, QString());
    follow();
}

} // namespace vorlyn
