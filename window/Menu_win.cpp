#include "window/Menu_win.h"

#include "base/IdNamesIds.h"
#include "base/Language.h"
#include "base/ToolkitGlobals.h"
#include "painter/DC_win.h"
#include "painter/Picture.h"
#include "window/AcceleratorList.h"
#include "window/LanguageText.h"
#include "window/ShortcutText.h"

#include <algorithm>

namespace Window
{
namespace
{

// The longest popup title read as an identifier name.
constexpr int32_t kTitleCapacity = 256;

int32_t CaptionLength(const char16_t* text)
{
    int32_t n = 0;
    while (text[n] != 0 && text[n] != u'|')
        ++n;
    return n;
}

// An item's text: the caption of the language text (before its first "|") with the mnemonic
// letter of the fallback text's caption put in when a fallback text exists, then a tab and the
// shortcut when the list has an entry for the id.
void BuildItemText(Container::cWideString& out, const char16_t* text, const char16_t* fallback, int32_t id,
                   const cAcceleratorList* accelerators)
{
    const int32_t n = CaptionLength(text);
    if (fallback != nullptr)
        InsertMnemonic(out, text, n, GetMnemonicLetter(fallback, CaptionLength(fallback)));
    else
        out.AssignN(text, n);
    const cAcceleratorEntry* entry = accelerators != nullptr ? accelerators->Find(id) : nullptr;
    if (entry != nullptr) {
        char16_t shortcut[kMenuShortcutCapacity];
        ShortcutText(shortcut, kMenuShortcutCapacity, *entry);
        out.AppendChar(u'\t');
        out.Append(shortcut);
    }
}

using cBitmapList = std::vector<std::unique_ptr<GDI::cBitmap>>;

cBitmapList::iterator FindBitmap(cBitmapList& bitmaps, HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return bitmaps.end();
    return std::find_if(bitmaps.begin(), bitmaps.end(),
                        [bitmap](const std::unique_ptr<GDI::cBitmap>& held) { return held->Get() == bitmap; });
}

}  // namespace

cMenu::~cMenu()
{
    if (m_owns && m_menu != nullptr) {
        ::DestroyMenu(m_menu);
    } else if (!m_bitmaps.empty()) {
        // The borrowed menu lives on: its items must not keep handles that are deleted below.
        const int count = ::GetMenuItemCount(m_menu);
        for (int position = 0; position < count; ++position) {
            MENUITEMINFOW info = {};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_BITMAP;
            if (!::GetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info) ||
                FindBitmap(m_bitmaps, info.hbmpItem) == m_bitmaps.end())
                continue;
            info.hbmpItem = nullptr;
            ::SetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info);
        }
    }
    // The bitmaps go with the members, after the menu that showed them.
}

void cMenu::RetranslateMenu(const cLanguage& language, const cAcceleratorList* accelerators)
{
    const int count = ::GetMenuItemCount(m_menu);
    for (int position = 0; position < count; ++position) {
        // The item data is read with the rest so that writing the item back keeps it.
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_DATA;
        // An item that cannot be read is left as it is: writing it back would replace its type
        // and data by unset fields.
        if (!::GetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info))
            continue;

        int32_t textId = 0;
        if (info.hSubMenu != nullptr) {
            cMenu(info.hSubMenu, false).RetranslateMenu(language, accelerators);
            // A popup's title names the identifier of its text.
            wchar_t title[kTitleCapacity + 1] = {};
            MENUITEMINFOW text = {};
            text.cbSize = sizeof(text);
            text.fMask = MIIM_STRING;
            text.dwTypeData = title;
            text.cch = kTitleCapacity + 1;
            if (!::GetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &text))
                continue;
            textId = language.GetId(reinterpret_cast<const char16_t*>(title));
        } else if ((info.fType & MFT_SEPARATOR) == 0) {
            textId = static_cast<int32_t>(info.wID);
        }
        if (textId < 0)
            continue;

        const char16_t* text = language.GetText(textId);
        if (text == nullptr) {
            info.fMask = MIIM_FTYPE | MIIM_DATA;
            ::SetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info);
            continue;
        }
        Container::cWideString itemText;
        BuildItemText(itemText, text, language.GetFallbackText(textId), textId, accelerators);
        info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_DATA;
        info.dwTypeData = const_cast<wchar_t*>(Container::ToWin32(itemText.GetBuffer()));
        ::SetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info);
    }
}

bool cMenu::SetAboutItemText(const char16_t* text, const cAcceleratorList* accelerators)
{
    int32_t id = 0;
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID;
    if (::GetMenuItemInfoW(m_menu, ID_APP_ABOUT, FALSE, &info) && (info.fType & MFT_SEPARATOR) == 0 &&
        info.wID != 0) {
        id = static_cast<int32_t>(info.wID);
        if (id < 0)
            return false;
    }

    const cLanguage* language = GetToolkitGlobals().language;
    const char16_t* fallback = language != nullptr ? language->GetFallbackText(id) : nullptr;
    Container::cWideString itemText;
    BuildItemText(itemText, text != nullptr ? text : u"", fallback, id, accelerators);

    MENUITEMINFOW write = {};
    write.cbSize = sizeof(write);
    write.fMask = MIIM_STRING;
    write.dwTypeData = const_cast<wchar_t*>(Container::ToWin32(itemText.GetBuffer()));
    return ::SetMenuItemInfoW(m_menu, ID_APP_ABOUT, FALSE, &write) != FALSE;
}

bool cMenu::SetItemBitmap(int32_t position, const Painter::cPicture& picture, const cRect* source)
{
    const cRect rect = source != nullptr ? *source : picture.GetRect();
    const int32_t width = rect.GetWidth(), height = rect.GetHeight();
    if (picture.IsEmpty() || width <= 0 || height <= 0)
        return false;

    // A bitmap of the screen's format, filled through a memory context.
    auto bitmap = std::make_unique<GDI::cBitmap>();
    {
        const GDI::cWindowDC screen(nullptr);
        if (screen.GetHandle() == nullptr)
            return false;
        GDI::cDC memory(::CreateCompatibleDC(screen.GetHandle()));
        const int bits = ::GetDeviceCaps(screen.GetHandle(), BITSPIXEL) * ::GetDeviceCaps(screen.GetHandle(), PLANES);
        if (memory.GetHandle() == nullptr)
            return false;
        bitmap->Reset(::CreateBitmap(width, height, 1, static_cast<UINT>(bits), nullptr));
        if (bitmap->IsNull())
            return false;
        GDI::cSelectObject select(memory.GetHandle(), bitmap->Get());
        memory.DrawPicture(0, 0, picture, rect);
    }

    // The picture the item shows now: when this object made it, nothing shows it once replaced.
    MENUITEMINFOW current = {};
    current.cbSize = sizeof(current);
    current.fMask = MIIM_BITMAP;
    const HBITMAP previous =
        ::GetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &current) ? current.hbmpItem : nullptr;

    // Held before the item gets it, so that a bitmap an item shows is always held.
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = bitmap->Get();
    m_bitmaps.push_back(std::move(bitmap));
    if (!::SetMenuItemInfoW(m_menu, static_cast<UINT>(position), TRUE, &info)) {
        m_bitmaps.pop_back();
        return false;
    }
    const auto replaced = FindBitmap(m_bitmaps, previous);
    if (replaced != m_bitmaps.end())
        m_bitmaps.erase(replaced);
    return true;
}

void cMenu::UpdateMenuUI(cWindow& window)
{
    const int count = ::GetMenuItemCount(m_menu);
    for (int position = 0; position < count; ++position) {
        // A popup answers -1 and a separator 0.
        const int32_t id = static_cast<int32_t>(::GetMenuItemID(m_menu, position));
        if (id <= 0)
            continue;
        cModifier modifier(id, m_menu);
        window.OnUpdateCommandUI(modifier);
    }
}

void cMenu::cModifier::Show(bool)
{
}

void cMenu::cModifier::Enable(bool enable)
{
    ::EnableMenuItem(m_menu, static_cast<UINT>(GetId()), MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void cMenu::cModifier::Check(bool check)
{
    ::CheckMenuItem(m_menu, static_cast<UINT>(GetId()), MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
}

void cMenu::cModifier::SetRadio(bool radio)
{
    const UINT id = static_cast<UINT>(GetId());
    // Over the range of the one item: checking another id clears the item's mark.
    ::CheckMenuRadioItem(m_menu, id, id, radio ? id : 0, MF_BYCOMMAND);
}

}  // namespace Window
