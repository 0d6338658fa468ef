#ifndef VORLYN_VSMALLWIDGETS_H
#define VORLYN_VSMALLWIDGETS_H

#include "gui_export.h"

#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLayout>
#include <QList>
#include <QScrollArea>

class QKeyEvent;

/*
 * Small public building blocks of the widget library: a combo box that reports key presses, a
 * group box with a close link, a layout that wraps its items into lines, a scroll area with
 * settable viewport margins and a hyperlink item for graphics scenes. GUI thread only.
 */

namespace vorlyn {

// A combo box that reports every key press after handling it.
class GUI_EXPORT VComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit VComboBox(QWidget *parent = nullptr);
    ~VComboBox() override;

Q_SIGNALS:
    void keyPress(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vorlyn

// A group box with a close link in its top-right corner.
class GUI_EXPORT VGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit VGroupBox(QWidget *parent = nullptr);
    ~VGroupBox() override;

Q_SIGNALS:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void alignHeader();

    QWidget *m_header;
};

// Places its items left to right and wraps them into lines; optionally centred vertically.
class GUI_EXPORT VFlowLayout : public QLayout
{
public:
    VFlowLayout(QWidget *parent, int margin, int spacing);
    explicit VFlowLayout(int spacing = 0);
    ~VFlowLayout() override;

    void setVerticalCentered(bool on) { m_verticalCentered = on; }
    bool verticalCentered() const { return m_verticalCentered; }

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    int doLayout(const QRect &rect, bool testOnly) const;
    int getYOffset(const QRect &rect) const;

    QList<QLayoutItem *> m_items;
    bool m_verticalCentered = false;
    mutable qint32 m_yOffset = 0;
};

// A scroll area whose viewport margins can be set from outside.
class GUI_EXPORT VScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit VScrollArea(QWidget *parent = nullptr);
    ~VScrollArea() override;

    void setViewportMargins(int left, int top, int right, int bottom);
};

// A text item of a graphics scene that behaves like a hyperlink.
class GUI_EXPORT VGraphicsSimpleHyperlinkItem : public QObject, public QGraphicsSimpleTextItem
{
    Q_OBJECT

public:
    explicit VGraphicsSimpleHyperlinkItem(
        QGraphicsItem *parent = nullptr, QGraphicsScene *scene = nullptr);
    ~VGraphicsSimpleHyperlinkItem() override;

    bool isEnabled() const { return m_enabled; }
    void setIsEnabled(bool on);

Q_SIGNALS:
    void signalOnLinkActivated(VGraphicsSimpleHyperlinkItem &item);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void refreshFont();

    bool m_enabled = true;
    bool m_hovered = false;
};

#endif
