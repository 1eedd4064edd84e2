#pragma once
// The program's addresses on the web. They are reserved example hosts: the program has no real site of its own.

// The maker's web site; the help commands add their paths to it.
constexpr const char16_t* kMakerSite = u"https://www.tarvik.example";
// The web site of the maker's product Fernwhistle.
constexpr const char16_t* kFernwhistleSite = u"https://www.fernwhistle.example";
// The program's product page.
constexpr const char16_t* kProductPage = u"https://www.tarvik.example/products/kestrawindle";
// The maker's support address.
constexpr const char16_t* kSupportMail = u"support@tarvik.example";
// The line that names the maker.
constexpr const char16_t* kMakerLine = u"Tarvik - https://www.tarvik.example";
// The maker's update server, which the daily update check asks; the settings may name another.
constexpr const char16_t* kUpdateServer = u"http://update.tarvik.example";
