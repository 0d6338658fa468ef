#ifndef VORLYN_VLISTVIEWMODELCONTROLS_H
#define VORLYN_VLISTVIEWMODELCONTROLS_H

#include "gui_export.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStyleOptionViewItem>

class QPainter;
class VListViewModelControlItem;

/*
 * The small controls that a control cell of the generic list view model hosts. The cell places
 * them, paints them into their rectangles and does the hit testing; the controls only keep
 * their looks and report clicks with the cell and themselves as arguments. The cell does not
 * own them. GUI thread only.
 */
class GUI_EXPORT VListViewModelControl
{
public:
    explicit VListViewModelControl(VListViewModelControlItem *cell);
    virtual ~VListViewModelControl();

    virtual QString statusTip() const { return m_statusTip; }
    virtual void setStatusTip(const QString &tip) { m_statusTip = tip; }
    virtual QString toolTip() const { return m_toolTip; }
    virtual void setToolTip(const QString &tip) { m_toolTip = tip; }

    bool isVisible() const { return m_visible; }
    void setIsVisible(bool on);
    bool isEnable() const { return m_enabled; }
    void setIsEnable(bool on);

    QRect rect() const { return m_rect; }
    VListViewModelControlItem *controlItem() const { return m_controlItem; }

protected:
    friend class VListViewModelControlItem;

    // The option's rectangle is the control's rectangle.
    virtual void paint(QPainter *painter, const QStyleOptionViewItem &option) = 0;
    virtual QSize sizeHint(const QStyleOptionViewItem &option) = 0;
    virtual void mouseEnter();
    virtual void mouseDown();
    virtual void mouseUp();
    virtual void mouseLeave();

    void ownerChanged();
    void ownerChangedWhileVisible();
    // Draws text elided and centred; takes the full text as tooltip when elided.
    void drawElidedText(QPainter *painter, QRect rect, const QFont &font, const QString &text,
        Qt::TextElideMode mode, bool takeToolTip);

    VListViewModelControlItem *m_controlItem;
    QString m_toolTip;
    QString m_statusTip;
    QRect m_rect;
    bool m_visible = true;
    bool m_enabled = true;

private:
    Q_DISABLE_COPY(VListViewModelControl)
};

// A tool-button-like control with a picture, a text or both.
class GUI_EXPORT VListViewModelButton : public QObject, public VListViewModelControl
{
    Q_OBJECT

public:
    explicit VListViewModelButton(VListViewModelControlItem *cell);
    ~VListViewModelButton() override;

    QString text() const { return m_text; }
    QPixmap pixmap() const { return m_pixmap; }
    QFont font() const { return m_font; }
    QColor textColor() const { return m_textColor; }
    bool isDown() const { return m_down; }
    bool isHoverd() const { return m_hovered; }
    void setText(const QString &text);
    void setPixmap(const QPixmap &pixmap);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);

Q_SIGNALS:
    void clicked(VListViewModelControlItem *cell, VListViewModelButton *button);

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    void mouseEnter() override;
    void mouseDown() override;
    void mouseUp() override;
    void mouseLeave() override;

    QStyle::State buttonState() const;

    QString m_text;
    QPixmap m_pixmap;
    QFont m_font;
    QColor m_textColor;
    bool m_down = false;
    bool m_hovered = false;
};

// A check box control; reports checked() before clicked().
class GUI_EXPORT VListViewModelCheckBox : public VListViewModelButton
{
    Q_OBJECT

public:
    explicit VListViewModelCheckBox(VListViewModelControlItem *cell);
    ~VListViewModelCheckBox() override;

    bool isChecked() const { return m_checked; }

Q_SIGNALS:
    void checked(VListViewModelControlItem *cell, VListViewModelCheckBox *box);

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    void mouseUp() override;

private:
    bool m_checked = false;
};

// A clickable text.
class GUI_EXPORT VListViewModelLabel : public QObject, public VListViewModelControl
{
    Q_OBJECT

public:
    explicit VListViewModelLabel(VListViewModelControlItem *cell);
    ~VListViewModelLabel() override;

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    QColor hoverColor() const { return m_hoverColor; }
    bool isDown() const { return m_down; }
    bool isHoverd() const { return m_hovered; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    void setHoverColor(const QColor &color) { m_hoverColor = color; }

Q_SIGNALS:
    void clicked(VListViewModelControlItem *cell, VListViewModelLabel *label);

protected:
    virtual bool canHover();

    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    void mouseEnter() override;
    void mouseDown() override;
    void mouseUp() override;
    void mouseLeave() override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    QColor m_hoverColor;
    bool m_down = false;
    bool m_hovered = false;
};

// A thin progress bar.
class GUI_EXPORT VListViewModelProgressBar : public VListViewModelControl
{
public:
    explicit VListViewModelProgressBar(VListViewModelControlItem *cell);
    ~VListViewModelProgressBar() override;

    int maximum() const { return m_maximum; }
    int minimum() const { return m_minimum; }
    int value() const { return m_value; }
    void setMaximum(int value);
    void setMinimum(int value);
    void setValue(int value);

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;

private:
    int m_maximum = 100;
    int m_minimum = 0;
    int m_value = 0;
};

#endif
