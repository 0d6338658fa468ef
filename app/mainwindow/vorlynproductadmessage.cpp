#include "vorlynproductadmessage.h"

namespace vorlyn {

VorlynProductAdMessage::VorlynProductAdMessage(
    int id, const QString &text, const QIcon &icon, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_text(text)
    , m_icon(icon)
{ }

VorlynProductAdMessage::~VorlynProductAdMessage() = default;

} // namespace vorlyn
