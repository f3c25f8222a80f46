/*
 * Fills a folder with what a Flash slideshow needs to play: the description, the movie, the slide
 * files and the music. WriteFlashSlideShowFolder writes the description first, then has the Add
 * functions collect source and target paths in two parallel lists and copies them in one shell
 * operation. The smaller functions also serve callers that fill a folder in their own way.
 */
#include "src/slideshow/FlashSlideShowFolder.h"

#include "outside/common/FileName.h"
#include "platform/core/PathNames.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/base/FileHelpers.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/TransformBlit.h"
#include "src/settings/SettingsText.h"
#include "src/settings/ShockPreset.h"

#include <fstream>

namespace {

constexpr const char16_t* LineEnd = u"\r\n";
// Several destinations, silent, no questions, no error window, no security attributes.
constexpr FILEOP_FLAGS FolderCopyFlags = 0xE15;

// Adds the separator when it is missing: "a" gives "a/", while "a/" and an empty path come back
// unchanged. Applying it twice does no harm, so a prefix can be passed on as a folder.
CString FolderPrefix(const CString& folder)
{
    return folder.IsEmpty() || folder[folder.GetLength() - 1] == u'/' ? folder : folder + u"/";
}

// A music value is looked up in the music folder only as a plain file name.
bool IsPlainFileName(const CString& name)
{
    return !name.IsEmpty() && name.Find(u'/') < 0 && name.Find(u'\\') < 0 && name != u"." && name != u"..";
}

} // namespace

// The reference count of the base class is not copied; it belongs to the object and not to its
// settings.
void ShockObject::Assign(const ShockObject& other)
{
    m_movie = other.m_movie;
    m_flashVar1 = other.m_flashVar1;
    m_scaleMode = other.m_scaleMode;
    m_quality = other.m_quality;
    m_align = other.m_align;
}

CString BuildFlashDescXml(const CStringArray& pictures, const CStringArray& thumbnails, const CString& presetText)
{
    CString text = CString(u"<?xml version=\"1.0\"?>") + LineEnd + u"<Slides>" + LineEnd;
    for (INT_PTR i = 0; i < pictures.GetSize() && i < thumbnails.GetSize(); ++i) {
        ImageFileInfo info;
        // The size is read from the picture file itself, so the file must exist at the given path
        // by now. An unreadable picture drops its whole slide, thumbnail included, which keeps the
        // remaining pairs matched.
        if (!GetImageFileInfo(pictures[i], info))
            continue;
        text.AppendFormat(u"<slideNode jpegURL=\"%s\" thumbURL=\"%s\" jpegWidth=\"%li\" jpegHeight=\"%li\"></slideNode>",
                          SettingsText::XmlEscape(PathFileName(pictures[i])).GetString(),
                          SettingsText::XmlEscape(PathFileName(thumbnails[i])).GetString(), static_cast<long>(info.width),
                          static_cast<long>(info.height));
        text += LineEnd;
    }
    text += CString(u"</Slides>") + LineEnd;
    return text + presetText;
}

BOOL WriteFlashDescFile(const CString& path, const CString& text)
{
    // Binary mode keeps the line ends as they are; in text mode Windows would write an extra
    // carriage return before each line feed.
    std::ofstream file(path.ToUtf8(), std::ios::binary | std::ios::trunc);
    if (!file)
        return FALSE;
    const std::string bytes = text.ToUtf8();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream is tested after closing, because buffered bytes may fail to reach the disk only
    // then.
    return file ? TRUE : FALSE;
}

// Cuts a square from the middle of the picture and scales it, so the thumbnail is filled without
// distortion. A source of 800 x 600 gives the square from x 100 to 700 at full height, and one
// thumbnail pixel then stands for 6 x 6 source pixels.
Kernel::CPtr<LtUserMemBitmap> MakeFlashThumbnail(const Kernel::CPtr<LtUserMemBitmap>& source)
{
    if (!source)
        return nullptr;
    const int depth = source->GetBitsPerPixel();
    if (depth != 24 && depth != 32)
        return nullptr;
    const CRect target(0, 0, FlashThumbnailSide, FlashThumbnailSide);
    Kernel::CPtr<LtUserMemBitmap> thumbnail(new LtUserMemBitmap);
    // The thumbnail takes the source's depth, colour order and orientation, so both sides suit the
    // copy routine picked below.
    if (!thumbnail->Create(target.Size(), depth, source->GetColourOrder(), source->GetViewPerspective()))
        return nullptr;
    const CRect whole(0, 0, source->GetWidth(), source->GetHeight());
    // The arguments are the reverse of the usual fit: the thumbnail's shape is fitted into the
    // picture, which yields the part to cut out.
    const CRect square = FitRectInRect(target, whole, TRUE);
    // From the thumbnail's pixels to the square's.
    const O2DLtGeneral toSource(target, square);
    const ShrinkFilterOptions filter(square, target);
    if (depth == 32)
        TransformCopy32(thumbnail.GetPtr(), target, source.GetPtr(), toSource, filter);
    else
        TransformCopy24(thumbnail.GetPtr(), target, source.GetPtr(), toSource, filter);
    return thumbnail;
}

CString FlashFolderDestination(const CString& folder, const CString& path)
{
    return FolderPrefix(folder) + PathFileName(path);
}

// Leaves both lists untouched when there is no music to add, so the show plays without it. A value
// of "waltz" adds "waltz.mp3" and the music player movie.
void AddFlashMusicCopies(const ShockPreset& show, const CString& folder, CStringArray& sources, CStringArray& targets)
{
    std::vector<ShockPresetCustomParam> music;
    show.FindParamsOfType(ShockParamMusic, music);
    CString value;
    // The name check comes before the value is joined to a path, as a value such as "../x" would
    // lead out of the music folder.
    if (music.size() != 1 || !music[0].GetMusic(value) || !IsPlainFileName(value))
        return;
    const CString musicFolder = FolderPrefix(ShockPreset::GetMusicFolder());
    const CString name = value + u".mp3";
    // With an empty music folder the joined path would be relative to the current directory, hence
    // the separate test. Checking that the file exists keeps a missing source out of the copy.
    if (ShockPreset::GetMusicFolder().IsEmpty() || !OCFileName::Exists(musicFolder + name))
        return;
    sources.Add(musicFolder + name);
    targets.Add(FolderPrefix(folder) + name);
    sources.Add(musicFolder + FlashMusicPlayerName);
    targets.Add(FolderPrefix(folder) + FlashMusicPlayerName);
}

// Three slides give seven pairs, or nine with music. Targets keep just the file name, so the slide
// files need names that differ from one another.
void AddFlashFolderCopies(const ShockPreset& show, const CString& folder, const std::vector<FlashSlideFiles>& slides,
                          CStringArray& sources, CStringArray& targets)
{
    const CString prefix = FolderPrefix(folder);
    for (const FlashSlideFiles& pair : slides) {
        sources.Add(pair.first);
        targets.Add(FlashFolderDestination(prefix, pair.first));
        sources.Add(pair.second);
        targets.Add(FlashFolderDestination(prefix, pair.second));
    }
    sources.Add(show.GetSwfPath());
    targets.Add(prefix + FlashMovieName);
    AddFlashMusicCopies(show, prefix, sources, targets);
}

// The pictures and thumbnails lists give the order of the slides, while copies gives the files to
// bring over; a file shown twice has to be copied once. On failure what was already written stays
// in the folder for the caller to remove.
Kernel::CPtr<ShockObject> WriteFlashSlideShowFolder(CWnd* owner, const CString& folder, const ShockPreset& show,
                                                    const CStringArray& pictures, const CStringArray& thumbnails,
                                                    const std::vector<FlashSlideFiles>& copies)
{
    CWaitCursor wait;
    const CString prefix = FolderPrefix(folder);
    // The description can be written before the copying because picture sizes are read from the
    // original paths and just the file names are stored.
    if (!WriteFlashDescFile(prefix + FlashDescName, BuildFlashDescXml(pictures, thumbnails, show.GetXmlWithParams())))
        return nullptr;
    CStringArray sources;
    CStringArray targets;
    AddFlashFolderCopies(show, prefix, copies, sources, targets);
    if (!ShellCopyFiles(owner != nullptr ? owner->GetSafeHwnd() : nullptr, sources, targets, FolderCopyFlags, FALSE,
                        FALSE))
        return nullptr;
    Kernel::CPtr<ShockObject> movie(new ShockObject);
    movie->SetMovie(prefix + FlashMovieName);
    movie->SetFlashVar1(FlashDescName);
    return movie;
}
