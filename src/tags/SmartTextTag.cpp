/*
 * Decides whether an album item contains the search words, reads and writes the tag's settings,
 * and converts between typed text and a word list. Matching works on the word list alone; the
 * typed text is kept beside it and rebuilt from the words when an older record lacks it. Matches
 * passes the texts of the enabled fields to MatchText one at a time, so when all words are
 * required they must occur together in one text and not spread over several fields.
 */
#include "src/tags/SmartTextTag.h"

#include "outside/common/SerializeSchema.h"
#include "src/base/PathParts.h"
#include "src/document/Hint.h"
#include "src/items/AlbumItem.h"
#include "src/tags/RecordCount.h"

#include <set>

IMPLEMENT_SERIAL(SmartTextTag, SmartTag, VERSIONABLE_SCHEMA | 6)

namespace {

// Has to equal the number in IMPLEMENT_SERIAL above; raise both when a field is added to the
// record.
constexpr UINT TextTagSchema = 6;

// Joins the names into one text, so required words may come from different tags: an item tagged
// Paris and Family gives "Paris Family", which satisfies both words.
CString ItemTagNames(const AlbumItem& item)
{
    CString names;
    for (int i = 0; i < item.GetTagCount(); ++i) {
        const AlbumItemTag* tag = item.GetTagAt(i);
        // Smart tags and unassigned tags are left out, so their names do not produce matches.
        if (!tag || tag->IsSmart() || tag->IsUnassigned())
            continue;
        if (!names.IsEmpty())
            names += u" ";
        names += tag->GetName();
    }
    return names;
}

} // namespace

void SmartTextTag::Serialize(CArchive& ar)
{
    const UINT schema = OCFF::SerializeSchema(ar, TextTagSchema);
    SerializeTag(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_words.GetSize());
        for (INT_PTR i = 0; i < m_words.GetSize(); ++i)
            ar << m_words[i];
        // The reading code below repeats this order exactly. A new field goes at the end, behind
        // its own schema test, or existing records would be read out of step.
        ar << m_allWords << m_searchComments << m_searchFileName << m_searchPathName << m_caseSensitive
           << m_searchSlideShow << m_searchText << m_searchSlideShowDisc << m_searchMetadata << m_searchTags;
        return;
    }
    const int count = ReadRecordCount(ar, 1);
    m_words.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CString word;
        ar >> word;
        m_words.Add(word);
    }
    ar >> m_allWords >> m_searchComments >> m_searchFileName >> m_searchPathName >> m_caseSensitive;
    // A field newer than the record is not read and keeps its present value, which in a newly
    // created tag is the member default.
    if (schema >= 2)
        ar >> m_searchSlideShow;
    if (schema >= 3)
        ar >> m_searchText;
    else
        m_searchText = JoinSearchWords(m_words);
    if (schema >= 4)
        ar >> m_searchSlideShowDisc;
    if (schema >= 5)
        ar >> m_searchMetadata;
    if (schema >= 6)
        ar >> m_searchTags;
}

BOOL SmartTextTag::IsEmpty()
{
    const BOOL anyField = m_searchTags || m_searchMetadata || m_searchComments || m_searchFileName ||
                          m_searchPathName || m_searchSlideShow || m_searchSlideShowDisc;
    return m_words.GetSize() == 0 || !anyField ? TRUE : FALSE;
}

// Looks for each word as a substring, not as a whole word. With the words cat and dog, "Catalog"
// matches when any word will do and case is ignored; when all are required, the missing dog gives
// FALSE.
BOOL SmartTextTag::MatchText(const CString& text) const
{
    if (text.IsEmpty())
        return FALSE;
    CString folded = text;
    if (!m_caseSensitive)
        folded.MakeLower();
    for (INT_PTR i = 0; i < m_words.GetSize(); ++i) {
        CString word = m_words[i];
        // An empty word counts neither as found nor as missing.
        if (word.IsEmpty())
            continue;
        if (!m_caseSensitive)
            word.MakeLower();
        const bool found = folded.Find(word) >= 0;
        if (found && !m_allWords)
            return TRUE;
        if (!found && m_allWords)
            return FALSE;
    }
    // Getting here means no word was found in any-word mode, or none was missing in all-words
    // mode, so the flag itself is the answer.
    return m_allWords;
}

BOOL SmartTextTag::Matches(AlbumItem* item)
{
    // A tag without words or fields filters nothing, so it lets every item pass.
    if (IsEmpty())
        return TRUE;
    if (!item)
        return FALSE;
    // Slideshow titles live in the project items, which carry no title of their own here yet.
    const AlbumItemStatus* status = item->GetStatus();
    const CString path = status ? status->GetFileName(FALSE) : CString();
    if (m_searchPathName && MatchText(path))
        return TRUE;
    // The name is part of the path, so it needs no test of its own once the path has been tried.
    if (m_searchFileName && !m_searchPathName && MatchText(PathParts(path).name))
        return TRUE;
    if (m_searchMetadata) {
        if (MatchText(item->GetCopyright()))
            return TRUE;
        if (item->GetAuthors() && MatchText(item->GetAuthors()->GetText()))
            return TRUE;
        if (MatchText(item->GetSubject()) || MatchText(item->GetTitle()))
            return TRUE;
    }
    if (m_searchComments && item->GetNotes() && MatchText(item->GetNotes()->GetText()))
        return TRUE;
    return m_searchTags && MatchText(ItemTagNames(*item)) ? TRUE : FALSE;
}

BOOL SmartTextTag::IsAffectedByHint(int hintId)
{
    // Tag names are searched too, so attaching, detaching and renaming tags filters again.
    return IsHintInList(hintId, {HintItemNotes, HintItemTitle, HintItemSubject, HintItemAuthors, HintItemCopyright,
                                 HintItemRevert, HintItemRefreshPath, HintItemMoveFile, HintSlideShowItemUpdate,
                                 HintFlashSlideShowItemUpdate, HintBurnSlideShowItemUpdate, HintXmlDesignItemUpdate,
                                 HintPrintJobItemUpdate, HintTagAttach, HintTagDetach, HintTagName, HintTextTag});
}

SmartTextTag* FindSmartTextTag()
{
    return FindSmartTagOfClass<SmartTextTag>();
}

// Walks the text once, collecting a word until a blank or quote ends it. With unique set, red "new
// york" red gives red and new york: the blank inside the quotes is kept, and the second red is
// dropped.
void SplitSearchWords(const CString& text, BOOL unique, CStringArray& words)
{
    words.RemoveAll();
    std::set<CString> seen;
    CString word;
    bool inWord = false;
    bool inQuotes = false;
    auto endWord = [&] {
        if (!unique || seen.insert(word).second)
            words.Add(word);
        word.Empty();
        inWord = false;
        inQuotes = false;
    };
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char16_t ch = text[i];
        if (ch == u' ') {
            if (inWord && inQuotes)
                word += ch;
            else if (inWord)
                endWord();
        } else if (ch == u'"') {
            // A quote ends a word already begun and is not stored. An empty pair of quotes thus
            // adds an empty word, which MatchText passes over.
            if (inWord) {
                endWord();
            } else {
                inWord = true;
                // A quote opens a phrase only if another one follows; otherwise it is kept as an
                // ordinary character of the word.
                inQuotes = text.Find(u'"', i + 1) >= 0;
                if (!inQuotes)
                    word += ch;
            }
        } else if (inWord) {
            word += ch;
        } else if (ch != u'\t') {
            inWord = true;
            word += ch;
        }
    }
    // No blank follows the last word, so it is closed here.
    if (inWord && !word.IsEmpty())
        endWord();
}

CString JoinSearchWords(const CStringArray& words)
{
    CString joined;
    for (INT_PTR i = 0; i < words.GetSize(); ++i) {
        if (i > 0)
            joined += u" ";
        // The quotes let SplitSearchWords read a phrase back as one word.
        if (words[i].Find(u' ') >= 0)
            joined += u"\"" + words[i] + u"\"";
        else
            joined += words[i];
    }
    return joined;
}
