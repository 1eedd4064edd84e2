// The filter block of the job file: one entry's filter named by its id, then the parameter record
// of its class. Each class's id, record version and fields in file order are written down once, in
// the filter table (filters/FilterTable.h); the writer and the reader walk that same list, so the
// two cannot disagree on the order.

#include "document/QVFile.h"

#include "batch/BatchFilterEntry.h"
#include "filters/FilterFactory.h"
#include "filters/FilterTable.h"

#include <memory>
#include <utility>
#include <vector>

namespace Quorvane
{

namespace
{

using Painter::cGradation;

// The id written for a filter whose class has no record (the photo looks) and for an entry
// without a filter. No class answers to it, so it reads back as no filter.
constexpr FilterId kNoRecordId = 88;

// Writes the fields a record names. Every call returns nothing; the file's writes are sticky, so
// the block's result is the file's state after the last one.
class cRecordWriter
{
public:
    cRecordWriter(cQVFile& file, uint16_t recordVersion) : m_file(file), version(recordVersion) {}

    void I32(const sFieldName&, const int32_t& value) { m_ok = m_file.WriteI32(value) && m_ok; }
    void U8(const sFieldName&, const uint8_t& value) { m_ok = m_file.WriteU8(value) && m_ok; }
    void Float(const sFieldName&, const float& value) { m_ok = m_file.WriteFloat(value) && m_ok; }
    void Colour(const sFieldName&, const uint32_t& value) { m_ok = m_file.WriteColour(value) && m_ok; }
    void Wide(const sFieldName&, const Container::cWideString& value) { m_ok = m_file.WriteWide(value) && m_ok; }
    template <class T>
    void Unstored(const sFieldName&, const T&)
    {
    }

    void Points(const sFieldName&, const cSpline& spline)
    {
        const std::vector<cPointF>& points = spline.points;
        // The count is a uint16: a longer list cannot be stored.
        if (points.size() > 0xFFFF) {
            m_ok = false;
            return;
        }
        m_ok = m_file.WriteU16(static_cast<uint16_t>(points.size())) && m_ok;
        for (const cPointF& point : points) {
            m_ok = m_file.WriteFloat(point.x) && m_ok;
            m_ok = m_file.WriteFloat(point.y) && m_ok;
        }
    }

    void Kernel(const sFieldName&, const std::vector<int32_t>& values)
    {
        m_ok = m_file.WriteU32(static_cast<uint32_t>(values.size())) && m_ok;
        for (int32_t value : values)
            m_ok = m_file.WriteI32(value) && m_ok;
    }

    void Gradient(const sFieldName&, const cGradation& gradient) { m_ok = m_file.WriteGradation(gradient) && m_ok; }

    bool Succeeded() const { return m_ok; }

private:
    cQVFile& m_file;
    bool m_ok = true;

public:
    // The record version being written (the newest of the class).
    const uint16_t version;
};

// Reads the fields a record names into the filter. A single value that cannot be read keeps the
// value the filter was constructed with, and so does every value after it (the record is cut
// short there). A count that cannot fit in the bytes left, or a nested block that fails, fails the
// record.
class cRecordReader
{
public:
    cRecordReader(cQVFile& file, uint16_t recordVersion) : m_file(file), version(recordVersion) {}

    void I32(const sFieldName&, int32_t& value) { Single(value, &cQVFile::ReadI32); }
    void U8(const sFieldName&, uint8_t& value) { Single(value, &cQVFile::ReadU8); }
    void Float(const sFieldName&, float& value) { Single(value, &cQVFile::ReadFloat); }
    void Colour(const sFieldName&, uint32_t& value) { Single(value, &cQVFile::ReadColour); }
    template <class T>
    void Unstored(const sFieldName&, T&)
    {
    }

    void Wide(const sFieldName&, Container::cWideString& value)
    {
        // Read into a temporary so that a string cut short keeps the filter's text.
        Container::cWideString text;
        if (m_cut || !m_file.ReadWide(text)) {
            m_cut = true;
            return;
        }
        value = std::move(text);
    }

    // New points empty the spline's cache.
    void Points(const sFieldName&, cSpline& spline)
    {
        uint16_t count = 0;
        if (m_cut || !m_file.ReadU16(count)) {
            m_cut = true;
            return;
        }
        if (!m_file.CountFits(count, 8)) {
            Fail();
            return;
        }
        std::vector<cPointF> read(count);
        for (cPointF& point : read)
            if (!m_file.ReadFloat(point.x) || !m_file.ReadFloat(point.y)) {
                Fail();
                return;
            }
        spline.points = std::move(read);
        spline.secondDerivatives.clear();
    }

    void Kernel(const sFieldName&, std::vector<int32_t>& values)
    {
        uint32_t count = 0;
        if (m_cut || !m_file.ReadU32(count)) {
            m_cut = true;
            return;
        }
        if (!m_file.CountFits(count, 4)) {
            Fail();
            return;
        }
        std::vector<int32_t> read(count);
        for (int32_t& value : read)
            if (!m_file.ReadI32(value)) {
                Fail();
                return;
            }
        values = std::move(read);
    }

    void Gradient(const sFieldName&, cGradation& gradient)
    {
        if (m_cut)
            return;
        if (!m_file.ReadGradation(gradient))
            Fail();
    }

    bool Succeeded() const { return !m_failed; }

private:
    template <class T>
    void Single(T& value, bool (cQVFile::*read)(T&))
    {
        T read_value{};
        if (m_cut || !(m_file.*read)(read_value)) {
            m_cut = true;
            return;
        }
        value = read_value;
    }

    // A failed record reads nothing more.
    void Fail()
    {
        m_failed = true;
        m_cut = true;
    }

    cQVFile& m_file;
    bool m_cut = false;
    bool m_failed = false;

public:
    // The record version read from the file.
    const uint16_t version;
};

// The id a filter is stored under, kNoRecordId for a class without a record and for no filter;
// with the newest record version of its class.
FilterId IdOfClass(const cFilter* filter, uint16_t& recordVersion)
{
    FilterId id = kNoRecordId;
    if (filter)
        WithFilterKindOf(*filter, [&](auto kind) {
            if (kind.hasRecord) {
                id = kind.id;
                recordVersion = kind.recordVersion;
            }
        });
    return id;
}

// Calls fn with the filter as the class that the id names: fn(static_cast<Class&>(filter)).
// Returns false for an id without a record. The filter must be of that class (the reader made it
// from the id; the writer found the id from the class).
template <class Fn>
bool WithRecordClass(FilterId id, cFilter& filter, Fn&& fn)
{
    bool found = false;
    WithFilterKind(id, [&](auto kind) {
        if (kind.hasRecord) {
            fn(static_cast<typename decltype(kind)::type&>(filter));
            found = true;
        }
    });
    return found;
}

// Whether the id names a class that is stored without a record (a photo look).
bool IsUnrecordedClass(FilterId id)
{
    bool unrecorded = false;
    WithFilterKind(id, [&](auto kind) { unrecorded = !kind.hasRecord; });
    return unrecorded;
}

}  // namespace

bool cQVFile::WriteFilterBlock(const cFilter* filter, uint32_t magic, uint32_t version)
{
    (void)magic;
    bool ok = true;
    if (version > 1)
        ok = WriteU16(0) && ok;
    uint16_t recordVersion = 0;
    const FilterId id = IdOfClass(filter, recordVersion);
    ok = WriteU32(id) && ok;
    if (id == kNoRecordId)
        return ok;
    ok = WriteU16(recordVersion) && ok;
    cRecordWriter writer(*this, recordVersion);
    // The writer only reads the fields it is handed.
    WithRecordClass(id, const_cast<cFilter&>(*filter), [&writer](auto& f) { Fields(writer, f); });
    return writer.Succeeded() && ok;
}

bool cQVFile::ReadFilterBlock(cBatchFilterEntry& entry, uint32_t magic, uint32_t version)
{
    (void)magic;
    uint16_t blockVersion = 0;
    if (version > 1 && !ReadBlockVersion(blockVersion))
        return false;
    // From here on the entry's old filter is replaced: by the one read, or by none.
    entry.filter.reset();
    uint32_t id = 0;
    if (!ReadU32(id))
        return false;
    std::unique_ptr<cFilter> filter(IsUnrecordedClass(id) ? nullptr : ConstructFilter(id));
    if (!filter) {
        // A photo look is stored without a record (as the id that names no class): its entry's own
        // id makes it again, with the only value a look has, its creator's strength.
        if (IsUnrecordedClass(entry.filterId)) {
            entry.filter.reset(CreateFilter(entry.filterId));
            return entry.filter != nullptr;
        }
        return false;
    }
    uint16_t recordVersion = 0;
    if (!ReadBlockVersion(recordVersion))
        return false;
    cRecordReader reader(*this, recordVersion);
    WithRecordClass(id, *filter, [&reader](auto& f) {
        Fields(reader, f);
        RebuildDerived(f);
    });
    if (!reader.Succeeded())
        return false;
    entry.filter = std::move(filter);
    return true;
}

}  // namespace Quorvane
