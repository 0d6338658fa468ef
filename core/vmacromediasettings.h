#ifndef VORLYN_VMACROMEDIASETTINGS_H
#define VORLYN_VMACROMEDIASETTINGS_H

#include "vcore_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QFile;
class tst_VMacromediaSettings;

namespace vorlyn {

/*
 * Writes the Flash player's per-site settings file ("settings.sol", a local shared object) for
 * the service's web site, so that the embedded player does not ask the user for camera and
 * microphone access: the file is made from a built-in template when it is missing or lacks the
 * flags, and the two flags "allow" and "always" are patched in place otherwise. The patch never
 * changes the file's length.
 *
 * The byte logic (findFlag, patchFlags) is pure and reentrant; an object touches the file and is
 * used on one thread.
 */
class VCORE_EXPORT VMacromediaSettings : public QObject
{
    Q_OBJECT

public:
    // Sets both flags in the file and saves it; false when it cannot be written.
    static bool set(bool allowDeviceAccess, bool saveSettings);

    void setAllowDeviceAccess(bool allowDeviceAccess);
    void setSaveSettings(bool saveSettings);
    const QString &filename() const { return m_filename; }
    bool isValid() const { return m_valid; }

    // The position of the first property called name, or -1 when there is none or when its
    // type and value bytes are missing. value receives whether both bytes are non-zero.
    static qsizetype findFlag(const QByteArray &content, const char *name, bool *value);
    // content with the type and value bytes of "allow" and "always" set to a true or false
    // boolean; an empty array when either flag is missing. Same length as content.
    static QByteArray patchFlags(
        const QByteArray &content, bool allowDeviceAccess, bool saveSettings);
    static QByteArray settingsTemplate();

    // The site's folder below the user's application-data folder.
    static const char MACROMEDIA_SETTINGSPATH1[];
    static const char MACROMEDIA_SETTINGSTEMPLATE1[];
    static const int MACROMEDIA_SETTINGSTEMPLATE1_SIZE;

private:
    friend class ::tst_VMacromediaSettings;

    explicit VMacromediaSettings(QObject *parent = nullptr, int = 0);

    void readFromFile(QFile &file);
    void readFromTemplate();
    bool saveToFile();

    QString m_folder;
    QString m_filename;
    QByteArray m_content;
    bool m_valid = true;
    bool m_modified = false;
    bool m_allowDeviceAccess = true;
    bool m_saveSettings = true;
};

} // namespace vorlyn

#endif
