#include "platform/core/Random.h"

namespace {

thread_local LvRandomSequence t_sequence;

} // namespace

int LvRandomSequence::Next()
{
    // A linear congruential step; the high bits are the better ones.
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & LV_RAND_MAX);
}

int LvRand()
{
    return t_sequence.Next();
}

void LvSrand(unsigned int seed)
{
    t_sequence.Seed(seed);
}
