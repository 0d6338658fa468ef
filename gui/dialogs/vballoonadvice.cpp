#include "vballoonadvice.h"

VBalloonAdvice::VBalloonAdvice()
    : QObject(nullptr)
{ }

VBalloonAdvice::~VBalloonAdvice() = default;

void VBalloonAdvice::setCount(int count)
{
    m_count = count;
    m_showCount = true;
}
