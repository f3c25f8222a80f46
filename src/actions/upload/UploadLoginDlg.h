#pragma once
// UploadLoginDlg: the base of the upload login dialogs. It holds the items to upload and the path
// changes gathered for them, logs the user in from its Continue button and then starts the upload,
// which runs on in the album's execution queue after the dialog closed. A dialog that ends without
// starting an upload takes the path changes back.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "src/controls/HyperlinkBtn.h"

class AlbumItem;
class ASyncExecute;
class Cmd;
class CurrentUser;
class LocalMachine;

class UploadLoginDlg : public OUIDialog {
public:
    // Every item gains a reference; the path-change command (may be null) is the dialog's until an
    // upload takes it. Uploads go to the queue, or to the uploads' own one when it is null.
    UploadLoginDlg(UINT templateId, CurrentUser& user, const LocalMachine& machine,
                   const CTypedPtrArray<CPtrArray, AlbumItem*>& items, Cmd* pathChanges, ASyncExecute* queue,
                   CWnd* parent);
    ~UploadLoginDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    virtual void SetCaption() = 0;
    virtual void LoadUserName() = 0;
    virtual void LoadPassword() = 0;
    virtual void LoadRemember();
    virtual void SaveUserName() = 0;
    // Called only once a login succeeded, so a wrong password is never kept.
    virtual void SavePassword() = 0;
    virtual void SaveRemember();
    virtual void SetSignUpLink() = 0;
    virtual void SetForgotLink() = 0;
    virtual BOOL Login() = 0;
    virtual BOOL ShowDialog() = 0;
    virtual BOOL StartUpload() = 0;

    // Asks the name of a new web album; FALSE when the user cancelled.
    BOOL AskAlbumName(CString& name);

    const CString& GetUserName() const { return m_userName; }
    const CString& GetPassword() const { return m_password; }
    BOOL GetRemember() const { return m_remember; }
    // The queue uploads go to when the program has none of its own.
    static ASyncExecute& GetUploadQueue();

protected:
    void OnContinue();
    void OnHelp();
    virtual CString GetHelpTopic() const = 0;
    // Hands the new action (with no reference of the caller's) and the path changes to the queue.
    BOOL QueueUpload(Cmd* action, int actionId);

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    HyperlinkBtn m_signUpLink;
    HyperlinkBtn m_forgotLink;
    CString m_userName;
    CString m_password;
    BOOL m_remember;
    CTypedPtrArray<CPtrArray, AlbumItem*> m_items;
    Cmd* m_pathChanges;
    BOOL m_ownsPathChanges = TRUE;
    ASyncExecute* m_queue;

    DECLARE_MESSAGE_MAP()

private:
    void CreateLinks();
};
