// Menus: translation of a menu built like the main menu resource (popup titles as identifier
// names) into English and Korean with mnemonics and shortcuts, item types and data kept, the
// About item's text, item pictures and their deletion with the menu object, and the owning handle;
// the main table's accelerator handle.
#include "window/Menu_win.h"

#include "base/IdNamesIds.h"
#include "base/Language.h"
#include "painter/Picture.h"
#include "uitest/UiTest.h"
#include "window/AcceleratorList.h"
#include "window/Accelerators_win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

using Window::cAcceleratorList;
using Window::cMenu;

using UiTest::English;
using UiTest::Korean;

// Pointer-sized item data that a 32-bit field would cut.
constexpr ULONG_PTR kOpenData = static_cast<ULONG_PTR>(0x12345678u) * (sizeof(ULONG_PTR) > 4 ? 0x100 : 1) + 5;
constexpr UINT kUnknownCommand = 4242;

void SetData(HMENU menu, UINT command, ULONG_PTR data)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_DATA;
    info.dwItemData = data;
    ::SetMenuItemInfoW(menu, command, FALSE, &info);
}

// A menu bar as the resource gives it: the File popup titled by its identifier with Open, a
// separator, a command without a text, About, and a nested popup whose title is no identifier.
HMENU BuildMainMenu()
{
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu();
    HMENU nested = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, ID_FILE_OPEN, L"Open placeholder");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING, kUnknownCommand, L"Untranslated");
    ::AppendMenuW(file, MF_STRING, ID_APP_ABOUT, L"About");
    ::AppendMenuW(nested, MF_STRING, ID_FILE_OPEN, L"Nested open");
    ::AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(nested), L"NOT_AN_IDENTIFIER");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"ID_FILE");
    SetData(bar, ID_FILE_OPEN, kOpenData);
    return bar;
}

struct cItem
{
    std::u16string text;
    UINT type = 0;
    ULONG_PTR data = 0;
    HMENU subMenu = nullptr;
};

cItem ItemAt(HMENU menu, int position)
{
    wchar_t text[300] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = 300;
    cItem item;
    if (::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) {
        item.text = reinterpret_cast<const char16_t*>(text);
        item.type = info.fType;
        item.data = info.dwItemData;
        item.subMenu = info.hSubMenu;
    }
    return item;
}

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

class MenuTranslation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UiTest::EnsureToolkit();
        ASSERT_FALSE(English().empty());
        ASSERT_FALSE(Korean().empty());
        accelerators.LoadMainTable();
        accelerators.AppendExtraTable();
    }

    cAcceleratorList accelerators;
};

TEST_F(MenuTranslation, EnglishAndKorean)
{
    struct Case
    {
        const char* name;
        const std::u16string* current;
        const std::u16string* fallback;
        bool withAccelerators;
        const char16_t* title;
        const char16_t* open;
    } cases[] = {
        // English is current without a fallback table: its own "&" marks the mnemonic.
        {"English", &English(), nullptr, true, u"&File", u"&Open...\tCtrl+O"},
        {"English without shortcuts", &English(), nullptr, false, u"&File", u"&Open..."},
        // The English mnemonic is added in parentheses, ahead of a trailing "...".
        {"Korean", &Korean(), &English(), true, u"파일(&F)", u"열기(&O)...\tCtrl+O"},
        // Without a fallback table no mnemonic is added.
        {"Korean alone", &Korean(), nullptr, true, u"파일", u"열기...\tCtrl+O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cLanguage language;
        language.LoadIdNames();
        language.LoadText(c.current->c_str(), nullptr);
        language.LoadFallbackText(c.fallback != nullptr ? c.fallback->c_str() : nullptr);

        cMenu menu(BuildMainMenu(), true);
        menu.RetranslateMenu(language, c.withAccelerators ? &accelerators : nullptr);
        const cItem file = ItemAt(menu.GetHandle(), 0);
        EXPECT_EQ(Utf8(file.text), Utf8(c.title));
        ASSERT_NE(file.subMenu, nullptr);

        const cItem open = ItemAt(file.subMenu, 0);
        EXPECT_EQ(Utf8(open.text), Utf8(c.open));
        EXPECT_EQ(open.data, kOpenData) << "the item data is written back unchanged";
        EXPECT_EQ(ItemAt(file.subMenu, 1).type & MFT_SEPARATOR, UINT(MFT_SEPARATOR));
        // Commands and popups without a language text keep their texts.
        EXPECT_EQ(Utf8(ItemAt(file.subMenu, 2).text), "Untranslated");
        EXPECT_EQ(Utf8(ItemAt(file.subMenu, 3).text), "About");
        // A title that is no identifier stays; the popup's items are still translated.
        const cItem nested = ItemAt(file.subMenu, 4);
        EXPECT_EQ(Utf8(nested.text), "NOT_AN_IDENTIFIER");
        ASSERT_NE(nested.subMenu, nullptr);
        EXPECT_EQ(Utf8(ItemAt(nested.subMenu, 0).text), Utf8(c.open));
    }
}

TEST_F(MenuTranslation, TitlesNeedAReloadedMenu)
{
    cLanguage english;
    english.LoadIdNames();
    english.LoadText(English().c_str(), nullptr);
    cLanguage korean;
    korean.LoadIdNames();
    korean.LoadText(Korean().c_str(), nullptr);
    korean.LoadFallbackText(English().c_str());

    cMenu menu(BuildMainMenu(), true);
    menu.RetranslateMenu(english, &accelerators);
    ASSERT_EQ(Utf8(ItemAt(menu.GetHandle(), 0).text), "&File");
    // Translated again, the title "&File" names no identifier and stays; commands follow their ids.
    menu.RetranslateMenu(korean, &accelerators);
    const cItem file = ItemAt(menu.GetHandle(), 0);
    EXPECT_EQ(Utf8(file.text), "&File");
    EXPECT_EQ(Utf8(ItemAt(file.subMenu, 0).text), Utf8(u"열기(&O)...\tCtrl+O"));

    // A menu loaded again translates whole.
    cMenu reloaded(BuildMainMenu(), true);
    reloaded.RetranslateMenu(korean, &accelerators);
    EXPECT_EQ(Utf8(ItemAt(reloaded.GetHandle(), 0).text), Utf8(u"파일(&F)"));
}

TEST_F(MenuTranslation, AboutItemText)
{
    auto language = UiTest::UseLanguage(u"ID_APP_ABOUT \"정보...\"", u"ID_APP_ABOUT \"&About Kestrawindle...\"");
    cMenu menu(BuildMainMenu(), true);
    HMENU file = ItemAt(menu.GetHandle(), 0).subMenu;
    ASSERT_NE(file, nullptr);

    // The item is found in the popup; the text's first field gets the fallback's mnemonic and the
    // shortcut of command 307 (Ctrl+F1).
    EXPECT_TRUE(menu.SetAboutItemText(u"프로그램 정보...|설명", &accelerators));
    EXPECT_EQ(Utf8(ItemAt(file, 3).text), Utf8(u"프로그램 정보(&A)...\tCtrl+F1"));
    EXPECT_TRUE(menu.SetAboutItemText(u"정보", nullptr));
    EXPECT_EQ(Utf8(ItemAt(file, 3).text), Utf8(u"정보(&A)"));

    // A menu without the item.
    cMenu empty(::CreatePopupMenu(), true);
    ::AppendMenuW(empty.GetHandle(), MF_STRING, ID_FILE_OPEN, L"Open");
    EXPECT_FALSE(empty.SetAboutItemText(u"About", &accelerators));
    EXPECT_EQ(Utf8(ItemAt(empty.GetHandle(), 0).text), "Open");
}

// The bitmap an item shows (by position).
HBITMAP BitmapOf(HMENU menu, int position)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info.hbmpItem;
}

// GDI answers for a bitmap that has not been deleted.
bool Alive(HBITMAP bitmap)
{
    BITMAP info = {};
    return ::GetObjectW(bitmap, sizeof(info), &info) == int(sizeof(info));
}

TEST(MenuBitmap, ItemTakesACopyOfTheRectangle)
{
    UiTest::EnsureToolkit();
    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create32(16, 12));
    picture.Fill(0xFF0000FFu);
    picture.FillRect(cRect(4, 2, 8, 5), 0xFFFF0000u);

    cMenu menu(::CreatePopupMenu(), true);
    ::AppendMenuW(menu.GetHandle(), MF_STRING, ID_FILE_OPEN, L"Open");
    ::AppendMenuW(menu.GetHandle(), MF_STRING, ID_APP_ABOUT, L"About");

    auto bitmapOf = [&](int position) { return BitmapOf(menu.GetHandle(), position); };

    ASSERT_TRUE(menu.SetItemBitmap(0, picture, nullptr));
    HBITMAP whole = bitmapOf(0);
    ASSERT_NE(whole, nullptr);
    BITMAP info = {};
    ASSERT_EQ(::GetObjectW(whole, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 16);
    EXPECT_EQ(info.bmHeight, 12);
    HDC screen = ::GetDC(nullptr);
    EXPECT_EQ(info.bmBitsPixel, ::GetDeviceCaps(screen, BITSPIXEL));
    ::ReleaseDC(nullptr, screen);

    // A rectangle of the picture: the red block lands at the bitmap's origin.
    const cRect source(4, 2, 10, 6);
    ASSERT_TRUE(menu.SetItemBitmap(1, picture, &source));
    HBITMAP part = bitmapOf(1);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(::GetObjectW(part, sizeof(info), &info), int(sizeof(info)));
    EXPECT_EQ(info.bmWidth, 6);
    EXPECT_EQ(info.bmHeight, 4);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, part);
    EXPECT_EQ(::GetPixel(memory, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(memory, 3, 2), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(memory, 4, 0), RGB(0, 0, 255));
    EXPECT_EQ(::GetPixel(memory, 5, 3), RGB(0, 0, 255));
    ::SelectObject(memory, old);
    ::DeleteDC(memory);

    // Nothing changes when no bitmap can be made or the position holds no item.
    const cRect empty(3, 3, 3, 9);
    EXPECT_FALSE(menu.SetItemBitmap(0, picture, &empty));
    EXPECT_EQ(bitmapOf(0), whole);
    EXPECT_FALSE(menu.SetItemBitmap(0, Painter::cPicture(), nullptr));
    EXPECT_EQ(bitmapOf(0), whole);
    EXPECT_FALSE(menu.SetItemBitmap(7, picture, nullptr));
}

// A menu does not delete its items' bitmaps: the object that made them does, when an item's
// bitmap is replaced and when the object goes (after its menu).
TEST(MenuBitmap, TheMenuObjectDeletesTheBitmapsItMade)
{
    UiTest::EnsureToolkit();
    Painter::cPicture picture;
    ASSERT_TRUE(picture.Create32(8, 8));
    picture.Fill(0xFF00FF00u);

    HBITMAP first = nullptr, second = nullptr, other = nullptr;
    {
        cMenu menu(::CreatePopupMenu(), true);
        ::AppendMenuW(menu.GetHandle(), MF_STRING, ID_FILE_OPEN, L"Open");
        ::AppendMenuW(menu.GetHandle(), MF_STRING, ID_APP_ABOUT, L"About");
        ASSERT_TRUE(menu.SetItemBitmap(0, picture, nullptr));
        ASSERT_TRUE(menu.SetItemBitmap(1, picture, nullptr));
        first = BitmapOf(menu.GetHandle(), 0);
        other = BitmapOf(menu.GetHandle(), 1);
        ASSERT_TRUE(Alive(first));

        // Set twice on one item: only the second is left.
        ASSERT_TRUE(menu.SetItemBitmap(0, picture, nullptr));
        second = BitmapOf(menu.GetHandle(), 0);
        EXPECT_NE(second, first);
        EXPECT_FALSE(Alive(first));
        EXPECT_TRUE(Alive(second));
        EXPECT_TRUE(Alive(other));
        // A set that fails deletes nothing the menu shows.
        EXPECT_FALSE(menu.SetItemBitmap(7, picture, nullptr));
        EXPECT_TRUE(Alive(second));
    }
    EXPECT_FALSE(Alive(second));
    EXPECT_FALSE(Alive(other));

    // A borrowed menu outlives the object: its item lets go of the deleted bitmap. A bitmap the
    // object did not make is replaced but not deleted.
    HMENU borrowed = ::CreatePopupMenu();
    ::AppendMenuW(borrowed, MF_STRING, ID_FILE_OPEN, L"Open");
    HBITMAP foreign = ::CreateBitmap(8, 8, 1, 32, nullptr);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = foreign;
    ASSERT_TRUE(::SetMenuItemInfoW(borrowed, 0, TRUE, &info));
    {
        cMenu borrower(borrowed, false);
        ASSERT_TRUE(borrower.SetItemBitmap(0, picture, nullptr));
        first = BitmapOf(borrowed, 0);
        EXPECT_NE(first, foreign);
        EXPECT_TRUE(Alive(first));
    }
    EXPECT_TRUE(::IsMenu(borrowed));
    EXPECT_FALSE(Alive(first));
    EXPECT_EQ(BitmapOf(borrowed, 0), nullptr);
    EXPECT_TRUE(Alive(foreign));
    ::DestroyMenu(borrowed);
    ::DeleteObject(foreign);
}

TEST(MenuHandle, OwningMenuDestroysItsHandle)
{
    HMENU owned = ::CreatePopupMenu();
    HMENU borrowed = ::CreatePopupMenu();
    {
        cMenu owner(owned, true);
        cMenu borrower(borrowed, false);
        EXPECT_TRUE(owner.OwnsHandle());
        EXPECT_FALSE(borrower.OwnsHandle());
    }
    EXPECT_FALSE(::IsMenu(owned));
    EXPECT_TRUE(::IsMenu(borrowed));
    ::DestroyMenu(borrowed);
}

TEST(AcceleratorHandle, HoldsTheMainTable)
{
    HACCEL handle = Window::CreateMainAcceleratorHandle();
    ASSERT_NE(handle, nullptr);
    ACCEL records[Window::kMainAcceleratorCount + 4] = {};
    ASSERT_EQ(::CopyAcceleratorTableW(handle, records, Window::kMainAcceleratorCount + 4),
              Window::kMainAcceleratorCount);
    for (int32_t i = 0; i < Window::kMainAcceleratorCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].fVirt & 0x1D, Window::kMainAccelerators[i].flags);
        EXPECT_EQ(records[i].key, Window::kMainAccelerators[i].key);
        EXPECT_EQ(records[i].cmd, Window::kMainAccelerators[i].command);
    }
    Window::DestroyAcceleratorHandle(handle);
    EXPECT_EQ(handle, nullptr);
    Window::DestroyAcceleratorHandle(handle);  // an unset handle is left alone
}

}  // namespace
