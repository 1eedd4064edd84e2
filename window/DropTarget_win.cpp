#include "window/DropTarget_win.h"

namespace Window
{
namespace
{

// The name at index into a string of its length; false when the fetch gave nothing.
bool FetchName(HDROP drop, UINT index, Container::cWideString& name)
{
    const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
    if (length >= static_cast<UINT>(INT32_MAX))
        return false;
    Container::cWideString text;
    if (!text.SetLength(static_cast<int32_t>(length)))
        return false;
    const UINT got = ::DragQueryFileW(drop, index, Container::ToWin32(text.GetBuffer()), length + 1);
    if (got == 0)
        return false;
    // The name may have changed length between the two questions: keep what was written.
    text.UpdateLength();
    name = std::move(text);
    return true;
}

}  // namespace

int32_t GetDroppedFileNames(HDROP drop, Container::cStringList& names)
{
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        Container::cWideString name;
        if (FetchName(drop, index, name))
            names.Append(std::move(name));
    }
    return names.GetCount();
}

bool GetFirstDroppedFile(HDROP drop, Container::cWideString& name)
{
    if (::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0) == 0)
        return false;
    Container::cWideString text;
    if (!FetchName(drop, 0, text))
        text.Assign(u"");
    name = std::move(text);
    return true;
}

}  // namespace Window
