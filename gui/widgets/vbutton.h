#ifndef VORLYN_VBUTTON_H
#define VORLYN_VBUTTON_H

#include "gui_export.h"

#include <QAbstractButton>
#include <QPointer>

class QAction;
class QMenu;

/*
 * The program's own push button: paints itself without a style bevel, from an optional tiled
 * background picture (with derived hover, pressed and disabled variants), an icon, a text that
 * can be cut and drawn as a link, and an optional arrow. It can carry a drop-down menu and can
 * show a pressed look without being clicked (fakeClicked). GUI thread only.
 */
class GUI_EXPORT VButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(Qt::TextElideMode textElideMode READ textElideMode WRITE setTextElideMode)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool underlineAtHover READ underlineAtHover WRITE setUnderlineAtHover)
    Q_PROPERTY(bool shadeIconAtHover READ shadeIconAtHover WRITE setShadeIconAtHover)
    Q_PROPERTY(int iconTextGap READ iconTextGap WRITE setIconTextGap)
    Q_PROPERTY(int leftMargin READ leftMargin WRITE setLeftMargin)
    Q_PROPERTY(bool drawTextAsLink READ drawTextAsLink WRITE setDrawTextAsLink)

public:
    explicit VButton(QWidget *parent = nullptr);
    ~VButton() override;

    QSize sizeHint() const override;

    // Sets the icon and, for a non-null icon, the icon size to its actual size within 128 x 128.
    virtual void setIcon(const QIcon &icon);

    Qt::TextElideMode textElideMode() const { return m_textElideMode; }
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool drawTextAsLink() const { return m_drawTextAsLink; }
    void setDrawTextAsLink(bool on);
    bool underlineAtHover() const { return m_underlineAtHover; }
    void setUnderlineAtHover(bool on);
    bool shadeIconAtHover() const { return m_shadeIconAtHover; }
    void setShadeIconAtHover(bool on);
    int iconTextGap() const { return m_iconTextGap; }
    void setIconTextGap(quint16 gap);
    int leftMargin() const { return m_leftMargin; }
    void setLeftMargin(quint16 margin);
    QPoint offsetThroughDown() const { return m_offsetThroughDown; }
    void setOffsetThroughDown(QPoint offset);
    void setOffsetThroughDown(int x, int y) { setOffsetThroughDown(QPoint(x, y)); }
    Qt::ArrowType arrowType() const { return m_arrowType; }
    void setArrowType(Qt::ArrowType type);
    QColor colorIfDisabled() const { return m_colorIfDisabled; }
    void setColorIfDisabled(QColor color);

    QPixmap backgroundPicture() const { return m_backgroundPicture; }
    void setBackgroundPicture(QPixmap picture);
    QPixmap backgroundPictureHovered() const { return m_backgroundPictureHovered; }
    void setBackgroundPictureHovered(QPixmap picture);
    QPixmap backgroundPictureDown() const { return m_backgroundPictureDown; }
    void setBackgroundPictureDown(QPixmap picture);
    QPixmap backgroundPictureDisabled() const { return m_backgroundPictureDisabled; }
    void setBackgroundPictureDisabled(QPixmap picture);

    void setMenu(QMenu *menu);
    QMenu *menu() const;

    // Shows the pressed look for msec milliseconds without clicking (no signal).
    void fakeClicked(int msec);

    static QPixmap createHoverPixmap(const QPixmap &pixmap);
    static QPixmap createDownPixmap(const QPixmap &pixmap);
    static QPixmap createDisabledPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;

    // The point where the menu opens, in global coordinates, for a menu of size menuSize.
    QPoint menuPosition(QSize menuSize) const;

private Q_SLOTS:
    void slotFakeClickedTimerTimeout();
    void slotFakeClickedTimerTimeout2();
    void onButtonPressedForMenu();

private:
    friend class tst_VButton;

    Qt::TextElideMode m_textElideMode = Qt::ElideNone;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_drawTextAsLink = false;
    bool m_underlineAtHover = false;
    bool m_shadeIconAtHover = true;
    quint16 m_iconTextGap = 4;
    quint16 m_leftMargin = 0;
    QPixmap m_backgroundPicture;
    QPoint m_offsetThroughDown = QPoint(0, 1);
    Qt::ArrowType m_arrowType = Qt::NoArrow;
    QColor m_colorIfDisabled = QColor(128, 128, 128, 255);
    QPointer<QAction> m_menuAction;
    bool m_shownDown = false;
    bool m_keepEnabledLook = false;
    QPixmap m_backgroundPictureHovered;
    QPixmap m_backgroundPictureDown;
    QPixmap m_backgroundPictureDisabled;
};

#endif
