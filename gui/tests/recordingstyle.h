#ifndef VORLYN_RECORDINGSTYLE_H
#define VORLYN_RECORDINGSTYLE_H

// Shared helpers of the widget tests: a proxy style that logs what a widget asks it to draw
// (which primitive, control or complex control, with which rectangle, state and widget) and can
// pose as the program style, plus small QTest helpers for mouse events with held buttons and
// rendering a widget into an image.

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <memory>

class RecordingStyle : public QProxyStyle
{
public:
    enum Kind { Primitive, Control, Complex, ItemPixmap, ItemText };

    struct Call
    {
        Kind kind = Primitive;
        int element = 0; // QStyle::PrimitiveElement, ControlElement or ComplexControl value
        QRect rect; // the option's rectangle, or the item rectangle
        QStyle::State state;
        const QWidget *widget = nullptr;
        QString text; // ItemText only
        QPalette::ColorRole textRole = QPalette::NoRole; // ItemText only
        bool enabled = true; // ItemText and ItemPixmap only
        int alignment = 0; // ItemText and ItemPixmap only
        QSize pixmapSize; // ItemPixmap only
    };

    // programStyle: answer the program style hint 0xF0000001 with 1, so that
    // VStyle::isStyleFitForVorlyn() holds while this style is the application style.
    explicit RecordingStyle(bool programStyle = false)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_programStyle(programStyle)
    { }

    // The calls since the last clear().
    const QList<Call> &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    QList<Call> callsOf(Kind kind, int element) const
    {
        QList<Call> result;
        for (const Call &call : m_calls) {
            if (call.kind == kind && call.element == element)
                result.append(call);
        }
        return result;
    }
    QList<Call> primitives(int element) const { return callsOf(Primitive, element); }
    QList<Call> controls(int element) const { return callsOf(Control, element); }
    bool askedFor(Kind kind, int element) const { return !callsOf(kind, element).isEmpty(); }

    // Sees every option before it is logged (for example to copy a program tab option).
    std::function<void(const Call &, const QStyleOption *)> onCall;

    // Answers of the program style that a test may fix.
    QHash<int, int> pixelMetrics; // metric -> value
    QHash<int, QSize> contentsSizes; // contents type -> size
    std::function<QRect(int element, const QStyleOption *, const QWidget *)> subElementRects;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override
    {
        log(Primitive, element, option, widget);
        if (int(element) < int(PE_CustomBase))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override
    {
        log(Control, element, option, widget);
        if (int(element) < int(CE_CustomBase))
            QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget = nullptr) const override
    {
        log(Complex, control, option, widget);
        if (int(control) < int(CC_CustomBase))
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal,
        bool enabled, const QString &text,
        QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        Call call;
        call.kind = ItemText;
        call.rect = rect;
        call.text = text;
        call.textRole = textRole;
        call.enabled = enabled;
        call.alignment = flags;
        append(call, nullptr);
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
    }
    void drawItemPixmap(
        QPainter *painter, const QRect &rect, int alignment, const QPixmap &pixmap) const override
    {
        Call call;
        call.kind = ItemPixmap;
        call.rect = rect;
        call.alignment = alignment;
        call.pixmapSize = pixmap.size() / pixmap.devicePixelRatio();
        append(call, nullptr);
        QProxyStyle::drawItemPixmap(painter, rect, alignment, pixmap);
    }

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr, QStyleHintReturn *data = nullptr) const override
    {
        if (uint(hint) == 0xF0000001u)
            return m_programStyle ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override
    {
        const auto it = pixelMetrics.constFind(int(metric));
        if (it != pixelMetrics.constEnd())
            return it.value();
        if (uint(metric) >= uint(PM_CustomBase))
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override
    {
        const auto it = contentsSizes.constFind(int(type));
        if (it != contentsSizes.constEnd())
            return it.value();
        if (uint(type) >= uint(CT_CustomBase))
            return size;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    QRect subElementRect(
        SubElement element, const QStyleOption *option, const QWidget *widget) const override
    {
        if (subElementRects) {
            const QRect r = subElementRects(int(element), option, widget);
            if (r.isValid())
                return r;
        }
        if (uint(element) >= uint(SE_CustomBase))
            return QRect();
        return QProxyStyle::subElementRect(element, option, widget);
    }

private:
    void log(Kind kind, int element, const QStyleOption *option, const QWidget *widget) const
    {
        Call call;
        call.kind = kind;
        call.element = element;
        if (option) {
            call.rect = option->rect;
            call.state = option->state;
        }
        call.widget = widget;
        append(call, option);
    }
    void append(const Call &call, const QStyleOption *option) const
    {
        if (onCall)
            onCall(call, option);
        m_calls.append(call);
    }

    bool m_programStyle = false;
    mutable QList<Call> m_calls;
};

// Installs a recording style as the application style for the lifetime of the object and puts
// the former style back afterwards.
class ScopedRecordingStyle
{
public:
    explicit ScopedRecordingStyle(bool programStyle = false)
        : m_style(new RecordingStyle(programStyle))
    {
        m_previousName = QApplication::style()->name();
        QApplication::setStyle(m_style); // the application takes ownership
    }
    ~ScopedRecordingStyle() { QApplication::setStyle(QStyleFactory::create(m_previousName)); }
    RecordingStyle *operator->() const { return m_style; }
    RecordingStyle *style() const { return m_style; }

private:
    RecordingStyle *m_style;
    QString m_previousName;
};

namespace WidgetTest {

// Sends a mouse event with the given held buttons (QTest::mouseMove cannot hold buttons).
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos,
    Qt::MouseButton button = Qt::NoButton, Qt::MouseButtons buttons = Qt::NoButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF local(pos);
    QMouseEvent event(type, local, QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

// The widget painted into a transparent ARGB image of its size.
inline QImage render(QWidget *widget, QColor background = Qt::transparent)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace WidgetTest

#endif
