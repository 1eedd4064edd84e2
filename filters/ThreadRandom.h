#pragma once
// The filters' pseudo-random generator: a linear congruential generator with one 32-bit state
// per thread, 1 when the thread starts. Filters that want the same result for the same picture
// seed it at the start of their Apply; the cloud renderer only advances it. Each thread draws its
// own sequence, so filters running on different threads never disturb each other.

#include <cstdint>

namespace Quorvane
{

namespace ThreadRandom
{

// Sets the calling thread's state.
void Seed(uint32_t value);

// state = state * 214013 + 2531011 (modulo 2^32); returns (state >> 16) & 0x7FFF, in 0..32767.
int32_t Next();

}  // namespace ThreadRandom

}  // namespace Quorvane
