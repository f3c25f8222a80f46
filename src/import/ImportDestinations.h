#pragma once
// How imports from cards, cameras, scanners and discs name and place their copies: every part a
// user or a device supplies (base name, disc label, a kept folder, an extension) must be one path
// component, every destination must lie inside the chosen folder, numbered names are built
// without a format string, and an agreed overwrite replaces the old file only once the new copy
// is whole, so a failed copy never loses it.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <functional>

// TRUE for a non-empty name that is one component: no separator ("/" or "\"), no NUL, neither "."
// nor "..", at most 255 characters.
BOOL IsOnePathComponent(const CString& part);
// TRUE when path lies strictly inside folder, compared component by component.
BOOL IsInsideFolder(const CString& folder, const CString& path);
// "name[number]", the number padded with zeros to width digits (0: no padding).
CString NumberedFileName(const CString& base, long number, int width = 0);
// The folder's sub-folders ("." and ".." not counted); 0 when it cannot be listed.
int CountSubFolders(const CString& folder);

// The overwrite question for an existing destination: IDYES, IDNO, IDCANCEL, IDC_YES_TO_ALL or
// IDC_NO_TO_ALL. The program's default shows "%s already exists. Overwrite?" in the Yes/No/Yes to
// all/No to all box; tests script their answers.
using OverwriteQuestion = std::function<int(const CString& fileTitle)>;
void SetOverwriteQuestion(OverwriteQuestion question);
int AskOverwrite(const CString& fileTitle);

// The answers in force across one series of destinations.
class OverwriteAnswers {
public:
    // TRUE when the destination may be written: it does not exist, or the user agreed now or
    // for the whole series.
    BOOL MayWrite(const CString& target);

private:
    BOOL m_ask = TRUE;
    BOOL m_overwrite = FALSE;
};

// Copies each source to the target of the same index through a temporary file beside the target;
// only when every copy succeeded are the temporaries renamed over the targets, so an old file is
// replaced, never deleted first. On failure only the temporaries made here are removed and every
// old file stays as it was. The copies lose the read-only attribute. TRUE for an empty list.
BOOL CopyFilesReplacing(const CStringArray& sources, const CStringArray& targets);
// Tests make one copy fail: the copy of the source whose name ends with the text fails.
void SetCopyFailureForTests(const CString& sourceEnding);
