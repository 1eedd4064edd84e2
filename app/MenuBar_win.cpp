/*
 * The left strip of the main window, drawn as a rendered dialog. OnInitDialog makes five buttons
 * and the step list, and RecalcLayout places them from the client size and the current settings.
 * The painted face carries a shadow line above the button row. Button clicks go to the main
 * frame's job-file and start-panel routines, and a newly selected row in the step list makes the
 * page with the same index current. Retranslate rebuilds the rows in the new language and keeps
 * the selected row.
 */
#include "app/MenuBar_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PageContainer_win.h"
#include "app/PageTable.h"
#include "app/WizardLayout.h"
#include "base/IdNamesIds.h"
#include "painter/BitmapResource_win.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "resources/ResourceIds.h"
#include "skin/ColorSet.h"
#include "skin/Skin_win.h"
#include "window/LanguageText.h"

namespace {

// The step list and the home button have no text: they are named by number.
constexpr int32_t kStepListId = 33010;
constexpr int32_t kHomeId = 33014;
// The list's style bit that none of the tree's features reads.
constexpr uint32_t kStepListStyle = 0x1;
// The pictures: bitmap and count of the steps, the show-menu button and the other buttons.
constexpr int32_t kStepPicturesBitmap = IDB_STEP_PICTURES;
constexpr int32_t kMenuPicturesBitmap = IDB_MENU_BUTTON, kMenuPictureCount = 2;
constexpr int32_t kButtonPicturesBitmap = IDB_MENU_GLYPHS, kButtonPictureCount = 6;

}  // namespace

// Maps command ids to the member buttons; OnInitDialog calls Create on the result for each of its
// five ids, so a new button needs a case here too.
Window::cButton* cMenuBar::GetButton(int32_t id)
{
    switch (id) {
    case ID_SHOW_MENU: return &m_showMenuButton;
    case kHomeId: return &m_homeButton;
    case ID_BATCH_FILE_OPEN: return &m_openButton;
    case ID_BATCH_FILE_SAVE: return &m_saveButton;
    case ID_BATCH_RESET: return &m_resetButton;
    default: return nullptr;
    }
}

bool cMenuBar::OnInitDialog()
{
    cRenderedDialog::OnInitDialog();
    constexpr uint32_t kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    // Each button is made with zero size; RecalcLayout gives it its place later.
    for (const int32_t id : {int32_t(ID_SHOW_MENU), kHomeId, int32_t(ID_BATCH_FILE_OPEN), int32_t(ID_BATCH_FILE_SAVE),
                             int32_t(ID_BATCH_RESET)})
        GetButton(id)->CreateWithCaption(kButtonStyle, 0, 0, 0, 0, this, id);

    // When the list cannot be made, the result is false and the buttons made above stay.
    if (!m_stepList.Create(WS_EX_STATICEDGE, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kStepListStyle,
                           0, 0, 0, 0, this, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStepListId)), nullptr))
        return false;
    m_stepList.measureHeight = 30;
    m_stepList.iconWidth = 50;
    m_stepList.iconHeight = 50;
    // Rows are 54 pixels high: the 50-pixel step picture plus 4.
    m_stepList.leafRowHeight = m_stepList.iconHeight + 4;
    m_stepList.UpdateDocumentSize();
    m_stepList.Invalidate(false);

    // One picture per page-table row; AddSteps gives each row the picture of its own index.
    Application::LoadBitmapStrip(m_stepPictures, kStepPicturesBitmap, kPageTableRows);
    m_stepList.pictureList = &m_stepPictures;
    // Index -1 matches no row, so nothing is selected here; the first row is selected further
    // down, once the buttons have their pictures.
    AddSteps(-1);

    Application::LoadBitmapStrip(m_menuPictures, kMenuPicturesBitmap, kMenuPictureCount);
    // Open, save, reset and home take pictures 0 to 3 of the button strip; the show-menu button
    // takes picture 0 of its own two-picture strip and is hidden at the end once it exists.
    ShowPictureAlone(m_showMenuButton, m_menuPictures, 0);
    Application::LoadBitmapStrip(m_buttonPictures, kButtonPicturesBitmap, kButtonPictureCount);
    ShowPictureAlone(m_openButton, m_buttonPictures, 0);
    ShowPictureAlone(m_saveButton, m_buttonPictures, 1);
    ShowPictureAlone(m_resetButton, m_buttonPictures, 2);
    ShowPictureAlone(m_homeButton, m_buttonPictures, 3);

    const Window::cTreeItemList& rows = m_stepList.GetRoot()->children;
    if (!rows.empty()) {
        m_stepList.DeselectAll();
        m_stepList.SelectItem(rows.front().get());
        m_stepList.Invalidate(false);
    }
    if (m_showMenuButton.GetHandle() != nullptr)
        m_showMenuButton.Hide();
    return true;
}

void cMenuBar::AddSteps(int32_t selected)
{
    for (int32_t i = 0; i < kPageTableRows; ++i) {
        Container::cWideString text;
        // A text that cannot be found gives the step an empty label rather than dropping the row.
        if (!Window::LanguageTextNoMnemonic(kStepTextIds[i], text))
            text.Assign(u"");
        Window::cTreeWindow::cItem* item = m_stepList.AddItem(text.GetText());
        // A row that cannot be added gets no picture and cannot be selected.
        if (item == nullptr)
            continue;
        item->image = static_cast<int16_t>(i);
        if (i == selected)
            m_stepList.SelectItem(item);
    }
    m_stepList.UpdateDocumentSize();
    m_stepList.Invalidate(false);
}

void cMenuBar::Retranslate()
{
    if (m_stepList.GetHandle() == nullptr)
        return;
    const Window::cTreeItemList& rows = m_stepList.GetRoot()->children;
    // With no selected row the first is chosen; with several, the last one found wins.
    int32_t selected = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->IsSelected())
            selected = static_cast<int32_t>(i);
    // Every row is deleted and added again, so only the selected index carries over.
    m_stepList.DeleteChildren(m_stepList.GetRoot());
    AddSteps(selected);
}

void cMenuBar::RecalcLayout()
{
    if (GetHandle() == nullptr)
        return;
    RECT client;
    ::GetClientRect(GetHandle(), &client);
    const cAppSettings& settings = CurrentSettings();
    const cMenuBarLayout layout = ComputeMenuBarLayout(client.right, client.bottom, settings.gap, settings.controlHeight);
    m_buttonWidth = layout.buttonWidth;
    PlaceIfMade(m_stepList, layout.stepList);
    PlaceIfMade(m_homeButton, layout.home);
    PlaceIfMade(m_openButton, layout.open);
    PlaceIfMade(m_saveButton, layout.save);
    PlaceIfMade(m_resetButton, layout.reset);
}

bool cMenuBar::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    cMainFrame* frame = GetMainFrame();
    // Only notification code 0 (a button click or a menu command) is handled, and only while a
    // main frame exists; anything else is left to the caller.
    if (code != 0 || frame == nullptr)
        return false;
    switch (id) {
    case ID_BATCH_FILE_OPEN:
        frame->OpenBatchFile();
        return true;
    case ID_BATCH_FILE_SAVE:
        frame->SaveBatchFile();
        return true;
    case ID_BATCH_RESET:
        frame->ResetBatch();
        return true;
    case kHomeId:
        frame->ShowStartPanel();
        return true;
    default:
        return false;
    }
}

bool cMenuBar::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || header->idFrom != UINT_PTR(kStepListId) ||
        header->code != UINT(Window::cTreeWindow::TreeNotifySelectedChanged))
        return false;
    const auto* notify = reinterpret_cast<const Window::cTreeWindow::cNotify*>(header);
    const Window::cTreeItemList& rows = m_stepList.GetRoot()->children;
    cMainFrame* frame = GetMainFrame();
    // A row that lost its selection changes nothing; a selected row at index i makes page i
    // current when the container has that many pages. Either way, the notice counts as handled
    // with result 0.
    if (notify->item != nullptr && notify->item->IsSelected() && frame != nullptr) {
        cPageContainer& pages = frame->GetPages();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].get() == notify->item && int32_t(i) < pages.GetPageCount()) {
                pages.SetCurrentPage(pages.GetPage(int32_t(i)));
                pages.ShowCurrentPage(false);
            }
        }
    }
    if (result != nullptr)
        *result = 0;
    return true;
}

bool cMenuBar::RenderClient(GDI::cPictureDC& target)
{
    const Skin::cSkin* skin = GetSkin();
    Painter::cPicture& buffer = target.GetBuffer();
    if (skin == nullptr || buffer.IsEmpty())
        return false;
    Painter::cRenderContext context(&buffer);
    // The colours have their top byte set to 0xFF before they are painted.
    context.FillView(skin->Color(Skin::cColorSet::Face) | 0xFF000000u);
    const cAppSettings& settings = CurrentSettings();
    const int32_t line =
        ComputeMenuBarLayout(buffer.GetWidth(), buffer.GetHeight(), settings.gap, settings.controlHeight).lineY;
    // The shadow line is one pixel high and is drawn only when the computed lineY lies inside the
    // buffer.
    if (line >= 0 && line < buffer.GetHeight())
        buffer.FillRect(cRect(0, line, buffer.GetWidth(), line + 1), skin->Color(Skin::cColorSet::Shadow) | 0xFF000000u);
    return true;
}
