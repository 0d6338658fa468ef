#include "vskinuserinfopanelsettingsback.h"

#include "vdebug.h"
#include "vdir.h"
#include "vmandatorconfig.h"
#include "vorlynutilitiesgui.h"
#include "vpalette.h"
#include "vskinuserinfopanel.h"
#include "vskinuserinfopanelsettings.h"
#include "vstyle.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>

namespace vorlyn {

namespace {

QPixmap &VSkinUserInfoPanelSettingsBack_headerShadow()
{
    static QPixmap s_picture;
    return s_picture;
}

QString VSkinUserInfoPanelSettingsBack_backupFolder(bool create)
{
    return VDir::applicationDataPath(QStringLiteral("settings/skins/backup"), create);
}

bool VSkinUserInfoPanelSettingsBack_sameScale(double a, double b)
{
    return qAbs(a - b) <= 1e-12 * qMin(qAbs(a), qAbs(b));
}

} // namespace

VSkinUserInfoPanelSettingsBack::VSkinUserInfoPanelSettingsBack(const QString &source,
    const QSizeF &scaling, const QPoint &offset, bool colorize, bool tiled,
    const QColor &backgroundColor, const QColor &preferredColor)
    : m_source(source)
    , m_scaling(scaling)
    , m_offset(offset)
    , m_colorize(colorize)
    , m_tiled(tiled)
    , m_backgroundColor(backgroundColor)
    , m_preferredColor(preferredColor)
    , m_cacheColour(VPalette::color(VPalette::Colorize))
{ }

VSkinUserInfoPanelSettingsBack::~VSkinUserInfoPanelSettingsBack() = default;

bool VSkinUserInfoPanelSettingsBack::isValidBackupName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}\\.[a-z0-9]{1,5}$"));
    return pattern.match(name).hasMatch();
}

QColor VSkinUserInfoPanelSettingsBack::preferredColor() const
{
    if (m_preferredColor.isValid())
        return m_preferredColor;
    return assessPrefferedColorFromPicture(loadPictureFromSource());
}

void VSkinUserInfoPanelSettingsBack::noteChange()
{
    m_changed = true;
    emit onChanged();
    if (m_selected)
        VorlynUtilitiesGui::redrawEverything();
}

void VSkinUserInfoPanelSettingsBack::setColorize(bool colorize)
{
    if (colorize == m_colorize)
        return;
    m_colorize = colorize;
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setBackgroundColor(const QColor &color)
{
    if (m_standard || color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setPreferredColor(const QColor &color)
{
    if (m_standard || color == m_preferredColor)
        return;
    m_preferredColor = color;
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setSource(const QString &source)
{
    if (m_standard || source == m_source)
        return;
    m_source = source;
    // The stored choice still names the old backup copy until the new one is saved, so the
    // copy is only marked here and removed by the next save.
    if (!m_backupSource.isEmpty()) {
        m_obsoleteBackups.append(m_backupSource);
        m_backupSource.clear();
    }
    invalidateDrawingPictures(false);
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setScaling(const QSizeF &scaling)
{
    if (m_standard
        || (VSkinUserInfoPanelSettingsBack_sameScale(scaling.width(), m_scaling.width())
            && VSkinUserInfoPanelSettingsBack_sameScale(scaling.height(), m_scaling.height())))
        return;
    m_scaling = scaling;
    invalidateDrawingPictures(false);
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setOffset(const QPoint &offset)
{
    if (m_standard || offset == m_offset)
        return;
    m_offset = offset;
    invalidateDrawingPictures(false);
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setTiled(bool tiled)
{
    if (m_standard || tiled == m_tiled)
        return;
    m_tiled = tiled;
    invalidateDrawingPictures(false);
    noteChange();
}

void VSkinUserInfoPanelSettingsBack::setIsSelected(bool selected)
{
    VSkinUserInfoPanelSettings &settings = VSkinUserInfoPanel::settings();
    if (selected) {
        for (VSkinUserInfoPanelSettingsBack *other : std::as_const(settings.m_backs)) {
            if (other != this)
                other->m_selected = false;
        }
        settings.m_selectedBack = this;
    } else if (settings.m_selectedBack == this) {
        settings.m_selectedBack = nullptr;
    }
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_changed = true;
    emit onChanged();
    if (m_selected)
        VorlynUtilitiesGui::redrawEverything();
}

QColor VSkinUserInfoPanelSettingsBack::assessPrefferedColorFromPicture(QPixmap picture)
{
    const QColor dominating = VStyle::assessDominatingColorInPicture(picture, 5.0f);
    float h = 0;
    float s = 0;
    float v = 0;
    dominating.getHsvF(&h, &s, &v);
    if (h < 0) {
        v = (v + 0.5f) * 0.5f;
    } else {
        v = v + (1.0f - v) * 0.5f;
        s = s - (s - 0.33f) / 1.5f;
    }
    return QColor::fromHsvF(h, qBound(0.0f, s, 1.0f), qBound(0.0f, v, 1.0f), 1.0f);
}

QPixmap VSkinUserInfoPanelSettingsBack::loadPictureFromSource() const
{
    QPixmap picture;
    if (!m_backupSource.isEmpty() && isValidBackupName(m_backupSource)) {
        const QString path = VSkinUserInfoPanelSettingsBack_backupFolder(false) + QLatin1Char('/')
            + m_backupSource;
        if (QFileInfo::exists(path))
            picture.load(path);
    }
    if (picture.isNull() && !m_source.isEmpty()) {
        if (m_source.startsWith(QLatin1String(":/")))
            VStyle::ensureResourceFileIsLoaded(QStringLiteral("design.res"));
        picture.load(m_source);
    }
    return picture;
}

void VSkinUserInfoPanelSettingsBack::invalidateDrawingPictures(bool keepShownPicture)
{
    if (!keepShownPicture) {
        m_mainPicture = QPixmap();
    }
    if (!keepShownPicture || !m_colorize) {
        m_mainGrayPicture = QPixmap();
        m_mainColoredPicture = QPixmap();
    }
    m_previewPicture = QPixmap();
    m_previewGrayPicture = QPixmap();
    m_previewColoredPicture = QPixmap();
    m_framedPreviewPicture = QPixmap();
}

void VSkinUserInfoPanelSettingsBack::loadFromSettings(QSettings &settings)
{
    invalidateDrawingPictures(m_selected);
    m_selected = settings.value(QStringLiteral("isselected"), m_selected).toBool();
    m_colorize = settings.value(QStringLiteral("colorize"), m_colorize).toBool();
    if (m_standard)
        return;
    m_source = settings.value(QStringLiteral("source"), m_source).toString();
    const QSizeF scaling = settings.value(QStringLiteral("scaling"), m_scaling).toSizeF();
    if (scaling.isValid())
        m_scaling = scaling;
    m_offset = settings.value(QStringLiteral("offset"), m_offset).toPoint();
    m_tiled = settings.value(QStringLiteral("tiled"), m_tiled).toBool();
    const QVariant background = settings.value(QStringLiteral("backgroundcolor"));
    if (background.isValid())
        m_backgroundColor = background.value<QColor>();
    const QVariant preferred = settings.value(QStringLiteral("preferredcolor"));
    if (preferred.isValid())
        m_preferredColor = preferred.value<QColor>();
    const QString backup
        = settings.value(QStringLiteral("backupsource"), m_backupSource).toString();
    if (backup.isEmpty() || isValidBackupName(backup)) {
        m_backupSource = backup;
    } else {
        // Only names of the form this class writes are used: never a path from the file.
        VDEBUG("skin") << "ignoring a backup name that the program does not write";
        m_backupSource.clear();
    }
}

void VSkinUserInfoPanelSettingsBack::saveToSettings(QSettings &settings)
{
    invalidateDrawingPictures(m_selected);
    settings.setValue(QStringLiteral("isselected"), m_selected);
    settings.setValue(QStringLiteral("colorize"), m_colorize);
    if (m_standard)
        return;

    const QString folder = VSkinUserInfoPanelSettingsBack_backupFolder(true);
    if (m_backupSource.isEmpty()
        || !QFileInfo::exists(folder + QLatin1Char('/') + m_backupSource)) {
        const QString ext = QFileInfo(m_source).suffix().toLower();
        QString format = ext;
        if (ext.isEmpty() || ext == QLatin1String("bmp") || ext == QLatin1String("tiff")
            || ext == QLatin1String("svg"))
            format = QStringLiteral("png");
        QString id = QUuid::createUuid().toString().toLower();
        id.remove(QLatin1Char('{'));
        id.remove(QLatin1Char('-'));
        id.remove(QLatin1Char('}'));
        id.remove(QLatin1Char(' '));
        m_backupSource = id + QLatin1Char('.') + format;
        const QString path = folder + QLatin1Char('/') + m_backupSource;
        QFile::remove(path);
        if (format == ext)
            QFile::copy(m_source, path);
        if (!QFileInfo::exists(path)) {
            if (m_source.startsWith(QLatin1String(":/")))
                VStyle::ensureResourceFileIsLoaded(QStringLiteral("design.res"));
            QPixmap picture(m_source);
            if (!picture.isNull())
                picture.save(path);
        }
        if (!QFileInfo::exists(path))
            VDEBUG("skin") << "VSkinUserInfoPanelSettingsBack::saveToSettings"
                           << "couldn't save backup file";
    }

    settings.setValue(QStringLiteral("source"), m_source);
    settings.setValue(QStringLiteral("scaling"), m_scaling);
    settings.setValue(QStringLiteral("offset"), m_offset);
    settings.setValue(QStringLiteral("tiled"), m_tiled);
    settings.setValue(QStringLiteral("backgroundcolor"), m_backgroundColor);
    settings.setValue(QStringLiteral("preferredcolor"), m_preferredColor);
    settings.setValue(QStringLiteral("backupsource"), m_backupSource);

    // The new choice is stored: the copies it replaced are no longer needed.
    const QString oldFolder = VSkinUserInfoPanelSettingsBack_backupFolder(false);
    for (const QString &name : std::as_const(m_obsoleteBackups)) {
        if (isValidBackupName(name) && name != m_backupSource)
            QFile::remove(oldFolder + QLatin1Char('/') + name);
    }
    m_obsoleteBackups.clear();
}

void VSkinUserInfoPanelSettingsBack::draw(
    QPainter *painter, QRect rect, QRect clipRect, bool preview)
{
    if (!painter)
        return;
    QPixmap &shadow = VSkinUserInfoPanelSettingsBack_headerShadow();
    if (!preview && shadow.isNull())
        shadow = QPixmap(QStringLiteral(":/header_backgroundshadow.png"));
    const int s = preview ? 0 : shadow.height();
    QRect area = rect;
    area.setBottom(area.bottom() - s);

    const QColor colour = VPalette::color(VPalette::Colorize);
    if (colour != m_cacheColour) {
        m_cacheColour = colour;
        m_mainColoredPicture = QPixmap();
        m_previewColoredPicture = QPixmap();
    }

    const int fallback = VMandatorConfig::instance()->dimension(
        QStringLiteral("colorize_compositionmodewidth"), 20);
    const auto mode = QPainter::CompositionMode(VMandatorConfig::instance()->dimension(
        QStringLiteral("colorize_compositionmode_customizeduserinfopanelwidth"), fallback));
    const auto makeColoured = [this, mode](QPixmap &plain, QPixmap &gray, QPixmap &coloured) {
        if (!m_colorize || plain.isNull())
            return;
        if (gray.isNull())
            gray = VStyle::createGrayScalePicture(plain);
        if (coloured.isNull()) {
            coloured = gray.copy();
            VStyle::colorizeGrayscalePicture(coloured, m_cacheColour, mode);
        }
    };

    QPixmap shown;
    if (!preview) {
        if (m_mainPicture.isNull()) {
            const QPixmap picture = loadPictureFromSource();
            if (!picture.isNull())
                m_mainPicture = VSkinUserInfoPanel::createClippingOfScaledAndTiledPixmap(
                    QSize(269, 72), picture, m_offset, m_scaling, true, false, true);
        }
        makeColoured(m_mainPicture, m_mainGrayPicture, m_mainColoredPicture);
        shown = m_colorize ? m_mainColoredPicture : m_mainPicture;
    } else {
        if (m_previewPicture.isNull()) {
            const QPixmap picture = loadPictureFromSource();
            if (!picture.isNull())
                m_previewPicture
                    = VSkinUserInfoPanel::createClippingOfScaledAndTiledPixmap(
                        QSize(269, 72), picture, m_offset, m_scaling, false, false, true)
                          .scaled(126, 44, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        makeColoured(m_previewPicture, m_previewGrayPicture, m_previewColoredPicture);
        shown = m_colorize ? m_previewColoredPicture : m_previewPicture;
        if (!shown.isNull() && m_framedPreviewPicture.isNull()) {
            QPixmap framed(rect.width() + 8, rect.height() + 8);
            framed.fill(Qt::transparent);
            VStyle::insertPictureIntoPicture(shown, framed, QPoint(3, 3));
            for (int i = 0; i < 4; ++i)
                framed = VStyle::createShadowOfPicture(framed, 100, QColor(160, 160, 160));
            m_framedPreviewPicture = framed;
        }
    }

    if (shown.isNull()) {
        painter->fillRect(clipRect, VPalette::color(VPalette::Warning));
        painter->save();
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
            tr("Picture not found", "it's gone"));
        painter->restore();
        return;
    }
    if (preview && !m_framedPreviewPicture.isNull())
        painter->drawPixmap(rect.topLeft(), m_framedPreviewPicture);
    if (m_backgroundColor.isValid())
        painter->fillRect(area, m_backgroundColor);
    if (m_tiled)
        painter->drawTiledPixmap(QRectF(area), shown, QPointF(area.left(), area.top()));
    else
        VStyle::drawPixmapClipped(*painter, shown, area.topLeft(), area);
    if (!preview && s > 0)
        painter->drawTiledPixmap(
            QRect(QPoint(rect.left(), rect.bottom() - s + 1), QPoint(rect.right(), rect.bottom())),
            shadow, QPointF(rect.left(), rect.bottom() - s + 1));
}

} // namespace vorlyn
