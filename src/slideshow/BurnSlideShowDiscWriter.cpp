/*
 * Turns a slideshow project into a DVD or video CD, as an image file or on a disc. Each write from
 * the project first runs its cheap checks, then makes a work folder, renders the timeline to one
 * MPEG movie there, authors the disc from it and, for a real disc, hands the result to the modal
 * wizard. Writing from an existing image skips the rendering. The steps are chained so that the
 * first failure stops the rest and its reason stays in the error text; a cancelled rendering gives
 * FALSE with that text empty.
 */
#include "src/slideshow/BurnSlideShowDiscWriter.h"

#include "outside/burn/BuildManager.h"
#include "outside/burn/BurnUI.h"
#include "outside/burn/CueImageWriter.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "outside/burn/PropSheetWriteToDisc.h"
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
    // The path stays empty when there is no run folder, which IsReady reports to the caller.
    WorkFolder() : m_path(TempFolder::Instance().CreateSubFolder(TRUE)) {}
    ~WorkFolder()
    {
        if (!m_path.IsEmpty())
            TempFolder::DeleteFolder(m_path);
    }
    // A copy would delete the same folder a second time, and while the other object still uses it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const CString& GetPath() const { return m_path; }
    // FALSE, with the reason, when no folder could be made.
    BOOL IsReady(CString& error) const
    {
        if (m_path.IsEmpty())
            error = u"The disc cannot be written: no folder for its work could be made.";
        return m_path.IsEmpty() ? FALSE : TRUE;
    }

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
    // The modal dialog runs the export, so its state is final once DoModal has returned.
    SlideShowExportProgressDlg dialog(nullptr, file.get(), parent);
    dialog.DoModal();
    // The state and the error code are taken before ReleaseExportFile gives up the file they
    // belong to.
    const int state = dialog.GetState();
    const int failure = file->GetError();
    project.ReleaseExportFile(file, true, true, true);
    if (state == CSimpleExportProgressDlg::StateComplete)
        return TRUE;
    // A cancelled export leaves the text as it was; the public write methods emptied it at their
    // start, so an empty text tells a cancellation from a failure.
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
        // The poster frame's position counts from the chapter's start, the movie's from its
        // beginning: a chapter at 60 s with its poster at 2.5 s is read at 62.5 s. Times and
        // titles are filled in step, so equal indexes belong to the same chapter.
        posterTimes.push_back(point->GetPosition().GetSeconds() + point->GetPosterFramePosition().GetSeconds());
        titles.push_back(point->GetText());
    }
    const CSize frame = DocSize::GetDim(info.GetDocSize());
    return VideoDiscMenu::BuildMenuPage(frame.cx, frame.cy, VideoDiscMenu::ReadPosterFrames(movie, posterTimes), titles);
}

// The checks every write begins with, before the movie is rendered, which takes a while.
BOOL CanWrite(const BurnInfo& info, CString& error)
{
    if (!DocSize::IsValid(info.GetDocSize()) || info.GetEndTime() <= CTBase::FromMilliseconds(0)) {
        error = u"The disc cannot be written: it holds no slideshow.";
        return FALSE;
    }
    return TRUE;
}

// A video CD is authored by vcdimager's program; without it the user learns so before any
// rendering, not once the movie is made.
BOOL CanAuthor(const BurnInfo& info, CString& error)
{
    // For a DVD the left side already decides, so CanMakeVideoCd is not asked and cannot put a
    // reason into error.
    return DocSize::IsDvd(info.GetDocSize()) || VideoDiscAuthoring::CanMakeVideoCd(error) ? TRUE : FALSE;
}

// A video CD goes onto its disc by cdrdao; without it the user learns so before any rendering,
// not at the wizard's end.
BOOL CanWriteVideoCd(CString& error)
{
    if (OrvelBurnAS::CueImageWriter::IsInstalled())
        return TRUE;
    error = OrvelBurnAS::CueImageWriter::NotInstalledMessage();
    return FALSE;
}

BOOL FolderExists(const CString& folder)
{
    // An empty folder counts as missing, so an image path without a folder part is refused by
    // WriteImage.
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

void BurnSlideShowDiscWriter::Install()
{
    // The static object lives until the program ends, so the pointer handed to Set stays valid; a
    // second call registers the same writer again.
    static BurnSlideShowDiscWriter writer;
    BurnDiscWriter::Set(&writer);
}

std::vector<VideoDiscAuthoring::Chapter> BurnSlideShowDiscWriter::GetChapters(const BurnInfo& info)
{
    std::vector<VideoDiscAuthoring::Chapter> chapters;
    for (const auto& point : info.GetChapterPoints())
        chapters.push_back({point->GetPosition().GetSeconds(), point->GetText()});
    // Callers take the disc's title from front(), so the list must never be empty. A project
    // without chapter points gets one untitled chapter at 0 s.
    if (chapters.empty())
        chapters.push_back({0, CString()});
    return chapters;
}

CString BurnSlideShowDiscWriter::GetImageExtension(int docSize) const
{
    return DocSize::IsDvd(docSize) ? CString(u"iso") : CString(u"bin");
}

BOOL BurnSlideShowDiscWriter::WriteImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error)
{
    error.Empty();
    const BurnInfo& info = project.GetBurnInfo();
    if (!CanWrite(info, error) || !CanAuthor(info, error))
        return FALSE;
    // The target folder is checked before the rendering, so a wrong path does not cost the user
    // the whole export.
    const CString folder = PathParts(imagePath).folder;
    if (!FolderExists(folder)) {
        error = u"The disc image could not be made: the folder \"" + folder + u"\" does not exist.";
        return FALSE;
    }
    // The destructor removes the folder on every way out below, so the finished image has to go to
    // imagePath and not into the work folder.
    WorkFolder work;
    if (!work.IsReady(error))
        return FALSE;
    const std::vector<VideoDiscAuthoring::Chapter> chapters = GetChapters(info);
    const CString title = chapters.front().title;
    BOOL made = FALSE;
    if (DocSize::IsDvd(info.GetDocSize())) {
        CString dvdFolder;
        // The image is made only when the DVD folder was authored; otherwise error keeps the
        // reason from the earlier step.
        made = MakeDvdFolder(project, work.GetPath(), parent, dvdFolder, error) &&
               VideoDiscAuthoring::MakeDvdImage(dvdFolder, title, imagePath, work.GetPath(), error);
    } else {
        const CString movie = work.GetPath() + u"disc.mpg";
        made = RenderMovie(project, movie, parent, error) &&
               VideoDiscAuthoring::MakeVideoCd(movie, chapters, title, imagePath, work.GetPath(), error);
        // A video CD image is two files, so its CUE file is recorded as well as the image itself
        // below.
        if (made)
            project.AddCreatedFile(VideoDiscAuthoring::CuePathOf(imagePath));
    }
    if (made)
        project.AddCreatedFile(imagePath);
    return made;
}

BOOL BurnSlideShowDiscWriter::MakeDvdFolder(BurnUI& project, const CString& work, CWnd* parent, CString& dvdFolder,
                                            CString& error)
{
    const BurnInfo& info = project.GetBurnInfo();
    const CString movie = work + u"disc.mpg";
    // The movie must be complete before MenuOf is called, which reads the poster frames out of it.
    if (!RenderMovie(project, movie, parent, error))
        return FALSE;
    const int docSize = info.GetDocSize();
    const VideoDiscAuthoring::DiscFormat format{DocSize::IsPal(docSize), DocSize::IsWide(docSize)};
    return VideoDiscAuthoring::MakeDvdFolder(movie, GetChapters(info), MenuOf(info, movie), format, work, dvdFolder,
                                             error);
}

BOOL BurnSlideShowDiscWriter::WriteDisc(BurnUI& project, CWnd* parent, CString& error)
{
    error.Empty();
    const BurnInfo& info = project.GetBurnInfo();
    // A video CD needs both a program to write it and one to author it; a DVD passes both tests
    // without either being looked for.
    if (!CanWrite(info, error) || (!DocSize::IsDvd(info.GetDocSize()) && !CanWriteVideoCd(error)) ||
        !CanAuthor(info, error))
        return FALSE;
    WorkFolder work;
    if (!work.IsReady(error))
        return FALSE;
    const std::vector<VideoDiscAuthoring::Chapter> chapters = GetChapters(info);
    const CString title = chapters.front().title;
    const auto help = [&project] { project.ShowHelp(BurnUI::kWriteDiscHelpContext); };
    if (!DocSize::IsDvd(info.GetDocSize())) {
        const CString movie = work.GetPath() + u"disc.mpg";
        const CString bin = work.GetPath() + u"disc.bin";
        // The image is only an intermediate file here. The work folder outlives the modal wizard,
        // so the image stays on disk until the writing has ended.
        return RenderMovie(project, movie, parent, error) &&
               VideoDiscAuthoring::MakeVideoCd(movie, chapters, title, bin, work.GetPath(), error) &&
               WriteCueImage(VideoDiscAuthoring::CuePathOf(bin), title, help);
    }
    CString dvdFolder;
    return MakeDvdFolder(project, work.GetPath(), parent, dvdFolder, error) &&
           WriteFolder(dvdFolder, title, help, error);
}

BOOL BurnSlideShowDiscWriter::WriteDiscFromImage(BurnUI& project, const CString& imagePath, CWnd*, CString& error)
{
    error.Empty();
    const CString extension = PathParts(imagePath).extension;
    const auto help = [&project] { project.ShowHelp(BurnUI::kWriteFromImageHelpContext); };
    // The extension alone, in any letter case, decides how the image is treated; its content is
    // not examined here.
    if (extension.CompareNoCase(u".bin") == 0) {
        if (!CanWriteVideoCd(error))
            return FALSE;
        // Only the CUE file is given to the wizard, so it is looked for before the wizard opens.
        const CString cue = VideoDiscAuthoring::CuePathOf(imagePath);
        if (GetFileAttributes(cue) == INVALID_FILE_ATTRIBUTES) {
            error = u"The video CD image cannot be written: its CUE file \"" + PathFileName(cue) +
                    u"\" is not beside it.";
            return FALSE;
        }
        return WriteCueImage(cue, PathParts(imagePath).name, help);
    }
    if (extension.CompareNoCase(u".iso") != 0) {
        error = u"Only video CD images (.bin, with their .cue) and DVD images (.iso) can be written onto a disc.";
        return FALSE;
    }
    WorkFolder work;
    if (!work.IsReady(error))
        return FALSE;
    // The DVD image is written as files, so it is unpacked first, into a sub-folder that goes away
    // with the work folder.
    const CString folder = work.GetPath() + u"image";
    return VideoDiscAuthoring::UnpackDvdImage(imagePath, folder, error) &&
           WriteFolder(folder, PathParts(imagePath).name, help, error);
}

BOOL BurnSlideShowDiscWriter::WriteFolder(const CString& dvdFolder, const CString& title,
                                          const std::function<void()>& help, CString& error)
{
    OrvelBurnAS::CBuildManager<OrvelBurnAS::CLibburnBurningEngine> manager(nullptr);
    // The manager gets just the address of the store, which therefore has to live until the wizard
    // has closed.
    OrvelBurnAS::CDataStore store;
    VideoDiscAuthoring::MapDvdFolder(dvdFolder, store);
    if (store.GetCount() == 0) {
        error = u"The disc cannot be written: the DVD holds no files.";
        return FALSE;
    }
    manager.SetWritingDataStore(&store);
    // From here on error is not touched, so a FALSE from the wizard comes without a reason from
    // this class.
    return RunWriteWizard(manager, title, help);
}

BOOL BurnSlideShowDiscWriter::WriteCueImage(const CString& cuePath, const CString& title,
                                            const std::function<void()>& help)
{
    OrvelBurnAS::CBuildManager<OrvelBurnAS::CLibburnBurningEngine> manager(nullptr);
    manager.SetWritingCueImage(cuePath);
    return RunWriteWizard(manager, title, help);
}

BOOL BurnSlideShowDiscWriter::RunWriteWizard(OrvelBurnAS::CBuildManagerBase& manager, const CString& title,
                                             const std::function<void()>& help)
{
    OrvelBurnAS::CPropSheetWriteToDisc wizard(&manager, 1, VideoDiscAuthoring::VolumeIdOf(title), 0, nullptr);
    wizard.SetHelp(help);
    RunWizard(wizard);
    // Any status other than success, a wizard closed without writing included, gives FALSE.
    return wizard.GetWriteStatus() == OrvelBurnAS::WriteStatusSucceeded ? TRUE : FALSE;
}

// RunWriteWizard reads the write status as soon as this returns, so an override must not return
// before the wizard is done.
void BurnSlideShowDiscWriter::RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard) { wizard.DoModal(); }
