#ifndef VORLYN_VDIALOGBUTTONS_P_H
#define VORLYN_VDIALOGBUTTONS_P_H

// The standard buttons of the program's own dialogs (message box, input dialog), kept in a
// QDialogButtonBox and named by QMessageBox's values, as the callers pass them.

#include <QList>
#include <QMessageBox>

class QDialogButtonBox;
class QPushButton;

namespace vorlyn::dialogbuttons {

// Empties the box and adds the named buttons in QMessageBox's order; returns the new buttons.
QList<QPushButton *> replace(QDialogButtonBox *box, QMessageBox::StandardButtons buttons);
// The buttons the box shows.
QMessageBox::StandardButtons shown(const QDialogButtonBox *box);
// The button that Enter presses, or NoButton.
QMessageBox::StandardButton defaultButton(const QDialogButtonBox *box);

} // namespace vorlyn::dialogbuttons

#endif
