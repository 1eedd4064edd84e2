// The job file: header, watermark scene and the job-settings block with its filter list.
#include "document/QVFile.h"

#include "batch/BatchFilterEntry.h"
#include "batch/BatchSettings.h"
#include "document/QVScene.h"

#include <memory>
#include <new>
#include <utility>

namespace Quorvane
{

namespace
{

// The job-settings block version written; 0 has no remove-Exif flag and no crop rectangle.
constexpr uint16_t kSettingsVersion = 1;
// The filter entry version written; 0 has no filter block.
constexpr uint16_t kEntryVersion = 1;

// The header, the scene and the settings of a job file that is not empty. The settings are read into a copy that
// replaces the record only when the whole file was read, so that a failed load leaves the job as it was.
bool ReadJobContents(cQVFile& file, cBatchSettings& job, cQVScene& scene)
{
    uint32_t magic = 0;
    uint32_t version = 0;
    if (file.BytesLeft() < 8 || !file.ReadU32(magic) || !file.ReadU32(version) || magic != cQVFile::kJobMagic) {
        file.SetError(cQVFile::kErrorFormat);
        return false;
    }
    if (version > cQVFile::kJobVersion) {
        file.SetError(cQVFile::kErrorVersion);
        return false;
    }
    // Job files of every version use the current layout.
    file.SetLegacy(false);
    cBatchSettings copy;
    return copy.CopyFrom(job) && file.ReadScene(scene) && file.ReadBatchSettings(copy, magic, version) &&
           job.CopyFrom(copy);
}

}  // namespace

bool cQVFile::SaveJob(const cBatchSettings& job, const cQVScene& scene, const Container::cWideString& path)
{
    try {
        if (!BeginSave(path))
            return false;
        const bool ok = WriteJob(job, scene);
        return EndSave(ok);
    } catch (const std::bad_alloc&) {
        EndSave(false);
        return false;
    }
}

bool cQVFile::LoadJob(cBatchSettings& job, cQVScene& scene, const Container::cWideString& path)
{
    try {
        if (!OpenRead(path)) {
            SetError(kErrorOpen);
            scene.Clear();
            return false;
        }
        const bool ok = ReadJob(job, scene);
        Close();
        return ok;
    } catch (const std::bad_alloc&) {
        Close();
        scene.Clear();
        return false;
    }
}

bool cQVFile::WriteJob(const cBatchSettings& job, const cQVScene& scene)
{
    WriteU32(kJobMagic);
    WriteU32(kJobVersion);
    if (!WriteScene(scene))
        return false;
    return WriteBatchSettings(job, kJobMagic, kJobVersion) && WritesOk();
}

bool cQVFile::ReadJob(cBatchSettings& job, cQVScene& scene)
{
    // An empty file is a job without anything in it: nothing changes.
    if (BytesLeft() == 0)
        return true;
    bool ok = false;
    try {
        ok = ReadJobContents(*this, job, scene);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A job that cannot be read leaves no half-read watermark behind.
    if (!ok)
        scene.Clear();
    return ok;
}

bool cQVFile::WriteBatchSettings(const cBatchSettings& job, uint32_t magic, uint32_t version)
{
    WriteU16(kSettingsVersion);
    WriteI32(job.resizeMode);
    WriteI32(job.anchor);
    WriteI32(job.width);
    WriteI32(job.height);
    WriteI32(job.rotation);
    WriteBool(job.rotateByExif);
    WriteBool(job.flipHorizontal);
    WriteBool(job.flipVertical);
    WriteU32(uint32_t(cBatchSettings::kSlotCount));
    for (int32_t i = 0; i < cBatchSettings::kSlotCount; ++i) {
        WriteI32(job.slotKinds[i]);
        WriteWide(job.slotTexts[i]);
    }
    WriteI32(job.serialStart);
    WriteI32(job.serialDigits);
    WriteBool(job.upperCaseName);
    WriteWide(job.dateFormat);
    WriteI32(job.folderMode);
    WriteWide(job.subFolder);
    WriteWide(job.fixedFolder);
    WriteBool(job.changeExtension);
    WriteWide(job.newExtension);
    WriteBool(job.upperCaseExtension);
    WriteI32(job.jpegQuality);
    WriteI32(job.reserved);
    WriteU32(uint32_t(job.filters.size()));
    for (const auto& entry : job.filters) {
        WriteU16(kEntryVersion);
        WriteU32(entry ? entry->filterId : 0);
        WriteBool(entry && entry->enabled);
        // An entry without a filter is stored as a block that names no class; its own id keeps what it was
        // made by.
        if (!WriteFilterBlock(entry ? entry->filter.get() : nullptr, magic, version))
            return false;
    }
    WriteBool(job.removeExif);
    WriteI32(job.crop.left);
    WriteI32(job.crop.top);
    WriteI32(job.crop.right);
    WriteI32(job.crop.bottom);
    return WritesOk();
}

bool cQVFile::ReadBatchSettings(cBatchSettings& job, uint32_t magic, uint32_t version)
{
    uint16_t blockVersion = 0;
    if (!ReadBlockVersion(blockVersion))
        return false;

    // Fields are read in order until the first read that fails; the fields after it keep their values and the
    // block still succeeds. Strings go through a temporary so that a failed read keeps the old text.
    bool ok = true;
    auto readText = [&](Container::cWideString& field) {
        Container::cWideString text;
        ok = ok && ReadWide(text);
        if (ok)
            field = std::move(text);
    };
    ok = ok && ReadI32(job.resizeMode);
    ok = ok && ReadI32(job.anchor);
    ok = ok && ReadI32(job.width);
    ok = ok && ReadI32(job.height);
    ok = ok && ReadI32(job.rotation);
    ok = ok && ReadBool(job.rotateByExif);
    ok = ok && ReadBool(job.flipHorizontal);
    ok = ok && ReadBool(job.flipVertical);

    uint32_t slotCount = 0;
    ok = ok && ReadU32(slotCount);
    // The record has five slots: further slots are read and dropped, so that the fields after them stay in
    // place. The loop ends at the first read that fails, so a huge count costs no more than the bytes left.
    for (uint32_t i = 0; ok && i < slotCount; ++i) {
        const bool kept = i < uint32_t(cBatchSettings::kSlotCount);
        int32_t kind = 0;
        ok = ReadI32(kind);
        if (ok && kept)
            job.slotKinds[i] = kind;
        Container::cWideString dropped;
        readText(kept ? job.slotTexts[i] : dropped);
    }

    ok = ok && ReadI32(job.serialStart);
    ok = ok && ReadI32(job.serialDigits);
    ok = ok && ReadBool(job.upperCaseName);
    readText(job.dateFormat);
    ok = ok && ReadI32(job.folderMode);
    readText(job.subFolder);
    readText(job.fixedFolder);
    ok = ok && ReadBool(job.changeExtension);
    readText(job.newExtension);
    ok = ok && ReadBool(job.upperCaseExtension);
    ok = ok && ReadI32(job.jpegQuality);
    ok = ok && ReadI32(job.reserved);

    job.ClearFilters();
    uint32_t filterCount = 0;
    ok = ok && ReadU32(filterCount);
    // Entries are appended until the first entry version that cannot be read: a huge count in a short file ends
    // with the bytes, not with billions of empty entries.
    for (uint32_t i = 0; ok && i < filterCount; ++i) {
        uint16_t entryVersion = 0;
        if (!ReadBlockVersion(entryVersion)) {
            ok = false;
            break;
        }
        // A new entry is disabled until its enabled byte says otherwise.
        auto entry = std::make_unique<cBatchFilterEntry>();
        entry->enabled = false;
        ok = ReadU32(entry->filterId) && ReadBool(entry->enabled);
        // The block's result does not matter: an entry whose block makes no filter stays without one.
        if (ok && entryVersion != 0)
            ReadFilterBlock(*entry, magic, version);
        job.filters.push_back(std::move(entry));
    }

    if (blockVersion != 0) {
        ok = ok && ReadBool(job.removeExif);
        ok = ok && ReadI32(job.crop.left);
        ok = ok && ReadI32(job.crop.top);
        ok = ok && ReadI32(job.crop.right);
        ok = ok && ReadI32(job.crop.bottom);
    }
    return true;
}

}  // namespace Quorvane
