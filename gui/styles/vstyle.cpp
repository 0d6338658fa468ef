#include "vstyle.h"

#include "vcontact.h"
#include "vdebug.h"
#include "vdir.h"
#include "vfont.h"
#include "vorlynutilities.h"
#include "vorlynutilitiesgui.h"
#include "vpalette.h"
#include "vsettings.h"
#include "vstyleheron.h"
#include "vstylespecialbutton.h"
#include "vstylespecialframe.h"
#include "vstylespecialtabbar.h"
#include "vtooltip.h"

#include <QApplication>
#include <QFrame>
#include <QPixmapCache>
#include <QPointer>
#include <QResource>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>

namespace vorlyn {

QString VStyle::s_styleName;
QStringList VStyle::s_loadedResourceFiles;
bool VStyle::s_tranquilBackgrounds = false;

namespace {

const char *const VStyle_specialStylingProperty = "vstyle_specialstyling";
const char *const VStyle_attentionProperty = "vstyle_attention";

QPointer<QStyle> VStyle_fitStyle;
bool VStyle_fitAnswer = false;
bool VStyle_styledFrameFirstCall = true;
bool VStyle_styledFrameAnswer = false;
QString VStyle_baseStyleName;
bool VStyle_baseStyleFirstCall = true;

int VStyle_askProgramHint(QStyle *style, QStyle::StyleHint hint)
{
    QStyleOption option(1, QStyleOption::SO_Default);
    return style->styleHint(hint, &option, nullptr, nullptr);
}

} // namespace

VStyle::VStyle() = default;
VStyle::~VStyle() = default;

QString VStyle::styleName()
{
    return s_styleName;
}

QStringList VStyle::loadedResourceFiles()
{
    return s_loadedResourceFiles;
}

QString VStyle::resourceFilePath(const QString &name)
{
    QString path = name;
    if (!path.endsWith(QLatin1String(".res"), Qt::CaseInsensitive))
        path += QLatin1String(".res");
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')))
        path = VDir::skinsPath(false) + QLatin1Char('/') + s_styleName + QLatin1Char('/') + path;
    return path;
}

void VStyle::ensureResourceFileIsLoaded(const QString &name)
{
    const QString path = resourceFilePath(name);
    if (s_loadedResourceFiles.contains(path))
        return;
    if (QResource::registerResource(path, QString()))
        s_loadedResourceFiles.append(path);
    else
        VDEBUG("vstyle") << "couldn't load resourcefile" << path;
}

void VStyle::unloadResourceFile(const QString &name)
{
    const QString path = resourceFilePath(name);
    if (!s_loadedResourceFiles.contains(path)) {
        VDEBUG("vstyle") << "never loaded resourcefile" << path << "so unload is strange";
        return;
    }
    if (QResource::unregisterResource(path, QString()))
        s_loadedResourceFiles.removeAll(path);
    else
        VDEBUG("vstyle") << "couldn't unload resourcefile" << path;
}

void VStyle::unloadAllResourceFiles()
{
    const QStringList paths = s_loadedResourceFiles;
    for (const QString &path : paths)
        unloadResourceFile(path);
}

bool VStyle::init(const QString &styleName)
{
    const bool changed = !s_styleName.isEmpty() && s_styleName != styleName;
    s_styleName = styleName;

    loadSettings();

    if (changed) {
        unloadAllResourceFiles();
        QPixmapCache::clear();
    }

    for (const char *pack :
        { "flags.res", "main.res", "piemenu.res", "slideshow.res", "widget.res", "customize.res" })
        ensureResourceFileIsLoaded(QString::fromLatin1(pack));

    // The pie menu's settings are read here once the widget set provides VPieMenu; until then
    // a signed-in user has nothing to load.

    VFont::init();
    VPalette::init();

    if (styleName == QLatin1String("heron")
        && !VorlynUtilities::hasStartParameter(QStringLiteral("--nostyle"))) {
        // A second init keeps the installed style; the palette and fonts above follow the user.
        QStyle *current = QApplication::style();
        if (!qobject_cast<VStyleHeron *>(current))
            QApplication::setStyle(new VStyleHeron(createBaseStyle()));
    }

    // Tooltips that hold a link open in the program's own tooltip window.
    VToolTip::init(true);
    return true;
}

QStyle *VStyle::createBaseStyle()
{
    // Linux has no Windows versions to follow: Fusion is the platform base style here.
    const QString platformName = QStringLiteral("Fusion");

    if (VStyle_baseStyleFirstCall) {
        VStyle_baseStyleFirstCall = false;
        if (QStyle *current = QApplication::style()) {
            QString name = QString::fromLatin1(current->metaObject()->className()).toLower();
            if (name.startsWith(QLatin1Char('q')))
                name.remove(0, 1);
            if (name.endsWith(QLatin1String("style")))
                name.chop(5);
            if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
                VStyle_baseStyleName = name;
        }
    }
    if (!VStyle_baseStyleName.isEmpty()) {
        if (QStyle *style = QStyleFactory::create(VStyle_baseStyleName))
            return style;
    }
    if (QStyle *style = QStyleFactory::create(platformName))
        return style;
    return QStyleFactory::create(QStyleFactory::keys().value(0));
}

void VStyle::loadSettings()
{
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    const bool value = settings.value(QStringLiteral("styletranquilbackgrounds"), false).toBool();
    if (value != s_tranquilBackgrounds) {
        s_tranquilBackgrounds = value;
        VorlynUtilitiesGui::redrawEverything();
    }
}

void VStyle::saveSettings()
{
    if (!VContact::currentUser().isValid())
        return;
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.setValue(QStringLiteral("styletranquilbackgrounds"), s_tranquilBackgrounds);
}

void VStyle::setTranquilBackgrounds(bool on)
{
    if (on == s_tranquilBackgrounds)
        return;
    s_tranquilBackgrounds = on;
    VorlynUtilitiesGui::redrawEverything();
}

QIcon VStyle::standardIcon(VStyleStandardPixmap value)
{
    return QApplication::style()->standardIcon(QStyle::StandardPixmap(value), nullptr, nullptr);
}

bool VStyle::hasStyledFrame()
{
    if (VStyle_styledFrameFirstCall) {
        VStyle_styledFrameFirstCall = false;
        VStyle_styledFrameAnswer = false;
        if (QStyle *style = QApplication::style()) {
            VStyle_styledFrameAnswer = VStyle_askProgramHint(style, SH_ProgramStyle) != 0
                && VStyle_askProgramHint(style, SH_StyledFrame) != 0;
        }
    }
    return VStyle_styledFrameAnswer;
}

bool VStyle::isStyleFitForVorlyn()
{
    QStyle *style = QApplication::style();
    if (!style)
        return false;
    if (VStyle_fitStyle.data() != style) {
        VStyle_fitStyle = style;
        VStyle_fitAnswer = VStyle_askProgramHint(style, SH_ProgramStyle) == 1;
    }
    return VStyle_fitAnswer;
}

void VStyle::drawAttentionToWidget(QWidget *widget, bool on)
{
    if (!widget)
        return;
    widget->setProperty(VStyle_attentionProperty, on ? QVariant(true) : QVariant());
    widget->update();
}

bool VStyle::isAttentionOnWidget(const QWidget *widget)
{
    return widget && widget->property(VStyle_attentionProperty).toBool();
}

VStyle::VSpecialStylingType VStyle::specialStyling(const QWidget *widget)
{
    if (!widget)
        return VSST_None;
    const int kind = widget->property(VStyle_specialStylingProperty).toInt();
    if (kind > VSST_None && kind <= VSST_LastKind)
        return VSpecialStylingType(kind);
    return VSST_None;
}

QStyle *VStyle::specialStylingProxy(VSpecialStylingType kind, int *means)
{
    // Buttons first, then tab bars, then frames; each factory answers only its own kinds.
    if (means)
        *means = 0;
    if (QStyle *style = VStyleSpecialButton::forKind(kind)) {
        if (means)
            *means = 1;
        return style;
    }
    if (QStyle *style = VStyleSpecialTabBar::forKind(kind)) {
        if (means)
            *means = 2;
        return style;
    }
    if (QStyle *style = VStyleSpecialFrame::forKind(kind)) {
        if (means)
            *means = 3;
        return style;
    }
    return nullptr;
}

void VStyle::induceSpecialStyling(QWidget *widget, VSpecialStylingType kind)
{
    if (!widget)
        return;
    QStyle *applicationStyle = QApplication::style();
    if (kind == VSST_None) {
        if (widget->style() != applicationStyle) {
            widget->setProperty(VStyle_specialStylingProperty, int(VSST_None));
            widget->setStyle(applicationStyle);
            return;
        }
    } else if (QStyle *proxy = specialStylingProxy(kind)) {
        widget->setProperty(VStyle_specialStylingProperty, int(kind));
        widget->setStyle(proxy);
        return;
    }

    if (specialStyling(widget) == kind)
        return;
    applicationStyle->unpolish(widget);
    widget->setProperty(VStyle_specialStylingProperty, int(kind));
    applicationStyle->polish(widget);
    if (widget->isVisible())
        widget->update();
}

void VStyle::drawSpecialStyling(
    VSpecialStylingType kind, QPainter &painter, QRect rect, QStyle::State state, QString text)
{
    int means = 0;
    QStyle *proxy = specialStylingProxy(kind, &means);
    if (!proxy)
        return;
    if (means == 1) {
        QStyleOptionButton option;
        option.state = state;
        option.direction = painter.layoutDirection();
        option.rect = rect;
        option.fontMetrics = painter.fontMetrics();
        option.features = QStyleOptionButton::None;
        option.text = text;
        proxy->drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
    } else if (means == 3) {
        QStyleOptionFrame option;
        option.state = state;
        option.direction = painter.layoutDirection();
        option.rect = rect;
        option.fontMetrics = painter.fontMetrics();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.frameShape = QFrame::StyledPanel;
        proxy->drawControl(QStyle::CE_ShapedFrame, &option, &painter, nullptr);
    }
}

int VStyle::determineHighestScopeIndex(
    qint64 *values, int count, int *weights, int radius, qint64 threshold, bool wrap)
{
    int result = -1;
    if (count <= 0 || !values || !weights)
        return result;
    qint64 best = threshold;
    for (int centre = 0; centre < count; ++centre) {
        qint64 sum = 0;
        for (int k = -(radius - 1); k <= radius - 1; ++k) {
            qint64 weight = weights[k < 0 ? -k : k];
            const int position = centre + k;
            qint64 value;
            if (wrap) {
                value = values[((position % count) + count) % count];
            } else if (position < 0) {
                weight /= 2;
                value = values[0];
            } else if (position >= count) {
                weight /= 2;
                value = values[count - 1];
            } else {
                value = values[position];
            }
            sum += weight * value;
        }
        if (sum > best) {
            best = sum;
            result = centre;
        }
    }
    return result;
}

VStyleOptionTab::VStyleOptionTab(int version)
    : QStyleOptionTab(version)
{ }

VStyleOptionTab::VStyleOptionTab(const VStyleOptionTab &other) = default;
VStyleOptionTab &VStyleOptionTab::operator=(const VStyleOptionTab &other) = default;
VStyleOptionTab::~VStyleOptionTab() = default;

} // namespace vorlyn
