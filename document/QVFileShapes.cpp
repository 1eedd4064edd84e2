// Shape blocks of the document files: the shape common block with its solid fill and pen, the
// stock shape and the path. Readers keep a field's current value when the file ends before it;
// versions, nested blocks and counts that the remaining bytes cannot hold fail the block.
#include "document/QVFile.h"

#include "document/QVPath.h"
#include "document/QVShape.h"
#include "document/QVStockShape.h"
#include "painter/Pen.h"
#include "painter/SolidFill.h"

#include <cstring>
#include <type_traits>

namespace Quorvane
{

namespace
{

// The newest version of each block: the writers write it, and the readers pass it to
// ReadBlockVersion as the upper bound.
constexpr uint16_t kShapeCommonVersion = 2;
constexpr uint16_t kSolidFillVersion = 1;
constexpr uint16_t kPenVersion = 1;
constexpr uint16_t kStockShapeVersion = 3;
constexpr uint16_t kPathVersion = 2;

// A sub-path's closed byte and node count; a node's three pairs of 4-byte values and its word.
constexpr uint64_t kMinSubPathBytes = 5;
// 6 floats of 4 bytes plus the word byte: 24 + 1 = 25, as WritePath writes a node.
constexpr uint64_t kNodeBytes = 25;

// The pen's reserved value is a float in memory and a 32-bit word in the file: its bits are kept.
uint32_t FloatBits(float value)
{
    // memcpy copies the 4 bytes unchanged, so the written word holds exactly the float's bits and
    // BitsFloat restores them.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

float BitsFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Reads an int32 position pair and applies it through the object's setter (the matrix follows).
void ReadPosition(cQVFile& file, cQVObject& object)
{
    // Starts from the current position, so an axis whose read fails keeps its value.
    int32_t x = object.GetTransform().x;
    int32_t y = object.GetTransform().y;
    file.ReadI32(x);
    file.ReadI32(y);
    object.SetPosition(x, y);
}

}  // namespace

bool cQVFile::WriteShapeCommon(const cQVShape& shape)
{
    // The field order here is what ReadShapeCommon reads for version 2.
    return WriteU16(kShapeCommonVersion) && WriteGraphicCommon(shape) && WriteFloat(shape.GetWidth()) &&
           WriteFloat(shape.GetHeight()) && WriteU8(shape.IsFillEnabled() ? 1 : 0) && WriteSolidFill(shape.GetFill()) &&
           WriteU8(shape.IsStrokeEnabled() ? 1 : 0) && WritePen(shape.GetPen());
}

bool cQVFile::ReadShapeCommon(cQVShape& shape)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kShapeCommonVersion))
        return false;
    // Version 2 has the graphic common block and versions 0 and 1 the legacy one; either failing
    // fails the shape.
    if (!(version >= 2 ? ReadGraphicCommon(shape) : ReadLegacyGraphicCommon(shape)))
        return false;
    if (version == 0) {
        // Only the fill colour; the size is the one the layer fields gave.
        ReadColour(shape.GetFill().colour);
        // The integer size is widened to float, so 120 x 80 gives 120.0 x 80.0; the stroke is
        // turned off and the fill flag is left as it was.
        int32_t width = 0, height = 0;
        shape.GetSize(width, height);
        shape.SetSizeF(float(width), float(height));
        shape.SetStrokeEnabled(0);
        return true;
    }
    if (version == 1)
        ReadPosition(*this, shape);
    float width = shape.GetWidth(), height = shape.GetHeight();
    ReadFloat(width);
    ReadFloat(height);
    shape.SetSizeF(width, height);
    // The flags start from the current state, so a missing byte keeps it.
    uint8_t fill = shape.IsFillEnabled() ? 1 : 0;
    ReadU8(fill);
    shape.SetFillEnabled(fill);
    // A failed fill or pen block fails the shape, while failed single values do not.
    if (!ReadSolidFill(shape.GetFill()))
        return false;
    uint8_t stroke = shape.IsStrokeEnabled() ? 1 : 0;
    ReadU8(stroke);
    shape.SetStrokeEnabled(stroke);
    return ReadPen(shape.GetPen());
}

bool cQVFile::WriteSolidFill(const Painter::cSolidFill& fill)
{
    return WriteU16(kSolidFillVersion) && WriteU8(fill.nonZero ? 1 : 0) && WriteColour(fill.colour);
}

bool cQVFile::ReadSolidFill(Painter::cSolidFill& fill)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kSolidFillVersion))
        return false;
    if (version >= 1) {
        // Version 0 has no winding rule byte, so the current one stays.
        uint8_t nonZero = fill.nonZero ? 1 : 0;
        ReadU8(nonZero);
        fill.nonZero = nonZero != 0;
    }
    ReadColour(fill.colour);
    return true;
}

bool cQVFile::WritePen(const Painter::cPen& pen)
{
    return WriteU16(kPenVersion) && WriteColour(pen.colour) && WriteFloat(pen.width) && WriteFloat(pen.offset) &&
           WriteU32(uint32_t(pen.lineStyle)) && WriteU32(uint32_t(pen.lineJoin)) && WriteU32(uint32_t(pen.startCap)) &&
           WriteU32(uint32_t(pen.endCap)) && WriteFloat(pen.anchorScaleX) && WriteFloat(pen.anchorScaleY) &&
           WriteU32(uint32_t(pen.dashCap)) && WriteU32(FloatBits(pen.reserved));
}

bool cQVFile::ReadPen(Painter::cPen& pen)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kPenVersion))
        return false;
    // Enumerations are kept as read: values the stroker does not know stroke like their defaults.
    const auto readEnum = [this](auto& field) {
        // The field's current value is the default; the word is cast through int32_t, so
        // 0xFFFFFFFF becomes -1 before it reaches the enum.
        uint32_t value = uint32_t(field);
        ReadU32(value);
        field = static_cast<std::remove_reference_t<decltype(field)>>(int32_t(value));
    };
    ReadColour(pen.colour);
    ReadFloat(pen.width);
    if (version >= 1) {
        ReadFloat(pen.offset);
        readEnum(pen.lineStyle);
    }
    readEnum(pen.lineJoin);
    readEnum(pen.startCap);
    if (version >= 1) {
        readEnum(pen.endCap);
        ReadFloat(pen.anchorScaleX);
        ReadFloat(pen.anchorScaleY);
        readEnum(pen.dashCap);
        uint32_t reserved = FloatBits(pen.reserved);
        ReadU32(reserved);
        pen.reserved = BitsFloat(reserved);
    } else {
        // Version 0 has a single cap, which is used for both ends.
        pen.endCap = pen.startCap;
    }
    return true;
}

bool cQVFile::WriteStockShape(const cQVStockShape& shape)
{
    // The order here is the one ReadStockShape reads for version 3.
    return WriteU16(kStockShapeVersion) && WriteShapeCommon(shape) && WriteU32(uint32_t(shape.GetKind())) &&
           WriteU32(uint32_t(shape.GetCount())) && WriteFloat(shape.GetInnerRatio()) &&
           WriteFloat(shape.GetCornerX()) && WriteFloat(shape.GetCornerY()) &&
           WriteU8(shape.IsCornersInPercent() ? 1 : 0);
}

bool cQVFile::ReadStockShape(cQVStockShape& shape)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kStockShapeVersion) || !ReadShapeCommon(shape))
        return false;
    uint32_t kind = uint32_t(shape.GetKind());
    ReadU32(kind);
    shape.SetKind(int32_t(kind));
    // Versions 0 and 1 repeat a fill byte after the kind, and it overrides the one from the shape
    // common block.
    if (version <= 1) {
        uint8_t fill = shape.IsFillEnabled() ? 1 : 0;
        ReadU8(fill);
        shape.SetFillEnabled(fill);
    }
    // Version 0 ends with an integer size, applied through SetSize.
    if (version == 0) {
        int32_t width = 0, height = 0;
        shape.GetSize(width, height);
        ReadI32(width);
        ReadI32(height);
        shape.SetSize(width, height);
    }
    if (version >= 2) {
        uint32_t count = uint32_t(shape.GetCount());
        ReadU32(count);
        shape.SetCount(int32_t(count));
        float ratio = shape.GetInnerRatio();
        ReadFloat(ratio);
        shape.SetInnerRatio(ratio);
        float cornerX = shape.GetCornerX(), cornerY = shape.GetCornerY();
        const bool gotX = ReadFloat(cornerX);
        const bool gotY = ReadFloat(cornerY);
        // Version 2 stored the corners as fractions.
        if (version == 2) {
            // Only values actually read are scaled: a stored 0.25 becomes 25, while a kept current
            // value is not multiplied.
            if (gotX)
                cornerX *= 100.0f;
            if (gotY)
                cornerY *= 100.0f;
        }
        shape.SetCorners(cornerX, cornerY);
    }
    if (version >= 3) {
        uint8_t percent = shape.IsCornersInPercent() ? 1 : 0;
        ReadU8(percent);
        shape.SetCornersInPercent(percent);
    }
    // Update runs once all fields are in.
    shape.Update();
    return true;
}

bool cQVFile::WritePath(const cQVPath& path)
{
    const auto& subPaths = path.GetSubPaths();
    // Counts must fit the 32-bit count words; a larger list fails before anything of the path is
    // written.
    if (subPaths.size() > UINT32_MAX)
        return false;
    bool ok = WriteU16(kPathVersion) && WriteShapeCommon(path) && WriteU32(uint32_t(subPaths.size()));
    for (const cQVPath::cSubPath& subPath : subPaths) {
        // A failed write in the previous sub-path ends the loop here; node writes are chained on
        // ok, so the first failure skips every later write.
        if (!ok || subPath.nodes.size() > UINT32_MAX)
            return false;
        ok = WriteU8(subPath.closed ? 1 : 0) && WriteU32(uint32_t(subPath.nodes.size()));
        for (const cQVPath::cNode& node : subPath.nodes) {
            ok = ok && WriteFloat(node.x) && WriteFloat(node.y) && WriteFloat(node.inX) && WriteFloat(node.inY) &&
                 WriteFloat(node.outX) && WriteFloat(node.outY) && WriteU8(uint8_t(node.word));
        }
    }
    return ok;
}

bool cQVFile::ReadPath(cQVPath& path)
{
    uint16_t version = 0;
    if (!ReadBlockVersion(version, kPathVersion) || !ReadShapeCommon(path))
        return false;
    // Versions 0 and 1 carry the position after the shape common block.
    if (version <= 1)
        ReadPosition(*this, path);
    uint32_t count = 0;
    // A count that cannot be read stays 0, so the path gets no sub-paths.
    ReadU32(count);
    if (!CountFits(count, kMinSubPathBytes))
        return false;
    auto& subPaths = path.GetSubPaths();
    // Reserved only after CountFits has accepted the count; the sub-paths are appended to those
    // the path already has.
    subPaths.reserve(subPaths.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        cQVPath::cSubPath subPath;
        subPath.closed = true;
        uint8_t closed = 1;
        ReadU8(closed);
        subPath.closed = closed != 0;
        uint32_t nodes = 0;
        ReadU32(nodes);
        // Checked before the resize: for example, 1000 nodes need 25000 bytes left.
        if (!CountFits(nodes, kNodeBytes))
            return false;
        subPath.nodes.resize(nodes);
        for (cQVPath::cNode& node : subPath.nodes) {
            // The word defaults to 1 when its byte is missing; a missing float keeps what the
            // resize gave the node.
            node.word = 1;
            float* values[6] = {&node.x, &node.y, &node.inX, &node.inY, &node.outX, &node.outY};
            for (float* value : values) {
                if (version >= 1) {
                    ReadFloat(*value);
                } else {
                    // Version 0 stored whole pixels.
                    int32_t whole = 0;
                    // For example, a stored 12 becomes 12.0f.
                    if (ReadI32(whole))
                        *value = float(whole);
                }
            }
            uint8_t word = 1;
            ReadU8(word);
            node.word = word;
        }
        subPaths.push_back(std::move(subPath));
    }
    // Update runs once, after all sub-paths are in.
    path.Update();
    return true;
}

}  // namespace Quorvane
