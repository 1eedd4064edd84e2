#pragma once
// The batch worker: runs one job over a list of input files, one file per Step. For each file it reads the
// header, builds the output path, loads the picture, turns it into the working format, runs the job's image
// steps, lays it under the watermark scene when that holds objects, crops it and writes it; the result of each
// file, the progress and the end of the list go to a result sink.
//
// Bind takes its own copies of the job, the scene and the paths, so the owner may change or delete its originals
// while the worker runs. The worker may run on its own thread (cRunThread's Start, PauseAndWait, Resume, Stop) or
// synchronously on the caller's (Step until it returns false, see cBatchRunner).

#include "base/RunThread.h"
#include "base/StringList.h"
#include "base/WideString.h"
#include "batch/BatchSettings.h"
#include "painter/Picture.h"
#include "picturefile/PictureFileFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

class cBatchResultSink;

namespace Quorvane
{
class cQVScene;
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

    // Processes the file at the index and reports it: true while files remain. At the end of the list it reports
    // the end and returns false; the index stays at the end until the next Bind.
    bool Step() override;
    // On quit the end is reported once more.
    void OnQuit() override { Finish(); }

    // Runs the whole pipeline for one input file. True when the file counts as done: its output was written, or
    // the job would change nothing and writes nothing. outputPath receives the path used (empty when no path
    // could be built).
    bool ProcessFile(const char16_t* path, Container::cWideString& outputPath);
    // The output path of an input at the current index, by the job's folder and name rules; its folder is created
    // when missing. False, nothing created, when the rules reject the name.
    bool MakeOutputPath(const char16_t* path, Container::cWideString& outputPath);
    // Reports the end of the list to the sink.
    void Finish();

    uint32_t GetIndex() const { return m_index; }
    uint32_t GetCount() const { return uint32_t(m_paths.GetCount()); }
    // The job and scene copies of the run (the scene is null without one).
    const cBatchSettings& GetJob() const { return m_job; }
    const Quorvane::cQVScene* GetScene() const { return m_scene.get(); }

private:
    // The pipeline from the skip test on; may throw bad_alloc.
    bool ProcessLoaded(const char16_t* path, const Container::cWideString& outputPath);
    // The job would leave this input as it is when its output is the input itself.
    bool ChangesNothing() const;
    // The watermark road applies: the scene's root holds at least one object.
    bool HasWatermark() const;
    // Writes the picture to a temporary file beside the target and moves it over the target after a successful
    // save. False, with the target as it was and no temporary file left, on any failure.
    bool WriteSafely(const Painter::cPicture& picture, const Container::cWideString& target);
    // True when the path is the input of a file after the current one.
    bool IsLaterInput(const Container::cWideString& path) const;

    cBatchSettings m_job;
    std::unique_ptr<Quorvane::cQVScene> m_scene;
    Container::cStringList m_paths;
    // The last list position of every input path, by PathIdentityKey.
    std::unordered_map<std::u16string, uint32_t> m_lastPosition;
    uint32_t m_index = 0;
    cBatchResultSink* m_sink = nullptr;
    const PictureFile::cPictureFileFactory* m_factory = nullptr;
    PictureFile::cPictureFileFactory m_ownFactory;

    // Pictures kept from file to file, so that files of one size reuse their buffers: the decoded file, the same
    // in the working format, the crop, and the view that is written.
    Painter::cPicture m_loaded;
    Painter::cPicture m_work;
    Painter::cPicture m_cropped;
    Painter::cPicture m_output;
    // The picture of the image steps: a view of m_work until a step makes a new picture.
    Painter::cPicture m_steps;
};
