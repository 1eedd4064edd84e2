#pragma once
// The toolkit's owner-painted item view (Windows builds only): a scrollable list of items with a
// main text, column texts, an image, a selected and a checked state, shown as icons in a wrapping
// grid, as a small-icon list in a wrapping grid, or as a report with a column header. The view
// mode and the options are read from the window style each time. What the user does is told to
// the notify target (else the parent) as WM_NOTIFY carrying a cNotifyInfo record.
//
// Geometry, selection, sorting, navigation and type-ahead are computed by window/ListBoxRules.h;
// this class repaints and notifies from their results.

#include "base/WideString.h"
#include "window/DragTracker_win.h"
#include "window/HeaderWindow_win.h"
#include "window/ListBoxRules.h"
#include "window/PopupNameEditBox_win.h"
#include "window/ScrollWnd_win.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace GDI
{
class cDC;
class cPictureDC;
}  // namespace GDI
namespace Painter
{
class cPicture;
class cRenderContext;
}  // namespace Painter

namespace Window
{

class cListBox : public cScrollWnd
{
public:
    // Notification codes (cNotifyInfo::header.code).
    enum NotifyCode : int32_t {
        NotifyActivate = 0,
        NotifyDoubleClick = 1,
        NotifyCurrentChanged = 2,
        NotifyCheckToggled = 3,
        NotifyImageWanted = 4,
        NotifySelectionChanged = 6,
        NotifyBeginDrag = 7,
        NotifyThumbnailWanted = 10,
        NotifyCustomDraw = 11,
        NotifyInsertDrop = 12
    };
    // What a tracked press does (cDragTracker::extra).
    enum TrackKind : int32_t {
        TrackWait = 0,    // only keeps the capture until the release
        TrackBand = 1,    // rubber-band selection
        TrackItem = 2,    // held on an item: a possible drag
        TrackInsert = 3,  // reordering drag with an insertion mark
        TrackHot = 4      // hot tracking until the release (client coordinates)
    };
    // Type-ahead ends 1000 ms after its first character.
    static constexpr UINT_PTR kTypeAheadTimer = 55;
    // A press becomes a drag at this distance in pixels.
    static constexpr int32_t kDragDistance = 5;

    class cItem
    {
    public:
        cItem() = default;
        virtual ~cItem();
        cItem(const cItem&) = delete;
        cItem& operator=(const cItem&) = delete;

        // Column 0 is the main text; column k >= 1 grows the column texts with empty ones up to k.
        void SetText(int32_t column, const char16_t* value);
        // The text of a column: 0 the main text, k >= 1 column text k; null when the item has fewer.
        const Container::cWideString* GetColumnText(int32_t column) const;

        Container::cWideString text;
        HICON icon = nullptr;  // owned; drawn instead of any image
        int32_t imageIndex = -1;
        Painter::cPicture* thumbnail = nullptr;  // not owned
        int32_t thumbnailIndex = -1;
        uint32_t userValue = 0;
        uint32_t flags = 0;                                                // ListBoxItemFlag bits
        std::vector<std::unique_ptr<Container::cWideString>> columnTexts;  // entry k holds column k + 1
    };

    using cItemRects = cListItemRects;

    // The record of every notification; starts with a real NMHDR.
    struct cNotifyInfo
    {
        NMHDR header{};
        int32_t index = -1;
        cItem* item = nullptr;
        wchar_t* text = nullptr;
        bool isExplicit = false;  // the user pressed a button, Enter or Space
        int32_t how = 0;          // 1 left button, 2 right button, else the key or character
    };
    // The record of NotifyCustomDraw.
    struct cCustomDrawInfo
    {
        NMHDR header{};
        int32_t index = -1;
        GDI::cDC* dc = nullptr;
        Painter::cRenderContext* context = nullptr;
        cItem* item = nullptr;
        cItemRects* rects = nullptr;
    };
    // Holds an image list's handle; owners point the list at one of theirs.
    struct cImageList
    {
        HIMAGELIST handle = nullptr;
    };

    cListBox();
    ~cListBox() override;

    // ---- Operations derived lists may replace.
    virtual void Sort(int32_t column, bool descending);
    virtual void DrawItem(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects);
    virtual void GetToolTipText(NMTTDISPINFOW* record);
    virtual void DrawItemImage(GDI::cPictureDC& dc, int32_t index, cItem& item, const cRect& imageRect);
    virtual void DrawItemText(GDI::cPictureDC& dc, int32_t index, cItem& item, const cItemRects& rects, bool selected);
    virtual void OnRenameDone();
    virtual void ActivateItem(int32_t index, bool isExplicit, int32_t how);

    // ---- Items.
    cItem* InsertItem(int32_t index, const char16_t* text);
    void InsertItemObject(int32_t index, cItem* item);
    cItem* AddItem(const char16_t* text);
    int32_t AddItemSorted(const char16_t* text);
    void DeleteItem(int32_t index);
    void DeleteAllItems();
    int32_t FindItem(const char16_t* text, bool exact) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }
    cItem* GetItem(int32_t index) const;
    int32_t HitTest(int32_t x, int32_t y) const;
    bool GetItemRects(cItemRects* rects, int32_t index) const;
    void InvalidateItem(int32_t index);
    void EnsureVisible(int32_t index);
    void SetCurrent(int32_t index);
    int32_t GetCurrent() const { return m_current; }
    int32_t GetAnchor() const { return m_anchor; }
    int32_t GetHot() const { return m_hot; }
    int32_t GetSelectedCount() const;
    int32_t GetNextSelected(int32_t after) const;
    void UpdateDocumentSize();

    // ---- Selection (each changed item is repainted).
    void SelectItem(int32_t index, bool extend, bool toggle);
    void ExtendSelection(int32_t from, int32_t to, bool toggle);
    void SelectRange(int32_t from, int32_t to, bool keep);
    void SelectInRect(bool extend, bool toggle, const cRect& rect);
    void SelectAll(bool notify);
    void DeselectItem(int32_t index);
    void DeselectAll();

    // ---- Sizes.
    void SetItemSizes(int32_t imageWidth, int32_t imageHeight, int32_t cellWidth, int32_t cellHeight, int32_t itemWidth,
                      int32_t itemHeight);
    void SetImageSize(int32_t width, int32_t height);
    void ZoomImage(int32_t delta);
    const cListItemSizes& GetBaseSizes() const { return m_base; }
    const cListItemSizes& GetCurrentSizes() const { return m_sizes; }

    // ---- Header and sorting.
    void CreateHeader();
    int32_t GetColumnCount() const;
    cHeaderWindow& GetHeader() { return m_header; }
    // Sorts by compare(a, b, parameter) < 0 ascending; the header and the list keep the column.
    using cCompare = int32_t (*)(const cItem* a, const cItem* b, intptr_t parameter);
    void SortItems(int32_t column, bool descending, cCompare compare, intptr_t parameter);
    int32_t GetSortColumn() const { return m_sortColumn; }
    bool IsSortDescending() const { return m_sortDescending; }

    // ---- Notifications, renaming, tooltips and tracking.
    LRESULT NotifyParent(int32_t code, cNotifyInfo* record);
    using cWindow::SendNotify;
    // NotifyParent without filling the item.
    LRESULT SendNotify(int32_t code, cNotifyInfo* record);
    void BeginRename(const char16_t* defaultText);
    cPopupNameEditBox& GetRenameBox() { return m_rename; }
    void RegisterToolTip();
    void BeginHotTracking();
    void EndTracking();
    const cDragTracker& GetTracker() const { return m_tracker; }
    int32_t GetInsertIndex() const { return m_insertIndex; }
    const Container::cWideString& GetTypeAhead() const { return m_typeAhead; }

    // ---- Overridden operations.
    void GetClientArea(cRect* rect) const override;
    void RecalcLayout() override;
    bool PreTranslateMessage(MSG* message) override;
    bool OnCommand(int32_t id, int32_t code, cWindow* sender) override;
    bool OnNotify(NMHDR* header, LRESULT* result) override;
    const char16_t* GetClassName() const override;
    void OnAttach(uint32_t style) override;
    int32_t OnCreate(CREATESTRUCTW* create) override;
    void OnDestroy() override;
    void OnStyleChanged(int32_t which, STYLESTRUCT* styles) override;
    LRESULT OnGetDlgCode(int32_t key, MSG* message) override;
    void OnSize(int32_t type, int32_t width, int32_t height) override;
    bool OnEraseBkgnd(GDI::cDC& dc) override;
    bool OnPaint() override;
    bool RenderClient(GDI::cPictureDC& target) override;
    void OnHScroll(int32_t code, int32_t position, cWindow* sender) override;
    void OnSetFocus(cWindow* previous) override;
    void OnKillFocus(cWindow* next) override;
    void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) override;
    void OnChar(uint32_t character, uint32_t repeat, uint32_t flags) override;
    void OnMouseLeave() override;
    void OnMouseMove(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    void OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonDown(uint32_t keys, int32_t x, int32_t y) override;
    void OnRButtonUp(uint32_t keys, int32_t x, int32_t y) override;
    bool OnMouseWheel(uint32_t keys, int32_t delta, int32_t x, int32_t y) override;
    bool OnTimer(UINT_PTR id, LPARAM procedure) override;

    // ---- Fields owners set directly.
    cWindow* notifyTarget = nullptr;                        // null: the parent's object
    int32_t textLines = 1;                                  // lines of text under an icon (style 0x10)
    cWindow* toolTip = nullptr;                             // not owned
    std::vector<Painter::cPicture*>* pictures = nullptr;    // not owned
    cImageList* largeImages = nullptr;                      // not owned
    cImageList* smallImages = nullptr;                      // not owned
    std::vector<Painter::cPicture*>* thumbnails = nullptr;  // not owned
    bool tintPictures = false;

protected:
    uint32_t GetStyle() const;
    int32_t LineHeight() const;
    cListLayout MakeLayout() const;
    // Document to picture pixels (the painting picture covers the view rectangle).
    cRect ToPicture(const cRect& rect) const;
    // Invalidates the client area; nothing while the object has no window.
    void Repaint();
    void RepaintChanged(const cChangedItems& changed);
    void NotifyIndex(int32_t code, int32_t index);
    // Adds the item to the selection, repaints what changed and tells the parent the index (also
    // when the item was selected already).
    void AddToSelection(int32_t index);
    // The band from the press to (x, y), normalised, in document coordinates.
    cRect BandRect(int32_t x, int32_t y) const;
    // The band being drawn: to the tracker's current point.
    cRect BandRect() const { return BandRect(m_tracker.current.x, m_tracker.current.y); }
    // Ends a band at (x, y): selects what it meets (Shift extends the selection, Ctrl toggles) and repaints.
    void SelectBand(int32_t x, int32_t y, const cModifierState& mods);
    void PressItem(uint32_t keys, int32_t x, int32_t y, bool right);
    void UpdateHot(int32_t x, int32_t y);
    void StopTracking(int32_t x, int32_t y);
    // Painting steps 1-7 into a picture of the view rectangle's size.
    bool RenderView(GDI::cPictureDC& target);

    cPopupNameEditBox m_rename;
    cListItemSizes m_base;
    cListItemSizes m_sizes;
    int32_t m_reportImageHeight = 0;
    int32_t m_reportRowHeight = 0;
    int32_t m_sortColumn = -1;
    bool m_sortDescending = false;
    std::vector<std::unique_ptr<cItem>> m_items;
    int32_t m_current = -1;
    int32_t m_anchor = -1;
    int32_t m_hot = -1;
    bool m_leaveRequested = false;
    Container::cWideString m_typeAhead;
    cHeaderWindow m_header;
    cDragTracker m_tracker;
    int32_t m_insertIndex = -1;
    bool m_pendingClick = false;
    // The picture and render context of the painting in progress (custom draw and check boxes).
    Painter::cPicture* m_paintPicture = nullptr;
};

}  // namespace Window
