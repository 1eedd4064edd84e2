#pragma once
// A module of the program (its own file, or a library of resources) and the bitmaps it holds.

#include <cstddef>
#include <cstdint>

#include "base/AsyncObject.h"

// The system's module handle (HINSTANCE, HMODULE) without <windows.h>.
struct HINSTANCE__;

namespace Painter {
class cPicture;
}

namespace Application {

// Holds one module handle or none. Resources are looked up in the held module; with none, the system looks them
// up in the program file. Windows builds only.
class cModule : public Container::cAsyncObject {
public:
    cModule() = default;
    // Frees the module when this object owns it.
    ~cModule() override;

    // Holds `module` from now on; owns: this object frees it. A module owned before is freed first.
    void Attach(HINSTANCE__* module, bool owns);
    // Frees the module when owned, then holds none.
    void Free();

    HINSTANCE__* GetHandle() const { return m_module; }
    bool OwnsHandle() const { return m_owns; }

    // The bytes of the bitmap resource `id` (1 to 65535), found, loaded and locked in the module; they stay valid
    // while the module is loaded. False, the arguments unchanged, when the resource is missing or cannot be loaded
    // or locked. The bytes are not checked: base/Bitmap.h reads and converts them.
    bool LockBitmapResource(int32_t id, const uint8_t*& bytes, size_t& size) const;

    // Loads the bitmap resource `id` (1 to 65535) into `picture` as Bgra32 (see base/Bitmap.h for the form the
    // resource must have). False, the picture unchanged, when the resource is missing, cannot be loaded or
    // locked, has fewer than 16 (or an unknown number of) bits per pixel, or is smaller than its header says.
    // Pictures belong to the painter library, which builds on this one: its bitmap loaders (BitmapResource_win)
    // define this member, so a caller links the painter library.
    bool LoadBitmapResource(Painter::cPicture& picture, int32_t id) const;

private:
    HINSTANCE__* m_module = nullptr;
    bool m_owns = false;
};

} // namespace Application
