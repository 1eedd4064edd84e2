/*
 * Defines the sink's virtual destructor out of line, with nothing to release.
 */
#include "batch/BatchResultSink.h"

cBatchResultSink::~cBatchResultSink() = default;
