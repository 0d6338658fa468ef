#include "vcontactavatar.h"

#include "vavatarpicture.h"
#include "vcontactavatarzoom.h"
#include "vcontactsignalmapper.h"
#include "vdebug.h"
#include "vtooltip.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

const QColor VContactAvatar_veil(255, 255, 255, 128);

// The zoom mark, loaded by the first avatar and kept for the program's life.
const QPixmap &VContactAvatar_zoomMark()
{
    static const QPixmap mark(QStringLiteral(":/zoom+-24x24.png"));
    return mark;
}

QColor VContactAvatar_mid()
{
    return QApplication::palette().color(QPalette::Mid);
}

// The picture of the given size class: replacement pictures first, then the contact's own,
// then the built-in default picture.
QPixmap VContactAvatar_choosePicture(const vorlyn::VContact &contact, int side, bool stretched,
    const QPixmap &small, const QPixmap &middle, const QPixmap &large)
{
    QPixmap picture = side >= 400 ? large : (side < 100 ? small : middle);
    if (picture.isNull() && contact.isValid()) {
        const int big = stretched ? 250 : 400;
        const int mid = stretched ? 74 : 100;
        QList<QPixmap (*)(const vorlyn::VContact &)> order;
        auto full = [](const vorlyn::VContact &c) { return c.picture(); };
        auto middlePicture = [](const vorlyn::VContact &c) { return c.middlePicture(); };
        auto smallPicture = [](const vorlyn::VContact &c) { return c.smallPicture(); };
        if (side >= big)
            order = { full, middlePicture, smallPicture };
        else if (side >= mid)
            order = { middlePicture, smallPicture };
        else
            order = { smallPicture };
        for (auto get : order) {
            picture = get(contact);
            if (!picture.isNull())
                break;
        }
    }
    if (picture.isNull()) {
        int n = 16;
        if (stretched) {
            const int limits[] = { 20, 28, 40, 56, 71, 84, 95, 114 };
            const int sizes[] = { 16, 24, 32, 48, 64, 78, 90, 100 };
            n = 128;
            for (int i = 0; i < 8; ++i) {
                if (side < limits[i]) {
                    n = sizes[i];
                    break;
                }
            }
        } else {
            for (int size : { 128, 100, 90, 78, 64, 48, 32, 24 }) {
                if (size <= side) {
                    n = size;
                    break;
                }
            }
        }
        picture = QPixmap(QStringLiteral(":/userpic-%1x%1.png").arg(n));
    }
    return picture;
}

// The frame of stretched and fixed drawing around the rectangle (its outermost pixels).
void VContactAvatar_drawFrame(QPainter *painter, const QRect &r, bool rounded)
{
    const int l = r.left();
    const int t = r.top();
    const int rr = r.right();
    const int b = r.bottom();
    if (rounded) {
        painter->fillRect(QRect(QPoint(l + 1, t + 1), QPoint(rr - 1, b - 1)), Qt::white);
        painter->setPen(VContactAvatar_mid());
        painter->drawLine(l + 2, t, rr - 2, t);
        painter->drawLine(l + 2, b, rr - 2, b);
        painter->drawLine(l, t + 2, l, b - 2);
        painter->drawLine(rr, t + 2, rr, b - 2);
        painter->drawPoint(l + 1, t + 1);
        painter->drawPoint(rr - 1, t + 1);
        painter->drawPoint(l + 1, b - 1);
        painter->drawPoint(rr - 1, b - 1);
    } else {
        painter->setPen(QPen(VContactAvatar_mid(), 1));
        painter->setBrush(Qt::white);
        painter->drawRect(QRect(QPoint(l, t), QPoint(rr - 1, b - 1)));
    }
}

// The top-left corner of the fixed drawing's box, or false when the alignment names no single
// vertical and no single horizontal place.
bool VContactAvatar_boxPlace(const QRect &rect, int side, Qt::Alignment alignment, QPoint *place)
{
    const Qt::Alignment vertical = alignment & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter);
    const Qt::Alignment horizontal
        = alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    int top = 0;
    int left = 0;
    if (vertical == Qt::AlignTop)
        top = rect.top();
    else if (vertical == Qt::AlignBottom)
        top = rect.bottom() - side;
    else if (vertical == Qt::AlignVCenter)
        top = rect.top() + (rect.height() - side) / 2;
    else
        return false;
    if (horizontal == Qt::AlignLeft)
        left = rect.left();
    else if (horizontal == Qt::AlignRight)
        left = rect.right() - side;
    else if (horizontal == Qt::AlignHCenter)
        left = rect.left() + (rect.width() - side) / 2;
    else
        return false;
    *place = QPoint(left, top);
    return true;
}

bool VContactAvatar_markFits(const QPixmap &mark, const QRect &rect)
{
    return !mark.isNull() && mark.width() <= rect.width() && mark.height() <= rect.height();
}

// The picture scaled into the size keeping its aspect ratio.
QPixmap VContactAvatar_fit(const QPixmap &picture, const QSize &size)
{
    if (picture.isNull() || size.isEmpty())
        return QPixmap();
    return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

namespace vorlyn {

VContactAvatar::VContactAvatar(QWidget *parent)
    : QWidget(parent)
    , m_signalMapper(new VContactSignalMapper(this))
    , m_changeAction(new QAction(tr("Change Avatar"), this))
    , m_removeAction(new QAction(tr("Remove Avatar"), this))
{
    VContactAvatar_zoomMark();
    setCursor(Qt::ArrowCursor);
    setAcceptDrops(true);
    connect(m_signalMapper, &VContactSignalMapper::pictureChanged, this,
        &VContactAvatar::slotOnContactChanged);
    connect(m_signalMapper, &VContactSignalMapper::smallPictureChanged, this,
        &VContactAvatar::slotOnContactChanged);
    connect(m_signalMapper, &VContactSignalMapper::middlePictureChanged, this,
        &VContactAvatar::slotOnContactChanged);
    connect(m_changeAction, &QAction::triggered, this, &VContactAvatar::changeAvatarFromFile);
    connect(m_removeAction, &QAction::triggered, this, &VContactAvatar::removeAvatar);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &VContactAvatar::showContextMenu);
}

VContactAvatar::~VContactAvatar() = default;

void VContactAvatar::setContact(VContact contact)
{
    m_contact = contact;
    if (contact.isValid())
        m_signalMapper->setContact(contact);
    refreshCursor();
    update();
}

VContact VContactAvatar::contact() const
{
    return m_parkedContact.isValid() ? m_parkedContact : m_contact;
}

void VContactAvatar::setReplacementPictures(QPixmap small, QPixmap middle, QPixmap large)
{
    m_smallReplacement = small;
    m_middleReplacement = middle;
    m_largeReplacement = large;
    if (m_parkedContact.isValid()) {
        const VContact parked = m_parkedContact;
        m_parkedContact = VContact(-1);
        setContact(parked);
    }
    refreshCursor();
    update();
}

void VContactAvatar::resetReplacementPictures()
{
    setReplacementPictures(QPixmap(), QPixmap(), QPixmap());
}

void VContactAvatar::setInvalidReplacementPictures()
{
    m_parkedContact = contact();
    m_contact = VContact(-1);
    m_smallReplacement = QPixmap();
    m_middleReplacement = QPixmap();
    m_largeReplacement = QPixmap();
    refreshCursor();
    update();
}

void VContactAvatar::setSignaler(VContactAvatarPictureSignaler *signaler)
{
    m_signaler = signaler;
    refreshCursor();
}

void VContactAvatar::setType(VContactAvatarType type)
{
    m_type = type;
    update();
}

void VContactAvatar::setFramed(bool framed)
{
    m_framed = framed;
    update();
}

void VContactAvatar::setFrameGage(int gage)
{
    m_frameGage = gage;
    m_frameGageSet = true;
    update();
}

void VContactAvatar::setStretchPicture(bool stretch)
{
    m_stretchPicture = stretch;
    update();
}

void VContactAvatar::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void VContactAvatar::center()
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void VContactAvatar::setZoomAtClick(bool on)
{
    if (m_zoomAtClick == on)
        return;
    m_zoomAtClick = on;
    setCursor(on && m_contact.isValid() && !m_contact.smallPicture().isNull()
            ? Qt::PointingHandCursor
            : Qt::ArrowCursor);
    if (isMouseInside())
        update();
}

bool VContactAvatar::hasSomethingToZoom() const
{
    return (m_contact.isValid() && !m_contact.smallPicture().isNull())
        || !m_largeReplacement.isNull() || m_signaler;
}

bool VContactAvatar::isMouseInside() const
{
    return m_hovered && testAttribute(Qt::WA_UnderMouse);
}

void VContactAvatar::refreshCursor()
{
    setCursor(m_zoomAtClick && hasSomethingToZoom() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void VContactAvatar::slotOnContactChanged()
{
    update();
}

void VContactAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool mark = m_zoomAtClick && isMouseInside() && hasSomethingToZoom();
    draw(m_contact, &painter, rect(), m_stretchPicture, m_framed, mark, m_frameGage, false,
        m_alignment, m_smallReplacement, m_middleReplacement, m_largeReplacement, m_type,
        isEnabled());
}

void VContactAvatar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_frameGageSet && (width() >= 74 || height() >= 74))
        m_frameGage = 4;
}

void VContactAvatar::draw(VContact contact, QPainter *painter, QRect rect, bool stretchPicture,
    bool framed, bool zoomMark, int frameGage, bool rounded, Qt::Alignment alignment, QPixmap small,
    QPixmap middle, QPixmap large, VContactAvatarType type, bool enabled)
{
    if (!painter)
        return;
    painter->save();
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    const QPixmap &mark = VContactAvatar_zoomMark();

    if (type == avtShadow) {
        struct Line
        {
            qreal alpha;
            int x1, y1, x2, y2;
        };
        const Line lines[] = {
            { 0.5, l + 1, b - 4, r - 5, b - 4 },
            { 0.5, r - 5, t + 1, r - 5, b - 5 },
            { 0.4, l + 2, b - 3, r - 4, b - 3 },
            { 0.4, r - 4, t + 2, r - 4, b - 4 },
            { 0.3, l + 3, b - 2, r - 3, b - 2 },
            { 0.3, r - 3, t + 3, r - 3, b - 3 },
            { 0.2, l + 1, t, r - 6, t },
            { 0.2, l, t + 1, l, b - 5 },
            { 0.2, l + 4, b - 1, r - 4, b - 1 },
            { 0.2, r - 2, t + 4, r - 2, b - 3 },
            { 0.1, l + 5, b, r - 5, b },
            { 0.1, r - 1, t + 5, r - 1, b - 4 },
        };
        const QPen pen = painter->pen();
        for (const Line &line : lines) {
            QColor color(Qt::black);
            color.setAlphaF(line.alpha);
            painter->setPen(color);
            painter->drawLine(line.x1, line.y1, line.x2, line.y2);
        }
        painter->setPen(pen);
        const QRect card(QPoint(l + 1, t + 1), QPoint(r - 5, b - 5));
        painter->fillRect(card, Qt::white);
        QPixmap picture = small;
        if (picture.isNull() && contact.isValid())
            picture = contact.middlePicture();
        if (picture.isNull() && contact.isValid())
            picture = contact.smallPicture();
        if (picture.isNull())
            picture = QPixmap(QStringLiteral(":/userpic-56x56.png"));
        const QRect inner = card.adjusted(1, 1, -1, -1);
        const QPixmap scaled = VContactAvatar_fit(picture, inner.size());
        const QRect target(inner.topLeft()
                + QPoint(
                    (inner.width() - scaled.width()) / 2, (inner.height() - scaled.height()) / 2),
            scaled.size());
        painter->drawPixmap(target.topLeft(), scaled);
        if (!enabled)
            painter->fillRect(target, VContactAvatar_veil);
        else if (zoomMark && VContactAvatar_markFits(mark, rect))
            painter->drawPixmap(card.left(), card.bottom() - mark.height(), mark);
        painter->restore();
        return;
    }

    if (type == avtToolBar) {
        painter->drawPixmap(-3, 20, QPixmap(QStringLiteral(":/toolbar_schatten_Userbild.png")));
        const QRect box(QPoint(l + 10, t), QPoint(l + 39, t + 29));
        painter->fillRect(box, Qt::white);
        const QPen pen = painter->pen();
        painter->setPen(QColor(223, 223, 223));
        painter->drawLine(box.topLeft(), box.bottomLeft());
        painter->drawLine(box.topRight(), box.bottomRight());
        painter->setPen(QColor(156, 156, 156));
        painter->drawLine(box.topLeft(), box.topRight());
        painter->drawLine(box.bottomLeft(), box.bottomRight());
        QPixmap picture = small;
        if (picture.isNull() && contact.isValid())
            picture = contact.smallPicture();
        if (picture.isNull() && contact.isValid())
            picture = contact.middlePicture();
        if (picture.isNull())
            picture = QPixmap(QStringLiteral(":/userpic-26x26.png"));
        const QRect inner = box.adjusted(2, 2, -2, -2);
        QSize size = picture.size().scaled(inner.size(), Qt::KeepAspectRatio);
        auto even = [](int v) { return v % 2 == 0 ? v : (v < 26 ? v + 1 : v - 1); };
        size = QSize(even(size.width()), even(size.height()));
        const QPixmap scaled = picture.isNull()
            ? QPixmap()
            : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QRect target(inner.topLeft()
                + QPoint((inner.width() - size.width()) / 2, (inner.height() - size.height()) / 2),
            size);
        painter->drawPixmap(target.topLeft(), scaled);
        if (!enabled)
            painter->fillRect(target, VContactAvatar_veil);
        else if (zoomMark && VContactAvatar_markFits(mark, rect))
            painter->drawPixmap(inner.left(), inner.bottom() - mark.height(), mark);
        painter->setPen(pen);
        painter->restore();
        return;
    }

    alignment &= ~(Qt::AlignJustify | Qt::AlignAbsolute);
    const int g = framed ? frameGage : 0;
    const int side = std::max(rect.width(), rect.height()) - 2 * g;
    const QPixmap picture
        = VContactAvatar_choosePicture(contact, side, stretchPicture, small, middle, large);

    if (stretchPicture) {
        if (framed)
            VContactAvatar_drawFrame(painter, rect, rounded);
        const QRect target = rect.adjusted(g, g, -g, -g);
        const QPixmap scaled = VContactAvatar_fit(picture, target.size());
        painter->drawPixmap(target.left() + (target.width() - scaled.width()) / 2,
            target.top() + (target.height() - scaled.height()) / 2, scaled);
        if (!enabled)
            painter->fillRect(target, VContactAvatar_veil);
        else if (zoomMark && VContactAvatar_markFits(mark, rect))
            painter->drawPixmap(l + g, b - g - mark.height(), mark);
        painter->restore();
        return;
    }

    const int boxSide
        = (picture.isNull() ? 48 : std::max(picture.width(), picture.height())) + 2 * g;
    QPoint place;
    if (!VContactAvatar_boxPlace(rect, boxSide, alignment, &place)) {
        painter->restore();
        return;
    }
    const QRect box(place, QSize(boxSide, boxSide));
    if (framed)
        VContactAvatar_drawFrame(painter, box, rounded);
    const QRect inner = box.adjusted(g, g, -g, -g);
    const QRect target(inner.left() + (inner.width() - picture.width()) / 2,
        inner.top() + (inner.height() - picture.height()) / 2, picture.width(), picture.height());
    painter->drawPixmap(target.topLeft(), picture);
    if (!enabled)
        painter->fillRect(target, VContactAvatar_veil);
    else if (zoomMark && VContactAvatar_markFits(mark, rect))
        painter->drawPixmap(box.left() + g, box.top() + boxSide - g - mark.height(), mark);
    painter->restore();
}

QRect VContactAvatar::zoomRect() const
{
    const QRect r = rect();
    if (m_type == avtShadow)
        return r.adjusted(1, 1, -5, -5);
    if (m_type == avtToolBar)
        return QRect(QPoint(r.left() + 10, r.top()), QPoint(r.left() + 39, r.top() + 29));
    if (m_stretchPicture)
        return r;
    // The box of fixed drawing, measured the way the zoom always has.
    const int side = std::max(r.width(), r.height()) - (m_framed ? 8 : 0);
    QPixmap picture = side >= 400 ? m_largeReplacement
                                  : (side < 100 ? m_smallReplacement : m_middleReplacement);
    if (picture.isNull() && m_contact.isValid()) {
        if (side >= 250)
            picture = m_contact.picture();
        if (picture.isNull() && side >= 74)
            picture = m_contact.middlePicture();
        if (picture.isNull())
            picture = m_contact.smallPicture();
    }
    const QSize size = picture.isNull() ? QSize(100, 100) : picture.size();
    const int g = m_framed ? m_frameGage : 0;
    const int boxSide = std::max(size.width(), size.height()) + 2 * g;
    QPoint place;
    const Qt::Alignment alignment = m_alignment & ~(Qt::AlignJustify | Qt::AlignAbsolute);
    if (!VContactAvatar_boxPlace(r, boxSide, alignment, &place))
        return r;
    return QRect(place, QSize(boxSide, boxSide));
}

void VContactAvatar::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void VContactAvatar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (m_pressed) {
        Q_EMIT signalOnClicked();
        if (m_zoomAtClick && isMouseInside() && isEnabled() && hasSomethingToZoom())
            zoom(m_contact, this, zoomRect(), m_largeReplacement, m_signaler, -1);
    }
    m_pressed = false;
}

void VContactAvatar::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void VContactAvatar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

bool VContactAvatar::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    QString text = toolTip();
    if (!text.contains(QLatin1String("<table")) && m_contact.isValid())
        text = VToolTip::compose(m_contact, text);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, this);
    return true;
}

void VContactAvatar::showContextMenu(const QPoint &pos)
{
    auto *menu = new QMenu(this);
    menu->addAction(m_changeAction);
    menu->addAction(m_removeAction);
    menu->exec(mapToGlobal(pos));
    delete menu;
}

void VContactAvatar::changeAvatarFromFile()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = QObject::tr("Images (%1)", "don't remove the brackets around %1")
                               .arg(patterns.join(QLatin1Char(' ')));
    const QString fileName
        = QFileDialog::getOpenFileName(this, QObject::tr("Open"), QDir::homePath(), filter);
    if (!fileName.isEmpty())
        storePictureFromFile(fileName);
}

QString VContactAvatar::firstDroppedImage(const QMimeData *data) const
{
    if (!m_contact.isValid() || !data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString file = url.toLocalFile();
        if (QFileInfo(file).isFile() && !QImageReader::imageFormat(file).isEmpty())
            return file;
    }
    return QString();
}

void VContactAvatar::dragEnterEvent(QDragEnterEvent *event)
{
    if (!firstDroppedImage(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void VContactAvatar::dropEvent(QDropEvent *event)
{
    const QString file = firstDroppedImage(event->mimeData());
    if (file.isEmpty())
        return;
    storePictureFromFile(file);
    event->acceptProposedAction();
}

void VContactAvatar::storePictureFromFile(const QString &fileName)
{
    const QPixmap picture(fileName);
    // A file that is no picture would replace the contact's picture with nothing.
    if (picture.isNull()) {
        VDEBUG("gui") << "Cannot read the chosen file as a picture";
        return;
    }
    // The user may change the own picture too.
    m_contact.setOwnUserWriteProtection(false);
    m_contact.setOtherUserWriteProtection(false);
    if (!m_contact.setPicture(
            VAvatarPicture::createLargePixmap(VAvatarPicture::pixmapToByteArray(picture))))
        VDEBUG("gui") << "The store refused the new picture";
    m_contact.setOwnUserWriteProtection(true);
    m_contact.setOtherUserWriteProtection(true);
}

void VContactAvatar::removeAvatar()
{
    m_contact.removePicture();
}

void VContactAvatar::zoom(VContact contact, QWidget *widget, QRect rect, QPixmap picture,
    VContactAvatarPictureSignaler *signaler, int timeoutMs)
{
    if (!contact.isValid() && picture.isNull() && !signaler)
        return;
    if (contact.isValid() && picture.isNull() && contact.smallPicture().isNull() && !signaler)
        return;
    QRect origin;
    if (!rect.isValid()) {
        if (widget)
            origin = QRect(widget->mapToGlobal(QPoint(0, 0)),
                widget->mapToGlobal(QPoint(widget->width(), widget->height())));
        else
            origin = QRect(QCursor::pos(), QCursor::pos());
    } else if (widget) {
        origin
            = QRect(widget->mapToGlobal(rect.topLeft()), widget->mapToGlobal(rect.bottomRight()));
    } else {
        origin = rect;
    }
    auto *popup = new VContactAvatarZoom(contact, origin, widget, picture, signaler);
    popup->show();
    if (timeoutMs != -1) {
        QPointer<VContactAvatarZoom> guard(popup);
        QTimer::singleShot(timeoutMs, popup, [guard] {
            if (guard)
                guard->close();
        });
    }
}

} // namespace vorlyn
