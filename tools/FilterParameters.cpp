/*
 * Lets the command line set a filter's parameters by name from text. FieldsOf visits the filter
 * table's field list for the filter's concrete class through a cFieldList, which records each
 * field's dotted name, its kind and its address inside the filter object. SetFilterParameter looks
 * up a name, parses the text according to the kind, writes the value in place and then runs the
 * class's derived-field rebuild. FilterParameterNames reports the same names. The list holds raw
 * addresses into the filter, so it is rebuilt on every call and is valid only while that filter
 * lives.
 */
#include "tools/FilterParameters.h"

#include "filters/FilterTable.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace KwTool
{

namespace
{

// Chooses both how SetField parses the text and which C++ type the field's address is cast to.
enum class Kind
{
    Int32,
    UInt32,
    // A byte that accepts true, false or a number from 0 to 255.
    Flag8,
    Float32,
    // A cSpline whose points are given as "x:y,x:y,...".
    Points,
    Integers,     // std::vector<int32_t>: "v,v,..."
    ColorStops,   // cGradation colour stops: "position:0xRRGGBB,..."
    AlphaStops,   // cGradation alpha stops: "position:alpha,..."
};

struct sField
{
    std::string name;
    Kind kind;
    // Untyped pointer into the filter object; the kind decides what it is cast to.
    void* address;
};

// The fields of a filter with their addresses, collected from the filter table's field list.
class cFieldList
{
public:
    // Fields are kept in the order the table visits them. If a name occurs twice, the first one is
    // the one SetFilterParameter sets.
    std::vector<sField> fields;

    // Every field has its newest form.
    static constexpr uint16_t version = UINT16_MAX;

    void I32(const Quorvane::sFieldName& name, int32_t& field) { Add(name, Kind::Int32, &field); }
    void U8(const Quorvane::sFieldName& name, uint8_t& field) { Add(name, Kind::Flag8, &field); }
    void Float(const Quorvane::sFieldName& name, float& field) { Add(name, Kind::Float32, &field); }
    // Colours are stored as plain 32-bit words, so hex such as 0xFF8000 is accepted.
    void Colour(const Quorvane::sFieldName& name, uint32_t& field) { Add(name, Kind::UInt32, &field); }
    // A kernel's name has no text form here.
    void Wide(const Quorvane::sFieldName&, Container::cWideString&) {}
    void Points(const Quorvane::sFieldName& name, cSpline& field) { Add(name, Kind::Points, &field); }
    void Kernel(const Quorvane::sFieldName& name, std::vector<int32_t>& field) { Add(name, Kind::Integers, &field); }
    void Gradient(const Quorvane::sFieldName& name, Painter::cGradation& field)
    {
        // A gradient called "fill" gives two settable names, "fill.colorStops" and
        // "fill.alphaStops".
        fields.push_back({Text(name) + ".colorStops", Kind::ColorStops, &field.colorStops});
        fields.push_back({Text(name) + ".alphaStops", Kind::AlphaStops, &field.alphaStops});
    }
    // Fields that are not stored in the job file can still be set, exactly like the stored ones.
    void Unstored(const Quorvane::sFieldName& name, int32_t& field) { I32(name, field); }
    void Unstored(const Quorvane::sFieldName& name, uint8_t& field) { U8(name, field); }

    // Recomputes the filter's derived fields after one of its fields was set.
    std::function<void()> rebuild;

private:
    // "field", "group.field", "group[index]" or "group[index].field".
    static std::string Text(const Quorvane::sFieldName& name)
    {
        // For example, group "tone", index 2 and field "gain" give "tone[2].gain". With no group
        // and a negative index, field "radius" gives just "radius".
        std::string text;
        if (name.group)
            text.append(name.group);
        if (name.index >= 0) {
            text.push_back('[');
            text.append(std::to_string(name.index));
            text.push_back(']');
        }
        if (name.field) {
            if (name.group)
                text.push_back('.');
            text.append(name.field);
        }
        return text;
    }

    void Add(const Quorvane::sFieldName& name, Kind kind, void* address)
    {
        fields.push_back({Text(name), kind, address});
    }
};

// The fields of the filter's class in the order of its job-file record; empty for classes without
// parameters.
cFieldList FieldsOf(Quorvane::cFilter& filter)
{
    cFieldList list;
    // The lambda receives a tag whose ::type is the filter's concrete class, which is what makes
    // the downcast below valid. rebuild captures f by reference, so it must not run after the
    // filter is destroyed.
    Quorvane::WithFilterKindOf(filter, [&](auto kind) {
        auto& f = static_cast<typename decltype(kind)::type&>(filter);
        Fields(list, f);
        list.rebuild = [&f] { RebuildDerived(f); };
    });
    return list;
}

// A whole decimal or 0x-hex integer between INT32_MIN and UINT32_MAX, as its 32 bits.
bool ParseInteger(const char* text, uint32_t& out)
{
    // Empty text is rejected here because strtoll would return 0 with end at the terminator and
    // pass the check below.
    if (*text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 0 reads "0x10" as 16 and "010" as octal 8, so "08" fails. Both "-1" and "4294967295"
    // give the word 0xFFFFFFFF.
    const long long value = std::strtoll(text, &end, 0);
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > int64_t(UINT32_MAX))
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool ParseReal(const char* text, float& out)
{
    if (*text == 0)
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    // The parsed value is assigned to out only on success, so a field parsed directly into keeps
    // its old value when the text is rejected.
    if (*end != 0)
        return false;
    out = value;
    return true;
}

// "x:y,x:y,..."
bool ParsePoints(const std::string& text, std::vector<cPointF>& out)
{
    out.clear();
    size_t start = 0;
    // The bound is <= so that the piece after the last comma is parsed too. Empty text or a
    // trailing comma leaves an empty piece, which fails for lack of a colon. For example,
    // "0:0,255:128" gives two points.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string pair = text.substr(start, comma - start);
        const size_t colon = pair.find(':');
        cPointF point;
        if (colon == std::string::npos || !ParseReal(pair.substr(0, colon).c_str(), point.x) ||
            !ParseReal(pair.substr(colon + 1).c_str(), point.y))
            return false;
        out.push_back(point);
        start = comma + 1;
    }
    return !out.empty();
}

// "a:b,a:b,..." as pairs of integers, each within lo..hi.
bool ParseIntegerPairs(const std::string& text, uint32_t loFirst, uint32_t hiFirst, uint32_t hiSecond,
                       std::vector<std::pair<uint32_t, uint32_t>>& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string pair = text.substr(start, comma - start);
        const size_t colon = pair.find(':');
        uint32_t first = 0, second = 0;
        // A negative second value becomes a large word and fails the upper bound. For example,
        // "10:-1" is rejected against 255.
        if (colon == std::string::npos || !ParseInteger(pair.substr(0, colon).c_str(), first) ||
            !ParseInteger(pair.substr(colon + 1).c_str(), second) || first < loFirst || first > hiFirst ||
            second > hiSecond)
            return false;
        out.emplace_back(first, second);
        start = comma + 1;
    }
    return true;
}

// "v,v,..." as 32-bit integers.
bool ParseIntegers(const std::string& text, std::vector<int32_t>& out)
{
    // Empty text produces one empty piece, which fails, so a kernel can never be set to an empty
    // list. Negative values survive the 32-bit round trip: "-1,2" gives {-1, 2}.
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        uint32_t word = 0;
        if (!ParseInteger(text.substr(start, comma - start).c_str(), word))
            return false;
        out.push_back(static_cast<int32_t>(word));
        start = comma + 1;
    }
    return true;
}

// Sets the field from its text; false, nothing changed, when the text does not parse.
bool SetField(const sField& field, const std::string& value)
{
    // Every kind parses into a temporary or through ParseReal before anything is stored. A failed
    // parse therefore leaves the filter field as it was.
    uint32_t word = 0;
    switch (field.kind) {
    case Kind::Int32:
        if (!ParseInteger(value.c_str(), word))
            return false;
        *static_cast<int32_t*>(field.address) = static_cast<int32_t>(word);
        return true;
    case Kind::UInt32:
        if (!ParseInteger(value.c_str(), word))
            return false;
        *static_cast<uint32_t*>(field.address) = word;
        return true;
    case Kind::Flag8:
        if (value == "true")
            word = 1;
        else if (value == "false")
            word = 0;
        else if (!ParseInteger(value.c_str(), word) || word > 255)
            return false;
        *static_cast<uint8_t*>(field.address) = static_cast<uint8_t>(word);
        return true;
    case Kind::Float32:
        return ParseReal(value.c_str(), *static_cast<float*>(field.address));
    case Kind::Points: {
        std::vector<cPointF> points;
        if (!ParsePoints(value, points))
            return false;
        cSpline& spline = *static_cast<cSpline*>(field.address);
        spline.points = points;
        // The second derivatives belonged to the previous points and are emptied along with them.
        spline.secondDerivatives.clear();
        return true;
    }
    case Kind::Integers: {
        std::vector<int32_t> values;
        if (!ParseIntegers(value, values))
            return false;
        *static_cast<std::vector<int32_t>*>(field.address) = values;
        return true;
    }
    case Kind::ColorStops: {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        // Positions run from 0 to 255 and colours up to 0xFFFFFF, as in "0:0xFF0000,255:0x0000FF".
        // The existing stops are replaced only after the whole text has parsed.
        if (!ParseIntegerPairs(value, 0, 255, 0xFFFFFF, pairs))
            return false;
        auto& stops = *static_cast<std::vector<Painter::cGradation::cColorStop>*>(field.address);
        stops.clear();
        for (const auto& [position, colour] : pairs) {
            Painter::cGradation::cColorStop stop;
            // The position fits in a byte because of the 255 bound checked during parsing.
            stop.position = static_cast<uint8_t>(position);
            stop.colour = colour;
            stops.push_back(stop);
        }
        return true;
    }
    case Kind::AlphaStops: {
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        if (!ParseIntegerPairs(value, 0, 255, 255, pairs))
            return false;
        auto& stops = *static_cast<std::vector<Painter::cGradation::cAlphaStop>*>(field.address);
        stops.clear();
        for (const auto& [position, alpha] : pairs) {
            Painter::cGradation::cAlphaStop stop;
            stop.position = static_cast<uint8_t>(position);
            stop.alpha = static_cast<uint8_t>(alpha);
            stops.push_back(stop);
        }
        return true;
    }
    }
    // Reached only for a kind value outside the enumerators handled above.
    return false;
}

}  // namespace

bool SetFilterParameter(Quorvane::cFilter& filter, const std::string& name, const std::string& value)
{
    // A fresh list is built on each call, so its addresses point into this filter. An unknown name
    // and a bad value both return false. The rebuild runs only after a value was actually stored.
    const cFieldList list = FieldsOf(filter);
    for (const sField& field : list.fields) {
        if (field.name != name)
            continue;
        if (!SetField(field, value))
            return false;
        if (list.rebuild)
            list.rebuild();
        return true;
    }
    return false;
}

// Names are listed in table order, and a gradient contributes two entries.
std::vector<std::string> FilterParameterNames(Quorvane::cFilter& filter)
{
    std::vector<std::string> names;
    for (const sField& field : FieldsOf(filter).fields)
        names.push_back(field.name);
    return names;
}

}  // namespace KwTool
