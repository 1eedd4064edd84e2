// PauseAndWait's wait on Windows: keeps the owner's windows responsive by pumping its message
// queue one message at a time until the worker is idle.
#include "base/RunThread.h"

#include <windows.h>

namespace Thread
{

void cRunThread::PumpMessagesUntilIdle()
{
    bool quitTaken = false;
    WPARAM exitCode = 0;
    MSG message;
    while (!m_idle.IsSignalled()) {
        if (!::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            ::Sleep(10);
            continue;
        }
        const BOOL taken = ::GetMessageW(&message, nullptr, 0, 0);
        if (taken == 0 || taken == -1) {
            if (taken == 0) {
                quitTaken = true;
                exitCode = message.wParam;
            }
            ::Sleep(10);
            continue;
        }
        const PreTranslateHook hook = GetPreTranslateHook();
        if (hook && hook(&message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    // The quit message belongs to the caller's message loop: taking it here would leave the
    // program running without a window.
    if (quitTaken)
        ::PostQuitMessage(static_cast<int>(exitCode));
}

}  // namespace Thread
