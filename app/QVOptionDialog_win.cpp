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
    SelectPage(pages[OptionPageToOpen(OptionSettings().currentPage, kPageCount)]);
    return false;
}

void cQVOptionDialog::OnDestroy()
{
    OptionSettings().currentPage = GetSelectedPageIndex();
    cOptionDialog::OnDestroy();
}
