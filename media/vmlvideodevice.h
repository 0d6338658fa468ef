#ifndef VORLYN_VMLVIDEODEVICE_H
#define VORLYN_VMLVIDEODEVICE_H

#include "vmlm_export.h"

#include <QString>

namespace vorlyn {

/*
 * The description of one video capture device as a video API names it: its name and the
 * system's path to it. A default-constructed device is invalid ("no device"). A value type.
 */
class VMLM_EXPORT VMLVideoDevice
{
public:
    VMLVideoDevice() = default;
    VMLVideoDevice(const QString &name, const QString &path);

    bool isValid() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; }
    QString path() const { return m_path; }

    bool operator==(const VMLVideoDevice &other) const = default;

private:
    QString m_name;
    QString m_path;
};

} // namespace vorlyn

#endif
