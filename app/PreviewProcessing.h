#pragma once
// The job's picture steps for the previews: what a run would make of one picture, before its crop. The preview and
// the crop page's view both show this; nothing is written and the batch's skip rule plays no part.
#include "painter/Picture.h"

class cBatchSettings;
namespace Quorvane {
class cQVScene;
}
namespace Thread {
class cCancellation;
}

// result becomes a 32-bit copy of source with its Exif record, resized and turned, filtered, and laid under the
// watermark when the scene's root holds an object (the remove-Exif choice is not applied: turning by the Exif
// orientation always finds the record). The source is only read: a job that resizes scales straight from it, so a
// large source is not copied first. The watermark is composed on a copy of the scene, so the scene keeps its
// objects, places and canvas; the background keeps the name the scene's own background has, else none. False,
// result empty, when nothing comes out (no source, a size the steps refuse, no memory). With a cancellation source
// (without one, the enclosing loop scope's, if any), the scaling, the filters and the watermark composition ask it
// between row bands and the steps between each other: once it is cancelled the work stops soon, false with the
// result empty.
bool ProcessPreviewPicture(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                           Painter::cPicture& result, const Thread::cCancellation* cancellation = nullptr);

// When the job's crop applies to the processed picture (CropApplies), cut becomes a 32-bit picture of the crop
// rectangle cut from it (empty when there is no memory) and the result is true: what the preview's after view shows.
// False, cut untouched, when the crop does not apply.
bool CutPreviewCrop(const cBatchSettings& job, const Painter::cPicture& processed, Painter::cPicture& cut);

// One run of the job for both previews: processed as ProcessPreviewPicture makes it (the crop page's view), and shown,
// the same cut to the crop when it applies and a copy otherwise (the preview's after view); both empty when nothing
// comes out.
void ProcessPreviewPair(const Painter::cPicture& source, cBatchSettings& job, const Quorvane::cQVScene& watermark,
                        Painter::cPicture& processed, Painter::cPicture& shown,
                        const Thread::cCancellation* cancellation = nullptr);

// The picture of a file that can be opened and read, by its extension: true with picture filled; false, picture
// empty, when there is none.
bool ReadPreviewSource(const char16_t* path, Painter::cPicture& picture);
