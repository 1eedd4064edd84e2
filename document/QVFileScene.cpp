/*
 * Writes and reads a scene and the blocks nested in it: a header with name, canvas size, dpi and
 * an optional Exif block, then the grid guides, the root group with its object records, and the
 * style list, in that order on both sides. ReadScene reads only the fields each scene version has.
 * ReadGroup and ReadObject recurse through nested groups, and ReadObject creates each object from
 * its type code before reading its block. Counts are checked with CountFits against a minimum
 * record size before any loop runs, while most single values that the stream cannot supply keep
 * the target's current value. ReadObjectCommon applies the transform it read through the object's
 * setters once every field is in.
 */
#include "document/QVFile.h"

#include "document/QVBackground.h"
#include "document/QVGroup.h"
#include "document/QVImage.h"
#include "document/QVPath.h"
#include "document/QVScene.h"
#include "document/QVStockShape.h"
#include "document/QVText.h"
#include "picturefile/ExifInfo.h"
#include "picturefile/PictureFile.h"

#include <memory>
#include <numbers>

// Scene, grid, object record, group and object common blocks, and the style list frame.

namespace Quorvane
{

namespace
{

// Scene versions as ReadScene reads them: 0 carries the composite picture, 2 adds the grid, 3 the
// style list, 4 the dpi and 5 the Exif flag.
constexpr uint16_t kSceneVersion = 5;
constexpr uint16_t kGridVersion = 1;
constexpr uint16_t kGroupVersion = 0;
// Object common versions 2 to 4 carry an old size, and 3 and 4 a whole-degree angle; 5 adds a
// float angle and scale, 6 a 32-bit value, 7 a short and two flags, and 8 shear and pivot.
constexpr uint16_t kObjectCommonVersion = 8;
constexpr uint16_t kStyleVersion = 1;

// The fewest bytes an object record can take: a type code and a block version; in the legacy layout the tag
// record, which is also the version.
constexpr uint64_t kMinObjectRecord = 6;
// ReadGroup picks one of these by m_legacy and passes it to CountFits, so a child count that the
// remaining bytes could not hold fails before any child is created.
constexpr uint64_t kMinLegacyObjectRecord = 16;
// The same for a style item record.
constexpr uint64_t kMinStyleRecord = 6;
// ReadStyle does the same for its item count.
constexpr uint64_t kMinLegacyStyleRecord = 16;

// Computed in double and narrowed to float once; for example, 90 gives 90 * pi / 180, about
// 1.5708.
float DegreesToRadians(int32_t degrees)
{
    return float(double(degrees) * std::numbers::pi / 180.0);
}

}  // namespace

// ---- Scene.

bool cQVFile::WriteScene(const cQVScene& scene)
{
    // The Exif pointer may be null; the flag byte written after the dpi tells the reader whether
    // an Exif block follows.
    PictureFile::cExifInfo* exif = scene.GetExif();
    if (!WriteU16(kSceneVersion) || !WriteWide(scene.GetName()) || !WriteI32(scene.GetWidth()) ||
        !WriteI32(scene.GetHeight()) || !WriteU32(uint32_t(scene.GetDpi())) || !WriteU8(exif ? 1 : 0))
        return false;
    if (exif && !WriteExif(*exif))
        return false;
    // Grid, root group and style, in the order ReadScene expects them for the newest version.
    return WriteGrid(scene) && WriteGroup(scene.GetRoot()) && WriteStyle(scene.GetStyle());
}

bool cQVFile::ReadScene(cQVScene& scene)
{
    uint16_t version;
    Container::cWideString name;
    int32_t width, height;
    if (!ReadBlockVersion(version, kSceneVersion) || !ReadWide(name) || !ReadI32(width) || !ReadI32(height))
        return false;
    // Versions before 4 have no dpi and get 96; the read is not checked, so a file that ends here
    // also keeps 96.
    uint32_t dpi = 96;
    if (version >= 4)
        ReadU32(dpi);
    if (version >= 5) {
        // Starts at 0, so a missing flag byte means no Exif.
        uint8_t hasExif = 0;
        ReadU8(hasExif);
        if (hasExif) {
            // A damaged Exif block is dropped; the rest of the scene is still read.
            auto exif = std::make_unique<PictureFile::cExifInfo>();
            // The unique_ptr owns the Exif until AttachExif takes the released pointer; when
            // ReadExif fails, it is deleted on leaving the block.
            if (ReadExif(*exif))
                scene.AttachExif(exif.release());
        }
    }
    // The canvas is a whole picture: a few bytes may not ask for more than the pixel budget.
    if (width > 0 && height > 0 && (!PictureFile::FitsPixelBudget(width, height) || !scene.SetCanvasSize(width, height)))
        return false;
    scene.SetDpi(int32_t(dpi));
    // Only version 0 stores the composite picture after the header, and a failed picture fails the
    // scene.
    if (version == 0 && !ReadPicture(scene.GetComposite()))
        return false;
    if (version >= 2 && !ReadGrid(scene))
        return false;
    // The root group is read at depth 0; each nested group record raises the depth by one in
    // ReadObject.
    if (!ReadGroup(scene.GetRoot(), 0))
        return false;
    if (version >= 3 && !ReadStyle(scene.GetStyle()))
        return false;
    // Bounds are refreshed once, after every child has been read and given its parent.
    scene.GetRoot().RefreshBounds();
    return true;
}

// ---- Grid.

bool cQVFile::WriteGrid(const cQVScene& scene)
{
    // Layout: x, y, two flag bytes, then the horizontal list and the vertical list, each as a
    // count followed by 32-bit positions.
    const cQVScene::cGuides& guides = scene.GetGuides();
    if (!WriteU16(kGridVersion) || !WriteI32(guides.x) || !WriteI32(guides.y) || !WriteU8(guides.flag1) ||
        !WriteU8(guides.flag2))
        return false;
    for (const std::vector<int32_t>* list : {&guides.horizontal, &guides.vertical}) {
        if (!WriteU32(uint32_t(list->size())))
            return false;
        for (int32_t position : *list) {
            if (!WriteI32(position))
                return false;
        }
    }
    return true;
}

bool cQVFile::ReadGrid(cQVScene& scene)
{
    cQVScene::cGuides& guides = scene.GetGuides();
    uint16_t version;
    if (!ReadBlockVersion(version, kGridVersion))
        return false;
    // These four reads are not checked: a file that ends here keeps the current guide values, and
    // reading goes on to the lists.
    ReadI32(guides.x);
    ReadI32(guides.y);
    ReadU8(guides.flag1);
    ReadU8(guides.flag2);
    // Version 0 holds a single list of 5-byte entries, each a selector byte and a position: a
    // nonzero selector puts the position in the horizontal list, zero puts it in the vertical one.
    if (version == 0) {
        // One list of {which list, position}.
        uint32_t count;
        if (!ReadU32(count) || !CountFits(count, 5))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint8_t first;
            int32_t position;
            if (!ReadU8(first) || !ReadI32(position))
                return false;
            (first ? guides.horizontal : guides.vertical).push_back(position);
        }
        return true;
    }
    // From version 1 on, two lists of 4-byte positions in the writer's order, appended to what the
    // guides already hold.
    for (std::vector<int32_t>* list : {&guides.horizontal, &guides.vertical}) {
        uint32_t count;
        if (!ReadU32(count) || !CountFits(count, 4))
            return false;
        // Reserved only after CountFits has accepted the count.
        list->reserve(list->size() + count);
        for (uint32_t i = 0; i < count; ++i) {
            int32_t position;
            if (!ReadI32(position))
                return false;
            list->push_back(position);
        }
    }
    return true;
}

// ---- Object records.

bool cQVFile::WriteObject(const cQVObject& object)
{
    // Most derived classes first: a background is an image, a stock shape and a path are shapes.
    if (const auto* text = dynamic_cast<const cQVText*>(&object))
        return WriteU32(kTextCode) && WriteText(*text);
    if (const auto* shape = dynamic_cast<const cQVStockShape*>(&object))
        return WriteU32(kStockShapeCode) && WriteStockShape(*shape);
    if (const auto* group = dynamic_cast<const cQVGroup*>(&object))
        return WriteU32(kGroupCode) && WriteGroup(*group);
    if (const auto* background = dynamic_cast<const cQVBackground*>(&object))
        return WriteU32(kBackgroundCode) && WriteBackground(*background);
    if (const auto* image = dynamic_cast<const cQVImage*>(&object))
        return WriteU32(kImageCode) && WriteImage(*image);
    if (const auto* path = dynamic_cast<const cQVPath*>(&object))
        return WriteU32(kPathCode) && WritePath(*path);
    // An object of none of these kinds writes no code and fails, which fails the group that holds
    // it.
    return false;
}

bool cQVFile::ReadObject(cQVObject*& out, int32_t depth)
{
    // Stays null on every failure that creates nothing; once an object is created, out holds it
    // even when its block fails, and the caller must delete it.
    out = nullptr;
    uint32_t code;
    if (!ReadTypeCode(code, kObjectTags, kObjectTagCount))
        return false;
    switch (code) {
    case kBackgroundCode: {
        auto* background = new cQVBackground();
        out = background;
        return ReadBackground(*background);
    }
    case kImageCode: {
        auto* image = new cQVImage();
        out = image;
        return ReadImage(*image);
    }
    case kGroupCode: {
        // A group record at kMaxGroupDepth or deeper fails before anything is allocated, which
        // bounds the recursion through ReadGroup.
        if (depth >= kMaxGroupDepth)
            return false;
        auto* group = new cQVGroup();
        out = group;
        return ReadGroup(*group, depth + 1);
    }
    case kTextCode: {
        auto* text = new cQVText();
        out = text;
        return ReadText(*text);
    }
    case kStockShapeCode: {
        auto* shape = new cQVStockShape();
        out = shape;
        return ReadStockShape(*shape);
    }
    case kPathCode: {
        auto* path = new cQVPath();
        out = path;
        return ReadPath(*path);
    }
    default:
        return false;
    }
}

// ---- Group.

bool cQVFile::WriteGroup(const cQVGroup& group)
{
    // The child count goes before the children, so the reader knows how many records follow.
    if (!WriteU16(kGroupVersion) || !WriteObjectCommon(group) || !WriteU8(group.GetGroupFlag()) ||
        !WriteU32(uint32_t(group.GetChildren().size())))
        return false;
    // A child that cannot be written would leave the count promising a record that is not there.
    for (const cQVObject* child : group.GetChildren()) {
        if (!WriteObject(*child))
            return false;
    }
    return true;
}

bool cQVFile::ReadGroup(cQVGroup& group, int32_t depth)
{
    uint16_t version;
    if (!ReadBlockVersion(version, kGroupVersion) || !ReadObjectCommon(group))
        return false;
    uint8_t flag;
    uint32_t count;
    if (!ReadU8(flag) || !ReadU32(count))
        return false;
    // A count that cannot fit fails with no children added.
    if (!CountFits(count, m_legacy ? kMinLegacyObjectRecord : kMinObjectRecord))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        // The record hands its object out before reading it: delete it when the read fails or throws.
        cQVObject* child = nullptr;
        bool ok = false;
        // ReadObject or push_back may throw; the child is then deleted and the exception passes
        // on. A child is added to the group only when its read succeeded.
        try {
            ok = ReadObject(child, depth);
            if (ok)
                group.GetChildren().push_back(child);
        } catch (...) {
            delete child;
            throw;
        }
        if (!ok) {
            delete child;
            return false;
        }
        // Parent and matrix are set only after the child is in the group.
        child->SetParent(&group);
        child->UpdateMatrix();
    }
    // The flag is applied only when every child was read; a failed group keeps its previous flag
    // along with the children read before the failure.
    group.SetGroupFlag(flag);
    return true;
}

// ---- Object common.

bool cQVFile::WriteObjectCommon(const cQVObject& object)
{
    // The field order is the one ReadObjectCommon reads for version 8.
    const cObjectTransform& t = object.GetTransform();
    return WriteU16(kObjectCommonVersion) && WriteWide(object.GetName()) && WriteI32(t.x) && WriteI32(t.y) &&
           WriteFloat(t.angle) && WriteFloat(t.scaleX) && WriteFloat(t.scaleY) && WriteFloat(t.shearX) &&
           WriteFloat(t.shearY) && WriteFloat(t.pivotX) && WriteFloat(t.pivotY) && WriteU8(object.GetVisible()) &&
           WriteU8(object.GetKeptFlag()) && WriteI32(object.GetKeptValue()) && WriteI16(object.GetKeptShort()) &&
           WriteU8(object.GetKeptFlag2()) && WriteU8(object.GetKeptFlag3());
}

bool cQVFile::ReadObjectCommon(cQVObject& object)
{
    uint16_t version;
    Container::cWideString name;
    // A missing version or name fails the block; every later field is optional.
    if (!ReadBlockVersion(version, kObjectCommonVersion) || !ReadWide(name))
        return false;
    object.SetName(name);

    // Single values keep the object's current value when the file ends early.
    cObjectTransform t = object.GetTransform();
    ReadI32(t.x);
    ReadI32(t.y);
    // Versions 2 to 4 stored a size here, which is skipped.
    if (version >= 2 && version <= 4)
        SkipBytes(8);  // the old size
    if (version == 3 || version == 4) {
        int32_t degrees;
        // Versions 3 and 4 stored the angle in whole degrees; for example, 45 becomes about
        // 0.7854. Earlier versions keep the current angle.
        if (ReadI32(degrees))
            t.angle = DegreesToRadians(degrees);
    }
    if (version >= 5) {
        ReadFloat(t.angle);
        ReadFloat(t.scaleX);
        ReadFloat(t.scaleY);
    }
    if (version >= 8) {
        ReadFloat(t.shearX);
        ReadFloat(t.shearY);
        ReadFloat(t.pivotX);
        ReadFloat(t.pivotY);
    }
    uint8_t value8;
    // Version 0 has neither of these flags, and each setter runs only when its byte was read.
    if (version >= 1) {
        if (ReadU8(value8))
            object.SetVisible(value8);
        if (ReadU8(value8))
            object.SetKeptFlag(value8);
    }
    if (version <= 4)
        SkipBytes(2);  // the old blend mode and opacity
    // Version 4 embeds a style block, which is read into a local and dropped; unlike single
    // values, its failure fails the object.
    if (version == 4) {
        Style::cStyle dropped;
        if (!ReadStyle(dropped))
            return false;
    }
    if (version >= 6) {
        int32_t value;
        if (ReadI32(value))
            object.SetKeptValue(value);
    }
    if (version >= 7) {
        int16_t value16;
        if (ReadI16(value16))
            object.SetKeptShort(value16);
        if (ReadU8(value8))
            object.SetKeptFlag2(value8);
        if (ReadU8(value8))
            object.SetKeptFlag3(value8);
    }

    // Through the setters, so that each kind does what moving or turning means for it; the pivot last, with the
    // matrix rebuilt once more so that it reflects the pivot too.
    object.SetPosition(t.x, t.y);
    object.SetAngle(t.angle);
    object.SetScale(t.scaleX, t.scaleY);
    object.SetShear(t.shearX, t.shearY);
    object.SetPivot(t.pivotX, t.pivotY);
    return true;
}

// ---- Style list frame.

bool cQVFile::WriteStyle(const Style::cStyle& style)
{
    // Frame: the version, the enabled byte and the item count, then one record per item.
    if (!WriteU16(kStyleVersion) || !WriteU8(style.enabled ? 1 : 0) || !WriteU32(uint32_t(style.items.size())))
        return false;
    for (const Style::cStyle::cItem* item : style.items) {
        // An item that cannot be written fails the whole list, so the count never promises a
        // record that is not there.
        if (!WriteStyleItem(*item))
            return false;
    }
    return true;
}

bool cQVFile::ReadStyle(Style::cStyle& style)
{
    uint16_t version;
    if (!ReadBlockVersion(version, kStyleVersion))
        return false;
    // Version 0 has no enabled byte, so the current value stays.
    if (version >= 1) {
        uint8_t enabled;
        if (ReadU8(enabled))
            style.enabled = enabled != 0;
    }
    uint32_t count;
    if (!ReadU32(count))
        return false;
    // Existing items are deleted only after the count was read; from here on, a failure leaves the
    // style with the items read so far, or with none.
    style.DeleteItems();
    if (!CountFits(count, m_legacy ? kMinLegacyStyleRecord : kMinStyleRecord))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!ReadStyleItem(style))
            return false;
    }
    return true;
}

}  // namespace Quorvane
