#include "vmetaauth.h"

namespace vorlyn {

VMetaAuth::VMetaAuth(const QString &text, bool accepted)
    : m_text(text)
    , m_accepted(accepted)
{ }

} // namespace vorlyn
