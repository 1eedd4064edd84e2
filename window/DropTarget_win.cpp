/*
 * Implements a reference-counted OLE drop target that refuses every drag, and reads file names out
 * of a CF_HDROP drop. The data-object readers get the drop as an HGLOBAL storage medium through
 * GetFileDrop, pass its drop handle to the HDROP readers and release the medium afterwards. Those
 * readers fetch each name with FetchName, which sizes a string from a first DragQueryFileW call
 * and fills it with a second.
 */
#include "window/DropTarget_win.h"

namespace Window
{
namespace
{

// The name at index into a string of its length; false when the fetch gave nothing.
bool FetchName(HDROP drop, UINT index, Container::cWideString& name)
{
    // With a null buffer DragQueryFileW returns the name's length in characters, without the
    // terminating null.
    const UINT length = ::DragQueryFileW(drop, index, nullptr, 0);
    // A length that would not fit the string's int32_t length is refused.
    if (length >= static_cast<UINT>(INT32_MAX))
        return false;
    Container::cWideString text;
    if (!text.SetLength(static_cast<int32_t>(length)))
        return false;
    // The size passed includes room for the terminator, hence length + 1; zero characters copied
    // counts as failure.
    const UINT got = ::DragQueryFileW(drop, index, Container::ToWin32(text.GetBuffer()), length + 1);
    if (got == 0)
        return false;
    // The name may have changed length between the two questions: keep what was written.
    text.UpdateLength();
    name = std::move(text);
    return true;
}

// The file drop of a data object as a storage medium holding a drop handle; false when the
// object offers none.
bool GetFileDrop(IDataObject* data, STGMEDIUM& medium)
{
    if (data == nullptr)
        return false;
    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Only S_OK means the format can be delivered; any other answer, S_FALSE included, means there
    // is no file drop.
    if (data->QueryGetData(&format) != S_OK)
        return false;
    medium = STGMEDIUM{};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    // A medium of another storage type, or one without memory, is released here, so the caller
    // owns a medium only when this returns true.
    if (medium.tymed != TYMED_HGLOBAL || medium.hGlobal == nullptr) {
        ::ReleaseStgMedium(&medium);
        return false;
    }
    return true;
}

}  // namespace

// ---- Drop target.

HRESULT STDMETHODCALLTYPE cDropTarget::QueryInterface(REFIID id, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (::IsEqualIID(id, IID_IDropTarget) || ::IsEqualIID(id, IID_IUnknown)) {
        AddRef();
        *object = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE cDropTarget::AddRef()
{
    // Interlocked, so concurrent AddRef and Release calls each get their own count.
    return static_cast<ULONG>(::InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE cDropTarget::Release()
{
    const LONG count = ::InterlockedDecrement(&m_references);
    // The count comes from the decrement's result rather than the member, because the object is
    // gone after delete.
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE cDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cDropTarget::DragOver(DWORD, POINTL, DWORD* effect)
{
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cDropTarget::DragLeave()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE cDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect)
{
    if (effect != nullptr)
        *effect = DROPEFFECT_NONE;
    return S_OK;
}

// ---- Dropped file names.

bool GetDroppedFileName(IDataObject* data, Container::cWideString& name)
{
    STGMEDIUM medium;
    if (!GetFileDrop(data, medium))
        return false;
    const bool found = GetFirstDroppedFile(static_cast<HDROP>(medium.hGlobal), name);
    ::ReleaseStgMedium(&medium);
    return found;
}

int32_t GetDroppedFileNames(IDataObject* data, Container::cStringList& names)
{
    STGMEDIUM medium;
    if (!GetFileDrop(data, medium))
        return 0;
    const int32_t count = GetDroppedFileNames(static_cast<HDROP>(medium.hGlobal), names);
    ::ReleaseStgMedium(&medium);
    return count;
}

int32_t GetDroppedFileNames(HDROP drop, Container::cStringList& names)
{
    // Index 0xFFFFFFFF asks DragQueryFileW for the number of files in the drop.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        Container::cWideString name;
        if (FetchName(drop, index, name))
            names.Append(std::move(name));
    }
    return names.GetCount();
}

bool GetFirstDroppedFile(HDROP drop, Container::cWideString& name)
{
    if (::DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0) == 0)
        return false;
    Container::cWideString text;
    // A drop that has files but whose first name cannot be fetched still answers true, with the
    // name set to an empty text.
    if (!FetchName(drop, 0, text))
        text.Assign(u"");
    name = std::move(text);
    return true;
}

}  // namespace Window
