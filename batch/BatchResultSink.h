#pragma once
// Where the batch worker reports: one result per file, the progress after each file, and the end of the list.
// Every call comes from the thread that runs the worker's Step (the worker thread during a threaded run, the
// caller's thread in a synchronous one). A sink must accept a second OnFinished: the worker reports the end of the
// list when it reaches it and once more when its thread is told to quit.

#include "base/WideString.h"

#include <cstdint>

// Why a file ended "False".
enum class BatchFailure : uint8_t
{
    None,           // the file ended "True"
    CannotRead,     // no reader for the name, or its header or pixels cannot be read
    TooLarge,       // the header declares more pixels than the readers' budget
    NameRejected,   // the output name would leave the folder the job names, or is too long
    LaterInput,     // the output is the input of a later file of the run, which writing would destroy
    EarlierOutput,  // the output is one that an earlier file of the run wrote
    EarlierInput,   // the output is the input of an earlier file of the run that did not end "True"
    CannotProcess,  // the image steps or the watermark left no picture to write
    CannotWrite,    // no writer for the output's extension, or the save or the move over the target failed
    OutOfMemory,    // the file ran out of memory although nothing else of the run was held

};

class cBatchResultSink
{
public:
    virtual ~cBatchResultSink();

    // The file at `index` of the run's list ended: ok is the "True" of the result list, outputName the output
    // file's name without its folder (empty when not ok), failure why it ended "False" (None when ok).
    virtual void OnFileDone(uint32_t index, const Container::cWideString& inputPath, bool ok,
                            const Container::cWideString& outputName, BatchFailure failure) = 0;
    // position files of total are done (1..total, in order).
    virtual void OnProgress(uint32_t position, uint32_t total) = 0;
    // The list is done.
    virtual void OnFinished() = 0;
};
