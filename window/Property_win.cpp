/*
 * Creates and lays out the rows of a property panel. BeginCreate takes the row height from the
 * skin, stacks the row below the panel's visible rows, registers it in the panel's row list and
 * makes the right-aligned label in the first third. Number and button rows then build their
 * controls in the later parts, and SetRect re-places the label and controls through the layout
 * rules. A row removes itself from its owner's list when it is destroyed.
 */
#include "window/Property_win.h"

#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"
#include "window/NumberEditBoxRules.h"
#include "window/PropertyPanel_win.h"
#include "window/PropertyRules.h"
#include "window/Slider_win.h"

#include <algorithm>

namespace Window
{

namespace
{

constexpr uint32_t kNumberBoxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
// Spin button, slider, and a slider that stays where it is when the box moves: the row places it.
constexpr uint32_t kNumberBoxOptions = NumberEditSpin | NumberEditSlider | NumberEditSliderFixed;
constexpr uint32_t kResetButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Uses the page's skin when it has one, otherwise the toolkit-wide skin, which may also be null.
Skin::cSkin* SkinOf(const cWindow* page)
{
    if (page != nullptr && page->GetSkin() != nullptr)
        return page->GetSkin();
    return GetToolkitGlobals().skin;
}

// Falls back to 16 when no skin is found at all.
int32_t ItemHeightOf(const cWindow* page)
{
    const Skin::cSkin* skin = SkinOf(page);
    return skin != nullptr ? skin->GetItemHeight() : 16;
}

void PlaceWindow(HWND window, const cRect& rect)
{
    if (window != nullptr)
        ::MoveWindow(window, rect.left, rect.top, rect.GetWidth(), rect.GetHeight(), TRUE);
}

}  // namespace

// ---- cProperty.

cProperty::~cProperty()
{
    // Erases every occurrence of this row, so the owner's list drops the destroyed row.
    if (owner != nullptr) {
        std::vector<cProperty*>& rows = owner->rows;
        rows.erase(std::remove(rows.begin(), rows.end(), this), rows.end());
    }
}

bool cProperty::IsVisible() const
{
    // A bare row counts as visible and has nothing to show or place.
    return true;
}

void cProperty::Show(bool)
{
}

void cProperty::SetRect(int32_t, int32_t, int32_t, int32_t)
{
}

// ---- cLabeledProperty.

bool cLabeledProperty::IsVisible() const
{
    // A row without a label window counts as visible, so PropertyRowTop still gives it space.
    return m_label.GetHandle() == nullptr || m_label.IsVisible();
}

void cLabeledProperty::Show(bool show)
{
    if (m_label.GetHandle() != nullptr)
        m_label.Show(show);
}

void cLabeledProperty::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (m_label.GetHandle() == nullptr)
        return;
    // The label height comes from the skin of the label's parent, and PropertyLabelRect centres
    // the label vertically in the row.
    PlaceWindow(m_label.GetHandle(), PropertyLabelRect(left, top, right, bottom, ItemHeightOf(m_label.GetParentObject())));
}

cRect cLabeledProperty::BeginCreate(uint16_t labelId, cWindow* page)
{
    // The row height is the item height plus the 4-pixel gap, for example 16 + 4 = 20 with no
    // skin.
    rowHeight = ItemHeightOf(page) + 4;
    m_labelId = labelId;
    RECT client{};
    if (page != nullptr && page->GetHandle() != nullptr)
        ::GetClientRect(page->GetHandle(), &client);
    int32_t top = client.top;
    // Only a cPropertyPanel stacks rows. On any other page, the row starts at the client top and
    // is not registered.
    if (cPropertyPanel* panel = dynamic_cast<cPropertyPanel*>(page)) {
        // Below the visible rows the panel lists already.
        std::vector<cPropertyRowState> before;
        for (const cProperty* row : panel->rows)
            before.push_back({row->rowHeight, row->IsVisible()});
        // For example, two visible rows of height 20 and one hidden row give top = client.top + 2
        // * (20 + 4) = client.top + 48.
        top = PropertyRowTop(client.top, before);
        // The owner is set so that the destructor can remove the row again.
        owner = panel;
        panel->rows.push_back(this);
    }
    const cRect row(client.left, top, client.right, top + rowHeight);
    // Ids 0 and 0xFFFF make no label.
    if (labelId != 0 && labelId != 0xFFFF) {
        Container::cWideString caption;
        if (!LanguageCaption(labelId, caption))
            caption.Free();
        // The label goes in part 0, the first third of the row.
        const cRect part = PropertyPartRect(row, 0, 1);
        const cRect label = PropertyLabelRect(part.left, part.top, part.right, part.bottom, ItemHeightOf(page));
        m_label.Create(0, caption.GetText(), WS_CHILD | WS_VISIBLE | SS_RIGHT, label.left, label.top, label.right,
                       label.bottom, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(labelId)), nullptr);
    }
    return row;
}

// ---- cNumberProperty.

bool cNumberProperty::Create(uint16_t labelId, int32_t controlId, cWindow* page)
{
    if (page == nullptr || page->GetHandle() == nullptr)
        return false;
    const cRect row = BeginCreate(labelId, page);
    // The box starts in the middle third; SetRect later narrows it and moves the slider.
    const cRect part = PropertyPartRect(row, 1, 1);
    if (!m_box.Create(kNumberBoxStyle, kNumberBoxOptions, part.left, part.top, part.right, part.bottom, page,
                      controlId))
        return false;
    // The box made its slider beside itself, as a child of the page; the row places it.
    m_slider = nullptr;
    // The slider is found among the page's children as the one whose buddy is this box. m_slider
    // stays null if none matches.
    for (HWND child = ::GetWindow(page->GetHandle(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        cSlider* slider = dynamic_cast<cSlider*>(cWindow::FromHandle(child));
        if (slider != nullptr && slider->buddy == &m_box) {
            m_slider = slider;
            break;
        }
    }
    return true;
}

void cNumberProperty::Show(bool show)
{
    cLabeledProperty::Show(show);
    if (m_box.GetHandle() != nullptr)
        m_box.Show(show ? SW_SHOWNA : SW_HIDE);
}

void cNumberProperty::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // For example, a row 0..308 with a 17-pixel scroll width gives d = 300 and w = 100: the label
    // spans 0..100, the edit 104..187, and the slider sits at 208, 100 wide.
    const cNumberPropertyLayout layout =
        NumberPropertyLayout(left, top, right, bottom, ::GetSystemMetrics(SM_CXVSCROLL));
    cLabeledProperty::SetRect(layout.labelLeft, top, layout.labelRight, bottom);
    // The box's spin button follows the box by itself.
    PlaceWindow(m_box.GetHandle(), layout.edit);
    // When no slider was found, only the label and the edit are placed.
    if (m_slider != nullptr)
        PlaceWindow(m_slider->GetHandle(), layout.slider);
}

// ---- cButtonProperty.

bool cButtonProperty::Create(cWindow* page)
{
    if (page == nullptr || page->GetHandle() == nullptr)
        return false;
    const cRect row = BeginCreate(0, page);
    // The button spans parts 1 and 2, the last two thirds of the row.
    const cRect part = PropertyPartRect(row, 1, 2);
    return m_button.CreateWithCaption(kResetButtonStyle, part.left, part.top, part.right, part.bottom, page,
                                      IDC_RESET);
}

void cButtonProperty::Show(bool show)
{
    cLabeledProperty::Show(show);
    if (m_button.GetHandle() != nullptr)
        m_button.Show(show);
}

void cButtonProperty::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // For example, a row 0..308 gives b' = 300: the label spans 0..100 and the button sits at 104,
    // 204 wide.
    const cButtonPropertyLayout layout = ButtonPropertyLayout(left, top, right, bottom);
    cLabeledProperty::SetRect(layout.labelLeft, top, layout.labelRight, bottom);
    PlaceWindow(m_button.GetHandle(), layout.button);
}

}  // namespace Window
