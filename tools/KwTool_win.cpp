// kwtool's entry on Windows: the wide entry point (-municode), so that arguments outside the ANSI code page, such
// as Hangul file names on a machine with another code page, arrive intact. The commands take them as UTF-8, as
// elsewhere, and turn paths back into UTF-16 for the wide file functions.
#include "tools/KwTool.h"

#include "base/String.h"
#include "base/Utf.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Shows what the tool prints, UTF-8, in a console for the run; the console's own code page returns afterwards.
class cUtf8Console
{
public:
    cUtf8Console() : m_old(GetConsoleOutputCP())
    {
        // 0: no console (output into a pipe or a file), where the bytes pass as they are.
        if (m_old != 0 && m_old != CP_UTF8)
            SetConsoleOutputCP(CP_UTF8);
    }
    ~cUtf8Console()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        if (m_old != 0 && m_old != CP_UTF8)
            SetConsoleOutputCP(m_old);
    }
    cUtf8Console(const cUtf8Console&) = delete;
    cUtf8Console& operator=(const cUtf8Console&) = delete;

private:
    UINT m_old;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> arguments;
    arguments.reserve(size_t(argc));
    for (int i = 0; i < argc; ++i) {
        Container::cString bytes;
        if (!Container::WideToUtf8(Container::FromWin32(argv[i]), bytes))
            return KwTool::Fail("cannot read the command line");
        arguments.emplace_back(bytes.GetBuffer() != nullptr ? bytes.GetBuffer() : "");
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    const cUtf8Console console;
    return KwTool::Main(argc, pointers.data());
}
