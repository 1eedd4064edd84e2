#include "uitest/ScreenPicture_win.h"

#include "painter/PictureDC_win.h"
#include "painter/TestPictures.h"
#include "uitest/UiTest.h"
#include "window/ScrollWnd_win.h"

#include <algorithm>
#include <cstring>

namespace UiTest
{

namespace
{

RECT ScreenRectOf(HWND window)
{
    RECT place{};
    ::GetWindowRect(window, &place);
    return place;
}

RECT ClientOnScreen(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// Where a window's client area can be seen when everything paints as it should: a mask over the client area,
// true where the window's own drawing is expected on the screen.
class cVisibleMask
{
public:
    cVisibleMask(HWND window, const RECT& screenArea) : m_client(ClientOnScreen(window))
    {
        m_width = std::max<int32_t>(0, m_client.right - m_client.left);
        m_height = std::max<int32_t>(0, m_client.bottom - m_client.top);
        m_bits.assign(size_t(m_width) * size_t(m_height), 0);
        RECT visible;
        if (!::IntersectRect(&visible, &m_client, &screenArea))
            return;
        Set(visible, 1);
    }

    // Only inside rect (screen coordinates) stays visible.
    void Keep(const RECT& rect)
    {
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x) {
                const POINT at{m_client.left + x, m_client.top + y};
                if (!::PtInRect(&rect, at))
                    m_bits[size_t(y) * size_t(m_width) + size_t(x)] = 0;
            }
    }

    // Nothing inside rect (screen coordinates) stays visible.
    void Cut(const RECT& rect) { Set(rect, 0); }

    bool At(int32_t x, int32_t y) const { return m_bits[size_t(y) * size_t(m_width) + size_t(x)] != 0; }
    // The pixels still visible.
    int64_t Count() const { return std::count(m_bits.begin(), m_bits.end(), uint8_t(1)); }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    const RECT& Client() const { return m_client; }

private:
    void Set(const RECT& rect, uint8_t value)
    {
        const int32_t left = std::max<int32_t>(rect.left - m_client.left, 0);
        const int32_t top = std::max<int32_t>(rect.top - m_client.top, 0);
        const int32_t right = std::min<int32_t>(rect.right - m_client.left, m_width);
        const int32_t bottom = std::min<int32_t>(rect.bottom - m_client.top, m_height);
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x)
                m_bits[size_t(y) * size_t(m_width) + size_t(x)] = value;
    }

    RECT m_client;
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint8_t> m_bits;
};

// Cuts from the mask what is expected over item among its siblings. A group box never paints over a sibling but
// a group box that frames it: under a group box lie every other sibling and the group boxes inside it. A sibling
// below item that clips its siblings (a tab strip under the parts it frames) never paints over it. Two other
// siblings may paint in either order where they overlap, so neither is compared there.
void CutSiblings(cVisibleMask& mask, HWND item)
{
    HWND parent = ::GetParent(item);
    if (parent == nullptr || (::GetWindowLongPtrW(item, GWL_STYLE) & WS_CHILD) == 0)
        return;
    const bool group = IsGroupBox(item);
    const RECT place = ScreenRectOf(item);
    bool below = false;  // the siblings after item in the z-order lie below it
    for (HWND sibling : ChildrenOf(parent)) {
        if (sibling == item) {
            below = true;
            continue;
        }
        if (!::IsWindowVisible(sibling))
            continue;
        // A sibling below that clips its siblings never paints over item.
        if (below && (::GetWindowLongPtrW(sibling, GWL_STYLE) & WS_CLIPSIBLINGS) != 0)
            continue;
        const RECT other = ScreenRectOf(sibling);
        if (!IsGroupBox(sibling) || (group && Inside(other, place)))
            mask.Cut(other);
    }
}

std::string Narrow(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string narrow(size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(size_t(size) - 1);
    return narrow;
}

uint32_t Rgb(const Painter::cPicture& picture, int32_t x, int32_t y)
{
    const uint8_t* p = picture.GetPixel(x, y);
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// A client area of at most this many pixels is too small to compare.
constexpr int64_t kFewPixels = 16;

// Compares one window's client area with the screen where nothing is expected over it.
void CompareOne(HWND window, HWND top, const Painter::cPicture& screen, const POINT& origin,
                std::vector<cScreenMismatch>& mismatches)
{
    const RECT screenArea{origin.x, origin.y, origin.x + screen.GetWidth(), origin.y + screen.GetHeight()};
    cVisibleMask mask(window, screenArea);
    if (mask.Count() <= kFewPixels)
        return;
    for (HWND child : ChildrenOf(window))
        if (::IsWindowVisible(child))
            mask.Cut(ScreenRectOf(child));
    // A window wholly covered by its own children shows nothing of itself: they are compared instead.
    if (mask.Count() == 0)
        return;
    for (HWND item = window; item != top && item != nullptr; item = ::GetParent(item)) {
        CutSiblings(mask, item);
        HWND parent = ::GetParent(item);
        if (parent != nullptr)
            mask.Keep(ClientOnScreen(parent));
    }
    const Painter::cPicture drawn = RenderClient(window);
    cScreenMismatch found;
    found.control = window;
    const RECT& client = mask.Client();
    for (int32_t y = 0; y < mask.Height() && y < drawn.GetHeight(); ++y)
        for (int32_t x = 0; x < mask.Width() && x < drawn.GetWidth(); ++x) {
            if (!mask.At(x, y))
                continue;
            ++found.compared;
            const uint32_t shown = Rgb(screen, client.left + x - origin.x, client.top + y - origin.y);
            const uint32_t own = Rgb(drawn, x, y);
            if (shown == own)
                continue;
            if (found.differing++ == 0) {
                found.first = POINT{x, y};
                found.shown = shown;
                found.drawn = own;
            }
        }
    // A control of which no pixel could be compared (covered by siblings, outside its parent, or drawing nothing)
    // was not checked at all: that counts as a mismatch too.
    if (found.differing > 0 || found.compared == 0) {
        found.name = DescribeWindow(window);
        mismatches.push_back(found);
    }
}

void CompareTree(HWND window, HWND top, const Painter::cPicture& screen, const POINT& origin,
                 std::vector<cScreenMismatch>& mismatches)
{
    CompareOne(window, top, screen, origin, mismatches);
    for (HWND child : ChildrenOf(window))
        if (::IsWindowVisible(child))
            CompareTree(child, top, screen, origin, mismatches);
}

void FindGroupBoxesBelow(HWND parent, std::vector<std::string>& found)
{
    const std::vector<HWND> children = ChildrenOf(parent);
    for (size_t g = 0; g < children.size(); ++g) {
        if (!IsGroupBox(children[g]) || !::IsWindowVisible(children[g]))
            continue;
        const RECT frame = ScreenRectOf(children[g]);
        for (size_t above = 0; above < g; ++above)
            if (::IsWindowVisible(children[above]) && Inside(ScreenRectOf(children[above]), frame))
                found.push_back(DescribeWindow(children[g]) + " > " + DescribeWindow(children[above]));
    }
    for (HWND child : children)
        FindGroupBoxesBelow(child, found);
}

// The pixels of area (screen coordinates) from the device context of the whole window, or of the screen for no
// window; opaque, empty when they cannot be read.
Painter::cPicture CopyFrom(HWND window, const RECT& area)
{
    const int32_t width = area.right - area.left, height = area.bottom - area.top;
    GDI::cPictureDC target;
    if (width <= 0 || height <= 0 || !target.Create(width, height))
        return Painter::cPicture();
    POINT from{area.left, area.top};
    if (window != nullptr) {
        const RECT place = ScreenRectOf(window);
        from = POINT{area.left - place.left, area.top - place.top};
    }
    HDC source = window != nullptr ? ::GetWindowDC(window) : ::GetDC(nullptr);
    const bool copied =
        source != nullptr && ::BitBlt(target.GetHandle(), 0, 0, width, height, source, from.x, from.y, SRCCOPY);
    if (source != nullptr)
        ::ReleaseDC(window, source);
    Painter::cPicture picture;
    if (!copied)
        return picture;
    picture.CopyFrom(target.GetBuffer());
    picture.SetOpaque(picture.GetRect());
    return picture;
}

// Whether a scroll window in the tree is still on its way to its bar positions (smooth scrolling).
bool Scrolling(HWND window)
{
    if (auto* view = dynamic_cast<Window::cScrollWnd*>(Window::cWindow::FromHandle(window))) {
        if (view->GetDisplayedX() != view->GetScrollPos(Window::cScrollWnd::kHorizontal) ||
            view->GetDisplayedY() != view->GetScrollPos(Window::cScrollWnd::kVertical))
            return true;
    }
    for (HWND child : ChildrenOf(window))
        if (Scrolling(child))
            return true;
    return false;
}

}  // namespace

bool IsGroupBox(HWND window)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    return ::lstrcmpiW(name, L"Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX;
}

std::string DescribeWindow(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    wchar_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return Narrow(name) + " " + std::to_string(::GetDlgCtrlID(window)) + " \"" + Narrow(text) + "\"";
}

Painter::cPicture CopyScreen(const RECT& area)
{
    return CopyFrom(nullptr, area);
}

bool SettleScreen(HWND window, Painter::cPicture& picture, RECT& area, uint32_t timeoutMs)
{
    // The screen changes without a message to this thread when the system shows what was painted: a thread timer
    // of its own wakes the pump between the copies.
    const UINT_PTR wake = ::SetTimer(nullptr, 0, 10, nullptr);
    const bool settled = PumpUntil(
        [&] {
            if ((HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0 || Scrolling(window))
                return false;
            const RECT desktop{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
            RECT place;
            if (!::GetWindowRect(window, &place) || !::IntersectRect(&area, &place, &desktop))
                return false;
            picture = CopyScreen(area);
            const Painter::cPicture painted = CopyFrom(window, area);
            return !picture.IsEmpty() && PainterTest::SameBgraPixels(picture, painted);
        },
        timeoutMs);
    ::KillTimer(nullptr, wake);
    return settled;
}

std::vector<cScreenMismatch> CompareWithScreen(HWND window, const Painter::cPicture& screen, const POINT& origin,
                                               bool withWindow)
{
    std::vector<cScreenMismatch> mismatches;
    if (withWindow)
        CompareOne(window, window, screen, origin, mismatches);
    for (HWND child : ChildrenOf(window))
        if (::IsWindowVisible(child))
            CompareTree(child, window, screen, origin, mismatches);
    return mismatches;
}

std::vector<std::string> GroupBoxesBelowTheirContents(HWND window)
{
    std::vector<std::string> found;
    FindGroupBoxesBelow(window, found);
    return found;
}

}  // namespace UiTest
