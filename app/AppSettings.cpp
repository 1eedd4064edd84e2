/*
 * Moves the settings and update records to and from a settings file through one routine,
 * ExchangeSettings, which reads or writes each key depending on whether the accessor is reading,
 * so every key is named once for both directions. LoadSettingsFile parses the file into a document
 * and attaches a reading accessor to its root. SaveSettingsFile builds a document whose root is
 * named after the program, switches an accessor to writing before attaching it, exchanges, then
 * creates the folders and saves. After reading, the version is parsed from text and two options
 * are held to their ranges.
 */
#include "app/AppSettings.h"
#include "base/AslLanguage.h"
#include "base/LanguageAccessor.h"
#include "base/Path.h"

namespace {

void ExchangeColor(cDataAccessor::cNode& node, const char16_t* name, uint32_t& color)
{
    // Colours are stored as signed decimals (0xffcccccc is -3355444); the accessor writes the 32 bits as they are.
    node.ExchangeUInt(name, color);
}

} // namespace

void ExchangeSettings(cDataAccessor::cNode& root, cAppSettings& s, cUpdateState& update)
{
    // When Child gives null the whole group is skipped and its members keep their current values.
    if (cDataAccessor::cNode* g = root.Child(u"MainFrame")) {
        g->ExchangeInt(u"ShowCmd", s.showCmd);
        g->ExchangeRect(u"Rect", s.mainFrameRect);
        g->ExchangeIntPair(u"ThumbnailSize", s.thumbnailSize);
        g->ExchangeBool(u"MDIMaximize", s.mdiMaximize);
    }
    if (cDataAccessor::cNode* g = root.Child(u"Program")) {
        g->ExchangeBool(u"UseSystemDisplayLanguage", s.useSystemDisplayLanguage);
        g->ExchangeString(u"DisplayLanguageFileName", s.displayLanguageFileName);
    }
    if (cDataAccessor::cNode* g = root.Child(u"Background")) {
        g->ExchangeInt(u"GridSize", s.gridSize);
        ExchangeColor(*g, u"Color1", s.color1);
        ExchangeColor(*g, u"Color2", s.color2);
        ExchangeColor(*g, u"CropColor", s.cropColor);
        g->ExchangeByte(u"CropOpacity", s.cropOpacity);
    }
    if (cDataAccessor::cNode* g = root.Child(u"Skin")) {
        ExchangeColor(*g, u"Face", s.face);
        ExchangeColor(*g, u"SelectedBack", s.selectedBack);
        ExchangeColor(*g, u"Caption", s.caption);
        ExchangeColor(*g, u"ControlLine", s.controlLine);
        g->ExchangeBool(u"UseSysColor", s.useSysColor);
    }
    if (cDataAccessor::cNode* g = root.Child(u"Document")) {
        g->ExchangeBool(u"OpenLastDocument", s.openLastDocument);
        g->ExchangeString(u"LastDocument", s.lastDocument);
    }
    if (cDataAccessor::cNode* g = root.Child(u"JPEGFormat")) {
        g->ExchangeBool(u"AlwaysConfirm", s.jpegAlwaysConfirm);
        g->ExchangeInt(u"FormatOption", s.jpegFormatOption);
        g->ExchangeInt(u"Quality", s.jpegQuality);
        g->ExchangeInt(u"Subsampling", s.jpegSubsampling);
    }
    if (cDataAccessor::cNode* g = root.Child(u"GIFFormat")) {
        g->ExchangeBool(u"AlwaysConfirm", s.gifAlwaysConfirm);
        g->ExchangeInt(u"FormatOption", s.gifFormatOption);
        g->ExchangeInt(u"Colors", s.gifColors);
        g->ExchangeBool(u"Diffusion", s.gifDiffusion);
        g->ExchangeBool(u"Transparency", s.gifTransparency);
        ExchangeColor(*g, u"TransparentColor", s.gifTransparentColor);
    }
    if (cDataAccessor::cNode* g = root.Child(u"PNGFormat")) {
        g->ExchangeBool(u"AlwaysConfirm", s.pngAlwaysConfirm);
        g->ExchangeInt(u"FormatOption", s.pngFormatOption);
    }
    if (cDataAccessor::cNode* g = root.Child(u"FormatOption"))
        g->ExchangeInt(u"PreferredFormat", s.preferredFormat);
    if (cDataAccessor::cNode* g = root.Child(u"Option")) {
        g->ExchangeInt(u"CurrentPage", s.currentPage);
        g->ExchangeInt(u"CurrentLayout", s.currentLayout);
    }
    // The Update node stays in g beyond its block because the version and server are handled after
    // the branch on reading.
    cDataAccessor::cNode* g = root.Child(u"Update");
    if (g) {
        g->ExchangeInt(u"LastUpdateDays", update.lastUpdateDays);
        g->ExchangeBool(u"IsPossibleToUpdate", update.isPossibleToUpdate);
    }
    // The version is text in the file but a cVersion in memory, so each direction converts it here
    // instead of exchanging it directly.
    if (root.IsReading()) {
        Container::cWideString text;
        // A missing group or key resets the recorded version to a default cVersion instead of
        // keeping the earlier value.
        if (g && g->ExchangeString(u"VersionText", text))
            update.recordedVersion.Parse(text.GetText());
        else
            update.recordedVersion = cVersion();
        // A grid of 0 would divide by zero in the checker board; values outside the options' ranges are held to them.
        if (s.gridSize < 1)
            s.gridSize = 1;
        else if (s.gridSize > 100)
            s.gridSize = 100;
        // For example a stored quality of 150 becomes 100 and -5 becomes 0.
        if (s.jpegQuality < 0)
            s.jpegQuality = 0;
        else if (s.jpegQuality > 100)
            s.jpegQuality = 100;
        // A missing Server key leaves the member's value, by default kUpdateServer.
        if (g)
            g->ExchangeString(u"Server", update.server);
    } else if (g) {
        Container::cWideString text = update.recordedVersion.ToText();
        g->ExchangeString(u"VersionText", text);
        // A file written with the default server has no Server key, so reading it back leaves the
        // default in place.
        if (!update.server.IsEqual(kUpdateServer))
            g->ExchangeString(u"Server", update.server);
    }
}

bool LoadSettingsFile(const char16_t* path, cAppSettings& settings, cUpdateState& update)
{
    AS::cLanguage document;
    // The parse's result is not checked; the function returns true whether or not anything was
    // read.
    document.ParseFile(path);
    cLanguageAccessor accessor;
    accessor.Attach(document.GetRoot());
    ExchangeSettings(*accessor.GetRoot(), settings, update);
    return true;
}

bool SaveSettingsFile(const char16_t* path, const char16_t* program, cAppSettings& settings, cUpdateState& update)
{
    AS::cLanguage document;
    document.GetRoot().SetName(program);
    {
        cLanguageAccessor accessor;
        // Writing is set before the exchange so IsReading() is false and each member is written
        // into the document.
        accessor.SetReading(false);
        accessor.Attach(document.GetRoot());
        ExchangeSettings(*accessor.GetRoot(), settings, update);
    }
    // A bare file name has an empty directory part, and then no folder is created.
    Container::cWideString folder = Storage::GetDirectoryPart(path);
    if (!folder.IsEmpty())
        Storage::CreateDirectories(folder.GetText());
    return document.SaveFile(path);
}
