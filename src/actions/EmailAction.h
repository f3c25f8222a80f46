#pragma once
// EmailAction: sends the prepared copies of its items out by e-mail or into a folder: shrunk to
// a maximum size and converted to JPEG as the user chose, then attached to a new message of the
// user's mail program (each under the item's own name), or copied into the folder for web mail
// or a phone. A failed send, or a photo that could not be prepared, may be tried again over the
// same copies.
#include "src/actions/Action.h"

#include <unordered_set>

class EmailAction : public Action {
    DECLARE_DYNAMIC(EmailAction)

public:
    // The mail program that opens a new message with attachments.
    static constexpr const char16_t* MailProgram = u"xdg-email";

    EmailAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, BOOL keepSize, int maximumSize, BOOL keepFileType,
                BOOL attach, const CString& folder);
    ~EmailAction() override;

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok) override;
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { ok = TRUE; }
    // The retry question after a failed output, on the program's own thread.
    BOOL WantsSecondRun() override;
    BOOL Output() override;
    void Retry() override;

    BOOL HasFailed() const { return m_failed; }
    BOOL KeepsSize() const { return m_keepSize; }
    int GetMaximumSize() const { return m_maximumSize; }
    BOOL KeepsFileType() const { return m_keepFileType; }
    BOOL Attaches() const { return m_attach; }
    const CString& GetFolder() const { return m_folder; }

    // The name a prepared file goes out under: the item's own file name with the prepared
    // file's extension.
    static CString DisplayName(const AlbumItem* item, const CString& preparedPath);

protected:
    // A new message of the mail program with one attachment a file; TRUE when it took them.
    virtual BOOL SendMail(const CStringArray& attachments);

private:
    // The files under their display names in a fresh private folder (linked, else copied); the
    // earlier folder goes. FALSE when one could not be placed.
    BOOL PlaceAttachments(const CStringArray& files, const CStringArray& names, CStringArray& placed);
    // The files under their display names in the user's folder, a name it holds already numbered
    // as an attachment's is; FALSE when one could not be copied, and then none of the copies stay.
    BOOL CopyIntoFolder(const CStringArray& files, const CStringArray& names);
    void DeleteAttachments();

    BOOL m_failed = FALSE;
    BOOL m_keepSize;
    int m_maximumSize;
    BOOL m_keepFileType;
    BOOL m_attach;
    CString m_folder;
    CString m_attachmentFolder;
    // The items an earlier output of this action copied into the folder.
    std::unordered_set<AlbumItem*> m_copied;
};
