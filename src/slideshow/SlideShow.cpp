/*
 * Keeps a slideshow's settings as plain values and moves them between objects and archives. Reset
 * sets the defaults and is the first step of both Set and loading, so whatever is not supplied
 * afterwards keeps its default. CopyFrom does the copying for the copy constructor as well.
 * Serialize writes the fields in one fixed order; loading reads the later additions only from
 * records new enough to hold them and converts old transition numbers.
 */
#include "src/slideshow/SlideShow.h"

#include "outside/common/SerializeSchema.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"

IMPLEMENT_SERIAL(SlideShow, CObject, VERSIONABLE_SCHEMA | 6)

namespace {

// Has to equal the number in IMPLEMENT_SERIAL above. A field added to Serialize needs both raised,
// its place at the end of the record and a schema test of its own on loading.
constexpr UINT kSchema = 6;

// Type numbers of the file types a slideshow cannot show.
constexpr int kImageFileType = 5;
constexpr int kRawFileType = 16;
constexpr int kJ2kFileType = 17;

} // namespace

SlideShow::SlideShow() : m_title(LoadResString(IDS_MY_SLIDESHOW)) {}

// The bases are default-constructed on purpose: the copy starts with a reference count of its own
// instead of taking over the source's.
SlideShow::SlideShow(const SlideShow& other) : CObject(), RefCount() { CopyFrom(other); }

SlideShow::~SlideShow() { Reset(); }

// These values repeat the member initialisers in the class, so a default changed in one place has
// to change in the other too.
void SlideShow::Reset()
{
    m_chapterProgress = 0;
    m_posterFramePosition = OrvelAV::CTPos();
    m_files.RemoveAll();
    m_stretchToFit = FALSE;
    m_slideDuration = 5;
    m_transitionType = 1;
    m_transitionDuration = 1;
    m_playSlideAudio = TRUE;
    m_backgroundAudio = FALSE;
    m_backgroundAudioFile.Empty();
    m_pauseOnStart = FALSE;
    m_repeat = FALSE;
    m_title = LoadResString(IDS_MY_SLIDESHOW);
}

// The arguments are references and Reset runs before they are read, so they must not be this
// object's own title, audio file or position: those would already be back at their defaults.
// Numbers are stored as given, without a range check, and the result is TRUE in every case.
BOOL SlideShow::Set(const CString& title, const CStringArray& files, BOOL stretchToFit, int slideDuration,
                    int transitionType, int transitionDuration, BOOL playSlideAudio, BOOL backgroundAudio,
                    const CString& backgroundAudioFile, BOOL pauseOnStart, BOOL repeat,
                    const OrvelAV::CTPos& posterFramePosition, int chapterProgress)
{
    Reset();
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        m_files.Add(files[i]);
    m_title = title;
    m_stretchToFit = stretchToFit;
    m_slideDuration = slideDuration;
    m_transitionType = transitionType;
    m_transitionDuration = transitionDuration;
    m_playSlideAudio = playSlideAudio;
    m_backgroundAudio = backgroundAudio;
    m_backgroundAudioFile = backgroundAudioFile;
    m_pauseOnStart = pauseOnStart;
    m_repeat = repeat;
    m_posterFramePosition = posterFramePosition;
    m_chapterProgress = chapterProgress;
    return TRUE;
}

SlideShow& SlideShow::CopyFrom(const SlideShow& other)
{
    // Without this test a copy onto itself would empty the file list below and then find nothing
    // left to copy.
    if (&other == this)
        return *this;
    m_chapterProgress = other.m_chapterProgress;
    m_posterFramePosition = other.m_posterFramePosition;
    m_title = other.m_title;
    m_files.RemoveAll();
    for (INT_PTR i = 0; i < other.m_files.GetSize(); ++i)
        m_files.Add(other.m_files[i]);
    m_stretchToFit = other.m_stretchToFit;
    m_slideDuration = other.m_slideDuration;
    m_transitionType = other.m_transitionType;
    m_transitionDuration = other.m_transitionDuration;
    m_playSlideAudio = other.m_playSlideAudio;
    m_backgroundAudio = other.m_backgroundAudio;
    m_backgroundAudioFile = other.m_backgroundAudioFile;
    m_pauseOnStart = other.m_pauseOnStart;
    m_repeat = other.m_repeat;
    return *this;
}

// Replaces whatever the caller's array held and returns the number of paths now in it.
int SlideShow::GetFiles(CStringArray& files) const
{
    files.RemoveAll();
    for (INT_PTR i = 0; i < m_files.GetSize(); ++i)
        files.Add(m_files[i]);
    return GetFileCount();
}

BOOL SlideShow::GetFile(int index, CString& path) const
{
    path.Empty();
    if (index < 0 || index >= GetFileCount())
        return FALSE;
    path = m_files[index];
    return TRUE;
}

// One transition fewer than there are slides: 3 slides of 5 seconds with 1-second transitions give
// 3 * 5 + 2 * 1 = 17, and a single slide gives just 5. The count is the caller's and is not
// compared with the file list.
int SlideShow::GetTotalDuration(int count) const
{
    if (count <= 0)
        return 0;
    return count * m_slideDuration + (count - 1) * m_transitionDuration;
}

BOOL SlideShow::CanShowItem(const AlbumItemStatus& status)
{
    FileType* type = FileType::CreateForFile(status.GetFileInfoCode());
    if (!type)
        return FALSE;
    // The number is taken before Release, because the type object may no longer exist after it.
    const int number = type->GetTypeNumber();
    type->Release();
    if (number == kImageFileType || number == kJ2kFileType || number == kRawFileType)
        return FALSE;
    // The kind is tested as a set of bits, so an item with the project bit is refused whatever
    // other bits it carries.
    return (status.GetKind() & AlbumItemKind::Project) == 0;
}

void SlideShow::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, kSchema);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_files.GetSize());
        for (INT_PTR i = 0; i < m_files.GetSize(); ++i)
            ar << m_files[i];
        // This order is the record's format and the reads below must follow it. The last three
        // values come at the end because records older than schemas 4, 5 and 6 lack them.
        ar << m_stretchToFit << m_slideDuration << m_transitionType << m_transitionDuration << m_playSlideAudio
           << m_backgroundAudio << m_backgroundAudioFile << m_pauseOnStart << m_repeat << m_title
           << m_posterFramePosition << m_chapterProgress;
        return;
    }
    // Clears the old list and gives fields missing from an older record their defaults: a schema 3
    // record leaves the standard title, the default poster position and a chapter progress of 0.
    Reset();
    int count = 0;
    ar >> count;
    // Paths are appended as they are read: a count larger than the record ends in the archive's
    // end-of-file exception before anything of that size is made.
    for (int i = 0; i < count; ++i) {
        CString path;
        ar >> path;
        m_files.Add(path);
    }
    ar >> m_stretchToFit >> m_slideDuration >> m_transitionType >> m_transitionDuration >> m_playSlideAudio >>
        m_backgroundAudio >> m_backgroundAudioFile >> m_pauseOnStart >> m_repeat;
    // Schema 1 numbered the transitions one lower, so a stored 0 becomes 1.
    if (schema < 2)
        ++m_transitionType;
    // Has to come after the shift above, as it tests the newer numbering: a 3 from schema 1
    // becomes 4 there and 1 here, just like a 4 from schema 2.
    if (schema < 3 && m_transitionType == 4)
        m_transitionType = 1;
    if (schema >= 4)
        ar >> m_title;
    if (schema >= 5)
        ar >> m_posterFramePosition;
    if (schema >= 6)
        ar >> m_chapterProgress;
}
