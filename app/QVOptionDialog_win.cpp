/*
 * Provides the settings the option pages read and write, and builds the options dialog. The dialog
 * opens on the stored page index and writes a new index back only when the user picked a page in
 * the list.
 */
#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"

#include "app/AppSettings.h"
#include "app/KWApp_win.h"
#include "app/OptionPresets.h"
#include "base/IdNamesIds.h"

namespace {

constexpr int32_t kPageListId = 1690, kPlaceholderId = 1727;
constexpr int32_t kPageCount = 4;

}  // namespace

cAppSettings& OptionSettings()
{
    // Without an application or its settings, a static record of defaults is returned. Writes to
    // it last for the whole process but reach no application.
    if (cKWApp* app = GetKWApp()) {
        if (cAppSettings* settings = app->GetSettings())
            return *settings;
    }
    static cAppSettings defaults;
    return defaults;
}

cQVOptionDialog::cQVOptionDialog() = default;

cQVOptionDialog::~cQVOptionDialog() = default;

bool cQVOptionDialog::OnInitDialog()
{
    BindControl(*this, m_pageList, kPageListId, 0);
    BindControl(*this, m_placeholder, kPlaceholderId, 0);
    BindControl(*this, m_apply, IDC_APPLY, 0);
    cOptionDialog::OnInitDialog();
    AddPage(&m_program, IDD_OPTION_PROGRAM);
    AddPage(&m_background, IDD_OPTION_BACKGROUND);
    AddPage(&m_skin, IDD_OPTION_SKIN);
    AddPage(&m_format, IDD_OPTION_FORMAT);
    Window::cOptionPanel* pages[kPageCount] = {&m_program, &m_background, &m_skin, &m_format};
    // The result indexes `pages`, so it must lie below kPageCount.
    const int32_t opened = OptionPageToOpen(OptionSettings().currentPage, kPageCount);
    SelectPage(pages[opened]);
    // The list shows which page is open; that is not a choice of the user's, so it is not remembered by itself.
    const Window::cTreeItemList& items = m_pageList.GetRoot()->children;
    // The list may hold fewer items than pages, so the item is highlighted only when it exists.
    if (size_t(opened) < items.size())
        m_pageList.SelectItem(items[size_t(opened)].get());
    // Selecting the item above can raise a selection notification through OnNotify, so the flag is
    // cleared afterwards: only the user's own choice counts.
    m_pageChosen = false;
    return false;
}

bool cQVOptionDialog::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header != nullptr && m_pageList.GetHandle() != nullptr && header->hwndFrom == m_pageList.GetHandle() &&
        (header->code == UINT(Window::cTreeWindow::TreeNotifyClicked) ||
         header->code == UINT(Window::cTreeWindow::TreeNotifySelectedChanged)))
        m_pageChosen = true;
    return cOptionDialog::OnNotify(header, result);
}

void cQVOptionDialog::OnDestroy()
{
    // -1 is stored when the user picked nothing, so a page the dialog merely opened on is not
    // remembered.
    OptionSettings().currentPage = m_pageChosen ? GetSelectedPageIndex() : -1;
    cOptionDialog::OnDestroy();
}
