#include "vpalette.h"

#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vfont.h"
#include "vorlynutilitiesgui.h"
#include "vsettings.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QMetaEnum>
#include <QWidget>

#include <cmath>
#include <memory>

namespace vorlyn {

static_assert(
    VPalette::HdVideo == 99 && VPalette::EndOfRoles == 100, "the colour table has 101 entries");

/*
 * A colour derived from another role (or extra name) by HSV modifiers, as the skin document
 * describes it. Caches its result for the base colour it was computed from.
 */
class VPaletteTemplate : public QObject
{
public:
    VPaletteTemplate(const QString &roleName, const QString &hue, const QString &value,
        const QString &saturation, const QString &alpha)
        : m_roleName(roleName)
        , m_hue(hue)
        , m_value(value)
        , m_saturation(saturation)
        , m_alpha(alpha)
    { }

    QColor color();

private:
    static double applyModifier(const QString &modifier, double x);

    QString m_roleName;
    QString m_hue;
    QString m_value;
    QString m_saturation;
    QString m_alpha;
    QColor m_cachedColor;
    QColor m_cachedBaseColor;
};

/*
 * A hidden widget that learns of application palette changes made outside the palette (the
 * system colours changed) and recomputes the table from the new colours. Qt 6 delivers
 * ApplicationPaletteChange to the application object only, so the widget watches it there.
 */
class VPaletteEventHandlerWidget : public QWidget
{
public:
    VPaletteEventHandlerWidget()
        : QWidget(nullptr)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowFlags(windowFlags() & Qt::FramelessWindowHint);
        hide();
        setFixedSize(0, 0);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance()
            && event->type() == QEvent::ApplicationPaletteChange)
            this->event(event);
        return false;
    }
};

namespace {

constexpr int VPalette_tableSize = 101;

QColor *VPalette_colors = nullptr;
std::unique_ptr<QPalette> VPalette_originalStandardPalette;
QColor VPalette_usersChoiceColor;
bool VPalette_isUsersChoiceColorSet = false;
QMap<int, QColor> VPalette_mandatorColors;
QMap<QString, QColor> VPalette_mandatorColorsForExtraRoles;
QMap<int, VPaletteTemplate *> VPalette_mandatorColorsTemplates;
QMap<QString, VPaletteTemplate *> VPalette_mandatorColorsForExtraRolesTemplates;
bool VPalette_isInAdjustStandardPalette = false;
VPaletteEventHandlerWidget *VPalette_eventHandler = nullptr;

QColor VPalette_fromHsv(double h, double s, double v)
{
    return QColor::fromHsvF(float(h), float(s), float(v), 1.0f).toRgb();
}

double VPalette_clamp(double x)
{
    return qBound(0.0, x, 1.0);
}

// The HSV shift of the menu and tab bar roles: achromatic colours change their value, others
// their saturation.
QColor VPalette_shift(const QColor &base, float achromaticValueFactor, float saturationFactor)
{
    float h = 0, s = 0, v = 0;
    base.getHsvF(&h, &s, &v);
    double hs = s, hv = v;
    if (h == -1.0f)
        hv *= double(achromaticValueFactor);
    else
        hs *= double(saturationFactor);
    return VPalette_fromHsv(h, VPalette_clamp(hs), VPalette_clamp(hv));
}

QColor VPalette_standard(int role)
{
    if (!VPalette_originalStandardPalette)
        return QColor();
    return VPalette_originalStandardPalette->brush(QPalette::Active, QPalette::ColorRole(role))
        .color();
}

QColor VPalette_withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

double VPaletteTemplate::applyModifier(const QString &modifier, double x)
{
    if (modifier.isEmpty())
        return x;
    const QChar first = modifier.at(0);
    bool ok = false;
    if (first == QLatin1Char('+') || first == QLatin1Char('-') || first == QLatin1Char('*')
        || first == QLatin1Char('/')) {
        const double n = QLocale::c().toDouble(QStringView(modifier).mid(1), &ok);
        if (!ok)
            return x;
        if (first == QLatin1Char('+'))
            x += n;
        else if (first == QLatin1Char('-'))
            x -= n;
        else if (first == QLatin1Char('*'))
            x *= n;
        else
            x /= n;
        return VPalette_clamp(x);
    }
    const double n = QLocale::c().toDouble(modifier, &ok);
    if (!ok)
        return x;
    if (n < 0 && n != -1)
        return 0;
    if (n > 1)
        return 1;
    return n;
}

QColor VPaletteTemplate::color()
{
    const QColor base = VPalette::color(m_roleName);
    if (!base.isValid())
        return QColor();
    if (base == m_cachedBaseColor && m_cachedColor.isValid())
        return m_cachedColor;
    m_cachedBaseColor = base;
    float h = 0, s = 0, v = 0, a = 0;
    base.getHsvF(&h, &s, &v, &a);
    const double hue = applyModifier(m_hue, h);
    const double saturation = applyModifier(m_saturation, s);
    const double value = applyModifier(m_value, v);
    const double alpha = applyModifier(m_alpha, a);
    m_cachedColor = QColor::fromHsvF(float(hue), float(saturation), float(value), float(alpha));
    return m_cachedColor;
}

bool VPaletteEventHandlerWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ApplicationPaletteChange)
        return QWidget::event(event);
    if (!VPalette_isInAdjustStandardPalette) {
        VPalette_originalStandardPalette = std::make_unique<QPalette>(QApplication::palette());
        VPalette::reinitialize();
    }
    event->accept();
    return true;
}

VPalette::VPalette() = default;
VPalette::~VPalette() = default;

void VPalette::init()
{
    VPalette_originalStandardPalette = std::make_unique<QPalette>(QApplication::palette());
    fillMandatorColors();
    loadSettings();
    if (!VPalette_eventHandler && qobject_cast<QApplication *>(QCoreApplication::instance()))
        VPalette_eventHandler = new VPaletteEventHandlerWidget; // lives for the rest of the process
}

QColor VPalette::color(int role)
{
    if (!VPalette_colors || role < 0 || role > 99)
        return QColor();
    return VPalette_colors[role];
}

QColor VPalette::color(const QString &name)
{
    const QString key = name.toLower();
    const int role = colorRoleFromString(key);
    if (role != -1)
        return color(role);
    if (VPaletteTemplate *colorTemplate = VPalette_mandatorColorsForExtraRolesTemplates.value(key))
        return colorTemplate->color();
    return VPalette_mandatorColorsForExtraRoles.value(key);
}

int VPalette::colorRoleFromString(const QString &name)
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> names;
        // Qt 6 adds PlaceholderText (20) and NColorRoles (21), which would shadow the program's
        // roles 20 and 21: only Qt's roles 0-19 are names here, with Qt 4's two alias keys.
        const QMetaEnum qtRoles = QMetaEnum::fromType<QPalette::ColorRole>();
        for (int i = 0; i < qtRoles.keyCount(); ++i) {
            if (qtRoles.value(i) >= 0 && qtRoles.value(i) < VPalette::StartOfRoles)
                names.insert(QString::fromLatin1(qtRoles.key(i)).toLower(), qtRoles.value(i));
        }
        names.insert(QStringLiteral("foreground"), QPalette::WindowText);
        names.insert(QStringLiteral("background"), QPalette::Window);
        const QMetaEnum ownRoles = QMetaEnum::fromType<VPalette::VPaletteColorRole>();
        for (int i = 0; i < ownRoles.keyCount(); ++i)
            names.insert(QString::fromLatin1(ownRoles.key(i)).toLower(), ownRoles.value(i));
        return names;
    }();
    return table.value(name.toLower(), -1);
}

QColor VPalette::colorFromText(const QString &text)
{
    QColor color;
    if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
        color.setNamedColor(text.left(7));
        if (color.isValid()) {
            bool ok = false;
            const uint alpha = text.right(2).toUInt(&ok, 16);
            if (ok && alpha <= 255)
                color.setAlpha(int(alpha));
            return color;
        }
    }
    color.setNamedColor(text);
    return color;
}

void VPalette::loadSettings()
{
    {
        VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
        VPalette_isUsersChoiceColorSet
            = settings.value(QStringLiteral("paletteisuserschoicecolorset"), false).toBool();
        if (VPalette_isUsersChoiceColorSet) {
            VPalette_usersChoiceColor
                = QColor(settings.value(QStringLiteral("paletteuserschoicecolorred"), 255).toInt(),
                    settings.value(QStringLiteral("paletteuserschoicecolorgreen"), 0).toInt(),
                    settings.value(QStringLiteral("paletteuserschoicecolorblue"), 255).toInt());
        }
    }
    reinitialize();
}

void VPalette::saveSettings()
{
    if (!VContact::currentUser().isValid())
        return;
    VSettings settings(QStringLiteral("settings"), vorlyn::UserScope);
    settings.setValue(
        QStringLiteral("paletteisuserschoicecolorset"), VPalette_isUsersChoiceColorSet);
    settings.setValue(
        QStringLiteral("paletteuserschoicecolorred"), VPalette_usersChoiceColor.red());
    settings.setValue(
        QStringLiteral("paletteuserschoicecolorgreen"), VPalette_usersChoiceColor.green());
    settings.setValue(
        QStringLiteral("paletteuserschoicecolorblue"), VPalette_usersChoiceColor.blue());
}

void VPalette::changeUsersChoice(QColor color)
{
    VPalette_usersChoiceColor = color;
    VPalette_isUsersChoiceColorSet = true;
    reinitialize();
}

void VPalette::resetUsersChoice()
{
    VPalette_isUsersChoiceColorSet = false;
    reinitialize();
}

void VPalette::reinitialize()
{
    if (fillColors())
        publish();
}

void VPalette::publish()
{
    adjustStandardPalette();
    VComponentCommunication::emitUsersChoiceColorChanged();
    VorlynUtilitiesGui::redrawEverything();
}

bool VPalette::fillColors()
{
    bool firstFill = false;
    if (!VPalette_colors) {
        VPalette_colors = new QColor[VPalette_tableSize]; // the table lives for the whole process
        firstFill = true;
    }
    bool changed = false;
    for (int role = 0; role < VPalette_tableSize; ++role) {
        const QColor c = colorForRole(role);
        if (firstFill || changed) {
            VPalette_colors[role] = c;
        } else if (VPalette_colors[role] != c) {
            VPalette_colors[role] = c;
            changed = true;
        }
    }
    return firstFill || changed;
}

QColor VPalette::colorForRole(int role)
{
    if (role == UsersChoice && VPalette_isUsersChoiceColorSet)
        return VPalette_usersChoiceColor;
    if (VPaletteTemplate *colorTemplate = VPalette_mandatorColorsTemplates.value(role))
        return colorTemplate->color();
    if (VPalette_mandatorColors.contains(role))
        return VPalette_mandatorColors.value(role);

    const QColor white(255, 255, 255);
    switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
    case QPalette::ToolTipText:
        return VFont::color(VFont::DarkGray);
    case QPalette::Button:
    case QPalette::Light:
    case QPalette::Midlight:
    case QPalette::Dark:
    case QPalette::Mid:
    case QPalette::BrightText:
    case QPalette::Base:
    case QPalette::Window:
    case QPalette::Shadow:
    case QPalette::AlternateBase:
    case QPalette::NoRole:
    case QPalette::ToolTipBase:
        return VPalette_standard(role);
    case QPalette::Highlight:
        return darker(colorForRole(UsersChoice), 140);
    case QPalette::HighlightedText: {
        const QColor highlight = colorForRole(QPalette::Highlight);
        for (const QColor &candidate :
            { VPalette_standard(QPalette::HighlightedText), white, QColor(0, 0, 0) }) {
            if (luminosityContrastRatio(highlight, candidate) >= 4.0f)
                return candidate;
        }
        return complementaryColor(highlight);
    }
    case QPalette::Link:
    case QPalette::LinkVisited:
        return QColor(51, 102, 153);
    case Warning:
        return QColor(248, 134, 20);
    case Attention:
        return QColor(255, 198, 98);
    case LoweredAttention:
        return QColor(255, 223, 128);
    case UsersChoice:
        return colorForRole(QPalette::Window);
    case Colorize:
    case FrameActive:
    case ScrollBar:
        return colorForRole(UsersChoice);
    case WindowLight:
        return lighter(colorForRole(QPalette::Window), 180);
    case WindowDark:
    case SelectionBar:
    case BaseDark:
        return lighter(colorForRole(UsersChoice), 130);
    case BaseLight:
        return colorForRole(QPalette::Base);
    case ChatLight:
        return colorForRole(BaseLight);
    case ChatDark:
    case ContactListDark:
        return colorForRole(BaseDark);
    case ContactListLight:
        return blendColor(colorForRole(ContactListDark), 0.95, white, false);
    case ContactSelectedLight:
        return colorForRole(ContactItemLight);
    case ContactSelectedDark:
        return colorForRole(ContactItemDark);
    case FrameInactive: {
        float h = 0, s = 0, v = 0;
        colorForRole(FrameActive).getHsvF(&h, &s, &v);
        const double k = double(0.3f);
        const double value = (k * s + 0.5) * v + (0.5 - k * s);
        const double saturation = double(0.4f) * s;
        return VPalette_fromHsv(h, VPalette_clamp(saturation), VPalette_clamp(value));
    }
    case FrameTextActive:
        return QColor(0, 0, 0);
    case FrameTextInactive:
    case DisabledText:
        return QColor(128, 128, 128);
    case MainMenuLight:
    case ToolBoxButtonDark:
    case ToolBoxButtonLight:
    case ToolBoxButtonSelectedLight:
    case TabBarSelectedDark:
    case TabBarSelectedLight:
    case TabWidgetLight:
    case LeftSideLight:
        return colorForRole(WindowLight);
    case MainMenuDark:
        return lighter(colorForRole(WindowDark), 150);
    case MainMenuTextActive:
    case PopupMenuText:
        return colorForRole(QPalette::Text);
    case MainMenuTextInactive:
        return QColor(Qt::darkGray);
    case PopupMenuLight:
    case PopupMenuDark:
    case ToolTipBack:
    case UserInfoPanelText:
        return white;
    case ApplicationPanelDark:
    case ApplicationPanelLight:
        return lighter(colorForRole(UsersChoice), 180);
    case ToolBoxButtonSelectedDark:
        return lighter(colorForRole(WindowDark), 160);
    case TabBarDark:
        return colorForRole(QPalette::Mid).lighter(140);
    case TabBarLight:
        return colorForRole(QPalette::Light);
    case TabWidgetDark:
        return lighter(colorForRole(WindowDark), 130);
    case ProxySettingsDark:
        return VPalette_withAlpha(lighter(colorForRole(UsersChoice), 130), 200);
    case ProxySettingsLight:
        return VPalette_withAlpha(lighter(colorForRole(UsersChoice), 130), 50);
    case Tranquile: {
        float h = 0, s = 0, v = 0;
        colorForRole(UsersChoice).getHsvF(&h, &s, &v);
        return VPalette_fromHsv(h, double(0.04f), 1.0);
    }
    case TabBarBase:
        return colorForRole(QPalette::Mid);
    case ToolButton: {
        float h = 0, s = 0, v = 0;
        colorForRole(UsersChoice).getHsvF(&h, &s, &v);
        return VPalette_fromHsv(h, s, 1.0);
    }
    case HeaderDark:
        return QColor(230, 230, 230);
    case HeaderLight:
        return QColor(245, 245, 245);
    case LeftSideDark:
    case ToolBarLight:
        return colorForRole(WindowDark);
    case TreeViewDark:
    case ListViewDark:
        return colorForRole(LeftSideDark);
    case TreeViewLight:
    case ListViewLight:
        return colorForRole(LeftSideLight);
    case LoginDark:
        return colorForRole(ContactListDark);
    case LoginLight:
        return colorForRole(ContactListLight);
    case ToolBarDark:
        return darker(colorForRole(WindowDark), 180);
    case StatusBarDark:
        return lighter(colorForRole(WindowDark), 115);
    case StatusBarLight:
        return lighter(colorForRole(WindowDark), 180);
    case ContactItemDark:
        return VPalette_withAlpha(colorForRole(UsersChoice), 160);
    case ContactItemLight:
        return lighter(colorForRole(ContactItemDark), 175);
    case ItemDark:
    case ItemLight:
        return VPalette_withAlpha(darker(colorForRole(UsersChoice), 120), 128);
    case ToolTipFrame:
        return QColor(208, 208, 208);
    case UserInfoPanelBack:
        return colorForRole(Colorize);
    case PopupMenuTextSelected:
        return colorForRole(QPalette::HighlightedText);
    case PopupMenuSelectedLight:
        return lighter(colorForRole(UsersChoice), 120);
    case PopupMenuSelectedDark:
        return VPalette_shift(color(UsersChoice), 0.85f, 2.0f);
    case SunkenMenuToolButton:
    case ContactListTabBarSelected:
        return VPalette_shift(color(UsersChoice), 0.83f, 1.7f);
    case ContactListTabBar:
        return VPalette_shift(color(UsersChoice), 0.93f, 0.8f);
    case UpdaterProgressPanel:
        return darker(colorForRole(UsersChoice), 109);
    case PromotionPanel:
        return lighter(colorForRole(UsersChoice), 190);
    case SeparationLine:
        return darker(colorForRole(WindowDark), 118);
    case AlternatingColor:
        return lighter(colorForRole(UsersChoice), 175);
    case HdVideo:
        return QColor(167, 245, 255);
    default:
        return QColor(255, 0, 255);
    }
}

void VPalette::fillMandatorColors()
{
    qDeleteAll(VPalette_mandatorColorsTemplates);
    qDeleteAll(VPalette_mandatorColorsForExtraRolesTemplates);
    VPalette_mandatorColors.clear();
    VPalette_mandatorColorsForExtraRoles.clear();
    VPalette_mandatorColorsTemplates.clear();
    VPalette_mandatorColorsForExtraRolesTemplates.clear();

    QFile file(QStringLiteral(":/customize.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument document(QStringLiteral("vorlyn color describing document"));
    if (!document.setContent(&file))
        return;
    file.close();

    const QDomElement root = document.documentElement();
    if (root.tagName().toLower() != QLatin1String("vorlyn"))
        return;
    QDomElement palette;
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName().toLower() == QLatin1String("palette")) {
            palette = child;
            break;
        }
    }
    if (palette.isNull())
        return;

    for (QDomElement element = palette.firstChildElement(QStringLiteral("color"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("color"))) {
        QString name = element.attribute(QStringLiteral("role"));
        if (name.isEmpty())
            name = element.attribute(QStringLiteral("name"));
        if (name.isEmpty())
            continue;
        std::unique_ptr<VPaletteTemplate> colorTemplate;
        if (!element.attribute(QStringLiteral("templaterole")).isEmpty()) {
            colorTemplate = std::make_unique<VPaletteTemplate>(
                element.attribute(QStringLiteral("templaterole")),
                element.attribute(QStringLiteral("templatehue")),
                element.attribute(QStringLiteral("templatevalue")),
                element.attribute(QStringLiteral("templatesaturation")),
                element.attribute(QStringLiteral("templatealpha")));
        }
        QString text = element.attribute(QStringLiteral("value"));
        if (text.isEmpty())
            text = element.attribute(QStringLiteral("color"));
        if (text.isEmpty() && !colorTemplate)
            continue;
        const int role = colorRoleFromString(name);
        const QColor color = colorFromText(text);
        if (!color.isValid() && !colorTemplate)
            continue;
        const QString key = name.toLower();
        if (role != -1)
            VPalette_mandatorColors.insert(role, color);
        else
            VPalette_mandatorColorsForExtraRoles.insert(key, color);
        if (colorTemplate) {
            if (role != -1) {
                delete VPalette_mandatorColorsTemplates.value(role);
                VPalette_mandatorColorsTemplates.insert(role, colorTemplate.release());
            } else {
                delete VPalette_mandatorColorsForExtraRolesTemplates.value(key);
                VPalette_mandatorColorsForExtraRolesTemplates.insert(key, colorTemplate.release());
            }
        }
    }
}

void VPalette::adjustStandardPalette()
{
    VPalette_isInAdjustStandardPalette = true;
    QPalette palette = QApplication::palette();
    const QColor disabledText = color(DisabledText);
    bool anythingSet = false;
    for (int i = 0; i < StartOfRoles; ++i) {
        const auto role = QPalette::ColorRole(i);
        const QColor c = color(i);
        // Before the system palette is captured the table has no colours for the system roles;
        // they must not wipe the application's own.
        if (!c.isValid())
            continue;
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            if (palette.brush(group, role).color() != c) {
                palette.setBrush(group, role, QBrush(c));
                anythingSet = true;
            }
        }
        if (i == QPalette::WindowText || i == QPalette::Text || i == QPalette::BrightText
            || i == QPalette::ButtonText || i == QPalette::HighlightedText
            || i == QPalette::ToolTipText) {
            if (!disabledText.isValid())
                continue;
            if (palette.brush(QPalette::Disabled, role).color() != disabledText) {
                palette.setBrush(QPalette::Disabled, role, QBrush(disabledText));
                anythingSet = true;
            }
        }
    }
    if (anythingSet) {
        QApplication::setPalette(palette);
    } else {
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            QEvent event(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(widget, &event);
        }
    }
    VPalette_isInAdjustStandardPalette = false;
}

QColor VPalette::changeColor(QColor color, double hueFactor, double saturationFactor,
    double valueFactor, double hueOffset, double saturationOffset, double valueOffset)
{
    float fh = 0, fs = 0, fv = 0;
    color.getHsvF(&fh, &fs, &fv);
    double h = fh, s = fs, v = fv;
    if (h >= 0) {
        h *= hueFactor;
        if (h >= 0)
            h += hueOffset;
    }
    s = VPalette_clamp(s * saturationFactor + saturationOffset);
    v = VPalette_clamp(v * valueFactor + valueOffset);
    if (h > 1)
        h = 1;
    if (h < 0 && h != -1)
        h = 0;
    return VPalette_fromHsv(h, s, v);
}

QColor VPalette::blendColor(QColor first, double factor, QColor second, bool keepAlpha)
{
    factor = VPalette_clamp(factor);
    const auto mix
        = [factor](float a, float b) { return VPalette_clamp((1 - factor) * a + factor * b); };
    return QColor::fromRgbF(float(mix(first.redF(), second.redF())),
        float(mix(first.greenF(), second.greenF())), float(mix(first.blueF(), second.blueF())),
        keepAlpha ? first.alphaF() : 1.0f);
}

QColor VPalette::lighter(QColor color, double factor)
{
    if (factor >= 100)
        return blendColor(color, (factor - 100) / 100, QColor(255, 255, 255), true);
    return blendColor(color, (100 - factor) / 100, QColor(0, 0, 0), true);
}

QColor VPalette::darker(QColor color, double factor)
{
    if (factor >= 100)
        return blendColor(color, (factor - 100) / 100, QColor(0, 0, 0), true);
    return blendColor(color, (100 - factor) / 100, QColor(255, 255, 255), true);
}

QColor VPalette::complementaryColor(QColor color)
{
    const QColor rgb = color.toRgb();
    return QColor(255 - rgb.red(), 255 - rgb.green(), 255 - rgb.blue(), rgb.alpha());
}

float VPalette::luminosityContrastRatio(QColor first, QColor second)
{
    const float exponent = 2.2f;
    const auto luminosity = [exponent](const QColor &c) {
        return 0.2126f * std::pow(float(c.redF()), exponent)
            + 0.7152f * std::pow(float(c.greenF()), exponent)
            + 0.0722f * std::pow(float(c.blueF()), exponent);
    };
    const float a = luminosity(first);
    const float b = luminosity(second);
    const float light = qMax(a, b);
    const float dark = qMin(a, b);
    return (light + 0.05f) / (dark + 0.05f);
}

QColor VPalette::ascertainBestTextColorForBackground(QColor background, QColor preferred)
{
    QList<QColor> candidates;
    if (preferred.isValid())
        candidates << preferred;
    candidates << VFont::color(VFont::DarkGray) << QColor(255, 255, 255) << QColor(0, 0, 0);
    for (const QColor &candidate : std::as_const(candidates)) {
        if (luminosityContrastRatio(background, candidate) >= 4.5f)
            return candidate;
    }
    return contrastColor(background);
}

} // namespace vorlyn
