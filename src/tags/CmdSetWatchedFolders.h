#pragma once
// CmdSetWatchedFolders: replaces the album's set of watched folders and their two shared
// settings; it runs once and leaves no undo step.
#include "platform/core/Collections.h"
#include "src/document/Cmd.h"

class CmdSetWatchedFolders : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdSetWatchedFolders)

public:
    // notify 1: new pictures are announced; 0: they are added to the album.
    CmdSetWatchedFolders(UINT undoTextId, BOOL modifiesDocument, int notify, BOOL includeSubFolders,
                         const CStringArray& folders);

    void Do() override;

    int GetNotify() const { return m_notify; }
    BOOL GetIncludeSubFolders() const { return m_includeSubFolders; }
    void GetFolders(CStringArray& out) const { out.Copy(m_folders); }

private:
    int m_notify;
    BOOL m_includeSubFolders;
    CStringArray m_folders;
};
