#include "vprofilephoneedit.h"

#include "vfont.h"

namespace vorlyn {

VProfilePhoneEdit::VProfilePhoneEdit(QWidget *parent)
    : VPhoneEdit(parent)
    // A typed number is kept in its normalised form; the phone edit has parsed it by then.
    , m_values(this, [this](const QString &) { return info().parsedNumber(); })
{
    VFont::adapt(this, VFont::Bodytext);
}

VProfilePhoneEdit::~VProfilePhoneEdit() = default;

void VProfilePhoneEdit::acceptNewPrivate()
{
    m_values.acceptNewPrivate();
}

void VProfilePhoneEdit::setGlobal(const QString &text)
{
    m_values.setGlobal(text);
}

void VProfilePhoneEdit::setNewPrivate(const QString &text)
{
    m_values.setNewPrivate(text);
}

void VProfilePhoneEdit::reset()
{
    m_values.reset();
}

} // namespace vorlyn
