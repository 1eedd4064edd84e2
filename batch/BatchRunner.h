#pragma once
// Runs a batch job to its end on the calling thread: the same worker that the program runs on its own thread,
// stepped file by file until the list is done. For tests and tools.

#include "base/StringList.h"
#include "batch/BatchThread.h"

class cBatchResultSink;
class cBatchSettings;

namespace Quorvane
{
class cQVScene;
}

class cBatchRunner
{
public:
    // Binds the job, the scene (null: no watermark), the paths, the sink and the factory (null: the worker's own)
    // as cBatchThread::Bind does, then steps until the list is done; the sink sees every file, the progress and
    // the end. False when the worker could not be bound (nothing ran).
    bool Run(const cBatchSettings& job, const Quorvane::cQVScene* scene, const Container::cStringList& paths,
             cBatchResultSink* sink, const PictureFile::cPictureFileFactory* factory = nullptr);

    // The worker, kept from run to run so that its buffers are reused.
    cBatchThread& GetWorker() { return m_worker; }

private:
    cBatchThread m_worker;
};
