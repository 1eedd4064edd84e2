#pragma once
// The before/after preview beside the wizard: the preview source in the upper view, the same picture processed by
// the job (resized and turned, filtered, under the watermark and cropped) in the lower one, each above a caption
// with its file name; below them the options, help, previous and next buttons. The main window has the pictures made
// on its preview refresher's thread and hands them here when they arrive; the views take them without a copy.
#include <cstdint>
#include <memory>
#include "app/PreviewView_win.h"
#include "app/RenderedDialog_win.h"
#include "base/WideString.h"
#include "painter/Picture.h"
#include "painter/PictureList.h"
#include "window/Button_win.h"
#include "window/Static_win.h"

class cBatchSettings;
class cPreviewRefresher;
namespace Window {
class cListBox;
}
namespace Quorvane {
class cQVScene;
}

class cPreview : public cRenderedDialog {
public:
    cPreview();
    ~cPreview() override;

    // The job and the watermark the refresh runs (not owned); set before the window is created.
    void SetJob(cBatchSettings* job) { m_job = job; }
    void SetWatermark(const Quorvane::cQVScene* watermark) { m_watermark = watermark; }
    // Frees the pictures the views let go of off this thread (not owned; null: they are freed here).
    void SetRefresher(cPreviewRefresher* refresher) { m_refresher = refresher; }

    // The before view shows a copy of the picture, drawn again, then Refresh (on this thread: for tests that compare
    // with the refresher's results).
    void SetSource(const Painter::cPicture& picture);
    // Both views emptied (no picture, scroll 0), then Refresh.
    void ClearSource();
    // A new source is on its way: both views emptied (no picture, scroll 0) and drawn again, nothing else.
    void BeginSource();
    // A new source has arrived: it becomes the shared source (null: none could be read) and the before view takes
    // the pixels of before without a copy (before ends empty), with its picture of its own size made for it (empty:
    // the view makes its own).
    void TakeSource(std::shared_ptr<const Painter::cPicture> source, Painter::cPicture& before,
                    Window::cViewPicture& beforeView);
    // The source processed by the job again, on this thread: the after view shows the result, cut to the job's crop
    // when the crop lies inside it. Without a source the after view keeps its picture. Nothing while there is no
    // window.
    void Refresh();
    // The after view takes a refresh's result (picture ends empty) without a copy.
    void ShowProcessed(Painter::cPicture& picture);
    // The same with the after view's picture of its own size made for it (empty: the view makes its own).
    void ShowProcessed(Painter::cPicture& picture, Window::cViewPicture& view);
    // The source as a picture that is never changed (a new source is a new picture), for refreshes on another
    // thread; null while the before view shows no picture.
    std::shared_ptr<const Painter::cPicture> GetSharedSource() const;
    // The two captions: the source's path and the example output name.
    void SetNames(const char16_t* sourceName, const char16_t* outputName);

    // Creates the views, linked both ways, the hidden title, the captions and the four buttons.
    bool OnInitDialog() override;
    // The dialog's texts, then "<" and ">" again on the arrow buttons.
    void Retranslate() override;
    // Options and help as the main window runs them; previous and next step the source along the file list.
    // Other notifications than a click go to the dialog.
    bool OnCommand(int32_t id, int32_t code, Window::cWindow* sender) override;
    void RecalcLayout() override;
    // The face colour and the separator along the top of the button row.
    bool RenderClient(GDI::cPictureDC& target) override;

    cPreviewView& GetBeforeView() { return m_before; }
    cPreviewView& GetAfterView() { return m_after; }
    // What the after view shows: the processed picture, cut to the crop.
    const Painter::cPicture& GetProcessed() const { return m_after.GetPicture(); }
    Window::cStatic& GetBeforeCaption() { return m_beforeCaption; }
    Window::cStatic& GetAfterCaption() { return m_afterCaption; }
    Window::cStatic& GetTitle() { return m_title; }
    // The options, help, previous and next buttons by index.
    Window::cButton& GetButton(int32_t index) { return m_buttons[index]; }

private:
    // A static child with the extended style, bound to the object.
    // The view takes the picture without a copy; the one it showed goes to the refresher to be freed.
    void Give(cPreviewView& view, Painter::cPicture& picture, Window::cViewPicture& viewPicture);
    bool CreateStatic(Window::cStatic& object, uint32_t exStyle, uint32_t style, const char16_t* text);

    cPreviewView m_before;
    cPreviewView m_after;
    // The same pixels as the before view's picture.
    std::shared_ptr<const Painter::cPicture> m_sharedSource;
    Window::cStatic m_title;
    Window::cStatic m_beforeCaption;
    Window::cStatic m_afterCaption;
    Window::cButton m_buttons[4];
    Painter::cPictureList m_buttonPictures;
    cBatchSettings* m_job = nullptr;
    const Quorvane::cQVScene* m_watermark = nullptr;
    cPreviewRefresher* m_refresher = nullptr;
};

// Selects the row after (direction > 0) or before (direction < 0) the row of the source path in the list, as a click
// would, so that the list tells its page; false, nothing selected, at either end or when the source is not listed.
bool SelectNeighbourRow(Window::cListBox& list, const char16_t* source, int32_t direction);
