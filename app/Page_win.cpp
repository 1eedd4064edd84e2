/*
 * Reads the scroll-bar width when a page is constructed, and sends both preview requests to the
 * main window; each does nothing while there is none.
 */
#include "app/Page_win.h"

#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"

cPage::cPage() : scrollBarWidth(::GetSystemMetrics(SM_CXVSCROLL)) {}

cPage::~cPage() = default;

void cPage::RefreshFromSettings(bool)
{
}

void cPage::TellPreviews()
{
    if (cMainFrame* frame = GetMainFrame())
        frame->RequestPreviews();
}

void cPage::RequestPreviews()
{
    if (cMainFrame* frame = GetMainFrame())
        frame->RequestPreviews();
}
