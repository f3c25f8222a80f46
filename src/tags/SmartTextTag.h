#pragma once
// SmartTextTag: keeps the items whose titles, notes, file names, metadata or tag names
// contain the search words.
#include "src/tags/SmartTag.h"

class SmartTextTag : public SmartTag {
    DECLARE_SERIAL(SmartTextTag)

public:
    SmartTextTag() = default;

    void Serialize(CArchive& ar) override;
    BOOL Matches(AlbumItem* item) override;
    BOOL IsAffectedByHint(int hintId) override;
    void EditSettings(Cmd*& command, BOOL& accepted) override { RunSettingsDialog(command, accepted); }
    BOOL IsEmpty() override;

    BOOL MatchText(const CString& text) const;

    void SetWords(const CStringArray& words) { m_words.Copy(words); }
    void GetWords(CStringArray& out) const { out.Copy(m_words); }
    void SetSearchText(const CString& text) { m_searchText = text; }
    const CString& GetSearchText() const { return m_searchText; }
    void SetAllWords(BOOL on) { m_allWords = on; }
    BOOL GetAllWords() const { return m_allWords; }
    void SetSearchTags(BOOL on) { m_searchTags = on; }
    BOOL GetSearchTags() const { return m_searchTags; }
    void SetSearchMetadata(BOOL on) { m_searchMetadata = on; }
    BOOL GetSearchMetadata() const { return m_searchMetadata; }
    void SetSearchComments(BOOL on) { m_searchComments = on; }
    BOOL GetSearchComments() const { return m_searchComments; }
    void SetSearchFileName(BOOL on) { m_searchFileName = on; }
    BOOL GetSearchFileName() const { return m_searchFileName; }
    void SetSearchPathName(BOOL on) { m_searchPathName = on; }
    BOOL GetSearchPathName() const { return m_searchPathName; }
    void SetSearchSlideShow(BOOL on) { m_searchSlideShow = on; }
    BOOL GetSearchSlideShow() const { return m_searchSlideShow; }
    void SetSearchSlideShowDisc(BOOL on) { m_searchSlideShowDisc = on; }
    BOOL GetSearchSlideShowDisc() const { return m_searchSlideShowDisc; }
    void SetCaseSensitive(BOOL on) { m_caseSensitive = on; }
    BOOL GetCaseSensitive() const { return m_caseSensitive; }

private:
    CString m_searchText;
    CStringArray m_words;
    BOOL m_allWords = FALSE;
    BOOL m_searchTags = FALSE;
    BOOL m_searchMetadata = FALSE;
    BOOL m_searchComments = TRUE;
    BOOL m_searchFileName = FALSE;
    BOOL m_searchPathName = FALSE;
    BOOL m_searchSlideShow = FALSE;
    BOOL m_searchSlideShowDisc = FALSE;
    BOOL m_caseSensitive = FALSE;
};

SmartTextTag* FindSmartTextTag();

// Splits typed text at blanks, keeping double-quoted phrases whole; with unique set a word
// already output is left out.
void SplitSearchWords(const CString& text, BOOL unique, CStringArray& words);
// The words separated by blanks, those holding a blank wrapped in double quotes.
CString JoinSearchWords(const CStringArray& words);
