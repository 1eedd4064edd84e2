/*
 * Formats printf-style text into a caller's UTF-16 buffer. FormatText walks the format: plain
 * units are copied, and each '%' spec is parsed into flags, width and precision and then its
 * conversion. The conversion goes to an emitter for integers, fixed-point numbers, text or one
 * character, each of which lays out sign, zeros, body and padding through EmitField. Every unit
 * passes through cSink, which drops what does not fit and always writes a terminator; the result
 * is the number of units written before it.
 */
#include "base/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <type_traits>

namespace Container {
namespace {

// Widths and precisions beyond this cannot show in a formatted string anyway; the cap keeps the number
// buffers small and the padding loops short.
constexpr int32_t kMaxField = 2048;

// Collects output units, silently dropping what does not fit.
class cSink {
public:
    // One slot is reserved for the terminator. With capacity 1 the limit is 0, so only the
    // terminator is written.
    cSink(char16_t* out, int32_t capacity) : m_out(out), m_limit(capacity - 1) {}

    bool IsFull() const { return m_count >= m_limit; }
    int32_t Finish()
    {
        m_out[m_count] = 0;
        return m_count;
    }

    void Put(char16_t ch)
    {
        if (m_count < m_limit)
            m_out[m_count++] = ch;
    }
    void Repeat(char16_t ch, int32_t n)
    {
        for (int32_t i = 0; i < n && !IsFull(); ++i)
            Put(ch);
    }
    void PutAscii(const char* text, int32_t n)
    {
        for (int32_t i = 0; i < n && !IsFull(); ++i)
            Put(char16_t(static_cast<unsigned char>(text[i])));
    }

private:
    char16_t* m_out;
    int32_t m_limit;
    int32_t m_count = 0;
};

struct sSpec {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    int32_t width = 0;
    int32_t precision = -1; // -1: none given
};

// Emits sign, leading zeros and body inside the field width. `zeroPad` fills the width with zeros after the
// sign instead of spaces in front of it.
template <class EmitBody>
void EmitField(cSink& sink, const sSpec& spec, const char* sign, int32_t signLength, int32_t leadingZeros,
               int32_t bodyLength, bool zeroPad, EmitBody emitBody)
{
    // Example: width 8, sign "-" and body "42" give total 3 and pad 5, printed as "     -42", or
    // as "-0000042" with zero padding.
    const int32_t total = signLength + leadingZeros + bodyLength;
    const int32_t pad = spec.width > total ? spec.width - total : 0;
    if (!spec.left && !zeroPad)
        sink.Repeat(u' ', pad);
    sink.PutAscii(sign, signLength);
    if (!spec.left && zeroPad)
        sink.Repeat(u'0', pad);
    sink.Repeat(u'0', leadingZeros);
    emitBody();
    // Left-justified fields put their padding after the body and never pad with zeros.
    if (spec.left)
        sink.Repeat(u' ', pad);
}

void EmitInteger(cSink& sink, const sSpec& spec, bool negative, uint32_t magnitude, int base, bool upper,
                 bool isSigned)
{
    // 16 chars hold any uint32: at most 10 decimal or 8 hex digits.
    char digits[16];
    int32_t count = 0;
    // Precision 0 with the value 0 prints no digits at all, as in printf.
    if (!(spec.precision == 0 && magnitude == 0)) {
        const auto result = std::to_chars(digits, digits + sizeof(digits), magnitude, base);
        count = int32_t(result.ptr - digits);
        if (upper) {
            for (int32_t i = 0; i < count; ++i) {
                if (digits[i] >= 'a' && digits[i] <= 'f')
                    digits[i] = char(digits[i] - 'a' + 'A');
            }
        }
    }
    const char* sign = "";
    if (negative)
        sign = "-";
    else if (isSigned && spec.plus)
        sign = "+";
    else if (isSigned && spec.space)
        sign = " ";
    // Precision is the minimum digit count: "%.5d" of 42 gives "00042".
    const int32_t leadingZeros = spec.precision > count ? spec.precision - count : 0;
    // The '0' flag is ignored when a precision is given or the field is left-justified.
    const bool zeroPad = spec.zero && !spec.left && spec.precision < 0;
    EmitField(sink, spec, sign, int32_t(std::strlen(sign)), leadingZeros, count, zeroPad,
              [&] { sink.PutAscii(digits, count); });
}

void EmitFixed(cSink& sink, const sSpec& spec, double value)
{
    // Sign, up to 309 integer digits, the point and the precision's digits.
    char buffer[16 + 309 + kMaxField];
    // With no precision, 6 digits follow the point.
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    const char* body = buffer;
    // If to_chars fails, the body is empty and only the sign and padding remain.
    int32_t bodyLength = result.ec == std::errc() ? int32_t(result.ptr - buffer) : 0;
    const char* sign = "";
    // The sign is taken from to_chars's own output, so a negative zero keeps its '-'.
    if (bodyLength > 0 && body[0] == '-') {
        sign = "-";
        ++body;
        --bodyLength;
    } else if (spec.plus) {
        sign = "+";
    } else if (spec.space) {
        sign = " ";
    }
    // "inf" and "nan" begin with a letter, so they are padded with spaces, never zeros.
    const bool finite = bodyLength > 0 && body[0] >= '0' && body[0] <= '9';
    const bool zeroPad = spec.zero && !spec.left && finite;
    EmitField(sink, spec, sign, int32_t(std::strlen(sign)), 0, bodyLength, zeroPad,
              [&] { sink.PutAscii(body, bodyLength); });
}

template <class Ch>
void EmitText(cSink& sink, const sSpec& spec, const Ch* text)
{
    int32_t length = 0;
    if (text) {
        // A precision caps the units read, so text without a terminator within that many units is
        // still read safely. Null text gives an empty field.
        const int32_t limit = spec.precision < 0 ? INT32_MAX : spec.precision;
        while (length < limit && text[length])
            ++length;
    }
    EmitField(sink, spec, "", 0, 0, length, false, [&] {
        for (int32_t i = 0; i < length && !sink.IsFull(); ++i)
            sink.Put(char16_t(std::make_unsigned_t<Ch>(text[i])));
    });
}

// Reads digits or '*' for a width or precision; saturates at kMaxField.
int32_t ReadCount(const char16_t*& f, va_list& args, bool& fromArgument, int32_t& argumentValue)
{
    fromArgument = false;
    if (*f == u'*') {
        ++f;
        fromArgument = true;
        // The count itself comes from the argument; the caller reads argumentValue and ignores the
        // 0 returned.
        argumentValue = va_arg(args, int);
        return 0;
    }
    int32_t value = 0;
    while (*f >= u'0' && *f <= u'9') {
        value = value * 10 + int32_t(*f - u'0');
        // Saturates as it reads: "99999" gives 2048, and the clamp keeps the value from
        // overflowing.
        if (value > kMaxField)
            value = kMaxField;
        ++f;
    }
    return value;
}

} // namespace

int32_t FormatText(char16_t* out, int32_t capacity, const char16_t* format, va_list arguments)
{
    // Nothing is written when there is no room even for the terminator.
    if (!out || capacity < 1)
        return 0;
    cSink sink(out, capacity);
    if (!format)
        return sink.Finish();

    va_list args;
    // A copy is walked, so the caller's va_list stays unconsumed.
    va_copy(args, arguments);
    const char16_t* f = format;
    // Parsing stops once the buffer is full; later specs and their arguments are never read.
    while (*f && !sink.IsFull()) {
        if (*f != u'%') {
            sink.Put(*f++);
            continue;
        }
        const char16_t* specStart = f++;
        sSpec spec;
        for (;; ++f) {
            if (*f == u'-')
                spec.left = true;
            else if (*f == u'0')
                spec.zero = true;
            else if (*f == u'+')
                spec.plus = true;
            else if (*f == u' ')
                spec.space = true;
            else
                break;
        }
        bool fromArgument = false;
        int32_t argumentValue = 0;
        spec.width = ReadCount(f, args, fromArgument, argumentValue);
        if (fromArgument) {
            // A negative '*' width means left-justify with its absolute value. INT32_MIN is
            // handled on its own because negating it would overflow.
            if (argumentValue < 0) {
                spec.left = true;
                spec.width = argumentValue == INT32_MIN ? kMaxField : std::min(-argumentValue, kMaxField);
            } else {
                spec.width = std::min(argumentValue, kMaxField);
            }
        }
        if (*f == u'.') {
            ++f;
            spec.precision = ReadCount(f, args, fromArgument, argumentValue);
            if (fromArgument)
                spec.precision = argumentValue < 0 ? -1 : std::min(argumentValue, kMaxField);
        }

        const char16_t conversion = *f;
        // A '%' spec at the end of the format leaves f on the terminator, so the default case
        // copies the spec and the loop then ends.
        if (conversion)
            ++f;
        switch (conversion) {
        case u'd':
        case u'i': {
            const int32_t value = va_arg(args, int);
            const bool negative = value < 0;
            // The magnitude is taken through unsigned arithmetic: INT32_MIN becomes 2147483648
            // without overflow.
            const uint32_t magnitude = negative ? uint32_t(0) - uint32_t(value) : uint32_t(value);
            EmitInteger(sink, spec, negative, magnitude, 10, false, true);
            break;
        }
        case u'u':
            EmitInteger(sink, spec, false, va_arg(args, unsigned int), 10, false, false);
            break;
        case u'x':
            EmitInteger(sink, spec, false, va_arg(args, unsigned int), 16, false, false);
            break;
        case u'X':
            EmitInteger(sink, spec, false, va_arg(args, unsigned int), 16, true, false);
            break;
        case u'c': {
            const char16_t ch = char16_t(va_arg(args, int));
            // '%c' writes exactly one UTF-16 unit, padded to the width.
            EmitField(sink, spec, "", 0, 0, 1, false, [&] { sink.Put(ch); });
            break;
        }
        case u'f':
            EmitFixed(sink, spec, va_arg(args, double));
            break;
        case u's':
            EmitText(sink, spec, va_arg(args, const char16_t*));
            break;
        case u'S':
            // '%S' takes narrow text, widened unit by unit.
            EmitText(sink, spec, va_arg(args, const char*));
            break;
        case u'%':
            sink.Put(u'%');
            break;
        default:
            // Unknown or unfinished conversion: copy it as written.
            for (const char16_t* p = specStart; p < f; ++p)
                sink.Put(*p);
            break;
        }
    }
    va_end(args);
    return sink.Finish();
}

} // namespace Container
