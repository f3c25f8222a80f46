/*
 * Each command reads a smart tag's current settings when it is constructed and keeps the wanted
 * ones beside them, so doing, undoing and redoing come down to one Apply call whose flag picks the
 * set. The base class fixes the order: the document command's own step, then Apply in the derived
 * class, then a hint that carries the tag to the tag and album views. Construction leaves the
 * tag's settings alone; they change when Do runs. With a null tag the settings step is skipped,
 * but the hint still goes out.
 */
#include "src/tags/SmartTagCommands.h"

#include "src/document/Hint.h"
#include "src/tags/TagHints.h"

// The second name is the runtime base class and has to agree with the C++ base, so that a runtime
// type check can climb from a settings command to CmdItemSmartTag.
IMPLEMENT_DYNAMIC(CmdItemSmartTag, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdItemDateTag, CmdItemSmartTag)
IMPLEMENT_DYNAMIC(CmdItemFileTag, CmdItemSmartTag)
IMPLEMENT_DYNAMIC(CmdItemImportSessionTag, CmdItemSmartTag)
IMPLEMENT_DYNAMIC(CmdItemMediaTypeTag, CmdItemSmartTag)
IMPLEMENT_DYNAMIC(CmdItemRatingTag, CmdItemSmartTag)
IMPLEMENT_DYNAMIC(CmdItemTextTag, CmdItemSmartTag)

namespace {

} // namespace

CmdItemSmartTag::CmdItemSmartTag(UINT undoTextId, BOOL modifiesDocument, SmartTag* tag, int hintId)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_tag(tag), m_hintId(hintId)
{
}

CmdItemSmartTag::~CmdItemSmartTag() = default;

// Settings are applied before the broadcast, so a view that filters again on the hint already
// finds the new ones in the tag.
void CmdItemSmartTag::Do()
{
    CmdAlbumDocument::Do();
    // This test also covers the derived classes: their typed pointer comes from the same
    // constructor argument, so it is null when m_tag is, and their Apply methods use it unchecked.
    if (m_tag)
        Apply(TRUE);
    Broadcast(HintStepDo);
}

// Puts back the settings read at construction, not those found now. Any change made to the tag
// outside the history after that moment is overwritten here.
void CmdItemSmartTag::Undo()
{
    CmdAlbumDocument::Undo();
    if (m_tag)
        Apply(FALSE);
    Broadcast(HintStepUndo);
}

void CmdItemSmartTag::Redo()
{
    CmdAlbumDocument::Redo();
    if (m_tag)
        Apply(TRUE);
    Broadcast(HintStepRedo);
}

// The hint id says which kind of tag changed and the step whether this is a do, undo or redo, so
// receivers need no access to the command.
void CmdItemSmartTag::Broadcast(int step)
{
    ItemTagHint hint(m_hintId, step, HintReceiverTags | HintReceiverAlbumView, HintModesPhotowell);
    // Without a tag the hint's list holds one null entry instead of being empty.
    hint.SetTag(m_tag);
    BroadcastToAlbum(hint);
}

// The old settings are read here and not in Do, so the command should be built just before it is
// run.
CmdItemDateTag::CmdItemDateTag(UINT undoTextId, BOOL modifiesDocument, SmartDateTag* tag,
                               const std::array<SmartDateSettings, 4>& settings)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintDateTag), m_dateTag(tag)
{
    for (int category = 0; category < 4; ++category) {
        m_new[category].unit = settings[category].unit;
        m_new[category].count = settings[category].count;
        m_new[category].range.Copy(settings[category].range);
        m_new[category].useRange = settings[category].useRange;
        m_new[category].enabled = settings[category].enabled;
        // Without a tag the old set keeps its struct defaults; they are not applied, because the
        // base class then skips Apply.
        if (!tag)
            continue;
        SmartDateSettings& old = m_old[category];
        tag->GetPeriod(category, old.unit, old.count);
        tag->GetRange(category, old.range);
        old.useRange = tag->GetUseRange(category);
        old.enabled = tag->IsEnabled(category);
    }
}

// Writes one property to all four categories before going on to the next, instead of finishing
// category by category.
void CmdItemDateTag::Apply(BOOL newSettings)
{
    const std::array<SmartDateSettings, 4>& settings = newSettings ? m_new : m_old;
    // These constants double as array indexes, so this list sets the sequence of the calls and not
    // which settings a category gets.
    constexpr std::array<int, 4> order = {Taken, Created, Modified, Added};
    for (int category : order)
        m_dateTag->SetPeriod(category, settings[category].unit, settings[category].count);
    for (int category : order)
        m_dateTag->SetRange(category, settings[category].range);
    for (int category : order)
        m_dateTag->SetUseRange(category, settings[category].useRange);
    // Enabling comes last, so a category that these settings switch on already has its period,
    // range and range flag.
    for (int category : order)
        m_dateTag->SetEnabled(category, settings[category].enabled);
}

CmdItemFileTag::CmdItemFileTag(UINT undoTextId, BOOL modifiesDocument, SmartFileTag* tag, const Range& width,
                               const Range& height, const Range& bitDepth, const Range& resolution,
                               const Range& fileSize)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintFileTag), m_fileTag(tag)
{
    // The slot numbers 0 to 4 stand for width, height, bit depth, resolution and file size. The
    // two copies here and the setters in Apply rely on the same numbering, so change them
    // together.
    m_new[0].Copy(width);
    m_new[1].Copy(height);
    m_new[2].Copy(bitDepth);
    m_new[3].Copy(resolution);
    m_new[4].Copy(fileSize);
    if (!tag)
        return;
    m_old[0].Copy(tag->GetWidthRange());
    m_old[1].Copy(tag->GetHeightRange());
    m_old[2].Copy(tag->GetBitDepthRange());
    m_old[3].Copy(tag->GetResolutionRange());
    m_old[4].Copy(tag->GetFileSizeRange());
}

void CmdItemFileTag::Apply(BOOL newSettings)
{
    const std::array<Range, 5>& ranges = newSettings ? m_new : m_old;
    m_fileTag->SetWidthRange(ranges[0]);
    m_fileTag->SetHeightRange(ranges[1]);
    m_fileTag->SetBitDepthRange(ranges[2]);
    m_fileTag->SetResolutionRange(ranges[3]);
    m_fileTag->SetFileSizeRange(ranges[4]);
}

CmdItemImportSessionTag::CmdItemImportSessionTag(UINT undoTextId, BOOL modifiesDocument, SmartImportSessionTag* tag,
                                                 const CArray<GUID>& sessionIds)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintImportSessionTag), m_sessionTag(tag)
{
    m_new.Copy(sessionIds);
    // The tag fills m_old itself; without a tag the array stays empty.
    if (tag)
        tag->GetSessionIds(m_old);
}

void CmdItemImportSessionTag::Apply(BOOL newSettings)
{
    // Both choices are members of the same type, so the conditional picks one of the arrays
    // without building a temporary.
    m_sessionTag->SetSessionIds(newSettings ? m_new : m_old);
}

CmdItemMediaTypeTag::CmdItemMediaTypeTag(UINT undoTextId, BOOL modifiesDocument, SmartMediaTypeTag* tag,
                                         const CPtrArray& fileTypes)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintMediaTypeTag), m_mediaTag(tag)
{
    m_new.Append(fileTypes);
    if (!tag)
        return;
    // The tag hands out its file types through a plain pointer array, so a local one carries them
    // over into the counted list.
    CPtrArray old;
    tag->GetFileTypes(old);
    m_old.Append(old);
}

CmdItemMediaTypeTag::~CmdItemMediaTypeTag() = default;

void CmdItemMediaTypeTag::Apply(BOOL newSettings)
{
    m_mediaTag->SetFileTypes(newSettings ? m_new.Items() : m_old.Items());
}

// AtLeast and 3 only fill the old values when there is no tag, and then Apply is not called. With
// a tag, both old values come from it.
CmdItemRatingTag::CmdItemRatingTag(UINT undoTextId, BOOL modifiesDocument, SmartRatingTag* tag, int comparison,
                                   int rating)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintRatingTag), m_ratingTag(tag),
      m_newComparison(comparison), m_newRating(rating), m_oldComparison(tag ? tag->GetComparison() : AtLeast),
      m_oldRating(tag ? tag->GetRating() : 3)
{
}

// Comparison and rating form one condition; the command's hint follows only after both are set.
void CmdItemRatingTag::Apply(BOOL newSettings)
{
    m_ratingTag->SetComparison(newSettings ? m_newComparison : m_oldComparison);
    m_ratingTag->SetRating(newSettings ? m_newRating : m_oldRating);
}

// The copy constructor runs through this operator as well, so a field added to the struct has to
// be added here or the command loses the caller's value.
SmartTextSettings& SmartTextSettings::operator=(const SmartTextSettings& other)
{
    if (this == &other)
        return *this;
    searchText = other.searchText;
    words.Copy(other.words);
    allWords = other.allWords;
    searchComments = other.searchComments;
    searchFileName = other.searchFileName;
    searchPathName = other.searchPathName;
    searchSlideShow = other.searchSlideShow;
    searchSlideShowDisc = other.searchSlideShowDisc;
    searchMetadata = other.searchMetadata;
    searchTags = other.searchTags;
    caseSensitive = other.caseSensitive;
    return *this;
}

CmdItemTextTag::CmdItemTextTag(UINT undoTextId, BOOL modifiesDocument, SmartTextTag* tag,
                               const SmartTextSettings& settings)
    : CmdItemSmartTag(undoTextId, modifiesDocument, tag, HintTextTag), m_textTag(tag), m_new(settings)
{
    // m_old then keeps the struct defaults.
    if (!tag)
        return;
    m_old.searchText = tag->GetSearchText();
    tag->GetWords(m_old.words);
    m_old.allWords = tag->GetAllWords();
    m_old.searchComments = tag->GetSearchComments();
    m_old.searchFileName = tag->GetSearchFileName();
    m_old.searchPathName = tag->GetSearchPathName();
    m_old.searchSlideShow = tag->GetSearchSlideShow();
    m_old.searchSlideShowDisc = tag->GetSearchSlideShowDisc();
    m_old.searchMetadata = tag->GetSearchMetadata();
    m_old.searchTags = tag->GetSearchTags();
    m_old.caseSensitive = tag->GetCaseSensitive();
}

// The search text and the word list are independent in the tag: setting one does not derive the
// other. Both are written here, so that the words used for matching and the text kept with them
// stay a pair, for example the words red and car with the text "red car".
void CmdItemTextTag::Apply(BOOL newSettings)
{
    const SmartTextSettings& settings = newSettings ? m_new : m_old;
    m_textTag->SetWords(settings.words);
    m_textTag->SetAllWords(settings.allWords);
    m_textTag->SetSearchComments(settings.searchComments);
    m_textTag->SetSearchFileName(settings.searchFileName);
    m_textTag->SetSearchPathName(settings.searchPathName);
    m_textTag->SetSearchSlideShow(settings.searchSlideShow);
    m_textTag->SetSearchSlideShowDisc(settings.searchSlideShowDisc);
    m_textTag->SetSearchMetadata(settings.searchMetadata);
    m_textTag->SetSearchTags(settings.searchTags);
    m_textTag->SetCaseSensitive(settings.caseSensitive);
    m_textTag->SetSearchText(settings.searchText);
}
