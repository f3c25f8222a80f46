#include "src/slideshow/BurnSlideShowDiscWriter.h"

#include "outside/burn/BurnUI.h"
#include "outside/burn/VideoDiscAuthoring.h"
#include "outside/burn/VideoDiscMenu.h"
#include "platform/core/FileSystem.h"
#include "src/base/PathParts.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/ExportProgressDlg.h"

using namespace OrvelAV;

namespace {

// The quality the disc's movie is rendered at (the movie export's).
constexpr int kRenderQuality = 4;

// The work folder of one write, removed with everything in it when the write ends.
class WorkFolder {
public:
    WorkFolder() : m_path(TempFolder::Instance().CreateSubFolder(TRUE)) {}
    ~WorkFolder()
    {
        if (!m_path.IsEmpty())
            TempFolder::DeleteFolder(m_path);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
};

// Renders the whole timeline into the movie; FALSE with the reason, or with none when cancelled.
BOOL RenderMovie(BurnUI& project, const CString& movie, CWnd* parent, CString& error)
{
    const BurnInfo& info = project.GetBurnInfo();
    BurnUI::ExportTemplatePtr found = project.GetMpegExportTemplate(info.GetDocSize(), nullptr);
    if (!found) {
        error = u"The disc cannot be written: the MPEG settings of its format are not installed.";
        return FALSE;
    }
    BurnUI::ExportFilePtr file =
        project.CreateMpegExportFile(found, movie, CTBase::FromMilliseconds(0), info.GetEndTime(), kRenderQuality);
    if (!file) {
        error = u"The disc cannot be written: its slideshows could not be prepared.";
        return FALSE;
    }
    SlideShowExportProgressDlg dialog(nullptr, file.get(), parent);
    dialog.DoModal();
    const int state = dialog.GetState();
    const int failure = file->GetError();
    project.ReleaseExportFile(file, true, true, true);
    if (state == CSimpleExportProgressDlg::StateComplete)
        return TRUE;
    if (state != CSimpleExportProgressDlg::StateCancelling)
        error = u"The disc cannot be written: " + OrvelAV::UI::ExportErrorMsg(failure);
    return FALSE;
}

// The menu page of the chapters' poster frames, read from the rendered movie.
VideoDiscAuthoring::MenuPage MenuOf(const BurnInfo& info, const CString& movie)
{
    std::vector<double> posterTimes;
    std::vector<CString> titles;
    for (const auto& point : info.GetChapterPoints()) {
        posterTimes.push_back(point->GetPosition().GetSeconds() + point->GetPosterFramePosition().GetSeconds());
        titles.push_back(point->GetText());
    }
    const CSize frame = DocSize::GetDim(info.GetDocSize());
    return VideoDiscMenu::BuildMenuPage(frame.cx, frame.cy, VideoDiscMenu::ReadPosterFrames(movie, posterTimes), titles);
}

} // namespace

std::vector<VideoDiscAuthoring::Chapter> BurnSlideShowDiscWriter::GetChapters(const BurnInfo& info)
{
    std::vector<VideoDiscAuthoring::Chapter> chapters;
    for (const auto& point : info.GetChapterPoints())
        chapters.push_back({point->GetPosition().GetSeconds(), point->GetText()});
    if (chapters.empty())
        chapters.push_back({0, CString()});
    return chapters;
}

CString BurnSlideShowDiscWriter::GetImageExtension(int docSize)
{
    return DocSize::IsDvd(docSize) ? CString(u"iso") : CString(u"bin");
}

BOOL BurnSlideShowDiscWriter::WriteImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error)
{
    error.Empty();
    const BurnInfo& info = project.GetBurnInfo();
    if (!DocSize::IsValid(info.GetDocSize()) || info.GetEndTime() <= CTBase::FromMilliseconds(0)) {
        error = u"The disc cannot be written: it holds no slideshow.";
        return FALSE;
    }
    // Asked before the movie is rendered, which takes a while.
    const CString folder = PathParts(imagePath).folder;
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        error = u"The disc image could not be made: the folder \"" + folder + u"\" does not exist.";
        return FALSE;
    }
    WorkFolder work;
    if (work.GetPath().IsEmpty()) {
        error = u"The disc cannot be written: no folder for its work could be made.";
        return FALSE;
    }
    const CString movie = work.GetPath() + u"disc.mpg";
    if (!RenderMovie(project, movie, parent, error))
        return FALSE;
    const std::vector<VideoDiscAuthoring::Chapter> chapters = GetChapters(info);
    const CString title = chapters.front().title;
    const int docSize = info.GetDocSize();
    BOOL made = FALSE;
    if (DocSize::IsDvd(docSize)) {
        const VideoDiscAuthoring::DiscFormat format{DocSize::IsPal(docSize), DocSize::IsWide(docSize)};
        made = VideoDiscAuthoring::MakeDvd(movie, chapters, MenuOf(info, movie), format, title, imagePath,
                                           work.GetPath(), error);
    } else {
        made = VideoDiscAuthoring::MakeVideoCd(movie, chapters, title, imagePath, work.GetPath(), error);
        if (made)
            project.AddCreatedFile(VideoDiscAuthoring::CuePathOf(imagePath));
    }
    if (made)
        project.AddCreatedFile(imagePath);
    return made;
}
