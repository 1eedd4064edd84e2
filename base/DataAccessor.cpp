/*
 * Scans integers and reals out of UTF-16 text without using the C locale, then builds the
 * accessor's point, size and rectangle exchanges on top of ExchangeString. Writing formats the
 * fields into one text. Reading fetches that text and fills the fields with ScanInt or ScanFloat,
 * each of which advances the caller's pointer only on success.
 */
#include "base/DataAccessor.h"

#include <charconv>
#include <limits>
#include <string>

#include "base/DataAccessor_p.h"

namespace DataAccessorText {
namespace {

bool IsSpace(char16_t ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

char16_t Lower(char16_t ch)
{
    return ch >= u'A' && ch <= u'Z' ? char16_t(ch + (u'a' - u'A')) : ch;
}

// True when `p` starts with the lower-case ASCII `word` in any case.
bool StartsWithWord(const char16_t* p, const char* word)
{
    for (; *word; ++p, ++word) {
        if (Lower(*p) != char16_t(*word))
            return false;
    }
    return true;
}

// Reads a real at `p` (after white space) into `value` as T. The decimal form is handed to from_chars, which is
// exact and locale-free; a result beyond T's range becomes infinity, one too small for it zero, as strtod gives.
template <class T>
bool ScanReal(const char16_t*& p, T& value)
{
    const char16_t* q = p;
    while (IsSpace(*q))
        ++q;
    bool negative = false;
    // The sign is read here and passed on only as '-', since from_chars accepts no leading '+'.
    if (*q == u'+' || *q == u'-') {
        negative = *q == u'-';
        ++q;
    }
    // Only the three letters are consumed; any text after nan stays for the caller.
    if (StartsWithWord(q, "nan")) {
        value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        p = q + 3;
        return true;
    }
    if (StartsWithWord(q, "inf")) {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        p = q + (StartsWithWord(q, "infinity") ? 8 : 3);
        return true;
    }

    std::string ascii;
    if (negative)
        ascii.push_back('-');
    // The decimal exponent of the leading digit, for telling overflow from underflow.
    int64_t magnitude = 0;
    bool seenNonZero = false;
    int32_t digits = 0;
    // Example: 0.05e3 leaves magnitude at 0 after the integer part and at -1 after the fractional
    // zero. Adding the exponent then makes it 2.
    for (; IsDigit(*q); ++q, ++digits) {
        ascii.push_back(char(*q));
        if (seenNonZero || *q != u'0') {
            seenNonZero = true;
            ++magnitude;
        }
    }
    if (*q == u'.') {
        ascii.push_back('.');
        for (++q; IsDigit(*q); ++q, ++digits) {
            ascii.push_back(char(*q));
            if (!seenNonZero) {
                if (*q != u'0')
                    seenNonZero = true;
                else
                    --magnitude;
            }
        }
    }
    // A lone sign or point has no digits, so this gives false with p unmoved.
    if (digits == 0)
        return false;
    // The exponent is taken only when a digit follows, so in 1e the e is left for the caller.
    if ((*q == u'e' || *q == u'E') && (IsDigit(q[1]) || ((q[1] == u'+' || q[1] == u'-') && IsDigit(q[2])))) {
        ascii.push_back('e');
        ++q;
        bool negativeExponent = false;
        if (*q == u'+' || *q == u'-') {
            negativeExponent = *q == u'-';
            ascii.push_back(char(*q));
            ++q;
        }
        int64_t exponent = 0;
        for (; IsDigit(*q); ++q) {
            ascii.push_back(char(*q));
            // Capping the parsed exponent keeps magnitude from overflowing; every digit still goes
            // to from_chars.
            if (exponent < 1000000000)
                exponent = exponent * 10 + (*q - u'0');
        }
        magnitude += negativeExponent ? -exponent : exponent;
    }
    T result = 0;
    const auto converted = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
    // from_chars leaves result unset when the value is out of range, so the sign of magnitude
    // chooses the value. 1e400 gives 401 and becomes infinity; 1e-400 gives -399 and becomes zero.
    if (converted.ec == std::errc::result_out_of_range)
        result = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
    else if (converted.ec != std::errc())
        return false;
    // The substituted value is positive, so the sign is applied here. In every other case
    // from_chars already saw the '-'.
    if (negative && converted.ec == std::errc::result_out_of_range)
        result = -result;
    value = result;
    p = q;
    return true;
}

} // namespace

bool ScanInt(const char16_t*& p, int32_t& value)
{
    const char16_t* q = p;
    while (IsSpace(*q))
        ++q;
    bool negative = false;
    if (*q == u'+' || *q == u'-') {
        negative = *q == u'-';
        ++q;
    }
    if (!IsDigit(*q))
        return false;
    const int64_t limit =
        negative ? -int64_t(std::numeric_limits<int32_t>::min()) : int64_t(std::numeric_limits<int32_t>::max());
    int64_t magnitude = 0;
    for (; IsDigit(*q); ++q) {
        // Accumulation stops once the value is past the limit, so magnitude stays at most limit ×
        // 10 + 9 and the int64 never overflows.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (*q - u'0');
    }
    // Saturates: 99999999999 gives 2147483647 and -2147483649 gives -2147483648, which fits
    // because the negative limit is one larger.
    if (magnitude > limit)
        magnitude = limit;
    value = int32_t(negative ? -magnitude : magnitude);
    p = q;
    return true;
}

bool ScanFloat(const char16_t*& p, float& value)
{
    return ScanReal(p, value);
}

double ToDouble(const char16_t* text)
{
    double value = 0.0;
    // Null or unreadable text gives 0.0; anything after the number is ignored.
    if (!text || !ScanReal(text, value))
        return 0.0;
    return value;
}

} // namespace DataAccessorText

// ---- cDataAccessor::cNode

cDataAccessor::cNode::~cNode() = default;

cDataAccessor::cNode* cDataAccessor::cNode::Adopt(std::unique_ptr<cNode> node)
{
    // A null node is not appended, and null is returned.
    if (!node)
        return nullptr;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}

bool cDataAccessor::cNode::ExchangeFloatPair(const char16_t* name, cPointF& value)
{
    Container::cWideString text;
    if (!IsReading()) {
        text.Format(u"%f,%f", double(value.x), double(value.y));
        return ExchangeString(name, text);
    }
    if (!ExchangeString(name, text))
        return false;
    const char16_t* p = text.GetText();
    // ++p steps past the comma before y is scanned; without a comma y keeps its value.
    if (DataAccessorText::ScanFloat(p, value.x) && *p == u',')
        DataAccessorText::ScanFloat(++p, value.y);
    return true;
}

bool cDataAccessor::cNode::ExchangeIntPair(const char16_t* name, cPoint& value)
{
    Container::cWideString text;
    if (!IsReading()) {
        text.Format(u"%d,%d", value.x, value.y);
        return ExchangeString(name, text);
    }
    if (!ExchangeString(name, text))
        return false;
    const char16_t* p = text.GetText();
    if (DataAccessorText::ScanInt(p, value.x) && *p == u',')
        DataAccessorText::ScanInt(++p, value.y);
    return true;
}

bool cDataAccessor::cNode::ExchangeRect(const char16_t* name, cRect& value)
{
    Container::cWideString text;
    if (!IsReading()) {
        text.Format(u"%d,%d,%d,%d", value.left, value.top, value.right, value.bottom);
        return ExchangeString(name, text);
    }
    if (!ExchangeString(name, text))
        return false;
    // The pointers let one loop fill the four fields in order, stopping at the first missing comma
    // or number.
    int32_t* const fields[] = {&value.left, &value.top, &value.right, &value.bottom};
    const char16_t* p = text.GetText();
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0) {
            if (*p != u',')
                break;
            ++p;
        }
        if (!DataAccessorText::ScanInt(p, *fields[i]))
            break;
    }
    return true;
}

// ---- cDataAccessor

cDataAccessor::~cDataAccessor() = default;
