/*
 * Checks that cStringList keeps appended strings in order as its own copies, and that Copy
 * replaces a list with a deep copy that keeps null strings distinct from empty ones. It also
 * checks that cAsyncObject deletes every item linked from its head when it is destroyed.
 */
#include "base/AsyncObject.h"
#include "base/StringList.h"

#include <gtest/gtest.h>

#include "StringPrinter.h"

using Container::cStringList;
using Container::cWideString;
using KwTest::HasText;
using KwTest::IsNullString;

namespace {

TEST(StringList, AppendKeepsOrderAndOwnsCopies)
{
    cStringList list;
    EXPECT_EQ(list.GetCount(), 0);
    list.Clear(); // clearing an empty list does nothing
    EXPECT_TRUE(list.IsEmpty());

    cWideString source;
    source.Assign(u"C:\\a.jpg");
    list.Append(source);
    list.Append(u"C:\\b.png");
    list.Append(u"C:\\a.jpg"); // duplicates stay
    cWideString moved;
    moved.Assign(u"D:\\c.tif");
    list.Append(std::move(moved));
    // The list entry is unaffected by this change, which shows that Append stored a copy.
    source.Assign(u"changed");

    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_THAT(list[0], HasText(u"C:\\a.jpg"));
    EXPECT_THAT(list[1], HasText(u"C:\\b.png"));
    EXPECT_THAT(list[2], HasText(u"C:\\a.jpg"));
    EXPECT_THAT(list[3], HasText(u"D:\\c.tif"));
    // Appending by move leaves the moved-from string null.
    EXPECT_THAT(moved, IsNullString());

    // operator[] gives a writable element.
    list[1].Append(u".bak");
    EXPECT_THAT(list[1], HasText(u"C:\\b.png.bak"));

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(StringList, CopyIsDeepAndKeepsNullStrings)
{
    cStringList source;
    source.Append(u"first");
    // A null pointer and a default string both come out null in the copy, while u"" stays an
    // empty, non-null string.
    source.Append(static_cast<const char16_t*>(nullptr));
    source.Append(cWideString());
    source.Append(u"");
    source.Append(u"last");

    cStringList copy;
    copy.Append(u"old entry, released by Copy");
    copy.Copy(source);
    ASSERT_EQ(copy.GetCount(), 5);
    EXPECT_THAT(copy[0], HasText(u"first"));
    EXPECT_THAT(copy[1], IsNullString());
    EXPECT_THAT(copy[2], IsNullString());
    EXPECT_THAT(copy[3], HasText(u""));
    EXPECT_THAT(copy[4], HasText(u"last"));

    copy[0].Assign(u"changed");
    EXPECT_THAT(source[0], HasText(u"first"));

    copy.Copy(copy); // copying onto itself keeps the list
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_THAT(copy[0], HasText(u"changed"));

    source.Clear();
    EXPECT_EQ(source.GetCount(), 0);
    copy.Copy(source);
    EXPECT_EQ(copy.GetCount(), 0);
}

class cCountedItem : public Container::cAsyncObject::cItem {
public:
    explicit cCountedItem(int& destroyed) : m_destroyed(destroyed) {}
    ~cCountedItem() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

class cChainOwner : public Container::cAsyncObject {
public:
    void Push(cItem* item)
    {
        // Push links the new item in front of the head, building the chain that the base
        // destructor walks.
        item->m_next = m_head;
        m_head = item;
    }
};

TEST(AsyncObject, DestructorDeletesTheWholeChain)
{
    int destroyed = 0;
    {
        cChainOwner owner;
        for (int i = 0; i < 3; ++i)
            owner.Push(new cCountedItem(destroyed));
    }
    EXPECT_EQ(destroyed, 3);
    {
        // An owner with no items deletes nothing, so the count stays at 3.
        cChainOwner empty;
    }
    EXPECT_EQ(destroyed, 3);
}

} // namespace
