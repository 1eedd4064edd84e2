/*
 * Builds and drives the tool-button strip on Windows. cButtonSet::Load turns a definition into
 * buttons and one image strip, and nests sets for drop-down lists. Layout, hit tests, rectangles,
 * child placement, tool tips and painting each copy the buttons into a plain item list and run
 * cToolLayoutWalk over it, so they share one geometry. Mouse handlers track hot and pressed
 * indices, capture the mouse while a button is held and send WM_COMMAND to the command receiver on
 * release. A timer or a right click opens a popup menu built from a button's nested set.
 */
#include "window/ToolWindow_win.h"

#include "base/Module.h"
#include "base/ToolkitGlobals.h"
#include "base/WideString.h"
#include "base/WinApp.h"
#include "painter/DC_win.h"
#include "painter/FontInfo.h"
#include "painter/PictureDC_win.h"
#include "skin/DrawState.h"
#include "skin/ItemRecords.h"
#include "skin/Skin_win.h"
#include "window/AcceleratorList.h"
#include "window/LanguageText.h"
#include "window/Menu_win.h"
#include "window/ShortcutText.h"
#include "window/ToolTip_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace Window
{

namespace
{

// Loads a bitmap resource from the resource module, else from the program itself, and tells
// whether it is stored with 32 bits per pixel.
bool LoadStrip(int32_t id, Painter::cPicture& picture, bool& is32)
{
    // The fallback module lives on this frame; module points either at it or at the application's
    // resource module, so it is only used before returning.
    Application::cModule own;
    const Application::cModule* module = &own;
    if (Application::cWinApp* application = GetToolkitGlobals().application)
        module = &application->FindResourceModule(RT_BITMAP, id);
    else
        own.Attach(GetToolkitGlobals().instance, false);
    if (module->GetHandle() == nullptr || !module->LoadBitmapResource(picture, id))
        return false;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    // The bit depth is the little-endian 16-bit value at bytes 14 and 15; size >= 16 keeps both
    // reads inside the locked data. A failed lock gives false but still counts as a loaded strip.
    is32 = module->LockBitmapResource(id, bytes, size) && size >= 16 && (bytes[14] | bytes[15] << 8) == 32;
    return true;
}

// The caption of a text id as the skin draws it: the text before the first "|" without mnemonic
// markers; empty when there is none.
Container::cWideString Caption(int32_t textId)
{
    Container::cWideString caption;
    if (textId != 0)
        LanguageTextNoMnemonic(textId, caption);
    return caption;
}

// A system colour (0x00BBGGRR) as an opaque picture colour.
uint32_t OpaqueFromSystem(COLORREF colour)
{
    // COLORREF keeps red in the low byte, so the channels are swapped and alpha is set. For
    // example, 0x00102030 (R 0x30, G 0x20, B 0x10) becomes 0xFF302010.
    return 0xFF000000u | (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) |
           uint32_t(GetBValue(colour));
}

}  // namespace

// ---- Buttons and button sets.

cToolWindow::cButton::~cButton() = default;
cToolWindow::cButton::cButton(cButton&&) noexcept = default;
cToolWindow::cButton& cToolWindow::cButton::operator=(cButton&&) noexcept = default;

// Clears first, so a failed load leaves an empty set rather than old buttons paired with a new
// strip.
bool cToolWindow::cButtonSet::Load(const cDefinition& definition)
{
    buttons.clear();
    strip.Free();
    strip32 = false;
    if (!LoadStrip(definition.bitmapId, strip, strip32))
        return false;
    buttonWidth = definition.buttonWidth;
    // Every image in the strip is as tall as the strip itself.
    buttonHeight = strip.GetHeight();
    marginX = definition.marginX;
    marginY = definition.marginY;

    const Skin::cSkin* skin = GetToolkitGlobals().skin;
    // Only commands take strip images, and they take them in definition order, so separators and
    // spacers do not use a slot. Buttons 0, 1 and 3 around a separator at 2 get images 0, 1 and 2.
    int32_t nextImage = 0;
    buttons.reserve(definition.count);
    for (uint32_t i = 0; i < definition.count; ++i) {
        cButton button;
        // Items take precedence over commands. With both null, every command stays 0 and each
        // entry becomes a separator.
        if (definition.items != nullptr) {
            button.command = definition.items[i].command;
            button.textId = definition.items[i].textId;
        } else if (definition.commands != nullptr) {
            button.command = definition.commands[i];
        }
        if (button.command > 0) {
            int32_t captionWidth = 0;
            if (button.textId != 0 && skin != nullptr)
                captionWidth = skin->GetNormalFontInfo().MeasureText(Caption(button.textId)).GetWidth() + marginX;
            button.width = buttonWidth + captionWidth;
            button.height = buttonHeight;
            button.image = nextImage++;
        } else {
            // Separators and spacers get a 2 x 2 size and keep image -1.
            button.width = 2;
            button.height = 2;
        }
        if (definition.items != nullptr && definition.items[i].subDefinition != nullptr) {
            button.dropDown = std::make_unique<cButtonSet>();
            // The nested set loads its own strip. If that fails, the whole set is emptied, so a
            // caller never sees a partly built menu tree.
            if (!button.dropDown->Load(*definition.items[i].subDefinition)) {
                buttons.clear();
                strip.Free();
                return false;
            }
        }
        buttons.push_back(std::move(button));
    }
    return true;
}

// ---- The modifier.

void cToolWindow::cModifier::Show(bool show)
{
    // An unknown command gives FindButton -1, GetButton then returns null, and the call does
    // nothing.
    m_window.ShowButton(m_window.FindButton(GetId()), show);
}

void cToolWindow::cModifier::Enable(bool enable)
{
    m_window.EnableButton(m_window.FindButton(GetId()), enable);
}

void cToolWindow::cModifier::Check(bool check)
{
    m_window.CheckButton(m_window.FindButton(GetId()), check);
}

void cToolWindow::cModifier::SetRadio(bool radio)
{
    // A radio state is shown as the checked flag.
    m_window.CheckButton(m_window.FindButton(GetId()), radio);
}

// ---- The window.

cToolWindow::cToolWindow() = default;
cToolWindow::~cToolWindow() = default;

const char16_t* cToolWindow::GetClassName() const
{
    return u"ToolWindow";
}

const cToolWindow::cButton* cToolWindow::GetButton(int32_t index) const
{
    // Returning null for -1 lets callers pass m_hot, m_pressed or a FindButton result without
    // checking first.
    return index >= 0 && index < GetButtonCount() ? &m_set.buttons[static_cast<size_t>(index)] : nullptr;
}

cToolWindow::cButton* cToolWindow::GetButton(int32_t index)
{
    return index >= 0 && index < GetButtonCount() ? &m_set.buttons[static_cast<size_t>(index)] : nullptr;
}

bool cToolWindow::SetDefinition(const cDefinition* definition)
{
    // A null definition skips Load, so the buttons are cleared here instead.
    const bool loaded = definition != nullptr && m_set.Load(*definition);
    if (!loaded)
        m_set.buttons.clear();
    // Old indices may name buttons that no longer exist, so hot and pressed are reset.
    m_hot = m_pressed = -1;
    if (GetHandle() != nullptr)
        Invalidate(false);
    return loaded;
}

int32_t cToolWindow::FindButton(int32_t command) const
{
    // With duplicate commands the first index wins.
    for (int32_t i = 0; i < GetButtonCount(); ++i)
        if (m_set.buttons[static_cast<size_t>(i)].command == command)
            return i;
    return -1;
}

std::vector<cToolLayoutItem> cToolWindow::LayoutItems() const
{
    std::vector<cToolLayoutItem> items;
    items.reserve(m_set.buttons.size());
    for (const cButton& b : m_set.buttons)
        items.push_back({b.flags, b.width, b.height, b.command});
    return items;
}

cToolLayoutView cToolWindow::LayoutView(const std::vector<cToolLayoutItem>& items) const
{
    cToolLayoutView view;
    // The span only refers to items; the vector must stay alive for as long as the view is used.
    view.items = items;
    view.itemsPerLine = itemsPerLine;
    view.padX = padX;
    view.padY = padY;
    view.marginX = margins[0];
    view.marginY = margins[1];
    // Without a window the style is 0, so the orientation bit and the wrapping bit are both clear.
    view.style = GetHandle() != nullptr ? static_cast<uint32_t>(::GetWindowLongPtrW(GetHandle(), GWL_STYLE)) : 0;
    return view;
}

cRect cToolWindow::ClientRect() const
{
    RECT client{};
    if (GetHandle() != nullptr)
        ::GetClientRect(GetHandle(), &client);
    return ToRect(client);
}

int32_t cToolWindow::HitTest(int32_t x, int32_t y) const
{
    const std::vector<cToolLayoutItem> items = LayoutItems();
    const cToolLayoutView view = LayoutView(items);
    cToolLayoutWalk walk;
    // The walk skips hidden items, so a hidden button never matches a point.
    for (walk.Start(view, (view.style & 0x1) != 0, ClientRect()); !walk.Done(); walk.Next())
        if (walk.Rect().ContainsXY(x, y))
            return walk.Index();
    return -1;
}

cRect cToolWindow::GetButtonRect(int32_t index) const
{
    const std::vector<cToolLayoutItem> items = LayoutItems();
    const cToolLayoutView view = LayoutView(items);
    cToolLayoutWalk walk;
    for (walk.Start(view, (view.style & 0x1) != 0, ClientRect()); !walk.Done(); walk.Next())
        if (walk.Index() == index)
            return walk.Rect();
    // A hidden or out-of-range index is never reached by the walk and gives an empty rectangle.
    return cRect();
}

int32_t cToolWindow::EnabledButtonAt(int32_t x, int32_t y) const
{
    const int32_t index = HitTest(x, y);
    const cButton* button = GetButton(index);
    // Separators, spacers and disabled buttons are not hot or pressable.
    return button != nullptr && button->IsButton() && !(button->flags & cButton::kDisabled) ? index : -1;
}

void cToolWindow::InvalidateButton(int32_t index)
{
    // -1 is accepted as a no-op, so handlers can invalidate an old hot index that may be empty.
    if (GetHandle() == nullptr || index < 0)
        return;
    const cRect r = GetButtonRect(index);
    const RECT rect = ToRECT(r);
    ::InvalidateRect(GetHandle(), &rect, FALSE);
}

void cToolWindow::ShowButton(int32_t index, bool show)
{
    cButton* button = GetButton(index);
    // Returns when the state already matches, which avoids a relayout.
    if (button == nullptr || ((button->flags & cButton::kHidden) == 0) == show)
        return;
    if (show)
        button->flags &= ~cButton::kHidden;
    else
        button->flags |= cButton::kHidden;
    // SW_SHOWNA shows the child control without activating it.
    if (button->child != nullptr && button->child->GetHandle() != nullptr)
        ::ShowWindow(button->child->GetHandle(), show ? SW_SHOWNA : SW_HIDE);
    // Hiding or showing an item moves every later item, so the layout, child positions and tool
    // rectangles are all recomputed.
    RecalcLayout();
    if (GetHandle() != nullptr)
        Invalidate(false);
}

void cToolWindow::CheckButton(int32_t index, bool check)
{
    cButton* button = GetButton(index);
    if (button == nullptr || ((button->flags & cButton::kChecked) != 0) == check)
        return;
    // The earlier check guarantees the state differs, so toggling with XOR sets it to the
    // requested value.
    button->flags ^= cButton::kChecked;
    InvalidateButton(index);
}

void cToolWindow::EnableButton(int32_t index, bool enable)
{
    cButton* button = GetButton(index);
    if (button == nullptr || ((button->flags & cButton::kDisabled) == 0) == enable)
        return;
    button->flags ^= cButton::kDisabled;
    InvalidateButton(index);
}

void cToolWindow::UpdateCommandUI(cWindow& target)
{
    for (int32_t i = 0; i < GetButtonCount(); ++i) {
        const int32_t command = m_set.buttons[static_cast<size_t>(i)].command;
        // Separators are skipped; every other command gets a modifier that finds its button again
        // through FindButton.
        if (command == 0)
            continue;
        cModifier modifier(command, *this);
        target.OnUpdateCommandUI(modifier);
    }
}

void cToolWindow::SetToolTip(cToolTip* toolTip)
{
    m_toolTip = toolTip;
    // Tools are registered right away when both windows exist; otherwise this happens at the next
    // relayout.
    RefreshTools();
}

void cToolWindow::RefreshTools()
{
    if (m_toolTip == nullptr || m_toolTip->GetHandle() == nullptr || GetHandle() == nullptr)
        return;
    const std::vector<cToolLayoutItem> items = LayoutItems();
    const cToolLayoutView view = LayoutView(items);
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetToolkitGlobals().instance);
    // Tool hinst prefers the application's resource module when it has a handle.
    if (Application::cWinApp* application = GetToolkitGlobals().application)
        if (application->GetResourceModule().GetHandle() != nullptr)
            instance = reinterpret_cast<HINSTANCE>(application->GetResourceModule().GetHandle());
    cToolLayoutWalk walk;
    for (walk.Start(view, (view.style & 0x1) != 0, ClientRect()); !walk.Done(); walk.Next()) {
        const cToolLayoutItem& item = walk.Item();
        if (item.command <= 0)
            continue;
        const cRect& r = walk.Rect();
        TOOLINFOW tool{};
        tool.cbSize = sizeof(TOOLINFOW);
        tool.hwnd = GetHandle();
        // A tool is identified by the button index. The existing tool is looked up first, so a
        // relayout updates its rectangle instead of adding a duplicate.
        tool.uId = static_cast<UINT_PTR>(walk.Index());
        if (m_toolTip->GetToolInfo(tool)) {
            tool.rect = RECT{r.left, r.top, r.right, r.bottom};
            // lParam carries the command; OnNotify reads it back when the tip asks for its text.
            tool.lParam = static_cast<LPARAM>(item.command);
            ::SendMessageW(m_toolTip->GetHandle(), TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
            continue;
        }
        tool = TOOLINFOW{};
        tool.cbSize = sizeof(TOOLINFOW);
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = GetHandle();
        tool.uId = static_cast<UINT_PTR>(walk.Index());
        tool.rect = RECT{r.left, r.top, r.right, r.bottom};
        tool.hinst = instance;
        // No text is stored: LPSTR_TEXTCALLBACKW makes the tool tip send TTN_GETDISPINFOW each
        // time, so the text follows the current language and accelerators.
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        tool.lParam = static_cast<LPARAM>(item.command);
        ::SendMessageW(m_toolTip->GetHandle(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void cToolWindow::RecalcLayout()
{
    const std::vector<cToolLayoutItem> items = LayoutItems();
    const cToolLayoutView view = LayoutView(items);
    cToolLayoutWalk walk;
    for (walk.Start(view, (view.style & 0x1) != 0, ClientRect()); !walk.Done(); walk.Next()) {
        cWindow* child = m_set.buttons[static_cast<size_t>(walk.Index())].child;
        if (child != nullptr && child->GetHandle() != nullptr) {
            const cRect& r = walk.Rect();
            // Child controls are placed over their button's slot; hidden items are not visited, so
            // their children keep their last position.
            child->MoveTo(r.left, r.top, r.right, r.bottom);
        }
    }
    RefreshTools();
}

cWindow* cToolWindow::CommandReceiver() const
{
    // An explicit target wins, then the target a parent forwards to, then the parent itself.
    if (commandTarget != nullptr)
        return commandTarget;
    cWindow* parent = GetParentObject();
    if (parent == nullptr)
        return nullptr;
    if (cWindow* forwarded = parent->GetCommandTarget())
        return forwarded;
    return parent;
}

void cToolWindow::SendButtonCommand(int32_t command)
{
    cWindow* receiver = CommandReceiver();
    if (receiver == nullptr || receiver->GetHandle() == nullptr)
        return;
    ::SendMessageW(receiver->GetHandle(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
}

void cToolWindow::ShowDropDown(int32_t index)
{
    const cButton* button = GetButton(index);
    if (button == nullptr || button->dropDown == nullptr || GetHandle() == nullptr)
        return;
    const cButtonSet& set = *button->dropDown;
    cMenu menu(::CreatePopupMenu(), true);
    if (menu.GetHandle() == nullptr)
        return;
    const uint32_t menuColour = OpaqueFromSystem(::GetSysColor(COLOR_MENU));
    for (size_t i = 0; i < set.buttons.size(); ++i) {
        const cButton& entry = set.buttons[i];
        // Commands below 1, meaning separators and spacers, become menu separators.
        if (entry.command < 1) {
            ::AppendMenuW(menu.GetHandle(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        ::AppendMenuW(menu.GetHandle(), MF_STRING, static_cast<UINT_PTR>(entry.command), L"");
        // The entry's image laid on the menu colour.
        Painter::cPicture image;
        // Each menu image is the entry's strip cell laid over the menu colour. Image 3 with a
        // 16-pixel width takes strip columns 48 to 64.
        if (entry.image >= 0 && set.buttonWidth > 0 && image.Create32(set.buttonWidth, set.buttonHeight)) {
            image.Fill(menuColour);
            const int32_t left = entry.image * set.buttonWidth;
            image.Composite(0, 0, set.strip, cRect(left, 0, left + set.buttonWidth, set.buttonHeight));
            menu.SetItemBitmap(static_cast<int32_t>(i), image, nullptr);
        }
    }
    // Strings are appended empty; the language retranslation runs after every entry exists.
    if (const cLanguage* language = GetToolkitGlobals().language)
        menu.RetranslateMenu(*language, accelerators);

    const cRect r = GetButtonRect(index);
    // The menu opens at the button's top-right corner, converted to screen coordinates.
    POINT at{r.right, r.top};
    ::ClientToScreen(GetHandle(), &at);
    cWindow* receiver = CommandReceiver();
    // Without TPM_RETURNCMD, a chosen entry is sent as WM_COMMAND to owner, so the command reaches
    // the receiver when it has a window.
    HWND owner = receiver != nullptr && receiver->GetHandle() != nullptr ? receiver->GetHandle() : GetHandle();
    ::TrackPopupMenu(menu.GetHandle(), TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr);
    // The menu took the mouse capture, so the press that opened it gets no release: it ends here,
    // or the button would stay drawn pressed.
    if (::GetCapture() != GetHandle() && m_pressed >= 0) {
        InvalidateButton(m_pressed);
        m_hot = m_pressed = -1;
    }
}

// ---- Messages.

int32_t cToolWindow::OnCreate(CREATESTRUCTW* create)
{
    // The base class runs first; a negative result aborts creation before any buttons are loaded.
    const int32_t result = cWindow::OnCreate(create);
    if (result < 0)
        return result;
    const auto* definition = create != nullptr ? static_cast<const cDefinition*>(create->lpCreateParams) : nullptr;
    // A definition whose strip cannot be loaded leaves no buttons and fails the creation.
    if (!SetDefinition(definition))
        return -1;
    // This runs only after a successful SetDefinition, so definition is not null. The definition's
    // margins become the button padding.
    padX = definition->marginX;
    padY = definition->marginY;
    m_leaveTracking = false;
    return result;
}

bool cToolWindow::OnCommand(int32_t id, int32_t code, cWindow* sender)
{
    if (sender != nullptr) {
        // Commands from child controls in slots are passed to the parent's handler instead of
        // being handled here.
        if (cWindow* parent = GetParentObject())
            return parent->OnCommand(id, code, sender);
    }
    return cWindow::OnCommand(id, code, sender);
}

bool cToolWindow::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header != nullptr && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        // This is the command stored in the tool's lParam by RefreshTools.
        const int32_t command = static_cast<int32_t>(info->lParam);
        if (const char16_t* text = LanguageText(command)) {
            char16_t buffer[kToolTipTextCapacity] = {};
            const cAcceleratorEntry* entry = accelerators != nullptr ? accelerators->Find(command) : nullptr;
            // The tool tip text is composed from the language text and the accelerator entry for
            // the command, if there is one.
            ToolTipText(buffer, text, entry);
            static_assert(sizeof(info->szText) >= sizeof(buffer));
            std::memcpy(info->szText, buffer, sizeof(buffer));
            info->lpszText = info->szText;
        }
        // The notification is consumed even when the command has no text, so the tip is left
        // empty.
        return true;
    }
    return cWindow::OnNotify(header, result);
}

void cToolWindow::OnSize(int32_t type, int32_t width, int32_t height)
{
    cWindow::OnSize(type, width, height);
    // A new size can move items, so slots, children and tool rectangles are recomputed.
    RecalcLayout();
}

bool cToolWindow::OnEraseBkgnd(GDI::cDC&)
{
    // Returning true skips erasing, because RenderClient fills the whole client area itself.
    return true;
}

bool cToolWindow::OnPaint()
{
    PaintRendered();
    return true;
}

void cToolWindow::OnMouseLeave()
{
    // The leave notice is one-shot, so the next move must ask for it again.
    m_leaveTracking = false;
    InvalidateButton(m_hot);
    m_hot = -1;
}

void cToolWindow::OnMouseMove(uint32_t, int32_t x, int32_t y)
{
    const int32_t old = m_hot;
    if (::GetCapture() != GetHandle()) {
        // Without capture, only enabled command buttons light up.
        m_hot = EnabledButtonAt(x, y);
        if (!m_leaveTracking)
            m_leaveTracking = TrackMouseLeave();
    } else {
        const POINT point{x, y};
        const bool inside = ClientRect().ContainsXY(x, y) && ChildFromPoint(point) == nullptr;
        // While the mouse is captured, any item under the pointer counts, except over child
        // windows or outside the client area. The held button then draws pressed only while hot
        // equals pressed.
        m_hot = inside ? HitTest(x, y) : -1;
    }
    // Only the two affected slots are redrawn, and only on change.
    if (m_hot != old) {
        InvalidateButton(old);
        InvalidateButton(m_hot);
    }
}

void cToolWindow::OnLButtonDown(uint32_t, int32_t x, int32_t y)
{
    if (!ClientRect().ContainsXY(x, y))
        return;
    const int32_t index = EnabledButtonAt(x, y);
    if (index < 0)
        return;
    m_hot = m_pressed = index;
    InvalidateButton(index);
    ::SetCapture(GetHandle());
    const cButton& button = m_set.buttons[static_cast<size_t>(index)];
    // Holding a drop-down button starts a 300 ms timer. If the timer fires before release, OnTimer
    // opens the menu; a quick click just sends the command.
    if (button.dropDown != nullptr && m_dropDownTimer == 0) {
        m_waitingIndex = index;
        m_waitingCommand = button.command;
        m_dropDownTimer = ::SetTimer(GetHandle(), kDropDownTimer, kDropDownDelayMs, nullptr);
    }
}

void cToolWindow::OnLButtonUp(uint32_t, int32_t x, int32_t y)
{
    if (::GetCapture() != GetHandle())
        return;
    ::ReleaseCapture();
    if (m_dropDownTimer != 0)
        ::KillTimer(GetHandle(), kDropDownTimer);
    // Clearing the waiting state also turns a WM_TIMER that is already queued into a no-op,
    // through OnTimer's wasRunning check.
    m_dropDownTimer = 0;
    m_waitingIndex = -1;
    m_waitingCommand = 0;
    if (ClientRect().ContainsXY(x, y)) {
        m_hot = HitTest(x, y);
        const cButton* button = GetButton(m_hot);
        // The command is sent only when the release is over the same button that was pressed.
        if (m_hot == m_pressed && button != nullptr && button->command > 0)
            SendButtonCommand(button->command);
    }
    if (GetHandle() != nullptr)
        Invalidate(false);
    m_hot = m_pressed = -1;
}

void cToolWindow::OnRButtonDown(uint32_t, int32_t x, int32_t y)
{
    const int32_t index = EnabledButtonAt(x, y);
    // A right click opens a drop-down at once, with no timer.
    if (index >= 0 && m_set.buttons[static_cast<size_t>(index)].dropDown != nullptr)
        ShowDropDown(index);
}

bool cToolWindow::OnTimer(UINT_PTR id, LPARAM procedure)
{
    if (id != kDropDownTimer)
        return cWindow::OnTimer(id, procedure);
    ::KillTimer(GetHandle(), kDropDownTimer);
    const bool wasRunning = m_dropDownTimer != 0;
    m_dropDownTimer = 0;
    const int32_t index = m_waitingIndex;
    const int32_t command = m_waitingCommand;
    m_waitingIndex = -1;
    m_waitingCommand = 0;
    // Skips the menu when release or another path has already cancelled the wait.
    if (wasRunning && command != 0)
        ShowDropDown(index);
    return true;
}

// ---- Painting.

bool cToolWindow::RenderClient(GDI::cPictureDC& target)
{
    Skin::cSkin* skin = GetSkin();
    if (skin == nullptr)
        return false;
    const cRect client(0, 0, target.GetBuffer().GetWidth(), target.GetBuffer().GetHeight());
    // The skin paints the whole buffer first, which is why OnEraseBkgnd can skip erasing.
    skin->FillToolWindow(target, client);

    const std::vector<cToolLayoutItem> items = LayoutItems();
    const cToolLayoutView view = LayoutView(items);
    const bool horizontal = (view.style & 0x1) != 0;
    cToolLayoutWalk walk;
    for (walk.Start(view, horizontal, ClientRect()); !walk.Done(); walk.Next()) {
        const int32_t index = walk.Index();
        const cButton& button = m_set.buttons[static_cast<size_t>(index)];
        const cRect& slot = walk.Rect();
        Skin::cToolItem item;
        item.target = &target;
        item.rect = slot;
        // Separators and spacers are drawn as non-button items in the walk's orientation.
        if (!button.IsButton()) {
            item.button = false;
            item.horizontal = horizontal;
            skin->DrawToolButton(item);
            continue;
        }
        // The picture button covers the image part of the slot; a caption fills the rest.
        item.rect =
            cRect(slot.left, slot.top, std::min(slot.right, slot.left + m_set.buttonWidth + 2 * padX), slot.bottom);
        const Container::cWideString caption = Caption(button.textId);
        Skin::cDrawState& state = item.state;
        // Precedence is disabled, then pressed (both hot and pressed), then hot; otherwise the
        // default state is kept.
        if (button.flags & cButton::kDisabled)
            state.state = Skin::cDrawState::Disabled;
        else if (index == m_hot && index == m_pressed)
            state.state = Skin::cDrawState::Pressed;
        else if (index == m_hot)
            state.state = Skin::cDrawState::Hot;
        const bool checked = (button.flags & cButton::kChecked) != 0;
        state.checked = checked ? 1 : 0;
        state.flags = Skin::cDrawState::Borderless | (checked ? uint32_t(Skin::cDrawState::KindToggle) : 0u);
        state.text = caption.GetText();
        item.showCaption = button.textId != 0;
        item.captionRect = cRect(item.rect.right, slot.top, slot.right, slot.bottom);
        if (button.dropDown != nullptr) {
            // A 4 x 4 mark ending 1 pixel inside the slot's bottom-right corner.
            item.dropDown = true;
            // With a slot's right edge at 58 and bottom at 24, the mark is (53, 19, 57, 23).
            item.dropRect = cRect(slot.right - 5, slot.bottom - 5, slot.right - 1, slot.bottom - 1);
        }
        item.picture = &m_set.strip;
        const int32_t left = button.image * m_set.buttonWidth;
        item.sourceRect = cRect(left, 0, left + m_set.buttonWidth, m_set.buttonHeight);
        skin->DrawToolButton(item);
    }
    // Runs once after every item has been drawn.
    skin->DrawToolSeparator();
    return true;
}

}  // namespace Window
