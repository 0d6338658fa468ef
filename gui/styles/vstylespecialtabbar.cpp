#include "vstylespecialtabbar.h"

#include "vfont.h"
#include "vpalette.h"
#include "vskin.h"
#include "vstyleheron.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QTabBar>

namespace vorlyn {

QMap<int, VStyleSpecialTabBar *> VStyleSpecialTabBar::s_tabBarStyles;

namespace {

const VStyleOptionTab *VStyleSpecialTabBar_programTab(const QStyleOption *option)
{
    if (option && option->type == QStyleOption::SO_Tab && option->version >= 100)
        return static_cast<const VStyleOptionTab *>(option);
    return nullptr;
}

bool VStyleSpecialTabBar_isSouth(const QStyleOptionTab *tab)
{
    return tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth;
}

bool VStyleSpecialTabBar_isVertical(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast
        || shape == QTabBar::TriangularWest || shape == QTabBar::TriangularEast;
}

void VStyleSpecialTabBar_drawPictures(QPainter *painter, QRect rect, const QVector<QPixmap *> &set)
{
    switch (set.size()) {
    case 1:
        painter->drawPixmap(rect, *set.at(0));
        break;
    case 3:
        VStyle::drawFragmentedArea3H(*painter, rect, *set.at(0), *set.at(1), *set.at(2));
        break;
    case 6:
    case 9:
        VStyle::drawFragmentedArea9(*painter, rect, *set.at(0), *set.at(1), *set.at(2), *set.at(3),
            *set.at(4), *set.at(5), set.size() == 9 ? *set.at(6) : QPixmap(),
            set.size() == 9 ? *set.at(7) : QPixmap(), set.size() == 9 ? *set.at(8) : QPixmap());
        break;
    default:
        break;
    }
}

void VStyleSpecialTabBar_load(QVector<QPixmap *> &set, const QStringList &names)
{
    for (const QString &name : names)
        set.append(new QPixmap(name));
}

} // namespace

VStyleSpecialTabBar::VStyleSpecialTabBar() = default;

VStyleSpecialTabBar::~VStyleSpecialTabBar()
{
    qDeleteAll(m_tabPictures);
    qDeleteAll(m_selectedTabPictures);
    delete m_closePicture;
    delete m_closeHoverPicture;
    delete m_closePressedPicture;
    delete m_closeDisabledPicture;
    delete m_basePicture;
}

VStyleSpecialTabBar *VStyleSpecialTabBar::forKind(int kind)
{
    if (kind != 1018 && kind != 1019 && kind != 1022)
        return nullptr;
    if (VStyleSpecialTabBar *style = s_tabBarStyles.value(kind))
        return style;
    auto *style = new VStyleSpecialTabBar;
    style->configure(kind);
    s_tabBarStyles.insert(kind, style);
    return style;
}

void VStyleSpecialTabBar::configure(int kind)
{
    if (kind == 1018) {
        m_tabTopOffset = m_selectedTabTopOffset = 2;
        m_tabBottomOffset = m_selectedTabBottomOffset = 1;
        m_tabSpacing = 4;
        m_labelColor = QColor(180, 180, 180);
        m_selectedLabelColor = Qt::black;
        m_outlineColor = QColor(180, 180, 180);
        m_selectedOutlineColor = QColor(100, 100, 100);
        m_outlineLightColor = VPalette::blendColor(m_outlineColor, 0.5, Qt::white, false);
        m_selectedOutlineLightColor
            = VPalette::blendColor(m_selectedOutlineColor, 0.5, Qt::white, false);
        m_tabSkinElement = VStyle::VPE_MultiChatTabBarBack;
        m_selectedTabSkinElement = VStyle::VPE_MultiChatTabBarBackSelected;
        m_highlightedTabSkinElement = VStyle::VPE_MultiChatTabBarBackHighlighted;
        m_selectedHighlightedTabSkinElement = VStyle::VPE_MultiChatTabBarBackSelectedHighlighted;
        const QPixmap close(QStringLiteral(":/tabclose-10x10.png"));
        m_closePicture = new QPixmap(close);
        m_closeHoverPicture = new QPixmap(close.copy());
        VStyle::changePixmapContrast(*m_closeHoverPicture, 50);
        m_closePressedPicture = new QPixmap(close.copy());
        VStyle::changePixmapContrast(*m_closePressedPicture, -50);
        m_closeDisabledPicture = new QPixmap(VStyle::createDisabledPicture(close.copy()));
    } else if (kind == 1019) {
        m_selectedTabJoinsBase = false;
        m_tabSpacing = 2;
        m_tabVSpace = 6;
        m_tabBackRole = VPalette::ContactListTabBar;
        m_selectedTabBackRole = VPalette::ContactListTabBarSelected;
        m_highlightedTabBackRole = VPalette::Attention;
        m_labelColor = VFont::color(VFont::Gray);
        m_selectedLabelColor = VFont::color(VFont::DarkGray);
        m_basePicture = new QPixmap(QStringLiteral(":/tabbar_contactlist_base.png"));
        m_tabPictures.append(new QPixmap(QStringLiteral(":/tabbar_contactlist_edge.png")));
        m_tabPictures.append(new QPixmap(QStringLiteral(":/tabbar_contactlist_body.png")));
        m_tabPictures.append(
            new QPixmap(VStyle::mirrorPicture(*m_tabPictures.first(), Qt::Horizontal)));
        m_selectedTabPictures.append(
            new QPixmap(QStringLiteral(":/tabbar_contactlist_selected_edge.png")));
        m_selectedTabPictures.append(
            new QPixmap(QStringLiteral(":/tabbar_contactlist_selected_body.png")));
        m_selectedTabPictures.append(
            new QPixmap(VStyle::mirrorPicture(*m_selectedTabPictures.first(), Qt::Horizontal)));
    } else if (kind == 1022) {
        m_selectedTabJoinsBase = false;
        m_tabSpacing = 5;
        m_tabVSpace = 6;
        m_labelColor = QColor(127, 127, 127);
        m_selectedLabelColor = Qt::white;
        QStringList gray;
        QStringList blue;
        for (const char *piece : { "topleft", "top", "topright", "left", "center", "right" }) {
            gray.append(QStringLiteral(":/button_store_gray_%1.png").arg(QLatin1String(piece)));
            blue.append(QStringLiteral(":/button_store_blue_%1.png").arg(QLatin1String(piece)));
        }
        VStyleSpecialTabBar_load(m_tabPictures, gray);
        VStyleSpecialTabBar_load(m_selectedTabPictures, blue);
    }
}

int VStyleSpecialTabBar::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_TabBarTabHSpace:
        return m_tabHSpace + m_tabSpacing;
    case PM_TabBarTabVSpace:
        return m_tabVSpace;
    case PM_TabBarBaseHeight:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
        return 0;
    case PM_TabBarBaseOverlap:
        return 1;
    case PM_TabBarScrollButtonWidth:
        return 20;
    default:
        return QCommonStyle::pixelMetric(metric, option, widget);
    }
}

int VStyleSpecialTabBar::styleHint(StyleHint hint, const QStyleOption *option,
    const QWidget *widget, QStyleHintReturn *returnData) const
{
    if (hint == SH_TabBar_PreferNoArrows)
        return 0;
    return QCommonStyle::styleHint(hint, option, widget, returnData);
}

QColor VStyleSpecialTabBar::tabBackground(bool selected, bool highlighted) const
{
    QColor color = m_tabBackColor;
    if (selected && m_selectedTabBackColor.isValid())
        color = m_selectedTabBackColor;
    if (highlighted && m_highlightedTabBackColor.isValid())
        color = m_highlightedTabBackColor;
    if (color.isValid())
        return color;
    if (m_tabBackRole != VPalette::None)
        color = VPalette::color(m_tabBackRole);
    if (selected && m_selectedTabBackRole != VPalette::None)
        color = VPalette::color(m_selectedTabBackRole);
    if (highlighted && m_highlightedTabBackRole != VPalette::None)
        color = VPalette::color(m_highlightedTabBackRole);
    return color;
}

QRect VStyleSpecialTabBar::outerRect(const QStyleOptionTab *tab, QRect rect) const
{
    if (tab->direction == Qt::RightToLeft)
        rect.setLeft(rect.left() + m_tabSpacing);
    else
        rect.setRight(rect.right() - m_tabSpacing);
    const int overlap = proxy()->pixelMetric(PM_TabBarBaseOverlap, tab);
    if (VStyleSpecialTabBar_isSouth(tab))
        rect.setTop(rect.top() + overlap);
    else
        rect.setBottom(rect.bottom() - overlap);
    return rect;
}

void VStyleSpecialTabBar::drawControl(ControlElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab) {
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
    case CE_TabBarTab: {
        const bool selected = tab->state & State_Selected;
        const int s = VStyleSpecialTabBar_isSouth(tab) ? -1 : 1;
        QRect rect = tab->rect;
        rect.setTop(rect.top() + s * (selected ? m_selectedTabTopOffset : m_tabTopOffset));
        rect.setBottom(
            rect.bottom() + s * (selected ? m_selectedTabBottomOffset : m_tabBottomOffset));
        if (const VStyleOptionTab *programTab = VStyleSpecialTabBar_programTab(option)) {
            VStyleOptionTab copy(*programTab);
            copy.rect = rect;
            QCommonStyle::drawControl(CE_TabBarTab, &copy, painter, widget);
        } else {
            QStyleOptionTab copy(*tab);
            copy.rect = rect;
            QCommonStyle::drawControl(CE_TabBarTab, &copy, painter, widget);
        }
        return;
    }
    case CE_TabBarTabShape:
        drawTabShape(tab, painter, widget);
        return;
    case CE_TabBarTabLabel:
        drawTabLabel(tab, painter, widget);
        return;
    default:
        QCommonStyle::drawControl(element, option, painter, widget);
    }
}

void VStyleSpecialTabBar::drawTabShape(
    const QStyleOptionTab *tab, QPainter *painter, const QWidget *widget) const
{
    const VStyleOptionTab *programTab = VStyleSpecialTabBar_programTab(tab);
    const bool selected = tab->state & State_Selected;
    const bool highlighted = programTab && programTab->isHighlighted;
    const bool south = VStyleSpecialTabBar_isSouth(tab);
    const bool rightToLeft = tab->direction == Qt::RightToLeft;

    const QRect outer = outerRect(tab, tab->rect);
    QRect inner = outer.adjusted(1, south ? 0 : 1, -1, south ? -1 : 0);
    if (selected && m_selectedTabJoinsBase) {
        if (south)
            inner.setTop(inner.top() - 1);
        else
            inner.setBottom(inner.bottom() + 1);
    }

    const QColor background = tabBackground(selected, highlighted);
    if (background.isValid())
        painter->fillRect(inner, background);

    VStyle::VStylePrimitiveElement element = m_tabSkinElement;
    if (selected && highlighted && m_selectedHighlightedTabSkinElement != VStyle::VPE_Nothing) {
        element = m_selectedHighlightedTabSkinElement;
    } else {
        if (selected && m_selectedTabSkinElement != VStyle::VPE_Nothing)
            element = m_selectedTabSkinElement;
        if (highlighted && m_highlightedTabSkinElement != VStyle::VPE_Nothing)
            element = m_highlightedTabSkinElement;
    }
    if (element != VStyle::VPE_Nothing)
        VSkin::draw(element, painter, inner, inner, widget);

    VStyleSpecialTabBar_drawPictures(painter, outer,
        selected && !m_selectedTabPictures.isEmpty() ? m_selectedTabPictures : m_tabPictures);

    const QPen oldPen = painter->pen();
    const QColor a
        = selected && m_selectedOutlineColor.isValid() ? m_selectedOutlineColor : m_outlineColor;
    const QColor b = selected && m_selectedOutlineLightColor.isValid() ? m_selectedOutlineLightColor
                                                                       : m_outlineLightColor;
    const int l = outer.left();
    const int t = outer.top();
    const int r = outer.right();
    const int b0 = outer.bottom();
    if (a.isValid()) {
        painter->setPen(QPen(a, 1));
        if (!south) {
            painter->drawLine(l, t + 3, l, b0);
            painter->drawLine(r, t + 3, r, b0);
            painter->drawLine(l + 3, t, r - 3, t);
            painter->drawLine(l, t + 3, l + 3, t);
            painter->drawLine(r - 3, t, r, t + 3);
        } else {
            painter->drawLine(l, b0 - 3, l, t);
            painter->drawLine(r, b0 - 3, r, t);
            painter->drawLine(l + 3, b0, r - 3, b0);
            painter->drawLine(l, b0 - 3, l + 3, b0);
            painter->drawLine(r - 3, b0, r, b0 - 3);
        }
        if (b.isValid())
            painter->setPen(QPen(VPalette::blendColor(a, 0.5, b, false), 1));
        if (!south) {
            painter->drawLine(l, t + 2, l + 2, t);
            painter->drawLine(r - 2, t, r, t + 2);
        } else {
            painter->drawLine(l, b0 - 2, l + 2, b0);
            painter->drawLine(r - 2, b0, r, b0 - 2);
        }
    }

    if (b.isValid() && selected) {
        painter->setPen(QPen(b, 1));
        const int y = south ? t - 1 : b0 + 1;
        const QStyleOptionTab::TabPosition position = tab->position;
        if (!rightToLeft) {
            if (position != QStyleOptionTab::Beginning && position != QStyleOptionTab::OnlyOneTab)
                painter->drawPoint(l, y);
            painter->drawPoint(r, y);
        } else {
            if (position != QStyleOptionTab::End && position != QStyleOptionTab::OnlyOneTab)
                painter->drawPoint(r, y);
            painter->drawPoint(l, y);
        }
    }

    if (programTab && programTab->closeButtonShown && programTab->closeButtonRect.isValid()) {
        const QStyle::State closeState = programTab->closeButtonState;
        const QPixmap *picture = m_closePicture;
        if (!(closeState & State_Enabled)) {
            if (m_closeDisabledPicture && !m_closeDisabledPicture->isNull())
                picture = m_closeDisabledPicture;
        } else {
            if ((closeState & State_MouseOver) && m_closeHoverPicture
                && !m_closeHoverPicture->isNull())
                picture = m_closeHoverPicture;
            if ((closeState & State_Sunken) && m_closePressedPicture
                && !m_closePressedPicture->isNull())
                picture = m_closePressedPicture;
        }
        if (picture && !picture->isNull())
            painter->drawPixmap(programTab->closeButtonRect, *picture);
    }

    if (programTab && programTab->isDropPosition) {
        const QRect rect = tab->rect;
        int x = programTab->isDropBehindLast ? rect.right() - 5 : rect.left() - 5;
        if (x < 0)
            x = -2;
        const int m = (2 * x + 5) / 2;
        painter->setPen(QPen(Qt::red, 1));
        painter->drawLine(m, rect.top(), m, rect.bottom());
        painter->drawLine(m + 1, rect.top(), m + 1, rect.bottom());
        if (south) {
            painter->drawLine(m - 1, rect.bottom() - 1, m + 2, rect.bottom() - 1);
            painter->drawLine(m - 2, rect.bottom(), m + 3, rect.bottom());
        } else {
            painter->drawLine(m - 1, rect.top() + 1, m + 2, rect.top() + 1);
            painter->drawLine(m - 2, rect.top(), m + 3, rect.top());
        }
    }
    painter->setPen(oldPen);
}

void VStyleSpecialTabBar::drawTabLabel(
    const QStyleOptionTab *tab, QPainter *painter, const QWidget *widget) const
{
    const VStyleOptionTab *programTab = VStyleSpecialTabBar_programTab(tab);
    const bool selected = tab->state & State_Selected;
    const bool highlighted = programTab && programTab->isHighlighted;

    QColor color = selected && m_selectedLabelColor.isValid() ? m_selectedLabelColor : m_labelColor;
    const QColor current = tab->palette.color(QPalette::WindowText);
    // A tab whose text colour was set explicitly (anything but a pure grey) keeps it.
    if (color.isValid() && !(current.red() == current.green() && current.green() == current.blue()))
        color = QColor();
    if (!color.isValid()) {
        QCommonStyle::drawControl(CE_TabBarTabLabel, tab, painter, widget);
        return;
    }
    const QColor background = tabBackground(selected, highlighted);
    if (background.isValid())
        color = VPalette::ascertainBestTextColorForBackground(background, color);
    if (programTab) {
        VStyleOptionTab copy(*programTab);
        copy.palette.setColor(QPalette::WindowText, color);
        QCommonStyle::drawControl(CE_TabBarTabLabel, &copy, painter, widget);
    } else {
        QStyleOptionTab copy(*tab);
        copy.palette.setColor(QPalette::WindowText, color);
        QCommonStyle::drawControl(CE_TabBarTabLabel, &copy, painter, widget);
    }
}

QRect VStyleSpecialTabBar::subElementRect(
    SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    if (element == SE_TabBarTabText) {
        QRect rect = QCommonStyle::subElementRect(element, option, widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (!tab)
            return rect;
        QRect r = outerRect(tab, rect);
        const VStyleOptionTab *programTab = VStyleSpecialTabBar_programTab(option);
        const bool rightToLeft = tab->direction == Qt::RightToLeft;
        if (programTab && (programTab->closeButtonState & State_Active) && m_closePicture
            && !m_closePicture->isNull()) {
            const int w = m_closePicture->width();
            const int h = m_closePicture->height();
            if (!VStyleSpecialTabBar_isVertical(tab->shape)) {
                if (rightToLeft)
                    r.setLeft(r.left() + w + 6);
                else
                    r.setRight(r.right() - (w + 5));
            } else {
                if (rightToLeft)
                    r.setTop(r.top() + h + 6);
                else
                    r.setBottom(r.bottom() - (h + 5));
            }
        }
        const bool selected = tab->state & State_Selected;
        const int top = selected ? m_selectedTabTopOffset : m_tabTopOffset;
        const int bottom = selected ? m_selectedTabBottomOffset : m_tabBottomOffset;
        if (top != bottom % 2)
            r.translate(0, 1);
        if (!tab->icon.isNull())
            r.translate(-8, 0);
        return r;
    }
    if (element == VStyleHeron::SE_TabCloseButton) {
        const VStyleOptionTab *programTab = VStyleSpecialTabBar_programTab(option);
        if (!programTab || !programTab->closeButtonShown || !m_closePicture
            || m_closePicture->isNull())
            return QRect();
        const bool selected = programTab->state & State_Selected;
        const int s = VStyleSpecialTabBar_isSouth(programTab) ? -1 : 1;
        QRect rect = programTab->rect;
        rect.setTop(rect.top() + s * (selected ? m_selectedTabTopOffset : m_tabTopOffset));
        rect.setBottom(
            rect.bottom() + s * (selected ? m_selectedTabBottomOffset : m_tabBottomOffset));
        rect = outerRect(programTab, rect);
        const int w = m_closePicture->width();
        const int h = m_closePicture->height();
        const bool rightToLeft = programTab->direction == Qt::RightToLeft;
        QPoint topLeft;
        if (!VStyleSpecialTabBar_isVertical(programTab->shape)) {
            const int x = rightToLeft ? rect.left() + 6 : rect.right() - w - 5;
            topLeft = QPoint(x, rect.top() + (rect.height() - h) / 2);
        } else {
            const int y = rightToLeft ? rect.top() + 6 : rect.bottom() - h - 5;
            topLeft = QPoint(rect.left() + (rect.width() - w) / 2, y);
        }
        return QRect(topLeft, QSize(w, h));
    }
    return QCommonStyle::subElementRect(element, option, widget);
}

void VStyleSpecialTabBar::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
    if (element != PE_FrameTabBarBase || !base) {
        QCommonStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawBase(option, painter, widget);
}

void VStyleSpecialTabBar::drawBase(
    const QStyleOption *option, QPainter *painter, const QWidget *) const
{
    const auto *base = qstyleoption_cast<const QStyleOptionTabBarBase *>(option);
    QColor color = m_baseLineColor;
    if (!color.isValid() && m_baseLineRole != VPalette::None)
        color = VPalette::color(m_baseLineRole);

    const QRect rect = base->rect;
    enum { Top, Bottom, Left, Right } edge = Top;
    switch (base->shape) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        edge = Bottom;
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        edge = Left;
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        edge = Right;
        break;
    default:
        break;
    }
    if (m_basePicture && !m_basePicture->isNull()) {
        color = QColor();
        const int pw = m_basePicture->width();
        const int ph = m_basePicture->height();
        QRect strip;
        switch (edge) {
        case Top:
            strip = QRect(rect.left(), rect.top(), rect.width(), ph);
            break;
        case Bottom:
            strip = QRect(rect.left(), rect.bottom() - ph + 1, rect.width(), ph);
            break;
        case Left:
            strip = QRect(rect.left(), rect.top(), pw, rect.height());
            break;
        case Right:
            strip = QRect(rect.right() - pw + 1, rect.top(), pw, rect.height());
            break;
        }
        painter->drawTiledPixmap(strip, *m_basePicture, strip.topLeft());
    }
    if (!color.isValid())
        return;
    painter->save();
    painter->setClipRegion(
        QRegion(rect).subtracted(QRegion(base->selectedTabRect)), Qt::ReplaceClip);
    painter->setPen(QPen(color, 1));
    switch (edge) {
    case Top:
        painter->drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        break;
    case Bottom:
        painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        break;
    case Left:
        painter->drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
        break;
    case Right:
        painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        break;
    }
    painter->restore();
}

} // namespace vorlyn
