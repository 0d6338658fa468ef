#ifndef VORLYN_VTOOLBAR_H
#define VORLYN_VTOOLBAR_H

#include "gui_export.h"
#include "vcontact.h"
#include "vcontactactionlist.h"

#include <QPointer>
#include <QToolBar>
#include <QUndoStack>

class tst_VToolBar;

namespace vorlyn {

class VContactSignalMapper;
class VToolBarEntrails;
class VToolBarPeanutButtons;

/*
 * The horizontal tool bar that heads the program's windows. It arranges three regions of its
 * own: the peanut group at the left edge (joined buttons with Back, Forward and Refresh), the
 * left part next to it and the right part at the right edge (inner tool bars, VToolBarEntrails).
 * Callers name the region of every action (VToolBarActionKind). The looks of the tool buttons
 * (hover, shadow, gap, separator width) are kept here and applied by the application style.
 * It can drive an undo stack through Back and Forward, lets the user drag its window by its
 * free area and accepts dropped smileys. Bound to a contact, it shows the contact's avatar and
 * a name button with the contact's action menu at the start of its right part. GUI thread only.
 */
class GUI_EXPORT VToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool showBackwardPeanut READ showBackwardPeanut WRITE setShowBackwardPeanut)
    Q_PROPERTY(bool showForwardPeanut READ showForwardPeanut WRITE setShowForwardPeanut)
    Q_PROPERTY(bool showRefreshPeanut READ showRefreshPeanut WRITE setShowRefreshPeanut)
    Q_PROPERTY(bool drawBackground READ drawBackground WRITE setDrawBackground)
    Q_PROPERTY(qint32 preferredHeight READ preferredHeight WRITE setPreferredHeight)

public:
    enum VToolBarActionKind { LeftPart = 1, RightPart = 2, PeanutGroup = 3 };
    enum VToolBarHoverLook { GradientHoverLook = 1, GlowHoverLook = 2, ShadowHoverLook = 3 };
    enum VToolBarShadowLook { NoShadowLook = 0, IconShadowLook = 1 };
    enum VToolBarSeparatorLook {
        NoSeparatorLook = 0,
        GreyLineSeparatorLook = 1,
        DoubleLineSeparatorLook = 2
    };

    explicit VToolBar(QWidget *parent = nullptr);
    ~VToolBar() override;

    // Placing: kinds 1 and 2 are the left and right part, 3 the peanut group.
    QAction *addAction(QAction *action, int kind);
    QAction *addAction(const QString &text, int kind);
    QAction *addAction(const QIcon &icon, const QString &text, int kind);
    QAction *addAction(const QString &text, const QObject *receiver, const char *member, int kind);
    QAction *addAction(const QIcon &icon, const QString &text, const QObject *receiver,
        const char *member, int kind);
    QAction *addSeparator(int kind);
    QAction *addWidget(QWidget *widget, int kind);
    void addActions(const QList<QAction *> &actions, int kind);
    void insertAction(QAction *before, QAction *action);
    void insertActions(QAction *before, const QList<QAction *> &actions);
    QAction *insertSeparator(QAction *before);
    QAction *insertWidget(QAction *before, QWidget *widget);
    void removeAction(QAction *action);
    void clear(int kind);
    QList<QAction *> actions(int kind) const;
    QAction *actionAt(const QPoint &pos) const;
    QAction *actionAt(int x, int y) const { return actionAt(QPoint(x, y)); }
    QRect actionGeometry(QAction *action) const;
    QWidget *widgetForAction(QAction *action) const;

    QSize iconSize() const;
    Qt::ToolButtonStyle toolButtonStyle() const;
    void setOrientation(Qt::Orientation orientation);

    void setShowBackwardPeanut(bool on);
    void setShowForwardPeanut(bool on);
    void setShowRefreshPeanut(bool on);
    bool showBackwardPeanut() const { return m_backAction; }
    bool showForwardPeanut() const { return m_forwardAction; }
    bool showRefreshPeanut() const { return m_refreshAction; }
    QAction *backwardPeanutAction() const { return m_backAction; }
    QAction *forwardPeanutAction() const { return m_forwardAction; }
    QAction *refreshPeanutAction() const { return m_refreshAction; }

    void setUndoStack(QUndoStack *stack);
    QUndoStack *undoStack() const { return m_undoStack; }

    // The contact the tool bar is bound to; an invalid contact removes avatar and name button.
    void setContact(VContact contact);
    VContact contact() const { return m_contact; }
    QAction *contactAction() const { return m_contactAction; }
    QAction *contactNameAction() const { return m_contactNameAction; }
    // Removes that kind of entry from the contact's menu.
    void removeContactAction(VContactActionList::EType type);

    bool drawBackground() const { return m_drawBackground; }
    void setDrawBackground(bool on);
    int preferredHeight() const { return m_preferredHeight; }
    void setPreferredHeight(int height);
    VToolBarHoverLook hoverLook() const { return m_hoverLook; }
    void setHoverLook(VToolBarHoverLook look);
    VToolBarShadowLook shadowLook() const { return m_shadowLook; }
    void setShadowLook(VToolBarShadowLook look);
    VToolBarSeparatorLook separatorLook() const { return m_separatorLook; }
    void setSeparatorLook(VToolBarSeparatorLook look);
    int toolButtonGap() const { return m_toolButtonGap; }
    void setToolButtonGap(int gap) { m_toolButtonGap = gap; }
    int separatorWidth() const { return m_separatorWidth; }
    void setSeparatorWidth(int width) { m_separatorWidth = width; }
    bool bestIconSize() const { return m_bestIconSize; }
    void setBestIconSize(bool on);
    bool canDropSmileys() const { return m_canDropSmileys; }
    void setCanDropSmileys(bool on);

    // Places the three regions in the contents rectangle (run on every change that can move
    // them).
    void realignElements();
    // The icon size that fits every icon of both parts, set on the tool bar and both parts.
    void calcBestIconSize();

public Q_SLOTS:
    void setIconSize(const QSize &size);
    void setToolButtonStyle(Qt::ToolButtonStyle style);

Q_SIGNALS:
    void dropSmiley(QString text);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

private Q_SLOTS:
    void refreshToolBar();
    void slotOnContactChanged();
    void soonBackwardPeanutActionTriggered();
    void soonForwardPeanutActionTriggered();

private:
    friend class ::tst_VToolBar;

    QToolBar *part(int kind) const;
    QAction *createPeanutAction(const QString &icon, const QString &toolTip);
    void resetDragging();

    QPointer<QAction> m_backAction;
    QPointer<QAction> m_forwardAction;
    QPointer<QAction> m_refreshAction;
    QPointer<QAction> m_contactAction;
    QPointer<QAction> m_contactNameAction;
    VContact m_contact = VContact(-1);
    bool m_drawBackground = true;
    int m_preferredHeight = 42;
    VToolBarHoverLook m_hoverLook = GlowHoverLook;
    VToolBarShadowLook m_shadowLook = IconShadowLook;
    VToolBarSeparatorLook m_separatorLook = NoSeparatorLook;
    QPointer<QUndoStack> m_undoStack;
    bool m_bestIconSize = false;
    int m_toolButtonGap = 12;
    int m_separatorWidth = 10;
    bool m_canDropSmileys = false;
    VContactSignalMapper *m_contactSignalMapper;
    VContactActionList m_contactActionList;
    VToolBarEntrails *m_left;
    VToolBarEntrails *m_right;
    VToolBarPeanutButtons *m_peanut;
    QString m_standardForwardToolTip;
    QString m_standardBackToolTip;
    bool m_dragging = false;
    QPoint m_pressPosition;
    QRect m_windowGeometryAtPress;
};

} // namespace vorlyn

#endif
