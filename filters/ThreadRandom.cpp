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

int32_t Next()
{
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int32_t>((t_state >> 16) & 0x7FFFu);
}

}  // namespace ThreadRandom

}  // namespace Quorvane
