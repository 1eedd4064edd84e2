#pragma once
// A result sink that keeps every report, for tests that look at a run afterwards or while it runs. Its reads may
// come from another thread than its reports: each access takes the sink's lock.

#include "batch/BatchResultSink.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

class cBatchRecordingSink : public cBatchResultSink
{
public:
    struct cResult
    {
        uint32_t index = 0;
        Container::cWideString inputPath;
        bool ok = false;
        Container::cWideString outputName;
        BatchFailure failure = BatchFailure::None;
    };

    void OnFileDone(uint32_t index, const Container::cWideString& inputPath, bool ok,
                    const Container::cWideString& outputName, BatchFailure failure) override
    {
        cResult result;
        result.index = index;
        result.inputPath = inputPath;
        result.ok = ok;
        result.outputName = outputName;
        result.failure = failure;
        std::lock_guard<std::mutex> guard(m_lock);
        m_results.push_back(std::move(result));
    }
    void OnProgress(uint32_t position, uint32_t /*total*/) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_progress.push_back(position);
    }
    void OnFinished() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_finished;
    }

    // Copies of what was reported so far.
    std::vector<cResult> GetResults() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_results;
    }
    std::vector<uint32_t> GetProgress() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_progress;
    }
    uint32_t GetFinishedCount() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_finished;
    }
    // Forgets every report.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_results.clear();
        m_progress.clear();
        m_finished = 0;
    }

private:
    mutable std::mutex m_lock;
    std::vector<cResult> m_results;
    std::vector<uint32_t> m_progress;
    uint32_t m_finished = 0;
};
