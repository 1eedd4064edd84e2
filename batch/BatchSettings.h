#pragma once
// The one batch job: every choice of the wizard pages, the ordered filter list, and the job's steps on a picture
// and on a file name.
//
// The pages write the fields directly as the user edits. A run works on its own deep copy (CopyFrom) taken when it
// starts, so the pages stay editable while it runs.

#include "base/Rect.h"
#include "base/WideString.h"
#include "batch/BatchDate.h"
#include "batch/BatchFilterEntry.h"
#include "filters/Filter.h"

#include <cstdint>
#include <memory>
#include <vector>

class cBatchSettings
{
public:
    static constexpr int32_t kSlotCount = 5;

    // Resize modes.
    static constexpr int32_t kResizeKeep = 0;
    static constexpr int32_t kResizeWidth = 1;
    static constexpr int32_t kResizeHeight = 2;
    static constexpr int32_t kResizeBoth = 3;
    static constexpr int32_t kResizeLongerSide = 4;
    static constexpr int32_t kResizeShorterSide = 5;

    // Rotations.
    static constexpr int32_t kRotateNone = 0;
    static constexpr int32_t kRotateCounterClockwise = 1;
    static constexpr int32_t kRotateClockwise = 2;
    static constexpr int32_t kRotateHalf = 3;

    // Slot kinds; every other kind appends the slot's text.
    static constexpr int32_t kSlotNone = 0;
    static constexpr int32_t kSlotText = 1;
    static constexpr int32_t kSlotSourceName = 2;
    static constexpr int32_t kSlotSerial = 3;
    static constexpr int32_t kSlotDate = 5;

    // Folder modes.
    static constexpr int32_t kFolderSource = 0;
    static constexpr int32_t kFolderSubFolder = 1;
    static constexpr int32_t kFolderFixed = 2;

    // Empty strings and filter list, then Reset.
    cBatchSettings();
    ~cBatchSettings();
    cBatchSettings(const cBatchSettings&) = delete;
    cBatchSettings& operator=(const cBatchSettings&) = delete;

    // Every field a new job starts with; the filter list becomes empty.
    void Reset();
    // Deletes every entry with its filter, in list order.
    void ClearFilters();
    // Inserts a new enabled entry for the id at index (an index past the end, or a negative one, appends) and
    // returns the index it got. The filter comes from the filters' creation by id, with its default parameters;
    // an id without a class gives an entry without a filter. -1, nothing inserted, when memory runs out.
    int32_t InsertFilterById(int32_t index, Quorvane::FilterId id);

    // Makes this record a deep copy of other: strings, slots, crop and every filter entry (each filter a new object
    // of its class with equal parameters). False, this record unchanged, when memory runs out.
    bool CopyFrom(const cBatchSettings& other);

    // ---- Steps on a picture (Bgra32 with its Exif record).

    // Resize, then turn by the Exif orientation or by the rotation and flips; the Exif size entries follow the
    // result. A computed side outside 1..32767, an unknown rotation or running out of memory leave the picture
    // empty. Resize mode 1 writes a negative width back as 0. A spare picture that owns a Bgra32 buffer lends
    // it to the resize, which scales into it when it has the new size (its metadata and palette are dropped): a run
    // of files of one size then needs no fresh buffer per file. The spare ends empty.
    void ApplyResizeRotate(Painter::cPicture& picture, Painter::cPicture* spare = nullptr);
    // The same steps on a picture that stays as it is: picture (another picture than source) receives what
    // ApplyResizeRotate would make of a copy of source, byte for byte, Exif record included. When the resize scales,
    // it reads the source's pixels where they lie, so a large source that is shrunk is never copied whole.
    void ApplyResizeRotate(const Painter::cPicture& source, Painter::cPicture& picture,
                           Painter::cPicture* spare = nullptr);
    // Runs every enabled entry with a filter in list order, each reading the previous one's output. The Exif record
    // stays. Running out of memory leaves the picture empty. With a progress, every filter reports to it and asks it
    // whether to go on; once it is cancelled the picture ends empty.
    void ApplyFilters(Painter::cPicture& picture, Pattern::cProgress* progress = nullptr) const;
    // Whether the crop cuts a finished picture of this size: a rectangle with both sides positive that lies inside
    // the picture, edges included. An empty or reversed rectangle (right < left, bottom < top) cuts nothing.
    bool CropApplies(int32_t width, int32_t height) const;

    // ---- Output names.

    // The output path of one input file: folder, separator, the name of the five slots, '.', extension. position is
    // the file's place in the run (0 for the first, failed and skipped files counted); date fills the date slots;
    // separator joins the folder and the name. folder receives the folder part (what CreateOutputFolder takes).
    // False when the path would leave the folder the job names (a name piece with '\', '/' or ':', a sub-folder
    // with a ".." part or ':'), when there is no folder, or when the path would have 260 or more characters.
    bool MakeOutputPath(const char16_t* inputPath, int32_t position, const cBatchDate& date, char16_t separator,
                        Container::cWideString& path, Container::cWideString& folder) const;
    // The example name for the preview source: the slots with the example index, '.', the new extension or "ext".
    // Empty when the same rules would reject the name.
    Container::cWideString BuildOutputFileName(const cBatchDate& date) const;
    // The same with today's local date.
    Container::cWideString BuildOutputFileName() const;

    // ---- The job.

    // Picture the preview and the crop page show; its name is the example's source name.
    Container::cWideString previewSource;
    // Added to the serial start in the example name only.
    int32_t exampleIndex = 0;
    int32_t resizeMode = kResizeKeep;
    // 0..8: where the picture sits on the watermark canvas; 4 is the centre.
    int32_t anchor = 4;
    // Target width; the side for the longer- and shorter-side modes.
    int32_t width = 800;
    int32_t height = 600;
    int32_t rotation = kRotateNone;
    bool rotateByExif = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    int32_t slotKinds[kSlotCount] = {};
    Container::cWideString slotTexts[kSlotCount];
    int32_t serialStart = 1;
    // Minimum characters of the serial number (a minus sign counts); shorter ones get leading '0'.
    int32_t serialDigits = 1;
    bool upperCaseName = false;
    // Tokens yyyy, yy, mm, dd in either case.
    Container::cWideString dateFormat;
    int32_t folderMode = kFolderSubFolder;
    Container::cWideString subFolder;
    Container::cWideString fixedFolder;
    bool changeExtension = false;
    // Without the dot.
    Container::cWideString newExtension;
    bool upperCaseExtension = false;
    int32_t jpegQuality = 95;
    bool removeExif = false;
    // Cut out of the finished picture; empty means no crop.
    cRect crop;
    // Kept with the job file, no meaning.
    int32_t reserved = 0;
    // Applied in order.
    std::vector<std::unique_ptr<cBatchFilterEntry>> filters;

private:
    // The name part of both operations: slots, upper case, '.', extension, appended to out. sourceTitle (when
    // useSourceTitle; sourceTitleCut when the source's title was too long to take) and serial stand for the source
    // name and the number of this file. False when a piece would leave the folder or out would reach 260
    // characters.
    bool AppendName(Container::cWideString& out, const Container::cWideString& sourceTitle, bool useSourceTitle,
                    bool sourceTitleCut, int64_t serial, const cBatchDate& date,
                    const Container::cWideString& extension) const;
};
