#include "vspeedtester.h"

#include "vdebug.h"

namespace vorlyn {

VSpeedTester::VSpeedTester(
    const char *firstLabel, const char *secondLabel, int thresholdMilliseconds)
    : m_firstLabel(firstLabel)
    , m_secondLabel(secondLabel)
    , m_threshold(thresholdMilliseconds)
{
    m_timer.start();
}

VSpeedTester::~VSpeedTester()
{
    const qint64 elapsed = m_timer.elapsed();
    if (elapsed > m_threshold)
        VDEBUG(m_firstLabel) << m_secondLabel << "Time elapsed: " << elapsed << " ms";
}

} // namespace vorlyn
