#ifndef VORLYN_VTOOLBARENTRAILS_H
#define VORLYN_VTOOLBARENTRAILS_H

#include "gui_export.h"

#include <QToolBar>

namespace vorlyn {

/*
 * An inner tool bar of VToolBar (its left or right part). It paints nothing itself; the
 * application style recognises tool bar buttons by this parent and draws them with the looks
 * of the VToolBar above it. It keeps the tool bar's layout up to date when its actions or the
 * widgets it watches change. GUI thread only.
 */
class GUI_EXPORT VToolBarEntrails : public QToolBar
{
    Q_OBJECT

public:
    explicit VToolBarEntrails(QWidget *parent = nullptr);
    ~VToolBarEntrails() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
};

} // namespace vorlyn

#endif
