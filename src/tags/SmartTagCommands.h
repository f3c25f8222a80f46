/*
 * One abstract command carries the undo logic, and a derived command for each kind of smart tag
 * supplies the settings. The base holds the counted reference to the tag and turns Do, Undo and
 * Redo into calls of Apply; a derived class adds a typed pointer to the same tag, a new and an old
 * set of values, and the code that writes one set to the tag. Two plain structs carry the date and
 * text settings, which have too many fields for separate arguments.
 */
#pragma once
// The undoable setting changes of the six smart tags, run on the view history so that Back
// and Forward step through filter changes.
#include "outside/kernel/RefCount.h"
#include "src/base/CountedList.h"
#include "src/document/Cmd.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"

#include <array>

// Holds its tag, applies new or old settings and tells the views which tag changed.
class CmdItemSmartTag : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdItemSmartTag)

public:
    CmdItemSmartTag(UINT undoTextId, BOOL modifiesDocument, SmartTag* tag, int hintId);
    ~CmdItemSmartTag() override;

    void Do() override;
    void Undo() override;
    void Redo() override;

protected:
    // TRUE writes the new settings, FALSE the old ones. It is called only when there is a tag, so
    // an implementation may use its typed pointer without a test.
    virtual void Apply(BOOL newSettings) = 0;

private:
    // Private because the base sends the hint after Apply; derived classes do not send their own.
    void Broadcast(int step);

    // This counted reference keeps the tag alive while the command waits in the history, which is
    // what lets the derived classes hold plain pointers.
    Kernel::CPtr<SmartTag> m_tag;
    int m_hintId;
};

// The settings of one date category as the date command carries them.
struct SmartDateSettings {
    // Unit and count together give the period, by default 14 in units of PeriodDays.
    int unit = PeriodDays;
    int count = 14;
    DateRange range;
    int useRange = 0;
    BOOL enabled = FALSE;
};

class CmdItemDateTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemDateTag)

public:
    // The settings are indexed by category: Taken, Added, Created, Modified.
    CmdItemDateTag(UINT undoTextId, BOOL modifiesDocument, SmartDateTag* tag,
                   const std::array<SmartDateSettings, 4>& settings);

protected:
    void Apply(BOOL newSettings) override;

private:
    // The same object as the base's m_tag, kept in its own type to reach the date setters; it is
    // not counted separately.
    SmartDateTag* m_dateTag;
    // Category constants index these arrays directly, so they have to stay within 0 to 3.
    std::array<SmartDateSettings, 4> m_new;
    std::array<SmartDateSettings, 4> m_old;
};

class CmdItemFileTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemFileTag)

public:
    CmdItemFileTag(UINT undoTextId, BOOL modifiesDocument, SmartFileTag* tag, const Range& width,
                   const Range& height, const Range& bitDepth, const Range& resolution, const Range& fileSize);

protected:
    void Apply(BOOL newSettings) override;

private:
    SmartFileTag* m_fileTag;
    // Ordered as the constructor's arguments: width, height, bit depth, resolution, file size.
    std::array<Range, 5> m_new;
    std::array<Range, 5> m_old;
};

class CmdItemImportSessionTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemImportSessionTag)

public:
    CmdItemImportSessionTag(UINT undoTextId, BOOL modifiesDocument, SmartImportSessionTag* tag,
                            const CArray<GUID>& sessionIds);

protected:
    void Apply(BOOL newSettings) override;

private:
    SmartImportSessionTag* m_sessionTag;
    CArray<GUID> m_new;
    CArray<GUID> m_old;
};

class CmdItemMediaTypeTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemMediaTypeTag)

public:
    CmdItemMediaTypeTag(UINT undoTextId, BOOL modifiesDocument, SmartMediaTypeTag* tag, const CPtrArray& fileTypes);
    ~CmdItemMediaTypeTag() override;

protected:
    void Apply(BOOL newSettings) override;

private:
    SmartMediaTypeTag* m_mediaTag;
    CountedList<FileType> m_new;
    CountedList<FileType> m_old;
};

class CmdItemRatingTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemRatingTag)

public:
    CmdItemRatingTag(UINT undoTextId, BOOL modifiesDocument, SmartRatingTag* tag, int comparison, int rating);

protected:
    void Apply(BOOL newSettings) override;

private:
    SmartRatingTag* m_ratingTag;
    int m_newComparison, m_newRating;
    int m_oldComparison, m_oldRating;
};

// Everything a text tag searches with, as the text command carries it.
struct SmartTextSettings {
    // The command does not split this text, so the caller has to fill words to match it.
    CString searchText;
    CStringArray words;
    BOOL allWords = FALSE;
    // Like a newly made text tag, a default set searches the notes alone.
    BOOL searchComments = TRUE;
    BOOL searchFileName = FALSE;
    BOOL searchPathName = FALSE;
    BOOL searchSlideShow = FALSE;
    BOOL searchSlideShowDisc = FALSE;
    BOOL searchMetadata = FALSE;
    BOOL searchTags = FALSE;
    BOOL caseSensitive = FALSE;

    SmartTextSettings() = default;
    // The members first get their defaults and are then overwritten by the assignment, which keeps
    // the list of copied fields in one place.
    SmartTextSettings(const SmartTextSettings& other) { *this = other; }
    SmartTextSettings& operator=(const SmartTextSettings& other);
};

class CmdItemTextTag : public CmdItemSmartTag {
    DECLARE_DYNAMIC(CmdItemTextTag)

public:
    CmdItemTextTag(UINT undoTextId, BOOL modifiesDocument, SmartTextTag* tag, const SmartTextSettings& settings);

protected:
    void Apply(BOOL newSettings) override;

private:
    SmartTextTag* m_textTag;
    SmartTextSettings m_new;
    SmartTextSettings m_old;
};
