/*
 * Fills the program page's language list from the visible .txt files in the program's Language
 * folder and from the module's "Language" resources, and shows the stored choice. Check Grammar
 * parses the chosen language and reports the parser's errors. Apply stores the choice and switches
 * the running program to it. A list item is only a name, either a file's title without its
 * extension or a resource's name. TestLanguage turns that name back into the file beside the
 * program and falls back to the resource of the same name.
 */
#include "app/ProgramOptionPage_win.h"

#include <windows.h>

#include "app/AppLanguage.h"
#include "app/AppSettings.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/PageHelpers_win.h"
#include "app/QVOptionDialog_win.h"
#include "base/FileFind.h"
#include "base/IdNamesIds.h"
#include "base/Path.h"
#include "base/TextFile.h"
#include "base/WinApp.h"
#include "window/Dialog_win.h"
#include "window/LanguageText.h"
#include "window/ComboListBox_win.h"
#include "window/ListBox_win.h"
#include "window/OptionDialog_win.h"

namespace {

constexpr int32_t kLanguageListId = 1516;

// EnumResourceNamesW callback: `parameter` carries the page. Resources with integer ids are
// skipped, because only a name can be listed. Returning TRUE keeps the enumeration going over the
// remaining resources.
BOOL CALLBACK AddLanguageResource(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR parameter)
{
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<cProgramOptionPage*>(parameter)->AddBuiltInLanguage(reinterpret_cast<const char16_t*>(name));
    return TRUE;
}

// Gives "<program folder>\language\<name>.txt". Without the application object the path starts at
// "\language\".
Container::cWideString LanguageFilePath(const Container::cWideString& name)
{
    Container::cWideString path;
    if (cKWApp* app = GetKWApp())
        path.Assign(app->GetFolder().GetText());
    path.Append(u"\\language\\");
    path.Append(name.GetText());
    path.Append(u".txt");
    return path;
}

}  // namespace

cProgramOptionPage::cProgramOptionPage()
{
    m_dialogId = IDD_OPTION_PROGRAM;
}

cProgramOptionPage::~cProgramOptionPage() = default;

void cProgramOptionPage::AddBuiltInLanguage(const char16_t* name)
{
    // FindItem with false compares without case, so a resource named like a file that is already
    // listed adds nothing.
    if (m_languages.GetList().FindItem(name, false) < 0)
        m_languages.AddString(name);
}

bool cProgramOptionPage::OnInitDialog()
{
    // The controls are bound before the base initialisation runs, so the base sees them already
    // attached.
    BindControl(*this, m_system, IDC_USE_SYSTEM_LANGUAGE, 0);
    BindControl(*this, m_languages, kLanguageListId, 0);
    cOptionPanel::OnInitDialog();

    cKWApp* app = GetKWApp();
    if (app != nullptr) {
        Container::cWideString pattern(app->GetFolder().GetText());
        pattern.Append(u"\\Language\\*.txt");
        Storage::cFileFind find;
        for (bool found = find.FindFirst(pattern.GetText()); found; found = find.FindNext()) {
            // Sub-folders and hidden files never become languages.
            if (find.IsDirectory() || (find.GetAttributes() & FILE_ATTRIBUTE_HIDDEN) != 0)
                continue;
            m_languages.AddString(Storage::GetFileTitlePart(find.GetFileName()).GetText());
        }
        ::EnumResourceNamesW(app->GetInstance(), L"Language", AddLanguageResource,
                             reinterpret_cast<LONG_PTR>(this));
    }

    const cAppSettings& settings = OptionSettings();
    m_system.SetCheck(settings.useSystemDisplayLanguage ? 1 : 0);
    // An empty stored name selects the first item. A stored name that is no longer listed passes
    // FindItem's negative result on to SetCurSel.
    if (settings.displayLanguageFileName.IsEmpty())
        m_languages.SetCurSel(0);
    else
        m_languages.SetCurSel(m_languages.GetList().FindItem(settings.displayLanguageFileName.GetText(), false));
    return true;
}

bool cProgramOptionPage::OnCommand(int32_t id, int32_t code, Window::cWindow* sender)
{
    if (id == IDC_CHECK_GRAMMAR && code == 0) {
        TestLanguage();
        return true;
    }
    if (id == kLanguageListId && code == Window::cComboBox::NotifyChosen) {
        // Picking a language explicitly unchecks "use system language", so the pick is what Apply
        // stores as the active choice.
        m_system.SetCheck(0);
        SetModified();
        return true;
    }
    if (id == IDC_USE_SYSTEM_LANGUAGE && code == BN_CLICKED) {
        SetModified();
        return true;
    }
    return cOptionPanel::OnCommand(id, code, sender);
}

void cProgramOptionPage::TestLanguage()
{
    // GetItem gives null when nothing is chosen; TestLanguage then does nothing.
    const Window::cListBox::cItem* item = m_languages.GetList().GetItem(m_languages.GetCurSel());
    cKWApp* app = GetKWApp();
    if (item == nullptr || app == nullptr)
        return;
    const Container::cWideString name = item->text;
    // The file beside the program comes first, as it does when the language is selected: a broken file there is
    // what Apply would load.
    Container::cWideString text;
    bool read = Storage::ReadTextFile(text, LanguageFilePath(name).GetText());
    if (!read) {
        HRSRC resource = ::FindResourceW(app->GetInstance(), Container::ToWin32(name.GetText()), L"Language");
        read = resource != nullptr && app->LoadTextResource(text, resource);
    }
    if (!read)
        return;
    cAppLanguage language;
    Container::cWideString errors;
    // The parser writes its complaints into `errors`; an empty string means the text parsed
    // without any.
    language.LoadText(text.GetText(), &errors);
    if (errors.IsEmpty()) {
        const char16_t* ok = Window::LanguageText(IDS_OK);
        // Uses the translated OK text, or the literal "OK" when the table has none or it is empty.
        Application::ShowMessage(GetHandle(), ok != nullptr && *ok != 0 ? ok : u"OK");
    } else {
        Application::ShowMessage(GetHandle(), errors.GetText());
    }
}

bool cProgramOptionPage::Apply()
{
    const Window::cListBox::cItem* item = m_languages.GetList().GetItem(m_languages.GetCurSel());
    if (item != nullptr) {
        cAppSettings& settings = OptionSettings();
        const bool useSystem = m_system.GetCheck() != 0;
        // The language is reloaded only when the name or the flag actually changed, so pressing
        // Apply again costs nothing.
        if (!settings.displayLanguageFileName.IsEqual(item->text.GetText()) ||
            settings.useSystemDisplayLanguage != useSystem) {
            settings.displayLanguageFileName.Assign(item->text.GetText());
            settings.useSystemDisplayLanguage = useSystem;
            ApplyLanguageOption();
            // The options dialog hosting this page is retranslated as well, so its own texts
            // follow the new language at once.
            if (auto* dialog = dynamic_cast<Window::cOptionDialog*>(FromHandle(::GetParent(GetHandle()))))
                dialog->Retranslate();
        }
    }
    // The base Apply runs whether or not anything was chosen or changed.
    return cOptionPanel::Apply();
}

void ApplyLanguageOption()
{
    cKWApp* app = GetKWApp();
    if (app == nullptr)
        return;
    const cAppSettings& settings = OptionSettings();
    // After the language is switched, the menu is rebuilt, every window of the main window is
    // retranslated, and the layout is redone, since the new texts can change sizes.
    app->SelectLanguage(settings.useSystemDisplayLanguage, settings.displayLanguageFileName.GetText());
    cMainFrame* frame = GetMainFrame();
    if (frame == nullptr || frame->GetHandle() == nullptr)
        return;
    frame->BuildMenu();
    Window::RetranslateTree(frame->GetHandle());
    frame->RecalcLayout();
}
