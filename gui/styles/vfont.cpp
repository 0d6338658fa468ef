#include "vfont.h"

#include "vdebug.h"
#include "vorlynutilities.h"
#include "vpalette.h"

#include <QApplication>
#include <QFontInfo>
#include <QMap>
#include <QPainter>
#include <QWidget>

namespace vorlyn {

namespace {

bool VFont_isInitialized = false;
QFont VFont_standardFont;
QMap<int, QFont> VFont_fontCache;
QMap<int, QColor> VFont_colorCache;
bool VFont_brandedFontChosen = false;
QFont VFont_brandedFont;

} // namespace

VFont::VFont() = default;

void VFont::init()
{
    if (VFont_isInitialized)
        return;
    VFont_isInitialized = true;

    QString family
        = VorlynUtilities::startParameterValue(QStringLiteral("--fontfamily"), QString());
    double size = VorlynUtilities::startParameterValueAsDouble(QStringLiteral("--fontsize"), 0);
    if (family.isEmpty())
        family = QApplication::font().family();
    if (size < 4)
        size = QApplication::font().pointSizeF();

    VFont_standardFont = QFont(family, int(size), -1, false);
    VFont_standardFont.setPointSizeF(size);
    VDEBUG("vfont") << "Default Font:" << VFont_standardFont;
    QApplication::setFont(VFont_standardFont);
}

QFont VFont::standardFont()
{
    return VFont_standardFont;
}

QFont VFont::brandedFont()
{
    if (VFont_brandedFontChosen)
        return VFont_brandedFont;
    VFont_brandedFontChosen = true;
    static const char *const candidates[][2] = {
        { "Myriad Pro", "myriad" },
        { "Frutiger", "frutiger" },
        { "Segoe UI", "segoe" },
        { "Lucida Grande", "lucida grande" },
        { "Lucida Sans Unicode", "lucida sans" },
    };
    for (const auto &candidate : candidates) {
        const QFont font(QString::fromLatin1(candidate[0]));
        if (QFontInfo(font).family().contains(QLatin1String(candidate[1]), Qt::CaseInsensitive)) {
            VFont_brandedFont = font;
            return VFont_brandedFont;
        }
    }
    VFont_brandedFont = QFont(QStringLiteral("Tahoma"));
    return VFont_brandedFont;
}

void VFont::concoct(VFontType flags, QFont &font, QColor &color)
{
    const VFontType key = flags & ~VFontType(DarkGray | Medium);
    const int cacheKey = int(key);
    const auto cached = VFont_fontCache.constFind(cacheKey);
    if (cached != VFont_fontCache.constEnd()) {
        font = cached.value();
        color = VFont_colorCache.value(cacheKey);
        return;
    }

    int sizeClass = 12;
    const std::pair<VFontTypeFlag, int> sizes[] = {
        { Monstrous, 28 },
        { Gigantic, 24 },
        { EvenHuger, 18 },
        { Huge, 16 },
        { Big, 14 },
        { LittleBigger, 13 },
        { LittleSmaller, 11 },
        { Small, 10 },
        { Tiny, 8 },
    };
    for (const auto &[flag, size] : sizes) {
        if (key.testFlag(flag))
            sizeClass = size;
    }

    color = QColor(51, 51, 51);
    if (key.testFlag(Black))
        color = QColor(0, 0, 0);
    if (key.testFlag(Gray))
        color = QColor(102, 102, 102);
    if (key.testFlag(LightGray))
        color = QColor(153, 153, 153);
    if (key.testFlag(White))
        color = QColor(255, 255, 255);
    if (key.testFlag(Blue))
        color = VPalette::color(QPalette::Link);
    if (key.testFlag(Orange))
        color = VPalette::color(VPalette::Warning);
    if (key.testFlag(Red))
        color = QColor(255, 0, 0);
    if (key.testFlag(Green))
        color = QColor(0, 153, 0);

    if (key.testFlag(Tahoma))
        font = QFont(QStringLiteral("Tahoma"));
    else if (key.testFlag(Arial))
        font = QFont(QStringLiteral("Arial"));
    else if (key.testFlag(Courier))
        font = QFont(QStringLiteral("Courier"));
    else if (key.testFlag(Frutiger))
        font = brandedFont();
    else
        font = VFont_standardFont;

    // The design's weights 63, 75 and 50.
    if (key.testFlag(DemiBold))
        font.setWeight(QFont::DemiBold);
    else if (key.testFlag(Bold))
        font.setWeight(QFont::Bold);
    else
        font.setWeight(QFont::Normal);
    font.setItalic(key.testFlag(Italic));
    font.setUnderline(key.testFlag(Underlined));
    font.setPointSizeF(VFont_standardFont.pointSizeF() * sizeClass / 12.0);

    VFont_fontCache.insert(cacheKey, font);
    VFont_colorCache.insert(cacheKey, color);
    VDEBUG("vfont") << "New Font:" << font << "with Color:" << color;
}

QFont VFont::font(VFontType flags)
{
    QFont font;
    QColor color;
    concoct(flags, font, color);
    return font;
}

QColor VFont::color(VFontType flags)
{
    QFont font;
    QColor color;
    concoct(flags, font, color);
    return color;
}

void VFont::adapt(QWidget *widget, VFontType flags)
{
    if (!widget)
        return;
    QFont font;
    QColor color;
    concoct(flags, font, color);
    QPalette palette = widget->palette();
    const QBrush brush(color);
    QList<QPalette::ColorRole> roles
        = { QPalette::Text, QPalette::WindowText, QPalette::ButtonText };
    if (flags.testFlag(White))
        roles << QPalette::BrightText << QPalette::HighlightedText;
    if (flags.testFlag(Blue))
        roles << QPalette::Link << QPalette::LinkVisited;
    for (const QPalette::ColorRole role : std::as_const(roles))
        palette.setBrush(QPalette::All, role, brush);
    widget->setPalette(palette);
    widget->setFont(font);
}

void VFont::adapt(QPainter *painter, VFontType flags)
{
    if (!painter)
        return;
    QFont font;
    QColor color;
    concoct(flags, font, color);
    painter->setPen(color);
    painter->setFont(font);
}

QString VFont::htmlFontTag(VFontType flags, bool open)
{
    if (!open)
        return QStringLiteral("</span>");
    QFont font;
    QColor color;
    concoct(flags, font, color);
    const QString size = font.pointSize() == -1 ? QStringLiteral("%1px").arg(font.pixelSize())
                                                : QStringLiteral("%1pt").arg(font.pointSize());
    QString extra;
    if (font.weight() > QFont::Normal)
        extra += QLatin1String("font-weight:bold;");
    if (font.underline())
        extra += QLatin1String("text-decoration:underline;");
    if (font.italic())
        extra += QLatin1String("font-style:italic;");
    if (!extra.isEmpty()) {
        return QStringLiteral("<span style=\"font-family:%1;color:%2;font-size:%3;%4\">")
            .arg(font.family(), color.name(), size, extra);
    }
    return QStringLiteral("<span style=\"font-family:%1;color:%2;font-size:%3;\">")
        .arg(font.family(), color.name(), size);
}

QString VFont::fromPointToPixelSize(const QString &html)
{
    return convertHtmlSizes(html, true);
}

QString VFont::fromPixelToPointSize(const QString &html)
{
    return convertHtmlSizes(html, false);
}

QString VFont::convertHtmlSizes(const QString &html, bool pointToPixel)
{
    static const QString spanText = QStringLiteral("<span ");
    static const QString sizeText = QStringLiteral("font-size:");
    QString text = html;
    qsizetype position = 0;
    for (;;) {
        const qsizetype tagStart = text.indexOf(spanText, position);
        if (tagStart < 0)
            break;
        position = tagStart + 1;
        const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), tagStart);
        const qsizetype sizeStart = text.indexOf(sizeText, tagStart);
        if (sizeStart < 0)
            break;
        if (tagEnd < 0 || tagEnd < sizeStart)
            continue;
        const qsizetype numberStart = sizeStart + sizeText.size();
        qsizetype numberEnd;
        if (pointToPixel) {
            numberEnd = text.indexOf(QLatin1Char('p'), numberStart);
            if (numberEnd < 0)
                continue;
        } else {
            numberEnd = text.indexOf(QLatin1String("px;"), numberStart);
            if (numberEnd < 0)
                break;
            if (numberEnd > tagEnd)
                continue;
        }
        bool ok = false;
        const int number
            = QStringView(text).mid(numberStart, numberEnd - numberStart).toInt(&ok, 10);
        if (!ok || number <= 0)
            continue;
        QFont font = QApplication::font();
        QString replacement;
        if (pointToPixel) {
            font.setPointSize(number);
            replacement = QString::number(QFontInfo(font).pixelSize()) + QLatin1String("px");
        } else {
            font.setPixelSize(number);
            replacement = QString::number(QFontInfo(font).pointSize()) + QLatin1String("pt");
        }
        text.replace(numberStart, numberEnd - numberStart + 2, replacement);
    }
    return text;
}

} // namespace vorlyn
