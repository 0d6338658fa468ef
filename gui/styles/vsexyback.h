#ifndef VORLYN_VSEXYBACK_H
#define VORLYN_VSEXYBACK_H

#include "gui_export.h"
#include "vline.h"
#include "vstyle.h"

#include <QList>
#include <QWidget>

class QAbstractItemView;

namespace vorlyn {

/*
 * The program's background widget: paints one skin element over its area through the
 * application style, then its lines on top. For the contact-list backgrounds it keeps an inner
 * core that follows the contact list's viewport. It can make its window draggable by the
 * background. GUI thread only.
 */
class GUI_EXPORT VSexyBack : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vorlyn::VStyle::VStylePrimitiveElement type READ type WRITE setType)
    Q_PROPERTY(bool draggingEnabled READ draggingEnabled WRITE setDraggingEnabled)

public:
    explicit VSexyBack(QWidget *parent);
    ~VSexyBack() override;

    VStyle::VStylePrimitiveElement type() const { return m_type; }
    void setType(VStyle::VStylePrimitiveElement type);
    bool draggingEnabled() const { return m_draggingEnabled; }
    void setDraggingEnabled(bool enabled);
    QRect innerCore() const;
    void setInnerCore(QRect core);

    void addLine(VLine line);
    void clearLines();
    const QList<VLine> &lines() const { return m_lines; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void adaptInnerCore();

private:
    QAbstractItemView *findContactListView(QWidget *widget);
    void applyOpaquePaintRule();
    bool isContactListType() const;

    VStyle::VStylePrimitiveElement m_type = VStyle::VPE_NormalBack;
    bool m_draggingEnabled = false;
    int m_innerCoreLeft = 0;
    int m_innerCoreTop = 0;
    int m_innerCoreRight = 0;
    int m_innerCoreBottom = 0;
    QList<VLine> m_lines;
};

} // namespace vorlyn

#endif
