#include "platform/core/Random.h"

#include <cstdint>

namespace {

thread_local std::uint32_t t_state = 1;

} // namespace

int LvRand()
{
    // A linear congruential step; the high bits are the better ones.
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & LV_RAND_MAX);
}

void LvSrand(unsigned int seed)
{
    t_state = seed;
}
