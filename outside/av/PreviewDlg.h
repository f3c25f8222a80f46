#pragma once
// CPreviewDlg: a resizable dialog that shows what a render engine plays in a preview window over
// its client area, but for a band along the bottom that a subclass fills with its controls.
// It is made from a template of its own, so it needs nothing of the program's resources.
#include "outside/av/VideoPreview.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/dialogs/DialogText.h"

namespace OrvelAV::UI {

class CPreviewDlg : public CDialog {
public:
    explicit CPreviewDlg(CWnd* parent = nullptr);
    ~CPreviewDlg() override;

    // The engine the preview shows (not owned); before or after the window is made.
    void Init(CRenderEngine* engine);
    CRenderEngine* GetEngine() const { return m_engine; }
    CVideoPreviewWindow& GetPreviewWindow() { return m_preview; }
    void SetCaption(const CString& caption) { m_caption = caption; }

    INT_PTR DoModal() override;
    // The same dialog without a modal loop of its own (screenshots, tests).
    BOOL CreateModeless(CWnd* parent);
    BOOL OnInitDialog() override;

    // The preview window's size when the dialog opens, in pixels.
    static constexpr int kPreviewWidth = 400;
    static constexpr int kPreviewHeight = 300;

protected:
    // The height of the band below the preview, in pixels.
    virtual int GetBandHeight() const { return 0; }
    // Places the subclass's controls in the band (client coordinates).
    virtual void LayoutBand(const CRect& band) { (void)band; }
    void Layout();
    DialogText::Template MakeTemplate() const;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CRenderEngine* m_engine = nullptr;
    CVideoPreviewWindow m_preview;
    CString m_caption;
};

} // namespace OrvelAV::UI
