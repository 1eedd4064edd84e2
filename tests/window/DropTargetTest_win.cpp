// The drop target's reference counting, interface lookup and drag answers, and the file names read
// from a data object.
#include "window/DropTarget_win.h"

#include "uitest/FakeData_win.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using UiTest::cFakeData;

// Reinterprets the string's UTF-16 units as wchar_t, which is 16 bits on Windows, and copies them
// up to the first NUL into a std::wstring so gtest can compare and print them.
std::wstring Wide(const Container::cWideString& text)
{
    return reinterpret_cast<const wchar_t*>(text.GetText());
}

TEST(DropTarget, FileNamesFromADataObject)
{
    // The last name has non-ASCII characters, so any narrowing of the UTF-16 units on the way
    // would show up in the comparison.
    const std::vector<std::wstring> names = {L"C:\\a.png", L"C:\\folder\\b.jpg", L"D:\\\xD55C\xAE00.tif"};
    // In the next test, passing true leaves both readers with no file names, so false here offers
    // these names as a file drop.
    cFakeData data(names, false);

    // Appended after what the list held, in the drop's order; the count includes the earlier name.
    Container::cStringList list;
    list.Append(u"earlier");
    // The returned count is the list's new size, not the number dropped: 1 earlier entry + 3
    // dropped names = 4.
    EXPECT_EQ(4, Window::GetDroppedFileNames(&data, list));
    ASSERT_EQ(4, list.GetCount());
    EXPECT_EQ(L"earlier", Wide(list[0]));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(names[i], Wide(list[i + 1]));

    Container::cWideString first;
    // The single-name reader gives the first dropped name, even when more than one was dropped.
    EXPECT_TRUE(Window::GetDroppedFileName(&data, first));
    EXPECT_EQ(names[0], Wide(first));

    // Asked before each fetch, and every medium released.
    EXPECT_EQ(2, data.gets);
    // One fetch per reader call makes gets 2. Queries may exceed fetches, but never fall below
    // them. References back at 1 mean only the creator's reference is left.
    EXPECT_GE(data.queries, 2);
    EXPECT_EQ(1u, data.references);
}

TEST(DropTarget, NoFileDropGivesNothing)
{
    cFakeData text({L"C:\\a.png"}, true);
    Container::cStringList list;
    list.Append(u"earlier");
    // With no file list offered, nothing is appended and 0 is returned, not the list's size of 1.
    EXPECT_EQ(0, Window::GetDroppedFileNames(&text, list));
    EXPECT_EQ(1, list.GetCount());
    Container::cWideString name(u"kept");
    EXPECT_FALSE(Window::GetDroppedFileName(&text, name));
    EXPECT_EQ(L"kept", Wide(name));
    // Nothing is fetched, so no medium is left to release.
    EXPECT_EQ(0, text.gets);
    EXPECT_EQ(1u, text.references);
}

// Counts its deletions.
class cCountedTarget : public Window::cDropTarget
{
public:
    // Keeps a reference to the caller's counter, which must outlive the target.
    explicit cCountedTarget(int& deleted) : m_deleted(deleted) {}

protected:
    // Protected, so the object cannot be deleted directly; a Release reaching zero is what
    // destroys it and bumps the counter.
    ~cCountedTarget() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(DropTarget, InterfacesAndReferences)
{
    int deleted = 0;
    // A new target holds one reference for its creator, as AddRef returning 2 below shows.
    auto* target = new cCountedTarget(deleted);

    struct Case
    {
        const char* name;
        const IID& id;
        HRESULT result;
    };
    const Case cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"IDropTarget", IID_IDropTarget, S_OK},
        {"IDataObject", IID_IDataObject, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null starting value proves that a refused lookup clears the out pointer rather
        // than leaving it untouched.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.result, target->QueryInterface(c.id, &object));
        if (c.result == S_OK) {
            // IUnknown and IDropTarget both give the same IDropTarget pointer.
            EXPECT_EQ(static_cast<IDropTarget*>(target), object);
            // The lookup added a reference: this release leaves the creator's.
            EXPECT_EQ(1u, target->Release());
        } else {
            EXPECT_EQ(nullptr, object);
        }
    }
    // A null out pointer is refused without a write and without a reference.
    EXPECT_EQ(E_POINTER, target->QueryInterface(IID_IDropTarget, nullptr));

    EXPECT_EQ(2u, target->AddRef());
    EXPECT_EQ(1u, target->Release());
    EXPECT_EQ(0, deleted);
    // The count reaching 0 deletes the object exactly once. The target must not be touched after
    // this.
    EXPECT_EQ(0u, target->Release());
    EXPECT_EQ(1, deleted);
}

TEST(DropTarget, EveryEventRefusesTheDrop)
{
    int deleted = 0;
    auto* target = new cCountedTarget(deleted);
    cFakeData data({L"C:\\a.png"}, false);
    const POINTL point = {10, 20};
    // The effect starts as the allowed effects; every answer overwrites it with DROPEFFECT_NONE.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(S_OK, target->DragEnter(&data, MK_LBUTTON, point, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(S_OK, target->DragOver(MK_LBUTTON, point, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    EXPECT_EQ(S_OK, target->DragLeave());
    effect = DROPEFFECT_LINK;
    EXPECT_EQ(S_OK, target->Drop(&data, 0, point, &effect));
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    // The data object's count is back to its creator's 1, so the target keeps no reference to it
    // once the events are over.
    EXPECT_EQ(1u, data.references);
    // Drops the creator's only reference, which deletes the target.
    target->Release();
    EXPECT_EQ(1, deleted);
}

}  // namespace
