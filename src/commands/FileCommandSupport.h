#pragma once
// What the file commands need around them: the answer to "already exists" questions, hint
// broadcasting, and no-replace renames that keep a file aside until an operation that may
// overwrite it has succeeded.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <functional>
#include <vector>

// Answers of the "already exists" question: IDYES 6, IDNO 7, IDCANCEL 2, 3 yes to all, 4 no to all.
inline constexpr int OverwriteAnswerYes = 6;
inline constexpr int OverwriteAnswerNo = 7;
inline constexpr int OverwriteAnswerClosed = 2;
inline constexpr int OverwriteAnswerYesToAll = 3;
inline constexpr int OverwriteAnswerNoToAll = 4;
// Asks about one existing destination (title string, formatted text); with no asker set every
// question is answered No, so nothing is overwritten without somebody agreeing.
using OverwriteAsker = std::function<int(const CString& title, const CString& text)>;
OverwriteAsker SetOverwriteAsker(OverwriteAsker asker);
int AskOverwrite(const CString& title, const CString& text);

// Reports a failed copy or move to the user; with no reporter set nothing is shown.
using FileErrorReporter = std::function<void(const CString& text)>;
FileErrorReporter SetFileErrorReporter(FileErrorReporter reporter);
void ReportFileError(const CString& text);


// Renames without ever replacing what lies at the target (file or folder).
BOOL RenameNoReplace(const CString& from, const CString& to);
BOOL PathExists(const CString& path);
// Deletes a file (not a folder); TRUE when nothing is left at the path.
BOOL DeletePlainFile(const CString& path);
// Copies a file; the target must not exist.
BOOL CopyFileNoReplace(const CString& source, const CString& target);

// Files moved to hidden names beside themselves, to be put back or let go as a whole.
class SetAsideFiles {
public:
    SetAsideFiles() = default;
    SetAsideFiles(const SetAsideFiles&) = delete;
    SetAsideFiles& operator=(const SetAsideFiles&) = delete;
    // Puts back whatever is still aside.
    ~SetAsideFiles();

    // FALSE (and the files already aside put back) when one cannot be moved; missing files
    // are skipped.
    BOOL SetAside(const CStringArray& paths);
    // TRUE when every file went back to its own name.
    BOOL PutBack();
    // The files aside go to the trash (left where they are when the trash refuses).
    void Discard();
    BOOL IsEmpty() const { return m_pairs.empty(); }

private:
    std::vector<std::pair<CString, CString>> m_pairs; // (own path, aside path)
};

// Copies each source to the target of the same index, never replacing anything; on failure
// the targets made so far are removed again. Each copy gets its source's modified time.
BOOL CopyFilesAllOrNothing(const CStringArray& sources, const CStringArray& targets);
