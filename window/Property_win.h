#pragma once
// Property rows (Windows builds only): small layout objects, with no window of their own, that put
// a language-text label and one control side by side on a page. A row on a property panel joins
// the panel's row list and stacks below the visible rows listed before it; on any other page it
// starts at the client's top until its owner lays it out with SetRect.
//
// The rows' windows are children of the page and go with it; a row neither creates nor destroys
// its page.

#include "window/Button_win.h"
#include "window/NumberEditBox_win.h"
#include "window/Static_win.h"

#include <cstdint>
#include <vector>

namespace Window
{

class cPropertyPanel;
class cSlider;

class cProperty
{
public:
    cProperty() = default;
    // Leaves the row list of the panel that lists it.
    virtual ~cProperty();

    cProperty(const cProperty&) = delete;
    cProperty& operator=(const cProperty&) = delete;

    virtual bool IsVisible() const;
    virtual void Show(bool show);
    // Lays the row out in the rectangle (the page's client coordinates).
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // The panel whose row list holds this row, or null.
    cPropertyPanel* owner = nullptr;
    // Rows below this one (not owned).
    std::vector<cProperty*> children;
    int32_t rowHeight = 16;
};

// The root of a property tree.
class cRootProperty : public cProperty
{
};

class cLabeledProperty : public cProperty
{
public:
    // The label's visibility; true while there is no label.
    bool IsVisible() const override;
    void Show(bool show) override;
    // The label goes from left to right, ItemHeight high, centred in [top, bottom].
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    cStatic& GetLabel() { return m_label; }
    uint16_t GetLabelId() const { return m_labelId; }

protected:
    // The common start of a row's creation: the row height from the skin, the row joining a
    // property panel's list, and the label (a right-aligned static with the id's language caption
    // and the id as control id, in part 0) unless the id is 0 or 0xFFFF. Returns the row's
    // rectangle in the page's client coordinates.
    cRect BeginCreate(uint16_t labelId, cWindow* page);

    cStatic m_label;
    uint16_t m_labelId = 0;
};

// A label and a number box with its spin button and slider.
class cNumberProperty : public cLabeledProperty
{
public:
    // The number box in the value part (part 1 of 3) with the control id; false when the box could
    // not be made.
    bool Create(uint16_t labelId, int32_t controlId, cWindow* page);

    // The label, the box, its spin button and its slider together.
    void Show(bool show) override;
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    cNumberEditBox& GetNumberBox() { return m_box; }
    // The box's slider (a sibling of the box), or null.
    cSlider* GetSlider() const { return m_slider; }

private:
    cNumberEditBox m_box;
    cSlider* m_slider = nullptr;
};

// A reset button with an empty label part.
class cButtonProperty : public cLabeledProperty
{
public:
    // The push button IDC_RESET with its language caption in parts 1 and 2 of 3.
    bool Create(cWindow* page);

    void Show(bool show) override;
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    cButton& GetButton() { return m_button; }

private:
    cButton m_button;
};

}  // namespace Window
