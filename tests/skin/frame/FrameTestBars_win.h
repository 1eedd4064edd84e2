#pragma once
// Test frames and bars: a frame that records its commands and open requests, and a control bar
// that records the key messages offered to it and paints its title on a plain face.

#include "painter/DC_win.h"
#include "painter/PictureDC_win.h"
#include "skin/Skin_win.h"
#include "skin/frame/ControlBar_win.h"
#include "skin/frame/FrameWnd_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace FrameTest
{

class cTestFrame : public Window::cFrameWnd
{
public:
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override
    {
        if (Window::cFrameWnd::OnCommand(id, code, sender))
            return true;
        commands.push_back(id);
        return true;
    }
    bool OnDdeCommand(const Container::cWideString& command) override
    {
        ddeCommands.push_back(command.GetLength() > 0 ? std::u16string(command.GetBuffer(), command.GetLength())
                                                      : std::u16string());
        return true;
    }

    // A visible popup frame of the client size at (x, y) on the screen.
    void Make(int32_t x, int32_t y, int32_t width, int32_t height)
    {
        ASSERT_TRUE(Create(0, u"Frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, x + width, y + height,
                           static_cast<HWND>(nullptr), nullptr, nullptr));
    }

    std::vector<int32_t> commands;
    std::vector<std::u16string> ddeCommands;
};

class cTestBar : public Window::cControlBar
{
public:
    // A visible bar child of the frame with the id, the bar style bits and a docked size.
    void Make(Window::cFrameWnd& frame, int32_t id, uint32_t style, int32_t width, int32_t height,
              const char16_t* title = u"Bar")
    {
        dockedSize = {width, height};
        ASSERT_TRUE(Create(0, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, width, height,
                           frame.GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr));
    }

    bool PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_SYSKEYDOWN || message->message == WM_KEYDOWN)
            offered.push_back(static_cast<int32_t>(message->wParam));
        return takeKeys && message->message == WM_SYSKEYDOWN;
    }
    bool OnEraseBkgnd(GDI::cDC&) override { return true; }
    bool OnPaint() override
    {
        PaintRendered();
        return true;
    }
    bool RenderClient(GDI::cPictureDC& target) override
    {
        const Painter::cPicture& buffer = target.GetBuffer();
        const cRect all(0, 0, buffer.GetWidth(), buffer.GetHeight());
        target.FillRect(all, GetSkin()->Color(Skin::cColorSet::WindowBack));
        target.FrameRect(all, GetSkin()->Color(Skin::cColorSet::Shadow));
        Container::cWideString title;
        GetText(title);
        GDI::cSelectObject font(target.GetHandle(), GetSkin()->GetNormalFont());
        target.DrawTextLine(title, cRect(4, 2, all.right - 2, 2 + GetSkin()->GetItemHeight()),
                            GetSkin()->Color(Skin::cColorSet::WindowText));
        return true;
    }

    std::vector<int32_t> offered;
    bool takeKeys = true;
};

// Records what a command update sets.
class cRecordingModifier : public Window::cControlModifier
{
public:
    explicit cRecordingModifier(int32_t id) : Window::cControlModifier(id) {}
    void Show(bool) override {}
    void Enable(bool enable) override { enabled = enable ? 1 : 0; }
    void Check(bool check) override { checked = check ? 1 : 0; }
    void SetRadio(bool) override {}
    int32_t enabled = -1;
    int32_t checked = -1;
};

}  // namespace FrameTest
