/*
 * Binds the worker, then steps it to the end on the calling thread.
 */
#include "batch/BatchRunner.h"

bool cBatchRunner::Run(const cBatchSettings& job, const Quorvane::cQVScene* scene,
                       const Container::cStringList& paths, cBatchResultSink* sink,
                       const PictureFile::cPictureFileFactory* factory)
{
    if (!m_worker.Bind(job, scene, paths, sink, factory))
        return false;
    // Each Step handles one file, and false ends the list.
    while (m_worker.Step()) {
    }
    return true;
}
