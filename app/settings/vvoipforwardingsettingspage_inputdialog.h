#ifndef VORLYN_VVOIPFORWARDINGSETTINGSPAGE_INPUTDIALOG_H
#define VORLYN_VVOIPFORWARDINGSETTINGSPAGE_INPUTDIALOG_H

#include "vorlynapp_export.h"
#include "vvoipforwardingsettingspageform.h"

#include <QDialog>
#include <QString>

namespace vorlyn {

class VVoipForwardingSettingsPage;

/*
 * The small dialog in which the user enters one new forwarding target: a telephone number or
 * a VorlynId. Its parent is the forwarding page, which it asks for room.
 */
class VORLYNAPP_EXPORT VVoipForwardingSettingsPage_InputDialog
    : public QDialog,
      public Ui_VVoipForwardingSettingsPage_InputDialogForm
{
    Q_OBJECT

public:
    explicit VVoipForwardingSettingsPage_InputDialog(VVoipForwardingSettingsPage *parent);

    QString targetText() const;
    bool isVorlynId() const;

protected:
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshDialog();
};

} // namespace vorlyn

#endif
