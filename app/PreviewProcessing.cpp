#include "app/PreviewProcessing.h"

#include <memory>
#include <new>

#include "batch/BatchSettings.h"
#include "document/QVBackground.h"
#include "document/QVScene.h"

bool ProcessPreviewPicture(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                           Painter::cPicture& result)
{
    result.Free();
    if (source.IsEmpty())
        return false;
    try {
        // The first step reads the source where it lies: a source that is shrunk is never copied whole.
        job.ApplyResizeRotate(source, result);
        job.ApplyFilters(result);
        if (result.IsEmpty() || watermark.GetRoot().GetChildCount() == 0)
            return !result.IsEmpty();
        // The composition moves the layers and resizes the canvas: it runs on a copy, as the batch's does.
        std::unique_ptr<Quorvane::cQVScene> scene = watermark.Clone();
        const Quorvane::cQVBackground* background = watermark.GetBackground();
        const Container::cWideString name = background != nullptr ? background->GetName() : Container::cWideString();
        if (!scene || !scene->ApplyWatermark(result, job.anchor, name)) {
            result.Free();
            return false;
        }
        Painter::cPicture& composed = scene->GetResult();
        if (composed.IsEmpty())
            return false;
        if (composed.GetFormat() == Painter::PixelFormat::Bgra32)
            result.TakeFrom(composed);
        else if (!result.CopyFrom(composed))
            result.Free();
    } catch (const std::bad_alloc&) {
        result.Free();
    }
    return !result.IsEmpty();
}

void ProcessPreviewPair(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                        Painter::cPicture& processed, Painter::cPicture& shown)
{
    shown.Free();
    if (!ProcessPreviewPicture(source, job, watermark, processed))
        return;
    try {
        if (!CutPreviewCrop(job, processed, shown) && !shown.CopyFrom(processed))
            shown.Free();
    } catch (const std::bad_alloc&) {
        shown.Free();
    }
}

bool CutPreviewCrop(const cBatchSettings& job, const Painter::cPicture& processed, Painter::cPicture& cut)
{
    if (processed.IsEmpty() || !job.CropApplies(processed.GetWidth(), processed.GetHeight()))
        return false;
    const cRect& crop = job.crop;
    try {
        if (cut.Create32(crop.GetWidth(), crop.GetHeight()))
            cut.CopyRect(0, 0, processed, crop);
        else
            cut.Free();
    } catch (const std::bad_alloc&) {
        cut.Free();
    }
    return true;
}
