/*
 * Supplies the program's built-in English texts by id and builds the file-dialog filter strings
 * from whatever texts a language table holds. DefaultText tests id ranges first (bit controls get
 * a digit; check, radio and slider controls get an empty text), then a switch, and gives null for
 * an id with no default. AddDerivedTexts reads the table through GetText and writes through
 * AddText, so it belongs after a language file has been loaded: each filter is assembled from the
 * table's current labels. LanguageNameForLocale stands apart from the table.
 */
#include "app/AppLanguage.h"
#include "app/WebHosts.h"
#include "base/IdNamesIds.h"
#include "base/WideString.h"

namespace {

// The gradation-file filter has no identifier of its own.
constexpr int32_t kGradationFileFilter = 45466;

} // namespace

const char16_t* cAppLanguage::DefaultText(int32_t id)
{
    // The digits of the bit controls: (id - IDC_BIT_00) mod 8.
    static const char16_t* const kDigits[8] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
    // The 32 bit controls cycle through eight digits: IDC_BIT_00 + 10 gives 10 mod 8 = 2, so "2".
    // The range test before the modulo keeps the index within 0..7.
    if (id >= IDC_BIT_00 && id <= IDC_BIT_31)
        return kDigits[(id - IDC_BIT_00) % 8];
    // These ranges get an empty text rather than null, so they count as having a default even
    // though nothing is shown.
    if ((id >= IDC_C1 && id <= IDC_C8) || (id >= IDC_RADIO1 && id <= IDC_RADIO9) ||
        (id >= IDC_SLIDER_ANGLE && id <= IDC_SLIDER_RADIUS))
        return u"";
    switch (id) {
    // Id 0 also gets an empty text, not null.
    case 0: return u"";
    // The system's IDYES and IDNO, which the portable build has no header for.
    case 6: return u"Yes";
    case 7: return u"No";
    case IDYESALL: return u"Yes to All";
    case IDNOALL: return u"No to All";
    case 141: return u"\nQuorvane\nQuorvane\nQuorvane Files(*.tqv)\n.tqv\nQuorvane.Document\nQuorvane.Document";
    case ID_APP_ABOUT: return u"adasdfasdasdfsadf";
    case IDC_RGB: return u"R:100, G:100, B:100";
    case IDC_STATIC_B: return u"&B:";
    case IDC_STATIC_G: return u"&G:";
    case IDC_STATIC_H: return u"&H:";
    case 1879: return u"&L:";
    case IDC_STATIC_R: return u"&R:";
    case 1886: return u"&S:";
    case 1891: return u"4:1:1";
    case 1892: return u"4:2:2";
    case 1893: return u"4:4:4";
    case IDS_TARVIK_COPYRIGHT: return kMakerLine;
    case IDS_PRODUCT_URL: return kProductPage;
    case IDS_X_: return u"X:";
    case IDS_Y_: return u"Y:";
    case ID_INDICATOR_CAPS: return u"CAP";
    case 32909: return u"01234567890123456789";
    case ID_INDICATOR_EXT: return u"EXT";
    case ID_INDICATOR_NUM: return u"NUM";
    case ID_INDICATOR_OVR: return u"OVR";
    case ID_INDICATOR_REC: return u"REC";
    case ID_INDICATOR_SCRL: return u"SCRL";
    case 41290: return u"...";
    case IDS_COLOR_RGB: return u"RGB";
    case IDS_PALETTE_RGB: return u"RGB";
    case IDS_PALETTE_HSB: return u"HSB";
    case IDS_DOCUMENT_EXTENT: return u"tqv";
    case IDS_GRADATION_EXTENT: return u"asl";
    case IDS_LANG_TAG: return u"en";
    case IDS_SAMPLE_TEXT: return u"ABCabc123@#$!?.";
    case 45666: return kSupportMail;
    // Every id not listed has no default; callers take null as "none".
    default: return nullptr;
    }
}

namespace {

// Appends the table's text of id (nothing when it has none), then `pattern`.
void AppendPair(Container::cWideString& out, const cLanguage& language, int32_t id, const char16_t* pattern)
{
    out.Append(language.GetText(id));
    // Each entry is a label and a bar-separated pattern, so label "X" with "(*.bmp)|*.bmp|" gives
    // "X(*.bmp)|*.bmp|", the shown text before the first bar.
    out.Append(pattern);
}

// The picture formats every picture filter lists, in order.
void AppendPictures(Container::cWideString& out, const cLanguage& language)
{
    static const struct {
        int32_t id;
        const char16_t* pattern;
    } kPictures[] = {
        {IDS_WINDOWS_BITMAP_GRAPHIC, u"(*.bmp)|*.bmp|"},
        {IDS_GRAPHIC_INTERCHANGE_FORMAT, u"(*.gif)|*.Gif|"},
        {IDS_WINDOWS_ICON, u"(*.ico)|*.ico|"},
        {IDS_JPEG_INTERCHANGE_FORMAT, u"(*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|"},
        {IDS_JAPAN_PICTURE_FORMAT, u"(*.jpc)|*.Jpc|"},
        {IDS_JPEG_2000_JP2_FILE, u"(*.jp2)|*.jp2|"},
        {IDS_PC_PAINTBRUSH_FILE, u"(*.pcx)|*.pcx|"},
        {IDS_PORTABLE_GRAPHICS_FORMAT, u"(*.pgx)|*.pgx|"},
        {IDS_PORTABLE_NETWORK_GRAPHIC, u"(*.png)|*.png|"},
        {IDS_PORTABLE_ANYMAP_BITMAP_GRAPHIC_FILE, u"(*.pnm;*.pgm;*.ppm)|*.pnm;*.pgm;*.ppm|"},
        {IDS_SUN_RASTER_FORMAT, u"(*.ras)|*.ras|"},
        {IDS_SKA_IMAGE_FORMAT, u"(*.ska)|*.ska|"},
        {IDS_TRUEVISION_TARGA_BITMAP_IMAGE, u"(*.tga)|*.tga|"},
        {IDS_ALDUS_TAGGED_IMAGE_FILE_FORMAT, u"(*.tif;*.tiff)|*.tif;*.tiff|"},
    };
    // The table's order is the order these entries take in every picture filter.
    for (const auto& picture : kPictures)
        AppendPair(out, language, picture.id, picture.pattern);
}

void AppendAllFiles(Container::cWideString& out, const cLanguage& language)
{
    // The doubled bar ends the whole filter string, so each builder below appends this entry last.
    AppendPair(out, language, IDS_ALL_FILES, u"(*.*)|*.*||");
}

// Adds text under id unless the table has one; the text is never empty, as it always ends with the patterns.
void AddDerived(cLanguage& language, int32_t id, const Container::cWideString& text)
{
    language.AddText(id, text.GetText());
}

} // namespace

void AddDerivedTexts(cLanguage& language)
{
    // The coordinate labels' copies take the label's text as it is now; without one there is nothing to copy.
    auto addCopy = [&language](int32_t id, int32_t source) {
        if (const char16_t* text = language.GetText(source))
            language.AddText(id, text);
    };
    addCopy(IDS_X2_, IDS_X_);
    addCopy(IDS_X3_, IDS_X_);
    addCopy(IDS_Y2_, IDS_Y_);
    addCopy(IDS_Y3_, IDS_Y_);

    Container::cWideString open;
    // The first entry has an empty "(…)" part and lists every readable extension in one pattern;
    // these are exactly the extensions the entries that follow list one by one: the document, the
    // pictures and the metafile.
    AppendPair(open, language, IDS_SUPPORTED_IMAGES,
               u"|*.tqv;*.bmp;*.gif;*.ico;*.jpg;*.jpe;*.jpeg;*.jpc;*.jp2;*.pcx;*.pgx;*.png;*.pnm;*.pgm;*.ppm;"
               u"*.ras;*.ska;*.tga;*.tif;*.tiff;*.wmf|");
    AppendPair(open, language, IDS_QUORVANE_FILE, u"(*.tqv)|*.tqv|");
    AppendPictures(open, language);
    // Metafiles appear in the open filter only; the save filter below lists the document and
    // pictures alone.
    AppendPair(open, language, IDS_WINDOWS_METAFILE, u"(*.wmf)|*.wmf|");
    AppendAllFiles(open, language);
    AddDerived(language, IDS_FILE_OPEN_FILTER, open);

    Container::cWideString save;
    AppendPair(save, language, IDS_QUORVANE_FILE, u"(*.tqv)|*.tqv|");
    AppendPictures(save, language);
    AppendAllFiles(save, language);
    AddDerived(language, IDS_FILE_SAVE_FILTER, save);

    Container::cWideString job;
    AppendPair(job, language, IDS_QUORVANE_BATCH_FILE, u"(*.qvbp)|*.qvbp|");
    AppendAllFiles(job, language);
    AddDerived(language, IDS_BATCH_FILE_FILTER, job);

    Container::cWideString filter;
    AppendPair(filter, language, IDS_QUORVANE_FILTER_FILE, u"(*.qvf)|*.qvf|");
    AppendAllFiles(filter, language);
    AddDerived(language, IDS_FILTER_FILE_FILTER, filter);

    Container::cWideString gradation;
    AppendPair(gradation, language, IDS_GRADATION_FILE, u"(*.asl)|*.asl|");
    AppendAllFiles(gradation, language);
    // The gradation filter is stored under the bare number kGradationFileFilter.
    AddDerived(language, kGradationFileFilter, gradation);
}

// The low 10 bits are masked off, so 0x0412 gives 0x12 and the Korean name, while 0x0409 gives
// 0x09 and "English"; any primary language other than 0x12 gives "English".
const char16_t* LanguageNameForLocale(uint32_t localeId)
{
    // The primary language is the low 10 bits; 0x12 is Korean.
    return (localeId & 0x3ff) == 0x12 ? u"한국어" : u"English";
}
