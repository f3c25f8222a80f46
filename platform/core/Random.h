#pragma once
// The program's pseudo-random numbers, in place of the C library's rand()/srand(): the same
// range (0 to LV_RAND_MAX = 32767) on every platform, and one sequence per thread, each
// starting from seed 1. Program code calls LvRand() and LvSrand(), never rand().
#include <cstdint>

#define LV_RAND_MAX 32767

int LvRand();
void LvSrand(unsigned int seed);

// A sequence of the same numbers that belongs to one object, for work that must repeat
// exactly from its seed whatever else runs on the thread.
class LvRandomSequence {
public:
    explicit LvRandomSequence(unsigned int seed = 1) : m_state(seed) {}
    int Next();
    void Seed(unsigned int seed) { m_state = seed; }

private:
    std::uint32_t m_state;
};
