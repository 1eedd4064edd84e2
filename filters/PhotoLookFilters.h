#pragma once
// One-click photo looks: fixed recipes of inner filters (curves, gradient maps, blurs, noise,
// hue/saturation) and blend-mode layers painted over a copy of the source. Each look has a
// strength field that its Apply does not read: a look always applies in full. The noise steps
// seed the calling thread's generator, so a look lays the same noise on every picture of one
// width. A working picture that cannot be created, or an inner filter that is cancelled, ends
// the look with false.
#include "filters/Filter.h"

namespace Quorvane
{

class cPhotoLookFilter : public cFilter
{
public:
    int32_t strength = 100;

    bool GetClassFlag() const override;
    // Both presets set strength to 100.
    void SetSampleParameters() override;
    void SetDefaultParameters() override;
};

#define KW_PHOTO_LOOK(Name)                                                                               \
    class Name : public cPhotoLookFilter                                                                  \
    {                                                                                                     \
    public:                                                                                               \
        cFilter* Clone() const override;                                                                  \
        void Assign(const cFilter& other) override;                                                       \
        bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect, \
                   cRect sourceRect, Pattern::cProgress& progress) override;                              \
    };

KW_PHOTO_LOOK(cSunsetFilter)
KW_PHOTO_LOOK(cCoolFilter)
KW_PHOTO_LOOK(cCuteFilter)
KW_PHOTO_LOOK(cExtremeContrastFilter)
KW_PHOTO_LOOK(cTrendyRetroFilter)
KW_PHOTO_LOOK(cDarkProcessedLomoFilter)
KW_PHOTO_LOOK(cCoolRetroAnalogFilter)
KW_PHOTO_LOOK(cOverProcessedFilter)
KW_PHOTO_LOOK(cOldFilter)

#undef KW_PHOTO_LOOK

}  // namespace Quorvane
