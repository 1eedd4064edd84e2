#pragma once
// A menu handle (Windows builds only), owned or borrowed, and the update of its items' states
// by a window before the menu opens.

#include "window/Window_win.h"

#include <cstdint>

namespace Window
{

class cMenu
{
public:
    // Holds the handle; owns: destroyed with this object.
    explicit cMenu(HMENU menu = nullptr, bool owns = false) : m_menu(menu), m_owns(owns) {}
    virtual ~cMenu();

    cMenu(const cMenu&) = delete;
    cMenu& operator=(const cMenu&) = delete;

    HMENU GetHandle() const { return m_menu; }
    bool OwnsHandle() const { return m_owns; }

    // Asks the window for the state of every item whose id is above 0 (separators and popups
    // are left), through OnUpdateCommandUI with a modifier for that item.
    void UpdateMenuUI(cWindow& window);

    // Sets the state of the menu item of one command.
    class cModifier : public cControlModifier
    {
    public:
        cModifier(int32_t id, HMENU menu) : cControlModifier(id), m_menu(menu) {}

        // A menu item is always shown.
        void Show(bool show) override;
        // Enabled, or grayed.
        void Enable(bool enable) override;
        void Check(bool check) override;
        // Sets or clears the item's radio mark.
        void SetRadio(bool radio) override;

    private:
        HMENU m_menu;
    };

private:
    HMENU m_menu;
    bool m_owns;
};

}  // namespace Window
