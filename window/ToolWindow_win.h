#pragma once
// The tool-button strip (Windows builds only): a window of class "ToolWindow" that lays out the
// buttons a definition record describes, paints them through the skin with images from one bitmap
// strip and optional captions from the language table, sends their commands, opens the drop-down
// menus of buttons with a sub-list, registers a tool tip per button and takes the buttons' shown,
// enabled and checked states from the command-update mechanism. Every use of a button rectangle
// runs the one layout walk (cToolLayoutWalk), so painting, hit tests and tool tips agree.

#include "base/Rect.h"
#include "painter/Picture.h"
#include "window/ToolWindowRules.h"
#include "window/Window_win.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Window
{

class cAcceleratorList;
class cToolTip;

class cToolWindow : public cWindow
{
public:
    struct cDefinition;

    // One entry of a definition with its caption and drop-down list.
    struct cDefinitionItem
    {
        int32_t command = 0;  // > 0 a button, 0 a separator, -1 a spacer
        int32_t textId = 0;   // language id of the caption, 0 none
        const cDefinition* subDefinition = nullptr;
    };

    // What a tool window shows; given as the window's creation parameter or to SetDefinition.
    struct cDefinition
    {
        int32_t bitmapId = 0;                    // the image strip
        int32_t buttonWidth = 0;                 // one image's width in the strip
        const int32_t* commands = nullptr;       // used when items is null
        const cDefinitionItem* items = nullptr;  // may be null
        uint32_t count = 0;
        int32_t marginX = 0;
        int32_t marginY = 0;
    };

    class cButtonSet;

    class cButton
    {
    public:
        static constexpr uint32_t kHidden = 0x1;
        static constexpr uint32_t kChecked = 0x2;
        static constexpr uint32_t kDisabled = 0x4;

        cButton() = default;
        // Defined where the drop-down's class is complete.
        virtual ~cButton();
        cButton(cButton&&) noexcept;
        cButton& operator=(cButton&&) noexcept;

        bool IsButton() const { return command > 0; }

        uint32_t flags = 0;
        int32_t width = 0;
        int32_t height = 0;
        int32_t command = 0;  // > 0 a button, 0 a separator, -1 a spacer
        int32_t image = -1;   // the place in the strip, -1 for separators and spacers
        int32_t textId = 0;
        std::unique_ptr<cButtonSet> dropDown;
        cWindow* child = nullptr;  // a control in the button's slot, not owned
    };

    // The buttons of a tool window or of one drop-down list, with their image strip.
    class cButtonSet
    {
    public:
        // Replaces the buttons with those of the definition; false when a strip cannot be loaded
        // (the set is then empty).
        bool Load(const cDefinition& definition);

        std::vector<cButton> buttons;
        Painter::cPicture strip;
        bool strip32 = false;  // the strip is a 32-bit bitmap
        int32_t buttonWidth = 0;
        int32_t buttonHeight = 0;
        int32_t marginX = 0;
        int32_t marginY = 0;
    };

    // The command-update modifier of one command's button.
    class cModifier : public cControlModifier
    {
    public:
        cModifier(int32_t id, cToolWindow& window) : cControlModifier(id), m_window(window) {}
        void Show(bool show) override;
        void Enable(bool enable) override;
        void Check(bool check) override;
        void SetRadio(bool radio) override;

    private:
        cToolWindow& m_window;
    };

    static constexpr UINT_PTR kDropDownTimer = 200;
    static constexpr UINT kDropDownDelayMs = 300;

    cToolWindow();
    ~cToolWindow() override;
    cToolWindow(const cToolWindow&) = delete;
    cToolWindow& operator=(const cToolWindow&) = delete;

    // Loads the buttons; hot and pressed become -1. False when the image strip cannot be loaded.
    bool SetDefinition(const cDefinition* definition);

    int32_t GetButtonCount() const { return static_cast<int32_t>(m_set.buttons.size()); }
    const cButton* GetButton(int32_t index) const;
    cButton* GetButton(int32_t index);
    const cButtonSet& GetButtonSet() const { return m_set; }
    int32_t GetHotButton() const { return m_hot; }
    int32_t GetPressedButton() const { return m_pressed; }

    // The index of the button with the command, or -1.
    int32_t FindButton(int32_t command) const;
    // The laid-out item holding the client point, or -1.
    int32_t HitTest(int32_t x, int32_t y) const;
    // The laid-out rectangle of the item; empty when the item is not laid out.
    cRect GetButtonRect(int32_t index) const;
    // The plain view of the items that the layout walk reads; items must outlive it.
    cToolLayoutView LayoutView(const std::vector<cToolLayoutItem>& items) const;
    std::vector<cToolLayoutItem> LayoutItems() const;

    void ShowButton(int32_t index, bool show);
    void CheckButton(int32_t index, bool check);
    void EnableButton(int32_t index, bool enable);
    // Asks the target for the state of every button with a command.
    void UpdateCommandUI(cWindow& target);

    virtual void SetToolTip(cToolTip* toolTip);

    cWindow* commandTarget = nullptr;          // not owned
    cAcceleratorList* accelerators = nullptr;  // for shortcut texts, not owned
    int32_t margins[4] = {2, 2, 2, 2};         // the layout uses the first two
    int32_t itemsPerLine = 1;
    int32_t padX = 2;
    int32_t padY = 2;

    void RecalcLayout() override;
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    const char16_t* GetClassName() const override;
    int32_t OnCreate(CREATESTRUCTW* create) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    bool RenderClient(GDI::cPictureDC& target) override;

private:
    cRect ClientRect() const;
    // An enabled button with a command under the point, or -1.
    int32_t EnabledButtonAt(int32_t x, int32_t y) const;
    void InvalidateButton(int32_t index);
    // Where the buttons' commands go: the target, else the parent's object, else the target that
    // a forwarding parent (a control bar) names.
    cWindow* CommandReceiver() const;
    void SendButtonCommand(int32_t command);
    void ShowDropDown(int32_t index);
    void RefreshTools();

    cToolTip* m_toolTip = nullptr;  // not owned
    cButtonSet m_set;
    int32_t m_hot = -1;
    int32_t m_pressed = -1;
    bool m_leaveTracking = false;
    UINT_PTR m_dropDownTimer = 0;
    int32_t m_waitingIndex = -1;
    int32_t m_waitingCommand = 0;
};

}  // namespace Window
