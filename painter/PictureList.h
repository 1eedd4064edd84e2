#pragma once
// An owning list of pictures, in insertion order. Strip bitmaps of the resources (a row of
// equal frames side by side) are cut into their frames with SplitStrip.

#include <cstdint>
#include <vector>

namespace Painter
{

class cPicture;

class cPictureList
{
public:
    cPictureList() = default;
    cPictureList(const cPictureList&) = delete;
    cPictureList& operator=(const cPictureList&) = delete;
    // Deletes every picture in the list.
    virtual ~cPictureList();

    int32_t GetCount() const { return static_cast<int32_t>(m_pictures.size()); }
    // The picture at index, or null when index is out of range.
    cPicture* Get(int32_t index) const;

    // Appends count frames cut from a Bgra32 picture: frame k is the columns k * F to
    // k * F + F - 1 (F = width / count) over the whole height. The columns past count * F are
    // dropped. When F is 0 the frames are empty pictures, appended all the same. A count of 0
    // (or less) appends nothing. Always true.
    bool SplitStrip(const cPicture& picture, int32_t count);

private:
    std::vector<cPicture*> m_pictures;
};

}  // namespace Painter
