#ifndef VORLYN_VSEARCHCONTACTDIALOGSTARTBUTTON_H
#define VORLYN_VSEARCHCONTACTDIALOGSTARTBUTTON_H

#include "vorlynapp_export.h"

#include <QAbstractButton>

namespace vorlyn {

/*
 * Large button of the search start page: a white rounded box with the icon in a strip at the
 * left and the link-coloured text beside it, underlined while the mouse is over it. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogStartButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit VSearchContactDialogStartButton(QWidget *parent = nullptr);
    ~VSearchContactDialogStartButton() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vorlyn

#endif
