#pragma once
// Helpers of the batch worker tests: picture files written by the project's own writers into a temporary folder,
// decoding outputs, a one-layer watermark scene, a factory whose writer can record or fail, a filter that holds the
// worker inside a chosen file, and the pool's thread count for one test.

#include "base/FileTestFolder.h"
#include "base/ParallelFor.h"
#include "base/StringList.h"
#include "batch/RecordingSink.h"
#include "batch/BatchSettings.h"
#include "document/QVImage.h"
#include "document/QVScene.h"
#include "painter/Picture.h"
#include "picturefile/ExifInfo.h"
#include "picturefile/PictureFileFactory.h"
#include "support/PoolThreads.h"
#include "picturefile/SaveOptions.h"

#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace WorkerTest
{

inline std::u16string Text(const Container::cWideString& text)
{
    return std::u16string(text.GetText());
}

// A picture with a different colour in every pixel, so that turns, crops and mix-ups show.
inline Painter::cPicture MakeGradient(int32_t width, int32_t height)
{
    Painter::cPicture picture;
    picture.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = uint8_t(x * 255 / std::max(1, width - 1));
            p[1] = uint8_t(y * 255 / std::max(1, height - 1));
            p[2] = uint8_t((x + y) * 7);
            p[3] = 255;
        }
    return picture;
}

// An Exif record with one IFD0 entry: the Orientation.
inline PictureFile::cExifInfo* MakeExif(uint32_t orientation)
{
    auto* exif = new PictureFile::cExifInfo;
    auto entry = std::make_unique<PictureFile::cExifInfo::cEntry>();
    entry->tag = PictureFile::cExifInfo::kTagOrientation;
    entry->type = 3;
    entry->count = 1;
    entry->value = orientation;
    exif->ifd0.entries.push_back(std::move(entry));
    return exif;
}

// Writes the picture through the factory's writer for the path's extension.
inline bool WritePicture(const std::u16string& path, const Painter::cPicture& picture)
{
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(path.c_str()));
    return file && file->Save(picture, path.c_str());
}

// Decodes a file; an empty picture when it cannot be read.
inline Painter::cPicture ReadPicture(const std::u16string& path)
{
    Painter::cPicture picture;
    PictureFile::cPictureFileFactory factory;
    std::unique_ptr<PictureFile::cPictureFile> file(factory.Create(path.c_str()));
    if (!file || !file->Load(picture, path.c_str()))
        picture.Free();
    return picture;
}

// The names in a folder, sorted.
inline std::vector<std::u16string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::u16string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().u16string());
    std::sort(names.begin(), names.end());
    return names;
}

inline Container::cStringList PathList(const std::vector<std::u16string>& paths)
{
    Container::cStringList list;
    for (const auto& path : paths)
        list.Append(path.c_str());
    return list;
}

// A job that writes "<source name>.<extension>" into the sub-folder "New" beside the input.
inline void NameJob(cBatchSettings& job)
{
    job.Reset();
    job.slotKinds[0] = cBatchSettings::kSlotSourceName;
}

// A scene with one opaque image layer of the colour at (x, y) with the opacity, on a canvas of the given size.
inline std::unique_ptr<Quorvane::cQVScene> MakeWatermarkScene(int32_t canvasWidth, int32_t canvasHeight, int32_t x,
                                                              int32_t y, int32_t side, uint32_t colour,
                                                              uint8_t opacity = 255)
{
    auto scene = std::make_unique<Quorvane::cQVScene>();
    scene->SetCanvasSize(canvasWidth, canvasHeight);
    auto* image = new Quorvane::cQVImage;
    Painter::cPicture mark = PainterTest::MakeFilled(side, side, colour);
    image->TakePicture(mark);
    image->SetPosition(x, y);
    image->SetOpacity(opacity);
    scene->GetRoot().InsertChild(-1, image);
    return scene;
}

// What the recording writer saw.
struct cWriteRecord
{
    std::u16string extension;
    PictureFile::cSaveOptions options;
};

// Reads through the ordinary factory; writes through a wrapper that records the options and, by its mode, writes
// a placeholder file, writes part of one and fails, or writes part of one and runs out of memory.
class cRecordingFactory : public PictureFile::cPictureFileFactory
{
public:
    enum class Mode { Record, Fail, Throw };

    explicit cRecordingFactory(Mode mode) : m_mode(mode) {}

    PictureFile::cPictureFile* Create(const char16_t* path) const override
    {
        std::unique_ptr<PictureFile::cPictureFile> inner(PictureFile::cPictureFileFactory::Create(path));
        if (!inner)
            return nullptr;
        return new cWriter(const_cast<cRecordingFactory&>(*this), std::move(inner));
    }

    std::vector<cWriteRecord> GetRecords() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_records;
    }

private:
    class cWriter : public PictureFile::cPictureFile
    {
    public:
        cWriter(cRecordingFactory& owner, std::unique_ptr<PictureFile::cPictureFile> inner)
            : m_owner(owner), m_inner(std::move(inner))
        {
        }
        bool ReadInfo(PictureFile::cPictureInfo& info, const char16_t* path) override
        {
            return m_inner->ReadInfo(info, path) || FailRead(m_inner->GetReadFailure());
        }
        bool Load(Painter::cPicture& picture, const char16_t* path) override
        {
            return m_inner->Load(picture, path) || FailRead(m_inner->GetReadFailure());
        }
        bool Save(const Painter::cPicture& picture, const char16_t* path) override
        {
            const std::u16string text(path);
            cWriteRecord record;
            record.extension = text.substr(text.rfind(u'.') + 1);
            record.options = GetOptions();
            {
                std::lock_guard<std::mutex> guard(m_owner.m_lock);
                m_owner.m_records.push_back(record);
            }
            const bool written = KwTest::WriteBytes(text, {'n', 'e', 'w'});
            if (m_owner.m_mode == Mode::Fail)
                return false;
            if (m_owner.m_mode == Mode::Throw)
                throw std::bad_alloc();
            return written;
        }

    private:
        cRecordingFactory& m_owner;
        std::unique_ptr<PictureFile::cPictureFile> m_inner;
    };

    Mode m_mode;
    mutable std::mutex m_lock;
    std::vector<cWriteRecord> m_records;
};

// Where a cGateFilter holds the worker: inside the n-th picture it filters (counted from 1; 0 never), until released.
class cFilterGate
{
public:
    explicit cFilterGate(int32_t holdAt) : m_holdAt(holdAt) {}

    void Pass()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (++m_calls != m_holdAt)
            return;
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    // True once the worker is held; false when it was not within a deadline that only catches a hang.
    bool WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_entered; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int32_t m_holdAt;
    int32_t m_calls = 0;
    bool m_entered = false;
    bool m_released = false;
};

// A filter that copies its source and passes a gate: the image steps run on the worker in list order, so the gate
// shows exactly which file the worker is in, whatever the pool reads ahead. Its copies share the gate.
class cGateFilter : public Quorvane::cFilter
{
public:
    explicit cGateFilter(std::shared_ptr<cFilterGate> gate) : m_gate(std::move(gate)) {}

    Quorvane::cFilter* Clone() const override { return CloneOf(*this); }
    void Assign(const Quorvane::cFilter& other) override { AssignOf(*this, other); }
    bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect, cRect,
               Pattern::cProgress&) override
    {
        destination.CopyRect(0, 0, source, source.GetRect());
        m_gate->Pass();
        return true;
    }

private:
    std::shared_ptr<cFilterGate> m_gate;
};

// Appends a gate filter to the job's list.
inline void AddGate(cBatchSettings& job, std::shared_ptr<cFilterGate> gate)
{
    job.filters.push_back(std::make_unique<cBatchFilterEntry>(Quorvane::FilterId(0xFFFF), new cGateFilter(gate)));
}

using KwTest::cPoolThreads;

}  // namespace WorkerTest
