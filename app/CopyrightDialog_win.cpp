#include "app/CopyrightDialog_win.h"

#include "app/AboutTexts.h"
#include "app/KWApp_win.h"
#include "base/IdNamesIds.h"
#include "base/TextFile.h"
#include "base/ToolkitGlobals.h"
#include "window/LanguageText.h"

namespace {

// The credits box; it carries no text of the tables.
constexpr int32_t kCredits = 2181;

}  // namespace

cCopyrightDialog::cCopyrightDialog()
{
    m_dialogId = IDD_COPYRIGHT;
}

bool cCopyrightDialog::OnInitDialog()
{
    m_credits.Subclass(::GetDlgItem(GetHandle(), kCredits), 0);
    // Set by code, the whole file is shown, however long; the box takes no typing.
    ::SendMessageW(m_credits.GetHandle(), EM_SETLIMITTEXT, 0, 0);
    cDialog::OnInitDialog();
    CenterOnScreen();
    return true;
}

void cCopyrightDialog::Retranslate()
{
    Container::cWideString heading;
    if (Window::GetToolkitGlobals().language != nullptr) {
        cDialog::Retranslate();
        heading = CreditsHeading(Window::LanguageText(IDS_LIBRARY_));
    }
    ::SetDlgItemTextW(GetHandle(), IDS_LIBRARY_, Container::ToWin32(heading.GetText()));

    Container::cWideString credits;
    cKWApp* app = GetKWApp();
    Container::cWideString path;
    if (app != nullptr)
        path.Format(u"%s\\%s", app->GetFolder().GetText(), u"Copyright.txt");
    if (app == nullptr || !Storage::ReadTextFile(credits, path.GetText()))
        credits = BuiltInCredits();
    m_credits.SetTextQuiet(credits.GetText());
}
