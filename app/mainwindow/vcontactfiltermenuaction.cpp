#include "vcontactfiltermenuaction.h"

namespace vorlyn {

VContactFilterMenuAction::VContactFilterMenuAction(QObject *parent, int visibilityFlags)
    : QAction(parent)
    , m_visibilityFlags(visibilityFlags)
{ }

VContactFilterMenuAction::VContactFilterMenuAction(
    const QString &text, int visibilityFlags, QObject *parent)
    : QAction(text, parent)
    , m_visibilityFlags(visibilityFlags)
{ }

VContactFilterMenuAction::VContactFilterMenuAction(
    const QIcon &icon, const QString &text, int visibilityFlags, QObject *parent)
    : QAction(icon, text, parent)
    , m_visibilityFlags(visibilityFlags)
{ }

VContactFilterMenuAction::~VContactFilterMenuAction() = default;

} // namespace vorlyn
