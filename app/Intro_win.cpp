/*
 * Implements the start panel. OnInitDialog creates the Start button and the hidden update link and
 * loads the start picture, and RecalcLayout places both from the client rectangle. OnCommand sends
 * their clicks either to the main window's wizard or to the application's updates command.
 * RenderClient draws white, the picture and a grey version line into the paint buffer. OnPaint
 * writes a ready line to standard output once, on the first paint while no splash is open.
 * ShowUpdateNotice keeps the update state pointer and reveals the link.
 */
#include "app/Intro_win.h"

#include "app/AreaHelpers_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "app/MainLayout.h"
#include "app/PageHelpers_win.h"
#include "base/IdNamesIds.h"
#include "painter/PictureDC_win.h"
#include "painter/RenderContext.h"
#include "resources/ResourceIds.h"
#include "window/LanguageText.h"

namespace {

// The caption of a text id; empty when there is none.
Container::cWideString CaptionOf(int32_t id)
{
    Container::cWideString text;
    // A missing caption gives the control an empty text instead of stopping its creation.
    if (!Window::LanguageCaption(id, text))
        text.Assign(u"");
    return text;
}

// "Ver a.b.c.d" of the program's version record, each half a signed 16-bit number; false without a record.
bool FormatLongVersion(Container::cWideString& text)
{
    cKWApp* app = GetKWApp();
    Application::cFixedFileInfo info;
    if (app == nullptr || !app->GetVersionInfo(info))
        return false;
    text.Format(u"Ver %d.%d.%d.%d", int32_t(int16_t(info.fileVersionMS >> 16)),
                int32_t(int16_t(info.fileVersionMS & 0xffff)), int32_t(int16_t(info.fileVersionLS >> 16)),
                int32_t(int16_t(info.fileVersionLS & 0xffff)));
    return true;
}

// Writes the line to standard output when the process has one (a Windows program started normally has none).
void WriteReadyLine()
{
    HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return;
    static const char kLine[] = "Kestrawindle: start panel shown\n";
    DWORD written = 0;
    ::WriteFile(output, kLine, DWORD(sizeof(kLine) - 1), &written, nullptr);
    ::FlushFileBuffers(output);
}

}  // namespace

bool cIntro::OnInitDialog()
{
    cRenderedDialog::OnInitDialog();
    // Both controls are created with zero size; RecalcLayout gives them their places. The command
    // id is passed in the HMENU slot, as Win32 does for child controls.
    m_startButton.Create(0, CaptionOf(IDS_STARTUP).GetText(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_START)), nullptr);
    m_updateLink.Create(0, CaptionOf(IDS_NEW_VERSION_AVAILABLE).GetText(), WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, this,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_UPDATE)), nullptr);
    // The link stays hidden until ShowUpdateNotice reports a newer version.
    m_updateLink.Hide();
    LoadPageBitmap(m_picture, IDB_INTRO);
    return true;
}

void cIntro::RecalcLayout()
{
    const cIntroLayout layout =
        ComputeIntroLayout(GetClientRect(), m_buttonWidth, m_buttonHeight);
    PlaceIfMade(m_startButton, layout.start);
    PlaceIfMade(m_updateLink, layout.update);
}

bool cIntro::OnCommand(int32_t id, int32_t code, Window::cWindow*)
{
    // Only code 0 is handled, the code of a button click (BN_CLICKED). Any other notification
    // returns false and goes on to default handling.
    if (code != 0)
        return false;
    if (id == IDC_START) {
        if (cMainFrame* frame = GetMainFrame())
            frame->ShowWizard();
        // The click counts as handled even when there is no main window to open the wizard in.
        return true;
    }
    if (id == IDC_UPDATE) {
        if (cKWApp* app = GetKWApp())
            app->OnCommand(ID_HELP_UPDATES);
        return true;
    }
    return false;
}

void cIntro::ShowUpdateNotice(cUpdateState* reply)
{
    m_updateReply = reply;
    // The caption is only fetched when the table has a text for the id. Otherwise the link is
    // shown with an empty text.
    const char16_t* text = Window::LanguageText(IDS_NEW_VERSION_AVAILABLE);
    Container::cWideString caption;
    if (text != nullptr)
        Window::LanguageCaption(IDS_NEW_VERSION_AVAILABLE, caption);
    m_updateLink.SetTextQuiet(caption.GetText());
    m_updateLink.Show(true);
}

bool cIntro::OnPaint()
{
    cRenderedDialog::OnPaint();
    // The flag is set only when the line is written. While the splash is open it stays false, so a
    // later paint writes the line; the splash's OnDestroy invalidates this panel for that.
    if (!m_readyLineWritten) {
        cMainFrame* frame = GetMainFrame();
        if (frame == nullptr || !frame->IsSplashOpen()) {
            m_readyLineWritten = true;
            WriteReadyLine();
        }
    }
    return true;
}

bool cIntro::RenderClient(GDI::cPictureDC& target)
{
    GDI::cDIBPicture& buffer = target.GetBuffer();
    // With no buffer to draw into, nothing is painted and false is returned.
    if (buffer.IsEmpty())
        return false;
    const cIntroPicturePlace place = ComputeIntroPicturePlace(GetClientRect(),
                                                              m_picture.GetWidth(), m_picture.GetHeight());
    Painter::cRenderContext context(&buffer);
    context.FillView(0xffffffff);
    if (!m_picture.IsEmpty())
        context.DrawPicture(place.x, place.y, &m_picture, m_picture.GetRect(), 255);
    Container::cWideString version;
    if (FormatLongVersion(version)) {
        // A transparent background keeps the text from painting a box over the white fill. The
        // mode and the colour are restored afterwards, so the DC goes back in its earlier state.
        const int previousMode = ::SetBkMode(target.GetHandle(), TRANSPARENT);
        const uint32_t previousColour = target.SetTextColor(0xff777777);
        target.DrawText(version, place.versionText, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
        target.SetTextColor(previousColour);
        ::SetBkMode(target.GetHandle(), previousMode);
    }
    return true;
}
