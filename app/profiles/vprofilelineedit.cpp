#include "vprofilelineedit.h"

#include "vfont.h"
#include "vprofiletooltip.h"

namespace vorlyn {

VProfileLineEdit::VProfileLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    VFont::adapt(this, VFont::Bodytext);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfileLineEdit::setPrivateText);
}

VProfileLineEdit::~VProfileLineEdit() = default;

// Shows a text that is no edit of the user's.
void VProfileLineEdit::showText(const QString &text)
{
    disconnect(m_textConnection);
    QLineEdit::setText(text);
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfileLineEdit::setPrivateText);
}

void VProfileLineEdit::setText(const QString &text, Vo::ContactValueType type)
{
    if (type == Vo::ContactGlobalValue) {
        m_globalText = text;
        if (m_privateText.isEmpty() || m_privateText == m_globalText)
            showText(m_globalText);
        if (m_privateText == m_globalText)
            m_privateText.clear();
    } else {
        m_privateText = text;
        if (!text.isEmpty())
            QLineEdit::setText(text);
        // A private value equal to the published one is no private value, also when the edit
        // already showed that text and so did not signal a change.
        if (m_privateText == m_globalText)
            m_privateText.clear();
    }
    updateHint();
}

void VProfileLineEdit::setPrivateText(const QString &text)
{
    m_privateText = text;
    if (m_privateText.isEmpty() || m_privateText == m_globalText) {
        m_privateText.clear();
        showText(m_globalText);
    }
    updateHint();
}

void VProfileLineEdit::updateHint()
{
    if (m_hintEnabled)
        VProfileToolTip::markPrivate(this, !m_privateText.isEmpty(), m_globalText);
}

void VProfileLineEdit::clearValues()
{
    disconnect(m_textConnection);
    m_privateText.clear();
    m_globalText.clear();
    QLineEdit::setText(QString());
    VProfileToolTip::markPrivate(this, false, QString());
    m_textConnection
        = connect(this, &QLineEdit::textChanged, this, &VProfileLineEdit::setPrivateText);
}

} // namespace vorlyn
