#include "batch/BatchThread.h"

#include "base/Path.h"
#include "base/ReplaceFile.h"
#include "batch/BatchDate.h"
#include "batch/BatchResultSink.h"
#include "batch/OutputFolder.h"
#include "batch/PathIdentity.h"
#include "document/QVBackground.h"
#include "document/QVGroup.h"
#include "document/QVScene.h"
#include "painter/PictureMetadata.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/SaveOptions.h"

#include <new>
#include <utility>

using Container::cWideString;
using Painter::cPicture;
using Painter::PixelFormat;

namespace
{

// Deletes the temporary files of one write unless the write went through.
class cTempFiles
{
public:
    cTempFiles() = default;
    cTempFiles(const cTempFiles&) = delete;
    cTempFiles& operator=(const cTempFiles&) = delete;
    ~cTempFiles()
    {
        // The reserved name only kept the written name unique while it was written.
        if (!reserved.IsEmpty())
            Storage::RemoveFile(reserved.GetText());
        if (!written.IsEmpty() && !committed)
            Storage::RemoveFile(written.GetText());
    }

    cWideString reserved;
    cWideString written;
    bool committed = false;
};

// The crop of the job applies to a result of this size: a rectangle with both sides non-zero that lies inside the
// result, edges included. A reversed rectangle (right < left or bottom < top) cuts nothing either.
bool CropApplies(const cRect& crop, const cPicture& result)
{
    if (crop.right <= crop.left || crop.bottom <= crop.top)
        return false;
    return result.GetRect().Contains(crop);
}

// The writer options of one output: the defaults, with the job's quality for JPEG extensions only.
PictureFile::cSaveOptions OptionsFor(const cWideString& outputPath, int32_t jpegQuality)
{
    PictureFile::cSaveOptions options;
    const cWideString extension = Storage::GetFileExtension(outputPath.GetText());
    if (extension.CompareNoCase(u"jpg") == 0 || extension.CompareNoCase(u"jpe") == 0 ||
        extension.CompareNoCase(u"jpeg") == 0)
        options.quality = jpegQuality;
    return options;
}

}  // namespace

cBatchThread::cBatchThread() = default;

cBatchThread::~cBatchThread()
{
    // Step uses this object's members: the thread must be gone before they are.
    Stop();
}

bool cBatchThread::Bind(const cBatchSettings& job, const Quorvane::cQVScene* scene,
                        const Container::cStringList& paths, cBatchResultSink* sink,
                        const PictureFile::cPictureFileFactory* factory)
{
    // The worker reads everything below while it works.
    if (!m_idle.IsSignalled())
        return false;
    try {
        std::unique_ptr<Quorvane::cQVScene> sceneCopy;
        if (scene != nullptr) {
            sceneCopy = scene->Clone();
            if (!sceneCopy)
                return false;
        }
        Container::cStringList pathCopy;
        std::unordered_map<std::u16string, uint32_t> lastPosition;
        for (int32_t i = 0; i < paths.GetCount(); ++i) {
            pathCopy.Append(paths[i]);
            lastPosition[PathIdentityKey(paths[i].GetText())] = uint32_t(i);
        }
        if (!m_job.CopyFrom(job))
            return false;
        m_scene = std::move(sceneCopy);
        m_paths = std::move(pathCopy);
        m_lastPosition = std::move(lastPosition);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_index = 0;
    m_sink = sink;
    m_factory = factory != nullptr ? factory : &m_ownFactory;
    return true;
}

bool cBatchThread::Step()
{
    const uint32_t count = GetCount();
    if (m_index >= count) {
        Finish();
        return false;
    }
    const cWideString& path = m_paths[int32_t(m_index)];
    cWideString outputPath;
    const bool ok = ProcessFile(path.GetText(), outputPath);
    cWideString name;
    if (ok) {
        try {
            name = Storage::GetFileNamePart(outputPath.GetText());
        } catch (const std::bad_alloc&) {
            name.Free();
        }
    }
    if (m_sink != nullptr)
        m_sink->OnFileDone(m_index, path, ok, name);
    ++m_index;
    if (m_sink != nullptr)
        m_sink->OnProgress(m_index, count);
    return true;
}

void cBatchThread::Finish()
{
    if (m_sink != nullptr)
        m_sink->OnFinished();
}

bool cBatchThread::MakeOutputPath(const char16_t* path, cWideString& outputPath)
{
    cWideString folder;
    if (!m_job.MakeOutputPath(path, int32_t(m_index), cBatchDate::Local(), kNativeSeparator, outputPath, folder))
        return false;
    // A folder that cannot be made shows later, when the save fails.
    CreateOutputFolder(folder.GetText());
    return true;
}

bool cBatchThread::ProcessFile(const char16_t* path, cWideString& outputPath)
{
    outputPath.Free();
    if (path == nullptr || m_factory == nullptr)
        return false;
    bool done = false;
    try {
        // Header first: a file without a reader or with an unreadable header creates no folder.
        std::unique_ptr<PictureFile::cPictureFile> reader(m_factory->Create(path));
        if (!reader)
            return false;
        PictureFile::cPictureInfo info;
        if (!reader->ReadInfo(info, path))
            return false;
        reader.reset();

        if (!MakeOutputPath(path, outputPath))
            return false;
        done = ProcessLoaded(path, outputPath);
    } catch (const std::bad_alloc&) {
        done = false;
    }
    // The buffers stay for the next file; what they hold is of no further use.
    m_output.Free();
    m_steps.Free();
    m_loaded.SetMetadata(nullptr);
    m_work.SetMetadata(nullptr);
    m_cropped.SetMetadata(nullptr);
    if (!done) {
        // After a failure (possibly for want of memory) nothing is kept.
        m_loaded.Free();
        m_work.Free();
        m_cropped.Free();
    }
    return done;
}

bool cBatchThread::ProcessLoaded(const char16_t* path, const cWideString& outputPath)
{
    // A job that would change nothing leaves a file whose output is the file itself as it is.
    if (outputPath.Compare(path, true) == 0 && ChangesNothing())
        return true;
    // Writing over a file that this run has yet to read would destroy that input.
    if (IsLaterInput(outputPath))
        return false;

    std::unique_ptr<PictureFile::cPictureFile> reader(m_factory->Create(path));
    if (!reader)
        return false;
    m_loaded.SetMetadata(nullptr);
    if (!reader->Load(m_loaded, path))
        return false;
    reader.reset();

    // The working format, with the Exif record and the palette.
    if (m_loaded.GetFormat() == PixelFormat::Bgra32) {
        m_work.TakeFrom(m_loaded);
    } else {
        if (!m_work.Create32(m_loaded.GetWidth(), m_loaded.GetHeight()) || !m_work.CopyPixels(m_loaded))
            return false;
        m_loaded.SetMetadata(nullptr);
    }
    if (m_job.removeExif)
        m_work.SetMetadata(nullptr);

    // The image steps run on a view of the decoded buffer: a step that makes a new picture then leaves the buffer
    // to the worker, and the next file of this size decodes into it instead of a fresh allocation.
    m_steps.Attach(m_work, false);
    m_work.SetMetadata(nullptr);
    m_job.ApplyResizeRotate(m_steps);
    m_job.ApplyFilters(m_steps);
    // Degenerate sizes leave nothing to write, and the scene would show the previous file's picture.
    if (m_steps.IsEmpty())
        return false;
    if (!m_steps.OwnsPixels()) {
        // No step made a new picture: the result is the decoded buffer itself, which now moves over.
        std::unique_ptr<Painter::cPictureMetadata> record(
            m_steps.GetMetadata() != nullptr ? m_steps.GetMetadata()->Clone() : nullptr);
        m_steps.TakeFrom(m_work);
        m_steps.SetMetadata(record.release());
    }

    const bool watermark = HasWatermark();
    cPicture* result = &m_steps;
    if (watermark) {
        if (!m_scene->ApplyWatermark(m_steps, m_job.anchor, Storage::GetFileNamePart(path)))
            return false;
        result = &m_scene->GetResult();
    }

    bool cropped = false;
    if (CropApplies(m_job.crop, *result)) {
        const cRect& crop = m_job.crop;
        if (!m_cropped.Create32(crop.right - crop.left, crop.bottom - crop.top))
            return false;
        m_cropped.SetMetadata(nullptr);
        m_cropped.CopyRect(0, 0, *result, crop);
        cropped = true;
    }

    // The written picture is a view of the result with the metadata the output carries: a watermarked output the
    // input's (the background's), a plain one the processed picture's unless it was cropped.
    m_output.Attach(cropped ? m_cropped : *result, false);
    if (watermark) {
        const Quorvane::cQVBackground* background = m_scene->GetBackground();
        const Painter::cPictureMetadata* record =
            background != nullptr ? background->GetRaster().GetMetadata() : nullptr;
        m_output.SetMetadata(record != nullptr ? record->Clone() : nullptr);
    }
    return WriteSafely(m_output, outputPath);
}

bool cBatchThread::WriteSafely(const cPicture& picture, const cWideString& target)
{
    std::unique_ptr<PictureFile::cPictureFile> writer(m_factory->Create(target.GetText()));
    if (!writer)
        return false;
    writer->SetOptions(OptionsFor(target, m_job.jpegQuality));

    // The temporary file is written beside the target, under a reserved unique name followed by the target's
    // extension, since writers may choose the format by the extension.
    cTempFiles temp;
    cWideString base = Storage::GetDirectoryPart(target.GetText());
    if (base.IsEmpty())
        return false;
    base.AppendChar(kNativeSeparator);
    base.Append(u"~kwbatch");
    if (!Storage::CreateTempFile(base.GetText(), temp.reserved))
        return false;
    temp.written = temp.reserved;
    temp.written.AppendChar(u'.');
    temp.written.Append(Storage::GetFileExtension(target.GetText()).GetText());

    if (!writer->Save(picture, temp.written.GetText()))
        return false;
    writer.reset();
    if (!Storage::ReplaceFile(temp.written.GetText(), target.GetText()))
        return false;
    temp.committed = true;
    return true;
}

bool cBatchThread::ChangesNothing() const
{
    const cBatchSettings& job = m_job;
    if (job.rotation != cBatchSettings::kRotateNone || job.resizeMode != cBatchSettings::kResizeKeep ||
        job.folderMode != cBatchSettings::kFolderSource || job.flipVertical || job.flipHorizontal ||
        job.upperCaseName || job.changeExtension || job.upperCaseExtension)
        return false;
    if (job.rotateByExif || job.removeExif || !job.crop.IsEmpty())
        return false;
    for (const auto& entry : job.filters)
        if (entry && entry->enabled && entry->filter)
            return false;
    if (m_scene) {
        const Quorvane::cQVGroup& root = m_scene->GetRoot();
        for (int32_t i = 0; i < root.GetChildCount(); ++i)
            if (dynamic_cast<const Quorvane::cQVBackground*>(root.GetChild(i)) == nullptr)
                return false;
    }
    return true;
}

bool cBatchThread::HasWatermark() const
{
    return m_scene && m_scene->GetRoot().GetChildCount() > 0;
}

bool cBatchThread::IsLaterInput(const cWideString& path) const
{
    const auto found = m_lastPosition.find(PathIdentityKey(path.GetText()));
    return found != m_lastPosition.end() && found->second > m_index;
}
