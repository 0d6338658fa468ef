#ifndef VORLYN_VSTYLEFRAME_H
#define VORLYN_VSTYLEFRAME_H

#include "gui_export.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSet>

class QPainter;
class QWidget;

class tst_VStyleFrame;

namespace vorlyn {

/*
 * The styled window frame: top-level windows that would get a system caption bar become
 * frameless windows whose frame (title bar with logo, title and caption buttons, side and bottom
 * borders, rounded corners) this object paints from the style's pictures, tinted with the
 * palette's frame colours. A press on the caption moves the window through the window manager,
 * a press on an edge resizes it. One object per process; GUI thread only.
 */
class GUI_EXPORT VStyleFrame : public QObject
{
    Q_OBJECT

public:
    // What a point of a styled window is (the numbers follow the usual hit-test codes).
    enum HitArea {
        HitNowhere = 0,
        HitClient = 1,
        HitCaption = 2,
        HitSystemMenu = 3,
        HitMinimizeButton = 8,
        HitMaximizeButton = 9,
        HitLeft = 10,
        HitRight = 11,
        HitTop = 12,
        HitTopLeft = 13,
        HitTopRight = 14,
        HitBottom = 15,
        HitBottomLeft = 16,
        HitBottomRight = 17,
        HitBorder = 18,
        HitCloseButton = 20
    };

    // Everything the hit test and the painting need to know of one window.
    struct Geometry
    {
        QSize windowSize;
        bool maximized = false;
        int frameExtent = 0; // how far a maximised window reaches beyond the screen
        bool horizontallyResizable = true;
        bool verticallyResizable = true;
        bool hasCloseButton = true;
        bool hasMaximizeButton = true;
        bool hasMinimizeButton = true;
        bool hasLogo = true;
        QSize closeBack, maximizeBack, minimizeBack, logo;
        int captionHeight = 0;
        int leftBorderWidth = 0;
        int rightBorderWidth = 0;
        int bottomBorderHeight = 0;
        int topLeftWidth = 0;
        int topRightWidth = 0;
    };

    static VStyleFrame &instance();

    void setActive(bool active);
    bool isActive() const { return m_active; }
    int lowerFrameShift() const { return m_bottomBorderHeight; }
    void extendIntoClientArea(QWidget *window, QRect extension);

    bool isStyledWindow(const QWidget *window) const;
    Geometry geometryOf(const QWidget *window) const;

    // The frame geometry as pure functions of a window's geometry.
    static QRect frameRect(const Geometry &geometry);
    static QRect clientRect(const Geometry &geometry);
    static QRect closeButtonRect(const Geometry &geometry);
    static QRect maximizeButtonRect(const Geometry &geometry);
    static QRect minimizeButtonRect(const Geometry &geometry);
    static HitArea determineHitArea(const Geometry &geometry, QPoint pos);
    static QRegion windowShape(QSize size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onSomeWindowPossiblyLowerFrameInteriorInvalid();
    void onUsersChoiceColorChanged();

private:
    friend class ::tst_VStyleFrame;

    VStyleFrame();
    ~VStyleFrame() override;

    void colorizeAllBitmaps(QColor active, QColor inactive);
    void loadPlainPictures();
    static void punchOutGrayscalePicture(QPixmap &picture, int upper, int lower);
    static bool isUglyWindow(const QWidget *widget);
    bool isCloseDisabled(const QWidget *window) const;
    void styleWindow(QWidget *window, bool on);
    QMargins frameMargins() const;

    void draw(QWidget *window, QPainter &painter);
    void drawLowerFrameInterior(QWidget *window, QPainter &painter, const Geometry &geometry);
    void drawInClientArea(QWidget *window, QPainter &painter);
    void prepareForLowerFrameInteriorBecomesInvalid(QWidget *window);
    bool handleMouse(QWidget *window, QEvent *event);
    void updateShape(QWidget *window);

    enum Picture {
        TopLeft,
        TopMid,
        TopRight,
        RightMid,
        LeftMid, // tinted
        DownRight,
        DownMid,
        DownLeft,
        DownRightLarge,
        DownMidLarge,
        DownLeftLarge, // bottom
        BackMid,
        BackLeft,
        BackRight,
        BackSingle,
        BackRightClose,
        BackSingleClose,
        GlyphMinimize,
        GlyphMaximize,
        GlyphRestore,
        GlyphClose,
        Logo, // plain, per state
        PictureCount
    };
    QPixmap m_pictures[2][PictureCount]; // [active][picture]
    QPixmap m_glowWhite, m_glowRed;

    bool m_active = false;
    QMap<QWidget *, QRect> m_clientAreaExtensions;
    int m_captionHeight = 0;
    int m_leftBorderWidth = 0;
    int m_bottomBorderHeight = 0;
    int m_rightBorderWidth = 0;
    int m_topLeftWidth = 0;
    int m_topRightWidth = 0;
    int m_bottomLeftWidth = 0;
    int m_bottomRightWidth = 0;
    bool m_hoverMinimize = false, m_hoverMaximize = false, m_hoverClose = false;
    bool m_pressedMinimize = false, m_pressedMaximize = false, m_pressedClose = false;
    QPointer<QWidget> m_trackedWindow;
    QPointer<QWidget> m_mainWindow;
    QColor m_lastFrameColor;
    bool m_firstPaint = true;
    bool m_painting = false;
    QHash<QWidget *, QPixmap> m_lowerInteriorCache;
    QSet<QWidget *> m_preparedWindows;
    QSet<QWidget *> m_createdWindows;
    QSet<QWidget *> m_styledWindows;
};

} // namespace vorlyn

#endif
