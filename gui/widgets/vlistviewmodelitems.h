#ifndef VORLYN_VLISTVIEWMODELITEMS_H
#define VORLYN_VLISTVIEWMODELITEMS_H

#include "gui_export.h"
#include "vlistviewmodel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>

class QStyleOptionButton;
class VListViewModelControl;

/*
 * The cell kinds of the generic list view model. Cells are no widgets: each paints itself into
 * the rectangle the item delegate gives it, remembers that rectangle for hit testing and calls
 * changed() when its look changes. GUI thread only.
 */

// A cell that shows a text; the base answers an empty one.
class GUI_EXPORT VListViewModelAbstractTextItem : public VListViewModelItem
{
public:
    VListViewModelAbstractTextItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelAbstractTextItem() override;

protected:
    QVariant data(int role) override;

public:
    virtual QString text() const;
};

// A text in a font, colour and alignment of its own.
class GUI_EXPORT VListViewModelTextItem : public VListViewModelAbstractTextItem
{
public:
    VListViewModelTextItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelTextItem(
        const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelTextItem(const QString &text, const QFont &font, VAbstractListViewModel *model,
        VListViewModelItem *parent);
    VListViewModelTextItem(const QString &text, const QFont &font, const QColor &color,
        VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelTextItem(const QString &text, const QFont &font, const QColor &color,
        int textFlags, VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelTextItem() override;

    QString text() const override { return m_text; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    int textFlags() const { return m_textFlags; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    void setTextFlags(int flags);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeOut(bool on);

protected:
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    bool doEvent(QEvent *event, const QStyleOptionViewItem &option) override;

    // The drawing rectangle: option.rect, moved 4 pixels right in column 0.
    QRect contentRect(const QStyleOptionViewItem &option) const;
    // Draws text elided into rect with flags and takes the full text as tooltip when elided.
    QRect drawElidedText(QPainter *painter, const QStyleOptionViewItem &option, QRect rect,
        int flags, const QString &text);

    QString m_text;
    QFont m_font;
    QColor m_color;
    int m_textFlags = Qt::AlignLeft | Qt::AlignVCenter;
};

// A text cell that acts like a link: hover colour, optional underline and a clicked() signal.
class GUI_EXPORT VListViewModelLabelItem : public QObject, public VListViewModelTextItem
{
    Q_OBJECT

public:
    VListViewModelLabelItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLabelItem(
        const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLabelItem(const QString &text, const QFont &font, VAbstractListViewModel *model,
        VListViewModelItem *parent);
    VListViewModelLabelItem(const QString &text, const QFont &font, const QColor &color,
        VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLabelItem(const QString &text, const QFont &font, const QColor &color,
        const QColor &hoverColor, VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLabelItem(const QString &text, const QFont &font, const QColor &color,
        const QColor &hoverColor, int textFlags, VAbstractListViewModel *model,
        VListViewModelItem *parent);
    ~VListViewModelLabelItem() override;

    bool isLink() const { return m_isLink; }
    void setIsLink(bool on) { m_isLink = on; }
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap) { m_pixmap = pixmap; }
    QColor hoverColor() const { return m_hoverColor; }
    void setHoverColor(const QColor &color) { m_hoverColor = color; }
    bool isHoverd() const { return m_hovered; }
    bool isDown() const { return m_down; }

Q_SIGNALS:
    void clicked();

protected:
    virtual bool canHover();

    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    void mouseEnter(int x, int y) override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void mouseMove(int x, int y) override;
    void mouseLeave() override;

private:
    bool inside(int x, int y) const;

    QColor m_hoverColor;
    QRect m_textRect;
    bool m_hovered = false;
    bool m_down = false;
    bool m_isLink = false;
    QPixmap m_pixmap;
};

// A check box with a text.
class GUI_EXPORT VListViewModelLCheckBoxItem : public QObject, public VListViewModelItem
{
    Q_OBJECT

public:
    VListViewModelLCheckBoxItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLCheckBoxItem(
        const QString &text, VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLCheckBoxItem(const QString &text, const QFont &font,
        VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLCheckBoxItem(const QString &text, const QFont &font, const QColor &color,
        VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelLCheckBoxItem(const QString &text, const QFont &font, const QColor &color,
        const QColor &hoverColor, VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelLCheckBoxItem() override;

    QString text() const { return m_text; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    QColor hoverColor() const { return m_hoverColor; }
    bool isChecked() const { return m_checked; }
    bool isHoverd() const { return m_hovered; }
    bool isDown() const { return m_down; }
    bool checkInBoxOnly() const { return m_checkInBoxOnly; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    void setColor(const QColor &color);
    void setHoverColor(const QColor &color);
    void setChecked(bool on);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeOut(bool on);
    void setCheckInBoxOnly(bool on) { m_checkInBoxOnly = on; }

Q_SIGNALS:
    void clicked();

protected:
    void initStyleOption(const QStyleOptionViewItem &option, QStyleOptionButton *button) const;

    QVariant data(int role) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    bool doEvent(QEvent *event, const QStyleOptionViewItem &option) override;
    void mouseEnter(int x, int y) override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void mouseMove(int x, int y) override;
    void mouseLeave() override;

private:
    bool inside(int x, int y) const;

    QString m_text;
    QFont m_font;
    QColor m_color;
    QColor m_hoverColor;
    bool m_checkInBoxOnly = false;
    bool m_hovered = false;
    bool m_down = false;
    bool m_checked = false;
    QRect m_area;
    QRect m_boxRect;
};

// A picture, centred in the cell.
class GUI_EXPORT VListViewModelPixmapItem : public VListViewModelItem
{
public:
    VListViewModelPixmapItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    VListViewModelPixmapItem(
        const QPixmap &pixmap, VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelPixmapItem() override;

    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

protected:
    QVariant data(int role) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    bool doEvent(QEvent *event, const QStyleOptionViewItem &option) override;

private:
    QPixmap m_pixmap;
};

// A cell that lays out small controls (buttons, check boxes, labels, progress bars) in a line.
// It does not own its controls; their creator deletes them.
class GUI_EXPORT VListViewModelControlItem : public VListViewModelTextItem
{
public:
    VListViewModelControlItem(VAbstractListViewModel *model, VListViewModelItem *parent);
    ~VListViewModelControlItem() override;

    QString statusTip() const override;
    QString toolTip() const override;
    Qt::ItemFlags itemFlags() override;

    void appendControl(VListViewModelControl *control);
    void insertControl(int position, VListViewModelControl *control);
    void removeControl(VListViewModelControl *control);
    void clearControls();
    QList<VListViewModelControl *> getControls() const { return m_controls; }
    void showControls(const QList<VListViewModelControl *> &controls);
    void hideControls(const QList<VListViewModelControl *> &controls);
    void enableControls(const QList<VListViewModelControl *> &controls);
    void disableControls(const QList<VListViewModelControl *> &controls);
    VListViewModelControl *findControl(QPoint point) const;
    VListViewModelControl *findControl(int x, int y) const;

protected:
    QVariant data(int role) override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option) override;
    QSize sizeHint(const QStyleOptionViewItem &option) override;
    void mouseDown(int x, int y) override;
    void mouseUp(int x, int y) override;
    void mouseMove(int x, int y) override;
    void mouseLeave() override;

private:
    void activate(VListViewModelControl *control);
    void deactivate();

    QList<VListViewModelControl *> m_controls;
    VListViewModelControl *m_activeControl = nullptr;
};

#endif
