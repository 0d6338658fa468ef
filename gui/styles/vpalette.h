#ifndef VORLYN_VPALETTE_H
#define VORLYN_VPALETTE_H

#include "gui_export.h"

#include <QColor>
#include <QObject>
#include <QPalette>

class tst_VPalette;

namespace vorlyn {

/*
 * The program's single source of colours: one table of 101 colours indexed by colour role
 * (0-19 Qt's roles, 20-99 the program's own, 100 the end marker), derived from the system
 * palette captured at start, the user's own colour and the colours and templates of the skin
 * document. The derived colours are pushed back into the application palette. Also the colour
 * arithmetic the painters use. Static members only; GUI thread only, no locking.
 */
class GUI_EXPORT VPalette : public QObject
{
    Q_OBJECT

public:
    // Qt 6 gives QPalette roles 20 (PlaceholderText) and 21 (NColorRoles); the numbers here are
    // the program's own and only ever index the program's table.
    enum VPaletteColorRole {
        None = 20,
        StartOfRoles = None,
        Warning = 21,
        Attention,
        LoweredAttention,
        UsersChoice,
        Colorize,
        WindowLight,
        WindowDark,
        BaseLight,
        BaseDark,
        ChatLight,
        ChatDark,
        ContactListLight,
        ContactListDark,
        ContactSelectedLight,
        ContactSelectedDark,
        FrameActive,
        FrameInactive,
        FrameTextActive,
        FrameTextInactive,
        MainMenuLight,
        MainMenuDark,
        MainMenuTextActive,
        MainMenuTextInactive,
        PopupMenuLight,
        PopupMenuDark,
        PopupMenuText,
        ApplicationPanelDark,
        ApplicationPanelLight,
        ToolBoxButtonDark,
        ToolBoxButtonLight,
        ToolBoxButtonSelectedDark,
        ToolBoxButtonSelectedLight,
        TabBarDark,
        TabBarLight,
        TabBarSelectedDark,
        TabBarSelectedLight,
        TabWidgetDark,
        TabWidgetLight,
        ProxySettingsDark,
        ProxySettingsLight,
        Tranquile,
        TabBarBase,
        SelectionBar,
        ToolButton,
        HeaderDark,
        HeaderLight,
        LeftSideDark,
        LeftSideLight,
        TreeViewDark,
        TreeViewLight,
        ListViewDark,
        ListViewLight,
        LoginDark,
        LoginLight,
        ToolBarDark,
        ToolBarLight,
        StatusBarDark,
        StatusBarLight,
        ContactItemDark,
        ContactItemLight,
        ItemDark,
        ItemLight,
        DisabledText,
        ToolTipBack,
        ToolTipFrame,
        UserInfoPanelText,
        UserInfoPanelBack,
        ScrollBar,
        PopupMenuTextSelected,
        PopupMenuSelectedLight,
        PopupMenuSelectedDark,
        SunkenMenuToolButton,
        ContactListTabBar,
        ContactListTabBarSelected,
        UpdaterProgressPanel,
        PromotionPanel,
        SeparationLine,
        AlternatingColor,
        HdVideo,
        EndOfRoles
    };
    Q_ENUM(VPaletteColorRole)

    ~VPalette() override;

    static void init();

    static QColor color(int role);
    static QColor color(QPalette::ColorRole role) { return color(int(role)); }
    static QColor color(VPaletteColorRole role) { return color(int(role)); }
    static QColor color(const QString &name);

    static int colorRoleFromString(const QString &name);
    static QColor colorFromText(const QString &text);

    static void loadSettings();
    static void saveSettings();
    static void changeUsersChoice(QColor color);
    static void resetUsersChoice();

    static QColor changeColor(QColor color, double hueFactor, double saturationFactor,
        double valueFactor, double hueOffset, double saturationOffset, double valueOffset);
    static QColor changeColorHue(QColor color, double factor, double offset)
    {
        return changeColor(color, factor, 1, 1, offset, 0, 0);
    }
    static QColor changeColorTone(QColor color, double factor, double offset)
    {
        return changeColor(color, factor, 1, 1, offset, 0, 0);
    }
    static QColor changeColorSaturation(QColor color, double factor, double offset)
    {
        return changeColor(color, 1, factor, 1, 0, offset, 0);
    }
    static QColor changeColorBrightness(QColor color, double factor, double offset)
    {
        return changeColor(color, 1, 1, factor, 0, 0, offset);
    }
    static QColor changeColorValue(QColor color, double factor, double offset)
    {
        return changeColor(color, 1, 1, factor, 0, 0, offset);
    }
    static QColor blendColor(QColor first, double factor, QColor second, bool keepAlpha);
    static QColor lighter(QColor color, double factor);
    static QColor darker(QColor color, double factor);
    static QColor complementaryColor(QColor color);
    static QColor contrastColor(QColor color) { return complementaryColor(color); }
    static float luminosityContrastRatio(QColor first, QColor second);
    static QColor ascertainBestTextColorForBackground(QColor background, QColor preferred);

private:
    friend class VPaletteEventHandlerWidget;
    friend class VPaletteTemplate;
    friend class ::tst_VPalette;

    VPalette();

    static bool fillColors();
    static QColor colorForRole(int role);
    static void fillMandatorColors();
    static void adjustStandardPalette();
    static void reinitialize();
    static void publish();

    QPalette m_palette;
};

} // namespace vorlyn

#endif
