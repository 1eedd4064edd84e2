/*
 * Turns the measure of a path into string keys that compare by plain equality. Each key starts
 * with its kind: 'n' for the normal form, 'f' for the file number, and 'd' for the folder number
 * followed by the name. Numbers are written as fixed-width hex, so keys of different kinds never
 * match. A test seam may rewrite every number the system answers.
 */
#include "batch/PathIdentity.h"

#include "batch/PathIdentity_p.h"

#include <algorithm>
#include <atomic>

namespace PathIdentityDetail
{

namespace
{

// Atomic, so a seam set by a test can be read by whichever thread measures.
std::atomic<IdSeam> g_seam{nullptr};

}  // namespace

bool IsUsable(const sFileId& id)
{
    if (!id.valid)
        return false;
    const uint64_t ones = ~uint64_t(0);
    // A 32-bit serial of all ones arrives zero-extended as 0xFFFFFFFF, which is why there is a
    // third comparison.
    if (id.device == 0 || id.device == ones || id.device == 0xFFFFFFFFu)
        return false;
    // A zero high half means a 64-bit number, so 0 or all ones there is refused; for example, high
    // 0 with low all ones gives no key.
    if (id.fileHigh == 0)
        return id.file != 0 && id.file != ones;
    // A number wider than 64 bits is refused only when all 128 bits are ones.
    return !(id.fileHigh == ones && id.file == ones);
}

void SetIdSeam(IdSeam seam)
{
    g_seam.store(seam);
}

void ApplyIdSeam(const std::u16string& path, sFileId& id)
{
    if (const IdSeam seam = g_seam.load())
        seam(path, id);
}

}  // namespace PathIdentityDetail

namespace
{

void AppendHex(std::u16string& text, uint64_t value)
{
    // Always 16 digits with leading zeros kept, so 0x1a gives "000000000000001a" and the high and
    // low halves join without a separator.
    for (int shift = 60; shift >= 0; shift -= 4)
        text.push_back(u"0123456789abcdef"[(value >> shift) & 15]);
}

std::u16string IdText(char16_t kind, const PathIdentityDetail::sFileId& id)
{
    std::u16string text(1, kind);
    AppendHex(text, id.device);
    text.push_back(u':');
    AppendHex(text, id.fileHigh);
    AppendHex(text, id.file);
    return text;
}

}  // namespace

cPathIdentity::cPathIdentity(const char16_t* path, Look look, cFolderCache* folders)
{
    if (path == nullptr || path[0] == 0)
        return;
    PathIdentityDetail::sMeasure measure;
    if (!PathIdentityDetail::Measure(path, look == Look::FileAndFolder, folders != nullptr ? &folders->m_folders : nullptr,
                                     measure) ||
        measure.normal.empty())
        return;
    // The normal form is pushed first, because HasSameNormalForm compares only front().
    m_keys.push_back(u'n' + measure.normal);
    if (PathIdentityDetail::IsUsable(measure.file)) {
        m_file = measure.file;
        m_keys.push_back(IdText(u'f', measure.file));
    }
    const bool folderUsable = PathIdentityDetail::IsUsable(measure.folder);
    // A root has no name and gets no folder key; the fixed-width id ends where '|' begins, keeping
    // the name apart.
    if (!measure.name.empty() && folderUsable) {
        std::u16string folderKey = IdText(u'd', measure.folder);
        folderKey.push_back(u'|');
        folderKey += measure.name;
        m_keys.push_back(std::move(folderKey));
    }
    // The look is built for any file that was seen, even one with an unusable number. m_file is
    // set only when usable, so numbers identify only when the file's number is usable and, unless
    // the path is a root, its folder's is too.
    if (measure.file.valid) {
        m_numbersIdentify = m_file.valid && (measure.name.empty() || folderUsable);
        m_look.assign(1, u'l');
        AppendHex(m_look, uint64_t(measure.file.size));
        AppendHex(m_look, uint64_t(measure.file.writeTime));
        m_look += measure.name;
    }
}

bool cPathIdentity::IsSame(const cPathIdentity& other) const
{
    // Each side has at most three keys, so a linear search is enough. A default identity has no
    // keys and matches nothing.
    for (const std::u16string& key : m_keys)
        if (std::find(other.m_keys.begin(), other.m_keys.end(), key) != other.m_keys.end())
            return true;
    return false;
}

bool cPathIdentity::MayBe(const cPathIdentity& other) const
{
    // Only this side's NeedsLook is checked; if the other's look is empty, the comparison fails.
    return IsSame(other) || (NeedsLook() && m_look == other.m_look);
}

bool cPathIdentity::HasSameNormalForm(const cPathIdentity& other) const
{
    return !m_keys.empty() && !other.m_keys.empty() && m_keys.front() == other.m_keys.front();
}

bool cPathIdentity::HasSameNumber(const cPathIdentity& other) const
{
    // m_file is valid only when its number was usable, so IsUsable is not repeated here.
    return m_file.valid && other.m_file.valid && m_file.device == other.m_file.device &&
           m_file.fileHigh == other.m_file.fileHigh && m_file.file == other.m_file.file;
}

cPathIdentity cPathIdentity::WithoutFile() const
{
    cPathIdentity place;
    for (const std::u16string& key : m_keys)
        if (key[0] != u'f')
            place.m_keys.push_back(key);
    return place;
}

bool IsSamePath(const char16_t* a, const char16_t* b)
{
    return cPathIdentity(a).IsSame(cPathIdentity(b));
}

PathIdentityDetail::sFileId GetFileNumber(const char16_t* path)
{
    // FileNumber expects a non-empty path.
    if (path == nullptr || path[0] == 0)
        return PathIdentityDetail::sFileId();
    return PathIdentityDetail::FileNumber(path);
}

bool HaveSameFileNumber(const PathIdentityDetail::sFileId& a, const PathIdentityDetail::sFileId& b)
{
    // These ids come straight from the system and may be unusable, so each one is checked, unlike
    // in HasSameNumber.
    return PathIdentityDetail::IsUsable(a) && PathIdentityDetail::IsUsable(b) && a.device == b.device &&
           a.fileHigh == b.fileHigh && a.file == b.file;
}
