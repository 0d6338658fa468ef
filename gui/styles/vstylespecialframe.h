#ifndef VORLYN_VSTYLESPECIALFRAME_H
#define VORLYN_VSTYLESPECIALFRAME_H

#include "gui_export.h"

#include <QColor>
#include <QCommonStyle>
#include <QMap>
#include <QPixmap>
#include <QVector>

namespace vorlyn {

/*
 * The look of QFrame borders of one special styling kind: a fill, pictures around and inside
 * the frame, or a one-pixel border. One shared instance per kind, kept for the process. GUI
 * thread only.
 */
class GUI_EXPORT VStyleSpecialFrame : public QCommonStyle
{
    Q_OBJECT

public:
    static VStyleSpecialFrame *forKind(int kind);

    ~VStyleSpecialFrame() override;

    void polish(QWidget *widget) override;
    using QCommonStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

private:
    VStyleSpecialFrame();

    QColor m_fillColor;
    QColor m_borderColor;
    int m_borderRole = 20;
    QVector<QPixmap *> m_pictures;

    static QMap<int, VStyleSpecialFrame *> s_frameStyles;
};

} // namespace vorlyn

#endif
