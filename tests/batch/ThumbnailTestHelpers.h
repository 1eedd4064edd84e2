#pragma once
// Helpers of the thumbnail loader tests: an owner that counts the messages and may have a skin, a factory whose
// reader can hold the worker inside a file or run out of memory, and the fixture pictures.

#include "base/FileTestFolder.h"
#include "batch/ThumbnailLoadThread.h"
#include "batch/ThumbnailOwner.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include "batch/WorkerTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace ThumbnailTest
{

constexpr uint32_t kMessage = 0x8123;
constexpr uint32_t kChecker1 = 0xFFFF0000;
constexpr uint32_t kChecker2 = 0xFF0000FF;
constexpr int32_t kCell = 4;

class cFakeOwner : public cThumbnailOwner
{
public:
    explicit cFakeOwner(bool hasSkin) : m_hasSkin(hasSkin) {}

    void PostThumbnailMessage(uint32_t message) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_messages.push_back(message);
        m_changed.notify_all();
    }
    bool GetThumbnailChecker(cThumbnailChecker& checker) const override
    {
        if (!m_hasSkin)
            return false;
        checker = {kChecker1, kChecker2, kCell, kCell};
        return true;
    }

    // Waits (up to 30 s) until at least `count` messages came; their ids.
    std::vector<uint32_t> WaitForMessages(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_messages.size() >= count; });
        return m_messages;
    }
    size_t MessageCount()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_messages.size();
    }

private:
    bool m_hasSkin;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<uint32_t> m_messages;
};

// Reads through the ordinary factory, counting the loads; a file whose name starts with "throw" runs out of memory,
// and the first load waits at the gate when one is set, until Release.
class cProbeFactory : public PictureFile::cPictureFileFactory
{
public:
    explicit cProbeFactory(bool holdFirst = false) : m_holding(holdFirst) {}

    PictureFile::cPictureFile* Create(const char16_t* path) const override
    {
        std::unique_ptr<PictureFile::cPictureFile> inner(PictureFile::cPictureFileFactory::Create(path));
        if (!inner)
            return nullptr;
        return new cReader(const_cast<cProbeFactory&>(*this), std::move(inner));
    }

    // Waits (up to 30 s) until the worker is inside the held load.
    bool WaitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_held; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }
    int32_t LoadCount()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_loads;
    }

private:
    class cReader : public PictureFile::cPictureFile
    {
    public:
        cReader(cProbeFactory& owner, std::unique_ptr<PictureFile::cPictureFile> inner)
            : m_owner(owner), m_inner(std::move(inner))
        {
        }
        bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override
        {
            return m_inner->ReadInfo(info, path);
        }
        bool Load(Painter::cPicture& picture, const char16_t* path) override
        {
            {
                std::unique_lock<std::mutex> lock(m_owner.m_lock);
                ++m_owner.m_loads;
                if (m_owner.m_holding) {
                    m_owner.m_held = true;
                    m_owner.m_changed.notify_all();
                    m_owner.m_changed.wait(lock, [&] { return !m_owner.m_holding; });
                }
            }
            const std::u16string text(path);
            if (text.substr(text.find_last_of(u"/\\") + 1).rfind(u"throw", 0) == 0)
                throw std::bad_alloc();
            return m_inner->Load(picture, path);
        }
        bool Save(const Painter::cPicture& picture, const char16_t* path) override { return false; }

    private:
        cProbeFactory& m_owner;
        std::unique_ptr<PictureFile::cPictureFile> m_inner;
    };

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding;
    bool m_held = false;
    int32_t m_loads = 0;
};

// A loader with the file list's box, the factory and the owner.
inline std::unique_ptr<cThumbnailLoadThread> MakeLoader(cThumbnailOwner* owner,
                                                        const PictureFile::cPictureFileFactory* factory = nullptr)
{
    auto loader = std::make_unique<cThumbnailLoadThread>();
    loader->SetBoxSize(160, 160);
    loader->SetFactory(factory);
    loader->SetOwner(owner, kMessage);
    return loader;
}

// Every result, in order.
inline std::vector<cThumbnailLoadThread::cResult> TakeAll(cThumbnailLoadThread& loader)
{
    std::vector<cThumbnailLoadThread::cResult> results;
    cThumbnailLoadThread::cResult result;
    while (loader.TakeResult(result))
        results.push_back(std::move(result));
    return results;
}

// Queues the paths, starts the worker and waits for one message per path; the results in order.
inline std::vector<cThumbnailLoadThread::cResult> LoadAll(cThumbnailLoadThread& loader, cFakeOwner& owner,
                                                          const std::vector<std::u16string>& paths)
{
    const size_t before = owner.MessageCount();
    for (const auto& path : paths)
        EXPECT_TRUE(loader.AddRequest(path.c_str()));
    loader.Start();
    EXPECT_EQ(owner.WaitForMessages(before + paths.size()).size(), before + paths.size());
    return TakeAll(loader);
}

// Left half opaque green, right half fully transparent, a band of half-transparent grey at the bottom.
inline Painter::cPicture MakeHalfTransparent(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint32_t colour = x < width / 2 ? 0xFF00C000u : 0x00000000u;
            if (y >= height * 3 / 4)
                colour = 0x80808080u;
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = uint8_t(colour);
            p[1] = uint8_t(colour >> 8);
            p[2] = uint8_t(colour >> 16);
            p[3] = uint8_t(colour >> 24);
        }
    return picture;
}

// The checker colour of the owner's skin at (x, y).
inline uint32_t CheckerAt(int32_t x, int32_t y)
{
    return ((x / kCell) ^ (y / kCell)) & 1 ? kChecker2 : kChecker1;
}

}  // namespace ThumbnailTest
