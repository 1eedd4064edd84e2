// The entry of every UI test program, in place of GoogleTest's own: no crash or error dialogs,
// OLE started for the thread as the program starts it (drag and drop, the clipboard and the
// shell's dialogs need it), then the tests. No window exists before a test runs, so listing the
// tests touches no display.
#include <gtest/gtest.h>

#include <ole2.h>
#include <windows.h>

int main(int argc, char** argv)
{
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    const HRESULT ole = ::OleInitialize(nullptr);
    const int result = RUN_ALL_TESTS();
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return result;
}
