#pragma once
// What the application object asks of its main window. The main window's own files answer these calls; the
// application reaches the window through them only, so it needs none of the window's members.
#include <cstdint>
#include <windows.h>

class cMainFrame;
struct cUpdateState;
namespace Window {
class cWindow;
}

// Constructs the main window object with all its members and no window; null when there is none.
cMainFrame* NewMainFrame();
// Deletes the object; its window no longer exists.
void DeleteMainFrame(cMainFrame* frame);
// The object as a toolkit window.
Window::cWindow* MainFrameWindow(cMainFrame* frame);
// Registers the main window's class.
void RegisterMainFrameClass();
// Creates the main window with an all-zero rectangle and `showSplash` as its creation parameter. False when the
// window cannot be created.
bool CreateMainFrameWindow(cMainFrame* frame, bool* showSplash);
// The main window's filter of every message of the loop; true when the message is handled.
bool MainFramePreTranslateMessage(cMainFrame* frame, MSG* message);
// Copies a JPEG quality into the job and lets the output page take it up.
void SetMainFrameJpegQuality(cMainFrame* frame, int32_t quality);
// The main window's menu bar; null without one.
HMENU MainFrameMenu(cMainFrame* frame);
// Shows the start panel's notice of a newer version, which keeps the record.
void ShowMainFrameUpdateNotice(cMainFrame* frame, cUpdateState* state);
