/*
 * Holds the batch job's fields with their defaults, its ordered filter list, and a deep copy of a
 * whole job. Reset gives every field its starting value and empties the list; the constructor runs
 * it and the destructor deletes the entries. InsertFilterById places a new entry and turns an
 * out-of-range index into an append. CopyFrom builds every allocating copy before it touches this
 * record, so running out of memory leaves the record as it was.
 */
#include "batch/BatchSettings.h"

#include "filters/FilterFactory.h"

#include <new>
#include <utility>

cBatchSettings::cBatchSettings()
{
    Reset();
}

cBatchSettings::~cBatchSettings()
{
    ClearFilters();
}

void cBatchSettings::Reset()
{
    previewSource.Free();
    exampleIndex = 0;
    resizeMode = kResizeKeep;
    anchor = 4;
    width = 800;
    height = 600;
    rotation = kRotateNone;
    rotateByExif = false;
    flipHorizontal = false;
    flipVertical = false;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        slotKinds[i] = kSlotNone;
        slotTexts[i].Free();
    }
    serialStart = 1;
    serialDigits = 1;
    upperCaseName = false;
    dateFormat.Assign(u"yyyymmdd");
    folderMode = kFolderSubFolder;
    subFolder.Assign(u"New");
    fixedFolder.Free();
    changeExtension = false;
    newExtension.Free();
    upperCaseExtension = false;
    jpegQuality = 95;
    removeExif = false;
    crop = cRect();
    reserved = 0;
    ClearFilters();
}

void cBatchSettings::ClearFilters()
{
    // Each entry and its filter is deleted in list order before clear drops the emptied pointers.
    for (auto& entry : filters)
        entry.reset();
    filters.clear();
}

int32_t cBatchSettings::InsertFilterById(int32_t index, Quorvane::FilterId id)
{
    try {
        const size_t count = filters.size();
        // A negative index or one past the end appends: with 3 entries, index 7 or -1 both give
        // position 3.
        const size_t position = index < 0 || size_t(index) > count ? count : size_t(index);
        // The entry owns the created filter from here on, and that filter is null for an id
        // without a class.
        auto entry = std::make_unique<cBatchFilterEntry>(id, Quorvane::CreateFilter(id));
        filters.insert(filters.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
        return static_cast<int32_t>(position);
    } catch (const std::bad_alloc&) {
        // -1 tells the caller that no entry was inserted.
        return -1;
    }
}

bool cBatchSettings::CopyFrom(const cBatchSettings& other)
{
    // Copying a record onto itself would change nothing.
    if (&other == this)
        return true;
    // Everything that allocates is made first; the record changes only when all of it exists.
    std::vector<std::unique_ptr<cBatchFilterEntry>> copiedFilters;
    Container::cWideString copiedPreview, copiedDate, copiedSub, copiedFixed, copiedExtension;
    Container::cWideString copiedSlots[kSlotCount];
    try {
        copiedFilters.reserve(other.filters.size());
        for (const auto& entry : other.filters)
            copiedFilters.push_back(entry ? entry->Duplicate() : nullptr);
        copiedPreview = other.previewSource;
        copiedDate = other.dateFormat;
        copiedSub = other.subFolder;
        copiedFixed = other.fixedFolder;
        copiedExtension = other.newExtension;
        for (int32_t i = 0; i < kSlotCount; ++i)
            copiedSlots[i] = other.slotTexts[i];
    } catch (const std::bad_alloc&) {
        // Only the local copies are lost, and every field keeps its old value.
        return false;
    }

    previewSource = std::move(copiedPreview);
    exampleIndex = other.exampleIndex;
    resizeMode = other.resizeMode;
    anchor = other.anchor;
    width = other.width;
    height = other.height;
    rotation = other.rotation;
    rotateByExif = other.rotateByExif;
    flipHorizontal = other.flipHorizontal;
    flipVertical = other.flipVertical;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        slotKinds[i] = other.slotKinds[i];
        slotTexts[i] = std::move(copiedSlots[i]);
    }
    serialStart = other.serialStart;
    serialDigits = other.serialDigits;
    upperCaseName = other.upperCaseName;
    dateFormat = std::move(copiedDate);
    folderMode = other.folderMode;
    subFolder = std::move(copiedSub);
    fixedFolder = std::move(copiedFixed);
    changeExtension = other.changeExtension;
    newExtension = std::move(copiedExtension);
    upperCaseExtension = other.upperCaseExtension;
    jpegQuality = other.jpegQuality;
    removeExif = other.removeExif;
    crop = other.crop;
    reserved = other.reserved;
    // The old entries are deleted only now, once every copy exists.
    ClearFilters();
    filters = std::move(copiedFilters);
    return true;
}
