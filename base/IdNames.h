#pragma once
// The built-in identifier table: the identifiers that language files name their texts by, with the numeric ids by
// which the program asks for those texts. The table is generated at build time from base/IdNames.txt, the one
// source that also gives the resource scripts their ids (the generated header "base/IdNamesIds.h").

#include <cstdint>

// One pair of the table. Every identifier and every id occurs once.
struct cIdNamePair {
    int32_t id;
    const char16_t* identifier; // static, NUL-terminated
};

extern const cIdNamePair IdNameTable[];
extern const int32_t IdNameTableCount;
