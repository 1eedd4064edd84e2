#pragma once
// When two paths name the same file: the one comparison that the batch's skip rule (output equals input), its
// later-input and earlier-output rules and the convert page's "open each folder once" share.
//
// A path is measured once, against the file system as it stands at that moment, into up to three keys:
//   - its absolute, normal form: relative paths are taken from the current folder, "." and ".." parts and repeated
//     separators are collapsed (on Windows the full path of GetFullPathNameW in its long form, letters folded to
//     one case; elsewhere the real path of the deepest part that exists, so links are followed as the system
//     follows them);
//   - when the path names something that exists, that file's number as the file system gives it (device and
//     inode; on Windows the volume serial number and the 128-bit file id, or the 64-bit file index where the file
//     system gives no 128-bit one);
//   - when the folder that holds it exists, that folder's number and the name in it.
// A number whose bits are all 0 or all 1 gives no key, and neither does a device (volume serial) of 0 or all ones:
// file systems that cannot number their files or volumes answer such numbers for all of them. Where no number is
// usable, the normal form alone decides.
//
// Two paths may name the same file when they share a key (IsSame): a trailing separator, "." and "..", a link or
// junction, a relative path, a short name or another case all come to the same file. Numbers can still be shared by
// two files (a volume serial that spans several file systems, a 64-bit index that is not unique), so the rule that
// trusts a "same" without any visible result asks for more (HasSameNormalForm, or HasSameNumber with the files'
// bytes compared).
//
// Where the numbers cannot identify, a second path to one folder (a share named by two paths, a bind mount) has no
// key in common with the first. An existing file then also has a look: its name (without case on Windows), size and
// last-write time, which a set of remembered paths may match (cPathIdentitySet::Find).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace PathIdentityDetail
{

// A file or folder as the file system names it: device (volume) and file number, up to 128 bits (high, low), with
// the size and last-write time of a file.
struct sFileId
{
    bool valid = false;
    uint64_t device = 0;
    uint64_t fileHigh = 0;
    uint64_t file = 0;
    int64_t size = 0;
    // In the system's own unit; only compared with another time of the same system.
    int64_t writeTime = 0;
};

// The number can tell one file from another: valid, its bits neither all 0 nor all 1 (a 64-bit number of all ones
// widened to 128 bits included), and the same holds for its device (a 32-bit serial of all ones included).
bool IsUsable(const sFileId& id);

// A folder resolved once: its normal form and its own number.
struct sFolder
{
    std::u16string normal;
    sFileId id;
};

}  // namespace PathIdentityDetail

class cPathIdentity
{
public:
    // No keys: the same as nothing.
    cPathIdentity() = default;
    // What is looked at: the named file itself too, or only the folder that holds it. The folder alone never looks
    // at the file (on Windows never opens it), so it may be measured while a save replaces that file (an open
    // handle, however shared, makes the replace fail); it finds every spelling that names the same folder.
    enum class Look { FileAndFolder, FolderOnly };

    // The folders already looked at, for a caller that measures many paths in few folders (a batch run): each folder
    // is resolved and asked for its number once, which costs file-system queries (slow under some systems). Only
    // folders that existed are kept; a folder that the run creates is looked at again until it exists. For one
    // thread at a time.
    class cFolderCache
    {
    public:
        void Clear() { m_folders.clear(); }

    private:
        friend class cPathIdentity;
        // By the absolute folder path as spelt, before links and ".." parts are resolved.
        std::unordered_map<std::u16string, PathIdentityDetail::sFolder> m_folders;
    };

    // Measures the path now. A null or empty path, or one the system cannot take apart, gets no keys. folders, when
    // given, keeps what was learnt of the folders looked at.
    explicit cPathIdentity(const char16_t* path, Look look = Look::FileAndFolder, cFolderCache* folders = nullptr);

    // The two share a key: they may name one file. For the rules whose wrong "same" shows as a refusal.
    bool IsSame(const cPathIdentity& other) const;
    // IsSame, or this path needs its look (NeedsLook) and has the other's: the pairwise form of what
    // cPathIdentitySet::Find matches.
    bool MayBe(const cPathIdentity& other) const;
    // The two have one absolute, normal form (on Windows that ignores case: the names on disk may still differ).
    bool HasSameNormalForm(const cPathIdentity& other) const;
    // Both name existing files and their usable numbers are equal: one file, or two that a file system numbers alike.
    bool HasSameNumber(const cPathIdentity& other) const;

    // The same without the file's number and look: what names the place rather than the file that is there now.
    cPathIdentity WithoutFile() const;

    // The path named an existing file when it was looked at, and the numbers of that file or of its folder cannot
    // identify it: its look (below) is what tells it then.
    bool NeedsLook() const { return !m_look.empty() && !m_numbersIdentify; }
    // Name, size and last-write time of the existing file that was looked at; empty otherwise.
    const std::u16string& GetLook() const { return m_look; }

    // The keys; two paths may name the same file exactly when a key of one equals a key of the other. Keys of the
    // three kinds never equal each other; the normal form's comes first.
    const std::vector<std::u16string>& GetKeys() const { return m_keys; }

private:
    std::vector<std::u16string> m_keys;
    // What exists at the path, when it was looked at and its number is usable.
    PathIdentityDetail::sFileId m_file;
    std::u16string m_look;
    // The file's number and its folder's are both usable.
    bool m_numbersIdentify = false;
};

// cPathIdentity(a).IsSame(cPathIdentity(b)).
bool IsSamePath(const char16_t* a, const char16_t* b);

// The number of the file that the path names now, as a cPathIdentity measures it, and nothing else (no normal form,
// no folder): one query of the file, on any thread. Invalid where nothing exists at the path.
PathIdentityDetail::sFileId GetFileNumber(const char16_t* path);
// Both numbers are usable and equal: one file, or two that a file system numbers alike.
bool HaveSameFileNumber(const PathIdentityDetail::sFileId& a, const PathIdentityDetail::sFileId& b);
