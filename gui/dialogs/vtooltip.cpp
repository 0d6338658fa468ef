#include "vtooltip.h"

#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vfont.h"
#include "vo.h"
#include "vorlynutilities.h"
#include "vpalette.h"
#include "vsharedtext.h"
#include "vtooltippicturefileenginehandler.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimerEvent>
#include <QToolTip>
#include <QUrl>

namespace vorlyn {

VToolTip *VToolTip::s_instance = nullptr;
bool VToolTip::s_linksAreAlwaysAccessible = false;
QHash<QObject *, Qt::TextInteractionFlags> VToolTip::s_textInteractions;
QHash<QObject *, QPointer<QObject>> VToolTip::s_deathTollCounter;
QHash<QObject *, VToolTipLinkActivatedConnectionMiddleMan *> VToolTip::s_linkActivatedConnections;
int VToolTip::s_timerDivisor = 1;

namespace {

constexpr int s_vToolTipHideDelay = 300;
constexpr int s_vToolTipExpiry = 10000;
constexpr int s_vToolTipExpiryPerCharacter = 40;
constexpr int s_vToolTipExpiryFreeCharacters = 100;
constexpr int s_vToolTipFadeDuration = 150;

const char s_vToolTipRelaySignal[] = "2linkActivated(const QString&)";

QString &vToolTipTutorialPage()
{
    static QString page = QStringLiteral("https://www.vorlynnetworks.com/tutorial/");
    return page;
}

} // namespace

/*
 * Sends the tooltip events of the application (or of registered objects) to the tooltip window
 * when the object's tooltip wants link interaction. One per process, GUI thread.
 */
class VToolTipEventFilter : public QObject
{
public:
    static VToolTipEventFilter *instance()
    {
        static auto *const filter = new VToolTipEventFilter;
        return filter;
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::ToolTip)
            return false;
        const Qt::TextInteractionFlags flags = VToolTip::textInteractionFlags(o);
        QWidget *widget = o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr;
        if (flags != Qt::NoTextInteraction && widget && !widget->toolTip().isEmpty()) {
            VToolTipLinkActivatedConnectionMiddleMan *middleMan = middleManFor(o);
            const bool relayed = middleMan && middleMan->hasReceivers();
            VToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), widget->toolTip(), widget,
                QRect(), flags, !relayed, relayed ? middleMan : nullptr,
                relayed ? QString::fromLatin1(s_vToolTipRelaySignal) : QString());
            return true;
        }
        VToolTip *tip = VToolTip::s_instance;
        if (tip && tip != o && tip->QLabel::isVisible())
            tip->hideTipImmediately();
        return false;
    }

private:
    VToolTipEventFilter() = default;

    static VToolTipLinkActivatedConnectionMiddleMan *middleManFor(QObject *o)
    {
        // An entry whose object is gone may sit at the address of a new object.
        if (VToolTip::s_deathTollCounter.contains(o) && VToolTip::s_deathTollCounter.value(o) != o)
            VToolTip::cleanupTextInteractions();
        return VToolTip::s_linkActivatedConnections.value(o);
    }
};

/*
 * Answers the component bus's request for a contact tooltip, in the GUI thread, for components
 * that do not link the widget library.
 */
class VToolTipSlotSlut : public QObject
{
public:
    static void ensure()
    {
        static auto *const slot = new VToolTipSlotSlut;
        Q_UNUSED(slot)
    }

    void onComponentCommunicationComposeContactToolTip(const VContact &contact, QString &text)
    {
        text = VToolTip::compose(contact, QString());
    }

private:
    VToolTipSlotSlut()
    {
        connect(VComponentCommunication::instance(),
            &VComponentCommunication::onComposeContactToolTip, this,
            &VToolTipSlotSlut::onComponentCommunicationComposeContactToolTip, Qt::DirectConnection);
    }
};

bool VToolTipLinkActivatedConnectionMiddleMan::hasReceivers() const
{
    return isSignalConnected(
        QMetaMethod::fromSignal(&VToolTipLinkActivatedConnectionMiddleMan::linkActivated));
}

// ----- the window

VToolTip::VToolTip(const QString &text, QWidget *parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget)
{
    delete s_instance;
    s_instance = this;

    setTextFormat(Qt::RichText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    QLabel::setFont(VToolTip::font());
    QLabel::setPalette(VToolTip::palette());
    ensurePolished();
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    setIndent(1);
    setWordWrap(Qt::mightBeRichText(text));
    qApp->installEventFilter(this);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);
    cleanupTextInteractions();
    reuseTip(text);
}

VToolTip::~VToolTip()
{
    if (s_instance == this)
        s_instance = nullptr;
    cleanupTextInteractions();
    m_hideTimer.stop();
}

void VToolTip::showText(const QPoint &pos, const QString &text, QWidget *w, const QRect &rect,
    Qt::TextInteractionFlags flags, bool openExternalLinks, QObject *receiver, QString slot)
{
    QToolTip::hideText();
    // A window that was closed only waits for its deletion: a new one replaces it, so that the
    // request is not lost in a hidden window.
    if (s_instance && s_instance->QLabel::isVisible()) {
        if (text.isEmpty()) {
            s_instance->hideTip();
            return;
        }
        const QPoint local = w ? w->mapFromGlobal(pos) : pos;
        if (s_instance->tipChanged(local, text, w, flags)) {
            s_instance->reuseTip(text);
            s_instance->setTipRect(w, rect);
            s_instance->placeTip(pos, w);
            s_instance->setCurrentTextInteractionFlags(flags, openExternalLinks, receiver, slot);
        }
        return;
    }
    if (text.isEmpty())
        return;

    // A window of its own on the screen of the point, so that the widget's window is not raised;
    // s_instance owns it until it deletes itself.
    auto *tip = new VToolTip(text, nullptr);
    if (QScreen *screen = screenFor(pos, w))
        tip->setScreen(screen);
    tip->setTipRect(w, rect);
    tip->placeTip(pos, w);
    tip->setCurrentTextInteractionFlags(flags, openExternalLinks, receiver, slot);
    tip->setObjectName(QStringLiteral("vtooltip_label"));
    if (QApplication::isEffectEnabled(Qt::UI_FadeTooltip)) {
        const qreal opacity = tip->windowOpacity();
        tip->setWindowOpacity(0.0);
        tip->show();
        auto *fade = new QPropertyAnimation(tip, "windowOpacity", tip);
        fade->setDuration(s_vToolTipFadeDuration);
        fade->setStartValue(0.0);
        fade->setEndValue(opacity);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        tip->show();
    }
}

void VToolTip::showText(const QPoint &pos, const QString &text, QWidget *w,
    Qt::TextInteractionFlags flags, bool openExternalLinks, QObject *receiver, QString slot)
{
    showText(pos, text, w, QRect(), flags, openExternalLinks, receiver, slot);
}

void VToolTip::hideText()
{
    showText(
        QPoint(0, 0), QString(), nullptr, QRect(), Qt::NoTextInteraction, true, nullptr, QString());
}

bool VToolTip::isVisible()
{
    return s_instance && s_instance->QLabel::isVisible();
}

QString VToolTip::text()
{
    return s_instance ? s_instance->QLabel::text() : QString();
}

QPalette VToolTip::palette()
{
    return QToolTip::palette();
}

void VToolTip::setPalette(const QPalette &palette)
{
    QToolTip::setPalette(palette);
}

QFont VToolTip::font()
{
    return QToolTip::font();
}

void VToolTip::setFont(const QFont &font)
{
    QToolTip::setFont(font);
}

void VToolTip::init(bool linksAlwaysAccessible)
{
    s_linksAreAlwaysAccessible = linksAlwaysAccessible;
    if (linksAlwaysAccessible)
        qApp->installEventFilter(VToolTipEventFilter::instance());
    VToolTipSlotSlut::ensure();
}

QScreen *VToolTip::screenFor(const QPoint &pos, QWidget *w)
{
    if (QScreen *screen = QGuiApplication::screenAt(pos))
        return screen;
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

void VToolTip::reuseTip(const QString &text)
{
    QString shown = text;
    int margin = -1;
    const QLatin1String tag("[margin=");
    const int start = shown.indexOf(tag);
    if (start >= 0) {
        const int end = shown.indexOf(QLatin1Char(']'), start);
        if (end >= 0) {
            bool ok = false;
            const int value = shown.mid(start + tag.size(), end - start - tag.size()).toInt(&ok);
            margin = ok && value >= -1 ? value : -1;
            shown.remove(start, end - start + 1);
        }
    }
    if (margin == -1)
        margin = 1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
    setMargin(margin);
    setText(shown);

    const QFontMetrics metrics(VToolTip::font());
    QSize extra(1, 0);
    if (metrics.descent() == 2 && metrics.ascent() > 10)
        extra.setHeight(1);
    resize(sizeHint() + extra);
    restartHideTimer();
}

void VToolTip::setTipRect(QWidget *w, const QRect &rect)
{
    m_placementCursorPos = QCursor::pos();
    if (!w && !rect.isNull()) {
        VDEBUG("vtooltip") << "kein rechteck ohne widget";
        return;
    }
    m_tipWidget = w;
    m_tipRect = rect;
}

void VToolTip::placeTip(const QPoint &pos, QWidget *w)
{
    QScreen *screen = screenFor(pos, w);
    const QRect area = screen ? screen->geometry() : QRect(pos, size());
    QPoint p = pos + QPoint(2, 21);
    if (p.x() + width() > area.x() + area.width())
        p.rx() -= 4 + width();
    if (p.y() + height() > area.y() + area.height())
        p.ry() -= 24 + height();
    if (p.y() < area.y())
        p.setY(area.y());
    if (p.x() + width() > area.x() + area.width())
        p.setX(area.x() + area.width() - width());
    if (p.x() < area.x())
        p.setX(area.x());
    if (p.y() + height() > area.y() + area.height())
        p.setY(area.y() + area.height() - height());
    move(p);
}

void VToolTip::setCurrentTextInteractionFlags(
    Qt::TextInteractionFlags flags, bool openExternalLinks, QObject *receiver, QString slot)
{
    m_currentFlags = int(flags);
    QLabel::setTextInteractionFlags(flags);
    // The label never opens links itself: it would open any scheme. The checked opener does.
    m_openExternalLinks = openExternalLinks;
    disconnect(this, &QLabel::linkActivated, nullptr, nullptr);
    if (openExternalLinks)
        connect(this, &QLabel::linkActivated, this, &VToolTip::slotOpenLink);
    if (receiver && !slot.isEmpty()) {
        const QByteArray member = slot.toLatin1();
        if (!connect(this, SIGNAL(linkActivated(QString)), receiver, member.constData()))
            VDEBUG("vtooltip") << "Cannot relay the tooltip's links to" << member;
    }
}

bool VToolTip::tipChanged(
    const QPoint &pos, const QString &text, QWidget *w, Qt::TextInteractionFlags flags) const
{
    if (QLabel::text() != text)
        return true;
    if (w != m_tipWidget)
        return true;
    if (m_tipRect.isNull())
        return int(flags) != m_currentFlags;
    return !m_tipRect.contains(pos);
}

void VToolTip::startHideTimer(int interval)
{
    m_hideTimerInterval = interval;
    m_hideTimer.start(qMax(1, interval / qMax(1, s_timerDivisor)), this);
}

void VToolTip::restartHideTimer()
{
    const int extra = qMax(0, int(QLabel::text().size()) - s_vToolTipExpiryFreeCharacters);
    startHideTimer(s_vToolTipExpiry + s_vToolTipExpiryPerCharacter * extra);
}

void VToolTip::hideTip()
{
    startHideTimer(s_vToolTipHideDelay);
}

void VToolTip::hideTipImmediately()
{
    close();
    deleteLater();
}

bool VToolTip::isOutsidePreservationArea(QPoint globalPos, bool strict) const
{
    QRect area;
    if (m_tipWidget) {
        const QRect local = m_tipRect.isNull() ? m_tipWidget->rect() : m_tipRect;
        area = QRect(m_tipWidget->mapToGlobal(local.topLeft()),
            m_tipWidget->mapToGlobal(local.bottomRight()));
    } else {
        if (m_placementCursorPos.isNull())
            return true;
        area = QRect(m_placementCursorPos - QPoint(10, 10), m_placementCursorPos + QPoint(9, 9));
    }
    if (m_currentFlags != 0 || strict) {
        const QRect own(mapToGlobal(QPoint(0, 0)), size());
        area = strict ? own : area.united(own);
    }
    return !area.contains(globalPos);
}

void VToolTip::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_hideTimer.timerId()) {
        m_hideTimer.stop();
        hideTipImmediately();
        return;
    }
    QLabel::timerEvent(e);
}

void VToolTip::mouseMoveEvent(QMouseEvent *e)
{
    if (isOutsidePreservationArea(e->globalPosition().toPoint(), false))
        hideTip();
    QLabel::mouseMoveEvent(e);
}

void VToolTip::paintEvent(QPaintEvent *e)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.end();
    QLabel::paintEvent(e);
}

void VToolTip::resizeEvent(QResizeEvent *e)
{
    QStyleHintReturnMask frameMask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &frameMask))
        setMask(frameMask.region);
    QLabel::resizeEvent(e);
}

bool VToolTip::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        if (m_currentFlags == 0 || isOutsidePreservationArea(QCursor::pos(), true)) {
            hideTipImmediately();
        } else if (o == this) {
            if (e->type() == QEvent::MouseButtonRelease
                && m_currentFlags == int(Qt::LinksAccessibleByMouse))
                hideTip();
            else if (e->type() == QEvent::FocusOut || e->type() == QEvent::WindowDeactivate)
                hideTipImmediately();
        }
        break;
    case QEvent::MouseMove:
        if (o != m_tipWidget && m_currentFlags == 0)
            break;
        if (isOutsidePreservationArea(
                static_cast<QMouseEvent *>(e)->globalPosition().toPoint(), false))
            hideTip();
        break;
    case QEvent::Leave:
        if (m_currentFlags == 0 || isOutsidePreservationArea(QCursor::pos(), false))
            hideTip();
        break;
    default:
        break;
    }
    return false;
}

bool VToolTip::isOpenableLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("vorlyn");
}

void VToolTip::slotOpenLink(const QString &link)
{
    if (!m_openExternalLinks)
        return;
    const QUrl url(link);
    if (!isOpenableLink(url)) {
        VDEBUG("vtooltip") << "Refusing to open a link of the scheme" << url.scheme();
        return;
    }
    if (!QDesktopServices::openUrl(url))
        VDEBUG("vtooltip") << "Cannot open a link of the scheme" << url.scheme();
}

// ----- the registries

Qt::TextInteractionFlags VToolTip::textInteractionFlags(QObject *o)
{
    if (!o)
        return Qt::NoTextInteraction;
    if (auto *action = qobject_cast<QAction *>(o)) {
        const QList<QObject *> objects = action->associatedObjects();
        for (QObject *object : objects) {
            if (!object->isWidgetType())
                continue;
            const Qt::TextInteractionFlags flags = textInteractionFlags(object);
            if (flags != Qt::NoTextInteraction)
                return flags;
        }
        return Qt::NoTextInteraction;
    }
    const auto found = s_textInteractions.constFind(o);
    if (found != s_textInteractions.constEnd()) {
        if (s_deathTollCounter.value(o) == o)
            return found.value();
        cleanupTextInteractions();
    }
    if (s_linksAreAlwaysAccessible && o->isWidgetType()
        && static_cast<QWidget *>(o)->toolTip().contains(
            QLatin1String("<a href=\""), Qt::CaseInsensitive))
        return Qt::LinksAccessibleByMouse;
    return Qt::NoTextInteraction;
}

void VToolTip::setTextInteractionFlags(QWidget *w, Qt::TextInteractionFlags f)
{
    setTextInteractionFlags(static_cast<QObject *>(w), f);
}

void VToolTip::setTextInteractionFlags(QAction *a, Qt::TextInteractionFlags f)
{
    if (!a)
        return;
    const QList<QObject *> objects = a->associatedObjects();
    for (QObject *object : objects) {
        if (object->isWidgetType())
            setTextInteractionFlags(object, f);
    }
    if (QMenu *menu = a->menu())
        setTextInteractionFlags(static_cast<QObject *>(menu), f);
}

void VToolTip::setTextInteractionFlags(QObject *o, Qt::TextInteractionFlags f)
{
    if (!o)
        return;
    // Entries of a destroyed object at this address must not pass to the new one.
    cleanupTextInteractions();
    if (f != Qt::NoTextInteraction) {
        s_textInteractions.insert(o, f);
        s_deathTollCounter.insert(o, QPointer<QObject>(o));
        o->installEventFilter(VToolTipEventFilter::instance());
    } else {
        s_textInteractions.remove(o);
        if (!s_linkActivatedConnections.contains(o))
            s_deathTollCounter.remove(o);
        o->removeEventFilter(VToolTipEventFilter::instance());
    }
    cleanupTextInteractions();
}

void VToolTip::connectLinkActivated(QWidget *w, QObject *receiver, QString slot)
{
    setLinkActivated(w, true, receiver, slot);
}

void VToolTip::disconnectLinkActivated(QWidget *w, QObject *receiver, QString slot)
{
    setLinkActivated(w, false, receiver, slot);
}

void VToolTip::connectLinkActivated(QAction *a, QObject *receiver, QString slot)
{
    if (!a)
        return;
    const QList<QObject *> objects = a->associatedObjects();
    for (QObject *object : objects) {
        if (object->isWidgetType())
            setLinkActivated(object, true, receiver, slot);
    }
    if (QMenu *menu = a->menu())
        setLinkActivated(menu, true, receiver, slot);
}

void VToolTip::disconnectLinkActivated(QAction *a, QObject *receiver, QString slot)
{
    if (!a)
        return;
    const QList<QObject *> objects = a->associatedObjects();
    for (QObject *object : objects) {
        if (object->isWidgetType())
            setLinkActivated(object, false, receiver, slot);
    }
    if (QMenu *menu = a->menu())
        setLinkActivated(menu, false, receiver, slot);
}

void VToolTip::setLinkActivated(QObject *o, bool connect, QObject *receiver, QString slot)
{
    if (!o)
        return;
    cleanupTextInteractions();
    VToolTipLinkActivatedConnectionMiddleMan *middleMan = s_linkActivatedConnections.value(o);
    if (!middleMan) {
        if (!connect)
            return;
        // Owned by the registry; removed with the last receiver or with the object.
        middleMan = new VToolTipLinkActivatedConnectionMiddleMan;
        s_linkActivatedConnections.insert(o, middleMan);
        if (!s_deathTollCounter.contains(o))
            s_deathTollCounter.insert(o, QPointer<QObject>(o));
    }
    const QByteArray member = slot.toLatin1();
    if (connect) {
        if (!receiver
            || !QObject::connect(
                middleMan, SIGNAL(linkActivated(QString)), receiver, member.constData()))
            VDEBUG("vtooltip") << "Cannot connect a link receiver" << member;
    } else {
        QObject::disconnect(middleMan, SIGNAL(linkActivated(QString)), receiver,
            member.isEmpty() ? nullptr : member.constData());
    }
    if (!middleMan->hasReceivers()) {
        s_linkActivatedConnections.remove(o);
        delete middleMan;
        if (!s_textInteractions.contains(o))
            s_deathTollCounter.remove(o);
    }
}

void VToolTip::cleanupTextInteractions()
{
    for (auto it = s_deathTollCounter.begin(); it != s_deathTollCounter.end();) {
        if (it.value() == it.key()) {
            ++it;
            continue;
        }
        s_textInteractions.remove(it.key());
        delete s_linkActivatedConnections.take(it.key());
        it = s_deathTollCounter.erase(it);
    }
}

// ----- the mark-up

namespace {

struct VToolTipRow
{
    QString picture;
    int gap = -1;
    QString text;
};

QString vToolTipPrepareText(QString text)
{
    if (!text.contains(QLatin1Char('<')))
        text = text.toHtmlEscaped();
    text.replace(QLatin1String("\n\r"), QLatin1String("<br>"));
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    text.replace(QLatin1Char('\t'), QString(QLatin1String("&nbsp;")).repeated(8));
    text.replace(QLatin1String(" & "), QLatin1String(" &amp; "));
    return text;
}

int vToolTipPictureWidth(const QString &picture)
{
    static const int sizes[] = { 12, 16, 20, 24, 32, 48, 64, 128 };
    for (int size : sizes) {
        if (picture.contains(QStringLiteral("%1x%1").arg(size)))
            return size;
    }
    return 24;
}

int vToolTipTextWidth(const QString &text)
{
    const QFontMetrics metrics(VToolTip::font());
    int widest = 0;
    const QStringList lines = text.split(QLatin1String("<br>"), Qt::KeepEmptyParts);
    for (const QString &line : lines) {
        const QString plain = VorlynUtilities::convertToPlainText(line);
        widest = qMax(widest, metrics.boundingRect(plain).width());
    }
    return widest;
}

int vToolTipEffectiveGap(int gap)
{
    return gap == -1 ? 12 : gap;
}

// Reads a tag's value between "=" and "]"; the text stays as it is when the tag is not closed.
bool vToolTipTakeTag(QString &text, QLatin1String tag, QString *value)
{
    const int start = text.indexOf(tag);
    if (start < 0)
        return false;
    const int end = text.indexOf(QLatin1Char(']'), start);
    if (end < 0)
        return false;
    *value = text.mid(start + tag.size(), end - start - tag.size());
    text.remove(start, end - start + 1);
    return true;
}

int vToolTipNonNegative(const QString &value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

QHash<int, QString> &vToolTipContactPictures()
{
    static QHash<int, QString> pictures;
    return pictures;
}

} // namespace

QString VToolTip::composinus(QString picture1, int gap1, QString text1, QString picture2, int gap2,
    QString text2, QString picture3, int gap3, QString text3, bool separators, int lineHeight,
    int pitch, QSize size)
{
    text1 = vToolTipPrepareText(text1);
    text2 = vToolTipPrepareText(text2);
    text3 = vToolTipPrepareText(text3);
    if (lineHeight == -1)
        lineHeight = 1;
    if (pitch == -1)
        pitch = lineHeight + 8;

    static QString spacerPixel;
    static QString separatorPixel;
    if (spacerPixel.isEmpty()) {
        QPixmap spacer(1, 1);
        spacer.fill(Qt::transparent);
        spacerPixel = VTooltipPictureFileEngineHandler::instance()->addPicture(spacer);
        QPixmap separator(1, 1);
        separator.fill(VPalette::color(VPalette::ToolTipFrame));
        separatorPixel = VTooltipPictureFileEngineHandler::instance()->addPicture(separator);
    }

    QList<VToolTipRow> rows;
    const VToolTipRow given[]
        = { { picture1, gap1, text1 }, { picture2, gap2, text2 }, { picture3, gap3, text3 } };
    for (const VToolTipRow &row : given) {
        if (!row.picture.isEmpty() || !row.text.isEmpty())
            rows.append(row);
    }

    // The layout tags; a row is read again after every tag handled in it.
    for (int i = 0; i < rows.size();) {
        QString &text = rows[i].text;
        QString value;
        const int split = text.indexOf(QLatin1String("[---]"));
        if (split >= 0) {
            VToolTipRow below;
            below.text = text.mid(split + 5);
            text.truncate(split);
            rows.insert(i + 1, below);
            continue;
        }
        if (vToolTipTakeTag(text, QLatin1String("[gap="), &value)) {
            const int gap = vToolTipNonNegative(value);
            if (gap >= 0)
                rows[i].gap = gap;
            continue;
        }
        if (vToolTipTakeTag(text, QLatin1String("[img="), &value)) {
            rows[i].picture = value;
            continue;
        }
        if (text.contains(QLatin1String("[pitch="))) {
            if (!vToolTipTakeTag(text, QLatin1String("[pitch="), &value)) {
                ++i;
                continue;
            }
            const int n = vToolTipNonNegative(value);
            if (n >= 0)
                pitch = lineHeight + 2 * n;
            continue;
        }
        ++i;
    }

    const bool multiLine = size.width() == -1
        && (text1.contains(QLatin1String("<br>"), Qt::CaseInsensitive)
            || text2.contains(QLatin1String("<br>"), Qt::CaseInsensitive)
            || text3.contains(QLatin1String("<br>"), Qt::CaseInsensitive));
    int measured = 24;
    if ((separators && rows.size() > 1) || multiLine) {
        for (const VToolTipRow &row : std::as_const(rows)) {
            int sum = 0;
            if (!row.picture.isEmpty())
                sum += vToolTipPictureWidth(row.picture);
            if (!row.picture.isEmpty() && !row.text.isEmpty() && vToolTipEffectiveGap(row.gap) > 0)
                sum += vToolTipEffectiveGap(row.gap);
            if (!row.text.isEmpty())
                sum += vToolTipTextWidth(row.text);
            measured = qMax(measured, sum);
        }
        if (multiLine)
            size.setWidth(measured);
    }

    QString out = QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"%1%2>")
                      .arg(size.width() >= 0 ? QStringLiteral(" width=\"%1\"").arg(size.width())
                                             : QString(),
                          size.height() >= 0 ? QStringLiteral(" height=\"%1\"").arg(size.height())
                                             : QString());
    const QString spacerRow
        = QStringLiteral("<tr><td align=\"center\" valign=\"middle\">"
                         "<img src=\"%1\" height=\"%2\" width=\"1\"></td></tr>");
    const QString separatorRow
        = QStringLiteral("<tr><td align=\"center\" valign=\"middle\">"
                         "<img src=\"%1\" height=\"%2\" width=\"%3\"></td></tr>");
    const int k = (pitch - lineHeight) / 2;
    for (int i = 0; i < rows.size(); ++i) {
        const VToolTipRow &row = rows.at(i);
        const bool both = !row.picture.isEmpty() && !row.text.isEmpty();
        out += QLatin1String("<tr><td align=\"center\" valign=\"middle\">"
                             "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>");
        if (!row.picture.isEmpty()) {
            out += QStringLiteral("<td align=\"%1\" valign=\"middle\"><img src=\"%2\"></td>")
                       .arg(both ? QStringLiteral("right") : QStringLiteral("center"), row.picture);
        }
        if (both && vToolTipEffectiveGap(row.gap) > 0) {
            out += QStringLiteral("<td width=\"%1\">&nbsp;</td>")
                       .arg(vToolTipEffectiveGap(row.gap));
        }
        if (!row.text.isEmpty()) {
            const QString align = both ? QStringLiteral("left") : QStringLiteral("center");
            if (row.text.contains(QLatin1String("<br>"), Qt::CaseInsensitive)) {
                out += QStringLiteral("<td align=\"%1\" valign=\"middle\" width=\"%2\">%3</td>")
                           .arg(align, QString::number(vToolTipTextWidth(row.text)), row.text);
            } else {
                out += QStringLiteral("<td align=\"%1\" valign=\"middle\">%2</td>")
                           .arg(align, row.text);
            }
        }
        out += QLatin1String("</tr></table></td></tr>");
        if (separators && i + 1 < rows.size()) {
            const bool lastBelow = i + 2 == rows.size();
            out += spacerRow.arg(spacerPixel, QString::number(k - 2));
            out += separatorRow.arg(
                separatorPixel, QString::number(lineHeight), QString::number(measured));
            out += spacerRow.arg(spacerPixel, QString::number(lastBelow ? k - 1 : k));
        }
    }
    out += QLatin1String("</table>");
    return out;
}

QString VToolTip::compose(QString text, QString picture)
{
    return composinus(picture, -1, text, QString(), -1, QString(), QString(), -1, QString(), true,
        -1, -1, QSize(-1, -1));
}

QString VToolTip::compose(QString text1, QString picture1, QString text2, QString picture2)
{
    return composinus(picture1, -1, text1, picture2, -1, text2, QString(), -1, QString(), true, -1,
        -1, QSize(-1, -1));
}

QString VToolTip::compose(QString text, QPixmap pixmap)
{
    return compose(text, VTooltipPictureFileEngineHandler::instance()->addPicture(pixmap));
}

QString VToolTip::compose(QString text, QImage image)
{
    return compose(text, VTooltipPictureFileEngineHandler::instance()->addPicture(image));
}

QString VToolTip::compose(const VContact &contact, QString text)
{
    if (!contact.isValid())
        return text;
    if (text.isEmpty()) {
        // Names and texts come from other users: always escaped.
        auto part = [](QString value, VFont::VFontType font, bool keepTogether) {
            if (value.isEmpty())
                return QString();
            value = value.toHtmlEscaped();
            if (keepTogether)
                value.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
            return QString(
                VFont::htmlFontTag(font, true) + value + VFont::htmlFontTag(font, false));
        };
        const QStringList parts = {
            part(contact.nickname(), VFont::Delegate_selUsername, true),
            part(contact.value(Vo::FullNameRole).toString(), VFont::Delegate_selName, true),
            part(contact.statusText(), VFont::Delegate_selBodytext, false),
            part(contact.statusToString(), VFont::Delegate_selBodytext, true),
        };
        QStringList shown;
        for (const QString &p : parts) {
            if (!p.isEmpty())
                shown << p;
        }
        text = shown.join(QStringLiteral("<br>"));
    }
    QString picture = QStringLiteral(":/userpic-32x32.png");
    const QPixmap small = contact.smallPicture();
    if (!small.isNull()) {
        // One name per contact, always showing its latest picture.
        QHash<int, QString> &pictures = vToolTipContactPictures();
        VTooltipPictureFileEngineHandler *provider = VTooltipPictureFileEngineHandler::instance();
        const auto known = pictures.constFind(contact.toLocalId());
        if (known != pictures.constEnd()) {
            picture = known.value();
            provider->replacePicture(picture, small);
        } else {
            picture = provider->addPicture(small);
            pictures.insert(contact.toLocalId(), picture);
        }
    }
    return compose(text, picture);
}

QString VToolTip::composeVideoToolTip(QString text, QString picture, QString videoId)
{
    const QLatin1String skip("[skipvideo]");
    if (text.contains(skip, Qt::CaseInsensitive)) {
        text.remove(skip, Qt::CaseInsensitive);
        return compose(text, picture);
    }
    const QString language = QCoreApplication::translate("vorlyn::VToolTip", "%1",
        "standard video link, language id, do not translate if not necessary")
                                 .arg(QLocale().name().left(2).toLower());
    const QString row = QCoreApplication::translate("vorlyn::VToolTip",
        "[---][gap=4][img=:/tutorial-16x16.png]<a href=\"%4?go=videos&lang=%1&id=%2\">%3</a>",
        "standard video link, do not translate if not necessary")
                            .arg(language, videoId, standard(stTutorialLink), tutorialPage());
    return compose(text + row, picture);
}

QString VToolTip::standard(VToolTipStandardType type)
{
    struct Standard
    {
        const char *title;
        const char *picture;
        const char *video;
    };
    static const Standard standards[] = {
        { nullptr, nullptr, nullptr },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Show slideshow"), ":/pictures-24x24.png",
            "rovedavov-slideshow" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Take a screenshot"), ":/screenshot-24x24.png",
            "rovedavov-screenshot" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Discussion"), ":/board-24x24.png",
            "rovedavov-discussion" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Chat"), ":/chat-24x24.png", "rovedavov-chat" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Webfolder"), ":/webfolder-24x24.png",
            "rovedavov-webfolder1" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Widget"), ":/widget-24x24.png",
            "rovedavov-widget" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Add Contact"), ":/search-24x24.png",
            "rovedavov-addcontact" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Contact Page Profile"), ":/globe_grey-20x20.png",
            "rovedavov-contactpage" },
        { QT_TRANSLATE_NOOP("vorlyn::VToolTip", "Start Multi Chat"), ":/add_user-24x24.png",
            "rovedavov-chat" },
    };
    switch (type) {
    case stTutorialLink:
        return QCoreApplication::translate(
            "vorlyn::VToolTip", "Watch the tutorial", "text of link to tutorials in tooltips");
    case stDesktopSharing:
        return compose(VSharedText::shareDesktop(), QStringLiteral(":/desktop_sharing-24x24.png"));
    case stSlideshow:
    case stScreenshot:
    case stDiscussion:
    case stChat:
    case stWebfolder:
    case stWidget:
    case stAddContact:
    case stContactPage:
    case stMultiChat: {
        const Standard &entry = standards[type];
        return composeVideoToolTip(
            QCoreApplication::translate("vorlyn::VToolTip", entry.title, "standard tooltip"),
            QString::fromLatin1(entry.picture), QString::fromLatin1(entry.video));
    }
    }
    VDEBUG("vtooltip") << "unknown standard tooltip-type";
    return QString();
}

QString VToolTip::tutorialPage()
{
    return vToolTipTutorialPage();
}

void VToolTip::setTutorialPage(const QString &address)
{
    vToolTipTutorialPage() = address;
}

} // namespace vorlyn
