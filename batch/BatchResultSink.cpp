#include "batch/BatchResultSink.h"

cBatchResultSink::~cBatchResultSink() = default;

void cBatchRecordingSink::OnFileDone(uint32_t index, const Container::cWideString& inputPath, bool ok,
                                     const Container::cWideString& outputName)
{
    cResult result;
    result.index = index;
    result.inputPath = inputPath;
    result.ok = ok;
    result.outputName = outputName;
    std::lock_guard<std::mutex> guard(m_lock);
    m_results.push_back(std::move(result));
}

void cBatchRecordingSink::OnProgress(uint32_t position, uint32_t total)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_progress.push_back(position);
}

void cBatchRecordingSink::OnFinished()
{
    std::lock_guard<std::mutex> guard(m_lock);
    ++m_finished;
}

std::vector<cBatchRecordingSink::cResult> cBatchRecordingSink::GetResults() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_results;
}

std::vector<uint32_t> cBatchRecordingSink::GetProgress() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_progress;
}

uint32_t cBatchRecordingSink::GetFinishedCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_finished;
}

void cBatchRecordingSink::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_results.clear();
    m_progress.clear();
    m_finished = 0;
}
