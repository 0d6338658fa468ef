#ifndef VORLYN_VTABBAR_H
#define VORLYN_VTABBAR_H

#include "gui_export.h"

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QTabBar>
#include <QVariant>

class QDropEvent;
class QMimeData;
class tst_VTabBar;

namespace vorlyn {

class VStyleOptionTab;

/*
 * The program's tab bar: tabs can be dragged to another place of the bar, onto a tab bar of the
 * same group (equal buddy ids) or out of the bar; they can carry a close button, be highlighted
 * and stretch to share the bar's width. The tabs are drawn by the application style from a
 * program tab option. Tabs are taken only from tab bars of this process. GUI thread only.
 */
class GUI_EXPORT VTabBar : public QTabBar
{
    Q_OBJECT

public:
    enum VTabBarClosingCause {
        CloseButtonClicked = 0,
        MovedWithinBar = 1,
        MovedToOtherBar = 2,
        DraggedOut = 3
    };

    explicit VTabBar(QWidget *parent = nullptr);
    ~VTabBar() override;

    bool stretchTabs() const { return m_stretchTabs; }
    void setStretchTabs(bool on);
    int maxStretchSpan() const { return m_maxStretchSpan; }
    void setMaxStretchSpan(int span);

    QVariant buddyId() const { return m_buddyId; }
    void setBuddyId(QVariant id) { m_buddyId = id; }

    bool isTabDragable(int index) const { return m_dragable.value(index, false); }
    void setTabDragable(int index, bool on);
    bool isTabCloseable(int index) const { return m_closeable.value(index, false); }
    void setTabCloseable(int index, bool on);
    bool isTabHighlighted(int index) const { return m_highlighted.value(index, false); }
    void setTabHighlighted(int index, bool on);

    static QString mimeType();

Q_SIGNALS:
    // Also connectable without the point (moc makes both signatures of the one signal).
    void atTabAboutToBeClosed(
        int index, VTabBar::VTabBarClosingCause cause, bool &cancel, QPoint pos = QPoint());
    void atTabClosed(int index, VTabBar::VTabBarClosingCause cause);
    void atTabAboutToBeInserted(int index, bool fromThisBar, QVariant data, bool &cancel);
    void atTabInserted(int index, bool fromThisBar, QVariant data, bool &move);
    void atTabClicked(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QSize tabSizeHint(int index) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

    void initStyleOption(VStyleOptionTab *option, int index) const;

private:
    friend class ::tst_VTabBar;

    // One dragged tab as it travels in the drag data.
    struct TabRecord
    {
        QVariant buddyId;
        qint64 source = 0;
        qint32 index = -1;
        QVariant data;
        bool enabled = true;
        QIcon icon;
        QString text;
        QColor textColor;
        QString toolTip;
        QString whatsThis;
        bool dragable = false;
        bool closeable = false;
        bool highlighted = false;
    };

    QRect closeButtonArea(int index) const;
    void closeTab(int index, VTabBarClosingCause cause, QPoint pos);
    int tabForDropPosition(QPoint pos, int draggedIndex) const;
    QMimeData *createTabMimeData(int index) const;
    // Reads a dragged tab; false for foreign or malformed data.
    static bool readTabRecord(const QMimeData *data, TabRecord *record);
    // The bar a dragged tab comes from, with its record: only a tab bar of this process.
    static VTabBar *draggedTab(const QDropEvent *event, TabRecord *record);
    // What the source does with its tab once the drag has ended with result.
    void finishDrag(int index, Qt::DropAction result, QPoint globalCursor);
    void setDropIndex(int index);
    void emitAboutToBeClosed(int index, VTabBarClosingCause cause, QPoint pos);

    QVariant m_buddyId;
    bool m_stretchTabs = false;
    int m_maxStretchSpan = -1;
    QMap<int, bool> m_dragable;
    QMap<int, bool> m_closeable;
    QMap<int, bool> m_highlighted;
    int m_dropIndex = -1;
    bool m_pressPending = false;
    QPoint m_pressPosition;
    int m_pressedCloseButton = -1;
    int m_hoveredCloseButton = -1;
    bool m_cancel = false;
    bool m_move = false;
    bool m_droppedHere = false;
    int m_insertedCopyIndex = -1;
};

} // namespace vorlyn

#endif
