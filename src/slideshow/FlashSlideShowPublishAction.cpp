/*
 * Turns prepared slides into a web folder. Output runs Publish and opens the page only when that
 * succeeds; Publish makes the folders, writes the slide list, fills the page template and last has
 * the shell copy the remaining files. The member m_error separates failures worth another try from
 * the others, and WantsSecondRun reads it afterwards. The free functions at the end need no action
 * object and can be called by themselves.
 */
#include "src/slideshow/FlashSlideShowPublishAction.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Window.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/DesktopWindow.h"
#include "platform/uihost/host/Shell.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/upload/UploadText.h"
#include "src/archive/PathHelpers.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/FlashSlideShow.h"
#include "src/slideshow/FlashSlideShowFolder.h"


namespace {

// Several destinations, silent, no questions, no error window, no security attributes.
constexpr FILEOP_FLAGS PublishCopyFlags = 0xE15;
constexpr const char16_t* SlidesPlaceholder = u"%slides%";

// Null while no document is open. The two path methods below then return empty strings, and an
// empty template path makes Publish fail without offering a retry.
const LocalMachine* Machine() { return g_pAlbumDoc ? g_pAlbumDoc->GetMachine() : nullptr; }

CString MetaContent()
{
    return LoadResString(IDS_REGISTRY_MAKER) + u" " + LoadResString(IDS_PRODUCT_NAME) + u" " + GetFileVersionString();
}

CString SlideImages(const CStringArray& pictures)
{
    CString images;
    // Only the file name goes into the address, encoded for a URL, because the page looks for the
    // pictures in the folder beside it, wherever the prepared files lie.
    for (INT_PTR i = 0; i < pictures.GetSize(); ++i)
        images += CString(u"<div class=\"slide\"><img src=\"") + FlashImagesFolder + u"/" +
                  UploadText::PercentEncode(PathFileName(pictures[i])) + u"\" alt=\"\"></div>\r\n";
    return images;
}

} // namespace

// Publish appends names directly to m_folder and so relies on the separator added here.
FlashSlideShowPublishAction::FlashSlideShowPublishAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                                         const CString& folder, const FlashSlideShow& show,
                                                         BOOL waitForIdleUi)
    : CreateFlashSlideShowFilesAction(ActionPublishFlashSlideShow, members, waitForIdleUi),
      m_show(new FlashSlideShow(&show)), m_folder(AddTrailingBackslash(folder))
{
}

FlashSlideShowPublishAction::~FlashSlideShowPublishAction() = default;

CString FlashSlideShowPublishAction::GetPageTemplatePath() const
{
    const LocalMachine* machine = Machine();
    return machine != nullptr ? machine->GetFlashHtml() : CString();
}

CString FlashSlideShowPublishAction::GetVersionScriptPath() const
{
    const LocalMachine* machine = Machine();
    return machine != nullptr ? machine->GetFlashJava() : CString();
}

BOOL FlashSlideShowPublishAction::Publish()
{
    // Each run starts with the flag clear, so a write error from the first run cannot raise the
    // question again after a second one succeeds.
    m_error = FALSE;
    const CString images = m_folder + FlashImagesFolder + u"/";
    const CString scripts = m_folder + FlashScriptsFolder + u"/";
    // Folders that are there already are fine.
    CreateDirectoryW(m_folder, nullptr);
    // CreateDirectoryW makes one level only, so m_folder has to exist before its two subfolders.
    CreateDirectoryW(m_folder + FlashScriptsFolder, nullptr);
    CreateDirectoryW(m_folder + FlashImagesFolder, nullptr);

    std::vector<const AlbumItem*> items;
    FlashPreparedFiles prepared;
    CollectSlides(items, prepared);
    CStringArray pictures;
    CStringArray thumbnails;
    std::vector<FlashSlideFiles> copies;
    // The three lists stay parallel: the same index in each belongs to the same slide.
    for (const auto& entry : prepared) {
        pictures.Add(entry.second.first);
        thumbnails.Add(entry.second.second);
        copies.push_back(entry.second);
    }
    // A write can fail for a passing reason, such as a full disk, so it sets the flag that offers
    // another try.
    if (!WriteFlashDescFile(images + FlashDescName,
                            BuildFlashDescXml(pictures, thumbnails, m_show->GetXmlWithParams()))) {
        m_error = TRUE;
        return FALSE;
    }
    // A template that is missing or broken is the installation's fault: trying again cannot help.
    CString templateText;
    CString page;
    if (!ReadFlashPageTemplate(GetPageTemplatePath(), templateText) ||
        !BuildFlashPublishPage(templateText, MetaContent(), pictures, page))
        return FALSE;
    if (!WriteFlashDescFile(m_folder + FlashPageName, page)) {
        m_error = TRUE;
        return FALSE;
    }
    // With several destinations, each source goes to the target at the same index. The two lists
    // must grow in step, or files would land under the wrong names.
    CStringArray sources;
    CStringArray targets;
    AddFlashFolderCopies(*m_show, images, copies, sources, targets);
    sources.Add(GetVersionScriptPath());
    targets.Add(scripts + FlashVersionScriptName);
    CWnd* main = AfxGetMainWnd();
    if (!ShellCopyFiles(main != nullptr ? main->GetSafeHwnd() : nullptr, sources, targets, PublishCopyFlags, FALSE,
                        FALSE)) {
        m_error = TRUE;
        return FALSE;
    }
    return TRUE;
}

BOOL FlashSlideShowPublishAction::Output()
{
    // The cancel check comes first, so a run cancelled by then touches no folder.
    if (IsCancelled() || !Publish())
        return FALSE;
    // SW_SHOWNA asks for the window to be shown without being activated.
    ShellExecute(GetDesktopWindow(), u"open", m_folder + FlashPageName, nullptr, nullptr, SW_SHOWNA);
    return TRUE;
}

BOOL FlashSlideShowPublishAction::WantsSecondRun()
{
    // The question appears only on the main thread, and only after a failed write or copy.
    if (!IsMainThread() || !m_error)
        return FALSE;
    return AfxMessageBox(IDS_PUBLISH_ERRORS_RETRY, MB_ICONWARNING | MB_YESNO) == IDYES ? TRUE : FALSE;
}

BOOL BuildFlashPublishPage(const CString& templateText, const CString& metaContent, const CStringArray& pictures,
                           CString& page)
{
    // The values are addresses relative to the page: the version script, for example, becomes
    // "lvscripts/jsFlashVer.js".
    const std::pair<const char16_t*, CString> placeholders[] = {
        {u"%metacontent%", metaContent},
        {u"%flashverscript%", CString(FlashScriptsFolder) + u"/" + FlashVersionScriptName},
        {u"%left%", u"0"},
        {u"%top%", u"0"},
        {u"%width%", u"800"},
        {u"%height%", u"600"},
        {u"%swfsrc%", CString(FlashImagesFolder) + u"/desc?flashvar1=" + FlashDescName},
        {u"%swfbase%", FlashImagesFolder},
        {u"%swfplay%", u"true"},
        {u"%swfloop%", u"true"},
        {u"%swfalign%", u"C"},
        {u"%swfscale%", u"ShowAll"},
        {u"%swfquality%", u"High"},
    };
    page = templateText;
    // Replace returns the number of replacements, so 0 means the template lacks the placeholder.
    // The page then holds partly filled text that the caller must not use.
    for (const auto& [placeholder, value] : placeholders)
        if (page.Replace(placeholder, value) == 0)
            return FALSE;
    // This comes last, so the inserted markup is not itself searched for the other placeholders.
    // The count is ignored because a template may do without this one.
    page.Replace(SlidesPlaceholder, SlideImages(pictures));
    return TRUE;
}

BOOL ReadFlashPageTemplate(const CString& path, CString& text)
{
    text.Empty();
    if (path.IsEmpty())
        return FALSE;
    std::string bytes;
    // Asking for one byte more than the limit tells a file of exactly MaxTemplateBytes, which
    // passes, from a longer one, which is refused without being read in full.
    if (!RegularFile::ReadStart(path.ToUtf8(), static_cast<std::size_t>(ShockPreset::MaxTemplateBytes) + 1, bytes)
        || bytes.size() > static_cast<std::size_t>(ShockPreset::MaxTemplateBytes))
        return FALSE;
    text = CString::FromUtf8(bytes);
    return TRUE;
}

BOOL FolderHasFiles(const CString& folder)
{
    CFileFind find;
    // FindNextFile has to be called before an entry can be examined, and it returns whether more
    // follow. The last entry is thus still checked in the pass that sets more to FALSE.
    BOOL more = find.FindFile(AddTrailingBackslash(folder) + u"*.*");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots() && !find.IsDirectory())
            return TRUE;
    }
    return FALSE;
}

BOOL IsPublishFolderUsed(const CString& folder)
{
    const CString prefix = AddTrailingBackslash(folder);
    if (PathFileExists(prefix + FlashPageName))
        return TRUE;
    // Subfolders that are absent or empty do not count as used, nor do those holding only further
    // folders.
    return FolderHasFiles(prefix + FlashImagesFolder) || FolderHasFiles(prefix + FlashScriptsFolder) ? TRUE : FALSE;
}
