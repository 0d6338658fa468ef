#include "vmacromediasettings.h"

#include "vdebug.h"
#include "vdir.h"

#include <QDir>
#include <QFile>

namespace vorlyn {

namespace {

const char VMacromediaSettingsAllow[] = "allow";
const char VMacromediaSettingsAlways[] = "always";

} // namespace

// The player keeps a site's settings in a folder named "#" and the site's host name.
const char VMacromediaSettings::MACROMEDIA_SETTINGSPATH1[]
    = "/Macromedia/Flash Player/macromedia.com/support/flashplayer/sys/#www.vorlyn.com";

// An AMF0 local shared object named "www.vorlyn.com/settings" (23 bytes) with the properties
// allow = true, always = true and klimit = 100.0.
const char VMacromediaSettings::MACROMEDIA_SETTINGSTEMPLATE1[]
    = "\x00\xBF" // signature
      "\x00\x00\x00\x4E" // length of the rest: 55 + 23
      "TCSO"
      "\x00\x04\x00\x00\x00\x00"
      "\x00\x17" // name length
      "www.vorlyn.com/settings"
      "\x00\x00\x00\x00" // AMF version 0
      "\x00\x05"
      "allow"
      "\x01\x01\x00" // boolean true
      "\x00\x06"
      "always"
      "\x01\x01\x00" // boolean true
      "\x00\x06"
      "klimit"
      "\x00" // number
      "\x40\x59\x00\x00\x00\x00\x00\x00\x00"; // 100.0, end byte

const int VMacromediaSettings::MACROMEDIA_SETTINGSTEMPLATE1_SIZE
    = sizeof(MACROMEDIA_SETTINGSTEMPLATE1) - 1;

QByteArray VMacromediaSettings::settingsTemplate()
{
    return QByteArray(MACROMEDIA_SETTINGSTEMPLATE1, MACROMEDIA_SETTINGSTEMPLATE1_SIZE);
}

qsizetype VMacromediaSettings::findFlag(const QByteArray &content, const char *name, bool *value)
{
    const qsizetype position = content.indexOf(name);
    const qsizetype typeAt = position + qsizetype(qstrlen(name));
    // A name at the very end has no type and value: that is no flag.
    if (position < 0 || typeAt + 1 >= content.size())
        return -1;
    if (value)
        *value = content.at(typeAt) != 0 && content.at(typeAt + 1) != 0;
    return position;
}

QByteArray VMacromediaSettings::patchFlags(
    const QByteArray &content, bool allowDeviceAccess, bool saveSettings)
{
    const qsizetype allowAt = findFlag(content, VMacromediaSettingsAllow, nullptr);
    const qsizetype alwaysAt = findFlag(content, VMacromediaSettingsAlways, nullptr);
    if (allowAt < 0 || alwaysAt < 0)
        return QByteArray();

    QByteArray patched = content;
    const qsizetype allowTypeAt = allowAt + qsizetype(sizeof(VMacromediaSettingsAllow) - 1);
    patched[allowTypeAt] = '\x01';
    patched[allowTypeAt + 1] = allowDeviceAccess ? '\x01' : '\x00';
    const qsizetype alwaysTypeAt = alwaysAt + qsizetype(sizeof(VMacromediaSettingsAlways) - 1);
    patched[alwaysTypeAt] = '\x01';
    patched[alwaysTypeAt + 1] = saveSettings ? '\x01' : '\x00';
    return patched;
}

VMacromediaSettings::VMacromediaSettings(QObject *parent, int)
    : QObject(parent)
{
    const QString appData = VDir::appDataPath();
    if (!appData.isEmpty()) {
        m_folder = appData + QLatin1String(MACROMEDIA_SETTINGSPATH1);
        m_filename = m_folder + QStringLiteral("/settings.sol");
        if (!QDir().mkpath(m_folder))
            VDEBUG("core") << "Cannot create the player's settings folder" << m_folder;
    } else {
        VDEBUG("core") << "No application-data folder for the player's settings";
    }

    QFile file(m_filename);
    if (!m_filename.isEmpty() && file.exists())
        readFromFile(file);
    else
        readFromTemplate();
}

void VMacromediaSettings::readFromFile(QFile &file)
{
    if (file.open(QIODevice::ReadOnly))
        m_content = file.readAll();
    else
        VDEBUG("core") << "Cannot read" << file.fileName() << file.errorString();

    if (findFlag(m_content, VMacromediaSettingsAllow, &m_allowDeviceAccess) < 0) {
        m_valid = false;
        readFromTemplate();
        return;
    }
    if (findFlag(m_content, VMacromediaSettingsAlways, &m_saveSettings) < 0) {
        m_valid = false;
        readFromTemplate();
    }
}

void VMacromediaSettings::readFromTemplate()
{
    m_content = settingsTemplate();
    m_modified = true;
    saveToFile();
}

bool VMacromediaSettings::saveToFile()
{
    if (m_valid && !m_modified)
        return true;

    const QByteArray patched = patchFlags(m_content, m_allowDeviceAccess, m_saveSettings);
    if (patched.isEmpty())
        return false;

    QFile file(m_filename);
    if (m_filename.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        VDEBUG("core") << "Cannot write" << m_filename << file.errorString();
        return false;
    }
    const bool written = file.write(patched) == patched.size();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        VDEBUG("core") << "Cannot write" << m_filename << file.errorString();
        return false;
    }
    m_content = patched;
    m_valid = true;
    m_modified = false;
    return true;
}

void VMacromediaSettings::setAllowDeviceAccess(bool allowDeviceAccess)
{
    if (m_allowDeviceAccess != allowDeviceAccess) {
        m_allowDeviceAccess = allowDeviceAccess;
        m_modified = true;
    }
}

void VMacromediaSettings::setSaveSettings(bool saveSettings)
{
    if (m_saveSettings != saveSettings) {
        m_saveSettings = saveSettings;
        m_modified = true;
    }
}

bool VMacromediaSettings::set(bool allowDeviceAccess, bool saveSettings)
{
    VMacromediaSettings settings;
    settings.setAllowDeviceAccess(allowDeviceAccess);
    settings.setSaveSettings(saveSettings);
    return settings.saveToFile();
}

} // namespace vorlyn
