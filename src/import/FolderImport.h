#pragma once
// The search a new album runs over a folder: one add a folder, gathered into one undo step;
// removable drives and discs go to their own import dialogs instead.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <string>

// The camera-and-card dialog on a removable drive, and the CD dialog with the disc's matching
// files; installed by the dialogs, and without them those drives import nothing. The drive form
// names the drive's mount point, the folder the files share and the files; a search of the whole
// drive gives the mount point as the folder and no files.
using RemovableImportRunner = void (*)(const CString& mountPoint, const CString& commonFolder,
                                       const CStringArray& files, const CString& pattern);
using CDImportRunner = void (*)(const CStringArray& files);
void SetFolderImportDialogs(RemovableImportRunner removable, CDImportRunner cd);
// Installs the CD dialog alone, leaving the removable-drive one as it is.
void SetCDImportDialog(CDImportRunner cd);
// The removable-drive runner alone, leaving the CD runner as it is.
void SetRemovableImportDialog(RemovableImportRunner removable);
void RunRemovableImport(const CString& mountPoint, const CString& commonFolder, const CStringArray& files,
                        const CString& pattern);
void RunCDImport(const CStringArray& files);
// The dialog that shows files as thumbnails to tick: TRUE for OK with the ticked paths, FALSE for
// Cancel. Installed by the dialogs; without it every file counts as ticked, as the dialog opens
// with all of them ticked.
using ThumbnailChoiceRunner = BOOL (*)(const CStringArray& files, CStringArray& ticked);
void SetThumbnailChoiceDialog(ThumbnailChoiceRunner runner);
BOOL RunThumbnailChoice(const CStringArray& files, CStringArray& ticked);

// The extension pattern ("*.jpg;*.png") of a media kind: 0 common media, 1 images, 2 RAW,
// 3 audio, 4 video, 5 the four of them; any other kind an empty pattern.
CString MediaKindPattern(int mediaKind);

// What the computer folder stands for when a search is asked over all drives.
CString GetDrivesFolderParseName();

// The mount points of the fixed drives, from a text of the mount table's form (the process's own
// table without one): file systems on a device of their own, neither removable nor CD.
void ListFixedDrives(CStringArray& out);
void ListFixedDrives(CStringArray& out, const std::string& mountInfo);
// Where ListFixedDrives reads the table from; null reads the process's own (tests give theirs).
using MountTableReader = std::string (*)();
void SetMountTableReader(MountTableReader reader);

// Searches the folder (every fixed drive for the computer folder) and adds what it finds as one
// undo step of one add a folder.
void ImportFromFolder(const CString& folder, int mediaKind, BOOL option);
