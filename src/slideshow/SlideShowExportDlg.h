#pragma once
// SlideShowExportDlg: the frame size of a slideshow movie, typed or picked in two drop-down
// boxes; each number becomes a multiple of 16 from 32 to 4080 when its box is left. OK stores
// the size in the user's settings. SlideShowUploadDlg asks the same before an upload and keeps
// its own pair of settings.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

class CurrentUser;

class SlideShowExportDlg : public OUIDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = IDD_SLIDESHOW_EXPORT };
    static constexpr int kMinimumSize = 32;
    // MPEG-1 carries at most 4095 pixels a side; the boxes stop at the last multiple of 16.
    static constexpr int kMaximumSize = 4080;

    SlideShowExportDlg(int width, int height, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    INT_PTR DoModal() override;
    // Writes the two numbers into the user's settings.
    virtual void StoreSize(CurrentUser& user);

    const CString& GetWidthText() const { return m_width; }
    const CString& GetHeightText() const { return m_height; }
    int GetWidth() const;
    int GetHeight() const;
    // A typed number as the boxes keep it.
    static int FitSize(int value);
    // The leading integer of a box's text, 0 when it has none.
    static int LeadingNumber(const CString& text);

protected:
    void OnWidthKillFocus();
    void OnHeightKillFocus();

private:
    void FitBox(UINT id, CString& text);

    CString m_width;
    CString m_height;
};

class SlideShowUploadDlg : public SlideShowExportDlg {
public:
    using SlideShowExportDlg::SlideShowExportDlg;
    void StoreSize(CurrentUser& user) override;
};
