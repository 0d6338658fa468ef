#ifndef VORLYN_VPANELWIDGET_H
#define VORLYN_VPANELWIDGET_H

#include "gui_export.h"

#include <QPixmap>
#include <QWidget>

namespace vorlyn {

/*
 * The base of the side panels that plug-ins contribute: the operations through which the main
 * window asks a panel for its place, identity, caption, description, button picture and sizes.
 */
class GUI_EXPORT VPanelWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VPanelWidget(QWidget *parent);
    ~VPanelWidget() override;

    // The panel's place among the panels; panels that do not care come last.
    virtual int index() const;
    // The panel's id on the component bus (-1: none, 0 news, 1 media center, 2 voip, 3 rss,
    // 4 server test).
    virtual int panelId();
    virtual QString title() = 0;
    virtual QString description() = 0;
    virtual QPixmap buttonPixmap() = 0;
    // The button picture for a button of that size: the picture scaled into the size (keeping
    // its proportions) when it is larger or smaller, as it is when it fits or is null.
    QPixmap buttonPixmap(const QSize &size);
    // Two numbers that the host of the panels reads, the second a size in pixels (the media
    // panel answers 4 and 320).
    virtual int layoutHint() = 0;
    virtual int preferredSize() = 0;
    virtual bool showBackToContactlistHeader() const;
};

} // namespace vorlyn

#endif
