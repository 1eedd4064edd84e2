#include "window/Menu_win.h"

namespace Window
{

cMenu::~cMenu()
{
    if (m_owns && m_menu != nullptr)
        ::DestroyMenu(m_menu);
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
