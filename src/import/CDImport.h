#pragma once
// The two ways files of a disc enter the album: where they lie, remembering the disc's label so
// that the disc can be asked for by name later, or copied first into a folder (keeping or
// flattening the disc's folders, optionally under numbered names made from one base name).
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/import/ImportDestinations.h"

struct CDImportOptions {
    CString folder; // the destination folder, without a trailing separator
    CString label;  // a folder of that name below it when not empty
    CString name;   // the base of numbered names
    BOOL keepFolders = TRUE;
    BOOL rename = FALSE;
};

// The destinations of one series of copies, asking before an existing file is overwritten.
class CDImportTargets {
public:
    explicit CDImportTargets(const CDImportOptions& options) : m_options(options) {}

    // The destination of a file below the disc root, its folders made; empty when the user
    // declined to overwrite, or when the file lies outside the root or a part of its name would
    // lead out of the chosen folder.
    CString Add(const CString& source, const CString& discRoot);
    int GetAccepted() const { return m_accepted; }

private:
    CDImportOptions m_options;
    OverwriteAnswers m_answers;
    int m_accepted = 0;
};

// The root of the disc a file lies on: its mount point; the file's own folder when no mount is
// known for it.
CString DiscRootOf(const CString& path);

// One add of the files where they lie: the import's source is the label, its kind a disc, and
// every new item carries the label. FALSE when there is no album to add to.
BOOL ImportDiscInPlace(const CStringArray& files, const CString& label);
// Copies the files (each below its disc root) as the options say and adds the copies as one add
// whose source is the folder, of kind disk. FALSE when nothing was accepted or the copy failed;
// then nothing is added.
BOOL ImportDiscCopies(const CStringArray& files, const CDImportOptions& options);
