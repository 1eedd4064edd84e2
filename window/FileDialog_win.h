#pragma once
// The common open and save dialogs with a "|"-separated filter (Windows builds only). The
// common dialog library makes the dialog window; this object makes none of its own.
//
// The dialog keeps the caller's pointers to the initial folder and the default extension (it
// does not copy them): they must stay valid until the last DoModal has returned. The file name
// and the filter are copied.

#include "base/WideString.h"
#include "window/Dialog_win.h"

#include <commdlg.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Window
{

class cFileDialog : public cDialog
{
public:
    // Answers DoModal in place of the common dialogs, for tests: it gets the filled record, whose
    // lpstrFile is the file buffer (nMaxFile characters, holding the initial name), and whether
    // an open dialog was asked for; it writes its result into the buffer and returns true for OK.
    using cResultHook = std::function<bool(OPENFILENAMEW& record, bool open)>;
    // An empty hook (the default) shows the real dialogs.
    static void SetResultHook(cResultHook hook);

    // open: an open dialog, else a save dialog. flags: OFN_* (OFN_ALLOWMULTISELECT asks for a
    // buffer of 26000 characters instead of 260). filter: description and pattern pairs, each
    // part ended by "|".
    cFileDialog(bool open, const char16_t* fileName, const char16_t* defaultExtension, const char16_t* initialFolder,
                uint32_t flags, const char16_t* filter);
    ~cFileDialog() override;

    // Shows the dialog owned by the owner's window (none without owner): IDOK with the chosen
    // name, IDCANCEL when it was cancelled or failed. An initial name that does not fit the
    // buffer is not offered: the dialog starts empty. The file name becomes the buffer's text up
    // to its first NUL; the buffer stays readable until the next DoModal (after an Explorer
    // multi-selection it holds the folder, then each name, each ended by a NUL, then one more
    // NUL, and the file name holds only the folder). Takes the place of the dialog's DoModal of
    // a template.
    int32_t DoModal(cWindow* owner);

    const OPENFILENAMEW& GetRecord() const { return m_record; }
    const Container::cWideString& GetFileName() const { return m_fileName; }
    // The filter as the dialogs read it (NUL-separated parts ending in an empty one).
    const Container::cWideString& GetFilter() const { return m_filter; }
    bool IsOpenDialog() const { return m_open; }
    // The file buffer of the last DoModal (null before the first) and its size in characters.
    const wchar_t* GetBuffer() const { return m_buffer.get(); }
    int32_t GetBufferChars() const { return static_cast<int32_t>(m_record.nMaxFile); }

private:
    OPENFILENAMEW m_record;
    Container::cWideString m_filter;
    Container::cWideString m_fileName;
    bool m_open;
    std::unique_ptr<wchar_t[]> m_buffer;
};

}  // namespace Window
