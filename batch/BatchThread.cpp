#include "batch/BatchThread.h"

#include "base/File.h"
#include "base/ParallelFor.h"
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
#include "picturefile/JpegFile.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/SaveOptions.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <utility>
#include <vector>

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

// The result of a reader that ended false.
BatchFailure FailureOfRead(PictureFile::ReadFailure failure)
{
    switch (failure) {
    case PictureFile::ReadFailure::TooLarge:
        return BatchFailure::TooLarge;
    case PictureFile::ReadFailure::OutOfMemory:
        return BatchFailure::OutOfMemory;
    default:
        return BatchFailure::CannotRead;
    }
}

// A move over an existing file may leave that file's name as it was spelt where names ignore case (Windows keeps
// the replaced file's name). The written file then takes the target's spelling, as a rename to another case does;
// where it cannot, the target becomes the path as the disk spells it, so that the name reported is the name on
// disk. A folder may keep names apart by case while its lookups ignore case (a case-sensitive folder of the host
// under wine): where another file has the target's name in another case too, the written file stays where the move
// put it, told from the other by its number, since the other file would take the name's place once it left.
void SpellAsTarget(cWideString& target, const PathIdentityDetail::sFileId& written)
{
    try {
        std::u16string onDisk;
        if (!Storage::GetNameOnDisk(target.GetText(), onDisk))
            return;
        const cWideString wanted = Storage::GetFileNamePart(target.GetText());
        if (wanted.IsEqual(onDisk.c_str()) || !Storage::IsOneFileName(onDisk, wanted.GetText()))
            return;
        cWideString folder;
        target.Left(folder, target.GetLength() - wanted.GetLength());
        std::vector<std::u16string> names;
        if (Storage::GetNamesOnDisk(target.GetText(), names) && names.size() > 1) {
            // The lookup of the name need not find the file that the move replaced: the number tells. Where no
            // number does, the target's own spelling finds the file as the move found it.
            for (const std::u16string& name : names) {
                cWideString path = folder;
                path.Append(name.c_str());
                if (HaveSameFileNumber(GetFileNumber(path.GetText()), written)) {
                    target = std::move(path);
                    return;
                }
            }
            return;
        }
        cWideString spelt = std::move(folder);
        spelt.Append(onDisk.c_str());
        if (!Storage::RenameFile(spelt.GetText(), target.GetText()))
            target = std::move(spelt);
    } catch (const std::bad_alloc&) {
        // The file is written; only its spelling may differ from the one asked for.
    }
}

}  // namespace

// A read ahead: the header, then the pixels when the budget has room for them. Runs on the pool.
class cBatchThread::cReadAhead : public Thread::cTask
{
public:
    enum class State {
        Retry,         // ran out of memory: the worker reads the file itself in its turn, alone
        HeaderFailed,  // no reader, or the header cannot be read (failure tells why)
        Deferred,      // the header was read; the pixels are left to the worker (no room in the budget)
        LoadFailed,    // the pixels cannot be read (failure tells why)
        Loaded,
    };

    cReadAhead(cBatchThread& owner, const char16_t* path) : m_owner(owner), m_path(path) {}

    void Run() override
    {
        try {
            PictureFile::cPictureInfo info;
            if (!m_owner.ReadHeader(m_path, info, failure)) {
                state = State::HeaderFailed;
            } else {
                const int64_t bytes = int64_t(std::max(0, info.width)) * std::max(0, info.height) * 4;
                if (!m_owner.Reserve(bytes)) {
                    state = State::Deferred;
                } else {
                    reserved = bytes;
                    state = m_owner.LoadPicture(m_path, picture, failure) ? State::Loaded : State::LoadFailed;
                }
            }
            // What ran beside this read may have taken the memory it lacked.
            if (state != State::Loaded && failure == BatchFailure::OutOfMemory)
                state = State::Retry;
        } catch (const std::bad_alloc&) {
            state = State::Retry;
        }
        if (state != State::Loaded)
            picture.Free();
    }

    State state = State::Retry;
    BatchFailure failure = BatchFailure::CannotRead;
    // Bytes of the budget that this read holds.
    int64_t reserved = 0;
    Painter::cPicture picture;

private:
    // Only its const reading functions and the budget are used on the pool.
    cBatchThread& m_owner;
    const char16_t* m_path;
};

// A save behind: the picture to write, owned, and where it goes. Runs on the pool.
class cBatchThread::cSaveBehind : public Thread::cTask
{
public:
    explicit cSaveBehind(const cBatchThread& owner) : m_owner(owner) {}

    void Run() override
    {
        try {
            written = m_owner.WriteSafely(picture, target, options);
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
        // The picture stays: the worker keeps its buffer for the next file's resize.
    }

    cWideString target;
    PictureFile::cSaveOptions options;
    cPicture picture;
    int64_t reserved = 0;
    bool written = false;
    bool outOfMemory = false;

private:
    const cBatchThread& m_owner;
};

// A file that the worker has decided and not yet reported: its result, or the save it waits for.
struct cBatchThread::cPendingResult
{
    uint32_t index = 0;
    bool ok = false;
    BatchFailure failure = BatchFailure::None;
    cWideString outputPath;
    // The output as measured before its save: the save in flight is found by it, and it is claimed once written.
    cPathIdentity target;
    std::unique_ptr<cSaveBehind> save;
};

cBatchThread::cBatchThread() = default;

cBatchThread::~cBatchThread()
{
    // Step uses this object's members: the thread must be gone before they are.
    Stop();
    // A run stepped on the caller's thread may end here with reads and saves in flight on the pool, which use this
    // object: they end before it goes. Nothing is reported any more.
    DiscardReads();
    for (auto& pending : m_pending)
        if (pending->save)
            Thread::WaitTask(*pending->save);
}

bool cBatchThread::Bind(const cBatchSettings& job, const Quorvane::cQVScene* scene,
                        const Container::cStringList& paths, cBatchResultSink* sink,
                        const PictureFile::cPictureFileFactory* factory)
{
    // The worker reads everything below while it works.
    if (!m_idle.IsSignalled())
        return false;
    std::lock_guard<std::mutex> guard(m_pipelineLock);
    // What the old list still has in flight: its saves end and are reported, its reads ahead are dropped.
    ReportAll();
    DiscardReads();
    try {
        std::unique_ptr<Quorvane::cQVScene> sceneCopy;
        if (scene != nullptr) {
            sceneCopy = scene->Clone();
            if (!sceneCopy)
                return false;
        }
        Container::cStringList pathCopy;
        for (int32_t i = 0; i < paths.GetCount(); ++i)
            pathCopy.Append(paths[i]);
        if (!m_job.CopyFrom(job))
            return false;
        m_scene = std::move(sceneCopy);
        m_paths = std::move(pathCopy);
        // The inputs are measured by the worker, which asks the file system for each of them: here, on the owner's
        // thread, that would hold the caller for as long (one query per file, a network round trip on a share).
        m_folders.Clear();
        m_inputIds.clear();
        m_lastPosition.Clear();
        m_inputsMeasured = false;
        m_claimed.Clear();
        m_unconverted.Clear();
        m_disowned.clear();
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_index = 0;
    m_sink = sink;
    m_factory = factory != nullptr ? factory : &m_ownFactory;
    const int32_t threads = Thread::GetPoolThreadCount();
    m_ahead = threads > 1 ? threads : 0;
    m_budget = m_budgetSetting > 0 ? m_budgetSetting : (sizeof(void*) >= 8 ? int64_t(512) << 20 : int64_t(128) << 20);
    m_budgetUsed.store(0);
    m_waits = sPipelineWaits();
    return true;
}

bool cBatchThread::Step()
{
    if (m_ahead > 0)
        return StepAhead();
    const uint32_t count = GetCount();
    if (m_index >= count) {
        Finish();
        return false;
    }
    cWideString outputPath;
    const bool ok = ProcessFile(m_paths[int32_t(m_index)].GetText(), outputPath);
    if (!ok)
        Disown(m_index);
    ReportResult(m_index, ok, outputPath, m_failure);
    ++m_index;
    if (m_sink != nullptr)
        m_sink->OnProgress(m_index, count);
    return true;
}

void cBatchThread::ReportResult(uint32_t index, bool ok, const cWideString& outputPath, BatchFailure failure)
{
    cWideString name;
    if (ok) {
        try {
            name = Storage::GetFileNamePart(outputPath.GetText());
        } catch (const std::bad_alloc&) {
            name.Free();
        }
    }
    if (m_sink != nullptr)
        m_sink->OnFileDone(index, m_paths[int32_t(index)], ok, name, ok ? BatchFailure::None : failure);
}

void cBatchThread::OnQuit()
{
    ReportAll();
    DiscardReads();
    Finish();
}

bool cBatchThread::OnTimer()
{
    std::lock_guard<std::mutex> guard(m_pipelineLock);
    ReportEnded();
    return false;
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

bool cBatchThread::ReadHeader(const char16_t* path, PictureFile::cPictureInfo& info, BatchFailure& failure) const
{
    failure = BatchFailure::CannotRead;
    std::unique_ptr<PictureFile::cPictureFile> reader(m_factory->Create(path));
    if (!reader)
        return false;
    if (reader->ReadInfo(info, path))
        return true;
    failure = FailureOfRead(reader->GetReadFailure());
    return false;
}

bool cBatchThread::LoadPicture(const char16_t* path, cPicture& picture, BatchFailure& failure) const
{
    failure = BatchFailure::CannotRead;
    std::unique_ptr<PictureFile::cPictureFile> reader(m_factory->Create(path));
    if (!reader)
        return false;
    picture.SetMetadata(nullptr);
    // Colour JPEG files decode straight into the working format: no three-byte picture to convert.
    if (auto* jpeg = dynamic_cast<cJpegFile*>(reader.get()))
        jpeg->SetDecodeBgra32(true);
    if (reader->Load(picture, path))
        return true;
    failure = FailureOfRead(reader->GetReadFailure());
    return false;
}

bool cBatchThread::ProcessFile(const char16_t* path, cWideString& outputPath)
{
    outputPath.Free();
    m_failure = BatchFailure::CannotRead;
    if (path == nullptr || m_factory == nullptr)
        return false;
    const bool alone = !HoldsBuffers();
    bool done = RunFile(path, nullptr, outputPath, nullptr);
    // The failed pass freed the buffers kept from the file before: the file runs once more, alone.
    if (!done && m_failure == BatchFailure::OutOfMemory && !alone) {
        outputPath.Free();
        done = RunFile(path, nullptr, outputPath, nullptr);
    }
    return done;
}

bool cBatchThread::RunFile(const char16_t* path, cReadAhead* read, cWideString& outputPath, cPendingResult* pending)
{
    m_failure = BatchFailure::CannotRead;
    bool done = false;
    try {
        // Header first: a file without a reader or with an unreadable header creates no folder.
        bool header = true;
        if (read != nullptr) {
            header = read->state != cReadAhead::State::HeaderFailed;
            if (!header)
                m_failure = read->failure;
        } else {
            PictureFile::cPictureInfo info;
            header = ReadHeader(path, info, m_failure);
        }
        if (header) {
            if (!MakeOutputPath(path, outputPath)) {
                m_failure = BatchFailure::NameRejected;
            } else {
                // A save of this output that is still in flight ends first; the file itself is looked at only
                // then, since looking opens it and a save cannot replace a file that is open.
                if (pending != nullptr)
                    SettleOutput(cPathIdentity(outputPath.GetText(), cPathIdentity::Look::FolderOnly, &m_folders));
                const cPathIdentity output(outputPath.GetText(), cPathIdentity::Look::FileAndFolder, &m_folders);
                // An output that only its look can tell may be an input whose save is in flight.
                if (pending != nullptr && output.NeedsLook())
                    SettleOutput(output);
                switch (CheckOutput(path, outputPath, output)) {
                case OutputVerdict::Skip:
                    done = true;
                    ClaimOutput(output);
                    break;
                case OutputVerdict::Rename:
                    done = Storage::RenameFile(path, outputPath.GetText());
                    if (done)
                        ClaimOutput(output);
                    else
                        m_failure = BatchFailure::CannotWrite;
                    break;
                case OutputVerdict::Refuse:
                    break;
                case OutputVerdict::Write: {
                    bool loaded = false;
                    if (read != nullptr && read->state == cReadAhead::State::Loaded) {
                        m_loaded.TakeFrom(read->picture);
                        loaded = true;
                    } else if (read != nullptr && read->state == cReadAhead::State::LoadFailed) {
                        m_failure = read->failure;
                    } else {
                        loaded = LoadPicture(path, m_loaded, m_failure);
                    }
                    if (!loaded || !PrepareOutput(path))
                        break;
                    if (pending != nullptr) {
                        pending->target = output;
                        SubmitSave(outputPath, *pending);
                        done = true;
                    } else {
                        done = WriteSafely(m_output, outputPath, OptionsFor(outputPath));
                        if (done)
                            ClaimOutput(output);
                        else
                            m_failure = BatchFailure::CannotWrite;
                    }
                    break;
                }
                }
            }
        }
    } catch (const std::bad_alloc&) {
        m_failure = BatchFailure::OutOfMemory;
        done = false;
    }
    if (read != nullptr)
        read->picture.Free();
    if (done)
        m_failure = BatchFailure::None;
    EndFile(done);
    return done;
}

bool cBatchThread::HoldsBuffers() const
{
    return m_loaded.OwnsPixels() || m_work.OwnsPixels() || m_cropped.OwnsPixels() || m_spare.OwnsPixels();
}

void cBatchThread::MakeAlone()
{
    ReportAll();
    DiscardReads();
    m_loaded.Free();
    m_work.Free();
    m_cropped.Free();
    m_spare.Free();
}

void cBatchThread::KeepSpare(cPicture& picture)
{
    // Only a job that resizes scales into the spare; any other would hold it for nothing.
    if (picture.OwnsPixels() && !m_spare.OwnsPixels() && m_job.resizeMode != cBatchSettings::kResizeKeep) {
        m_spare.TakeFrom(picture);
        m_spare.SetMetadata(nullptr);
    }
    picture.Free();
}

void cBatchThread::EndFile(bool done)
{
    // The buffers stay for the next file; what they hold is of no further use.
    m_output.Free();
    m_loaded.SetMetadata(nullptr);
    m_work.SetMetadata(nullptr);
    m_cropped.SetMetadata(nullptr);
    if (done) {
        // A file decoded straight into the working format left its buffer to the work picture: it goes back to be
        // decoded into again (reads ahead take it from m_loaded), rather than a fresh allocation per file. When no
        // step made a new picture the written picture was that buffer itself, and it goes back the same way.
        if (!m_loaded.OwnsPixels() && m_work.OwnsPixels())
            m_loaded.TakeFrom(m_work);
        if (!m_loaded.OwnsPixels() && !m_work.OwnsPixels() && m_steps.OwnsPixels()) {
            m_loaded.TakeFrom(m_steps);
            m_loaded.SetMetadata(nullptr);
        }
        KeepSpare(m_steps);
    }
    m_steps.Free();
    if (!done) {
        // After a failure (possibly for want of memory) nothing is kept.
        m_loaded.Free();
        m_work.Free();
        m_cropped.Free();
        m_spare.Free();
    }
}

cBatchThread::OutputVerdict cBatchThread::CheckOutput(const char16_t* path, const cWideString& outputPath,
                                                      const cPathIdentity& output)
{
    MeasureInputs();
    for (const uint32_t index : m_disowned)
        m_unconverted.Add(m_inputIds[index]);
    m_disowned.clear();
    // A job that would change nothing leaves a file whose output is the file itself as it is. Nothing shows a wrong
    // skip (the file is reported written and is not), so only a sure "same" skips.
    if (ChangesNothing()) {
        const OutputVerdict same = CompareWithInput(path, outputPath, output);
        if (same != OutputVerdict::Write)
            return same;
    }
    // Writing over a file that this run has yet to read would destroy that input.
    if (IsLaterInput(output)) {
        m_failure = BatchFailure::LaterInput;
        return OutputVerdict::Refuse;
    }
    // An input that was not converted is still the user's only copy of its picture.
    if (m_unconverted.Find(output)) {
        m_failure = BatchFailure::EarlierInput;
        return OutputVerdict::Refuse;
    }
    // Writing over the output of an earlier file would lose a file that was reported written.
    if (IsClaimed(output)) {
        m_failure = BatchFailure::EarlierOutput;
        return OutputVerdict::Refuse;
    }
    return OutputVerdict::Write;
}

cBatchThread::OutputVerdict cBatchThread::CompareWithInput(const char16_t* path, const cWideString& outputPath,
                                                           const cPathIdentity& output)
{
    const cPathIdentity input = InputIdentity(path);
    if (output.HasSameNormalForm(input)) {
        if (outputPath.IsEqual(path))
            return OutputVerdict::Skip;
        // Where names ignore case the two spellings may still be two files of one folder, or the one file whose name
        // the job spells with other case: the name written must be the name on disk.
        std::u16string inputName, outputName;
        const bool inputKnown = Storage::GetNameOnDisk(path, inputName);
        const bool outputKnown = Storage::GetNameOnDisk(outputPath.GetText(), outputName);
        if (inputKnown && outputKnown && inputName != outputName)
            return OutputVerdict::Write;
        const cWideString wanted = Storage::GetFileNamePart(outputPath.GetText());
        const std::u16string wantedName(wanted.GetText() != nullptr ? wanted.GetText() : u"");
        if (outputKnown && outputName != wantedName && Storage::IsOneFileName(outputName, wantedName))
            return OutputVerdict::Rename;
        return OutputVerdict::Skip;
    }
    // Another path with the file's number: a second name of the file, or a stranger that a file system numbers
    // alike. Only its bytes can tell, and with the same bytes nothing needs writing.
    if (output.HasSameNumber(input) && Storage::HaveSameContents(path, outputPath.GetText()))
        return OutputVerdict::Skip;
    return OutputVerdict::Write;
}

void cBatchThread::Disown(uint32_t index)
{
    m_disowned.push_back(index);
}

void cBatchThread::ClaimOutput(const cPathIdentity& output)
{
    // Without the number of the file that the write replaced: the written file is a new one, and another name of the
    // old one (a hard link) is no output of this run.
    m_claimed.Add(output.WithoutFile());
}

bool cBatchThread::IsClaimed(const cPathIdentity& output) const
{
    return m_claimed.Find(output);
}

void cBatchThread::MeasureInputs()
{
    if (m_inputsMeasured)
        return;
    m_inputIds.clear();
    m_lastPosition.Clear();
    m_inputIds.reserve(size_t(m_paths.GetCount()));
    for (int32_t i = 0; i < m_paths.GetCount(); ++i) {
        m_inputIds.emplace_back(m_paths[i].GetText(), cPathIdentity::Look::FileAndFolder, &m_folders);
        m_lastPosition.Add(m_inputIds.back(), uint32_t(i));
    }
    m_inputsMeasured = true;
}

cPathIdentity cBatchThread::InputIdentity(const char16_t* path)
{
    if (m_index < m_inputIds.size() && path == m_paths[int32_t(m_index)].GetText())
        return m_inputIds[m_index];
    return cPathIdentity(path, cPathIdentity::Look::FileAndFolder, &m_folders);
}

bool cBatchThread::PrepareOutput(const char16_t* path)
{
    m_failure = BatchFailure::CannotProcess;
    // The working format, with the Exif record and the palette.
    if (m_loaded.GetFormat() == PixelFormat::Bgra32) {
        m_work.TakeFrom(m_loaded);
    } else {
        if (!m_work.Create32(m_loaded.GetWidth(), m_loaded.GetHeight()) || !m_work.CopyPixels(m_loaded))
            return false;
        m_loaded.SetMetadata(nullptr);
    }

    // The image steps run on a view of the decoded buffer: a step that makes a new picture then leaves the buffer
    // to the worker, and the next file of this size decodes into it instead of a fresh allocation.
    m_steps.Attach(m_work, false);
    m_work.SetMetadata(nullptr);
    m_job.ApplyResizeRotate(m_steps, &m_spare);
    // The Exif record goes only after the turn that it orders: removing it first would leave a picture stored on
    // its side without the tag that tells viewers to turn it.
    if (m_job.removeExif)
        m_steps.SetMetadata(nullptr);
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
    if (m_job.CropApplies(result->GetWidth(), result->GetHeight())) {
        const cRect& crop = m_job.crop;
        if (!m_cropped.Create32(crop.right - crop.left, crop.bottom - crop.top))
            return false;
        m_cropped.SetMetadata(nullptr);
        m_cropped.CopyRect(0, 0, *result, crop);
        cropped = true;
    }

    // The written picture is a view of the result with the metadata the output carries: a watermarked output the
    // input's (the background's), a plain one the processed picture's unless it was cropped.
    m_outputSource = cropped ? &m_cropped : result;
    m_output.Attach(*m_outputSource, false);
    if (watermark) {
        const Quorvane::cQVBackground* background = m_scene->GetBackground();
        const Painter::cPictureMetadata* record =
            background != nullptr ? background->GetRaster().GetMetadata() : nullptr;
        m_output.SetMetadata(record != nullptr ? record->Clone() : nullptr);
    }
    return true;
}

PictureFile::cSaveOptions cBatchThread::OptionsFor(const cWideString& outputPath) const
{
    PictureFile::cSaveOptions options;
    const cWideString extension = Storage::GetFileExtension(outputPath.GetText());
    if (extension.CompareNoCase(u"jpg") == 0 || extension.CompareNoCase(u"jpe") == 0 ||
        extension.CompareNoCase(u"jpeg") == 0)
        options.quality = m_job.jpegQuality;
    return options;
}

bool cBatchThread::WriteSafely(const cPicture& picture, cWideString& target,
                               const PictureFile::cSaveOptions& options) const
{
    std::unique_ptr<PictureFile::cPictureFile> writer(m_factory->Create(target.GetText()));
    if (!writer)
        return false;
    writer->SetOptions(options);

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
    // The move keeps the file's number: it tells the written file from others of its name in another case.
    const PathIdentityDetail::sFileId written = GetFileNumber(temp.written.GetText());
    if (!Storage::ReplaceFile(temp.written.GetText(), target.GetText()))
        return false;
    temp.committed = true;
    SpellAsTarget(target, written);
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

bool cBatchThread::IsLaterInput(const cPathIdentity& path) const
{
    uint32_t last = 0;
    return m_lastPosition.Find(path, &last) && last > m_index;
}

// ---- The run with reads ahead and saves behind.

bool cBatchThread::StepAhead()
{
    const uint32_t count = GetCount();
    if (m_index >= count) {
        ReportAll();
        Finish();
        return false;
    }
    IssueReads(m_index);
    std::unique_ptr<cReadAhead> read = std::move(m_reads.front());
    m_reads.pop_front();
    // Runs the read here when no worker has started it yet.
    WaitHelping(*read, m_waits.readWaitMs);
    if (read->state == cReadAhead::State::Deferred)
        ++m_waits.readsDeferred;
    // The freed place goes to the next file while this one is processed (unless this one is read again alone).
    if (read->state != cReadAhead::State::Retry && !StopRequested())
        IssueReads(m_index + 1);

    auto pending = std::make_unique<cPendingResult>();
    pending->index = m_index;
    ProcessRead(*read, *pending);
    Release(read->reserved);
    read.reset();
    m_pending.push_back(std::move(pending));
    ++m_index;

    ReportEnded();
    // The worker stops after this file: everything decided so far is reported first, so a paused or stopped
    // run has reported each file it reached.
    if (StopRequested())
        ReportAll();
    return true;
}

void cBatchThread::IssueReads(uint32_t first)
{
    const uint32_t count = GetCount();
    while (m_reads.size() < size_t(m_ahead)) {
        const uint32_t index = first + uint32_t(m_reads.size());
        if (index >= count)
            break;
        auto read = std::make_unique<cReadAhead>(*this, m_paths[int32_t(index)].GetText());
        // The decoded buffer of an earlier file of the same size and format is used again.
        if (m_loaded.OwnsPixels())
            read->picture.TakeFrom(m_loaded);
        Thread::SubmitTask(*read);
        m_reads.push_back(std::move(read));
    }
}

void cBatchThread::ProcessRead(cReadAhead& read, cPendingResult& pending)
{
    const char16_t* path = m_paths[int32_t(m_index)].GetText();
    bool done = false;
    // A read ahead that ran out of memory is read again alone; so is a file whose pass ran out of memory beside
    // the reads ahead, the saves in flight or the kept buffers.
    bool again = read.state == cReadAhead::State::Retry;
    if (!again) {
        bool inFlight = !m_reads.empty() || HoldsBuffers();
        for (const auto& entry : m_pending)
            inFlight = inFlight || entry->save != nullptr;
        done = RunFile(path, &read, pending.outputPath, &pending);
        again = !done && m_failure == BatchFailure::OutOfMemory && inFlight;
    }
    read.picture.Free();
    if (again) {
        MakeAlone();
        pending.outputPath.Free();
        done = RunFile(path, nullptr, pending.outputPath, &pending);
    }
    pending.ok = done;
    pending.failure = done ? BatchFailure::None : m_failure;
    if (!done)
        Disown(m_index);
}

void cBatchThread::SubmitSave(const cWideString& outputPath, cPendingResult& pending)
{
    auto save = std::make_unique<cSaveBehind>(*this);
    save->target = outputPath;
    save->options = OptionsFor(outputPath);
    // The save owns what it writes: the result moves over when the worker has no further use for it; the
    // scene's result, which the next file reuses, is copied. Metadata and palette are those that m_output shows.
    std::unique_ptr<Painter::cPictureMetadata> record(
        m_output.GetMetadata() != nullptr ? m_output.GetMetadata()->Clone() : nullptr);
    std::vector<uint32_t> palette(m_output.GetPalette(), m_output.GetPalette() + m_output.GetPaletteCount());
    m_output.Free();
    if (m_outputSource == &m_steps || m_outputSource == &m_cropped) {
        save->picture.TakeFrom(*m_outputSource);
    } else {
        if (!save->picture.CopyFrom(*m_outputSource))
            throw std::bad_alloc();
        if (!palette.empty())
            save->picture.SetPalette(palette.data(), uint32_t(palette.size()));
    }
    save->picture.SetMetadata(record.release());

    // Room for it: older saves end first while the pool or the budget is full.
    const int64_t bytes = int64_t(save->picture.GetWidth()) * save->picture.GetHeight() * 4;
    for (;;) {
        int32_t inFlight = 0;
        for (const auto& entry : m_pending)
            if (entry->save)
                ++inFlight;
        if (inFlight < m_ahead && Reserve(bytes))
            break;
        if (inFlight == 0) {
            // Nothing of ours to wait for: the reads ahead hold the budget, and one save always goes.
            m_budgetUsed.fetch_add(bytes);
            break;
        }
        ReportOldest();
    }
    save->reserved = bytes;
    Thread::SubmitTask(*save);
    pending.save = std::move(save);
}

void cBatchThread::SettleOutput(const cPathIdentity& output)
{
    size_t last = 0;
    bool found = false;
    for (size_t i = 0; i < m_pending.size(); ++i)
        if (m_pending[i]->save &&
            (m_pending[i]->target.IsSame(output) ||
             (m_pending[i]->index < m_inputIds.size() && output.MayBe(m_inputIds[m_pending[i]->index])))) {
            last = i;
            found = true;
        }
    if (!found)
        return;
    for (size_t i = 0; i <= last; ++i)
        ReportOldest();
}

void cBatchThread::ReportOldest()
{
    if (m_pending.empty())
        return;
    std::unique_ptr<cPendingResult> pending = std::move(m_pending.front());
    m_pending.pop_front();
    if (pending->save) {
        cSaveBehind& save = *pending->save;
        WaitHelping(save, m_waits.saveWaitMs);
        KeepSpare(save.picture);
        Release(save.reserved);
        pending->ok = save.written;
        if (save.written) {
            pending->outputPath = std::move(save.target);
            ClaimOutput(pending->target);
        } else {
            pending->failure = save.outOfMemory ? BatchFailure::OutOfMemory : BatchFailure::CannotWrite;
            Disown(pending->index);
        }
    }
    ReportResult(pending->index, pending->ok, pending->outputPath, pending->failure);
    if (m_sink != nullptr)
        m_sink->OnProgress(pending->index + 1, GetCount());
}

void cBatchThread::ReportEnded()
{
    while (!m_pending.empty() && (!m_pending.front()->save || m_pending.front()->save->IsDone()))
        ReportOldest();
}

void cBatchThread::ReportAll()
{
    while (!m_pending.empty())
        ReportOldest();
}

void cBatchThread::WaitHelping(Thread::cTask& task, double& waitedMs)
{
    if (!Thread::RunTaskIfQueued(task))
        while (!task.IsDone() && HelpWithQueuedTask()) {
        }
    const auto start = std::chrono::steady_clock::now();
    Thread::WaitTask(task);
    waitedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool cBatchThread::HelpWithQueuedTask()
{
    for (const auto& read : m_reads)
        if (Thread::RunTaskIfQueued(*read)) {
            ++m_waits.tasksHelped;
            return true;
        }
    for (const auto& entry : m_pending)
        if (entry->save && Thread::RunTaskIfQueued(*entry->save)) {
            ++m_waits.tasksHelped;
            return true;
        }
    return false;
}

void cBatchThread::DiscardReads()
{
    for (auto& read : m_reads) {
        if (!Thread::CancelTask(*read))
            Thread::WaitTask(*read);
        Release(read->reserved);
    }
    m_reads.clear();
}

bool cBatchThread::StopRequested()
{
    if (m_quit.IsSignalled())
        return true;
    // The test takes the one-shot pause request: it is set again for the thread's loop to see.
    if (m_pause.IsSignalled()) {
        m_pause.Set();
        return true;
    }
    return false;
}

bool cBatchThread::Reserve(int64_t bytes)
{
    int64_t used = m_budgetUsed.load();
    for (;;) {
        if (used != 0 && used + bytes > m_budget)
            return false;
        if (m_budgetUsed.compare_exchange_weak(used, used + bytes))
            return true;
    }
}

void cBatchThread::Release(int64_t bytes)
{
    if (bytes != 0)
        m_budgetUsed.fetch_sub(bytes);
}
