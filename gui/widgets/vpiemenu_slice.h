#ifndef VORLYN_VPIEMENU_SLICE_H
#define VORLYN_VPIEMENU_SLICE_H

#include "gui_export.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>

namespace vorlyn {

/*
 * The description of one slice of a pie menu: picture, rich tooltip text, offset of the picture
 * and its known type (0 for a custom slice, which reports its choice by signalOnClicked).
 */
class GUI_EXPORT VPieMenu_Slice : public QObject
{
    Q_OBJECT

public:
    VPieMenu_Slice();
    ~VPieMenu_Slice() override;

    QPixmap picture;
    QString text;
    QPoint offset;
    int type = 0;

Q_SIGNALS:
    void signalOnClicked();

private:
    friend class VPieMenu;
};

} // namespace vorlyn

#endif
