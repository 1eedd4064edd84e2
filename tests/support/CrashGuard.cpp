// Crashes on purpose with an access violation. The test harness must report this program as failed;
// if it ever passes, crashes in real tests could pass unnoticed as well.
#include <cstdio>

int main()
{
    std::fflush(stdout);
    volatile int* volatile target = nullptr;
    *target = 1;
    return 0;
}
