#pragma once
// The folder step of writing a job's output: after the output path has been built and accepted, its folder is
// created when missing.

#include <cstdint>

// The separator that paths built for this system use ('\\' on Windows, '/' elsewhere).
extern const char16_t kNativeSeparator;

// Creates the folder and every missing folder above it, unless the path names something that exists and is not
// a folder (then nothing is created). True when the path names a folder afterwards; a failure is only reported
// here, the later save fails on its own.
bool CreateOutputFolder(const char16_t* folder);
