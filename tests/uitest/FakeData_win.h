#pragma once
// A data object for drag-and-drop tests: it offers a wide file drop of some names, or only a text,
// and counts the references, queries and reads it sees.

#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace UiTest
{

// A data object that offers either a wide file drop of the names or, with text, a text only. Each
// medium it hands out keeps a reference to it, so that the references still held show whether every
// medium was released.
class cFakeData : public IDataObject
{
public:
    cFakeData(const std::vector<std::wstring>& names, bool text) : m_text(text)
    {
        size_t chars = 2;  // the list ends with an empty name
        for (const std::wstring& name : names)
            chars += name.size() + 1;
        m_memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
        auto* drop = static_cast<DROPFILES*>(::GlobalLock(m_memory));
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
        for (const std::wstring& name : names) {
            std::memcpy(out, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
            out += name.size() + 1;
        }
        ::GlobalUnlock(m_memory);
    }
    ~cFakeData() { ::GlobalFree(m_memory); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        ++gets;
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = m_memory;
        medium->pUnkForRelease = this;
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        ++queries;
        const CLIPFORMAT offered = m_text ? CF_UNICODETEXT : CF_HDROP;
        if (format->cfFormat != offered || (format->tymed & TYMED_HGLOBAL) == 0 ||
            format->dwAspect != DVASPECT_CONTENT || format->lindex != -1)
            return DV_E_FORMATETC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    ULONG references = 1;
    int queries = 0;
    int gets = 0;

private:
    HGLOBAL m_memory = nullptr;
    bool m_text;
};

}  // namespace UiTest
