#ifndef VORLYN_VAUTHORIZATIONDIALOGSUPPORT_H
#define VORLYN_VAUTHORIZATIONDIALOGSUPPORT_H

// What the authorization and delete-contact dialogs share: their window placement, the texts
// they write only when they change, the look changes they follow and the removal text that
// keeps the synchronizer from telling the server.

#include "vorlynapp_export.h"

#include <QEvent>
#include <QString>

class QLabel;
class QWidget;

namespace vorlyn::authdialogs {

// The removal text that only mirrors what the other side already did: the contact synchronizer
// sends no deletion for it.
VORLYNAPP_EXPORT QString deleteNoticeMarker();

// Centres the window on the available geometry of the default screen.
VORLYNAPP_EXPORT void centreOnScreen(QWidget *window);

// True for the look and language changes after which the dialogs translate their texts again.
VORLYNAPP_EXPORT bool isLookChange(QEvent::Type type);

// Writes the text only when it differs from the one the label holds.
VORLYNAPP_EXPORT void setTextIfChanged(QLabel *label, const QString &text);

// Another user's statement as the dialogs show it: between straight double quotation marks,
// empty when there is none.
VORLYNAPP_EXPORT QString quotedStatement(const QString &statement);

} // namespace vorlyn::authdialogs

#endif
