#pragma once
// The toolkit's OLE drop target and the readers of dropped file names (Windows builds only).

#include "base/StringList.h"
#include "base/WideString.h"

#include "painter/Windows_win.h"

#include <ole2.h>
#include <shellapi.h>

#include <cstdint>

namespace Window
{

// An IDropTarget that counts its references and answers every drag event with no drop effect:
// a window registered with it shows the no-drop cursor and takes nothing. Derived targets
// replace the events. It is made with new and deletes itself when its last reference goes.
class cDropTarget : public IDropTarget
{
public:
    // One reference, the creator's.
    cDropTarget() = default;

    cDropTarget(const cDropTarget&) = delete;
    cDropTarget& operator=(const cDropTarget&) = delete;

    // IUnknown and IDropTarget hand out this object with a new reference; any other interface
    // gives null and E_NOINTERFACE; a null out pointer gives E_POINTER.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Deletes the object when the count reaches 0.
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

protected:
    // Only Release deletes.
    virtual ~cDropTarget() = default;

private:
    LONG m_references = 1;
};

// The first file name of a data object's file drop (CF_HDROP); false when it has none.
bool GetDroppedFileName(IDataObject* data, Container::cWideString& name);
// Appends every file name of a data object's file drop to the list, in the drop's order.
// Returns the list's count afterwards (names it held before included); 0 when the object holds
// no file drop.
int32_t GetDroppedFileNames(IDataObject* data, Container::cStringList& names);

// Appends every file name of the drop to the list, in the drop's order; a name that cannot be
// fetched is left out. Returns the list's count afterwards (names it held before included).
int32_t GetDroppedFileNames(HDROP drop, Container::cStringList& names);
// The drop's first file name; false when the drop holds no file.
bool GetFirstDroppedFile(HDROP drop, Container::cWideString& name);

}  // namespace Window
