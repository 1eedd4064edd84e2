#include "window/FileDialogFilter.h"

namespace Window
{

int32_t FileDialogBufferChars(uint32_t flags)
{
    return (flags & kFileDialogMultiSelect) != 0 ? kFileDialogMultiChars : kFileDialogSingleChars;
}

Container::cWideString MakeFileDialogFilter(const char16_t* filter)
{
    Container::cWideString result;
    if (filter == nullptr || filter[0] == 0)
        return result;
    result.Assign(filter);
    const int32_t length = result.GetLength();
    // Without a final "|" the converted text would end in one NUL only, and the dialog would read
    // past it looking for the empty part that ends the list: add that part.
    const bool closed = filter[length - 1] == u'|';
    if (!closed) {
        result.AppendChar(u'|');
    }
    char16_t* text = result.GetBuffer();
    const int32_t total = result.GetLength();
    for (int32_t i = 0; i < total; ++i) {
        if (text[i] == u'|')
            text[i] = 0;
    }
    return result;
}

}  // namespace Window
