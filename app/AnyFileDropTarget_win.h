#pragma once
// The OLE drop target of the wizard's input list: the cursor says whether a drop would be taken, judged by the
// first dragged file's extension, and a drop hands every dropped name to the window it serves, which filters them
// itself. It serves any toolkit window through the window's drop-files operation (client coordinates).
#include "window/DropTarget_win.h"

namespace Window {
class cWindow;
}

class cAnyFileDropTarget : public Window::cDropTarget {
public:
    // One reference, the creator's; the window is not owned.
    explicit cAnyFileDropTarget(Window::cWindow* receiver) : m_receiver(receiver) {}

    // Copy when the first file's extension is "tqv" or an accepted picture extension, else none.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    // The verdict of the last DragEnter; the key state is not looked at.
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    // Every file name of the drop, whatever the verdict, goes to the window's OnDropFiles with the point in its
    // client coordinates. The effect stays as the caller passed it.
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    bool IsAccepting() const { return m_accept; }

private:
    Window::cWindow* m_receiver;
    bool m_accept = false;
};
