#include "vchannellineedit.h"

#include "vfont.h"

namespace vorlyn {

VChannelLineEdit::VChannelLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_values(this)
{
    VFont::adapt(this, VFont::Bodytext);
}

VChannelLineEdit::~VChannelLineEdit() = default;

void VChannelLineEdit::acceptNewPrivate()
{
    m_values.acceptNewPrivate();
}

void VChannelLineEdit::setGlobal(const QString &text)
{
    m_values.setGlobal(text);
}

void VChannelLineEdit::setNewPrivate(const QString &text)
{
    m_values.setNewPrivate(text);
}

void VChannelLineEdit::reset()
{
    m_values.reset();
}

} // namespace vorlyn
