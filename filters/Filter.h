#pragma once
// The base of every image filter: a small object that holds its parameters as plain fields and
// turns a source picture into a destination picture, both Bgra32, reporting each row to a
// progress object and stopping when that object is cancelled.
//
// Rules shared by every filter:
//  - the destination is at least as large as the source; the filter reads rows 0..height-1 and
//    columns 0..width-1 of the source and writes the same positions of the destination, each
//    picture with its own stride;
//  - the destination may be the source itself;
//  - Apply returns !IsCancelled() read once after the last row; rows not reached when a
//    cancellation is seen are not written;
//  - an allocation failure inside Apply is caught and Apply returns false.

#include "base/Progress.h"
#include "base/Rect.h"
#include "painter/Picture.h"

#include <cstdint>
#include <typeinfo>

namespace Quorvane
{

// The numeric filter identifier stored by job files (see CreateFilter).
using FilterId = uint32_t;

class cFilter
{
public:
    // 1 at construction; Clone and Assign copy it.
    uint8_t state = 1;
    // {1, 0} at construction; GetFlags returns their address; Assign copies them.
    uint8_t optionFlags[2] = {1, 0};
    // Set by filters whose output does not depend on the input rectangle.
    uint8_t wholePicture = 0;

    cFilter() = default;
    virtual ~cFilter();

    // A constant of each class.
    virtual bool GetClassFlag() const;
    virtual uint8_t* GetFlags();
    // A new object of the same class with the same parameters, tables and state; its
    // optionFlags are {1, 0} and its wholePicture 0. The caller owns it.
    virtual cFilter* Clone() const = 0;
    // Copies state, optionFlags, wholePicture and every parameter and table from a filter of
    // exactly the same class; does nothing for a filter of another class.
    virtual void Assign(const cFilter& other) = 0;
    // A demonstrative preset; the base does nothing.
    virtual void SetSampleParameters();
    // The neutral defaults; the base does nothing.
    virtual void SetDefaultParameters();
    // The destination rectangle that filtering input of a width x height picture changes: input,
    // united with the whole picture when wholePicture is set.
    virtual cRect GetAffectedRect(const cRect& input, int32_t width, int32_t height) const;
    // Filters source into destination (see the rules above). The rectangles are passed on by
    // composite filters; the per-pixel and tone filters ignore them and process the whole source.
    virtual bool Apply(Painter::cPicture& destination, const Painter::cPicture& source, cRect destinationRect,
                       cRect sourceRect, Pattern::cProgress& progress) = 0;

protected:
    cFilter(const cFilter&) = default;
    cFilter& operator=(const cFilter&) = default;

    // Clone and Assign of a subclass T through its copy constructor and copy assignment.
    template <class T>
    static cFilter* CloneOf(const T& self)
    {
        T* copy = new T(self);
        copy->optionFlags[0] = 1;
        copy->optionFlags[1] = 0;
        copy->wholePicture = 0;
        return copy;
    }
    template <class T>
    static void AssignOf(T& self, const cFilter& other)
    {
        if (&other != &self && typeid(other) == typeid(self))
            self = static_cast<const T&>(other);
    }

    // True when source and destination can be filtered: a source without rows always can;
    // otherwise both must hold Bgra32 pixels and the destination must be at least as large.
    static bool CanFilter(const Painter::cPicture& destination, const Painter::cPicture& source);
};

}  // namespace Quorvane
