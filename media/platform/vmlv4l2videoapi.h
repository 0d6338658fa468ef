#ifndef VORLYN_VMLV4L2VIDEOAPI_H
#define VORLYN_VMLV4L2VIDEOAPI_H

#include "vmlvideoapi.h"

#include <QString>

namespace vorlyn {

/*
 * The Linux video API: the capture devices the kernel lists under /sys/class/video4linux, named
 * as the driver names them, reached through /dev. The folder is a parameter for tests.
 */
class VMLM_EXPORT VMLV4l2VideoApi : public VMLVideoApi
{
public:
    explicit VMLV4l2VideoApi(const QString &sysFolder = QStringLiteral("/sys/class/video4linux"));

    QList<VMLVideoDevice> devices() const override;

private:
    QString m_sysFolder;
};

} // namespace vorlyn

#endif
