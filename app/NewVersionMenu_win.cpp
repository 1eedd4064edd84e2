/*
 * Adds to a window's menu bar a popup announcing a newer version, and gives one of the bar's
 * popups the updates command. The popup's item carries kNewVersionMark in its item data, and
 * HoldsNewVersionPopup looks for that mark, so a bar that already holds the popup is left as it
 * is.
 */
#include "app/NewVersionMenu_win.h"

#include <cstdint>

#include "base/IdNamesIds.h"
#include "base/WideString.h"
#include "resources/ResourceIds.h"
#include "window/LanguageText.h"

namespace {

// Marks the popup's item on the menu bar, so that it is added once.
constexpr ULONG_PTR kNewVersionMark = ID_UPDATE_AVAILABLE;

// Reads each top-level item's data by position; an item whose query fails counts as unmarked.
bool HoldsNewVersionPopup(HMENU menu)
{
    const int32_t count = ::GetMenuItemCount(menu);
    for (int32_t position = 0; position < count; ++position) {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        if (::GetMenuItemInfoW(menu, UINT(position), TRUE, &info) && info.dwItemData == kNewVersionMark)
            return true;
    }
    return false;
}

// The whole text of the id, empty when there is none.
Container::cWideString TextOf(int32_t id)
{
    const char16_t* text = Window::LanguageText(id);
    return Container::cWideString(text != nullptr ? text : u"");
}

}  // namespace

void AddNewVersionMenu(HMENU menu)
{
    if (menu == nullptr || HoldsNewVersionPopup(menu))
        return;
    HMENU popup = ::CreatePopupMenu();
    if (popup == nullptr)
        return;
    const Container::cWideString title = TextOf(IDS_NEW_VERSION_AVAILABLE);
    // Until AppendMenuW succeeds the popup belongs to no menu, so a failed append destroys it
    // here; after success the bar owns it.
    if (!::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), Container::ToWin32(title.GetText()))) {
        ::DestroyMenu(popup);
        return;
    }
    // The popup was just appended as the last item, at count - 1, and the mark written there is
    // what a later call finds.
    MENUITEMINFOW mark = {};
    mark.cbSize = sizeof(mark);
    mark.fMask = MIIM_DATA;
    mark.dwItemData = kNewVersionMark;
    ::SetMenuItemInfoW(menu, UINT(::GetMenuItemCount(menu) - 1), TRUE, &mark);

    MENUITEMINFOW first = {};
    first.cbSize = sizeof(first);
    first.fMask = MIIM_FTYPE;
    const bool bitmapFirst = ::GetMenuItemInfoW(menu, 0, TRUE, &first) && (first.fType & MFT_BITMAP) != 0;
    HMENU target = ::GetSubMenu(menu, bitmapFirst ? 4 : 3);
    if (target == nullptr)
        return;
    Container::cWideString updates = TextOf(ID_HELP_UPDATES);
    Container::cWideString item;
    updates.Left(item, updates.FindChar(u'|'));
    ::AppendMenuW(target, MF_STRING, ID_HELP_UPDATES, Container::ToWin32(item.GetText()));
}
