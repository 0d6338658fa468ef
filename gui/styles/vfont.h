#ifndef VORLYN_VFONT_H
#define VORLYN_VFONT_H

#include "gui_export.h"

#include <QColor>
#include <QFont>
#include <QObject>

class QPainter;
class QWidget;

namespace vorlyn {

/*
 * Turns a set of font-type flags into a font and a text colour relative to one standard font
 * chosen at start, writes HTML span tags for a flag set and converts font sizes inside HTML.
 * Results are cached per flag set for the life of the process. Static members only; GUI thread
 * only, no locking.
 */
class GUI_EXPORT VFont : public QObject
{
    Q_OBJECT

public:
    enum VFontTypeFlag {
        Default = 0,
        Black = 1,
        DarkGray = 2,
        Gray = 4,
        LightGray = 8,
        White = 16,
        Blue = 32,
        Orange = 64,
        Red = 128,
        Green = 256,
        Big = 512,
        Medium = 1024,
        LittleSmaller = 2048,
        Small = 4096,
        Tiny = 8192,
        Bold = 16384,
        Italic = 32768,
        Underlined = 65536,
        Huge = 131072,
        Arial = 262144,
        Ripple = Arial,
        LittleBigger = 524288,
        DemiBold = 1048576,
        Tahoma = 2097152,
        Courier = 4194304,
        Frutiger = 8388608,
        Payment = Frutiger,
        Gigantic = 16777216,
        EvenHuger = 33554432,
        Monstrous = 67108864,

        DefaultColor = DarkGray,
        DefaultSize = Medium,
        Bodytext = Medium | DarkGray,
        Bodytext_small = Small | DarkGray,
        Bodytext_big = Big | DarkGray,
        Link = Medium | Blue,
        Link_hover = Underlined | Medium | Blue,
        Headline = Bold | Medium | DarkGray,
        Advice_small = Small | Gray,
        Advice_big = Bold | Medium | Orange,
        Tab_Bodytext = Medium | Gray,
        Tab_Bodytext_small = Small | Gray,
        Tab_Link = Link,
        Tab_Headline = Bold | Medium | Gray,
        Tab_Field_Content = Bodytext,
        Tab_Lable_active = Bodytext,
        Tab_Lable_inactive = Medium | LightGray,
        Tab_tags = Tiny | LightGray,
        Delegate_Bodytext = Bodytext,
        Delegate_Online = Headline,
        Delegate_Offline = Tab_Bodytext,
        Delegate_Abwesend = Bodytext,
        Delegate_Autho = Tab_Lable_inactive,
        Delegate_selUsername = Bold | Big | DarkGray,
        Delegate_selName = Bold | Small | Gray,
        Delegate_selBodytext = Advice_small,
        Ripple_Headline = LittleBigger | Arial | Bold | DarkGray,
        Ripple_HeadlineSub = Arial | Small | DarkGray,
        Ripple_Bodytext = Arial | Medium | Gray,
        Ripple_TextEdit = Courier | Big | DarkGray,
        Toolbar = Medium | White,
        Button_active = LittleSmaller | DarkGray,
        Button_inactive = LittleSmaller | Gray,
        Frame = Bodytext,
        Controls = Bodytext,
        ControlsHeaderView = Tab_Bodytext,
        ControlsProgressBar = Tab_Bodytext,
        ControlsRippleProgressBar = Tab_Headline,
        PopupMenu = Tahoma | Big,
        DefaultText = Tab_Lable_inactive
    };
    Q_DECLARE_FLAGS(VFontType, VFontTypeFlag)
    Q_FLAG(VFontType)

    static void init();
    static QFont standardFont();

    static QFont font(VFontType flags);
    static QColor color(VFontType flags);
    static void adapt(QWidget *widget, VFontType flags);
    static void adapt(QWidget &widget, VFontType flags) { adapt(&widget, flags); }
    static void adapt(QPainter *painter, VFontType flags);
    static void adapt(QPainter &painter, VFontType flags) { adapt(&painter, flags); }

    static QString htmlFontTag(VFontType flags, bool open);
    static QString fromPointToPixelSize(const QString &html);
    static QString fromPixelToPointSize(const QString &html);

private:
    VFont();
    static void concoct(VFontType flags, QFont &font, QColor &color);
    static QFont brandedFont();
    static QString convertHtmlSizes(const QString &html, bool pointToPixel);
};

} // namespace vorlyn

Q_DECLARE_OPERATORS_FOR_FLAGS(vorlyn::VFont::VFontType)

#endif
