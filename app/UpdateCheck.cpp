/*
 * Turns the update server's address into a host, a port and an optional dotted IPv4 form, builds
 * the request text and its bytes, and picks the start-up step from day numbers. ReadNumber reads
 * the digits for both the port and each IPv4 part. The request is built by FormatUpdateAddress,
 * then BuildUpdateRequest, then NarrowRequest.
 */
#include "app/UpdateCheck.h"
#include "app/AppSettings.h"

namespace {

constexpr const char16_t* kHttpPrefix = u"http://";

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// A decimal number of 1 to `maxDigits` digits in [begin, end) no greater than `limit`.
bool ReadNumber(const char16_t* begin, const char16_t* end, int32_t maxDigits, int32_t limit, int32_t& value)
{
    // The digit cap bounds the value before the limit test, so five digits stay under 100000 and
    // cannot overflow. An empty range fails, so a trailing ":" or "1..2" is refused.
    if (begin == end || end - begin > maxDigits)
        return false;
    value = 0;
    for (const char16_t* p = begin; p != end; ++p) {
        if (!IsDigit(*p))
            return false;
        value = value * 10 + (*p - u'0');
    }
    return value <= limit;
}

// Four decimal numbers up to 255 separated by dots.
bool ReadIpv4(const char16_t* begin, const char16_t* end, uint8_t (&bytes)[4])
{
    const char16_t* part = begin;
    for (int32_t i = 0; i < 4; ++i) {
        const char16_t* stop = part;
        while (stop != end && *stop != u'.')
            ++stop;
        int32_t value = 0;
        if (!ReadNumber(part, stop, 3, 255, value) || (i < 3 && stop == end) || (i == 3 && stop != end))
            return false;
        bytes[i] = uint8_t(value);
        part = stop + 1;
    }
    return true;
}

} // namespace

int32_t DayNumber(int32_t year, int32_t month, int32_t day)
{
    return year * 365 + month * 30 + day;
}

cUpdateStep ScheduleUpdate(int32_t today, const cUpdateState& state, const cVersion* programVersion)
{
    // A new day comes before a pending notice, so on such a start only the check is started.
    if (today > state.lastUpdateDays)
        return cUpdateStep::StartCheck;
    if (programVersion && state.isPossibleToUpdate && programVersion->Compare(state.recordedVersion) < 0)
        return cUpdateStep::PostNotice;
    return cUpdateStep::Nothing;
}

Container::cWideString FormatUpdateAddress(const char16_t* server, const char16_t* program, const char16_t* version)
{
    // Appended piece by piece: a formatted text would be cut at its length limit.
    Container::cWideString address(server ? server : u"");
    address.Append(u"/checkupdate.php?app=");
    address.Append(program);
    address.Append(u"&version=");
    address.Append(version);
    return address;
}

Container::cWideString BuildUpdateRequest(const char16_t* address)
{
    Container::cWideString request(u"GET ");
    request.Append(address);
    request.Append(u" HTTP/1.0\r\n"
                   u"From: \r\n"
                   u"Referer: Tarvik Application\r\n"
                   u"User-Agent: Tarvik Update Client Ver 0.1\r\n"
                   u"\r\n");
    return request;
}

bool NarrowRequest(const Container::cWideString& request, std::string& out)
{
    // The bytes are built in a local string and swapped in at the end, so a failure leaves out
    // untouched.
    std::string bytes;
    bytes.reserve(size_t(request.GetLength()));
    for (const char16_t* p = request.GetText(); *p; ++p) {
        if (*p >= 128)
            return false;
        bytes.push_back(char(*p));
    }
    out.swap(bytes);
    return true;
}

bool SplitServerAddress(const char16_t* address, cServerAddress& out)
{
    if (!address)
        return false;
    for (const char16_t* p = address; *p; ++p)
        if (*p <= u' ' || *p >= 127)
            return false;
    const Container::cWideString text(address);
    const int32_t prefix = text.Find(kHttpPrefix);
    if (prefix >= text.GetLength())
        return false;
    const char16_t* begin = text.GetText() + prefix + 7;
    const char16_t* end = begin;
    while (*end && *end != u'/')
        ++end;
    const char16_t* colon = begin;
    while (colon != end && *colon != u':')
        ++colon;

    cServerAddress result;
    if (colon == begin)
        return false;
    if (colon != end) {
        int32_t port = 0;
        // Port 0 is refused, so ":0" and ":" fail and ":8080" gives 8080; without a colon the
        // default 80 stays.
        if (!ReadNumber(colon + 1, end, 5, 65535, port) || port == 0)
            return false;
        result.port = uint16_t(port);
    }
    result.host.assign(begin, colon);  // printable ASCII, checked above
    // A failed read may leave some of ipv4 written; only numeric tells whether it holds an
    // address.
    result.numeric = ReadIpv4(begin, colon, result.ipv4);
    out = result;
    return true;
}
