#ifndef VORLYN_VSTYLE_H
#define VORLYN_VSTYLE_H

#include "gui_export.h"

#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionTab>

class QWidget;

class tst_VStyle;
class tst_VStylePictures;

namespace vorlyn {

/*
 * The static facade of the look engine: registers the skin resource packs of a style, starts
 * fonts and palette, answers whether the application style is the program's own, marks widgets
 * for attention and special stylings, and offers the picture operations and the picture
 * placement that the skins and widgets use. Never instantiated. GUI thread only; the static
 * state is not locked.
 */
class GUI_EXPORT VStyle : public QObject
{
    Q_OBJECT

public:
    // The skin elements, passed to QStyle::drawPrimitive and painted by the skins.
    enum VStylePrimitiveElement {
        VPE_TreeViewBack = QStyle::PE_CustomBase + 1000,
        VPE_ListViewBack,
        VPE_NormalBack,
        VPE_ContactListBack,
        VPE_ContactListBackT,
        VPE_LoginBack,
        VPE_ChatBack,
        VPE_ChatBackT,
        VPE_LeftSideBack,
        VPE_ApplicationPanelBack,
        VPE_CommunicationSeparatorBack,
        VPE_UserInfoPanelBack,
        VPE_UserInfoPanelBackI,
        VPE_UserInfoPanelBackT,
        VPE_UserInfoPanelBackIT,
        VPE_PanelHeader,
        VPE_ToolBarBack,
        VPE_StatusBarBack,
        VPE_MainMenuBack,
        VPE_PopupMenuBack,
        VPE_TabBarBack,
        VPE_TabBarBackSelected,
        VPE_TabViewBack,
        VPE_ToolBoxButtonBack,
        VPE_ToolBoxButtonBackSelected,
        VPE_ProxySettingsBack,
        VPE_HeaderBack,
        VPE_HeaderBackC,
        VPE_ContactInfoPanelBack,
        VPE_ContactCurrentBack,
        VPE_ContactHoveredBack,
        VPE_ContactSelectedBack,
        VPE_AddressCurrentBack,
        VPE_AddressHoveredBack,
        VPE_AddressSelectedBack,
        VPE_ItemCurrentBack,
        VPE_ItemHoveredBack,
        VPE_ItemSelectedBack,
        VPE_Nothing,
        VPE_MultiChatTabBarBack,
        VPE_MultiChatTabBarBackSelected,
        VPE_MultiChatTabBarBackHighlighted,
        VPE_MultiChatTabBarBackSelectedHighlighted,
        VPE_MultiChatTabBarWholeBack,
        VPE_ToolBoxAreaBack,
        VPE_ToolBoxShadowingBack,
        VPE_ToolTipBack,
        VPE_PopupMenuBackSelected,
        VPE_StatusBarShadow,
        VPE_ShadowTopDown,
        VPE_UpdaterProgressPanelBack,
        VPE_PromotionPanelBack,
        VPE_BackToCallPanelBack,
        VPE_WarnPromotionPanelBack,
        VPE_PaymentRightSideBack,
        VPE_HdVideoPromotionPanelBack,
        VPE_EndOfPrimitiveElement,
        // Declared last so that a key lookup by value names VPE_TreeViewBack.
        VPE_StartOfPrimitiveElement = VPE_TreeViewBack
    };
    Q_ENUM(VStylePrimitiveElement)

    // Special styling kinds, kept in the widget property "vstyle_specialstyling": 1000 for none,
    // 1001 to 1030 for the kinds.
    enum VSpecialStylingType { VSST_None = 1000, VSST_FirstKind = 1001, VSST_LastKind = 1030 };

    // The program's own standard icons, asked of the application style by number.
    enum VStyleStandardPixmap {
        VSP_FirstProgramIcon = QStyle::SP_CustomBase + 1,
        VSP_LastProgramIcon = QStyle::SP_CustomBase + 136
    };

    // Program style values asked of the application style (answered by the program's style).
    static constexpr QStyle::StyleHint SH_ProgramStyle = QStyle::StyleHint(0xF0000001);
    static constexpr QStyle::StyleHint SH_StyledFrame = QStyle::StyleHint(0xF0000002);
    static constexpr QStyle::StyleHint SH_ExtendFrameIntoClientArea = QStyle::StyleHint(0xF0000003);

    VStyle();
    ~VStyle() override;

    static bool init(const QString &styleName);
    static QString styleName();

    static void ensureResourceFileIsLoaded(const QString &name);
    static void unloadResourceFile(const QString &name);
    static QStringList loadedResourceFiles();

    static void loadSettings();
    static void saveSettings();
    static void setTranquilBackgrounds(bool on);
    static bool tranquilBackgrounds() { return s_tranquilBackgrounds; }

    static QIcon standardIcon(VStyleStandardPixmap value);

    static bool hasStyledFrame();
    static bool isStyleFitForVorlyn();

    static void drawAttentionToWidget(QWidget *widget, bool on);
    static bool isAttentionOnWidget(const QWidget *widget);

    static VSpecialStylingType specialStyling(const QWidget *widget);
    static void induceSpecialStyling(QWidget *widget, VSpecialStylingType kind);
    static void drawSpecialStyling(
        VSpecialStylingType kind, QPainter &painter, QRect rect, QStyle::State state, QString text);
    static void induceSpecialStylingOfWidget(QWidget *widget, VSpecialStylingType kind)
    {
        induceSpecialStyling(widget, kind);
    }
    static VSpecialStylingType specialStylingOfWidget(const QWidget *widget)
    {
        return specialStyling(widget);
    }

    // Picture operations (pictures derived at run time from grey or coloured sources).
    static void changePixmapContrast(QPixmap &pixmap, int contrast);
    static void changePixmapBrightness(QPixmap &pixmap, int brightness);
    static void blendColorInPixmap(QPixmap &pixmap, QColor color, double factor);
    static void replaceColorInPixmap(QPixmap &pixmap, QColor from, QColor to);
    static void colorizeGrayscalePicture(
        QImage &image, QColor color, QPainter::CompositionMode mode);
    static void colorizeGrayscalePicture(
        QPixmap &pixmap, QColor color, QPainter::CompositionMode mode);
    static QPixmap createFactoredColorPicture(
        QPixmap pixmap, float red, float green, float blue, float alpha);
    static QPixmap createGrayScalePicture(QPixmap pixmap);
    static QPixmap createDisabledPicture(QPixmap pixmap);
    static QPixmap createFramedPicture(QPixmap pixmap, int width, QColor color);
    static QPixmap createBorderlineOfPicture(
        QPixmap pixmap, int width, QColor background, QColor line, unsigned char threshold);
    static QPixmap createShadowOfPicture(QPixmap pixmap, int intensity, QColor color);
    static QPixmap rotatePicture(QPixmap pixmap, double angle);
    static QPixmap mirrorPicture(QPixmap pixmap, Qt::Orientation orientation);
    static QColor assessDominatingColorInPicture(QPixmap pixmap, float tolerance);

    static void drawPictureShadow(
        QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QRectF &source);
    static void drawPictureShadow(QPainter &painter, const QPointF &point, const QPixmap &pixmap);
    static void drawPictureShadow(QPainter &painter, const QPoint &point, const QPixmap &pixmap);
    static void drawPictureShadow(QPainter &painter, const QRect &target, const QPixmap &pixmap);
    static void drawPictureShadow(QPainter &painter, int x, int y, const QPixmap &pixmap);
    static void drawPictureShadow(
        QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap);
    // The source-part forms: a point draws the part at its own size.
    static void drawPictureShadow(
        QPainter &painter, const QRect &target, const QPixmap &pixmap, const QRect &source);
    static void drawPictureShadow(QPainter &painter, int x, int y, int w, int h,
        const QPixmap &pixmap, int sx, int sy, int sw, int sh);
    static void drawPictureShadow(
        QPainter &painter, int x, int y, const QPixmap &pixmap, int sx, int sy, int sw, int sh);
    static void drawPictureShadow(
        QPainter &painter, const QPointF &point, const QPixmap &pixmap, const QRectF &source);
    static void drawPictureShadow(
        QPainter &painter, const QPoint &point, const QPixmap &pixmap, const QRect &source);

    static void drawPictureGloriole(QPainter &painter, const QRectF &target, const QPixmap &pixmap,
        const QRectF &source, QColor color);
    static void drawPictureGloriole(
        QPainter &painter, const QPointF &point, const QPixmap &pixmap, QColor color);
    static void drawPictureGloriole(
        QPainter &painter, const QPoint &point, const QPixmap &pixmap, QColor color);
    static void drawPictureGloriole(
        QPainter &painter, const QRect &target, const QPixmap &pixmap, QColor color);
    static void drawPictureGloriole(
        QPainter &painter, int x, int y, const QPixmap &pixmap, QColor color);
    static void drawPictureGloriole(
        QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap, QColor color);
    // The source-part forms: a point draws the part at its own size.
    static void drawPictureGloriole(QPainter &painter, const QRect &target, const QPixmap &pixmap,
        const QRect &source, QColor color);
    static void drawPictureGloriole(QPainter &painter, int x, int y, int w, int h,
        const QPixmap &pixmap, int sx, int sy, int sw, int sh, QColor color);
    static void drawPictureGloriole(QPainter &painter, int x, int y, const QPixmap &pixmap, int sx,
        int sy, int sw, int sh, QColor color);
    static void drawPictureGloriole(QPainter &painter, const QPointF &point, const QPixmap &pixmap,
        const QRectF &source, QColor color);
    static void drawPictureGloriole(QPainter &painter, const QPoint &point, const QPixmap &pixmap,
        const QRect &source, QColor color);

    static void drawColoredPixmap(QPainter &painter, const QRectF &target, const QPixmap &pixmap,
        const QRectF &source, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, const QPointF &point, const QPixmap &pixmap,
        QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, const QPoint &point, const QPixmap &pixmap,
        QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, const QRect &target, const QPixmap &pixmap,
        QPainter::CompositionMode mode);
    static void drawColoredPixmap(
        QPainter &painter, int x, int y, const QPixmap &pixmap, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, int x, int y, int w, int h,
        const QPixmap &pixmap, QPainter::CompositionMode mode);
    // The source-part forms: a point draws the part at its own size.
    static void drawColoredPixmap(QPainter &painter, const QRect &target, const QPixmap &pixmap,
        const QRect &source, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, int x, int y, int w, int h,
        const QPixmap &pixmap, int sx, int sy, int sw, int sh, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, int x, int y, const QPixmap &pixmap, int sx,
        int sy, int sw, int sh, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, const QPointF &point, const QPixmap &pixmap,
        const QRectF &source, QPainter::CompositionMode mode);
    static void drawColoredPixmap(QPainter &painter, const QPoint &point, const QPixmap &pixmap,
        const QRect &source, QPainter::CompositionMode mode);

    // Picture placement: fragmented areas, spread, clipped and aligned pictures.
    static void drawFragmentedArea3V(
        QPainter &painter, QRect rect, QPixmap top, QPixmap middle, QPixmap bottom);
    static void drawFragmentedArea3H(
        QPainter &painter, QRect rect, QPixmap left, QPixmap middle, QPixmap right);
    static void drawFragmentedArea9(QPainter &painter, QRect rect, QPixmap topLeft, QPixmap top,
        QPixmap topRight, QPixmap left, QPixmap center, QPixmap right, QPixmap bottomLeft,
        QPixmap bottom, QPixmap bottomRight);
    static void drawSpreadedPixmap(QPainter &painter, QPixmap pixmap, QPoint position, QRect area,
        QRect clip, bool drawCorners, int border);
    static void drawPixmapClipped(QPainter &painter, QPixmap pixmap, QPoint position, QRect clip);
    static void drawAlignedPixmap(
        QPainter *painter, QRect rect, int alignment, const QPixmap &pixmap);
    static void insertPictureIntoPicture(QPixmap picture, QPixmap &target, QPoint position);

private:
    friend class ::tst_VStyle;
    friend class ::tst_VStylePictures;

    static void unloadAllResourceFiles();
    static QString resourceFilePath(const QString &name);
    static QStyle *createBaseStyle();
    static QStyle *specialStylingProxy(VSpecialStylingType kind, int *means = nullptr);
    static int determineHighestScopeIndex(
        qint64 *values, int count, int *weights, int radius, qint64 threshold, bool wrap);

    static QString s_styleName;
    static QStringList s_loadedResourceFiles;
    static bool s_tranquilBackgrounds;
};

/*
 * The tab style option that the program's tab bar fills for each tab: a QStyleOptionTab of
 * version 100 (or more) with the drop, close-button and highlight fields.
 */
class GUI_EXPORT VStyleOptionTab : public QStyleOptionTab
{
public:
    explicit VStyleOptionTab(int version = 100);
    VStyleOptionTab(const VStyleOptionTab &other);
    VStyleOptionTab &operator=(const VStyleOptionTab &other);
    ~VStyleOptionTab();

    bool isDropPosition = false;
    bool isDropBehindLast = false;
    bool closeButtonShown = false;
    QStyle::State closeButtonState = QStyle::State_Active;
    QRect closeButtonRect;
    bool isHighlighted = false;
};

} // namespace vorlyn

#endif
