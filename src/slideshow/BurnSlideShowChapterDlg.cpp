/*
 * Opens the preview of a chapter: the project first lays out the timeline for the chapter's range,
 * then the engine is paused and moved to the dialog's position.
 */
#include "src/slideshow/BurnSlideShowChapterDlg.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/ProgramIcon.h"
#include "src/slideshow/BurnSlideShowUI.h"

BurnSlideShowChapterDlg::BurnSlideShowChapterDlg(BurnSlideShowUI* project, OrvelAV::CRenderEngine* engine)
    : ButtonFrameDlg(engine,
                     {IDB_CHAPTER_PLAY, IDB_CHAPTER_PAUSE, IDB_CHAPTER_STOP, IDB_CHAPTER_START, IDB_CHAPTER_END,
                      IDB_CHAPTER_CLOSE},
                     SIZE{16, 15}, BurnUI::Instance() != nullptr ? BurnUI::Instance()->GetMainWnd() : nullptr),
      m_project(project)
{
}

void BurnSlideShowChapterDlg::GetPlayRange(OrvelAV::CTPos& start, OrvelAV::CTPos& end) const
{
    start = m_start;
    end = m_end;
}

BOOL BurnSlideShowChapterDlg::OnInitDialog()
{
    Init(GetEngine());
    ButtonFrameDlg::OnInitDialog();
    SetProgramIcon(*this);
    OrvelAV::CTPos start, end;
    GetPlayRange(start, end);
    BurnUI* current = BurnUI::Instance();
    // Without a current BurnUI the preview falls back to the PAL video CD size.
    const int docSize = current != nullptr ? current->GetBurnInfo().GetDocSize() : DocSize::PalVcd;
    if (m_project != nullptr)
        m_project->PreviewChapter(start, end, docSize);
    // The seek has to follow PreviewChapter, since the position refers to the timeline laid out
    // there.
    if (OrvelAV::CRenderEngine* engine = GetEngine()) {
        engine->Pause();
        engine->Seek(GetPosition(), true);
    }
    return TRUE;
}
