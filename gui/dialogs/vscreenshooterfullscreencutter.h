#ifndef VORLYN_VSCREENSHOOTERFULLSCREENCUTTER_H
#define VORLYN_VSCREENSHOOTERFULLSCREENCUTTER_H

#include "gui_export.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

class tst_VScreenShooter;

/*
 * The full-screen editor over one grabbed screen: the user outlines an area with the mouse,
 * moves it or drags its eight handles, and accepts it with the action button, Return, Enter or
 * a double click inside it. It reports the outlined part of the picture, or in sharing mode the
 * rectangle in desktop coordinates with the screen number. It deletes itself when it closes; a
 * cutter that closes without a result reports a failure. GUI thread only.
 */
class GUI_EXPORT VScreenShooter_FullscreenCutter : public QWidget
{
    Q_OBJECT

public:
    VScreenShooter_FullscreenCutter(QPixmap screenImage, int screenNumber, bool desktopSharing);
    ~VScreenShooter_FullscreenCutter() override;

Q_SIGNALS:
    void atSucceeded(QPixmap picture);
    void atSucceeded(QRect area, qint32 screen);
    void atFailed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void slotOnUserIsAnIdiot();

private:
    friend class ::tst_VScreenShooter;

    enum HitArea {
        HitOutside,
        HitInside,
        HitAction,
        HitClose,
        HitTopLeft,
        HitTopMiddle,
        HitTopRight,
        HitMiddleRight,
        HitBottomRight,
        HitBottomMiddle,
        HitBottomLeft,
        HitMiddleLeft
    };
    enum DragMode {
        NoDrag = 0,
        NewSelection = 1,
        MoveSelection = 2,
        ActionPressed = 3,
        ClosePressed = 4,
        FirstHandleDrag = 5 // 5 to 12: the handles from top-left clockwise
    };

    HitArea hitTest(const QPoint &point) const;
    QRect handleRect(int handle) const;
    QRect buttonBar() const;
    QRect actionRect() const;
    QRect closeRect() const;
    QRect hintRect() const;
    void applyPoint(const QPoint &point);
    void decideValidity();
    void accept();
    static bool isValidSelection(const QRect &selection);
    static QRect normalizedCorners(const QRect &selection);

    QPixmap m_screenImage;
    bool m_desktopSharing;
    int m_screenNumber;
    bool m_visible = false;
    bool m_resultDelivered = false;
    int m_dragMode = NoDrag;
    int m_moveOriginX = 0;
    int m_moveOriginY = 0;
    bool m_selectionMade = false;
    QRect m_selection;
    bool m_hasSelection = false;
    bool m_hintVisible = false;
    QPixmap m_actionPicture;
    QPixmap m_closePicture;
    QPixmap m_actionPictureHovered;
    QPixmap m_closePictureHovered;
    QPixmap m_actionPicturePressed;
    QPixmap m_closePicturePressed;
    QString m_hintText;
    bool m_actionHovered = false;
    bool m_closeHovered = false;
    bool m_hadSelectionAtPress = false;
    QRect m_selectionAtPress;
};

#endif
