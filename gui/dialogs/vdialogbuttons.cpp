#include "vdialogbuttons_p.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace vorlyn::dialogbuttons {

namespace {

constexpr QMessageBox::StandardButton s_dialogButtonsOrder[]
    = { QMessageBox::Ok, QMessageBox::Save, QMessageBox::SaveAll, QMessageBox::Open,
          QMessageBox::Yes, QMessageBox::YesToAll, QMessageBox::No, QMessageBox::NoToAll,
          QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Close,
          QMessageBox::Cancel, QMessageBox::Discard, QMessageBox::Help, QMessageBox::Apply,
          QMessageBox::Reset, QMessageBox::RestoreDefaults };

} // namespace

QList<QPushButton *> replace(QDialogButtonBox *box, QMessageBox::StandardButtons buttons)
{
    box->clear();
    QList<QPushButton *> added;
    for (QMessageBox::StandardButton standard : s_dialogButtonsOrder) {
        if (!buttons.testFlag(standard))
            continue;
        if (QPushButton *button = box->addButton(QDialogButtonBox::StandardButton(int(standard))))
            added.append(button);
    }
    return added;
}

QMessageBox::StandardButtons shown(const QDialogButtonBox *box)
{
    QMessageBox::StandardButtons result;
    const QList<QAbstractButton *> all = box->buttons();
    for (QAbstractButton *button : all)
        result |= QMessageBox::StandardButton(int(box->standardButton(button)));
    return result;
}

QMessageBox::StandardButton defaultButton(const QDialogButtonBox *box)
{
    const QList<QAbstractButton *> all = box->buttons();
    for (QAbstractButton *button : all) {
        auto *push = qobject_cast<QPushButton *>(button);
        if (push && push->isDefault())
            return QMessageBox::StandardButton(int(box->standardButton(push)));
    }
    return QMessageBox::NoButton;
}

} // namespace vorlyn::dialogbuttons
