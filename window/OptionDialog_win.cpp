/*
 * Keeps the option dialog's pages and its Apply button in step. AddPage makes each page a child
 * dialog over the placeholder and hangs it on a top-level list item through userValue, which
 * PageOf reads back. Both the list's selection notifications and SelectPage end in ShowPage, which
 * shows one page and hides the rest. The Apply button, OK and ApplyAll call Apply on the modified
 * pages and disable Apply, while pages enable it again through SetModified. Retranslate retitles
 * the items and then walks the window tree, with m_retranslating stopping the walk from
 * re-entering it.
 */
#include "window/OptionDialog_win.h"

#include "skin/Skin_win.h"
#include "window/LanguageText.h"
#include "window/OptionPanel_win.h"

#include <vector>

namespace Window
{
namespace
{

// The page list's style bits: single selection, and the skin's item drawing of option lists.
constexpr uint32_t kPageListStyle = 0x4 | 0x200;

// The whole language text of an id; empty when the table has none or no table exists.
const char16_t* PageTitle(int32_t dialogId)
{
    // LanguageText may give null; the empty literal means AddItem and Assign always receive a
    // string.
    const char16_t* text = LanguageText(dialogId);
    return text != nullptr ? text : u"";
}

}  // namespace

cOptionDialog::~cOptionDialog() = default;

cOptionPanel* cOptionDialog::PageOf(const cTreeWindow::cItem* item)
{
    // AddPage stores the page in userValue; this reads it back without checking its type.
    return item != nullptr ? static_cast<cOptionPanel*>(item->userValue) : nullptr;
}

cTreeWindow::cItem* cOptionDialog::AddPage(cOptionPanel* page, int32_t dialogId)
{
    // Returns before any item is added, so a page whose window could not be made leaves the list
    // unchanged.
    if (page == nullptr || GetHandle() == nullptr || !page->CreateModeless(dialogId, this))
        return nullptr;
    HWND placeholder = m_placeholder.GetHandle();
    // With the placeholder as the insert-after window, the page goes right behind it in the
    // z-order; SWP_NOMOVE and SWP_NOSIZE leave position and size to the code below.
    if (placeholder != nullptr)
        ::SetWindowPos(page->GetHandle(), placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    cTreeWindow::cItem* item = m_pageList.AddItem(PageTitle(dialogId));
    // When AddItem gives null, the page's window exists but no item carries it, so ShowPage and
    // ApplyAll never reach it.
    if (item != nullptr)
        item->userValue = page;
    if (placeholder != nullptr) {
        RECT area;
        if (::GetWindowRect(placeholder, &area)) {
            // GetWindowRect gives screen coordinates; mapping both corners from the screen into
            // the dialog gives the rectangle in the dialog's client coordinates, where a child
            // window is placed.
            POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
            ::MapWindowPoints(nullptr, GetHandle(), corners, 2);
            // For example, mapped corners (10,20) and (310,220) give a page 300 by 200 at (10,20).
            page->MoveWindowXYWH(corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                                 corners[1].y - corners[0].y, true);
        }
    }
    return item;
}

void cOptionDialog::SelectPage(cOptionPanel* page)
{
    // Only top-level items are searched, the level at which AddPage adds them.
    for (const std::unique_ptr<cTreeWindow::cItem>& item : m_pageList.GetRoot()->children) {
        if (PageOf(item.get()) != page)
            continue;
        // The current item moves; its selected state stays as it is.
        cTreeWindow::cItem* old = m_pageList.GetCurrentItem();
        m_pageList.SetCurrentItem(item.get());
        // Both items are repainted so that the old one loses its current mark and the new one
        // shows it.
        m_pageList.InvalidateItem(old);
        m_pageList.InvalidateItem(item.get());
        m_pageList.Invalidate(false);
        break;
    }
    // Runs even when no item carries the page, so every listed page is still hidden except that
    // one.
    ShowPage(page);
}

void cOptionDialog::ShowPage(cOptionPanel* page)
{
    for (const std::unique_ptr<cTreeWindow::cItem>& item : m_pageList.GetRoot()->children) {
        cOptionPanel* itemPage = PageOf(item.get());
        // Pages without a window are skipped.
        if (itemPage != nullptr && itemPage->GetHandle() != nullptr)
            itemPage->Show(itemPage == page);
    }
}

int32_t cOptionDialog::GetSelectedPageIndex()
{
    const cTreeItemList& items = m_pageList.GetRoot()->children;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->IsSelected())
            return static_cast<int32_t>(i);
    return -1;
}

void cOptionDialog::ApplyAll()
{
    for (const std::unique_ptr<cTreeWindow::cItem>& item : m_pageList.GetRoot()->children) {
        cOptionPanel* page = PageOf(item.get());
        // Only modified pages are applied, in list order.
        if (page != nullptr && page->IsModified())
            page->Apply();
    }
    // Disables Apply even when no page was modified.
    EnableApply(false);
}

void cOptionDialog::EnableApply(bool enable)
{
    EnableControl(m_apply.GetHandle(), enable);
}

void cOptionDialog::Retranslate()
{
    // RetranslateTree below calls this operation on the dialog itself first: that call does the
    // dialog's own caption and controls only.
    if (m_retranslating) {
        cDialog::Retranslate();
        return;
    }
    // Each title is read again by the page's own dialog id, so the items keep matching their pages
    // in the new language.
    for (const std::unique_ptr<cTreeWindow::cItem>& item : m_pageList.GetRoot()->children) {
        if (cOptionPanel* page = PageOf(item.get()))
            item->text.Assign(PageTitle(page->GetDialogId()));
    }
    if (m_pageList.GetHandle() != nullptr)
        m_pageList.Invalidate(false);
    // Without the flag, RetranslateTree reaching this dialog would run this loop again and recurse
    // without end.
    m_retranslating = true;
    RetranslateTree(GetHandle());
    m_retranslating = false;
}

bool cOptionDialog::OnCommand(int32_t id, int32_t code, cWindow*)
{
    // Any other command returns false and is left unhandled here.
    if (m_apply.GetHandle() == nullptr || code != 0 || id != ::GetDlgCtrlID(m_apply.GetHandle()))
        return false;
    ApplyAll();
    return true;
}

bool cOptionDialog::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || m_pageList.GetHandle() == nullptr || header->hwndFrom != m_pageList.GetHandle() ||
        header->code != static_cast<UINT>(cTreeWindow::TreeNotifySelectedChanged))
        return false;
    const cTreeWindow::cNotify* notify = reinterpret_cast<const cTreeWindow::cNotify*>(header);
    // A notification for an item that is no longer selected switches no page.
    if (notify->item != nullptr && notify->item->IsSelected())
        ShowPage(PageOf(notify->item));
    if (result != nullptr)
        *result = 0;
    return true;
}

void cOptionDialog::OnOK()
{
    ApplyAll();
    // EndDialog with IDOK makes the modal dialog return IDOK; without a window only the pages are
    // applied.
    if (GetHandle() != nullptr)
        ::EndDialog(GetHandle(), IDOK);
}

bool cOptionDialog::OnInitDialog()
{
    cDialog::OnInitDialog();
    if (HWND list = m_pageList.GetHandle()) {
        const LONG_PTR style = ::GetWindowLongPtrW(list, GWL_STYLE);
        // The bits are only ORed in when missing, so the list's other style bits stay as they are.
        if ((style & kPageListStyle) != kPageListStyle)
            ::SetWindowLongPtrW(list, GWL_STYLE, style | kPageListStyle);
        if (const Skin::cSkin* skin = GetSkin()) {
            const int32_t itemHeight = skin->GetItemHeight();
            // Icons are square at the skin's item height and leaf rows 4 pixels taller: an item
            // height of 16 gives 16 by 16 icons in rows of 20.
            m_pageList.iconWidth = itemHeight;
            m_pageList.iconHeight = itemHeight;
            m_pageList.leafRowHeight = itemHeight + 4;
        }
        // The document size is recomputed after the row heights change, so scrolling matches the
        // new rows.
        m_pageList.UpdateDocumentSize();
        m_pageList.Invalidate(false);
    }
    EnableApply(false);
    if (m_pageList.GetHandle() != nullptr)
        ::SetFocus(m_pageList.GetHandle());
    // Returning false from WM_INITDIALOG keeps the dialog manager from moving the focus away from
    // the list.
    return false;
}

}  // namespace Window
