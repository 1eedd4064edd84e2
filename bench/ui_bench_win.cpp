// bench_ui [--steps 120] [--rounds 30] [--closes 5]
//
// The program's window under synthetic input, as wine shows it. The real application (its main window, its pages and
// its preview refresher) runs on this process's main thread, as the program's entry runs it, while a driver thread
// posts mouse input to its windows and watches what they paint. The bench writes, beside itself, two 6000 x 4000
// JPEG pictures (a and b, each pixel different), an 800 x 600 one and a 40 x 30 red mark, adds the three pictures
// to the choose-files list and sets the job to original size, the Sharpen and Auto Contrast filters and the crop
// 1500, 1000, 2500 x 1800 (200, 150, 333 x 270 on the small picture). It prints key=value lines:
//  - crop_step_ms: on the crop page with a large source, the crop box dragged sideways: a press in the box, then every
//    16 ms a mouse move 3 view pixels further with the button down, all posted to the crop view, in passes of 40
//    steps to the right and back; per step, from posting the move to the end of the first paint of the view that
//    shows the box there. After each paint the view's pixels are read and the box's white left edge found in them,
//    so a step counts as shown only once the window shows it, whatever the view waits for (a refresh's result
//    included); where no such edge shows at the press, a paint counts for the steps the view had handled. The
//    median of `steps` steps; crop_step_p90_ms the 90th percentile. crop_step_small_ms (and _p90_ms): the same on
//    the small source.
//  - wm_step_ms (and _p90_ms): the same for the mark dragged in the watermark page's placement view with a large
//    source (the mark's left edge found by its red).
//  - source_ui_ms: on the choose-files page, a click on the other large file's row (press and release posted to
//    the list), and 5 ms later a probe posted to the main window, which paints at once every window waiting to be
//    painted: from the click to the probe's end. Each round starts from the previous source shown, its refresh
//    ended. idle_ui_ms: the same round with the click on the page's own background, which changes nothing. Medians
//    of `rounds` rounds of each, taken in turn.
//  - refresh_ms: a refresh of the large source after a crop step, the median of three.
//  - close_ms: a large source shown on the crop page, a crop step, and a third of refresh_ms later WM_CLOSE posted
//    to the main window: from then until the program's process has ended. Each of these runs is a process of its own
//    (this program started again with --close-run) that runs the application as the program's entry does
//    (RunAndEndProcess), so it ends as the program ends: the window hidden and the settings saved, without destroying
//    the windows or waiting for the preview refresher's worker. The median of `closes` such processes.
//  - inprocess_close_ms: the same close in the first run, which runs the application in this process as the tests
//    do: until the preview refresher's worker has stopped (every thread that appeared with the first refresh has
//    ended); inprocess_exit_ms: until the application object is gone. The first run measures everything else too.
// With KW_BENCH_UI_TRACE set in the environment, each drag also writes to standard error when every step was posted
// and shown, each message the window's thread took from its queue and the end of each paint of the view.
//
// It is not a test: the win64 tree builds it, nothing runs it. Run it by hand on a test display (about two minutes):
//   source scripts/wine-env.sh && kw_wine_start
//   bash scripts/wine-run.sh build/win64/bench/bench_ui.exe
//   kw_wine_stop
// Its figures follow the machine's load (note `uptime` with them): compare figures taken in the same minutes.

#include "app/AddWatermarkPage_win.h"
#include "app/BatchListView_win.h"
#include "app/ChooseFilesPage_win.h"
#include "app/CropPage_win.h"
#include "app/Intro_win.h"
#include "app/KWApp_win.h"
#include "app/MainFrame_win.h"
#include "base/IdNamesIds.h"
#include "base/ParallelFor.h"
#include "base/WinApp.h"
#include "batch/BatchSettings.h"
#include "painter/Picture.h"
#include "picturefile/PictureFile.h"
#include "picturefile/PictureFileFactory.h"
#include "tests/app/ProgramFiles_win.h"

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kStepInterval(16);
constexpr int32_t kStepPixels = 3;
// A drag's steps go in passes of at most this many, to the right and back in turn, each from a settled view.
constexpr int32_t kPassSteps = 40;
constexpr int32_t kMarkWidth = 40;
constexpr int32_t kMarkHeight = 30;
const cRect kLargeCrop(1500, 1000, 4000, 2800);
const cRect kSmallCrop(200, 150, 533, 420);

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value at the fraction q of the sorted values; NaN for none.
double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size())))];
}

double Median(const std::vector<double>& values)
{
    return Quantile(values, 0.5);
}

std::u16string Text(const std::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

// ---- Code run on the window's thread, and the probe.

// Sent to the main window: runs the std::function<void()> that lParam points to.
UINT gRunMessage = 0;
// Posted to the main window: paints every window of the thread waiting to be painted, then signals gProbeDone.
UINT gProbeMessage = 0;
// Posted to the main window: signals gSynced (the input posted before it has been handled).
UINT gSyncMessage = 0;
HANDLE gSynced = nullptr;
HWND gFrame = nullptr;
WNDPROC gFrameProc = nullptr;
HANDLE gProbeDone = nullptr;
std::atomic<int64_t> gProbeEnd{0};

int64_t Ticks(Clock::time_point t)
{
    return t.time_since_epoch().count();
}

Clock::time_point FromTicks(int64_t ticks)
{
    return Clock::time_point(Clock::duration(ticks));
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == gRunMessage && message != 0) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == gProbeMessage && message != 0) {
        ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        gProbeEnd = Ticks(Clock::now());
        ::SetEvent(gProbeDone);
        return 0;
    }
    if (message == gSyncMessage && message != 0) {
        ::SetEvent(gSynced);
        return 0;
    }
    return ::CallWindowProcW(gFrameProc, window, message, wParam, lParam);
}

// Runs the code on the window's thread and waits for it; false when the thread does not answer within two minutes.
bool OnUi(const std::function<void()>& code)
{
    DWORD_PTR answer = 0;
    return ::SendMessageTimeoutW(gFrame, gRunMessage, 0, reinterpret_cast<LPARAM>(&code), SMTO_NORMAL, 120000,
                                 &answer) != 0;
}

// ---- Watching a drag: which steps a view has handled and shows.

// Where the window shows the dragged thing: the leftmost of a range of client columns whose pixels on every sampled
// row have its colour while those of the column left of it do not all have it (a plain area of that colour, such as
// the background beside a picture, has no edge). The rows are copied into a bitmap of its own.
class cEdgeFinder
{
public:
    cEdgeFinder() = default;
    ~cEdgeFinder() { Free(); }
    cEdgeFinder(const cEdgeFinder&) = delete;
    cEdgeFinder& operator=(const cEdgeFinder&) = delete;

    // Columns from..to of the rows (from at least 1: the column left of it is read too); false without the bitmap.
    bool Prepare(std::vector<int32_t> rows, int32_t from, int32_t to, bool (*matches)(uint32_t rgb))
    {
        Free();
        m_rows = std::move(rows);
        m_from = from - 1;
        m_width = to - m_from + 1;
        m_matches = matches;
        if (m_rows.empty() || m_width <= 0)
            return false;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = -int32_t(m_rows.size());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_memory = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (m_memory == nullptr || m_bitmap == nullptr) {
            Free();
            return false;
        }
        m_old = ::SelectObject(m_memory, m_bitmap);
        return true;
    }

    // The edge's client column in what the view shows now; -1 for none.
    int32_t Find(HWND view) const
    {
        if (m_bitmap == nullptr)
            return -1;
        HDC shown = ::GetDC(view);
        if (shown == nullptr)
            return -1;
        for (size_t i = 0; i < m_rows.size(); ++i)
            ::BitBlt(m_memory, 0, int32_t(i), m_width, 1, shown, m_from, m_rows[i], SRCCOPY);
        ::GdiFlush();
        ::ReleaseDC(view, shown);
        const auto* pixels = static_cast<const uint32_t*>(m_bits);
        const auto column = [&](int32_t x) {
            for (size_t i = 0; i < m_rows.size(); ++i)
                if (!m_matches(pixels[i * size_t(m_width) + size_t(x)] & 0xFFFFFFu))
                    return false;
            return true;
        };
        bool before = column(0);
        for (int32_t x = 1; x < m_width; ++x) {
            const bool here = column(x);
            if (here && !before)
                return m_from + x;
            before = here;
        }
        return -1;
    }

private:
    void Free()
    {
        if (m_memory != nullptr && m_old != nullptr)
            ::SelectObject(m_memory, m_old);
        if (m_bitmap != nullptr)
            ::DeleteObject(m_bitmap);
        if (m_memory != nullptr)
            ::DeleteDC(m_memory);
        m_memory = nullptr;
        m_bitmap = nullptr;
        m_old = nullptr;
        m_bits = nullptr;
    }

    std::vector<int32_t> m_rows;
    int32_t m_from = 0;
    int32_t m_width = 0;
    bool (*m_matches)(uint32_t rgb) = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// The crop box's outline is stored white.
bool IsOutline(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) >= 250 && ((rgb >> 8) & 0xFF) >= 250 && (rgb & 0xFF) >= 250;
}

// The red mark, half transparent over a grey gradient.
bool IsMark(uint32_t rgb)
{
    const int32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r - g >= 64 && r - b >= 64;
}

// One drag's state, shared by the driver (which posts the steps) and the view's window procedure on the window's
// thread (which sees them handled and painted), under the lock.
struct cDragWatch
{
    std::mutex lock;
    WNDPROC proc = nullptr;
    // The pointer's place of each step, in order; the steps posted so far and when.
    std::vector<POINT> points;
    int32_t posted = 0;
    std::vector<Clock::time_point> sent;
    // When each step was first shown (zero: not yet); the last step the view has handled.
    std::vector<int64_t> shown;
    int32_t handled = -1;
    // With pixels, a step counts as shown when a paint ends with the edge where the step puts it: at origin for the
    // press, then kStepPixels further in the drag's direction (1 or -1) each step. Without, when a paint that began
    // after the view handled it ends.
    bool pixels = false;
    cEdgeFinder finder;
    int32_t origin = 0;
    int32_t direction = 1;
    // With KW_BENCH_UI_TRACE set: each message the window's thread took from its queue, and each paint of the view
    // with the step it showed (a paint's message is its start).
    bool trace = false;
    struct cEvent
    {
        Clock::time_point at;
        // A message taken from the queue, or the end of the view's paint.
        bool paintEnd;
        UINT message;
        HWND window;
        // A paint's end: the step its pixels show (without pixels, -2) and the last step handled.
        int32_t shown;
        int32_t handled;
    };
    std::vector<cEvent> events;
};

cDragWatch gWatch;

// The step whose place the view shows, found in its pixels; -1 for the press or none.
int32_t ShownStep(HWND view)
{
    const int32_t edge = gWatch.finder.Find(view);
    if (edge < 0)
        return -1;
    return int32_t(std::floor(double(edge - gWatch.origin) * gWatch.direction / kStepPixels + 0.5)) - 1;
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallWindowProcW(gWatch.proc, window, message, wParam, lParam);
    if (message == WM_MOUSEMOVE) {
        const int32_t x = int16_t(LOWORD(lParam)), y = int16_t(HIWORD(lParam));
        std::lock_guard<std::mutex> held(gWatch.lock);
        for (int32_t i = gWatch.handled + 1; i < gWatch.posted; ++i)
            if (gWatch.points[size_t(i)].x == x && gWatch.points[size_t(i)].y == y) {
                gWatch.handled = i;
                break;
            }
    } else if (message == WM_PAINT) {
        const Clock::time_point end = Clock::now();
        const int32_t pixels = gWatch.pixels ? ShownStep(window) : -2;
        std::lock_guard<std::mutex> held(gWatch.lock);
        // Nothing shows a step before the view has handled it.
        const int32_t step = std::min(gWatch.pixels ? pixels : gWatch.handled, gWatch.handled);
        for (int32_t i = 0; i <= step && i < int32_t(gWatch.shown.size()); ++i)
            if (gWatch.shown[size_t(i)] == 0)
                gWatch.shown[size_t(i)] = Ticks(end);
        if (gWatch.trace)
            gWatch.events.push_back({end, true, WM_PAINT, window, pixels, gWatch.handled});
    }
    return result;
}

LRESULT CALLBACK TraceHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* taken = reinterpret_cast<const MSG*>(lParam);
        std::lock_guard<std::mutex> held(gWatch.lock);
        gWatch.events.push_back({Clock::now(), false, taken->message, taken->hwnd, 0, 0});
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// ---- The pictures.

void WritePattern(Painter::cPicture& picture, int32_t width, int32_t height, int32_t seed)
{
    picture.Create32(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = picture.GetPixel(x, y);
            p[0] = uint8_t(x * 7 + y + seed);
            p[1] = uint8_t(y * 3 + x / 5 + seed * 3);
            p[2] = uint8_t((x ^ (y + seed)) * 13);
            p[3] = 255;
        }
}

bool Save(const Painter::cPicture& picture, const std::wstring& path)
{
    PictureFile::cPictureFileFactory factory;
    const std::u16string name = Text(path);
    std::unique_ptr<PictureFile::cPictureFile> writer(factory.Create(name.c_str()));
    return writer && writer->Save(picture, name.c_str());
}

// The pictures the bench wrote.
struct cInputs
{
    std::wstring largeA, largeB, small, mark;
};

// ---- The driver.

// Handles closed when the object goes.
struct cThreadHandles
{
    cThreadHandles() = default;
    ~cThreadHandles()
    {
        for (HANDLE handle : handles)
            ::CloseHandle(handle);
    }
    cThreadHandles(const cThreadHandles&) = delete;
    cThreadHandles& operator=(const cThreadHandles&) = delete;

    std::vector<HANDLE> handles;
};

struct cResults
{
    std::vector<double> cropStep, cropStepSmall, wmStep, sourceUi, idleUi, refresh, close;
};

// Drives one run of the application from the driver thread. A whole run measures everything and closes; another
// run only closes, a third of refreshMs (the first run's refresh_ms) into a refresh. With a closing event, the run
// sets it as it posts the close and leaves the measure to the process that waits for this one's end.
class cDriver
{
public:
    cDriver(const cInputs& inputs, int32_t steps, int32_t rounds, bool whole, double refreshMs, DWORD uiThread,
            HANDLE appEnded, HANDLE closing = nullptr)
        : m_inputs(inputs), m_steps(steps), m_rounds(rounds), m_whole(whole), m_refreshMs(refreshMs),
          m_uiThread(uiThread), m_appEnded(appEnded), m_closing(closing)
    {
    }

    // Drives the application from its main window's appearance to its close; false with a message on failure (the
    // window is then closed).
    bool Run();

    cResults results;
    // When WM_CLOSE was posted.
    Clock::time_point closedAt;
    bool closed = false;

private:
    bool Fail(const char* what);
    bool WaitForFrame();
    // Waits until the window's thread has handled the messages posted so far.
    bool Flush();
    // Flush, then waits until the previews' refresh has ended and its result is shown, and paints what waits.
    bool Settle();
    cMainFrame& Frame() { return *GetMainFrame(); }
    void ShowPage(cPage* page);
    // The client point of the list row of the path; false when it has none.
    bool RowPoint(const std::wstring& path, POINT& point);
    bool ClickRow(const std::wstring& path);
    // One measured message round: a press and release posted to the window at the point, 5 ms later the probe;
    // its length goes to out.
    bool Round(HWND target, POINT point, std::vector<double>& out);
    // A drag in the view: the press, then `count` moves each kStepPixels further in the direction (1 right, -1
    // left); the steps' latencies go to out. The dragged thing's left edge should show at origin on the rows (client
    // coordinates) in pixels that match.
    bool Drag(HWND view, POINT press, int32_t count, int32_t direction, std::vector<int32_t> rows,
              bool (*matches)(uint32_t rgb), int32_t origin, std::vector<double>& out);
    // `steps` steps of the crop box or the mark, in passes, each pass from the place the last one left.
    bool CropDrag(std::vector<double>& out);
    bool MarkDrag(cAddWatermarkPage& page, std::vector<double>& out);
    bool SetCrop(const cRect& crop);
    // A press, one step and a release in the crop box, posted to the crop view.
    bool CropStep();
    // The ids of this process's threads.
    std::set<DWORD> Threads() const;

    const cInputs& m_inputs;
    int32_t m_steps;
    int32_t m_rounds;
    bool m_whole;
    double m_refreshMs;
    // The thread the application runs on.
    DWORD m_uiThread;
    HANDLE m_appEnded;
    HANDLE m_closing;
    int32_t m_cropStepSide = 1;
};

bool cDriver::Fail(const char* what)
{
    std::fprintf(stderr, "bench_ui: %s\n", what);
    if (gFrame != nullptr && !closed) {
        closed = true;
        ::PostMessageW(gFrame, WM_CLOSE, 0, 0);
    }
    return false;
}

bool cDriver::WaitForFrame()
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        if (::WaitForSingleObject(m_appEnded, 0) == WAIT_OBJECT_0)
            return false;
        HWND frame = nullptr;
        ::EnumThreadWindows(
            m_uiThread,
            [](HWND window, LPARAM found) -> BOOL {
                wchar_t name[32] = {};
                ::GetClassNameW(window, name, 32);
                if (std::wcscmp(name, L"Kestrawindle") != 0 || !::IsWindowVisible(window))
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&frame));
        if (frame != nullptr) {
            gFrame = frame;
            gFrameProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc)));
            return gFrameProc != nullptr;
        }
        ::Sleep(20);
    }
    return false;
}

bool cDriver::Flush()
{
    ::ResetEvent(gSynced);
    ::PostMessageW(gFrame, gSyncMessage, 0, 0);
    return ::WaitForSingleObject(gSynced, 120000) == WAIT_OBJECT_0;
}

bool cDriver::Settle()
{
    // The input posted so far first: code sent to the thread runs ahead of it.
    if (!Flush())
        return false;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(180);
    for (;;) {
        bool busy = true;
        if (!OnUi([&] { busy = Frame().IsRefreshingPreviews(); }))
            return false;
        if (!busy)
            break;
        if (Clock::now() > deadline)
            return false;
        ::Sleep(5);
    }
    return OnUi([] { ::RedrawWindow(gFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); });
}

void cDriver::ShowPage(cPage* page)
{
    OnUi([&] {
        Frame().GetPages().SetCurrentPage(page);
        Frame().GetPages().ShowCurrentPage(true);
        ::RedrawWindow(gFrame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
}

bool cDriver::RowPoint(const std::wstring& path, POINT& point)
{
    bool found = false;
    OnUi([&] {
        cBatchListView& list = Frame().GetChooseFilesPage()->GetFileList();
        const std::u16string wanted = Text(path);
        for (int32_t i = 0; i < list.GetItemCount() && !found; ++i) {
            const Container::cWideString* text = list.GetItem(i)->GetColumnText(0);
            if (text == nullptr || wanted != text->GetText())
                continue;
            Window::cListBox::cItemRects rects;
            if (!list.GetItemRects(&rects, i))
                return;
            const int32_t x = (rects.text.left + rects.text.right) / 2, y = (rects.item.top + rects.item.bottom) / 2;
            point = POINT{list.mapping.ToClientX(x), list.mapping.ToClientY(y)};
            found = list.HitTest(x, y) == i;
        }
    });
    return found;
}

bool cDriver::ClickRow(const std::wstring& path)
{
    POINT point{};
    HWND list = nullptr;
    OnUi([&] { list = Frame().GetChooseFilesPage()->GetFileList().GetHandle(); });
    if (!RowPoint(path, point))
        return false;
    ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    ::PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    return true;
}

bool cDriver::Round(HWND target, POINT point, std::vector<double>& out)
{
    ::ResetEvent(gProbeDone);
    const Clock::time_point start = Clock::now();
    ::PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
    ::PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    std::this_thread::sleep_until(start + std::chrono::milliseconds(5));
    ::PostMessageW(gFrame, gProbeMessage, 0, 0);
    if (::WaitForSingleObject(gProbeDone, 60000) != WAIT_OBJECT_0)
        return Fail("the probe was not answered");
    out.push_back(Ms(FromTicks(gProbeEnd.load()) - start));
    return true;
}

bool cDriver::Drag(HWND view, POINT press, int32_t count, int32_t direction, std::vector<int32_t> rows,
                   bool (*matches)(uint32_t rgb), int32_t origin, std::vector<double>& out)
{
    const bool trace = std::getenv("KW_BENCH_UI_TRACE") != nullptr;
    {
        std::lock_guard<std::mutex> held(gWatch.lock);
        gWatch.points.clear();
        for (int32_t i = 0; i < count; ++i)
            gWatch.points.push_back(POINT{press.x + direction * kStepPixels * (i + 1), press.y});
        gWatch.posted = 0;
        gWatch.sent.assign(size_t(count), Clock::time_point());
        gWatch.shown.assign(size_t(count), 0);
        gWatch.direction = direction;
        gWatch.handled = -1;
        gWatch.trace = trace;
        gWatch.events.clear();
        // Does the window show the edge where it should be?
        const int32_t reach = origin + direction * kStepPixels * (count + 1);
        const bool prepared =
            gWatch.finder.Prepare(std::move(rows), std::max(1, std::min(origin, reach) - 4), std::max(origin, reach) + 4,
                                  matches);
        const int32_t edge = prepared ? gWatch.finder.Find(view) : -1;
        gWatch.pixels = edge >= 0 && std::abs(edge - origin) <= 2;
        gWatch.origin = gWatch.pixels ? edge : origin;
        if (!gWatch.pixels)
            std::fprintf(stderr, "bench_ui: no edge shown near %d (found %d): a step counts as shown by a paint\n",
                         origin, edge);
    }
    HHOOK hook = nullptr;
    if (!OnUi([&] {
            gWatch.proc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ViewProc)));
            if (trace)
                hook = ::SetWindowsHookExW(WH_GETMESSAGE, &TraceHook, nullptr, ::GetCurrentThreadId());
        }) ||
        gWatch.proc == nullptr)
        return Fail("the view could not be watched");

    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    const Clock::time_point start = Clock::now();
    for (int32_t i = 0; i < count; ++i) {
        std::this_thread::sleep_until(start + kStepInterval * (i + 1));
        const POINT p = gWatch.points[size_t(i)];
        {
            std::lock_guard<std::mutex> held(gWatch.lock);
            gWatch.sent[size_t(i)] = Clock::now();
            gWatch.posted = i + 1;
        }
        ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    // The last step shown, or a step the view never shows.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    for (;;) {
        {
            std::lock_guard<std::mutex> held(gWatch.lock);
            if (gWatch.shown.back() != 0)
                break;
        }
        if (Clock::now() > deadline)
            break;
        ::Sleep(1);
    }
    const POINT last = gWatch.points.back();
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    OnUi([&] {
        if (hook != nullptr)
            ::UnhookWindowsHookEx(hook);
        if (::GetWindowLongPtrW(view, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ViewProc))
            ::SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gWatch.proc));
    });

    std::lock_guard<std::mutex> held(gWatch.lock);
    if (trace) {
        for (int32_t i = 0; i < count; ++i)
            std::fprintf(stderr, "trace: step %d posted %.1f shown %.1f\n", i, Ms(gWatch.sent[size_t(i)] - start),
                         gWatch.shown[size_t(i)] == 0 ? -1.0 : Ms(FromTicks(gWatch.shown[size_t(i)]) - start));
        for (const cDragWatch::cEvent& event : gWatch.events) {
            wchar_t name[64] = L"";
            if (event.window != nullptr)
                ::GetClassNameW(event.window, name, 64);
            if (!event.paintEnd)
                std::fprintf(stderr, "trace: %.1f message %04x to %ls%s\n", Ms(event.at - start), event.message, name,
                             event.window == view ? " (the view)" : "");
            else
                std::fprintf(stderr, "trace: %.1f the view's paint ends, its pixels show step %d, step %d handled\n",
                             Ms(event.at - start), event.shown, event.handled);
        }
    }
    int32_t missing = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (gWatch.shown[size_t(i)] == 0)
            ++missing;
        else
            out.push_back(Ms(FromTicks(gWatch.shown[size_t(i)]) - gWatch.sent[size_t(i)]));
    }
    if (missing > 0)
        std::fprintf(stderr, "bench_ui: %d of %d steps were never shown\n", missing, count);
    return true;
}

bool cDriver::CropDrag(std::vector<double>& out)
{
    for (int32_t done = 0, pass = 0; done < m_steps; done += kPassSteps, ++pass) {
        HWND view = nullptr;
        cRect box;
        OnUi([&] {
            cCropPage::cCropPreview& crop = Frame().GetCropPage()->GetView();
            view = crop.GetHandle();
            box = crop.GetCropInView();
        });
        if (view == nullptr || box.IsEmpty())
            return Fail("the crop view shows no crop box");
        if (pass == 0) {
            RECT client{};
            ::GetClientRect(view, &client);
            std::fprintf(stderr, "bench_ui: crop view %ld x %ld, box %d, %d - %d, %d\n", client.right, client.bottom,
                         box.left, box.top, box.right, box.bottom);
        }
        // The sampled rows lie between the box's top edge and its upper guide line.
        std::vector<int32_t> rows;
        const int32_t band = box.GetHeight() / 3;
        for (int32_t i = 0; i < 6 && band > 8; ++i)
            rows.push_back(box.top + 3 + (band - 6) * i / 5);
        const POINT press{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        if (!Drag(view, press, std::min(kPassSteps, m_steps - done), pass % 2 == 0 ? 1 : -1, std::move(rows),
                  &IsOutline, box.left, out) ||
            !Settle())
            return false;
    }
    return true;
}

bool cDriver::MarkDrag(cAddWatermarkPage& page, std::vector<double>& out)
{
    for (int32_t done = 0, pass = 0; done < m_steps; done += kPassSteps, ++pass) {
        HWND view = nullptr;
        cPoint at;
        OnUi([&] {
            view = page.GetView().GetHandle();
            at = page.GetView().GetPictureTopLeft();
        });
        if (pass == 0) {
            RECT client{};
            ::GetClientRect(view, &client);
            std::fprintf(stderr, "bench_ui: placement view %ld x %ld, mark at %d, %d\n", client.right, client.bottom,
                         at.x, at.y);
        }
        std::vector<int32_t> rows;
        for (int32_t i = 0; i < 5; ++i)
            rows.push_back(at.y + 3 + (kMarkHeight - 6) * i / 4);
        const POINT press{at.x + kMarkWidth / 2, at.y + kMarkHeight / 2};
        if (!Drag(view, press, std::min(kPassSteps, m_steps - done), pass % 2 == 0 ? 1 : -1, std::move(rows), &IsMark,
                  at.x, out) ||
            !Settle())
            return false;
    }
    return true;
}

bool cDriver::SetCrop(const cRect& crop)
{
    return OnUi([&] {
        Frame().GetJob().crop = crop;
        Frame().GetCropPage()->RefreshFromSettings(false);
        Frame().RequestPreviews();
    });
}

bool cDriver::CropStep()
{
    HWND view = nullptr;
    cRect box;
    OnUi([&] {
        view = Frame().GetCropPage()->GetView().GetHandle();
        box = Frame().GetCropPage()->GetView().GetCropInView();
    });
    if (view == nullptr || box.IsEmpty())
        return false;
    const int32_t x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    m_cropStepSide = -m_cropStepSide;
    ::PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + kStepPixels * m_cropStepSide, y));
    ::PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(x + kStepPixels * m_cropStepSide, y));
    return true;
}

std::set<DWORD> cDriver::Threads() const
{
    std::set<DWORD> threads;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return threads;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == ::GetCurrentProcessId())
            threads.insert(entry.th32ThreadID);
    ::CloseHandle(snapshot);
    return threads;
}

bool cDriver::Run()
{
    if (!WaitForFrame())
        return Fail("the main window did not appear");
    // The real cursor out of the way: only posted input reaches the windows.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    cChooseFilesPage* choose = nullptr;
    cCropPage* cropPage = nullptr;
    cAddWatermarkPage* watermarkPage = nullptr;
    HWND chooseWindow = nullptr;
    bool ready = OnUi([&] {
        cMainFrame& frame = Frame();
        ::SendMessageW(frame.GetIntro().GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_START, BN_CLICKED),
                       reinterpret_cast<LPARAM>(frame.GetIntro().GetStartButton().GetHandle()));
        choose = frame.GetChooseFilesPage();
        cropPage = frame.GetCropPage();
        watermarkPage = frame.GetWatermarkPage();
        if (choose == nullptr || cropPage == nullptr || watermarkPage == nullptr)
            return;
        chooseWindow = choose->GetHandle();
        cBatchSettings& job = frame.GetJob();
        job.resizeMode = cBatchSettings::kResizeKeep;
        job.InsertFilterById(-1, 22);  // Sharpen
        job.InsertFilterById(-1, 18);  // Auto Contrast
        job.crop = kLargeCrop;
        frame.GetPages().RefreshPages(false);
        cBatchListView& list = choose->GetFileList();
        for (const std::wstring* path : {&m_inputs.largeA, &m_inputs.largeB, &m_inputs.small})
            list.AddFile(Text(*path).c_str());
    });
    if (!ready || choose == nullptr || cropPage == nullptr || watermarkPage == nullptr)
        return Fail("the wizard's pages are missing");
    ShowPage(choose);

    // Every worker of the loop pool made now, so that the threads that appear with the first refresh are the
    // refresher's.
    Thread::ParallelFor(0, 256, [](int32_t) { ::Sleep(1); });
    const std::set<DWORD> before = Threads();
    if (!ClickRow(m_inputs.largeA) || !Settle())
        return Fail("the first large source was not shown");
    cThreadHandles workers;
    for (DWORD id : Threads())
        if (before.count(id) == 0)
            if (HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, id))
                workers.handles.push_back(thread);
    if (workers.handles.size() != 1)
        std::fprintf(stderr, "bench_ui: %d threads appeared with the first refresh\n", int32_t(workers.handles.size()));

    if (m_whole) {
        // The crop box on the large source.
        ShowPage(cropPage);
        if (!Settle() || !CropDrag(results.cropStep))
            return Fail("the crop drag on the large source failed");

        // The mark on the large source.
        OnUi([&] { watermarkPage->SetWatermarkPicture(Text(m_inputs.mark).c_str()); });
        ShowPage(watermarkPage);
        if (!Settle() || !MarkDrag(*watermarkPage, results.wmStep))
            return Fail("the watermark drag failed");
        OnUi([&] { ::SendMessageW(watermarkPage->GetHandle(), WM_COMMAND, MAKEWPARAM(IDC_DELETE, 0), 0); });
        if (!Settle())
            return Fail("the refresh without the watermark did not end");

        // A new source against a click that changes nothing, in turn.
        ShowPage(choose);
        POINT background{-1, -1};
        OnUi([&] {
            RECT client{};
            ::GetClientRect(chooseWindow, &client);
            for (POINT p : {POINT{2, client.bottom - 3}, POINT{client.right - 3, client.bottom - 3}, POINT{2, 2},
                            POINT{client.right - 3, 2}})
                if (::ChildWindowFromPointEx(chooseWindow, p, CWP_SKIPINVISIBLE) == chooseWindow) {
                    background = p;
                    break;
                }
        });
        HWND list = nullptr;
        OnUi([&] { list = choose->GetFileList().GetHandle(); });
        POINT rowA{}, rowB{};
        if (background.x < 0 || !RowPoint(m_inputs.largeA, rowA) || !RowPoint(m_inputs.largeB, rowB))
            return Fail("no place to click on the choose-files page");
        for (int32_t round = 0; round < m_rounds; ++round) {
            if (!Round(list, round % 2 == 0 ? rowB : rowA, results.sourceUi))
                return false;
            if (!Settle())
                return Fail("a new source was not shown");
            if (!Round(chooseWindow, background, results.idleUi))
                return false;
            if (!Settle())
                return Fail("the window did not settle after a click");
        }

        // The crop box on the small source.
        if (!ClickRow(m_inputs.small) || !Settle() || !SetCrop(kSmallCrop) || !Settle())
            return Fail("the small source was not shown");
        ShowPage(cropPage);
        if (!Settle() || !CropDrag(results.cropStepSmall))
            return Fail("the crop drag on the small source failed");

        // Back to a large source for the close; a refresh's length.
        ShowPage(choose);
        if (!SetCrop(kLargeCrop) || !ClickRow(m_inputs.largeA) || !Settle())
            return Fail("the large source was not shown again");
        ShowPage(cropPage);
        if (!Settle())
            return Fail("the crop page did not settle");
        for (int32_t i = 0; i < 3; ++i) {
            const Clock::time_point start = Clock::now();
            if (!CropStep() || !Settle())
                return Fail("a crop step's refresh did not end");
            results.refresh.push_back(Ms(Clock::now() - start));
        }
        m_refreshMs = Median(results.refresh);
    } else {
        ShowPage(cropPage);
        if (!Settle())
            return Fail("the crop page did not settle");
    }

    // The close, a third into a refresh.
    if (!CropStep() || !Flush())
        return Fail("no crop box to step");
    const Clock::time_point stepAt = Clock::now();
    std::this_thread::sleep_until(stepAt + std::chrono::duration<double, std::milli>(m_refreshMs / 3));
    bool refreshing = false;
    OnUi([&] { refreshing = Frame().IsRefreshingPreviews(); });
    if (!refreshing)
        std::fprintf(stderr, "bench_ui: the refresh had ended before the close\n");
    if (m_closing != nullptr)
        ::SetEvent(m_closing);
    closedAt = Clock::now();
    closed = true;
    ::PostMessageW(gFrame, WM_CLOSE, 0, 0);
    if (m_closing != nullptr)
        return true;
    if (workers.handles.empty() || workers.handles.size() > MAXIMUM_WAIT_OBJECTS) {
        std::fprintf(stderr,
                     "bench_ui: no worker thread to wait for; inprocess_close_ms is taken at the application's end\n");
        return true;
    }
    for (;;) {
        const DWORD waited =
            ::WaitForMultipleObjects(DWORD(workers.handles.size()), workers.handles.data(), TRUE, 1);
        if (waited < WAIT_OBJECT_0 + workers.handles.size()) {
            results.close.push_back(Ms(Clock::now() - closedAt));
            return true;
        }
        if (waited != WAIT_TIMEOUT)
            return Fail("the worker threads could not be waited for");
        if (::WaitForSingleObject(m_appEnded, 0) == WAIT_OBJECT_0) {
            std::fprintf(stderr, "bench_ui: a thread that appeared with the first refresh outlived the application; "
                                 "inprocess_close_ms is taken at the application's end\n");
            return true;
        }
    }
}

// The messages and events through which the driver reaches the window's thread.
void PrepareDriving()
{
    gRunMessage = ::RegisterWindowMessageW(L"KestrawindleBenchRun");
    gProbeMessage = ::RegisterWindowMessageW(L"KestrawindleBenchProbe");
    gSyncMessage = ::RegisterWindowMessageW(L"KestrawindleBenchSync");
    gSynced = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    gProbeDone = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// The pictures' paths in the folder beside the program.
cInputs InputPaths(const std::wstring& folder)
{
    cInputs inputs;
    inputs.largeA = folder + L"\\large-a.jpg";
    inputs.largeB = folder + L"\\large-b.jpg";
    inputs.small = folder + L"\\small.jpg";
    inputs.mark = folder + L"\\mark.png";
    return inputs;
}

std::wstring InputFolder()
{
    return ProgramFolder() + L"\\bench_ui_files";
}

// One close run in a process of its own, started with --close-run: the application as the program's entry runs it,
// driven to its close from the driver thread, which sets the named event as it posts the close. The process ends as
// the program's does.
[[noreturn]] void CloseRun(double refreshMs, const char* eventName)
{
    HANDLE closing = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
    if (closing == nullptr) {
        std::fprintf(stderr, "bench_ui: no event %s\n", eventName);
        std::fflush(stderr);
        ::ExitProcess(1);
    }
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    PrepareDriving();
    static const cInputs inputs = InputPaths(InputFolder());
    // Never set: this run only ends with its process.
    static HANDLE const appEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    static cDriver driver(inputs, 1, 1, false, refreshMs, ::GetCurrentThreadId(), appEnded, closing);
    std::thread([] { driver.Run(); }).detach();
    RunAndEndProcess(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
}

// Starts this program for one close run and measures from its close until its process has ended; false with a
// message when the run did not get to its close.
bool CloseInOwnProcess(double refreshMs, int32_t run, double& closeMs)
{
    wchar_t self[MAX_PATH] = {};
    if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0)
        return false;
    char name[96];
    std::snprintf(name, sizeof(name), "KestrawindleBenchClose%lu_%d", ::GetCurrentProcessId(), run);
    HANDLE closing = ::CreateEventA(nullptr, TRUE, FALSE, name);
    if (closing == nullptr)
        return false;
    char arguments[160];
    std::snprintf(arguments, sizeof(arguments), " --close-run %.1f %s", refreshMs, name);
    std::wstring command =
        L"\"" + std::wstring(self) + L"\"" + std::wstring(arguments, arguments + std::strlen(arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(self, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ::CloseHandle(closing);
        std::fprintf(stderr, "bench_ui: the close run could not be started\n");
        return false;
    }
    ::CloseHandle(process.hThread);
    HANDLE both[2] = {closing, process.hProcess};
    const DWORD first = ::WaitForMultipleObjects(2, both, FALSE, 300000);
    const Clock::time_point closedAt = Clock::now();
    bool measured = false;
    if (first == WAIT_OBJECT_0) {
        if (::WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) {
            closeMs = Ms(Clock::now() - closedAt);
            measured = true;
        } else {
            std::fprintf(stderr, "bench_ui: a close run's process did not end\n");
        }
    } else {
        std::fprintf(stderr, "bench_ui: a close run ended before its close\n");
    }
    if (!measured)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(closing);
    return measured;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--close-run") == 0)
        CloseRun(std::atof(argv[2]), argv[3]);
    int32_t steps = 120, rounds = 30, closes = 5;
    for (int32_t i = 1; i + 1 < argc; i += 2) {
        const int32_t value = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--steps") == 0)
            steps = value;
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = value;
        else if (std::strcmp(argv[i], "--closes") == 0)
            closes = value;
    }
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    PrepareDriving();
    HANDLE appEnded = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

    cProgramFiles files = PrepareProgramFolder(u"English");
    const std::wstring folder = files.AddFolder(InputFolder());
    const cInputs inputs = InputPaths(folder);
    for (const std::wstring* path : {&inputs.largeA, &inputs.largeB, &inputs.small, &inputs.mark})
        files.Add(*path);
    {
        Painter::cPicture picture;
        bool written = true;
        WritePattern(picture, 6000, 4000, 0);
        written = written && Save(picture, inputs.largeA);
        WritePattern(picture, 6000, 4000, 91);
        written = written && Save(picture, inputs.largeB);
        WritePattern(picture, 800, 600, 0);
        written = written && Save(picture, inputs.small);
        picture.Create32(kMarkWidth, kMarkHeight);
        picture.Fill(0xFFFF0000u);
        written = written && Save(picture, inputs.mark);
        if (!written) {
            std::fprintf(stderr, "bench_ui: the pictures could not be written\n");
            return 1;
        }
    }

    // The whole run, in this process as the tests run the application.
    cResults all;
    double inprocessExitMs = 0;
    {
        gFrame = nullptr;
        cDriver driver(inputs, steps, rounds, true, 0, ::GetCurrentThreadId(), appEnded);
        bool driven = false;
        std::thread thread([&] { driven = driver.Run(); });
        {
            cKWApp application;
            Application::RunApplication(::GetModuleHandleW(nullptr), u"/nosplash", SW_SHOW);
        }
        const Clock::time_point ended = Clock::now();
        ::SetEvent(appEnded);
        thread.join();
        if (!driven)
            return 1;
        all = driver.results;
        inprocessExitMs = Ms(ended - driver.closedAt);
        if (all.close.empty())
            all.close.push_back(inprocessExitMs);
    }
    // The closes, each in a process of its own that ends as the program does.
    const double refreshMs = Median(all.refresh);
    std::vector<double> closeMs;
    for (int32_t run = 0; run < closes; ++run) {
        double ms = 0;
        if (!CloseInOwnProcess(refreshMs, run, ms))
            return 1;
        closeMs.push_back(ms);
    }
    std::printf("crop_step_ms=%.1f\ncrop_step_p90_ms=%.1f\n", Median(all.cropStep), Quantile(all.cropStep, 0.9));
    std::printf("crop_step_small_ms=%.1f\ncrop_step_small_p90_ms=%.1f\n", Median(all.cropStepSmall),
                Quantile(all.cropStepSmall, 0.9));
    std::printf("wm_step_ms=%.1f\nwm_step_p90_ms=%.1f\n", Median(all.wmStep), Quantile(all.wmStep, 0.9));
    std::printf("source_ui_ms=%.1f\nidle_ui_ms=%.1f\n", Median(all.sourceUi), Median(all.idleUi));
    std::printf("refresh_ms=%.1f\n", Median(all.refresh));
    std::printf("close_ms=%.1f (until the program's process has ended, in %d processes that end as it does)\n",
                Median(closeMs), int32_t(closeMs.size()));
    std::printf("inprocess_close_ms=%.1f\ninprocess_exit_ms=%.1f\n", all.close.front(), inprocessExitMs);
    return 0;
}
