/*
 * Runs the page's OLE drop target. DragEnter judges one dragged file name and keeps the verdict
 * for later DragOver calls, while Drop ignores the verdict and passes every name to the receiving
 * window.
 */
#include "app/AnyFileDropTarget_win.h"

#include "app/FileListRules.h"
#include "window/Window_win.h"

namespace {

POINT ToClient(Window::cWindow* window, POINTL point)
{
    POINT client{point.x, point.y};
    if (window != nullptr && window->GetHandle() != nullptr)
        ::ScreenToClient(window->GetHandle(), &client);
    return client;
}

}  // namespace

HRESULT STDMETHODCALLTYPE cAnyFileDropTarget::DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect)
{
    // The verdict is reset on each enter, so a drag whose data yields no file name shows no drop
    // effect.
    m_accept = false;
    Container::cWideString name;
    if (data != nullptr && Window::GetDroppedFileName(data, name))
        m_accept = IsAcceptedDropName(name.GetText());
    if (effect != nullptr)
        *effect = m_accept ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cAnyFileDropTarget::DragOver(DWORD, POINTL point, DWORD* effect)
{
    ToClient(m_receiver, point);
    if (effect != nullptr)
        *effect = m_accept ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cAnyFileDropTarget::DragLeave()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cAnyFileDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD*)
{
    Container::cStringList names;
    // A drop with no data, no file names or no receiver is accepted without calling anything.
    if (data == nullptr || Window::GetDroppedFileNames(data, names) == 0 || m_receiver == nullptr)
        return S_OK;
    // The screen point is converted to the receiver's client coordinates before the call; without
    // a receiver handle it stays in screen coordinates.
    const POINT client = ToClient(m_receiver, point);
    m_receiver->OnDropFiles(names, client.x, client.y);
    return S_OK;
}
