#ifndef VORLYN_VSPEEDTESTER_H
#define VORLYN_VSPEEDTESTER_H

#include "vcore_export.h"

#include <QElapsedTimer>

namespace vorlyn {

/*
 * Times a scope: the destructor writes one debug line when the scope took longer than the
 * threshold. The labels are not copied; they must outlive the tester (string literals do).
 */
class VCORE_EXPORT VSpeedTester
{
public:
    VSpeedTester(const char *firstLabel, const char *secondLabel, int thresholdMilliseconds);
    ~VSpeedTester();

    VSpeedTester(const VSpeedTester &) = default;
    VSpeedTester &operator=(const VSpeedTester &) = default;

private:
    const char *m_firstLabel;
    const char *m_secondLabel;
    QElapsedTimer m_timer;
    qint32 m_threshold;
};

} // namespace vorlyn

#endif
