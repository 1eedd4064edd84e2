#include "batch/PathIdentity.h"

#include "batch/PathIdentity_p.h"

#include <algorithm>

namespace
{

void AppendHex(std::u16string& text, uint64_t value)
{
    for (int shift = 60; shift >= 0; shift -= 4)
        text.push_back(u"0123456789abcdef"[(value >> shift) & 15]);
}

std::u16string IdText(char16_t kind, const PathIdentityDetail::sFileId& id)
{
    std::u16string text(1, kind);
    AppendHex(text, id.device);
    text.push_back(u':');
    AppendHex(text, id.file);
    return text;
}

}  // namespace

cPathIdentity::cPathIdentity(const char16_t* path, Look look, cFolderCache* folders)
{
    if (path == nullptr || path[0] == 0)
        return;
    PathIdentityDetail::sMeasure measure;
    if (!PathIdentityDetail::Measure(path, look == Look::FileAndFolder, measure) || measure.normal.empty())
        return;
    m_keys.push_back(u'n' + measure.normal);
    if (measure.file.valid)
        m_keys.push_back(IdText(u'f', measure.file));
    if (measure.folder.empty() || measure.name.empty())
        return;
    std::u16string folderKey;
    if (folders != nullptr) {
        const auto known = folders->m_ids.find(measure.folder);
        if (known != folders->m_ids.end())
            folderKey = known->second;
    }
    if (folderKey.empty()) {
        const PathIdentityDetail::sFileId id = PathIdentityDetail::IdOf(measure.folder);
        if (!id.valid)
            return;
        folderKey = IdText(u'd', id);
        if (folders != nullptr)
            folders->m_ids.emplace(measure.folder, folderKey);
    }
    folderKey.push_back(u'|');
    folderKey += measure.name;
    m_keys.push_back(std::move(folderKey));
}

bool cPathIdentity::IsSame(const cPathIdentity& other) const
{
    for (const std::u16string& key : m_keys)
        if (std::find(other.m_keys.begin(), other.m_keys.end(), key) != other.m_keys.end())
            return true;
    return false;
}

bool IsSamePath(const char16_t* a, const char16_t* b)
{
    return cPathIdentity(a).IsSame(cPathIdentity(b));
}
