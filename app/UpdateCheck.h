#pragma once
// The rules of the daily update check that need no network: the day number and the schedule, the address and the
// request the program sends, and the split of the update server's address into host and port.
#include <cstdint>
#include <string>
#include "app/Version.h"
#include "base/WideString.h"

struct cUpdateState;

// The day number of a calendar date: year × 365 + month × 30 + day. It is not a count of days: 31 January and
// 1 February have the same number.
int32_t DayNumber(int32_t year, int32_t month, int32_t day);

// What start-up does about the update check.
enum class cUpdateStep {
    Nothing,
    StartCheck,  // the day number advanced: start a check (and record the day)
    PostNotice,  // the same day: a newer version recorded earlier is still newer than the program
};

// The schedule: a check when today's number is above the last checked one; otherwise the notice when a newer
// version is recorded and the program's version compares below it. `programVersion` null: the program's version
// cannot be read, and no notice is ever posted.
cUpdateStep ScheduleUpdate(int32_t today, const cUpdateState& state, const cVersion* programVersion);

// The absolute address the request asks for: the server's address, "/checkupdate.php?app=", the program name,
// "&version=" and the version text.
Container::cWideString FormatUpdateAddress(const char16_t* server, const char16_t* program, const char16_t* version);

// The request: "GET <address> HTTP/1.0", "From: ", "Referer: Tarvik Application" and "User-Agent: Tarvik Update
// Client Ver 0.1", each line ended by CR LF, then an empty line. No Host header.
Container::cWideString BuildUpdateRequest(const char16_t* address);

// The request's bytes: each character below 128 as one byte. False, `out` unchanged, for any other character.
bool NarrowRequest(const Container::cWideString& request, std::string& out);

// Where the update server is: the text after the first "http://" of the address up to the next "/" (or its end),
// with an optional ":port" (1 to 65535, decimal; 80 without one).
struct cServerAddress {
    std::string host;
    uint16_t port = 80;
    // The host is a dotted IPv4 address of four decimal numbers up to 255: it needs no lookup.
    bool numeric = false;
    uint8_t ipv4[4] = {};
};

// False, `out` unchanged, when the address holds no "http://", the host is empty, the port is not a number in
// range, or the address holds a character outside printable ASCII (a space or a control character included).
bool SplitServerAddress(const char16_t* address, cServerAddress& out);
