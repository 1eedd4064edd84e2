#include "app/AppLanguage.h"
#include "app/WebHosts.h"
#include "base/WideString.h"

const char16_t* cAppLanguage::DefaultText(int32_t id)
{
    // The digits of the bit controls 41033..41064: (id - 41033) mod 8.
    static const char16_t* const kDigits[8] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7"};
    if (id >= 41033 && id <= 41064)
        return kDigits[(id - 41033) % 8];
    if ((id >= 1422 && id <= 1429) || (id >= 1771 && id <= 1779) || (id >= 41192 && id <= 41194))
        return u"";
    switch (id) {
    case 0: return u"";
    case 6: return u"Yes";
    case 7: return u"No";
    case 1011: return u"Yes to All";
    case 1012: return u"No to All";
    case 141: return u"\nQuorvane\nQuorvane\nQuorvane Files(*.tqv)\n.tqv\nQuorvane.Document\nQuorvane.Document";
    case 307: return u"adasdfasdasdfsadf";
    case 1826: return u"R:100, G:100, B:100";
    case 1871: return u"&B:";
    case 1877: return u"&G:";
    case 1878: return u"&H:";
    case 1879: return u"&L:";
    case 1881: return u"&R:";
    case 1886: return u"&S:";
    case 1891: return u"4:1:1";
    case 1892: return u"4:2:2";
    case 1893: return u"4:4:4";
    case 2218: return kMakerLine;
    case 2259: return kProductPage;
    case 2317: return u"X:";
    case 2319: return u"Y:";
    case 32908: return u"CAP";
    case 32909: return u"01234567890123456789";
    case 32910: return u"EXT";
    case 32911: return u"NUM";
    case 32912: return u"OVR";
    case 32913: return u"REC";
    case 32914: return u"SCRL";
    case 41290: return u"...";
    case 45276: return u"RGB";
    case 45568: return u"RGB";
    case 45567: return u"HSB";
    case 45329: return u"tqv";
    case 45465: return u"asl";
    case 45493: return u"en";
    case 45615: return u"ABCabc123@#$!?.";
    case 45666: return kSupportMail;
    default: return nullptr;
    }
}

namespace {

// Appends the table's text of id (nothing when it has none), then `pattern`.
void AppendPair(Container::cWideString& out, const cLanguage& language, int32_t id, const char16_t* pattern)
{
    out.Append(language.GetText(id));
    out.Append(pattern);
}

// The picture formats every picture filter lists, in order.
void AppendPictures(Container::cWideString& out, const cLanguage& language)
{
    static const struct {
        int32_t id;
        const char16_t* pattern;
    } kPictures[] = {
        {45714, u"(*.bmp)|*.bmp|"},
        {45470, u"(*.gif)|*.Gif|"},
        {45715, u"(*.ico)|*.ico|"},
        {45491, u"(*.jpg;*.jpe;*.jpeg)|*.jpg;*.jpe;*.jpeg|"},
        {45489, u"(*.jpc)|*.Jpc|"},
        {45490, u"(*.jp2)|*.jp2|"},
        {45573, u"(*.pcx)|*.pcx|"},
        {45583, u"(*.pgx)|*.pgx|"},
        {45584, u"(*.png)|*.png|"},
        {45582, u"(*.pnm;*.pgm;*.ppm)|*.pnm;*.pgm;*.ppm|"},
        {45665, u"(*.ras)|*.ras|"},
        {45631, u"(*.ska)|*.ska|"},
        {45692, u"(*.tga)|*.tga|"},
        {45148, u"(*.tif;*.tiff)|*.tif;*.tiff|"},
    };
    for (const auto& picture : kPictures)
        AppendPair(out, language, picture.id, picture.pattern);
}

void AppendAllFiles(Container::cWideString& out, const cLanguage& language)
{
    AppendPair(out, language, 45150, u"(*.*)|*.*||");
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
    addCopy(1013, 2317);
    addCopy(45719, 2317);
    addCopy(1014, 2319);
    addCopy(45722, 2319);

    Container::cWideString open;
    AppendPair(open, language, 45667,
               u"|*.tqv;*.bmp;*.gif;*.ico;*.jpg;*.jpe;*.jpeg;*.jpc;*.jp2;*.pcx;*.pgx;*.png;*.pnm;*.pgm;*.ppm;"
               u"*.ras;*.ska;*.tga;*.tif;*.tiff;*.wmf|");
    AppendPair(open, language, 45662, u"(*.tqv)|*.tqv|");
    AppendPictures(open, language);
    AppendPair(open, language, 45716, u"(*.wmf)|*.wmf|");
    AppendAllFiles(open, language);
    AddDerived(language, 45353, open);

    Container::cWideString save;
    AppendPair(save, language, 45662, u"(*.tqv)|*.tqv|");
    AppendPictures(save, language);
    AppendAllFiles(save, language);
    AddDerived(language, 45354, save);

    Container::cWideString job;
    AppendPair(job, language, 45661, u"(*.qvbp)|*.qvbp|");
    AppendAllFiles(job, language);
    AddDerived(language, 45164, job);

    Container::cWideString filter;
    AppendPair(filter, language, 45663, u"(*.qvf)|*.qvf|");
    AppendAllFiles(filter, language);
    AddDerived(language, 45379, filter);

    Container::cWideString gradation;
    AppendPair(gradation, language, 45467, u"(*.asl)|*.asl|");
    AppendAllFiles(gradation, language);
    AddDerived(language, 45466, gradation);
}

const char16_t* LanguageNameForLocale(uint32_t localeId)
{
    // The primary language is the low 10 bits; 0x12 is Korean.
    return (localeId & 0x3ff) == 0x12 ? u"한국어" : u"English";
}
