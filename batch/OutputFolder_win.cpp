/*
 * Defines the Windows path separator declared for the output folder step.
 */
#include "batch/OutputFolder.h"

const char16_t kNativeSeparator = u'\\';
