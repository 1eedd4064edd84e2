#pragma once
// How the program, its maker and its product family are named in the texts the program shows.

// The program's full title.
constexpr const char16_t* kProgramTitle = u"Tarvik Kestrawindle";
// The product family, alone and with its maker, as the shared texts of the family write it.
constexpr const char16_t* kFamilyName = u"Quorvane";
constexpr const char16_t* kFamilyTitle = u"Tarvik Quorvane";
// The family with its maker as Korean texts write it.
constexpr const char16_t* kFamilyTitleKorean = u"타르빅 쿼베인";
// The maker's notice under the version in the about box; the same in every language.
constexpr const char16_t* kMakerNotice = u"© Tarvik";
