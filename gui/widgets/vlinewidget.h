#ifndef VORLYN_VLINEWIDGET_H
#define VORLYN_VLINEWIDGET_H

#include "gui_export.h"
#include "vline.h"

#include <QList>
#include <QWidget>

namespace vorlyn {

/*
 * A widget that paints a list of lines (VLine) into its rectangle, in list order.
 */
class GUI_EXPORT VLineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLineWidget(QWidget *parent = nullptr);
    ~VLineWidget() override;

    const QList<VLine> &lines() const { return m_lines; }
    void addLine(VLine line);
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<VLine> m_lines;
};

} // namespace vorlyn

#endif
