/*
 * Checks the parts of import paths, settles overwrite questions and carries out the copies in two
 * phases. CopyFilesReplacing neither asks nor checks where its targets lie, so OverwriteAnswers
 * and the name and folder tests have to run before it. The overwrite question and the
 * failing-source text are shared by the whole process under one mutex, which is held just long
 * enough to read or set them.
 */
#include "src/import/ImportDestinations.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/base/NewGuid.h"
#include "src/controls/YesNoToAllMsgBox.h"

#include <mutex>

namespace {

std::mutex g_lock;
OverwriteQuestion g_question;
CString g_failingSource;

int ShowOverwriteBox(const CString& fileTitle)
{
    YesNoToAllMsgBox box;
    box.title = LoadResString(IDS_PHOTO_IMPORT);
    box.message.Format(LoadResString(IDS_ALREADY_EXISTS_OVERWRITE), static_cast<LPCTSTR>(fileTitle));
    constexpr UINT WarningImage = 430;
    box.imageId = WarningImage;
    box.imageType = u"PNG";
    return static_cast<int>(box.DoModal());
}

BOOL Exists(const CString& path)
{
    // A folder of that name counts as existing too, since any valid attributes will do.
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

CString TemporaryBeside(const CString& target)
{
    // Hidden, and named so that no import of a photo ever chooses it.
    const GUID guid = NewGuid();
    CString name;
    name.Format(u".lumivault-%08lx%04x%04x.part", static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3);
    // Sharing the target's folder lets the last step be a rename instead of a second copy to
    // another volume.
    return PathJoin(PathFolder(target), name);
}

} // namespace

BOOL IsOnePathComponent(const CString& part)
{
    constexpr int MaxComponent = 255;
    if (part.IsEmpty() || part.GetLength() > MaxComponent || part == u"." || part == u"..")
        return FALSE;
    for (int i = 0; i < part.GetLength(); ++i)
        if (part[i] == u'/' || part[i] == u'\\' || part[i] == u'\0')
            return FALSE;
    return TRUE;
}

BOOL IsInsideFolder(const CString& folder, const CString& path)
{
    const CString root = PathWithTrailingSeparator(folder);
    // The separator at the end of root keeps "/photos2/x" from counting as inside "/photos", and
    // the length test turns away the folder itself.
    if (root.IsEmpty() || path.GetLength() <= root.GetLength() || path.Left(root.GetLength()) != root)
        return FALSE;
    // Each part below the folder must be a real name: "a/../../x" shares the prefix but leaves.
    CString rest = path.Mid(root.GetLength());
    // An empty part is refused, so "a//b" fails; a single closing slash as in "a/" leaves nothing
    // to check after "a" and passes.
    while (!rest.IsEmpty()) {
        const int slash = rest.Find(u'/');
        const CString part = slash < 0 ? rest : rest.Left(slash);
        if (!IsOnePathComponent(part))
            return FALSE;
        rest = slash < 0 ? CString() : rest.Mid(slash + 1);
    }
    return TRUE;
}

CString NumberedFileName(const CString& base, long number, int width)
{
    // Base "Trip", number 7 and width 3 give "Trip[007]"; 1234 at the same width stays "[1234]",
    // and a negative number counts as 0.
    CString digits = CString::FromUtf8(std::to_string(number < 0 ? 0 : number));
    while (digits.GetLength() < width)
        digits = CString(u"0") + digits;
    return base + u"[" + digits + u"]";
}

int CountSubFolders(const CString& folder)
{
    CFileFind find;
    int count = 0;
    for (BOOL more = find.FindFile(PathJoin(folder, u"*.*")); more;) {
        // FindNextFile loads the current entry and tells whether another follows, so the entry is
        // examined after the call and the last one is counted too.
        more = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots())
            ++count;
    }
    return count;
}

void SetOverwriteQuestion(OverwriteQuestion question)
{
    std::lock_guard guard(g_lock);
    g_question = std::move(question);
}

int AskOverwrite(const CString& fileTitle)
{
    OverwriteQuestion question;
    {
        std::lock_guard guard(g_lock);
        question = g_question;
    }
    // Called with the lock released: a modal box may stay open for long, and a question that
    // installs another one would otherwise deadlock.
    return question ? question(fileTitle) : ShowOverwriteBox(fileTitle);
}

BOOL OverwriteAnswers::MayWrite(const CString& target)
{
    if (!Exists(target))
        return TRUE;
    // After "No to all" existing targets are refused without a question, while new ones still pass
    // through the test above.
    if (m_ask) {
        switch (AskOverwrite(PathFileName(target))) {
        case IDYES:
            return TRUE;
        case IDC_YES_TO_ALL:
            m_ask = FALSE;
            m_overwrite = TRUE;
            return TRUE;
        case IDC_NO_TO_ALL:
            m_ask = FALSE;
            m_overwrite = FALSE;
            return FALSE;
        default: // No, or the box closed
            return FALSE;
        }
    }
    return m_overwrite;
}

void SetCopyFailureForTests(const CString& sourceEnding)
{
    std::lock_guard guard(g_lock);
    g_failingSource = sourceEnding;
}

BOOL CopyFilesReplacing(const CStringArray& sources, const CStringArray& targets)
{
    CString failing;
    {
        std::lock_guard guard(g_lock);
        failing = g_failingSource;
    }
    // With lists of unequal length the surplus entries are ignored.
    const INT_PTR count = std::min(sources.GetSize(), targets.GetSize());
    CStringArray temporaries;
    BOOL copied = TRUE;
    for (INT_PTR i = 0; i < count && copied; ++i) {
        const CString temporary = TemporaryBeside(targets[i]);
        const BOOL injected = !failing.IsEmpty() && sources[i].Right(failing.GetLength()) == failing;
        if (!injected && CopyAlbumFile(sources[i], temporary, TRUE, TRUE)) {
            // Added just for whole copies, so when every copy succeeds temporaries[i] belongs to
            // targets[i].
            temporaries.Add(temporary);
        } else {
            // A failed copy may leave a partial file that the list does not know, so it is removed
            // here.
            if (Exists(temporary) && !injected)
                DeleteFile(temporary);
            copied = FALSE;
        }
    }
    // No target has been touched before this point, so a failed copy costs no old file.
    if (copied)
        for (INT_PTR i = 0; i < count && copied; ++i)
            copied = MoveFileEx(temporaries[i], targets[i], MOVEFILE_REPLACE_EXISTING);
    if (!copied)
        for (INT_PTR i = 0; i < temporaries.GetSize(); ++i)
            if (Exists(temporaries[i]))
                DeleteFile(temporaries[i]);
    return copied;
}
