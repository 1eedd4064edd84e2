#pragma once
// A menu handle (Windows builds only), owned or borrowed: its translation into the display
// language with mnemonics and shortcut texts, item pictures, and the update of its items' states
// by a window before the menu opens.

#include "painter/GdiObject_win.h"
#include "window/Window_win.h"

#include <cstdint>
#include <memory>
#include <vector>

class cLanguage;
namespace Painter
{
class cPicture;
}

namespace Window
{

class cAcceleratorList;

class cMenu
{
public:
    // Holds the handle; owns: destroyed with this object.
    explicit cMenu(HMENU menu = nullptr, bool owns = false) : m_menu(menu), m_owns(owns) {}
    // Destroys an owned menu, then deletes the item bitmaps this object made (a menu does not
    // delete its items' bitmaps). A borrowed menu first loses the pictures that still show them.
    virtual ~cMenu();

    cMenu(const cMenu&) = delete;
    cMenu& operator=(const cMenu&) = delete;

    HMENU GetHandle() const { return m_menu; }
    bool OwnsHandle() const { return m_owns; }

    // Translates every item, popups recursively. A popup's title is its identifier name (as menu
    // resources give it) looked up in the language's identifier map; a command's text is its
    // command's. The new text is the language text before its first "|", with the fallback
    // text's mnemonic letter put in and, when the list holds a shortcut for the id, a tab and the
    // shortcut text. An identifier the map does not know leaves the item; an id without a text
    // keeps the item's text. Once translated, popup titles are no longer identifier names: to
    // translate into another language, load the menu again.
    void RetranslateMenu(const cLanguage& language, const cAcceleratorList* accelerators);

    // Sets the text of the About item (ID_APP_ABOUT) to the text before its first "|", with the
    // mnemonic of the toolkit language's fallback text for the item's id and its shortcut. Returns
    // whether the text was set.
    bool SetAboutItemText(const char16_t* text, const cAcceleratorList* accelerators);

    // Copies source (the whole picture when null) of the picture into a new bitmap of the
    // screen's format and gives it to the item at the position. The bitmap belongs to this object
    // and lives as long as it does; a bitmap of its own that the item showed before is deleted.
    // False, with nothing changed, when the bitmap cannot be made or the item cannot be set.
    bool SetItemBitmap(int32_t position, const Painter::cPicture& picture, const cRect* source);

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
    // The item bitmaps made by SetItemBitmap that an item may still show.
    std::vector<std::unique_ptr<GDI::cBitmap>> m_bitmaps;
};

}  // namespace Window
