#ifndef VORLYN_VSTYLESPECIALBUTTON_H
#define VORLYN_VSTYLESPECIALBUTTON_H

#include "gui_export.h"

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QProxyStyle>
#include <QVector>

namespace vorlyn {

/*
 * The look of picture-framed push buttons of one special styling kind. One shared instance per
 * kind, built on first request and kept for the process. Only the panel, label, focus
 * rectangle, size and a few metrics are its own; the rest is the classic Windows look, which on
 * Qt 6 is reached through a proxy over the built-in "Windows" style. GUI thread only.
 */
class GUI_EXPORT VStyleSpecialButton : public QProxyStyle
{
    Q_OBJECT

public:
    static VStyleSpecialButton *forKind(int kind);

    ~VStyleSpecialButton() override;

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
        const QWidget *widget = nullptr) const override;

private:
    VStyleSpecialButton();

    QVector<QPixmap *> &picturesForState(QStyle::State state) const;
    void drawPanel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawFocusRect(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void drawLabel(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
    void configure(int kind);

    mutable QVector<QPixmap *> m_normalPictures;
    mutable QVector<QPixmap *> m_hoverPictures;
    mutable QVector<QPixmap *> m_checkedPictures;
    mutable QVector<QPixmap *> m_checkedHoverPictures;
    QPixmap *m_labelPicture = nullptr;
    QPixmap *m_labelHoverPicture = nullptr;
    bool m_autoHoverPictures = false;
    bool m_dimWhenDisabled = false;
    int m_panelMargins[4] = { 0, 0, 0, 0 };
    int m_labelMargins[4] = { 0, 0, 0, 0 };
    int m_focusMargins[4] = { 0, 0, 0, 0 };
    QColor m_focusColor;
    int m_extraWidth = 0;
    int m_extraHeight = 0;
    int m_minimumWidth = 0;
    int m_minimumHeight = 0;
    int m_fixedWidth = -1;
    int m_fixedHeight = -1;
    bool m_richText = false;
    bool m_underlineOnHover = false;
    QColor m_textColor;
    QColor m_checkedTextColor;
    bool m_textLeftAligned = false;
    bool m_hasCursor = false;
    int m_cursorShape = 0;

    static QMap<int, VStyleSpecialButton *> s_buttonStyles;
};

} // namespace vorlyn

#endif
