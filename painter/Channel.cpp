// The 8-bit channel: storage, copies, and the blur, dilation and erosion of layer styles.
//
// Dilation and erosion give exactly the results of their direct definitions (the maximum over
// a disc, the minimum over a square) with running-window forms: a window maximum of one row
// costs three passes whatever its width (van Herk / Gil-Werman), so the work per pixel grows
// with the radius, not with its square.
#include "painter/Channel.h"

#include "base/ParallelFor.h"
#include "painter/Blend_p.h"
#include "painter/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Painter
{

namespace
{

// Single-precision pi; 2 * pi * radius is formed in single precision as well.
constexpr float kPi = 3.14159265358979f;

// From this radius on every integer weight of the blur is 0 (the largest, W(0), is about
// 38300 / radius), so the blur writes zeros without building its weight table.
constexpr int32_t kBlurZeroRadius = 1 << 17;

// The half-open range [begin, end) of a placed source inside this channel, in source
// coordinates: begin = max(0, -offset), end = min(sourceSize, size - offset).
inline void Overlap(int64_t offset, int64_t sourceSize, int64_t size, int64_t& begin, int64_t& end)
{
    begin = std::max<int64_t>(0, -offset);
    end = std::min<int64_t>(sourceSize, size - offset);
}

// The disc test of the dilation: floor(sqrt(i^2 + j^2)) <= r, with the sum converted to single
// precision and its square root taken and kept in single precision.
inline bool InDisc(int64_t i, int64_t j, int64_t r)
{
    const float sum = static_cast<float>(static_cast<uint64_t>(i * i) + static_cast<uint64_t>(j * j));
    const float root = std::sqrt(sum);
    return static_cast<int64_t>(root) <= r;
}

// The largest i in 0..r inside the disc on the row at distance j, or -1 when there is none.
// The disc test grows monotonically with i, so an estimate from the exact integer disc
// i^2 + j^2 < (r + 1)^2 is corrected by stepping.
int64_t HalfWidth(int64_t j, int64_t r)
{
    const double room = double(r + 1) * double(r + 1) - 1.0 - double(j) * double(j);
    int64_t i = room <= 0 ? 0 : std::min<int64_t>(r, static_cast<int64_t>(std::sqrt(room)));
    while (i < r && InDisc(i + 1, j, r))
        ++i;
    while (i >= 0 && !InDisc(i, j, r))
        --i;
    return i;
}

// Scratch buffers of one row body.
struct cRowScratch
{
    std::vector<uint8_t> padded, prefix, suffix;
};

// out[a - a0] = max(out[a - a0], the largest row[p] with |p - a| <= h and 0 <= p < width) for
// a0 <= a < a1: a window maximum over the row padded with zeros.
void MaxWindowInto(const uint8_t* row, int64_t width, int64_t h, int64_t a0, int64_t a1, uint8_t* out,
                   cRowScratch& scratch)
{
    const int64_t lo = std::max(a0, -h), hi = std::min(a1, width + h);
    if (h < 0 || width <= 0 || lo >= hi)
        return;
    if (h == 0) {
        for (int64_t a = lo; a < hi; ++a)
            out[a - a0] = std::max(out[a - a0], row[a]);
        return;
    }
    if (h >= width) {
        // Every window reaches past at least one end of the row: it covers a prefix, a suffix
        // or the whole row.
        scratch.prefix.resize(static_cast<size_t>(width));
        scratch.suffix.resize(static_cast<size_t>(width));
        uint8_t* prefix = scratch.prefix.data();
        uint8_t* suffix = scratch.suffix.data();
        prefix[0] = row[0];
        for (int64_t p = 1; p < width; ++p)
            prefix[p] = std::max(prefix[p - 1], row[p]);
        suffix[width - 1] = row[width - 1];
        for (int64_t p = width - 1; p-- > 0;)
            suffix[p] = std::max(suffix[p + 1], row[p]);
        for (int64_t a = lo; a < hi; ++a) {
            const int64_t first = a - h, last = a + h;
            const uint8_t v = first <= 0 ? prefix[std::min(last, width - 1)] : suffix[first];
            out[a - a0] = std::max(out[a - a0], v);
        }
        return;
    }
    // Windows of k = 2h + 1 over the padded range [lo - h, hi + h): with blocks of k, window
    // [t, t + k - 1] is the suffix maximum of its first block from t joined with the prefix
    // maximum of the next block up to t + k - 1.
    const int64_t k = 2 * h + 1;
    const int64_t start = lo - h;
    const int64_t length = (hi - lo) + 2 * h;
    scratch.padded.assign(static_cast<size_t>(length), 0);
    scratch.prefix.resize(static_cast<size_t>(length));
    scratch.suffix.resize(static_cast<size_t>(length));
    uint8_t* padded = scratch.padded.data();
    uint8_t* prefix = scratch.prefix.data();
    uint8_t* suffix = scratch.suffix.data();
    const int64_t copyFrom = std::max<int64_t>(0, start), copyTo = std::min(width, start + length);
    if (copyFrom < copyTo)
        std::memcpy(padded + (copyFrom - start), row + copyFrom, static_cast<size_t>(copyTo - copyFrom));
    for (int64_t block = 0; block < length; block += k) {
        const int64_t end = std::min(block + k, length);
        prefix[block] = padded[block];
        for (int64_t t = block + 1; t < end; ++t)
            prefix[t] = std::max(prefix[t - 1], padded[t]);
        suffix[end - 1] = padded[end - 1];
        for (int64_t t = end - 1; t-- > block;)
            suffix[t] = std::max(suffix[t + 1], padded[t]);
    }
    for (int64_t a = lo; a < hi; ++a) {
        const int64_t t = a - lo;
        out[a - a0] = std::max(out[a - a0], std::max(suffix[t], prefix[t + 2 * h]));
    }
}

// out[a - a0] = the smallest row[p] with |p - a| <= r, for a0 <= a < a1, where every such p
// lies inside the row (a0 >= r, a1 + r <= row width).
void MinWindow(const uint8_t* row, int64_t r, int64_t a0, int64_t a1, uint8_t* out, cRowScratch& scratch)
{
    const int64_t k = 2 * r + 1;
    const int64_t start = a0 - r;
    const int64_t length = (a1 - a0) + 2 * r;
    scratch.prefix.resize(static_cast<size_t>(length));
    scratch.suffix.resize(static_cast<size_t>(length));
    uint8_t* prefix = scratch.prefix.data();
    uint8_t* suffix = scratch.suffix.data();
    const uint8_t* p = row + start;
    for (int64_t block = 0; block < length; block += k) {
        const int64_t end = std::min(block + k, length);
        prefix[block] = p[block];
        for (int64_t t = block + 1; t < end; ++t)
            prefix[t] = std::min(prefix[t - 1], p[t]);
        suffix[end - 1] = p[end - 1];
        for (int64_t t = end - 1; t-- > block;)
            suffix[t] = std::min(suffix[t + 1], p[t]);
    }
    for (int64_t a = a0; a < a1; ++a) {
        const int64_t t = a - a0;
        out[t] = std::min(suffix[t], prefix[t + 2 * r]);
    }
}

}  // namespace

// ---- Storage

cChannel::cChannel(int32_t width, int32_t height)
{
    Create(width, height);
}

cChannel::~cChannel()
{
    Release();
}

void cChannel::Release()
{
    if (m_ownsPlane)
        delete[] m_plane;
    m_plane = nullptr;
    m_ownsPlane = true;
    m_width = 0;
    m_height = 0;
    m_stride = 0;
}

bool cChannel::Create(int32_t width, int32_t height)
{
    if (m_plane != nullptr && m_ownsPlane && width == m_width && height == m_height)
        return true;
    Release();
    if (width <= 0 || height <= 0)
        return false;
    const int64_t stride = (int64_t(width) + 7) / 8 * 8;
    if (stride > std::numeric_limits<int32_t>::max())
        return false;
    const uint64_t bytes = uint64_t(stride) * uint64_t(height);
    if (bytes > uint64_t(std::numeric_limits<ptrdiff_t>::max()) || bytes > std::numeric_limits<size_t>::max())
        return false;
    m_plane = new (std::nothrow) uint8_t[static_cast<size_t>(bytes)];
    if (m_plane == nullptr)
        return false;
    m_ownsPlane = true;
    m_width = width;
    m_height = height;
    m_stride = static_cast<int32_t>(stride);
    return true;
}

void cChannel::Attach(uint8_t* plane, int32_t width, int32_t height, int32_t stride)
{
    Release();
    if (plane == nullptr || width <= 0 || height <= 0 || stride < width)
        return;
    m_plane = plane;
    m_ownsPlane = false;
    m_width = width;
    m_height = height;
    m_stride = stride;
}

void cChannel::Clear()
{
    for (int32_t y = 0; y < m_height; ++y)
        std::memset(GetRow(y), 0, static_cast<size_t>(m_width));
}

void cChannel::CopyFrom(int32_t x, int32_t y, const cChannel& source)
{
    if (m_plane == nullptr || source.m_plane == nullptr)
        return;
    int64_t a0, a1, b0, b1;
    Overlap(x, source.m_width, m_width, a0, a1);
    Overlap(y, source.m_height, m_height, b0, b1);
    if (a0 >= a1 || b0 >= b1)
        return;
    const size_t bytes = static_cast<size_t>(a1 - a0);
    // A copy within one channel moving down runs bottom-up so that no row is read after it
    // was overwritten.
    const bool upward = &source == this && y > 0;
    for (int64_t i = 0; i < b1 - b0; ++i) {
        const int64_t b = upward ? b1 - 1 - i : b0 + i;
        std::memmove(GetRow(static_cast<int32_t>(y + b)) + (x + a0), source.GetRow(static_cast<int32_t>(b)) + a0, bytes);
    }
}

// ---- Gaussian blur

std::vector<int32_t> GaussianWeights(int32_t radius)
{
    if (radius < 1)
        return std::vector<int32_t>(1, 65536);
    const int64_t r = radius;
    const size_t count = static_cast<size_t>(2 * r + 1);
    std::vector<float> raw(count);
    const float twoRSquared = static_cast<float>(2 * r * r);
    const float norm = std::sqrt(2.0f * kPi * static_cast<float>(r));
    float sum = 0.0f;
    for (int64_t i = -r; i <= r; ++i) {
        const float v = std::exp(-static_cast<float>(i * i) / twoRSquared) / norm;
        raw[static_cast<size_t>(i + r)] = v;
        sum += v;
    }
    std::vector<int32_t> weights(count);
    for (size_t i = 0; i < count; ++i)
        weights[i] = static_cast<int32_t>(raw[i] / sum * 65536.0f);
    return weights;
}

void cChannel::GaussianBlur(const cChannel& source, int32_t x, int32_t y, int32_t radius)
{
    if (radius <= 0) {
        CopyFrom(x, y, source);
        return;
    }
    if (m_plane == nullptr)
        return;
    const int64_t width = m_width, height = m_height;
    if (radius >= kBlurZeroRadius) {
        Clear();
        return;
    }
    const int64_t r = radius;
    const std::vector<int32_t> weights = GaussianWeights(radius);
    // prefix[i] = the sum of the weights of offsets -r .. -r + i - 1.
    std::vector<int32_t> prefix(weights.size() + 1, 0);
    for (size_t i = 0; i < weights.size(); ++i)
        prefix[i + 1] = prefix[i] + weights[i];
    const int32_t* w = weights.data() + r;  // w[k] for k = -r..r

    std::vector<uint8_t> temp(static_cast<size_t>(width * height));
    const int64_t sw = source.m_plane != nullptr ? source.m_width : 0;
    const int64_t sh = source.m_plane != nullptr ? source.m_height : 0;

    // Horizontal pass: zeros beyond the source's columns and outside its rows.
    const auto horizontalRow = [&](int32_t a) {
        uint8_t* out = temp.data() + a * width;
        const int64_t sourceRow = int64_t(a) - y;
        if (sourceRow < 0 || sourceRow >= sh) {
            std::memset(out, 0, static_cast<size_t>(width));
            return;
        }
        const uint8_t* src = source.GetRow(static_cast<int32_t>(sourceRow));
        std::vector<int32_t> sum(static_cast<size_t>(width), 0);
        // Offset k reads source column c - x + k, which exists for x - k <= c < x - k + sw.
        const int64_t kFirst = std::max<int64_t>(-r, int64_t(x) - width + 1);
        const int64_t kLast = std::min<int64_t>(r, int64_t(x) + sw - 1);
        for (int64_t k = kFirst; k <= kLast; ++k) {
            const int32_t wk = w[k];
            if (wk == 0)
                continue;
            const int64_t c0 = std::max<int64_t>(0, x - k), c1 = std::min<int64_t>(width, x - k + sw);
            const uint8_t* s = src + (c0 - x + k);
            int32_t* acc = sum.data() + c0;
            for (int64_t c = 0; c < c1 - c0; ++c)
                acc[c] += s[c] * wk;
        }
        for (int64_t c = 0; c < width; ++c)
            out[c] = static_cast<uint8_t>(sum[c] / 65536);
    };
    Thread::ParallelFor(0, m_height, horizontalRow, Thread::cLoopScope::CurrentCancellation());

    // Vertical pass: rows beyond this channel's top and bottom repeat its edge rows, so their
    // weights are added up and applied once to the edge row (the same integer sum).
    const auto verticalRow = [&](int32_t a) {
        std::vector<int32_t> sum(static_cast<size_t>(width), 0);
        auto addRow = [&](int64_t row, int32_t weight) {
            if (weight == 0)
                return;
            const uint8_t* t = temp.data() + row * width;
            for (int64_t c = 0; c < width; ++c)
                sum[c] += t[c] * weight;
        };
        // Offsets k <= -a - 1 clamp to row 0, offsets k >= height - a clamp to the last row.
        const int64_t lowLast = std::min<int64_t>(r, -int64_t(a) - 1);
        if (lowLast >= -r)
            addRow(0, prefix[lowLast + r + 1]);
        const int64_t highFirst = std::max<int64_t>(-r, height - a);
        if (highFirst <= r)
            addRow(height - 1, prefix[2 * r + 1] - prefix[highFirst + r]);
        const int64_t kFirst = std::max<int64_t>(-r, -int64_t(a));
        const int64_t kLast = std::min<int64_t>(r, height - 1 - a);
        for (int64_t k = kFirst; k <= kLast; ++k)
            addRow(a + k, w[k]);
        uint8_t* out = GetRow(a);
        for (int64_t c = 0; c < width; ++c)
            out[c] = static_cast<uint8_t>(sum[c] / 65536);
    };
    Thread::ParallelFor(0, m_height, verticalRow, Thread::cLoopScope::CurrentCancellation());
}

// ---- Dilation

void cChannel::Dilate(const cChannel& sourceIn, int32_t radius, int32_t x, int32_t y)
{
    if (radius <= 0) {
        CopyFrom(x, y, sourceIn);
        return;
    }
    if (m_plane == nullptr)
        return;
    // Output rows read source rows that other output rows overwrite when both are this channel.
    cChannel copy;
    const cChannel* sourcePtr = &sourceIn;
    if (&sourceIn == this) {
        if (!copy.Create(m_width, m_height))
            return;
        copy.CopyFrom(0, 0, *this);
        sourcePtr = &copy;
    }
    const cChannel& source = *sourcePtr;
    const int64_t r = radius;
    const int64_t sw = source.m_plane != nullptr ? source.m_width : 0;
    const int64_t sh = source.m_plane != nullptr ? source.m_height : 0;
    // Output columns a and rows b in source coordinates, clipped to this channel.
    const int64_t a0 = std::max<int64_t>(-r, -int64_t(x)), a1 = std::min<int64_t>(sw + r, int64_t(m_width) - x);
    const int64_t b0 = std::max<int64_t>(-r, -int64_t(y)), b1 = std::min<int64_t>(sh + r, int64_t(m_height) - y);
    if (a0 >= a1 || b0 >= b1)
        return;
    const size_t outWidth = static_cast<size_t>(a1 - a0);

    const auto dilateRow = [&](int32_t index) {
        const int64_t b = b0 + index;
        std::vector<uint8_t> out(outWidth, 0);
        std::vector<uint8_t> merged(static_cast<size_t>(sw));
        cRowScratch scratch;
        // Source rows at distance d above and below share the disc's half-width hw(d), and
        // hw does not grow with d: rows of equal half-width are merged by their maximum and
        // take one window maximum together.
        int64_t dFirst, dLast;
        if (b < 0) {
            dFirst = -b;
            dLast = sh - 1 - b;
        } else if (b >= sh) {
            dFirst = b - sh + 1;
            dLast = b;
        } else {
            dFirst = 0;
            dLast = std::max(b, sh - 1 - b);
        }
        dLast = std::min(dLast, r);
        int64_t groupH = -2;
        bool haveRows = false;
        for (int64_t d = dFirst; d <= dLast; ++d) {
            const int64_t h = HalfWidth(d, r);
            if (h != groupH) {
                if (haveRows)
                    MaxWindowInto(merged.data(), sw, groupH, a0, a1, out.data(), scratch);
                haveRows = false;
                groupH = h;
            }
            if (h < 0)
                continue;
            const int64_t rows[2] = {b - d, b + d};
            for (int n = 0; n < (d == 0 ? 1 : 2); ++n) {
                if (rows[n] < 0 || rows[n] >= sh)
                    continue;
                const uint8_t* src = source.GetRow(static_cast<int32_t>(rows[n]));
                if (!haveRows)
                    std::memcpy(merged.data(), src, static_cast<size_t>(sw));
                else
                    for (int64_t p = 0; p < sw; ++p)
                        merged[p] = std::max(merged[p], src[p]);
                haveRows = true;
            }
        }
        if (haveRows)
            MaxWindowInto(merged.data(), sw, groupH, a0, a1, out.data(), scratch);
        std::memcpy(GetRow(static_cast<int32_t>(y + b)) + (x + a0), out.data(), outWidth);
    };
    Thread::ParallelFor(0, static_cast<int32_t>(b1 - b0), dilateRow, Thread::cLoopScope::CurrentCancellation());
}

// ---- Erosion

void cChannel::Erode(const cChannel& source, int32_t radius, int32_t x, int32_t y)
{
    if (m_plane == nullptr || source.m_plane == nullptr)
        return;
    const int64_t r = std::max(radius, 0);
    if (r == 0) {
        CopyFrom(x, y, source);
        return;
    }
    const int64_t sw = source.m_width, sh = source.m_height;
    int64_t a0, a1, b0, b1;
    Overlap(x, sw, m_width, a0, a1);
    Overlap(y, sh, m_height, b0, b1);
    if (a0 >= a1 || b0 >= b1)
        return;
    // Only pixels at least r inside the source have a whole window; all others come out 0.
    const int64_t ia0 = std::max(a0, r), ia1 = std::min(a1, sw - r);
    const int64_t ib0 = std::max(b0, r), ib1 = std::min(b1, sh - r);
    const bool interior = ia0 < ia1 && ib0 < ib1;
    const int64_t innerWidth = interior ? ia1 - ia0 : 0;
    // Rows of the horizontal pass: every row some interior window reaches.
    const int64_t hb0 = ib0 - r;
    const int64_t rows = interior ? (ib1 + r) - hb0 : 0;
    std::vector<uint8_t> horizontal(static_cast<size_t>(innerWidth * rows));
    std::vector<uint8_t> prefix(horizontal.size());
    const int64_t k = 2 * r + 1;

    if (interior) {
        // Horizontal running minimum of each row.
        const auto minimumRow = [&](int32_t t) {
            cRowScratch scratch;
            MinWindow(source.GetRow(static_cast<int32_t>(hb0 + t)), r, ia0, ia1,
                      horizontal.data() + t * innerWidth, scratch);
        };
        Thread::ParallelFor(0, static_cast<int32_t>(rows), minimumRow, Thread::cLoopScope::CurrentCancellation());
        // Vertical running minimum, in blocks of k rows: prefix minima into prefix, suffix
        // minima in place.
        const int64_t blocks = (rows + k - 1) / k;
        const auto minimumBlock = [&](int32_t q) {
            const int64_t first = q * k, last = std::min(rows, first + k) - 1;
            uint8_t* h = horizontal.data();
            uint8_t* g = prefix.data();
            std::memcpy(g + first * innerWidth, h + first * innerWidth, static_cast<size_t>(innerWidth));
            for (int64_t t = first + 1; t <= last; ++t)
                for (int64_t c = 0; c < innerWidth; ++c)
                    g[t * innerWidth + c] = std::min(g[(t - 1) * innerWidth + c], h[t * innerWidth + c]);
            for (int64_t t = last; t-- > first;)
                for (int64_t c = 0; c < innerWidth; ++c)
                    h[t * innerWidth + c] = std::min(h[(t + 1) * innerWidth + c], h[t * innerWidth + c]);
        };
        Thread::ParallelFor(0, static_cast<int32_t>(blocks), minimumBlock, Thread::cLoopScope::CurrentCancellation());
    }

    const auto erodeRow = [&](int32_t index) {
        const int64_t b = b0 + index;
        uint8_t* out = GetRow(static_cast<int32_t>(y + b)) + x;
        if (!interior || b < ib0 || b >= ib1) {
            std::memset(out + a0, 0, static_cast<size_t>(a1 - a0));
            return;
        }
        std::memset(out + a0, 0, static_cast<size_t>(ia0 - a0));
        std::memset(out + ia1, 0, static_cast<size_t>(a1 - ia1));
        // Window rows b - r .. b + r: the suffix minimum from its first row and the prefix
        // minimum up to its last row.
        const uint8_t* suffix = horizontal.data() + (b - ib0) * innerWidth;
        const uint8_t* pre = prefix.data() + (b - ib0 + 2 * r) * innerWidth;
        for (int64_t c = 0; c < innerWidth; ++c)
            out[ia0 + c] = std::min(suffix[c], pre[c]);
    };
    Thread::ParallelFor(0, static_cast<int32_t>(b1 - b0), erodeRow, Thread::cLoopScope::CurrentCancellation());
}

// ---- Pictures and channels

void cPicture::AlphaToChannel(cChannel& channel) const
{
    const cPicture& picture = *this;
    if (picture.IsEmpty() || channel.IsEmpty() || BitsPerPixel(picture.GetFormat()) != 32)
        return;
    const int32_t width = std::min(picture.GetWidth(), channel.GetWidth());
    const int32_t height = std::min(picture.GetHeight(), channel.GetHeight());
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* p = picture.GetRow(y) + 3;
        uint8_t* out = channel.GetRow(y);
        for (int32_t x = 0; x < width; ++x, p += 4)
            out[x] = *p;
    }
}

void cPicture::DrawChannel(int32_t x, int32_t y, uint32_t colour, const cChannel& channel, const cRect& channelRect)
{
    cPicture& picture = *this;
    const uint32_t alpha = colour >> 24;
    if (alpha == 0 || picture.IsEmpty() || channel.IsEmpty() || BitsPerPixel(picture.GetFormat()) != 32 ||
        !channel.GetRect().Contains(channelRect))
        return;
    cPoint at(x, y);
    cRect s = channelRect;
    if (!picture.GetClip().ClipBlit(at, s))
        return;
    for (int32_t row = 0; row < s.bottom - s.top; ++row) {
        const uint8_t* c = channel.GetRow(s.top + row) + s.left;
        uint8_t* p = picture.GetPixel(at.x, at.y + row);
        for (int32_t i = 0; i < s.right - s.left; ++i, p += 4)
            if (c[i] != 0)
                SourceOver(p, colour, alpha * c[i] / 255);
    }
}

}  // namespace Painter
