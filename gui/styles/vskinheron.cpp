#include "vskinheron.h"

#include "vmandatorconfig.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsexyback.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

namespace vorlyn {

namespace {

// Pictures loaded on first use and kept for the process (a missing resource stays null).
struct VSkinHeron_Pictures
{
    QHash<QString, QPixmap> loaded;
    QPixmap statusBarShadowMirrored;
    bool statusBarShadowMirroredMade = false;

    // The user info panel set and the colour it was made for.
    QPixmap uipTile, uipBackground, uipShadow;
    QColor uipColor;
    bool uipMade = false;

    // The three promotion sets (nine pieces each) and their colours.
    QPixmap promotion[3][9];
    QColor promotionColor[3];

    // Placement of the contact list corner picture, read once from the branding.
    int cornerOffsetX = 0;
    int cornerOffsetY = 0;
    int cornerAlignment = int(Qt::AlignRight | Qt::AlignBottom);
    bool cornerUnread = true;
};

VSkinHeron_Pictures &VSkinHeron_pictures()
{
    static VSkinHeron_Pictures pictures;
    return pictures;
}

const QPixmap &VSkinHeron_picture(const char *name)
{
    VSkinHeron_Pictures &p = VSkinHeron_pictures();
    const QString key = QString::fromLatin1(name);
    auto it = p.loaded.find(key);
    if (it == p.loaded.end())
        it = p.loaded.insert(key, QPixmap(key));
    return it.value();
}

QColor VSkinHeron_color(int role)
{
    return VPalette::color(role);
}

QLinearGradient VSkinHeron_vertical(QRect rect)
{
    return QLinearGradient(rect.left(), rect.top(), rect.left(), rect.bottom());
}

QLinearGradient VSkinHeron_horizontal(QRect rect)
{
    return QLinearGradient(rect.left(), rect.top(), rect.right(), rect.top());
}

QLinearGradient VSkinHeron_rising(QRect rect)
{
    return QLinearGradient(rect.left(), rect.bottom(), rect.right(), rect.top());
}

void VSkinHeron_fill(QPainter *painter, QRect clipRect, QLinearGradient gradient,
    std::initializer_list<std::pair<qreal, QColor>> stops)
{
    for (const auto &stop : stops)
        gradient.setColorAt(stop.first, stop.second);
    painter->fillRect(clipRect, QBrush(gradient));
}

// A light/dark pair: one colour when equal, else a gradient.
void VSkinHeron_pair(QPainter *painter, QRect clipRect, QColor c0, QColor c1, QLinearGradient g)
{
    if (c0 == c1)
        painter->fillRect(clipRect, c0);
    else
        VSkinHeron_fill(painter, clipRect, g, { { 0, c0 }, { 1, c1 } });
}

void VSkinHeron_line(QPainter *painter, QColor color, int x1, int y1, int x2, int y2)
{
    painter->setPen(color);
    painter->drawLine(x1, y1, x2, y2);
}

void VSkinHeron_drawAt(QPainter *painter, int x, int y, const QPixmap &pixmap)
{
    if (!pixmap.isNull())
        painter->drawPixmap(QPointF(x, y), pixmap);
}

// Integer division truncating toward zero, also for negative numerators.
int VSkinHeron_half(int value)
{
    return value / 2;
}

} // namespace

VSkinHeron::VSkinHeron() = default;
VSkinHeron::~VSkinHeron() = default;

bool VSkinHeron::draw(VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect,
    QRect clipRect, const QWidget *widget)
{
    if (element < VStyle::VPE_TreeViewBack || element > VStyle::VPE_HdVideoPromotionPanelBack)
        return false;
    if (!painter)
        return true;

    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();

    switch (element) {
    case VStyle::VPE_TreeViewBack:
    case VStyle::VPE_ListViewBack: {
        const bool tree = element == VStyle::VPE_TreeViewBack;
        VSkinHeron_fill(painter, clipRect, VSkinHeron_horizontal(rect),
            { { 0, VSkinHeron_color(tree ? VPalette::TreeViewDark : VPalette::ListViewDark) },
                { 0.67,
                    VSkinHeron_color(tree ? VPalette::TreeViewLight : VPalette::ListViewLight) } });
        draw(VStyle::VPE_ToolBoxShadowingBack, painter, rect, clipRect, widget);
        break;
    }
    case VStyle::VPE_NormalBack: {
        VSkinHeron_fill(painter, clipRect, VSkinHeron_rising(rect),
            { { 0, VSkinHeron_color(VPalette::WindowLight) },
                { 1, VSkinHeron_color(VPalette::WindowDark) } });
        const QPixmap &picture = VSkinHeron_picture(":/skin_normalback.png");
        VSkinHeron_drawAt(painter, right - picture.width() + 186, top, picture);
        break;
    }
    case VStyle::VPE_ContactListBack:
        drawContactListBands(painter, rect, clipRect, widget);
        break;
    case VStyle::VPE_ContactListBackT:
        drawTranquilContactListBands(painter, rect, clipRect, widget);
        break;
    case VStyle::VPE_LoginBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_rising(rect),
            { { 0, VSkinHeron_color(VPalette::LoginLight) },
                { 1, VSkinHeron_color(VPalette::LoginDark) } });
        VSkinHeron_drawAt(
            painter, left, top + 20, VSkinHeron_picture(":/skin_contactlistback.png"));
        break;
    case VStyle::VPE_ChatBack: {
        VSkinHeron_fill(painter, clipRect, VSkinHeron_rising(rect),
            { { 0, VSkinHeron_color(VPalette::ChatLight) },
                { 1, VSkinHeron_color(VPalette::ChatDark) } });
        const QPixmap &picture = VSkinHeron_picture(":/skin_chatback.png");
        VSkinHeron_drawAt(painter, right - picture.width(), top, picture);
        break;
    }
    case VStyle::VPE_ChatBackT:
        painter->fillRect(clipRect, Qt::white);
        break;
    case VStyle::VPE_LeftSideBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_horizontal(rect),
            { { 0, VSkinHeron_color(VPalette::LeftSideDark) },
                { 0.67, VSkinHeron_color(VPalette::LeftSideLight) } });
        break;
    case VStyle::VPE_ApplicationPanelBack:
        painter->fillRect(clipRect, VSkinHeron_color(VPalette::ApplicationPanelDark));
        painter->save();
        VSkinHeron_line(painter, QColor(255, 255, 255), left, top, right, top);
        VSkinHeron_line(painter, QColor(153, 153, 153), left, top + 1, right, top + 1);
        painter->restore();
        break;
    case VStyle::VPE_CommunicationSeparatorBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::HeaderLight) },
                { 1, VSkinHeron_color(VPalette::HeaderDark) } });
        painter->save();
        VSkinHeron_line(painter, QColor(180, 180, 180), left, top, right, top);
        painter->drawLine(left, bottom, right, bottom);
        painter->restore();
        break;
    case VStyle::VPE_UserInfoPanelBack:
    case VStyle::VPE_UserInfoPanelBackI:
    case VStyle::VPE_UserInfoPanelBackT:
    case VStyle::VPE_UserInfoPanelBackIT:
        drawUserInfoPanel(element, painter, rect);
        break;
    case VStyle::VPE_PanelHeader:
        painter->save();
        VSkinHeron_line(painter, QColor(160, 160, 160), left + 7, top + 7, right - 7, top + 7);
        painter->drawLine(left + 7, bottom, right - 7, bottom);
        painter->restore();
        break;
    case VStyle::VPE_ToolBarBack:
        drawToolBar(painter, rect, clipRect);
        break;
    case VStyle::VPE_StatusBarBack: {
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::StatusBarLight) },
                { 1, VSkinHeron_color(VPalette::StatusBarDark) } });
        const QPixmap &picture = VSkinHeron_picture(":/statusbar_background.png");
        VSkinHeron_drawAt(painter, right - picture.width(), top, picture);
        const QPen pen = painter->pen();
        VSkinHeron_line(painter, QColor(100, 100, 100), left, top, right, top);
        painter->setPen(pen);
        break;
    }
    case VStyle::VPE_MainMenuBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::MainMenuDark) },
                { 1, VSkinHeron_color(VPalette::MainMenuLight) } });
        break;
    case VStyle::VPE_PopupMenuBack:
        VSkinHeron_pair(painter, clipRect, VSkinHeron_color(VPalette::PopupMenuLight),
            VSkinHeron_color(VPalette::PopupMenuDark), VSkinHeron_horizontal(rect));
        break;
    case VStyle::VPE_TabBarBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::TabBarLight) },
                { 1, VSkinHeron_color(VPalette::TabBarDark) } });
        break;
    case VStyle::VPE_TabBarBackSelected:
        painter->fillRect(clipRect, VSkinHeron_color(VPalette::TabBarSelectedLight));
        break;
    case VStyle::VPE_TabViewBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::TabWidgetLight) },
                { 1, VSkinHeron_color(VPalette::TabWidgetDark) } });
        break;
    case VStyle::VPE_ToolBoxButtonBack:
    case VStyle::VPE_AddressSelectedBack:
    case VStyle::VPE_Nothing:
        break;
    case VStyle::VPE_ToolBoxButtonBackSelected:
        painter->fillRect(clipRect, QColor(255, 255, 255, 128));
        break;
    case VStyle::VPE_ProxySettingsBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::ProxySettingsDark) },
                { 1, VSkinHeron_color(VPalette::ProxySettingsLight) } });
        painter->save();
        VSkinHeron_line(painter, QColor(153, 153, 153), left, top, right, top);
        painter->drawLine(left, top + 1, right, top + 1);
        painter->restore();
        break;
    case VStyle::VPE_HeaderBack:
        VSkinHeron_fill(painter, clipRect, QLinearGradient(left, top - 70, left, bottom + 30),
            { { 0, VSkinHeron_color(VPalette::BaseDark) },
                { 1, VSkinHeron_color(VPalette::BaseLight) } });
        break;
    case VStyle::VPE_HeaderBackC:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::HeaderLight) },
                { 1, VSkinHeron_color(VPalette::HeaderDark) } });
        break;
    case VStyle::VPE_ContactInfoPanelBack:
    case VStyle::VPE_ContactHoveredBack:
    case VStyle::VPE_ContactSelectedBack:
    case VStyle::VPE_AddressHoveredBack:
        VSkinHeron_pair(painter, clipRect, VSkinHeron_color(VPalette::ContactItemDark),
            VSkinHeron_color(VPalette::ContactItemLight), VSkinHeron_horizontal(rect));
        break;
    case VStyle::VPE_ContactCurrentBack:
        VSkinHeron_pair(painter, clipRect, VSkinHeron_color(VPalette::ContactSelectedDark),
            VSkinHeron_color(VPalette::ContactSelectedLight), VSkinHeron_horizontal(rect));
        break;
    case VStyle::VPE_AddressCurrentBack:
        painter->fillRect(clipRect, QColor(255, 255, 255, 85));
        break;
    case VStyle::VPE_ItemCurrentBack:
    case VStyle::VPE_ItemHoveredBack:
    case VStyle::VPE_ItemSelectedBack:
        VSkinHeron_pair(painter, clipRect, VSkinHeron_color(VPalette::ItemDark),
            VSkinHeron_color(VPalette::ItemLight), VSkinHeron_vertical(rect));
        break;
    case VStyle::VPE_MultiChatTabBarBack:
        painter->fillRect(clipRect, VPalette::lighter(VSkinHeron_color(VPalette::WindowDark), 180));
        break;
    case VStyle::VPE_MultiChatTabBarBackSelected:
    case VStyle::VPE_MultiChatTabBarBackHighlighted:
    case VStyle::VPE_MultiChatTabBarBackSelectedHighlighted:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::WindowDark) },
                { 1, VPalette::lighter(VSkinHeron_color(VPalette::WindowDark), 160) } });
        break;
    case VStyle::VPE_MultiChatTabBarWholeBack:
        painter->fillRect(clipRect,
            VPalette::blendColor(VSkinHeron_color(VPalette::UsersChoice), 0.75, Qt::white, false));
        break;
    case VStyle::VPE_ToolBoxAreaBack:
    case VStyle::VPE_ToolBoxShadowingBack: {
        const QPixmap &topRight = VSkinHeron_picture(":/skin_shadow_topright.png");
        VSkinHeron_drawAt(painter, right - topRight.width() + 1, top, topRight);
        const QPixmap &bottomRight = VSkinHeron_picture(":/skin_shadow_bottomright.png");
        VSkinHeron_drawAt(painter, right - bottomRight.width() + 1,
            bottom - bottomRight.height() + 1, bottomRight);
        break;
    }
    case VStyle::VPE_ToolTipBack:
        painter->fillRect(clipRect, VSkinHeron_color(VPalette::ToolTipBack));
        break;
    case VStyle::VPE_PopupMenuBackSelected:
        VSkinHeron_pair(painter, clipRect, VSkinHeron_color(VPalette::PopupMenuSelectedLight),
            VSkinHeron_color(VPalette::PopupMenuSelectedDark), VSkinHeron_vertical(rect));
        break;
    case VStyle::VPE_StatusBarShadow: {
        VSkinHeron_Pictures &p = VSkinHeron_pictures();
        const QPixmap &shadow = VSkinHeron_picture(":/statusbar_shadow.png");
        if (!p.statusBarShadowMirroredMade) {
            p.statusBarShadowMirroredMade = true;
            p.statusBarShadowMirrored = VStyle::mirrorPicture(shadow, Qt::Horizontal);
        }
        VSkinHeron_drawAt(painter, left, top, p.statusBarShadowMirrored);
        VSkinHeron_drawAt(painter, right - shadow.width() + 1, top, shadow);
        break;
    }
    case VStyle::VPE_ShadowTopDown: {
        QLinearGradient gradient = VSkinHeron_vertical(rect);
        const int alphas[] = { 215, 193, 175, 152, 135, 111, 90, 82, 58, 40, 26 };
        for (int i = 0; i <= 10; ++i)
            gradient.setColorAt(i / 10.0, QColor(0, 0, 0, alphas[i]));
        painter->fillRect(clipRect, QBrush(gradient));
        break;
    }
    case VStyle::VPE_UpdaterProgressPanelBack: {
        painter->fillRect(clipRect, VSkinHeron_color(VPalette::UpdaterProgressPanel));
        const QPixmap &picture = VSkinHeron_picture(":/updater_progress_panel.png");
        if (!picture.isNull())
            painter->drawPixmap(rect, picture);
        break;
    }
    case VStyle::VPE_PromotionPanelBack:
        drawPromotionPanel(0, VSkinHeron_color(VPalette::PromotionPanel), painter, rect);
        break;
    case VStyle::VPE_BackToCallPanelBack: {
        const QPixmap &picture = VSkinHeron_picture(":/backtocall_panel.png");
        if (!picture.isNull())
            painter->drawPixmap(rect, picture);
        break;
    }
    case VStyle::VPE_WarnPromotionPanelBack:
        drawPromotionPanel(1, VSkinHeron_color(VPalette::LoweredAttention), painter, rect);
        break;
    case VStyle::VPE_PaymentRightSideBack:
        VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
            { { 0, VSkinHeron_color(VPalette::WindowDark) }, { 0.5, Qt::white },
                { 1, VSkinHeron_color(VPalette::WindowDark) } });
        break;
    case VStyle::VPE_HdVideoPromotionPanelBack:
        drawPromotionPanel(2, VSkinHeron_color(VPalette::HdVideo), painter, rect);
        break;
    default:
        break;
    }
    return true;
}

void VSkinHeron::drawContactListBands(
    QPainter *painter, QRect rect, QRect clipRect, const QWidget *widget)
{
    QRect core(QPoint(rect.left(), rect.top() + 100), QPoint(rect.right(), rect.bottom() - 65));
    if (const auto *back = qobject_cast<const VSexyBack *>(widget))
        core = back->innerCore();

    const int h = (core.bottom() + 45) - (core.top() - 75) + 1;
    const int q = h / 4;
    const QColor dark = VSkinHeron_color(VPalette::ContactListDark);
    const QColor light = VSkinHeron_color(VPalette::ContactListLight);
    const int left = rect.left();
    const int right = rect.right();

    auto band
        = [&](int first, int last) { return QRect(QPoint(left, first), QPoint(right, last)); };
    const QRect topBand = band(rect.top(), core.top() - 76);
    const QRect middleBand = band(core.top() - 77 + q, core.bottom() + 45 - q);
    const QRect bottomBand = band(core.bottom() + 45, rect.bottom());
    const QRect upper = band(core.top() - 76, core.top() - 77 + q);
    const QRect lower = band(core.bottom() + 45 - q, core.bottom() + 45);

    if (topBand.intersects(clipRect))
        painter->fillRect(topBand, dark);
    if (middleBand.intersects(clipRect))
        painter->fillRect(middleBand, light);
    if (bottomBand.intersects(clipRect))
        painter->fillRect(bottomBand, dark);
    if (upper.intersects(clipRect)) {
        QLinearGradient gradient(left, upper.top(), left, upper.bottom());
        gradient.setColorAt(0, dark);
        gradient.setColorAt(1, light);
        painter->fillRect(upper, QBrush(gradient));
    }
    if (lower.intersects(clipRect)) {
        QLinearGradient gradient(left, lower.top(), left, lower.bottom());
        gradient.setColorAt(0, light);
        gradient.setColorAt(1, dark);
        painter->fillRect(lower, QBrush(gradient));
    }

    const QPixmap &corner = VSkinHeron_picture(":/skin_contactlistcorner.png");
    if (corner.isNull())
        return;
    VSkinHeron_Pictures &p = VSkinHeron_pictures();
    if (p.cornerUnread) {
        p.cornerUnread = false;
        VMandatorConfig *config = VMandatorConfig::instance();
        p.cornerOffsetX
            = config->dimension(QStringLiteral("skin_contactlistcorner_offsetwidth"), -16);
        p.cornerOffsetY
            = config->dimension(QStringLiteral("skin_contactlistcorner_offsetheight"), -16);
        p.cornerAlignment
            = config->dimension(QStringLiteral("skin_contactlistcorner_alignwidth"), 2)
            | config->dimension(QStringLiteral("skin_contactlistcorner_alignheight"), 64);
    }
    const int w = corner.width();
    const int ch = corner.height();
    int x;
    switch (p.cornerAlignment & 0x1F) {
    case Qt::AlignRight:
        x = core.right() - w + p.cornerOffsetX;
        break;
    case Qt::AlignHCenter:
        x = VSkinHeron_half(core.left() + core.right()) - VSkinHeron_half(w) + p.cornerOffsetX;
        break;
    default:
        x = core.left() + p.cornerOffsetX;
        break;
    }
    int y;
    switch (p.cornerAlignment & 0xE0) {
    case Qt::AlignBottom:
        y = core.bottom() - ch + p.cornerOffsetY;
        break;
    case Qt::AlignVCenter:
        y = VSkinHeron_half(core.top() + core.bottom()) - VSkinHeron_half(ch) + p.cornerOffsetY;
        break;
    default:
        y = core.top() + p.cornerOffsetY;
        break;
    }
    painter->drawPixmap(QPointF(x, y), corner);
}

void VSkinHeron::drawTranquilContactListBands(
    QPainter *painter, QRect rect, QRect clipRect, const QWidget *widget)
{
    int t = rect.top() + 176;
    int b = rect.bottom() - 110;
    if (const auto *back = qobject_cast<const VSexyBack *>(widget)) {
        t = back->innerCore().top();
        b = back->innerCore().bottom() + 6;
    }
    const QColor dark = VSkinHeron_color(VPalette::ContactListDark);
    const QColor calm = VSkinHeron_color(VPalette::Tranquile);
    const int left = rect.left();
    const int right = rect.right();
    const int top = rect.top();
    auto band
        = [&](int first, int last) { return QRect(QPoint(left, first), QPoint(right, last)); };
    const QRect topBand = band(top, top + t - 76);
    const QRect middleBand = band(t, b);
    const QRect bottomBand = band(b + 45, rect.bottom());
    const QRect upper = band(top + t - 76, t);
    const QRect lower = band(b, b + 45);
    if (topBand.intersects(clipRect))
        painter->fillRect(topBand, dark);
    if (middleBand.intersects(clipRect))
        painter->fillRect(middleBand, calm);
    if (bottomBand.intersects(clipRect))
        painter->fillRect(bottomBand, dark);
    if (upper.intersects(clipRect)) {
        QLinearGradient gradient(left, upper.top(), left, upper.bottom());
        gradient.setColorAt(0, dark);
        gradient.setColorAt(1, calm);
        painter->fillRect(upper, QBrush(gradient));
    }
    if (lower.intersects(clipRect)) {
        QLinearGradient gradient(left, lower.top(), left, lower.bottom());
        gradient.setColorAt(0, calm);
        gradient.setColorAt(1, dark);
        painter->fillRect(lower, QBrush(gradient));
    }
}

void VSkinHeron::drawUserInfoPanel(
    VStyle::VStylePrimitiveElement element, QPainter *painter, QRect rect)
{
    VSkinHeron_Pictures &p = VSkinHeron_pictures();
    const QColor color = VSkinHeron_color(VPalette::UserInfoPanelBack);
    if (!p.uipMade || color != p.uipColor) {
        p.uipMade = true;
        p.uipColor = color;
        p.uipTile = QPixmap(QStringLiteral(":/header_backgroundkachel.png"));
        p.uipBackground = QPixmap(QStringLiteral(":/header_background.png"));
        p.uipShadow = QPixmap(QStringLiteral(":/header_backgroundshadow.png"));
        VMandatorConfig *config = VMandatorConfig::instance();
        const int fallback = config->dimension(QStringLiteral("colorize_compositionmodewidth"), 20);
        const auto mode = QPainter::CompositionMode(config->dimension(
            QStringLiteral("colorize_compositionmode_defaultuserinfopanelwidth"), fallback));
        VStyle::colorizeGrayscalePicture(p.uipTile, color, mode);
        VStyle::colorizeGrayscalePicture(p.uipBackground, color, mode);
        VStyle::colorizeGrayscalePicture(p.uipShadow, color, mode);
    }
    const bool lined
        = element == VStyle::VPE_UserInfoPanelBackT || element == VStyle::VPE_UserInfoPanelBackIT;
    QRect r = rect;
    if (lined)
        r.setBottom(r.bottom() - 37);
    const int s = p.uipShadow.height();
    if (!p.uipTile.isNull())
        painter->drawTiledPixmap(
            QRectF(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom() - s)), p.uipTile,
            QPointF(0, 0));
    const QRect q(r.topLeft(), QSize(p.uipBackground.width(), r.height() - s));
    VStyle::drawPixmapClipped(*painter, p.uipBackground, q.topLeft(), q);
    if (!p.uipShadow.isNull())
        painter->drawTiledPixmap(
            QRectF(QPointF(r.left(), r.top() + r.height() - s), QPointF(r.right(), r.bottom())),
            p.uipShadow, QPointF(0, 0));
    if (lined) {
        painter->save();
        VSkinHeron_line(painter, QColor(160, 160, 160), rect.left() + 7, rect.bottom() - 6,
            rect.right() - 7, rect.bottom() - 6);
        painter->restore();
    }
}

void VSkinHeron::drawToolBar(QPainter *painter, QRect rect, QRect clipRect)
{
    if (VorlynUtilities::hasStartParameter(QStringLiteral("--oldtoolbar"))) {
        const QPixmap &mid = VSkinHeron_picture(":/toolbar_mid.png");
        const QPixmap &leftPicture = VSkinHeron_picture(":/toolbar_left.png");
        const QPixmap &rightPicture = VSkinHeron_picture(":/toolbar_right.png");
        if (!mid.isNull())
            VStyle::drawColoredPixmap(*painter, rect, mid, QPainter::CompositionMode_HardLight);
        if (!leftPicture.isNull())
            VStyle::drawColoredPixmap(
                *painter, rect.topLeft(), leftPicture, QPainter::CompositionMode_HardLight);
        if (!rightPicture.isNull())
            VStyle::drawColoredPixmap(*painter,
                QPoint(rect.right() - rightPicture.width() + 1, rect.top()), rightPicture,
                QPainter::CompositionMode_HardLight);
        return;
    }
    const QColor dark = VSkinHeron_color(VPalette::ToolBarDark);
    const QColor light = VSkinHeron_color(VPalette::ToolBarLight);
    const QColor middle = VPalette::blendColor(dark, 0.5, light, false);
    VSkinHeron_fill(painter, clipRect, VSkinHeron_vertical(rect),
        { { 0, middle }, { 1.0 / 18.0, light }, { 7.0 / 18.0, middle }, { 1, dark } });
    const QPen pen = painter->pen();
    VSkinHeron_line(
        painter, QColor(100, 100, 100), rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter->setPen(pen);
}

void VSkinHeron::drawPromotionPanel(int set, QColor color, QPainter *painter, QRect rect)
{
    VSkinHeron_Pictures &p = VSkinHeron_pictures();
    QPixmap *pieces = p.promotion[set];
    // Pieces: 0 corner, 1 edge, 2 top-right, 3 left, 4 body, 5 right, 6 bottom-left, 7 bottom,
    // 8 bottom-right.
    if (pieces[0].isNull() || color != p.promotionColor[set]) {
        p.promotionColor[set] = color;
        QPixmap corner(QStringLiteral(":/cl_button_promotion_edge.png"));
        QPixmap edge(QStringLiteral(":/cl_button_promotion_outline.png"));
        QPixmap body(QStringLiteral(":/cl_button_promotion_body.png"));
        VStyle::colorizeGrayscalePicture(corner, color, QPainter::CompositionMode_Multiply);
        VStyle::colorizeGrayscalePicture(edge, color, QPainter::CompositionMode_Multiply);
        VStyle::colorizeGrayscalePicture(body, color, QPainter::CompositionMode_Multiply);
        pieces[0] = corner;
        pieces[1] = edge;
        pieces[2] = VStyle::mirrorPicture(corner, Qt::Horizontal);
        pieces[3] = VStyle::rotatePicture(edge, 90.0);
        pieces[4] = body;
        pieces[5] = VStyle::mirrorPicture(pieces[3], Qt::Horizontal);
        pieces[6] = VStyle::mirrorPicture(corner, Qt::Vertical);
        pieces[7] = VStyle::mirrorPicture(edge, Qt::Vertical);
        pieces[8] = VStyle::mirrorPicture(pieces[2], Qt::Vertical);
    }
    VStyle::drawFragmentedArea9(*painter, rect, pieces[0], pieces[1], pieces[2], pieces[3],
        pieces[4], pieces[5], pieces[6], pieces[7], pieces[8]);
}

} // namespace vorlyn
