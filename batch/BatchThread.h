#pragma once
// The batch worker: runs one job over a list of input files, one file per Step. For each file it reads the
// header, builds the output path, loads the picture, turns it into the working format, runs the job's image
// steps, lays it under the watermark scene when that holds objects, crops it and writes it; the result of each
// file, the progress and the end of the list go to a result sink.
//
// Bind takes its own copies of the job, the scene and the paths, so the owner may change or delete its originals
// while the worker runs. The worker may run on its own thread (cRunThread's Start, PauseAndWait, Resume, Stop) or
// synchronously on the caller's (Step until it returns false, see cBatchRunner).
//
// With more than one thread in the parallel-for pool (its count when Bind runs), the files are read ahead and
// written behind on the pool: while the worker processes one file, the next ones are read (reader choice, header
// and pixels, nothing else) and the earlier ones saved (encoder, temporary file, move over the target). The worker
// keeps everything else, in list order, and reports every file in order once its save has ended, so the results,
// the names, the written bytes and the progress are those of the run with one thread, which processes one file
// after the other. The pictures held ahead and those waiting for their save stay within a memory budget.
//
// A file that runs out of memory while anything else is held (reads ahead, saves in flight, the buffers kept from
// the file before) is processed once more alone, with everything else ended, dropped or freed; only a file that
// runs out of memory alone ends "False" for it. So whether a file fits never depends on what ran beside it, and the
// run with several threads reports what the run with one does.

#include "base/RunThread.h"
#include "base/StringList.h"
#include "base/WideString.h"
#include "batch/BatchResultSink.h"
#include "batch/BatchSettings.h"
#include "batch/PathIdentity.h"
#include "batch/PathIdentitySet.h"
#include "document/QVPictureFileFactory.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"
#include "picturefile/PictureInfo.h"
#include "picturefile/SaveOptions.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvane
{
class cQVScene;
}

namespace Thread
{
class cTask;
}

class cBatchThread : public Thread::cRunThread
{
public:
    cBatchThread();
    // Stops a running thread after its current file, then ends it.
    ~cBatchThread() override;

    // Prepares a run: deep copies of the job and the scene (null: no watermark), owned copies of the paths, the
    // sink that receives the results (not owned, may be null) and the factory that picks readers and writers (not
    // owned; null: the worker's own picture-file factory). The index returns to 0. False, with nothing changed,
    // while the worker is busy (bind only before Start or while paused or finished) or when a copy cannot be made.
    bool Bind(const cBatchSettings& job, const Quorvane::cQVScene* scene, const Container::cStringList& paths,
              cBatchResultSink* sink, const PictureFile::cPictureFileFactory* factory = nullptr);

    // Processes the file at the index and moves the index on: true while files remain. A file is reported when it
    // has ended, in list order: with one pool thread at once, with several once its save has ended; a Step that
    // sees a pause or a quit waiting reports every file it processed before it returns. At the end of the list it
    // reports what is left and the end and returns false; the index stays at the end until the next Bind.
    bool Step() override;
    // On quit the saves in flight end and are reported, the reads ahead are dropped, and the end is reported once
    // more.
    void OnQuit() override;
    // While the worker is paused, reports the saves that have ended since.
    bool OnTimer() override;

    // The memory that pictures read ahead and results waiting for their save may hold together, counted from the
    // sizes as width x height x 4 bytes each; one picture may always be held. 0 or less: the default, 512 MiB in
    // 64-bit builds and 128 MiB in 32-bit ones. Takes effect at the next Bind.
    void SetMemoryBudget(int64_t bytes) { m_budgetSetting = bytes; }

    // Runs the whole pipeline for one input file. True when the file counts as done: its output was written, or
    // the job would change nothing and writes nothing. outputPath receives the path used, as the disk spells a
    // written file (empty when no path could be built); GetFailure tells why a file did not count as done.
    bool ProcessFile(const char16_t* path, Container::cWideString& outputPath);
    // The output path of an input at the current index, by the job's folder and name rules; its folder is created
    // when missing. False, nothing created, when the rules reject the name.
    bool MakeOutputPath(const char16_t* path, Container::cWideString& outputPath);
    // Reports the end of the list to the sink.
    void Finish();

    // Where the worker of a run with reads ahead and saves behind waited, counted from its Bind: for the file's
    // read to end, for a save to end (the budget or the pool full, or an output path in flight), and how many
    // reads left their pixels to the worker for want of budget. While it waits the worker runs queued reads and
    // saves of its own (helped).
    struct sPipelineWaits {
        double readWaitMs = 0.0;
        double saveWaitMs = 0.0;
        int32_t readsDeferred = 0;
        int32_t tasksHelped = 0;
    };
    const sPipelineWaits& GetPipelineWaits() const { return m_waits; }

    uint32_t GetIndex() const { return m_index; }
    uint32_t GetCount() const { return uint32_t(m_paths.GetCount()); }
    // Why the last ProcessFile returned false (None after a true).
    BatchFailure GetFailure() const { return m_failure; }
    // The job and scene copies of the run (the scene is null without one).
    const cBatchSettings& GetJob() const { return m_job; }
    const Quorvane::cQVScene* GetScene() const { return m_scene.get(); }

private:
    class cReadAhead;
    class cSaveBehind;
    struct cPendingResult;

    // What the output checks decide for a file: write it, leave it as it is (its output is the input itself), give
    // the input the output's spelling (the same name but for case, where names ignore case), or refuse it.
    enum class OutputVerdict { Write, Skip, Rename, Refuse };

    // Reads the header of an input through a picture file object of the factory; failure tells why it could not.
    // Safe on any thread.
    bool ReadHeader(const char16_t* path, PictureFile::cPictureInfo& info, BatchFailure& failure) const;
    // Decodes an input into the picture through a new picture file object of the factory; failure tells why it
    // could not. Safe on any thread.
    bool LoadPicture(const char16_t* path, Painter::cPicture& picture, BatchFailure& failure) const;
    // One pass of the pipeline over a file: header, output path and rules, pixels, image steps, and the write (with
    // one thread) or the save handed to the pool (pending given). The header and pixels come from the read ahead when
    // one is given. Sets m_failure; true when the file counts as done.
    bool RunFile(const char16_t* path, cReadAhead* read, Container::cWideString& outputPath,
                 cPendingResult* pending);
    // Buffers kept from an earlier file hold memory.
    bool HoldsBuffers() const;
    // Ends everything held beside the current file: the saves in flight end and are reported, the reads ahead are
    // dropped and the kept buffers freed.
    void MakeAlone();
    // The rules on an output path, in order: the skip rule, an output over a later input, an output over an
    // earlier input that did not end "True", an output that an earlier file of the run ended "True" with. Sets
    // m_failure when it refuses.
    OutputVerdict CheckOutput(const char16_t* path, const Container::cWideString& outputPath,
                              const cPathIdentity& output);
    // For a job that would change nothing: Skip when the output is the input itself beyond doubt (the same normal
    // form and the same entry on disk, or the same usable number and the same bytes), Rename when it is that entry
    // spelt with other case, else Write.
    OutputVerdict CompareWithInput(const char16_t* path, const Container::cWideString& outputPath,
                                   const cPathIdentity& output);
    // The input at the index did not end "True": no later output of the run may replace it.
    void Disown(uint32_t index);
    // From the decoded picture in m_loaded: the working format, the image steps with the Exif removal after the
    // resize and turn, the watermark and the crop; m_output then shows the picture to write with the metadata it
    // carries. Sets m_failure on failure. May throw bad_alloc.
    bool PrepareOutput(const char16_t* path);
    // Frees what the pipeline of one file leaves behind; the buffers stay for the next file unless it failed.
    void EndFile(bool done);
    // Keeps the buffer of a picture that is no longer needed (a resize result, written) as the spare for the next
    // file's resize when the job resizes and the spare is empty; frees the picture either way.
    void KeepSpare(Painter::cPicture& picture);
    // Reports one file's result to the sink.
    void ReportResult(uint32_t index, bool ok, const Container::cWideString& outputPath, BatchFailure failure);
    // Remembers an output that a file of the run wrote (as measured before the write): a later file of the run may
    // not write it again.
    void ClaimOutput(const cPathIdentity& output);
    // An earlier file of the run wrote this output.
    bool IsClaimed(const cPathIdentity& output) const;
    // The job would leave this input as it is when its output is the input itself.
    bool ChangesNothing() const;
    // The watermark road applies: the scene's root holds at least one object.
    bool HasWatermark() const;
    // The writer options of one output: the defaults, with the job's quality for JPEG extensions only.
    PictureFile::cSaveOptions OptionsFor(const Container::cWideString& outputPath) const;
    // Writes the picture to a temporary file beside the target and moves it over the target after a successful
    // save; target then names the written file as the disk spells it (the target's own spelling unless the file
    // could not take it). False, with the target as it was and no temporary file left, on any failure. Safe on any
    // thread.
    bool WriteSafely(const Painter::cPicture& picture, Container::cWideString& target,
                     const PictureFile::cSaveOptions& options) const;
    // True when the path names the input of a file after the current one.
    bool IsLaterInput(const cPathIdentity& path) const;
    // Measures every input of the run once, on the worker, before the first output rule looks at them.
    void MeasureInputs();
    // The identity of an input: the one measured for the current file when path is its path, else measured now.
    cPathIdentity InputIdentity(const char16_t* path);

    // ---- The run with reads ahead and saves behind.

    // Step of that run.
    bool StepAhead();
    // Starts reads for the files after those that m_reads holds, which begin at the file `first`, until it holds
    // one per thread.
    void IssueReads(uint32_t first);
    // The pipeline of the current file from its read; a file that goes on to be saved gets its save in pending.
    void ProcessRead(cReadAhead& read, cPendingResult& pending);
    // Hands the picture that m_output shows to a save on the pool; waits for older saves first while the budget or
    // the pool has no room.
    void SubmitSave(const Container::cWideString& outputPath, cPendingResult& pending);
    // Before the output rules look at a path: a save of it still in flight, and a save in flight of an input that
    // it may be, must end (and be reported) first.
    void SettleOutput(const cPathIdentity& output);
    // Reports the oldest file that is not reported yet, after waiting for its save.
    void ReportOldest();
    // Reports, in order, the files whose result is known without waiting.
    void ReportEnded();
    // Reports every decided file, waiting for the saves in flight.
    void ReportAll();
    // Waits for a read or save of this run; while another thread runs it, the worker runs queued reads and saves of
    // its own instead of idling. The time blocked is added to waitedMs.
    void WaitHelping(Thread::cTask& task, double& waitedMs);
    // Runs one queued read ahead or save of this run on the worker: true when it ran one.
    bool HelpWithQueuedTask();
    // Drops every read ahead (a read in flight ends first; its picture is freed).
    void DiscardReads();
    // A pause or a quit waits for the worker.
    bool StopRequested();
    // Takes bytes out of the budget: true when they fit, or when nothing else is held.
    bool Reserve(int64_t bytes);
    void Release(int64_t bytes);

    cBatchSettings m_job;
    std::unique_ptr<Quorvane::cQVScene> m_scene;
    Container::cStringList m_paths;
    // The identity of every input by list position, and the last list position of every input file; both measured
    // once a run's worker first needs them.
    std::vector<cPathIdentity> m_inputIds;
    cPathIdentitySet m_lastPosition;
    bool m_inputsMeasured = false;
    // The outputs that files of this run wrote, or left as they are.
    cPathIdentitySet m_claimed;
    // The inputs that did not end "True", and the list positions of those not yet added.
    cPathIdentitySet m_unconverted;
    std::vector<uint32_t> m_disowned;
    // The folders of this run's inputs and outputs, each looked at once.
    cPathIdentity::cFolderCache m_folders;
    BatchFailure m_failure = BatchFailure::None;
    uint32_t m_index = 0;
    cBatchResultSink* m_sink = nullptr;
    const PictureFile::cPictureFileFactory* m_factory = nullptr;
    // Picture formats and documents.
    Quorvane::cQVPictureFileFactory m_ownFactory;

    // The run with reads ahead and saves behind: the number of reads in flight at most (0 for the run with one
    // thread), the budget, what of it is taken, the reads of the files from the current one on, and the decided
    // files not yet reported, both in list order. The lock keeps a Bind on the owner's thread apart from OnTimer on
    // the idle worker's.
    int32_t m_ahead = 0;
    int64_t m_budgetSetting = 0;
    int64_t m_budget = 0;
    std::atomic<int64_t> m_budgetUsed{0};
    std::deque<std::unique_ptr<cReadAhead>> m_reads;
    std::deque<std::unique_ptr<cPendingResult>> m_pending;
    std::mutex m_pipelineLock;
    sPipelineWaits m_waits;

    // Pictures kept from file to file, so that files of one size reuse their buffers: the decoded file, the same
    // in the working format, the crop, and the view that is written.
    Painter::cPicture m_loaded;
    Painter::cPicture m_work;
    Painter::cPicture m_cropped;
    Painter::cPicture m_output;
    // The picture of the image steps: a view of m_work until a step makes a new picture.
    Painter::cPicture m_steps;
    // A buffer of an earlier file's resize result, lent to the next resize: files of one size scale into one buffer
    // instead of a fresh allocation each, whose pages the system would map and clear again.
    Painter::cPicture m_spare;
    // The picture that m_output shows (m_steps, m_cropped or the scene's result).
    Painter::cPicture* m_outputSource = nullptr;
};
