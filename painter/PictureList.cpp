/*
 * Owns raw cPicture pointers in one vector. SplitStrip builds each frame under a unique_ptr and
 * hands it over only after the copy, and the destructor deletes whatever the vector holds.
 */
#include "painter/PictureList.h"

#include "painter/Picture.h"

#include <memory>

namespace Painter
{

cPictureList::~cPictureList()
{
    for (cPicture* picture : m_pictures)
        delete picture;
}

cPicture* cPictureList::Get(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_pictures[static_cast<size_t>(index)];
}

bool cPictureList::SplitStrip(const cPicture& picture, int32_t count)
{
    if (count <= 0)
        return true;
    const int32_t frameWidth = picture.GetWidth() / count;
    const int32_t frameHeight = picture.GetHeight();
    // With room reserved, push_back cannot reallocate, so a pointer released just before it is
    // never lost.
    m_pictures.reserve(m_pictures.size() + static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        auto frame = std::make_unique<cPicture>();
        // A frame width or height of 0 makes Create fail: the frame stays empty and the copy
        // draws nothing.
        frame->Create(PixelFormat::Bgra32, frameWidth, frameHeight);
        // For example, width 100 and count 3 give F = 33, so frame 2 is columns 66 to 98.
        const int32_t left = k * frameWidth;
        frame->CopyRect(0, 0, picture, cRect(left, 0, left + frameWidth, frameHeight));
        m_pictures.push_back(frame.release());
    }
    return true;
}

}  // namespace Painter
