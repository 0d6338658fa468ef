#ifndef VORLYN_VGRADIENTFRAME_H
#define VORLYN_VGRADIENTFRAME_H

#include "gui_export.h"

#include <QFrame>
#include <QImage>

#include <memory>

class QGradient;

namespace vorlyn {

/*
 * A frame that fills itself with a gradient, rendered once per size into an image buffer.
 * A linear gradient always runs horizontally to the right edge. GUI thread only.
 */
class GUI_EXPORT VGradientFrame : public QFrame
{
    Q_OBJECT

public:
    explicit VGradientFrame(QWidget *parent = nullptr);
    ~VGradientFrame() override;

    // Takes ownership; null is allowed.
    void setGradient(QGradient *gradient);
    QGradient *gradient() const { return m_gradient.get(); }
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateBuffer();

    std::unique_ptr<QGradient> m_gradient;
    QImage m_buffer;
};

} // namespace vorlyn

#endif
