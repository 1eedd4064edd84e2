#include "window/FileDialogFilter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The converted filter with its NULs made visible as '0', the string's own final NUL included.
std::u16string Visible(const Container::cWideString& text)
{
    std::u16string units;
    if (text.GetBuffer() == nullptr)
        return units;
    for (int32_t i = 0; i <= text.GetLength(); ++i)
        units.push_back(text.GetBuffer()[i] == 0 ? u'0' : text.GetBuffer()[i]);
    return units;
}

TEST(FileDialogFilter, EveryBarBecomesANulAndTheListEndsInTwo)
{
    struct Case
    {
        const char16_t* filter;
        const char16_t* expected;  // '0' stands for NUL; nullptr: no filter at all
    } cases[] = {
        {u"(*.asl)|*.asl|", u"(*.asl)0*.asl00"},
        {u"Jobs|*.qvbp|All|*.*|", u"Jobs0*.qvbp0All0*.*00"},
        // Without its final bar the list still ends in an empty part, so the dialog stops there.
        {u"(*.asl)|*.asl", u"(*.asl)0*.asl00"},
        {u"|", u"00"},
        {u"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const Container::cWideString converted = Window::MakeFileDialogFilter(c.filter);
        if (c.expected == nullptr)
            EXPECT_TRUE(converted.IsEmpty());
        else
            EXPECT_EQ(std::u16string(c.expected), Visible(converted));
    }
}

TEST(FileDialogFilter, BufferSizeFollowsMultiSelection)
{
    EXPECT_EQ(260, Window::FileDialogBufferChars(0));
    EXPECT_EQ(260, Window::FileDialogBufferChars(0x00001000u | 0x00000800u));  // file and path must exist
    EXPECT_EQ(26000, Window::FileDialogBufferChars(0x00000200u));
    EXPECT_EQ(26000, Window::FileDialogBufferChars(0x00080000u | 0x00000200u));  // Explorer style too
}

}  // namespace
