#ifndef VORLYN_VMLPADEVICEINFO_H
#define VORLYN_VMLPADEVICEINFO_H

#include "vmlm_export.h"

#include <QString>

namespace vorlyn {

/*
 * Names one audio output device of the audio layer. An empty description (the default) stands
 * for the system's default output device.
 */
class VMLM_EXPORT VMLPADeviceInfo
{
public:
    VMLPADeviceInfo() = default;
    VMLPADeviceInfo(int index, const QString &name);

    bool isEmpty() const { return m_index < 0; }
    int index() const { return m_index; }
    QString name() const { return m_name; }

    bool operator==(const VMLPADeviceInfo &other) const = default;

private:
    int m_index = -1;
    QString m_name;
};

} // namespace vorlyn

#endif
