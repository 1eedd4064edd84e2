#pragma once
// When two paths name the same file: the one comparison that the batch's skip rule (output equals input), its
// later-input and earlier-output rules and the convert page's "open each folder once" share.
//
// A path is measured once, against the file system as it stands at that moment, into up to three keys:
//   - its absolute, normal form: relative paths are taken from the current folder, "." and ".." parts and repeated
//     separators are collapsed (on Windows the full path of GetFullPathNameW in its long form, letters folded to
//     one case; elsewhere the real path of the deepest part that exists, so links are followed as the system
//     follows them);
//   - when the path names something that exists, that file's identity as the file system gives it (device and
//     inode; on Windows the volume serial number and file index);
//   - when the folder that holds it exists, that folder's identity and the name in it.
// Two paths name the same file when they share a key, so the spelling of a path never decides on its own: a
// trailing separator, "." and "..", a link or junction, a relative path, a short name or another case all come to
// the same file.

#include <string>
#include <unordered_map>
#include <vector>

class cPathIdentity
{
public:
    // No keys: the same as nothing.
    cPathIdentity() = default;
    // What is looked at: the named file itself too, or only the folder that holds it. The folder alone never opens
    // the file, so it may be measured while a save replaces that file (on Windows an open handle, however shared,
    // makes the replace fail); it finds every spelling that names the same folder.
    enum class Look { FileAndFolder, FolderOnly };

    // The folders already looked at, for a caller that measures many paths in few folders (a batch run): each folder
    // is asked once for its identity, which costs a file-system query (slow under some systems). Only folders that
    // existed are kept. For one thread at a time.
    class cFolderCache
    {
    public:
        void Clear() { m_ids.clear(); }

    private:
        friend class cPathIdentity;
        // The folder's key part, by the folder's path.
        std::unordered_map<std::u16string, std::u16string> m_ids;
    };

    // Measures the path now. A null or empty path, or one the system cannot take apart, gets no keys. folders, when
    // given, keeps the identities of the folders looked at.
    explicit cPathIdentity(const char16_t* path, Look look = Look::FileAndFolder, cFolderCache* folders = nullptr);

    // The two share a key.
    bool IsSame(const cPathIdentity& other) const;

    // The keys; two paths name the same file exactly when a key of one equals a key of the other. Keys of the
    // three kinds never equal each other.
    const std::vector<std::u16string>& GetKeys() const { return m_keys; }

private:
    std::vector<std::u16string> m_keys;
};

// cPathIdentity(a).IsSame(cPathIdentity(b)).
bool IsSamePath(const char16_t* a, const char16_t* b);
