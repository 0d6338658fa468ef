#ifndef VORLYN_VSTYLEHERON_H
#define VORLYN_VSTYLEHERON_H

#include "gui_export.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QProxyStyle>

class tst_VStyleHeron;

namespace vorlyn {

class VStyleHeronEventHandlerWidget;

/*
 * The program's application style: a proxy over the platform base style that paints skin
 * elements through the skin registry, draws the program's scroll bars, tabs, group boxes, tool
 * bar buttons, menus and progress bars from pictures and palette roles, answers the program's
 * own hints and metrics, and serves the program's standard icons. Everything it does not answer
 * goes to the base style. GUI thread only.
 */
class GUI_EXPORT VStyleHeron : public QProxyStyle
{
    Q_OBJECT

public:
    // Program style values asked by the widgets.
    static constexpr QStyle::PixelMetric PM_TreeViewItemHeight = QStyle::PixelMetric(0xF0000001);
    static constexpr QStyle::PixelMetric PM_ListViewItemHeight = QStyle::PixelMetric(0xF0000002);
    static constexpr QStyle::PixelMetric PM_StatusBarFrameShift = QStyle::PixelMetric(0xF0000003);
    static constexpr QStyle::ContentsType CT_StatusBar = QStyle::ContentsType(0xF0000001);
    static constexpr QStyle::SubElement SE_TabCloseButton = QStyle::SubElement(0xF0000001);

    // Takes the base style, to which every unanswered question goes (the proxy owns it).
    explicit VStyleHeron(QStyle *baseStyle);
    ~VStyleHeron() override;

    void polish(QPalette &palette) override;
    void polish(QApplication *application) override;
    void polish(QWidget *widget) override;
    void unpolish(QApplication *application) override;
    void unpolish(QWidget *widget) override;

    void drawItemPixmap(
        QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    QRect subElementRect(
        SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        const QPoint &pos, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
        SubControl subControl, const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
        const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *returnData = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap standardPixmap, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QPixmap generatedIconPixmap(
        QIcon::Mode iconMode, const QPixmap &pixmap, const QStyleOption *option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
        Qt::Orientation orientation, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The animation step (elapsed time in 50 ms units) of the busy progress bars.
    int animationStep() const { return m_animationStep; }

public Q_SLOTS:
    int layoutSpacingImplementation(QSizePolicy::ControlType control1,
        QSizePolicy::ControlType control2, Qt::Orientation orientation,
        const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const;
    QIcon standardIconImplementation(StandardPixmap standardIcon,
        const QStyleOption *option = nullptr, const QWidget *widget = nullptr) const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class VStyleHeronEventHandlerWidget;
    friend class ::tst_VStyleHeron;

    void initPictures();
    static void buildPictures(const QPixmap *back, const QPixmap *overlay, QColor color,
        QPixmap *normal, QPixmap *hover, QPixmap *pressed, QPixmap *disabled);
    static void injectFrameReplacement(QWidget *widget, bool undo);
    static bool isUglyFramedWindowManager();
    static QRect tabBarArea(const QStyleOption *option);

    // Drawing helpers of the primitives, complex controls and control elements.
    void drawFieldLook(
        const QStyleOption *option, QPainter *painter, const QWidget *widget, int kind) const;
    void drawTabPaneFrame(const QStyleOption *option, QPainter *painter) const;
    void drawToolBarButtonPanel(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawStatusBarPanel(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawToolBarButton(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    bool drawPictureTitleGroupBox(
        const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawTabShape(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawTabLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawPictureProgressBar(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawProgressGroove(const QStyleOption *option, QPainter *painter) const;
    void drawProgressChunk(const QStyleOption *option, QPainter *painter) const;
    void drawProgressLabel(
        const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawMenuItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawHeaderSection(const QStyleOption *option, QPainter *painter) const;
    void drawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawScrollBarPart(
        ControlElement element, const QStyleOption *option, QPainter *painter) const;
    void drawToolBoxTab(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

    QStyle *m_baseStyle;
    VStyleHeronEventHandlerWidget *m_eventHandler = nullptr;
    // The shown busy bars, kept as QObjects: a bar is taken out on its Destroy event, when it
    // is no longer a QProgressBar.
    QList<QObject *> m_animatedBars;
    int m_animationTimerId = 0;
    QElapsedTimer m_animationClock;
    int m_animationStep = 0;
    bool m_noStyledScrollBar = false;
    mutable const QWidget *m_currentToolButton = nullptr;
    mutable const QStyleOption *m_currentToolButtonOption = nullptr;
    mutable QMap<int, QIcon> m_iconCache;

    QPixmap m_tabClose, m_tabCloseHover, m_tabClosePressed, m_tabCloseDisabled;
    QPixmap m_scrollGroove[2];
    QPixmap m_scrollButton[4];
    QPixmap m_sliderTopCap[4];
    QPixmap m_sliderMiddle[4];
    QPixmap m_sliderBottomCap[4];
    QPixmap m_sliderGrip;
    // Group box frames: top, left, bottom, right, top-left, top-right, bottom-left, bottom-right,
    // body.
    QPixmap m_groupBox[9];
    mutable QPixmap m_groupBoxOrange[9];
    // Tool bar menu button: back, then the eight frame pieces in the same roles.
    mutable QPixmap m_toolButtonBack;
    mutable QPixmap m_toolButtonFrame[8];
    bool m_fixedPicturesMade = false;
};

} // namespace vorlyn

#endif
