/*
 * Runs the job's resize, turn, filters and watermark on one preview picture, cuts the crop for the
 * after view, and reads a source file. ProcessPreviewPair builds on ProcessPreviewPicture and
 * CutPreviewCrop. Each stage checks the cancellation and frees its output when stopped or out of
 * memory, so a caller gets a whole picture or an empty one.
 */
#include "app/PreviewProcessing.h"

#include <memory>
#include <new>

#include "base/Cancellation.h"
#include "base/File.h"
#include "base/ParallelFor.h"
#include "base/Progress.h"
#include "batch/BatchSettings.h"
#include "document/QVBackground.h"
#include "document/QVPictureFileFactory.h"
#include "document/QVScene.h"

namespace {

// The filters' progress that a cancellation source stops.
class cCancelledBy : public Pattern::cProgress
{
public:
    explicit cCancelledBy(const Thread::cCancellation& cancellation) : m_cancellation(cancellation) {}
    // The filters stop when the outer source is cancelled or when this progress object is
    // cancelled through its own base.
    bool IsCancelled() const override { return m_cancellation.IsCancelled() || cProgress::IsCancelled(); }

private:
    // Held by reference: this is sound because the object lives only inside the filter call's
    // scope.
    const Thread::cCancellation& m_cancellation;
};

bool Cancelled(const Thread::cCancellation* cancellation)
{
    return cancellation != nullptr && cancellation->IsCancelled();
}

}  // namespace

bool ProcessPreviewPicture(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                           Painter::cPicture& result, const Thread::cCancellation* cancellation)
{
    // Emptied first, so every early false leaves the result empty.
    result.Free();
    // Without a source of its own the work stops with an enclosing scope's: either way a stopped result is dropped
    // here, never handed out half made.
    if (cancellation == nullptr)
        cancellation = Thread::cLoopScope::CurrentCancellation();
    if (source.IsEmpty() || Cancelled(cancellation))
        return false;
    try {
        // The scaling's row bands ask the scope's source; an outer scope's thread limit stays.
        Thread::cLoopScope scope(0, cancellation);
        // The first step reads the source where it lies: a source that is shrunk is never copied whole.
        job.ApplyResizeRotate(source, result);
        if (Cancelled(cancellation)) {
            result.Free();
            return false;
        }
        // Without any source, the filters get no progress object and run without interruption.
        if (cancellation != nullptr) {
            cCancelledBy progress(*cancellation);
            job.ApplyFilters(result, &progress);
        } else {
            job.ApplyFilters(result);
        }
        if (Cancelled(cancellation)) {
            result.Free();
            return false;
        }
        // An empty scene root means there is no watermark, and the filtered picture is the answer
        // as it stands.
        if (result.IsEmpty() || watermark.GetRoot().GetChildCount() == 0)
            return !result.IsEmpty();
        // The composition moves the layers and resizes the canvas: it runs on a copy, as the batch's does.
        std::unique_ptr<Quorvane::cQVScene> scene = watermark.Clone();
        const Quorvane::cQVBackground* background = watermark.GetBackground();
        const Container::cWideString name = background != nullptr ? background->GetName() : Container::cWideString();
        // The job's anchor and the background name go into the composition; a refused composition
        // counts as nothing coming out.
        if (!scene || !scene->ApplyWatermark(result, job.anchor, name)) {
            result.Free();
            return false;
        }
        Painter::cPicture& composed = scene->GetResult();
        if (composed.IsEmpty())
            return false;
        // A 32-bit composition is moved in without a copy; any other format goes through CopyFrom,
        // and a failed copy empties the result.
        if (composed.GetFormat() == Painter::PixelFormat::Bgra32)
            result.TakeFrom(composed);
        else if (!result.CopyFrom(composed))
            result.Free();
    } catch (const std::bad_alloc&) {
        result.Free();
    }
    // Catches a cancellation that arrived during the watermark, after the last check.
    if (Cancelled(cancellation))
        result.Free();
    return !result.IsEmpty();
}

void ProcessPreviewPair(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                        Painter::cPicture& processed, Painter::cPicture& shown,
                        const Thread::cCancellation* cancellation)
{
    shown.Free();
    if (cancellation == nullptr)
        cancellation = Thread::cLoopScope::CurrentCancellation();
    if (!ProcessPreviewPicture(source, job, watermark, processed, cancellation))
        return;
    try {
        // Without an applicable crop, shown becomes a full copy of processed; with one,
        // CutPreviewCrop has already filled or emptied it.
        if (!CutPreviewCrop(job, processed, shown) && !shown.CopyFrom(processed))
            shown.Free();
    } catch (const std::bad_alloc&) {
        shown.Free();
    }
    // A cancellation during the cut drops both pictures, not just shown.
    if (Cancelled(cancellation)) {
        processed.Free();
        shown.Free();
    }
}

bool ReadPreviewSource(const char16_t* path, Painter::cPicture& picture)
{
    picture.Free();
    if (path == nullptr || path[0] == 0)
        return false;
    {
        // The probe lives in its own block: it only checks that the file opens for reading, and
        // goes out of scope before the factory loads by extension.
        Storage::cFile probe;
        if (!probe.Open(path, "rb"))
            return false;
    }
    if (Quorvane::cQVPictureFileFactory().Load(path, picture) && !picture.IsEmpty())
        return true;
    picture.Free();
    return false;
}

bool CutPreviewCrop(const cBatchSettings& job, const Painter::cPicture& processed, Painter::cPicture& cut)
{
    if (processed.IsEmpty() || !job.CropApplies(processed.GetWidth(), processed.GetHeight()))
        return false;
    const cRect& crop = job.crop;
    try {
        // True is returned even when memory runs out, so ProcessPreviewPair then leaves shown
        // empty instead of falling back to a full copy.
        if (cut.Create32(crop.GetWidth(), crop.GetHeight()))
            cut.CopyRect(0, 0, processed, crop);
        else
            cut.Free();
    } catch (const std::bad_alloc&) {
        cut.Free();
    }
    return true;
}
