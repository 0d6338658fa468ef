#ifndef VORLYN_VSIMPLETOOLBOXBUTTON_H
#define VORLYN_VSIMPLETOOLBOXBUTTON_H

#include "gui_export.h"

#include <QAbstractButton>

class QTimer;
class tst_VSimpleToolBox;

namespace vorlyn {

/*
 * A large checkable button of a simple tool box: icon and text, bold and one pixel taller while
 * chosen. Holding a dragged item over it for half a second clicks it. GUI thread only.
 */
class GUI_EXPORT VSimpleToolBoxButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit VSimpleToolBoxButton(QWidget *parent = nullptr);
    ~VSimpleToolBoxButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool drawHighlight() const { return m_drawHighlight; }
    void setDrawHighlight(bool on);

    void showArea();
    void hideArea();

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;

private Q_SLOTS:
    void soonSizeHintChanged();

private:
    friend class ::tst_VSimpleToolBox;

    bool m_drawHighlight = false;
    QTimer *m_dragHoverTimer;
};

} // namespace vorlyn

#endif
