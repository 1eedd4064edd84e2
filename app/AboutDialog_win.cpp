#include "app/AboutDialog_win.h"

#include "app/AboutTexts.h"
#include "app/CopyrightDialog_win.h"
#include "app/KWApp_win.h"
#include "app/PageHelpers_win.h"
#include "app/ProductNames.h"
#include "base/IdNamesIds.h"
#include "base/ToolkitGlobals.h"
#include "painter/Scale.h"
#include "resources/ResourceIds.h"
#include "window/LanguageText.h"

namespace {

// The controls the about box fills by number: they carry no text of the tables.
constexpr int32_t kBanner = 1862;
constexpr int32_t kIcon = 513;
constexpr int32_t kTitle = 1001;
constexpr int32_t kVersion = 1938;
constexpr int32_t kNotice = 1002;
// The splash picture and the program's icon.
constexpr int32_t kProgramIcon = 100;

// The language text of the id, empty when there is none (or no table).
const char16_t* TextOrEmpty(int32_t id)
{
    const char16_t* text = Window::LanguageText(id);
    return text != nullptr ? text : u"";
}

}  // namespace

cAboutDialog::cAboutDialog()
{
    m_dialogId = IDD_APP_ABOUT;
}

bool cAboutDialog::OnInitDialog()
{
    HWND window = GetHandle();
    m_banner.Subclass(::GetDlgItem(window, kBanner), 0);
    m_version.Subclass(::GetDlgItem(window, kVersion), 0);
    m_link.Subclass(::GetDlgItem(window, IDS_PRODUCT_URL), 0);
    m_ok.Subclass(::GetDlgItem(window, IDOK), 0);
    cDialog::OnInitDialog();

    // A language file may give the link any text; only a web address is opened.
    const char16_t* linkText = Window::GetToolkitGlobals().language != nullptr ? TextOrEmpty(IDS_PRODUCT_URL) : u"";
    m_link.url = AboutLinkAddress(linkText);

    LoadBanner();

    cKWApp* app = GetKWApp();
    if (HWND icon = ::GetDlgItem(window, kIcon); icon != nullptr && app != nullptr) {
        HINSTANCE module = app->FindResourceModule(RT_GROUP_ICON, kProgramIcon).GetHandle();
        // An icon of LoadIconW is shared and never destroyed.
        ::SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(module, MAKEINTRESOURCEW(kProgramIcon))),
                       0);
    }
    return true;
}

void cAboutDialog::LoadBanner()
{
    HWND banner = m_banner.GetHandle();
    if (banner == nullptr)
        return;
    const LONG_PTR style = ::GetWindowLongPtrW(banner, GWL_STYLE);
    if ((style & SS_TYPEMASK) != SS_BITMAP)
        ::SetWindowLongPtrW(banner, GWL_STYLE, (style & ~LONG_PTR(SS_TYPEMASK)) | SS_BITMAP);
    if (!LoadPageBitmap(m_banner.picture, IDB_SPLASH))
        return;
    // The picture static shows its picture as it is: the splash picture is stretched over the whole banner, so
    // that no part of it stays unpainted whatever the dialog units come to.
    Painter::cPicture& shown = m_banner.shownPicture;
    if (shown.IsEmpty())
        return;
    shown.Scale(m_banner.picture, Painter::ScaleMode::Area, shown.GetRect(), m_banner.picture.GetRect());
    m_banner.Invalidate(false);
}

void cAboutDialog::Retranslate()
{
    const bool hasTable = Window::GetToolkitGlobals().language != nullptr;
    if (hasTable)
        cDialog::Retranslate();
    cKWApp* app = GetKWApp();
    Application::cFixedFileInfo info;
    if (app == nullptr || !app->GetVersionInfo(info))
        return;
    const Container::cWideString version = FormatAboutVersion(info.productVersionMS, info.productVersionLS);
    HWND window = GetHandle();
    ::SetDlgItemTextW(window, kTitle, Container::ToWin32(kProgramTitle));
    m_version.SetTextQuiet(version.GetText());
    ::SetDlgItemTextW(window, kNotice, Container::ToWin32(kMakerNotice));
    m_link.SetTextQuiet(hasTable ? TextOrEmpty(IDS_PRODUCT_URL) : u"");
}

bool cAboutDialog::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    if (code != 0)
        return false;
    cKWApp* app = GetKWApp();
    switch (id) {
    case IDC_CHECK_UPDATE:
        if (app != nullptr)
            app->OnCommand(ID_HELP_UPDATES);
        return true;
    case IDC_VISIT_SUPPORT:
        if (app != nullptr)
            app->OnCommand(ID_HELP_SUPPORT);
        return true;
    case IDC_COPYRIGHTS: {
        cCopyrightDialog credits;
        credits.DoModal(IDD_COPYRIGHT, this);
        return true;
    }
    default:
        return false;
    }
}
