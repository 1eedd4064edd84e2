#pragma once
// The program's options: one record with its defaults, exchanged with the settings file group by group.
#include <cstdint>
#include "app/Version.h"
#include "app/WebHosts.h"
#include "base/DataAccessor.h"
#include "base/Point.h"
#include "base/Rect.h"
#include "base/WideString.h"

class cAppSettings {
public:
    cAppSettings() = default;

    bool useSystemDisplayLanguage = true;
    Container::cWideString displayLanguageFileName;
    bool openLastDocument = false;
    Container::cWideString lastDocument;
    cRect mainFrameRect;
    int32_t showCmd = 1;
    cPoint thumbnailSize{32, 32};
    bool mdiMaximize = true;
    int32_t gridSize = 8;
    uint32_t color1 = 0xffffffff;
    uint32_t color2 = 0xffcccccc;
    uint32_t cropColor = 0xff808080;
    uint8_t cropOpacity = 200;
    bool useSysColor = false;
    uint32_t face = 0xffeaeaea;
    uint32_t selectedBack = 0xffa1bcd6;
    uint32_t caption = 0xff4682b4;
    uint32_t controlLine = 0xff0066cc;
    // Sizes of the layout; not stored.
    int32_t headerHeight = 50;
    int32_t columnWidth = 100;
    int32_t controlHeight = 30;
    int32_t gap = 10;
    bool jpegAlwaysConfirm = false;
    int32_t jpegQuality = 90;
    int32_t jpegFormatOption = 0;
    int32_t jpegSubsampling = 1;
    bool gifAlwaysConfirm = false;
    int32_t gifFormatOption = 1;
    int32_t gifColors = 256;
    bool gifDiffusion = true;
    bool gifTransparency = false;
    uint32_t gifTransparentColor = 0xffffffff;
    bool pngAlwaysConfirm = false;
    int32_t pngFormatOption = 0;
    int32_t preferredFormat = 0;
    int32_t currentPage = 0;
    int32_t currentLayout = -1;
};

// What the application keeps of the update check; stored in the settings file's "Update" group.
struct cUpdateState {
    int32_t lastUpdateDays = 0;
    bool isPossibleToUpdate = false;
    cVersion recordedVersion;
    // The update server's address ("http://" and a host, with an optional ":port"); stored only when it is not
    // the maker's server.
    Container::cWideString server{kUpdateServer};
};

// Names every stored value once, group by group in file order, under `root`. Reading: a missing group or key, or a
// value of another kind, leaves the member as it was; the recorded version becomes 0.0.0.0 unless "VersionText"
// reads as "a.b.c.d"; the grid size is then held to 1..100 (the checker board divides by it) and the JPEG quality
// to 0..100, the ranges the options offer. Writing: one block per group, one entry per key; the update server
// only when it is not the maker's.
void ExchangeSettings(cDataAccessor::cNode& root, cAppSettings& settings, cUpdateState& update);

// Reads the settings file at path into the records. A missing or broken file leaves the defaults (or what was read
// before the fault) in place. Always true.
bool LoadSettingsFile(const char16_t* path, cAppSettings& settings, cUpdateState& update);
// Writes the records to the settings file at path, in a block named `program`, creating the missing folders of
// the path first. False when the file cannot be written.
bool SaveSettingsFile(const char16_t* path, const char16_t* program, cAppSettings& settings, cUpdateState& update);
