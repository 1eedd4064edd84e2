#pragma once
// The toolkit's owner-painted tree (Windows builds only): indented rows that expand and collapse,
// single or multiple selection, marks in state boxes, an optional column header, a grid layout in
// which a group's leaves are tiles, and dragging of the selected top-level items with a
// translucent drag image. Every event goes to the parent window as WM_NOTIFY with a record that
// starts with a real NMHDR. The layout and selection rules are in window/TreeRules.h.

#include "painter/GdiObject_win.h"
#include "window/DragTracker_win.h"
#include "window/HeaderWindow_win.h"
#include "window/PopupNameEditBox_win.h"
#include "window/ScrollWnd_win.h"
#include "window/TreeRules.h"

#include <commctrl.h>

#include <cstdint>
#include <vector>

namespace Painter
{
class cPictureList;
}

namespace Window
{

// The base of the tree; it adds nothing to the scroll window.
class cTreeBaseWindow : public cScrollWnd
{
};

class cTreeWindow : public cTreeBaseWindow
{
public:
    using cItem = cTreeItem;

    // Notification codes (NMHDR code).
    static constexpr int32_t TreeNotifyImageWanted = 0;
    static constexpr int32_t TreeNotifyActivate = 1;
    static constexpr int32_t TreeNotifyMarkChanged = 2;
    static constexpr int32_t TreeNotifySelectedChanged = 3;
    static constexpr int32_t TreeNotifySelectionCleared = 5;
    static constexpr int32_t TreeNotifyClicked = 6;
    static constexpr int32_t TreeNotifyExpandedChanged = 7;
    static constexpr int32_t TreeNotifyBeginDrag = 9;
    static constexpr int32_t TreeNotifyDrop = 11;

    // The record of every notification but the drop. For the image-wanted notification the owner
    // clears bit 2 of mask once it has set the item's image index.
    struct cNotify
    {
        NMHDR header;
        cItem* item;
        uint32_t mask;
    };
    // The drop record: a copy of the dragged items, valid while the notification is sent.
    struct cDropNotify
    {
        NMHDR header;
        std::vector<cItem*> items;
        cItem* target;  // null: after the last row
        bool into;      // true: into the target group; false: before the target
    };

    // The translucent window that follows the cursor during a drag.
    class cPopupDragImageWnd : public cWindow
    {
    public:
        ~cPopupDragImageWnd() override;
        bool OnPaint() override;
        // A dark frame round a light fill, drawn only while there is a drop target.
        bool RenderClient(GDI::cPictureDC& target) override;

        cTreeWindow* tree = nullptr;
        std::vector<cItem*> items;  // not owned
        cItem* target = nullptr;
        bool into = false;
    };

    cTreeWindow();
    ~cTreeWindow() override;

    // ---- Operations derived trees may replace.
    // The tree does not sort.
    virtual void Sort(int32_t column, bool descending);
    // The row's rectangles; with a DC the text is measured first and its width cached in the item.
    virtual int32_t GetItemRects(cTreeItemRects* rects, const cTreeRowIterator& row, HDC dc);
    virtual void DrawItem(GDI::cPictureDC& dc, cItem* item, const cTreeRowIterator& row);
    virtual void DrawItemImage(GDI::cDC& dc, cItem* item, const cTreeRowIterator& row, const cRect& image);
    // Heard for every item DeleteChildren deletes, before it goes.
    virtual void OnDeleteItem(cItem* item);

    // ---- Items.
    cItem* GetRoot() { return &m_root; }
    // A new top-level item with image 0; callers run UpdateDocumentSize.
    cItem* AddItem(const char16_t* text);
    // Deletes the item's children; every pointer the tree keeps into them is cleared.
    void DeleteChildren(cItem* item);
    // Takes one item with its children out of the tree and deletes it; every pointer the tree keeps into them is
    // cleared. False, nothing deleted, for the root or an item the tree does not hold. Callers run
    // UpdateDocumentSize.
    bool DeleteItem(cItem* item);
    cItem* GetCurrentItem() const { return m_current; }
    void SetCurrentItem(cItem* item) { m_current = item; }

    // ---- Selection, marks and expansion.
    void SelectItem(cItem* item);
    void SelectItemEx(cItem* item, bool extend, bool toggle);
    void SelectBetween(cItem* anchor, cItem* item, bool toggle);
    void DeselectAll();
    void DeselectAllNotify();
    void MarkItem(cItem* item, bool extend, bool toggle);
    void ClearMarks();
    void SetExpanded(cItem* item, bool expand);
    void Expand(cItem* item, bool expand);
    void GetSelectedItems(std::vector<cItem*>& items) const;
    cItem* FindParent(cItem* item) const;

    // ---- Geometry.
    // The row at a document point.
    bool HitTest(int32_t x, int32_t y, cTreeHit* hit) const;
    void EnsureVisible(cItem* item);
    void UpdateDocumentSize();
    // Adds the tree as a tool of the tooltip control; the text is asked for when shown.
    void RegisterToolTip(cWindow* toolTip);
    void CreateHeader();
    void InvalidateItem(cItem* item);
    cHeaderWindow& GetHeader() { return m_header; }
    // The walk's sizes and view as they are now.
    cTreeMetrics GetMetrics() const;
    // A client point in document coordinates.
    cPoint ClientToDocument(int32_t x, int32_t y) const;

    // ---- Drag state (for owners and tests).
    int32_t GetDragState() const { return m_dragState; }
    cItem* GetDropTarget() const { return m_dropTarget; }
    bool IsDropInto() const { return m_dropInto; }
    const cTreeHit& GetHoverHit() const { return m_hover; }
    const cTreeHit& GetPressedHit() const { return m_pressed; }
    cItem* GetPendingItem() const { return m_pendingItem; }
    cPopupDragImageWnd& GetDragImageWindow() { return m_dragImage; }

    // ---- Overridden operations.
    const char16_t* GetClassName() const override;
    void OnAttach(uint32_t style) override;
    void RecalcLayout() override;
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    HFONT GetFont() override;
    // The bold form of GetFont: the skin's bold font, or a bold copy of the font the tree was given.
    HFONT GetBoldFont();
    void SetFont(HFONT font, bool redraw) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;
    void GetClientArea(cRect* rect) const override;
    // Steps of painting into the view rectangle's place of a client-sized picture.
    bool RenderClient(GDI::cPictureDC& target) override;

    // ---- Sizes the owner sets directly.
    int32_t textHeight = 16;
    int32_t leafRowHeight = 20;
    int32_t groupRowHeight = 20;
    int32_t measureHeight = 20;
    int32_t iconWidth = 16;
    int32_t iconHeight = 16;
    int32_t tileImageWidth = 64;
    int32_t tileImageHeight = 64;
    int32_t tileWidth = 68;
    int32_t tileHeight = 68;
    Painter::cPictureList* pictureList = nullptr;  // not owned
    HIMAGELIST imageList = nullptr;                // not owned

private:
    uint32_t Style() const;
    // Sends a notification about an item; nothing when the parent has no toolkit object.
    LRESULT Notify(int32_t code, cItem* item);
    void NotifySelected(cItem* item, uint32_t oldFlags);
    // The font on the window's DC: text and row heights.
    void MeasureFont();
    // Paints the tree into a picture of the view's size.
    void PaintView(GDI::cPictureDC& picture);
    void StartTracking(const cTreeHit& hit, const cPoint& point, bool pendingClick);
    void DragMove(const cPoint& point);
    void EndDrag(uint32_t keys, const cPoint& point);
    void ShowDragImage();
    cTreeItemSlots Slots();
    // Before an item is deleted: the owner hears of it and every pointer the tree keeps to it is cleared.
    void ForgetItem(cItem* doomed, const cTreeItemSlots& slots);

    HFONT m_font = nullptr;  // given with WM_SETFONT; the sender keeps ownership
    GDI::cFont m_boldFont;   // the bold copy of m_font
    cDragTracker m_tracker;
    cItem m_root;
    int32_t m_documentWidth = 0;
    cHeaderWindow m_header;
    cPopupNameEditBox m_editor;
    int32_t m_dragState = 0;
    cTreeHit m_pressed;
    cItem* m_dropTarget = nullptr;
    bool m_dropInto = false;
    bool m_leaveRequested = false;
    cTreeHit m_hover;
    cWindow* m_toolTip = nullptr;
    cItem* m_current = nullptr;
    cItem* m_pendingItem = nullptr;
    bool m_pendingClick = false;
    cPopupDragImageWnd m_dragImage;
    int32_t m_sortColumn = -1;
    bool m_sortDescending = false;
};

}  // namespace Window
