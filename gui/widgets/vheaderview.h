#ifndef VORLYN_VHEADERVIEW_H
#define VORLYN_VHEADERVIEW_H

#include "gui_export.h"
#include "vline.h"
#include "vstyle.h"

#include <QHeaderView>
#include <QList>

namespace vorlyn {

/*
 * A header view whose sections are painted with a skin element, painted lines and titles that
 * may be HTML. GUI thread only.
 */
class GUI_EXPORT VHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit VHeaderView(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    ~VHeaderView() override;

    VStyle::VStylePrimitiveElement backgroundStyle() const
    {
        return VStyle::VStylePrimitiveElement(m_backgroundStyle);
    }
    void setBackgroundStyle(VStyle::VStylePrimitiveElement element);
    const QList<vorlyn::VLine> &lines() const { return m_lines; }
    void addLine(const vorlyn::VLine &line);
    void clearLines();

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    qint32 m_backgroundStyle = VStyle::VPE_HeaderBack;
    QList<vorlyn::VLine> m_lines;
};

} // namespace vorlyn

#endif
