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

// The calling thread's state.
uint32_t GetState();

// One step of the generator on a state: state = state * 214013 + 2531011 (modulo 2^32); returns
// (state >> 16) & 0x7FFF, in 0..32767. Loops that draw many numbers step a local copy of the
// thread's state (GetState) and Seed it back when they are done, which gives the same draws as
// Next without a thread-local access per draw.
inline int32_t Step(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
}

// Step on the calling thread's state.
int32_t Next();

}  // namespace ThreadRandom

}  // namespace Quorvane
