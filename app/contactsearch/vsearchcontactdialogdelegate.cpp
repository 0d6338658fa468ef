#include "vsearchcontactdialogdelegate.h"

#include "vcommunicationchannel.h"
#include "vcontactavatar.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPolygon>
#include <QtMath>

namespace vorlyn {

namespace {

constexpr int VSearchContactDialogDelegate_Width = 184;
constexpr int VSearchContactDialogDelegate_Height = 96;

// The point size of a font; a font sized in pixels counts with its size in points.
int VSearchContactDialogDelegate_pointSize(const QFont &font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    return std::max(1, qRound(QFontInfo(font).pointSizeF()));
}

QFont VSearchContactDialogDelegate_sized(QFont font, int pointSize)
{
    font.setPointSize(std::max(1, pointSize));
    return font;
}

struct Geometry
{
    explicit Geometry(QRect item)
        : frame(item.adjusted(6, 4, -6, -4))
        , content(frame.adjusted(2, 2, -2, -2))
        , avatar(QPoint(content.left() + 4, content.top() + 5),
              QPoint(content.left() + 4 + 51, content.top() + 5 + 51))
        , status(QPoint(content.right() - 16, content.top() + 5),
              QPoint(content.right() - 5, content.top() + 16))
        , textLeft(content.left() + 66)
        , textTop(content.top() + 5)
        , links(QPoint(content.left(), avatar.bottom()),
              QPoint(content.right(), content.bottom() + 2))
    { }

    // A text line at y with height h: up to the content's right, short of the status icon.
    QRect line(int y, int h) const
    {
        QRect r(QPoint(textLeft, y), QPoint(content.right(), y + h - 1));
        if (r.intersects(status))
            r.setRight(status.left() - 1);
        return r;
    }

    QRect frame;
    QRect content;
    QRect avatar;
    QRect status;
    int textLeft;
    int textTop;
    QRect links;
};

// The width a text needs on the screen, rounded up, so that it is never elided in that width.
int VSearchContactDialogDelegate_textWidth(const QFont &font, const QString &text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

// One step smaller: bold becomes normal, normal one point smaller and bold.
void VSearchContactDialogDelegate_shrink(QFont *font)
{
    if (font->weight() > QFont::Normal) {
        font->setWeight(QFont::Normal);
    } else {
        *font = VSearchContactDialogDelegate_sized(
            *font, VSearchContactDialogDelegate_pointSize(*font) - 1);
        font->setWeight(QFont::Bold);
    }
}

} // namespace

VSearchContactDialogDelegate::VSearchContactDialogDelegate(QAbstractItemView *view)
    : VMouseAwareDelegate(view)
{ }

VSearchContactDialogDelegate::~VSearchContactDialogDelegate() = default;

QSize VSearchContactDialogDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(VSearchContactDialogDelegate_Width, VSearchContactDialogDelegate_Height);
}

void VSearchContactDialogDelegate::calibrateFont(const QFont &itemFont) const
{
    if (m_fontCalibrated)
        return;
    m_fontCalibrated = true;
    const int base = VSearchContactDialogDelegate_pointSize(itemFont);
    int offset = 0;
    while (base + offset >= 3) {
        const QFont smaller = VSearchContactDialogDelegate_sized(itemFont, base + offset - 1);
        if (QFontMetrics(smaller).height() * 4 <= 55)
            break;
        --offset;
    }
    m_fontSizeOffset = offset;
}

QFont VSearchContactDialogDelegate::cardFont(const QFont &itemFont) const
{
    return VSearchContactDialogDelegate_sized(
        itemFont, VSearchContactDialogDelegate_pointSize(itemFont) + m_fontSizeOffset);
}

QList<VSearchContactDialogDelegate::Link> VSearchContactDialogDelegate::layoutLinks(
    const QModelIndex &index, QRect area, QFont *font) const
{
    QList<Link> links;
    if (index.data(SearchResultCanChatRole).toBool())
        links.append({ AreaChat, tr("Chat", "link in founded user entry, keep it short"), {} });
    if (index.data(SearchResultCanShowProfileRole).toBool()) {
        links.append(
            { AreaProfile, tr("Show Profile", "link in founded user entry, keep it short"), {} });
    }
    if (index.data(SearchResultCanAddRole).toBool()) {
        links.append(
            { AreaAdd, tr("Add Contact", "link in founded user entry, keep it short"), {} });
    }
    if (links.isEmpty())
        return links;
    const int count = int(links.size());
    const QFont start = *font;

    // One row, shrinking the font twice at most.
    QFont current = start;
    const int startSize = VSearchContactDialogDelegate_pointSize(start);
    for (;;) {
        const QFontMetrics metrics(current);
        int needed = 0;
        for (const Link &link : std::as_const(links))
            needed += VSearchContactDialogDelegate_textWidth(current, link.text) + 9;
        if (area.width() >= needed) {
            const int gap = (area.width() - needed) / (count + 1);
            const int top = area.top() + (area.height() - metrics.height()) / 2;
            int x = area.left() + gap;
            for (Link &link : links) {
                const int width = VSearchContactDialogDelegate_textWidth(current, link.text);
                link.rect
                    = QRect(QPoint(x, top), QPoint(x + width + 8, top + metrics.height() - 1));
                x += width + gap + 9;
            }
            *font = current;
            return links;
        }
        if (current.weight() > QFont::Normal) {
            current.setWeight(QFont::Normal);
            continue;
        }
        const int size = VSearchContactDialogDelegate_pointSize(current);
        if (size <= startSize - 1 || size < 7)
            break;
        current = VSearchContactDialogDelegate_sized(current, size - 1);
        current.setWeight(QFont::Bold);
    }

    // One link under the other.
    current = start;
    while (area.height() < QFontMetrics(current).height() * count) {
        if (current.weight() <= QFont::Normal
            && VSearchContactDialogDelegate_pointSize(current) <= 2) {
            *font = current;
            return links;
        }
        VSearchContactDialogDelegate_shrink(&current);
    }
    const int height = QFontMetrics(current).height();
    const int gap = (area.height() - height * count) / (count + 1);
    int y = area.top() + gap;
    for (Link &link : links) {
        link.rect = QRect(area.left() + 5, y, area.width() - 6, height);
        y += height + gap;
    }
    *font = current;
    return links;
}

void VSearchContactDialogDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(SearchResultValidRole).toBool())
        return;
    calibrateFont(option.font);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QFont font = cardFont(option.font);
    painter->setFont(font);
    const Geometry g(option.rect);

    // Frame: white inside, grey sides with rounded corners.
    const QRect &f = g.frame;
    const int l = f.left(), t = f.top(), r = f.right(), b = f.bottom();
    painter->fillRect(f.adjusted(1, 1, -1, -1), Qt::white);
    painter->setPen(QColor(153, 153, 153));
    painter->drawLine(l + 4, t, r - 4, t);
    painter->drawLine(l + 4, b, r - 4, b);
    painter->drawLine(l, t + 4, l, b - 4);
    painter->drawLine(r, t + 4, r, b - 4);
    painter->drawLine(l + 2, t + 1, l + 3, t + 1);
    painter->drawLine(l + 1, t + 2, l + 1, t + 3);
    painter->drawLine(r - 2, t + 1, r - 3, t + 1);
    painter->drawLine(r - 1, t + 2, r - 1, t + 3);
    painter->drawLine(l + 2, b - 1, l + 3, b - 1);
    painter->drawLine(l + 1, b - 2, l + 1, b - 3);
    painter->drawLine(r - 2, b - 1, r - 3, b - 1);
    painter->drawLine(r - 1, b - 2, r - 1, b - 3);
    painter->setPen(QColor(193, 193, 193));
    const QPoint light[] = { { l + 3, t }, { l, t + 3 }, { l + 1, t + 1 }, { r - 3, t },
        { r, t + 3 }, { r - 1, t + 1 }, { l + 3, b }, { l, b - 3 }, { l + 1, b - 1 }, { r - 3, b },
        { r, b - 3 }, { r - 1, b - 1 } };
    painter->drawPoints(light, int(std::size(light)));

    // Avatar and status.
    const QPixmap picture = qvariant_cast<QPixmap>(index.data(SearchResultPictureRole));
    const bool highlighted = !picture.isNull() && hoveredArea(index) == AreaAvatar;
    VContactAvatar::draw(VContact(), painter,
        QRect(g.avatar.topLeft(), g.avatar.bottomRight() + QPoint(10, 10)), false, false,
        highlighted, 0, false, Qt::AlignLeft | Qt::AlignTop, picture, QPixmap(), QPixmap(),
        VContactAvatar::avtStandard, true);
    const int status = index.data(SearchResultStatusRole).toInt();
    const QPixmap statusPixmap = VCommunicationChannel::statusIcon(
        Vo::CommunicationChannelStatus(status), Vo::VorlynRovedavov)
                                     .pixmap(16, 16);
    if (!statusPixmap.isNull())
        painter->drawPixmap(g.status.topLeft(), statusPixmap);

    // Text lines.
    painter->setPen(option.palette.color(QPalette::Text));
    int y = g.textTop;
    auto drawLine = [&](const QString &text) {
        const QFontMetrics metrics(painter->font());
        const QRect rect = g.line(y, metrics.height());
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(text, Qt::ElideRight, rect.width()));
        y += metrics.height() + 1;
    };
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    const QString name = index.data(SearchResultNameRole).toString();
    if (!name.isEmpty())
        drawLine(name);
    QFont small = VSearchContactDialogDelegate_sized(
        font, VSearchContactDialogDelegate_pointSize(font) - 1);
    small.setWeight(QFont::Normal);
    painter->setFont(small);
    for (int role : { int(SearchResultAccountsRole), int(SearchResultFullNameRole) }) {
        const QString text = index.data(role).toString();
        if (!text.isEmpty())
            drawLine(text);
    }
    const QDateTime lastLogin = index.data(SearchResultLastLoginRole).toDateTime();
    if (status != Vo::ChannelOnline && lastLogin.isValid()) {
        const QString text
            = tr("Last login:\n%1").arg(QLocale().toString(lastLogin.date(), QLocale::ShortFormat));
        QString oneLine = text;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QFontMetrics metrics(small);
        if (VSearchContactDialogDelegate_textWidth(small, oneLine)
            <= g.line(y, metrics.height()).width()) {
            drawLine(oneLine);
        } else {
            const QStringList parts = text.split(QLatin1Char('\n'));
            for (const QString &part : parts)
                drawLine(part);
        }
    }
    const int age = index.data(SearchResultAgeRole).toInt();
    int genderLeft = g.textLeft;
    if (age >= 1 && age <= 70) {
        const QString text = tr("%n year(s)", nullptr, age);
        const QFontMetrics metrics(small);
        const QRect rect = g.line(y, metrics.height());
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            metrics.elidedText(text, Qt::ElideRight, rect.width()));
        genderLeft = g.textLeft + metrics.horizontalAdvance(text) + 3;
    }
    const int gender = index.data(SearchResultGenderRole).toInt();
    if (gender == 1 || gender == 2) {
        const QPixmap icon(gender == 1 ? QStringLiteral(":/male-10x10.png")
                                       : QStringLiteral(":/female-10x10.png"));
        painter->drawPixmap(genderLeft, y, icon);
    }

    // Links.
    QFont linkFont = font;
    linkFont.setWeight(QFont::Bold);
    const QList<Link> links = layoutLinks(index, g.links, &linkFont);
    const QColor linkColor = option.palette.color(QPalette::Link);
    for (const Link &link : links) {
        if (!link.rect.isValid())
            continue;
        QRect rect = link.rect;
        if (pressedArea(index) == link.id)
            rect.translate(0, 1);
        const int middle = rect.top() + rect.height() / 2;
        const QPolygon triangle({ QPoint(rect.left(), middle - 3), QPoint(rect.left(), middle + 3),
            QPoint(rect.left() + 4, middle) });
        painter->setPen(linkColor.lighter(120));
        painter->setBrush(linkColor);
        painter->drawPolygon(triangle);
        QFont textFont = linkFont;
        textFont.setUnderline(hoveredArea(index) == link.id);
        painter->setFont(textFont);
        painter->setPen(linkColor);
        const QRect textRect(QPoint(rect.left() + 9, rect.top()), rect.bottomRight());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(textFont).elidedText(
                link.text, Qt::ElideRight, rect.right() - rect.left() - 8));
    }
    painter->restore();
}

int VSearchContactDialogDelegate::areaAtPos(const QStyleOptionViewItem &option,
    const QModelIndex &index, QPoint pos, VMouseAwareDelegateCause) const
{
    calibrateFont(option.font);
    const Geometry g(option.rect);
    if (g.avatar.contains(pos)
        && !qvariant_cast<QPixmap>(index.data(SearchResultPictureRole)).isNull())
        return AreaAvatar;
    QFont linkFont = cardFont(option.font);
    linkFont.setWeight(QFont::Bold);
    const QList<Link> links = layoutLinks(index, g.links, &linkFont);
    for (const Link &link : links) {
        if (link.rect.isValid() && link.rect.contains(pos))
            return link.id;
    }
    return AreaNone;
}

Qt::CursorShape VSearchContactDialogDelegate::areaCursor(
    const QStyleOptionViewItem &, const QModelIndex &, int area, VMouseAwareDelegateCause) const
{
    return area == AreaNone ? Qt::ArrowCursor : Qt::PointingHandCursor;
}

void VSearchContactDialogDelegate::areaInteract(const QStyleOptionViewItem &option,
    const QModelIndex &index, int area, VMouseAwareDelegateCause cause)
{
    if (cause != CauseClick)
        return;
    switch (area) {
    case AreaAvatar: {
        QRect rect;
        if (const QAbstractItemView *itemView = view(option)) {
            const QRect visual = itemView->visualRect(index);
            const QPoint topLeft = visual.topLeft() + QPoint(12, 11);
            const QWidget *port = itemView->viewport();
            rect = QRect(port->mapToGlobal(topLeft), port->mapToGlobal(topLeft + QPoint(51, 51)));
        }
        Q_EMIT signalOnZoom(index, rect);
        break;
    }
    case AreaChat:
        Q_EMIT signalOnChat(index);
        break;
    case AreaProfile:
        Q_EMIT signalOnProfile(index);
        break;
    case AreaAdd:
        Q_EMIT signalOnAdd(index);
        break;
    default:
        break;
    }
}

} // namespace vorlyn
