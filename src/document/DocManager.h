#pragma once
// The album's document template and document manager: the program's own file dialogs with
// remembered folders, refusing files that are not albums, announcing opened albums, and File
// New through the start-up wizard. The dialogs themselves come from the host through seams.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "src/document/DocTemplate.h"

class CurrentUser;
class LumivaultDoc;

// What a file dialog is asked to show.
struct FileDialogRequest {
    BOOL open = TRUE;
    DWORD flags = 0;
    UINT titleId = 0;
    CString initialFolder;
    CString filterName;     // empty for no album filter
    CString filterPattern;  // "*.lmv"
    CString defaultExt;     // ".lmv"
    CString defaultName;    // save dialogs only
};

// The host's file dialog: TRUE with the chosen path on OK.
class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    virtual BOOL Run(const FileDialogRequest& request, CString& chosen) = 0;
};

// The start-up wizard's answer.
struct StartupChoice {
    enum Result { Cancelled, OpenedExisting, NewAlbum };
    Result result = Cancelled;
    CString albumPath;
    BOOL searchNow = FALSE;
    CString searchFolder;
    int mediaKind = 0;
};

// The host's start-up wizard and its questions.
class StartupSeam {
public:
    virtual ~StartupSeam() = default;
    virtual StartupChoice RunWizard(BOOL documentExists) = 0;
    // "%s already exists. Do you want to replace it?": TRUE for yes.
    virtual BOOL AskReplace(const CString& path) = 0;
    virtual void ReportMessage(UINT stringId, const CString& path) = 0;
    // Searching the chosen folder for media once the new album is saved.
    virtual void ImportFromFolder(const CString& folder, int mediaKind, BOOL ask) = 0;
    // TRUE while the application still runs the command of its own command line at start-up.
    virtual BOOL IsProcessingShellCommand() { return FALSE; }
};

class LumivaultDocManager {
public:
    LumivaultDocManager(LumivaultDoc& doc, CurrentUser& user, FileDialogSeam* dialogs, StartupSeam* startup);
    ~LumivaultDocManager();

    // Null for a file that is not an album; otherwise saves the open album first and, unless
    // that save fails or is cancelled, opens the file and announces the open either way.
    LumivaultDoc* OpenDocumentFile(const CString& path);
    BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openDialog);
    // FALSE when cancelled, when the file could not be opened (reported then), or when the open
    // album stays because its save failed.
    BOOL OnFileOpen();
    void OnFileNew();
    BOOL IsSavingNewAlbum() const { return m_savingNewAlbum; }
    // "My Album.lmv" in the folder, or the first numbered variant that is free.
    CString GetDefaultSaveName(const CString& folder) const;
    // The path itself when free, else "name (0).ext", "name (1).ext"...
    static CString GetFreeFileName(const CString& path);

    const DocTemplate& GetTemplate() const { return m_template; }

private:
    enum class OpenResult { Opened, Failed, KeptOpenAlbum };
    OpenResult OpenAlbum(const CString& path);
    // The open album, saved first and then emptied into a new one; FALSE when it stays.
    BOOL NewDocument();
    // Another album never takes the window before the open one's work is saved, as on exit:
    // FALSE when that save failed (the document has said why) or was cancelled.
    BOOL SaveOpenAlbum();

    LumivaultDoc& m_doc;
    CurrentUser& m_user;
    FileDialogSeam* m_dialogs;
    StartupSeam* m_startup;
    DocTemplate m_template;
    BOOL m_savingNewAlbum = FALSE;
};
