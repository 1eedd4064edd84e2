/*
 * Keeps one generator state per thread, starting at 1, and seeds, reads or steps it through Step.
 */
#include "filters/ThreadRandom.h"

namespace Quorvane
{

namespace ThreadRandom
{

namespace
{

thread_local uint32_t t_state = 1;

}  // namespace

void Seed(uint32_t value) { t_state = value; }

uint32_t GetState() { return t_state; }

int32_t Next() { return Step(t_state); }

}  // namespace ThreadRandom

}  // namespace Quorvane
