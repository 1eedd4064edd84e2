// The tool window: its layout as the walk places it, commands on press and release, disabled
// buttons, the drop-down menu after the timer or a right press and the end of its bitmaps, command
// updates, tool tips, a definition without its bitmap, its painting probed under the distinct
// palette, and the gallery.
#include "window/ToolWindow_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/Picture.h"
#include "skin/SkinProbes_win.h"
#include "skin/Skin_win.h"
#include "uitest/Sheet_win.h"
#include "uitest/UiTest.h"
#include "window/AcceleratorList.h"
#include "window/ToolTip_win.h"

#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using UiTest::cRecordingWindow;
using Window::cToolWindow;

constexpr int32_t kStripId = 3701;  // four 16 x 16 images
constexpr int32_t kPlain = 1200;
constexpr int32_t kOther = 1202;

const int32_t kDropCommands[] = {ID_FILE_OPEN, 0, IDC_ADD};
const cToolWindow::cDefinition kDropDefinition{kStripId, 16, kDropCommands, nullptr, 3, 2, 2};

// Open with a caption, a separator, a plain button, a spacer, Reset with a caption and a drop-down,
// and one more plain button.
const cToolWindow::cDefinitionItem kItems[] = {
    {ID_FILE_OPEN, ID_FILE_OPEN, nullptr},    {0, 0, nullptr},      {kPlain, 0, nullptr}, {-1, 0, nullptr},
    {IDC_RESET, IDC_RESET, &kDropDefinition}, {kOther, 0, nullptr},
};
const cToolWindow::cDefinition kDefinition{kStripId, 16, nullptr, kItems, 6, 3, 2};

constexpr int32_t kOpen = 0;
constexpr int32_t kSeparator = 1;
constexpr int32_t kPlainIndex = 2;
constexpr int32_t kSpacer = 3;
constexpr int32_t kDrop = 4;
constexpr int32_t kOtherIndex = 5;

// The test program's language table of that name (UTF-16LE after a byte-order mark), as text.
std::u16string LanguageTable(const wchar_t* name)
{
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, name, L"LANGUAGE");
    if (found == nullptr)
        return std::u16string();
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, found)));
    const DWORD size = ::SizeofResource(module, found);
    if (bytes == nullptr || size < 2)
        return std::u16string();
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), bytes, text.size() * 2);
    if (text[0] == u'\xFEFF')
        text.erase(0, 1);
    return text;
}

class ToolWindow : public UiTest::cUiTest
{
protected:
    void SetUp() override
    {
        cUiTest::SetUp();
        english = LanguageTable(L"ENGLISH");
        ASSERT_FALSE(english.empty());
    }

    void MakeTools(cToolWindow& tools, int32_t width = 400, uint32_t style = 0)
    {
        ASSERT_TRUE(tools.Create(0, u"", WS_CHILD | WS_VISIBLE | style, 0, 0, width, 40, &host, nullptr,
                                 const_cast<cToolWindow::cDefinition*>(&kDefinition)));
    }

    std::u16string english;
};

cPoint Centre(const cRect& r)
{
    return cPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void Send(cToolWindow& tools, UINT message, const cPoint& at)
{
    const WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : message == WM_RBUTTONDOWN ? MK_RBUTTON : 0;
    ::SendMessageW(tools.GetHandle(), message, keys, MAKELPARAM(at.x, at.y));
}

std::vector<int32_t> CommandIds(const cRecordingWindow& window)
{
    std::vector<int32_t> ids;
    for (const cRecordingWindow::cRecord& r : window.Of(cRecordingWindow::Kind::Command))
        ids.push_back(r.id);
    return ids;
}

TEST_F(ToolWindow, LayoutAsTheWalkPlacesIt)
{
    UiTest::cLanguageScope language = UiTest::UseLanguage(english.c_str(), english.c_str());
    cToolWindow tools;
    MakeTools(tools);
    ASSERT_EQ(tools.GetButtonCount(), 6);
    // Margins from the definition became the inner spacing.
    EXPECT_EQ(tools.padX, 3);
    EXPECT_EQ(tools.padY, 2);

    // Real buttons take the running image index; separators and spacers are 2 x 2 without one.
    const int32_t images[] = {0, -1, 1, -1, 2, 3};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(tools.GetButton(i)->image, images[i]) << i;
    EXPECT_EQ(tools.GetButton(kSeparator)->width, 2);
    EXPECT_EQ(tools.GetButton(kPlainIndex)->width, 16);
    EXPECT_EQ(tools.GetButton(kPlainIndex)->height, 16);
    EXPECT_GT(tools.GetButton(kOpen)->width, 16 + 3);  // image, caption and the margin
    ASSERT_NE(tools.GetButton(kDrop)->dropDown, nullptr);
    EXPECT_EQ(tools.GetButton(kDrop)->dropDown->buttons.size(), 3u);

    // Every laid-out item is hit at its centre; the spacer is passed over with its share.
    for (int32_t i : {kOpen, kSeparator, kPlainIndex, kDrop, kOtherIndex}) {
        const cRect r = tools.GetButtonRect(i);
        ASSERT_FALSE(r.IsEmpty()) << i;
        EXPECT_EQ(tools.HitTest(Centre(r).x, Centre(r).y), i) << i;
    }
    EXPECT_TRUE(tools.GetButtonRect(kSpacer).IsEmpty());
    EXPECT_GT(tools.GetButtonRect(kDrop).left, tools.GetButtonRect(kPlainIndex).right + 100);
    EXPECT_EQ(tools.HitTest(399, 39), -1);

    // A hidden button takes no room: the next one moves into its place.
    const cRect plain = tools.GetButtonRect(kPlainIndex);
    tools.ShowButton(kPlainIndex, false);
    EXPECT_TRUE(tools.GetButtonRect(kPlainIndex).IsEmpty());
    EXPECT_NE(tools.HitTest(Centre(plain).x, Centre(plain).y), kPlainIndex);
}

TEST_F(ToolWindow, PressAndReleaseSendCommands)
{
    cRecordingWindow target;
    ASSERT_TRUE(target.Create(0, u"", WS_CHILD, 0, 0, 10, 10, &host, nullptr, nullptr));
    cToolWindow tools;
    MakeTools(tools);
    const cPoint plain = Centre(tools.GetButtonRect(kPlainIndex));
    const cPoint other = Centre(tools.GetButtonRect(kOtherIndex));
    const cPoint drop = Centre(tools.GetButtonRect(kDrop));

    // Without a target the parent's object gets the command.
    Send(tools, WM_LBUTTONDOWN, plain);
    EXPECT_EQ(tools.GetPressedButton(), kPlainIndex);
    EXPECT_EQ(::GetCapture(), tools.GetHandle());
    Send(tools, WM_LBUTTONUP, plain);
    EXPECT_EQ(CommandIds(host), std::vector<int32_t>{kPlain});
    EXPECT_EQ(tools.GetPressedButton(), -1);

    tools.commandTarget = &target;
    // Released over another button: nothing.
    Send(tools, WM_LBUTTONDOWN, plain);
    Send(tools, WM_LBUTTONUP, other);
    // A drop-down button released before its timer sends its command, and the wait ends.
    Send(tools, WM_LBUTTONDOWN, drop);
    Send(tools, WM_LBUTTONUP, drop);
    ::SendMessageW(tools.GetHandle(), WM_TIMER, cToolWindow::kDropDownTimer, 0);  // opens nothing now
    EXPECT_EQ(CommandIds(target), std::vector<int32_t>{IDC_RESET});
    EXPECT_EQ(CommandIds(host), std::vector<int32_t>{kPlain});
}

TEST_F(ToolWindow, DisabledButtonsStayInert)
{
    cToolWindow tools;
    MakeTools(tools);
    tools.EnableButton(kPlainIndex, false);
    ASSERT_NE(tools.GetButton(kPlainIndex)->flags & cToolWindow::cButton::kDisabled, 0u);
    const cPoint plain = Centre(tools.GetButtonRect(kPlainIndex));
    Send(tools, WM_MOUSEMOVE, plain);
    EXPECT_EQ(tools.GetHotButton(), -1);
    Send(tools, WM_LBUTTONDOWN, plain);
    EXPECT_EQ(tools.GetPressedButton(), -1);
    EXPECT_NE(::GetCapture(), tools.GetHandle());
    Send(tools, WM_LBUTTONUP, plain);
    EXPECT_TRUE(CommandIds(host).empty());

    // Enabled again, it becomes hot.
    tools.EnableButton(kPlainIndex, true);
    Send(tools, WM_MOUSEMOVE, plain);
    EXPECT_EQ(tools.GetHotButton(), kPlainIndex);
}

// What an open drop-down menu holds.
struct cMenuSeen
{
    std::vector<std::wstring> texts;
    std::vector<bool> separators;
    std::vector<bool> bitmaps;
    std::vector<HBITMAP> handles;  // the items' bitmaps
};

// GDI answers for a bitmap that has not been deleted.
bool Alive(HBITMAP bitmap)
{
    BITMAP info = {};
    return ::GetObjectW(bitmap, sizeof(info), &info) == int(sizeof(info));
}

cMenuSeen ReadAndClose(HWND menuWindow)
{
    cMenuSeen seen;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof(MENUITEMINFOW);
        info.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 64;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        seen.texts.emplace_back(text);
        seen.separators.push_back((info.fType & MFT_SEPARATOR) != 0);
        seen.bitmaps.push_back(info.hbmpItem != nullptr);
        if (info.hbmpItem != nullptr)
            seen.handles.push_back(info.hbmpItem);
    }
    ::EndMenu();
    return seen;
}

TEST_F(ToolWindow, DropDownMenus)
{
    UiTest::cLanguageScope language = UiTest::UseLanguage(english.c_str());
    Window::cAcceleratorList accelerators;
    accelerators.LoadMainTable();
    cToolWindow tools;
    MakeTools(tools);
    tools.accelerators = &accelerators;
    const cPoint drop = Centre(tools.GetButtonRect(kDrop));

    struct Case
    {
        const char* name;
        bool rightPress;
    };
    for (const Case& c : {Case{"held past the timer", false}, Case{"right press", true}}) {
        SCOPED_TRACE(c.name);
        cMenuSeen seen;
        {
            UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menuWindow) {
                if (menuWindow == nullptr)
                    return false;
                seen = ReadAndClose(menuWindow);
                return true;
            }));
            if (c.rightPress) {
                Send(tools, WM_RBUTTONDOWN, drop);
            } else {
                Send(tools, WM_LBUTTONDOWN, drop);
                ::SendMessageW(tools.GetHandle(), WM_TIMER, cToolWindow::kDropDownTimer, 0);
                Send(tools, WM_LBUTTONUP, drop);
            }
            EXPECT_EQ(closer.Acted(), 1);
            EXPECT_FALSE(closer.TimedOut());
            EXPECT_EQ(tools.GetPressedButton(), -1);  // the menu ended the press
        }
        ASSERT_EQ(seen.texts.size(), 3u);
        EXPECT_EQ(seen.texts[0], L"&Open...\tCtrl+O");
        EXPECT_EQ(seen.texts[2], L"&Add");
        EXPECT_EQ(seen.separators, (std::vector<bool>{false, true, false}));
        EXPECT_EQ(seen.bitmaps, (std::vector<bool>{true, false, true}));
    }
    // The menu replaced the command: nothing was sent.
    EXPECT_TRUE(CommandIds(host).empty());
}

// Every opening builds a popup with a bitmap per entry; none of them outlives its popup.
TEST_F(ToolWindow, DropDownBitmapsGoWithTheirMenu)
{
    cToolWindow tools;
    MakeTools(tools);
    const cPoint drop = Centre(tools.GetButtonRect(kDrop));
    // Not every system counts GDI objects (0 then): the count is compared where it does. Painting keeps buffers
    // for the next paint of the same size, so the count after the first opening is the one a second must keep.
    DWORD objectsBefore = 0;

    std::vector<HBITMAP> first;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        cMenuSeen seen;
        int32_t aliveWhileOpen = 0;
        {
            UiTest::cModalCloser closer(UiTest::cModalAction::Run([&](HWND menuWindow) {
                if (menuWindow == nullptr)
                    return false;
                seen = ReadAndClose(menuWindow);
                for (HBITMAP bitmap : seen.handles)
                    aliveWhileOpen += Alive(bitmap) ? 1 : 0;
                return true;
            }));
            Send(tools, WM_RBUTTONDOWN, drop);
            EXPECT_EQ(closer.Acted(), 1);
        }
        ASSERT_EQ(seen.handles.size(), 2u);
        EXPECT_EQ(aliveWhileOpen, 2);
        for (HBITMAP bitmap : seen.handles)
            EXPECT_FALSE(Alive(bitmap));
        if (opening == 0) {
            first = seen.handles;
            objectsBefore = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
        }
    }
    for (HBITMAP bitmap : first)
        EXPECT_FALSE(Alive(bitmap));
    if (objectsBefore != 0) {
        EXPECT_EQ(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
    }
}

// Answers command updates: hides kPlain, disables kOther, checks Open.
class cUpdatingWindow : public cRecordingWindow
{
public:
    bool OnUpdateCommandUI(Window::cControlModifier& modifier) override
    {
        asked.push_back(modifier.GetId());
        if (modifier.GetId() == kPlain)
            modifier.Show(false);
        if (modifier.GetId() == kOther)
            modifier.Enable(false);
        if (modifier.GetId() == ID_FILE_OPEN)
            modifier.Check(true);
        return true;
    }
    std::vector<int32_t> asked;
};

TEST_F(ToolWindow, CommandUpdates)
{
    cToolWindow tools;
    MakeTools(tools);
    cUpdatingWindow target;
    tools.UpdateCommandUI(target);
    // Every item with a command id is asked, spacers included; separators are not.
    EXPECT_EQ(target.asked, (std::vector<int32_t>{ID_FILE_OPEN, kPlain, -1, IDC_RESET, kOther}));
    using B = cToolWindow::cButton;
    EXPECT_EQ(tools.GetButton(kPlainIndex)->flags, B::kHidden);
    EXPECT_EQ(tools.GetButton(kOtherIndex)->flags, B::kDisabled);
    EXPECT_EQ(tools.GetButton(kOpen)->flags, B::kChecked);
    EXPECT_EQ(tools.GetButton(kDrop)->flags, 0u);
}

TEST_F(ToolWindow, ToolTips)
{
    UiTest::cLanguageScope language = UiTest::UseLanguage(english.c_str(), english.c_str());
    Window::cAcceleratorList accelerators;
    accelerators.LoadMainTable();
    cToolWindow tools;
    MakeTools(tools);
    tools.accelerators = &accelerators;
    Window::cToolTip tip;
    ASSERT_TRUE(tip.Create(&host));
    tools.SetToolTip(&tip);

    // One tool per laid-out button, id = the button's index, lParam = its command.
    EXPECT_EQ(::SendMessageW(tip.GetHandle(), TTM_GETTOOLCOUNT, 0, 0), 4);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(TOOLINFOW);
    tool.hwnd = tools.GetHandle();
    tool.uId = kDrop;
    ASSERT_TRUE(tip.GetToolInfo(tool));
    EXPECT_EQ(tool.lParam, IDC_RESET);
    const cRect drop = tools.GetButtonRect(kDrop);
    EXPECT_EQ(tool.rect.left, drop.left);
    EXPECT_EQ(tool.rect.right, drop.right);

    // Hiding a button moves the others; their tools are updated in place.
    tools.ShowButton(kPlainIndex, false);
    EXPECT_EQ(::SendMessageW(tip.GetHandle(), TTM_GETTOOLCOUNT, 0, 0), 4);
    tool.uId = kDrop;
    ASSERT_TRUE(tip.GetToolInfo(tool));
    EXPECT_EQ(tool.rect.left, tools.GetButtonRect(kDrop).left);

    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = tip.GetHandle();
    info.hdr.idFrom = kOpen;
    info.hdr.code = TTN_GETDISPINFOW;
    info.lParam = ID_FILE_OPEN;
    ::SendMessageW(tools.GetHandle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::wstring(info.szText), L"Open (Ctrl+O)");
}

TEST_F(ToolWindow, MissingBitmapFailsCreation)
{
    const cToolWindow::cDefinition missing{3799, 16, kDropCommands, nullptr, 3, 2, 2};
    cToolWindow tools;
    EXPECT_FALSE(tools.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30, &host, nullptr,
                              const_cast<cToolWindow::cDefinition*>(&missing)));
    EXPECT_EQ(tools.GetButtonCount(), 0);
    EXPECT_FALSE(tools.SetDefinition(&missing));
}

TEST_F(ToolWindow, PaintedThroughTheSkin)
{
    const UiTest::cDistinctPalette palette = UiTest::UseDistinctPalette();
    cToolWindow tools;
    MakeTools(tools);
    const Painter::cPicture picture = UiTest::RenderClient(tools.GetHandle());
    EXPECT_EQ("DialogBack", SkinTest::EntryName(SkinTest::EntryOf(palette.Colors(), SkinTest::Rgb(picture, 398, 38))));
    // The strip's first image at the centre of the Open button's image part (16 + 2 pad wide).
    const cRect open = tools.GetButtonRect(kOpen);
    EXPECT_NE(SkinTest::Rgb(picture, open.left + 11, Centre(open).y), SkinTest::Rgb(picture, 398, 38));
}

// The test definition without its spacer, so that every button fits the sheet.
const cToolWindow::cDefinitionItem kGalleryItems[] = {
    {ID_FILE_OPEN, ID_FILE_OPEN, nullptr},    {0, 0, nullptr},      {kPlain, 0, nullptr},
    {IDC_RESET, IDC_RESET, &kDropDefinition}, {kOther, 0, nullptr},
};
const cToolWindow::cDefinition kGalleryDefinition{kStripId, 16, nullptr, kGalleryItems, 5, 3, 2};

void WriteGallery(cRecordingWindow& host, const std::u16string& table, const std::u16string& fallback, const char* name)
{
    UiTest::cLanguageScope language = UiTest::UseLanguage(table.c_str(), fallback.c_str());
    UiTest::cSheet sheet(*Window::GetToolkitGlobals().skin, 440, 130);
    cToolWindow tools;
    ASSERT_TRUE(tools.Create(0, u"", WS_CHILD | WS_VISIBLE, 0, 0, 420, 30, &host, nullptr,
                             const_cast<cToolWindow::cDefinition*>(&kGalleryDefinition)));
    sheet.Label(10, 10, u"captions, a separator and a drop-down mark", 420);
    sheet.Place(10, 28, UiTest::RenderClient(tools.GetHandle()));
    tools.CheckButton(kOpen, true);
    tools.EnableButton(4, false);
    const cRect plain = tools.GetButtonRect(kPlainIndex);
    Send(tools, WM_MOUSEMOVE, Centre(plain));
    sheet.Label(10, 70, u"Open checked, the plain button hot, the last one disabled", 420);
    sheet.Place(10, 88, UiTest::RenderClient(tools.GetHandle()));
    sheet.Write(name);
}

TEST_F(ToolWindow, Gallery)
{
    WriteGallery(host, english, english, "toolwindow-en");
    const std::u16string korean = LanguageTable(L"\xD55C\xAD6D\xC5B4");
    ASSERT_FALSE(korean.empty());
    WriteGallery(host, korean, english, "toolwindow-ko");
}

}  // namespace
