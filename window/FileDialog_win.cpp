/*
 * Builds the record for the common open and save dialogs and runs one of them, or a test hook kept
 * in a function-local static in their place. The constructor fills every field that depends only
 * on its arguments and converts the filter once. DoModal adds the owner and instance, allocates a
 * fresh file buffer of nMaxFile characters, seeds it with the stored name and reads the answer
 * back into m_fileName. The record points into m_filter and into the buffer, so both must live as
 * long as the record is used.
 */
#include "window/FileDialog_win.h"

#include "base/ToolkitGlobals.h"
#include "window/FileDialogFilter.h"

#include <cwchar>
#include <new>
#include <utility>

namespace Window
{
namespace
{

cFileDialog::cResultHook& ResultHook()
{
    // Shared by every cFileDialog, so one SetResultHook call answers all later DoModal calls until
    // it is reset with an empty hook.
    static cFileDialog::cResultHook hook;
    return hook;
}

}  // namespace

void cFileDialog::SetResultHook(cResultHook hook)
{
    ResultHook() = std::move(hook);
}

cFileDialog::cFileDialog(bool open, const char16_t* fileName, const char16_t* defaultExtension,
                         const char16_t* initialFolder, uint32_t flags, const char16_t* filter)
    : m_record{}, m_filter(MakeFileDialogFilter(filter)), m_fileName(fileName), m_open(open)
{
    m_record.lStructSize = sizeof(OPENFILENAMEW);
    // An empty filter is handed over as null, which means no filter list; a non-empty one points
    // into the member m_filter.
    m_record.lpstrFilter = m_filter.IsEmpty() ? nullptr : Container::ToWin32(m_filter.GetBuffer());
    m_record.nFilterIndex = 0;
    m_record.nMaxFile = static_cast<DWORD>(FileDialogBufferChars(flags));
    m_record.lpstrInitialDir = initialFolder != nullptr ? Container::ToWin32(initialFolder) : nullptr;
    m_record.Flags = flags;
    m_record.lpstrDefExt = defaultExtension != nullptr ? Container::ToWin32(defaultExtension) : nullptr;
}

cFileDialog::~cFileDialog() = default;

int32_t cFileDialog::DoModal(cWindow* owner)
{
    m_record.hInstance = reinterpret_cast<HINSTANCE>(GetToolkitGlobals().instance);
    m_record.hwndOwner = owner != nullptr ? owner->GetHandle() : nullptr;

    const size_t chars = m_record.nMaxFile;
    m_buffer.reset();
    // The record is cleared before the new allocation so that it never points at the freed buffer
    // if that allocation fails.
    m_record.lpstrFile = nullptr;
    m_buffer.reset(new (std::nothrow) wchar_t[chars]);
    if (!m_buffer)
        return IDCANCEL;
    m_record.lpstrFile = m_buffer.get();
    m_buffer[0] = 0;
    // A name that does not fit with its NUL is not offered at all: cut, it would name another
    // file.
    const size_t length = static_cast<size_t>(m_fileName.GetLength());
    // Example: with 260 characters, a 259-character name is copied with its NUL; a 260-character
    // name is skipped and the dialog starts with an empty buffer.
    if (length < chars)
        std::wmemcpy(m_buffer.get(), Container::ToWin32(m_fileName.GetText()), length + 1);

    bool chosen;
    if (const cResultHook& hook = ResultHook())
        chosen = hook(m_record, m_open);
    else
        chosen = (m_open ? ::GetOpenFileNameW(&m_record) : ::GetSaveFileNameW(&m_record)) != FALSE;

    // The name is the buffer's text up to its first NUL, never past the buffer's end.
    const size_t nameLength = ::wcsnlen(m_buffer.get(), chars);
    // After a multi-selection the first NUL ends the folder, so only the folder reaches
    // m_fileName.
    m_fileName.AssignN(Container::FromWin32(m_buffer.get()), static_cast<int32_t>(nameLength));
    return chosen ? IDOK : IDCANCEL;
}

}  // namespace Window
