#pragma once
// EmailDlg: "Email", how the chosen photos go out by e-mail: their size, their file type, and
// whether they are attached to a new message or saved into a folder; remembered in the user's
// settings after OK.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"

class CurrentUser;
class LocalMachine;

class EmailDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_EMAIL;
    static constexpr const char16_t* HelpTopic = u"::/Lumivault/By_E_mail.htm>ContextWindow";
    static constexpr int MaxSize = 32767;

    // Without pictures the size stays and the limit cannot be chosen; with JPEG pictures only
    // the type stays and the conversion cannot be chosen.
    EmailDlg(CurrentUser& user, const LocalMachine& machine, BOOL hasPictures, BOOL allJpeg, CWnd* parent = nullptr);

    // The two facts the dialog opens with, read from the album items it is asked about: a
    // picture is a photo, or a video whose header could be read; every such picture a JPEG.
    static void ReadPictureFacts(const CPtrArray& items, BOOL& hasPictures, BOOL& allJpeg);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetSizeChoice() const { return m_sizeChoice; }
    int GetFileTypeChoice() const { return m_fileTypeChoice; }
    int GetOutputChoice() const { return m_outputChoice; }
    int GetMaximumSize() const { return m_maximumSize; }
    const CString& GetFolder() const { return m_folder; }

protected:
    void OnChoiceClicked();
    void OnBrowse();
    void OnHelpTopic();
    DECLARE_MESSAGE_MAP()

    // The folder picker with the dialog's title; TRUE with the chosen folder.
    virtual BOOL BrowseFolder(CString& folder);

private:
    void ApplyControlStates();

    CurrentUser& m_user;
    const LocalMachine& m_machine;
    BOOL m_hasPictures;
    BOOL m_allJpeg;
    int m_sizeChoice;
    int m_fileTypeChoice;
    int m_outputChoice;
    int m_maximumSize;
    CString m_folder;
};
