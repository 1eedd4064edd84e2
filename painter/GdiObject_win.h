#pragma once
// Owning wrappers for GDI object handles (Windows builds only). Each wrapper owns exactly one
// handle and deletes it when destroyed; wrappers are not copied. An object must be deselected
// from every device context before its wrapper goes (see GDI::cSelectObject in painter/DC_win.h).

#include "painter/Windows_win.h"

namespace GDI
{

// The handle of any GDI object. The base deletes nothing: its subclasses do.
class cGdiObject
{
public:
    cGdiObject() = default;
    explicit cGdiObject(HGDIOBJ handle) : m_handle(handle) {}
    virtual ~cGdiObject() = default;

    cGdiObject(const cGdiObject&) = delete;
    cGdiObject& operator=(const cGdiObject&) = delete;

    HGDIOBJ GetHandle() const { return m_handle; }
    bool IsNull() const { return m_handle == nullptr; }

protected:
    // Deletes the held handle (when set) and holds the new one.
    void ResetHandle(HGDIOBJ handle);

    HGDIOBJ m_handle = nullptr;
};

// A font handle, deleted on destruction.
class cFont : public cGdiObject
{
public:
    explicit cFont(HFONT font = nullptr) : cGdiObject(font) {}
    ~cFont() override;

    HFONT Get() const { return static_cast<HFONT>(m_handle); }
    void Reset(HFONT font) { ResetHandle(font); }
};

// A bitmap handle, deleted on destruction.
class cBitmap : public cGdiObject
{
public:
    explicit cBitmap(HBITMAP bitmap = nullptr) : cGdiObject(bitmap) {}
    ~cBitmap() override;

    HBITMAP Get() const { return static_cast<HBITMAP>(m_handle); }
    void Reset(HBITMAP bitmap) { ResetHandle(bitmap); }
};

// A brush handle, deleted on destruction.
class cBrush : public cGdiObject
{
public:
    explicit cBrush(HBRUSH brush = nullptr) : cGdiObject(brush) {}
    ~cBrush() override;

    HBRUSH Get() const { return static_cast<HBRUSH>(m_handle); }
    void Reset(HBRUSH brush) { ResetHandle(brush); }
};

// A new font like the one held by the source handle, with the weight given (0 keeps the source's
// weight); owned by the caller. Null for a null or unreadable handle.
HFONT CopyFont(HFONT source, LONG weight = 0);

}  // namespace GDI
