// The loader's Windows part: COM on its thread and the shell path, over a shell folder of the test's own (whose
// extractor gives a known bitmap or fails at a chosen step) and over the system's shell folder of a real folder.
#include "batch/ThumbnailLoadThread.h"

#include "batch/ThumbnailShell_win.h"
#include "batch/ThumbnailTestHelpers.h"
#include "painter/TestPictures.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <cstdio>

using namespace ThumbnailTest;
using PainterTest::PixelAt;

namespace
{

// COM for the test's own thread, as the loader's: multithreaded.
class cComScope
{
public:
    cComScope() : m_result(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~cComScope()
    {
        if (SUCCEEDED(m_result))
            ::CoUninitialize();
    }

private:
    HRESULT m_result;
};

enum class ExtractMode { Bitmap, NoExtractor, FailLocation, FailExtract };

// What the shell path asked of the fake shell.
struct cShellLog
{
    std::atomic<int> uiObjectCalls{0};
    std::atomic<int> extractors{0};  // alive
    UINT itemCount = 0;
    DWORD bufferLength = 0;
    SIZE size = {};
    DWORD depth = 0;
    HBITMAP bitmap = nullptr;
};

// A 32-bit top-down DIB section of 320 x 160, left half red, right half blue, alpha bytes 0 as GDI leaves them.
HBITMAP MakeBitmap()
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 320;
    info.bmiHeader.biHeight = -160;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x)
            pixels[y * 320 + x] = x < 160 ? 0x00FF0000u : 0x000000FFu;
    return bitmap;
}

class cFakeExtractor final : public IExtractImage
{
public:
    cFakeExtractor(ExtractMode mode, cShellLog& log) : m_mode(mode), m_log(log) { ++m_log.extractors; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IExtractImage)) {
            *object = static_cast<IExtractImage*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            --m_log.extractors;
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetLocation(LPWSTR buffer, DWORD length, DWORD* priority, const SIZE* size, DWORD depth,
                                          DWORD* flags) override
    {
        m_log.bufferLength = length;
        m_log.size = *size;
        m_log.depth = depth;
        if (buffer && length)
            buffer[0] = 0;
        return m_mode == ExtractMode::FailLocation ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE Extract(HBITMAP* bitmap) override
    {
        if (m_mode == ExtractMode::FailExtract)
            return E_FAIL;
        *bitmap = m_log.bitmap = MakeBitmap();
        return *bitmap ? S_OK : E_OUTOFMEMORY;
    }

private:
    ExtractMode m_mode;
    cShellLog& m_log;
    std::atomic<ULONG> m_references{1};
};

// A shell folder that answers only GetUIObjectOf for IExtractImage.
class cFakeShellFolder final : public IShellFolder
{
public:
    cFakeShellFolder(ExtractMode mode, cShellLog& log) : m_mode(mode), m_log(log) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IShellFolder)) {
            *object = static_cast<IShellFolder*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPWSTR, ULONG*, PIDLIST_RELATIVE*, ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx*, REFIID, void**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT count, PCUITEMID_CHILD_ARRAY, REFIID riid, UINT*,
                                            void** object) override
    {
        ++m_log.uiObjectCalls;
        m_log.itemCount = count;
        *object = nullptr;
        if (m_mode == ExtractMode::NoExtractor || riid != __uuidof(IExtractImage))
            return E_NOINTERFACE;
        *object = static_cast<IExtractImage*>(new cFakeExtractor(m_mode, m_log));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD*) override
    {
        return E_NOTIMPL;
    }

    ULONG References() const { return m_references; }

private:
    ExtractMode m_mode;
    cShellLog& m_log;
    std::atomic<ULONG> m_references{1};
};

// An item id list of one item with two bytes of data, from the COM task allocator.
void* MakeItemIdList()
{
    auto* bytes = static_cast<uint8_t*>(::CoTaskMemAlloc(6));
    bytes[0] = 4;
    bytes[1] = 0;
    bytes[2] = 'k';
    bytes[3] = 'w';
    bytes[4] = 0;
    bytes[5] = 0;
    return bytes;
}

}  // namespace

// With an extractor, the shell's bitmap becomes the thumbnail: read at its own size, scaled into the box without a
// checkerboard; the extractor gets a 260-character buffer, the box and depth 32; it and the bitmap are released.
TEST(ThumbnailLoadThreadWinTest, ShellBitmapIsScaledIntoTheBox)
{
    cComScope com;
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"alpha.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, MakeHalfTransparent(300, 150)));
    cShellLog log;
    cFakeShellFolder shell(ExtractMode::Bitmap, log);
    {
        cFakeOwner owner(true);
        auto loader = MakeLoader(&owner);
        loader->SetShellFolder(&shell);
        EXPECT_EQ(shell.References(), 2u);
        ASSERT_TRUE(loader->AddRequest(path.c_str(), MakeItemIdList()));
        loader->Start();
        ASSERT_EQ(owner.WaitForMessages(1).size(), 1u);
        const auto results = TakeAll(*loader);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].thumbnail);
        const Painter::cPicture& thumbnail = *results[0].thumbnail;
        ASSERT_EQ(thumbnail.GetWidth(), 160);
        ASSERT_EQ(thumbnail.GetHeight(), 80);
        for (int32_t y = 0; y < 80; ++y)
            for (int32_t x = 0; x < 160; ++x)
                ASSERT_EQ(PixelAt(thumbnail, x, y), x < 80 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
        EXPECT_EQ(log.uiObjectCalls.load(), 1);
        EXPECT_EQ(log.itemCount, 1u);
        EXPECT_EQ(log.bufferLength, 260u);
        EXPECT_EQ(log.size.cx, 160);
        EXPECT_EQ(log.size.cy, 160);
        EXPECT_EQ(log.depth, 32u);
        EXPECT_EQ(log.extractors.load(), 0);
        EXPECT_EQ(::GetObjectType(log.bitmap), 0u);
    }
    EXPECT_EQ(shell.References(), 1u);
}

// Without an extractor, or when the location or the extraction fails, the file is read: the same thumbnail as
// without a shell. A request without an item id list never asks the shell.
TEST(ThumbnailLoadThreadWinTest, FailedShellStepsFallBackToTheFile)
{
    cComScope com;
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"alpha.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, MakeHalfTransparent(300, 150)));
    cFakeOwner plainOwner(true);
    auto plain = MakeLoader(&plainOwner);
    const auto expected = LoadAll(*plain, plainOwner, {path});
    ASSERT_EQ(expected.size(), 1u);
    ASSERT_TRUE(expected[0].thumbnail);

    for (const ExtractMode mode : {ExtractMode::NoExtractor, ExtractMode::FailLocation, ExtractMode::FailExtract}) {
        SCOPED_TRACE(int(mode));
        cShellLog log;
        cFakeShellFolder shell(mode, log);
        cFakeOwner owner(true);
        auto loader = MakeLoader(&owner);
        loader->SetShellFolder(&shell);
        ASSERT_TRUE(loader->AddRequest(path.c_str(), MakeItemIdList()));
        ASSERT_TRUE(loader->AddRequest(path.c_str()));
        loader->Start();
        ASSERT_EQ(owner.WaitForMessages(2).size(), 2u);
        const auto results = TakeAll(*loader);
        ASSERT_EQ(results.size(), 2u);
        for (const auto& result : results) {
            ASSERT_TRUE(result.thumbnail);
            EXPECT_TRUE(PainterTest::SamePixels(*expected[0].thumbnail, *result.thumbnail));
        }
        EXPECT_EQ(log.uiObjectCalls.load(), 1);
        EXPECT_EQ(log.extractors.load(), 0);
    }
}

// The worker thread runs in the multithreaded apartment: a reader on it cannot enter a single-threaded one.
TEST(ThumbnailLoadThreadWinTest, WorkerThreadRunsInTheMultithreadedApartment)
{
    class cApartmentFactory : public PictureFile::cPictureFileFactory
    {
    public:
        PictureFile::cPictureFile* Create(const char16_t*) const override
        {
            const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            if (SUCCEEDED(result))
                ::CoUninitialize();
            seen = result;
            return nullptr;
        }
        mutable std::atomic<HRESULT> seen{S_OK};
    };
    cApartmentFactory factory;
    cFakeOwner owner(true);
    auto loader = MakeLoader(&owner, &factory);
    const auto results = LoadAll(*loader, owner, {u"any.png"});
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(factory.seen.load(), RPC_E_CHANGED_MODE);
}

// The system's shell folder of a real folder: whatever its extractor does, every picture ends with the thumbnail of
// the file (from the shell, or from the fallback when the shell gives none). Prints what the shell answered.
TEST(ThumbnailLoadThreadWinTest, SystemShellFolder)
{
    cComScope com;
    KwTest::cTestFolder folder;
    const std::u16string path = folder.Join(u"alpha.png");
    ASSERT_TRUE(WorkerTest::WritePicture(path, MakeHalfTransparent(300, 150)));
    IShellFolder* shell = ShellFolderOf(folder.Text());
    ASSERT_NE(shell, nullptr);
    void* item = ItemOf(shell, u"alpha.png");
    ASSERT_NE(item, nullptr);

    // What the shell itself answers for the item.
    IExtractImage* extractor = nullptr;
    LPCITEMIDLIST items[1] = {static_cast<LPCITEMIDLIST>(item)};
    const HRESULT asked =
        shell->GetUIObjectOf(nullptr, 1, items, __uuidof(IExtractImage), nullptr, reinterpret_cast<void**>(&extractor));
    std::printf("shell GetUIObjectOf(IExtractImage): 0x%08lx, extractor %s\n", static_cast<unsigned long>(asked),
                extractor ? "given" : "none");
    RecordProperty("ExtractImage", extractor ? "given" : "none");
    if (extractor)
        extractor->Release();

    cFakeOwner owner(true);
    {
        auto loader = MakeLoader(&owner);
        loader->SetShellFolder(shell);
        ASSERT_TRUE(loader->AddRequest(path.c_str(), item));
        ASSERT_TRUE(loader->AddRequest(path.c_str()));
        loader->Start();
        ASSERT_EQ(owner.WaitForMessages(2).size(), 2u);
        const auto results = TakeAll(*loader);
        ASSERT_EQ(results.size(), 2u);
        ASSERT_TRUE(results[0].thumbnail);
        ASSERT_TRUE(results[1].thumbnail);
        EXPECT_EQ(results[0].thumbnail->GetWidth(), 160);
        EXPECT_EQ(results[0].thumbnail->GetHeight(), 80);
        if (!extractor) {
            EXPECT_TRUE(PainterTest::SamePixels(*results[1].thumbnail, *results[0].thumbnail));
        }
    }
    shell->Release();
}
