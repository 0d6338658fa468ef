#ifndef VORLYN_VSTYLESPECIALTABBAR_H
#define VORLYN_VSTYLESPECIALTABBAR_H

#include "gui_export.h"
#include "vstyle.h"

#include <QColor>
#include <QCommonStyle>
#include <QMap>
#include <QPixmap>
#include <QVector>

namespace vorlyn {

/*
 * The look of tab bars of one special styling kind: tabs from pictures, colours and skin
 * elements with a drawn rounded outline, the base line or picture under them, a close button
 * inside closable tabs and the drop marker of a dragged tab. One shared instance per kind, kept
 * for the process; everything that varies per tab comes in with the style option. GUI thread
 * only.
 */
class GUI_EXPORT VStyleSpecialTabBar : public QCommonStyle
{
    Q_OBJECT

public:
    static VStyleSpecialTabBar *forKind(int kind);

    ~VStyleSpecialTabBar() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;

private:
    VStyleSpecialTabBar();

    void configure(int kind);
    QColor tabBackground(bool selected, bool highlighted) const;
    QRect outerRect(const QStyleOptionTab *tab, QRect rect) const;
    void drawTabShape(const QStyleOptionTab *tab, QPainter *painter, const QWidget *widget) const;
    void drawTabLabel(const QStyleOptionTab *tab, QPainter *painter, const QWidget *widget) const;
    QRect tabTextRect(const QStyleOptionTab *tab, const QWidget *widget) const;
    QRect closeButtonRect(const QStyleOptionTab *tab) const;
    void drawBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

    int m_tabTopOffset = 0;
    int m_selectedTabTopOffset = 0;
    int m_tabBottomOffset = 0;
    int m_selectedTabBottomOffset = 0;
    bool m_selectedTabJoinsBase = true;
    int m_tabSpacing = 0;
    QColor m_tabBackColor;
    QColor m_selectedTabBackColor;
    QColor m_highlightedTabBackColor;
    int m_tabBackRole = 20;
    int m_selectedTabBackRole = 20;
    int m_highlightedTabBackRole = 20;
    VStyle::VStylePrimitiveElement m_tabSkinElement = VStyle::VPE_Nothing;
    VStyle::VStylePrimitiveElement m_selectedTabSkinElement = VStyle::VPE_Nothing;
    VStyle::VStylePrimitiveElement m_highlightedTabSkinElement = VStyle::VPE_Nothing;
    VStyle::VStylePrimitiveElement m_selectedHighlightedTabSkinElement = VStyle::VPE_Nothing;
    QVector<QPixmap *> m_tabPictures;
    QVector<QPixmap *> m_selectedTabPictures;
    int m_tabHSpace = 27;
    int m_tabVSpace = 12;
    QColor m_outlineColor;
    QColor m_selectedOutlineColor;
    QColor m_outlineLightColor;
    QColor m_selectedOutlineLightColor;
    QColor m_labelColor;
    QColor m_selectedLabelColor;
    QPixmap *m_closePicture = nullptr;
    QPixmap *m_closeHoverPicture = nullptr;
    QPixmap *m_closePressedPicture = nullptr;
    QPixmap *m_closeDisabledPicture = nullptr;
    QColor m_baseLineColor;
    int m_baseLineRole = 62;
    QPixmap *m_basePicture = nullptr;

    static QMap<int, VStyleSpecialTabBar *> s_tabBarStyles;
};

} // namespace vorlyn

#endif
