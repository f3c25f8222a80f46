#pragma once
// The program's pseudo-random numbers, in place of the C library's rand()/srand(): the same
// range (0 to LV_RAND_MAX = 32767) on every platform, and one sequence per thread, each
// starting from seed 1. Program code calls LvRand() and LvSrand(), never rand().
#define LV_RAND_MAX 32767

int LvRand();
void LvSrand(unsigned int seed);
