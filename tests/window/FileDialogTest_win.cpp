// The file dialog: the record it fills, a real dialog cancelled, initial names that do not fit,
// and results through the hook.
#include "window/FileDialog_win.h"

#include "base/ToolkitGlobals.h"
#include "uitest/UiTest.h"

#include <cstring>
#include <string>

namespace
{

using Window::cFileDialog;

// Installs a hook for the scope and removes it afterwards.
class cHookScope
{
public:
    // The constructor installs the hook and the destructor clears it, so a hook never outlives its
    // test and later tests reach the dialog without one.
    explicit cHookScope(cFileDialog::cResultHook hook) { cFileDialog::SetResultHook(std::move(hook)); }
    ~cHookScope() { cFileDialog::SetResultHook(nullptr); }
};

using FileDialog = UiTest::cUiTest;

TEST_F(FileDialog, TheRecordIsBuiltWithoutShowing)
{
    const char16_t* folder = u"C:\\pictures";
    const char16_t* extension = u"asl";
    // The filter separates its display text and its pattern with '|'; the record is checked before
    // DoModal, so nothing is shown here.
    cFileDialog single(true, u"job.asl", extension, folder, OFN_EXPLORER | OFN_FILEMUSTEXIST, u"(*.asl)|*.asl|");
    const OPENFILENAMEW& record = single.GetRecord();
    EXPECT_EQ(sizeof(OPENFILENAMEW), record.lStructSize);
    // On a 64-bit build the full OPENFILENAMEW measures 152 bytes, which shows that the record is
    // not one of the shorter legacy layouts.
    if (sizeof(void*) == 8) {
        EXPECT_EQ(152u, record.lStructSize);
    }
    EXPECT_EQ(260u, record.nMaxFile);
    EXPECT_EQ(DWORD(OFN_EXPLORER | OFN_FILEMUSTEXIST), record.Flags);
    EXPECT_EQ(0u, record.nFilterIndex);
    // The folder and the extension are the caller's own pointers.
    EXPECT_EQ(reinterpret_cast<const wchar_t*>(folder), record.lpstrInitialDir);
    EXPECT_EQ(reinterpret_cast<const wchar_t*>(extension), record.lpstrDefExt);
    EXPECT_EQ(nullptr, record.lpstrCustomFilter);
    EXPECT_EQ(nullptr, record.lpstrFileTitle);
    EXPECT_EQ(nullptr, record.lpstrTitle);
    EXPECT_EQ(nullptr, record.lpfnHook);
    EXPECT_EQ(nullptr, single.GetBuffer());  // made by DoModal
    // Each '|' becomes a NUL and the list ends with an empty string, so 15 wide characters are
    // compared, up to and including the final double NUL.
    static const wchar_t pairs[] = L"(*.asl)\0*.asl\0";  // and the literal's own NUL
    ASSERT_NE(nullptr, record.lpstrFilter);
    EXPECT_EQ(0, std::memcmp(pairs, record.lpstrFilter, sizeof(pairs)));

    cFileDialog multi(true, u"", nullptr, nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT, u"");
    // A multi-select dialog gets a 26000-character buffer, against 260 for a single selection, to
    // hold a folder followed by many names.
    EXPECT_EQ(26000u, multi.GetRecord().nMaxFile);
    EXPECT_EQ(nullptr, multi.GetRecord().lpstrFilter);  // an empty filter is none
    EXPECT_TRUE(multi.IsOpenDialog());
}

TEST_F(FileDialog, ACancelledDialogKeepsTheInitialName)
{
    cFileDialog dialog(true, u"start.asl", nullptr, nullptr, OFN_EXPLORER | OFN_HIDEREADONLY, u"Jobs|*.asl|");
    int32_t result = 0;
    {
        // The closer posts a cancel to the real dialog; Acted() of 1 and no timeout show that the
        // dialog appeared and was closed once.
        UiTest::cModalCloser closer(UiTest::cModalAction::PostCancel(), 100, 20000);
        result = dialog.DoModal(&host);
        EXPECT_EQ(1, closer.Acted());
        EXPECT_FALSE(closer.TimedOut());
    }
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(0, dialog.GetFileName().Compare(u"start.asl", true));
    // DoModal fills the owner and the instance only when it runs, which is why the earlier record
    // test does not check them.
    EXPECT_EQ(Host(), dialog.GetRecord().hwndOwner);
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(Window::GetToolkitGlobals().instance), dialog.GetRecord().hInstance);
}

TEST_F(FileDialog, AnInitialNameThatDoesNotFitStartsEmpty)
{
    // A name is offered only if it fits the buffer with its NUL: 259 fits in 260, but 260 does
    // not; 300 fits in a multi-select buffer, but 26000 does not.
    struct Row
    {
        uint32_t flags;
        int32_t length;
        bool offered;
    } rows[] = {
        {0, 259, true},
        {0, 260, false},  // no room for its NUL
        {0, 300, false},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, 300, true},
        {OFN_ALLOWMULTISELECT | OFN_EXPLORER, 26000, false},
    };
    for (const Row& row : rows) {
        const std::u16string name(size_t(row.length), u'n');
        std::wstring seen;
        DWORD size = 0;
        // Returning false stands in for a cancel; the hook captures the buffer text and the size
        // that the dialog would see.
        cHookScope scope([&](OPENFILENAMEW& record, bool) {
            seen = record.lpstrFile;
            size = record.nMaxFile;
            return false;
        });
        // The false first argument makes this a save dialog, and the hook is reached the same way.
        cFileDialog dialog(false, name.c_str(), nullptr, nullptr, row.flags, u"");
        EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr)) << row.length;
        EXPECT_EQ(size_t(row.offered ? row.length : 0), seen.size()) << row.length;
        EXPECT_EQ(size_t(dialog.GetBufferChars()), size_t(size));
        // After a cancel the name is what the buffer holds.
        EXPECT_EQ(row.offered ? row.length : 0, dialog.GetFileName().GetLength()) << row.length;
    }
}

TEST_F(FileDialog, TheHookAnswersWithAMultiSelection)
{
    bool sawOpen = false;
    std::wstring sawExtension, sawFilter;
    static const wchar_t selection[] = L"C:\\pictures\0a.jpg\0b.png\0";  // and the literal's own NUL
    cHookScope scope([&](OPENFILENAMEW& record, bool open) {
        sawOpen = open;
        sawExtension = record.lpstrDefExt;
        sawFilter = record.lpstrFilter;
        // If the buffer is too small for the selection, the hook answers as a cancel instead of
        // writing past its end.
        if (record.nMaxFile < sizeof(selection) / sizeof(wchar_t))
            return false;
        std::memcpy(record.lpstrFile, selection, sizeof(selection));
        return true;
    });
    cFileDialog dialog(true, u"", u"jpg", nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT, u"Pictures|*.jpg;*.png|");
    EXPECT_EQ(IDOK, dialog.DoModal(&host));
    EXPECT_TRUE(sawOpen);
    EXPECT_EQ(L"jpg", sawExtension);
    EXPECT_EQ(L"Pictures", sawFilter);
    // The name holds the folder; the buffer, kept after the call, holds the names too.
    EXPECT_EQ(0, dialog.GetFileName().Compare(u"C:\\pictures", true));
    ASSERT_NE(nullptr, dialog.GetBuffer());
    EXPECT_EQ(0, std::memcmp(selection, dialog.GetBuffer(), sizeof(selection)));
    // The multi-select buffer keeps its full 26000 characters after DoModal returns.
    EXPECT_EQ(26000, dialog.GetBufferChars());
}

TEST_F(FileDialog, ANameWithoutItsNulEndsAtTheBuffer)
{
    // Every character becomes 'x' and no NUL is written, so GetFileName must stop at the buffer's
    // 260 characters.
    cHookScope scope([](OPENFILENAMEW& record, bool) {
        for (DWORD i = 0; i < record.nMaxFile; ++i)
            record.lpstrFile[i] = L'x';
        return true;
    });
    cFileDialog dialog(false, u"a.asl", nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    EXPECT_EQ(260, dialog.GetFileName().GetLength());
}

}  // namespace
