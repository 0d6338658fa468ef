#ifndef VORLYN_VCOLORPICKER_H
#define VORLYN_VCOLORPICKER_H

#include "gui_export.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QToolButton>

class QFrame;

namespace vorlyn {

/*
 * A tool button that chooses a colour: it shows its icon over a bar of the current colour, and a
 * click opens a popup grid of the colours it offers, optionally followed by an entry that opens
 * the colour dialog for any other colour (which then joins the grid as a custom colour).
 * colorChanged() is emitted whenever the user chooses a colour and whenever setCurrentColor()
 * changes it. GUI thread only.
 */
class GUI_EXPORT VColorPicker : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor currentColor READ currentColor WRITE setCurrentColor NOTIFY colorChanged)

public:
    // columns -1 chooses the column count from the number of colours (a near-square grid).
    explicit VColorPicker(
        QWidget *parent = nullptr, int columns = -1, bool enableColorDialog = true);
    ~VColorPicker() override;

    // Offers Qt's named standard colours, black first.
    void setStandardColors();
    // Offers the colour under that name at index (-1 appends); a colour already offered is not
    // offered twice; an invalid colour is refused.
    void insertColor(const QColor &color, const QString &text = QString(), int index = -1);
    int colorCount() const { return m_colors.size(); }
    QColor color(int index) const;
    QString colorName(int index) const;

    QColor currentColor() const { return m_current; }
    QSize sizeHint() const override;

    int columns() const { return m_columns; }
    // The number of columns the popup grid has for the colours now offered.
    int effectiveColumns() const;
    void setColorDialogEnabled(bool on) { m_colorDialog = on; }
    bool isColorDialogEnabled() const { return m_colorDialog; }

    // The popup while it is built (from its first opening until the colours change).
    QFrame *popup() const { return m_popup; }

public Q_SLOTS:
    // An invalid colour is ignored; the current colour need not be one of the offered ones.
    void setCurrentColor(const QColor &color);
    void showPopup();

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Entry
    {
        QColor color;
        QString name;
    };

    void buildPopup();
    void chooseColor(const QColor &color);
    void chooseFromDialog();
    int indexOf(const QColor &color) const;

    QList<Entry> m_colors;
    QColor m_current { Qt::black };
    int m_columns;
    bool m_colorDialog;
    QPointer<QFrame> m_popup;
};

} // namespace vorlyn

#endif
