#include "vskinuserinfopanelsettings.h"

#include "vbaseusermodel.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vorlynutilitiesgui.h"
#include "vsettings.h"
#include "vskinuserinfopanelsettingsback.h"

namespace vorlyn {

namespace {

struct VSkinUserInfoPanelSettings_Standard
{
    const char *source;
    QRgb background;
    QRgb preferred; // 0: worked out from the picture
};

const VSkinUserInfoPanelSettings_Standard VSkinUserInfoPanelSettings_standards[] = {
    { ":/skin_uip_hearts.png", qRgb(245, 179, 155), 0 },
    { ":/skin_uip_flowers.png", qRgb(17, 111, 180), 0 },
    { ":/skin_uip_space.png", qRgb(8, 14, 35), 0 },
    { ":/skin_uip_clouds.png", qRgb(11, 106, 178), 0 },
    { ":/skin_uip_mac.png", qRgb(197, 96, 8), 0 },
    { ":/skin_uip_vorlyn.png", qRgb(1, 2, 0), 0 },
    { ":/skin_uip_music.png", qRgb(160, 160, 160), 0 },
    { ":/skin_uip_pacific.png", qRgb(2, 31, 68), 0 },
    { ":/skin_uip_picnic.png", qRgb(0, 157, 255), qRgb(146, 213, 0) },
    { ":/skin_uip_plates.png", qRgb(66, 66, 66), 0 },
    { ":/skin_uip_sea.png", qRgb(49, 58, 201), 0 },
    { ":/skin_uip_orangenature.png", qRgb(242, 148, 0), 0 },
    { ":/skin_uip_sunflare.png", qRgb(0, 51, 188), 0 },
    { ":/skin_uip_orion.png", qRgb(46, 32, 40), 0 },
};

} // namespace

VSkinUserInfoPanelSettings::VSkinUserInfoPanelSettings()
{
    connect(VBaseUserModel::instance(), &VBaseUserModel::currentUserChanged, this,
        &VSkinUserInfoPanelSettings::load);
    if (VContact::currentUser().isValid())
        load();
}

VSkinUserInfoPanelSettings::~VSkinUserInfoPanelSettings()
{
    qDeleteAll(m_backs);
}

void VSkinUserInfoPanelSettings::addBack(VSkinUserInfoPanelSettingsBack *back)
{
    if (!back || m_backs.contains(back))
        return;
    m_backs.append(back);
    if (!m_selectedBack)
        back->setIsSelected(true);
    connect(back, &VSkinUserInfoPanelSettingsBack::onChanged, this,
        &VSkinUserInfoPanelSettings::onChanged);
    m_changed = true;
    emit onChanged();
}

void VSkinUserInfoPanelSettings::removeBack(int index)
{
    if (index < 0 || index >= m_backs.size() || m_backs.at(index)->isStandard())
        return;
    VSkinUserInfoPanelSettingsBack *back = m_backs.takeAt(index);
    const bool wasSelected = back == m_selectedBack;
    delete back;
    m_changed = true;
    emit onChanged();
    if (wasSelected)
        VorlynUtilitiesGui::redrawEverything();
}

void VSkinUserInfoPanelSettings::removeBack(VSkinUserInfoPanelSettingsBack *back)
{
    const int index = m_backs.indexOf(back);
    if (index >= 0)
        removeBack(index);
}

void VSkinUserInfoPanelSettings::setSelectedBack(VSkinUserInfoPanelSettingsBack *back)
{
    if (back == m_selectedBack)
        return;
    m_selectedBack = back;
    if (back) {
        back->setIsSelected(true);
        return;
    }
    for (VSkinUserInfoPanelSettingsBack *each : std::as_const(m_backs))
        each->m_selected = false;
    VorlynUtilitiesGui::redrawEverything();
}

QString VSkinUserInfoPanelSettings::stripSourceName(QString source)
{
    if (source.startsWith(QLatin1String(":/")))
        source.remove(0, 2);
    if (source.startsWith(QLatin1String("skin_")))
        source.remove(0, 5);
    if (source.startsWith(QLatin1String("uip_")))
        source.remove(0, 4);
    if (source.endsWith(QLatin1String(".png")))
        source.chop(4);
    source.replace(QLatin1Char(':'), QLatin1Char('_'));
    return source;
}

void VSkinUserInfoPanelSettings::load()
{
    if (!VContact::currentUser().isValid())
        return;
    VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
    settings.beginGroup(QStringLiteral("uip"));
    const int stored = settings.value(QStringLiteral("userbackscount"), 0).toInt();
    const int count = qBound(0, stored, MaximumUserBacks);
    if (count != stored)
        VDEBUG("skin") << "user background count" << stored << "cut to" << count;

    while (!m_backs.isEmpty())
        delete m_backs.takeFirst();

    for (const auto &standard : VSkinUserInfoPanelSettings_standards) {
        auto *back = new VSkinUserInfoPanelSettingsBack(QString::fromLatin1(standard.source),
            QSizeF(1.0, 1.0), QPoint(0, 0), false, false, QColor(standard.background),
            standard.preferred ? QColor(standard.preferred) : QColor());
        back->m_standard = true;
        m_backs.append(back);
    }
    for (VSkinUserInfoPanelSettingsBack *back : std::as_const(m_backs)) {
        settings.beginGroup(QStringLiteral("standard_%1").arg(stripSourceName(back->source())));
        back->loadFromSettings(settings);
        settings.endGroup();
    }
    for (int i = 0; i < count; ++i) {
        auto *back = new VSkinUserInfoPanelSettingsBack(
            QString(), QSizeF(1.0, 1.0), QPoint(0, 0), false, true, QColor(), QColor());
        settings.beginGroup(QStringLiteral("user_%1").arg(i));
        back->loadFromSettings(settings);
        settings.endGroup();
        m_backs.append(back);
    }
    settings.endGroup();

    m_selectedBack = nullptr;
    for (VSkinUserInfoPanelSettingsBack *back : std::as_const(m_backs)) {
        if (!back->m_selected)
            continue;
        if (!m_selectedBack)
            m_selectedBack = back;
        else
            back->m_selected = false;
    }
    m_changed = false;
    emit onChanged();
}

void VSkinUserInfoPanelSettings::save()
{
    if (!VContact::currentUser().isValid())
        return;
    VSettings settings(QStringLiteral("skins"), vorlyn::UserScope);
    settings.beginGroup(QStringLiteral("uip"));
    int k = 0;
    for (VSkinUserInfoPanelSettingsBack *back : std::as_const(m_backs)) {
        if (back->isStandard())
            settings.beginGroup(QStringLiteral("standard_%1").arg(stripSourceName(back->source())));
        else
            settings.beginGroup(QStringLiteral("user_%1").arg(k++));
        back->saveToSettings(settings);
        settings.endGroup();
    }
    settings.setValue(QStringLiteral("userbackscount"), k);
    settings.endGroup();
    m_changed = false;
}

} // namespace vorlyn
