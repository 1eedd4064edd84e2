// The update check without the network: day numbers and the schedule, the request's bytes, the server address
// and the reply as it arrives, hostile replies included.
#include "app/AppSettings.h"
#include "app/UpdateCheck.h"
#include "app/UpdateReplyReader.h"

#include <string>

#include <gtest/gtest.h>

// Unity batches put this file beside others: its names stay in a namespace of its own.
namespace UpdateCheckTest {

namespace {

// Copies the characters up to the terminating NUL into a std::u16string, so EXPECT_EQ can compare
// them with u"" literals and print both sides on failure.
std::u16string Text(const Container::cWideString& text)
{
    return std::u16string(text.GetText());
}

// Parses a reply given as bytes (NUL bytes included).
bool Parse(const std::string& bytes, const char16_t* sent, cUpdateReply& reply)
{
    // The length comes from bytes.size() and not from a terminator, so NUL bytes inside the reply
    // reach the reader as they stand.
    return ParseUpdateReply(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), sent, reply);
}

// A complete header that ends with its empty line (CR LF CR LF). The body begins right after it.
const std::string kHeader = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

} // namespace

TEST(UpdateSchedule, DayNumbersFollowTheFormula)
{
    // The expected value fits year * 365 + month * 30 + day. For 31 January 2024 that is 738760 +
    // 30 + 31 = 738821.
    EXPECT_EQ(DayNumber(2024, 1, 31), 2024 * 365 + 30 + 31);
    // With 30 days counted for every month, 1 February gives 738760 + 60 + 1 = 738821 too, so the
    // two dates share one day number.
    EXPECT_EQ(DayNumber(2024, 1, 31), DayNumber(2024, 2, 1)) << "a check on 31 January covers 1 February";
    // 31 December 2024 gives 738760 + 360 + 31 = 739151, and 1 January 2025 gives 739125 + 30 + 1
    // = 739156, so the count still rises across the year's end.
    EXPECT_GT(DayNumber(2025, 1, 1), DayNumber(2024, 12, 31));
    EXPECT_GT(DayNumber(2024, 3, 2), DayNumber(2024, 3, 1));
}

TEST(UpdateSchedule, ChecksOnALaterDayAndOtherwiseShowsOnlyARecordedNewerVersion)
{
    cVersion program;
    program.Parse(u"1.0.0.0");
    // A separate object with the same numbers as the program's version, for the row where the
    // recorded version is equal.
    cVersion same = program;
    // Each row holds today's day number, the last check's day, the recorded flag and version, the
    // program's version (or null), and the step expected. Read row by row, StartCheck comes only
    // when today is later than the last check, whatever else the row holds. Otherwise PostNotice
    // needs the flag, a readable program version and a recorded version above it. Everything else
    // gives Nothing.
    const struct {
        int32_t today, last;
        bool possible;
        const char16_t* recorded;
        const cVersion* program;
        cUpdateStep step;
    } cases[] = {
        {100, 99, true, u"9.0.0.0", &program, cUpdateStep::StartCheck},
        {100, 0, false, u"0.0.0.0", nullptr, cUpdateStep::StartCheck},
        {100, 100, true, u"9.0.0.0", &program, cUpdateStep::PostNotice},
        {99, 100, true, u"1.0.0.1", &program, cUpdateStep::PostNotice},  // the date went back
        {100, 100, false, u"9.0.0.0", &program, cUpdateStep::Nothing},
        {100, 100, true, u"1.0.0.0", &same, cUpdateStep::Nothing},
        {100, 100, true, u"0.9.0.0", &program, cUpdateStep::Nothing},
        {100, 100, true, u"9.0.0.0", nullptr, cUpdateStep::Nothing},  // the program's version cannot be read
    };
    // Each row starts from a fresh cUpdateState, so nothing carries over from one row to the next.
    for (const auto& c : cases) {
        cUpdateState state;
        state.lastUpdateDays = c.last;
        state.isPossibleToUpdate = c.possible;
        state.recordedVersion.Parse(c.recorded);
        // The two streamed day numbers name the failing row.
        EXPECT_EQ(ScheduleUpdate(c.today, state, c.program), c.step) << c.today << " " << c.last;
    }
}

TEST(UpdateRequest, HoldsExactlyTheFourLinesAndAnEmptyOne)
{
    // The address is the server, then "/checkupdate.php?app=", the name, "&version=" and the
    // version, joined as given.
    const Container::cWideString address =
        FormatUpdateAddress(u"http://update.tarvik.example", u"Kestrawindle", u"1.9.5.0");
    EXPECT_EQ(Text(address), u"http://update.tarvik.example/checkupdate.php?app=Kestrawindle&version=1.9.5.0");
    std::string bytes;
    // ASSERT here because the byte comparison below means nothing if narrowing failed.
    ASSERT_TRUE(NarrowRequest(BuildUpdateRequest(address.GetText()), bytes));
    // Three header lines follow the request line, each ending in CR LF, and a bare CR LF closes
    // the header. From is sent with an empty value.
    EXPECT_EQ(bytes, "GET http://update.tarvik.example/checkupdate.php?app=Kestrawindle&version=1.9.5.0 HTTP/1.0\r\n"
                     "From: \r\n"
                     "Referer: Tarvik Application\r\n"
                     "User-Agent: Tarvik Update Client Ver 0.1\r\n"
                     "\r\n");

    // An address longer than a formatted text may be is kept whole; a character beyond ASCII sends nothing.
    const std::u16string longServer = u"http://" + std::u16string(2000, u'a');
    // The server name is 2007 characters long. Finding this tail shows the path, the empty version
    // and the end of the request line all survive after it.
    EXPECT_NE(Text(BuildUpdateRequest(FormatUpdateAddress(longServer.c_str(), u"K", u"").GetText()))
                  .find(u"/checkupdate.php?app=K&version= HTTP/1.0\r\n"),
              std::u16string::npos);
    // é lies outside ASCII, so NarrowRequest gives false.
    EXPECT_FALSE(NarrowRequest(BuildUpdateRequest(u"http://é"), bytes));
    // bytes still holds the request from the first narrowing, which begins with "GET ".
    EXPECT_EQ(bytes.substr(0, 4), "GET ") << "a refused request leaves the bytes as they were";
}

TEST(UpdateServerAddress, SplitsHostAndPort)
{
    const struct {
        const char16_t* address;
        bool ok;
        const char* host;
        uint16_t port;
        bool numeric;
    } cases[] = {
        {u"http://update.tarvik.example", true, "update.tarvik.example", 80, false},
        {u"http://127.0.0.1:8080", true, "127.0.0.1", 8080, true},
        {u"http://10.0.0.255/path", true, "10.0.0.255", 80, true},
        {u"http://update.tarvik.example:65535/x", true, "update.tarvik.example", 65535, false},
        {u"at:http://host:1", true, "host", 1, false},
        {u"http://256.0.0.1", true, "256.0.0.1", 80, false},  // not a dotted address: a name to look up
        {u"http://1.2.3", true, "1.2.3", 80, false},
        {u"http://1.2.3.4.5", true, "1.2.3.4.5", 80, false},
        {u"update.tarvik.example", false, "", 0, false},  // no scheme
        {u"https://update.tarvik.example", false, "", 0, false},
        {u"http://", false, "", 0, false},
        {u"http:///checkupdate.php", false, "", 0, false},
        {u"http://:80", false, "", 0, false},
        {u"http://host:", false, "", 0, false},
        {u"http://host:0", false, "", 0, false},
        {u"http://host:65536", false, "", 0, false},
        {u"http://host:8o", false, "", 0, false},
        {u"http://bad host", false, "", 0, false},
        {u"http://host\r\nX: 1", false, "", 0, false},
        {u"http://호스트", false, "", 0, false},
        {u"", false, "", 0, false},
    };
    for (const auto& c : cases) {
        cServerAddress address;
        // 7 is a marker: a refused address must leave the port as it was.
        address.port = 7;
        // The expected host is printed to name the row.
        EXPECT_EQ(SplitServerAddress(c.address, address), c.ok) << std::string(c.host);
        if (!c.ok) {
            EXPECT_EQ(address.port, 7) << "unchanged";
            continue;
        }
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port) << c.host;
        EXPECT_EQ(address.numeric, c.numeric) << c.host;
    }
    cServerAddress numeric;
    ASSERT_TRUE(SplitServerAddress(u"http://127.0.0.1:8080", numeric));
    EXPECT_EQ(numeric.ipv4[0], 127);
    EXPECT_EQ(numeric.ipv4[3], 1);
    // A null address gives false.
    EXPECT_FALSE(SplitServerAddress(nullptr, numeric));
}

TEST(UpdateReply, ReadsNamedAndUnnamedBlocksAndComparesWithTheSentVersion)
{
    const struct {
        std::string reply;
        const char16_t* sent;
        const char16_t* version;
        const char16_t* url;
        bool newer;
    } cases[] = {
        {kHeader + "Kestrawindle = { app = \"Kestrawindle\", url = \"http://x/get\", version = \"2.0.0.0\" };",
         u"1.9.5.0", u"2.0.0.0", u"http://x/get", true},
        {kHeader + "{ app = \"Kestrawindle\", url = \"u\", version = \"1.9.5.0\" }", u"1.9.5.0", u"1.9.5.0", u"u",
         false},
        {kHeader + "{ version = \"1.10.0.0\" }", u"1.9.5.0", u"1.10.0.0", u"", true},
        // "1.2" has too few dots and reads as 0.0.0.0.
        {kHeader + "{ version = \"1.2\" }", u"0.0.0.0", u"1.2", u"", false},
        {kHeader + "{ app = \"Kestrawindle\", url = \"u\" }", u"1.0.0.0", u"", u"u", false},
        {kHeader + "{ version = 3, url = 4 }", u"1.0.0.0", u"", u"", false},
        // Any status: the header is skipped up to its empty line.
        {"HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\n{ version = \"9.0.0.0\" }", u"1.0.0.0", u"9.0.0.0", u"", true},
        // No empty line: everything is header.
        {"HTTP/1.0 200 OK\r\n{ version = \"9.0.0.0\" }", u"1.0.0.0", u"", u"", false},
        {"HTTP/1.0 200 OK\n\n{ version = \"9.0.0.0\" }", u"1.0.0.0", u"", u"", false},
        // The body ends at its first NUL.
        {kHeader + "{ version = \"9.0.0.0\" }" + std::string(1, '\0') + "garbage", u"1.0.0.0", u"9.0.0.0", u"", true},
        {kHeader + "{ url = \"u\"," + std::string(1, '\0') + " version = \"9.0.0.0\" }", u"1.0.0.0", u"", u"u",
         false},
        // Each byte becomes the character of its code.
        {kHeader + "{ url = \"\xe9\xff\", version = \"2.0.0.0\" }", u"1.0.0.0", u"2.0.0.0", u"\u00e9\u00ff", true},
        // Without a version of its own the program never learns of a newer one.
        {kHeader + "{ version = \"9.0.0.0\" }", u"", u"9.0.0.0", u"", false},
        {kHeader + "not a block {", u"1.0.0.0", u"", u"", false},
        {"", u"1.0.0.0", u"", u"", false},
    };
    for (const auto& c : cases) {
        cUpdateReply reply;
        // Parse returns true for every row here, even the empty reply and the broken block. Only
        // the limits in the next test make it return false.
        EXPECT_TRUE(Parse(c.reply, c.sent, reply)) << c.reply;
        EXPECT_EQ(Text(reply.versionText), c.version) << c.reply;
        EXPECT_EQ(Text(reply.url), c.url) << c.reply;
        EXPECT_EQ(reply.newer, c.newer) << c.reply;
    }
}

TEST(UpdateReply, RefusesWhatBreaksALimit)
{
    const std::string good = "{ version = \"9.0.0.0\" }";
    // kMaxHeaderLine counts a line together with its CR LF.
    const size_t line = cUpdateReplyReader::kMaxHeaderLine;
    // A header line of the limit (its CR LF included) passes; one byte more does not.
    const std::string longLine = "X: " + std::string(line - 5, 'a') + "\r\n";
    ASSERT_EQ(longLine.size(), line);
    // Lines of 1005 bytes ("X: ", 1000 bytes, CR LF) are added while the header is no longer than
    // kMaxHeader. The header therefore ends just past that limit, although every line is short.
    const std::string manyLines = [] {
        std::string header;
        while (header.size() <= cUpdateReplyReader::kMaxHeader)
            header += "X: " + std::string(1000, 'b') + "\r\n";
        return header;
    }();
    // good padded with spaces to exactly kMaxBody bytes.
    const std::string fullBody = good + std::string(cUpdateReplyReader::kMaxBody - good.size(), ' ');
    const struct {
        std::string reply;
        bool accepted;
    } cases[] = {
        {longLine + "\r\n" + good, true},
        {"X: a" + longLine + "\r\n" + good, false},
        {std::string(100000, 'a'), false},  // an endless header line
        {manyLines + "\r\n" + good, false},
        {kHeader + fullBody, true},
        {kHeader + fullBody + " ", false},
        {kHeader + fullBody + std::string(1, '\0') + "more", true},
    };
    for (const auto& c : cases) {
        cUpdateReply reply;
        // A url set beforehand shows whether a refused reply touched the result.
        reply.url.Assign(u"before");
        EXPECT_EQ(Parse(c.reply, u"1.0.0.0", reply), c.accepted) << c.reply.size();
        EXPECT_EQ(reply.newer, c.accepted) << c.reply.size();
        if (!c.accepted) {
            EXPECT_EQ(Text(reply.url), u"before") << "a refused reply changes nothing";
        }
    }
}

TEST(UpdateReply, ABodyInPiecesIsJoinedBeforeParsing)
{
    // The url is 3009 bytes, so the body spans more than three 1023-byte pieces.
    const std::string url = "http://x/" + std::string(3000, 'p');
    const std::string reply = kHeader + "{ app = \"Kestrawindle\", url = \"" + url + "\", version = \"2.0.0.0\" }";
    ASSERT_GT(reply.size() - kHeader.size(), 3000u);
    cUpdateReplyReader reader;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(reply.data());
    // The header is 45 bytes and the url runs from byte 76 to byte 3085. Every piece border (1023,
    // 2046 and 3069) therefore falls inside the url, and the last piece is shorter.
    for (size_t at = 0; at < reply.size(); at += 1023)
        EXPECT_TRUE(reader.Feed(bytes + at, std::min<size_t>(1023, reply.size() - at)));
    cUpdateReply parsed;
    reader.Finish(u"1.9.5.0", parsed);
    // The url is all ASCII, so each byte widens to the same character.
    EXPECT_EQ(Text(parsed.url), std::u16string(url.begin(), url.end()));
    EXPECT_TRUE(parsed.newer);

    // A byte at a time through the header's end, as a slow server sends it.
    cUpdateReplyReader slow;
    // One-byte feeds spread the CR LF CR LF that ends the header over four calls, and the reader
    // still finds the body.
    for (size_t at = 0; at < reply.size(); ++at)
        slow.Feed(bytes + at, 1);
    cUpdateReply again;
    slow.Finish(u"1.9.5.0", again);
    EXPECT_TRUE(again.newer);
}

}  // namespace UpdateCheckTest
