#pragma once
// The pages of the edit-photo context: the studios and the outside editor (FixPhotoContextDlg),
// rotate and flip (RotateFlipContextDlg) and the revert manager (RevertContextDlg). Each is a
// fixed row of picture buttons with their labels below, spread in proportion over the width.
#include <memory>
#include <vector>

#include "src/controls/DynamicLayout.h"
#include "src/frame/ContextDlg.h"

// What the three pages share: a row of buttons from a table, centred on one line.
class EditContextDlg : public ContextDlg {
public:
    struct Button {
        UINT command;
        UINT image;
        UINT label;
    };
    static constexpr int CentreLine = 35;

    void DoDataExchange(CDataExchange* pDX) override { ContextDlg::DoDataExchange(pDX); }
    BOOL OnInitDialog() override;
    UINT GetTemplateId() const override { return m_templateId; }
    // Cell width x buttons + extra width + the spacing between them + the side margins.
    int GetMinWidth() override;
    // Moves the buttons for a page width and fits their labels.
    void RepositionButtons(int width);
    CSize GetButtonCell() const { return m_buttonCell; }

protected:
    EditContextDlg(ContextBar* owner, UINT templateId, int sideMargin, int extraWidth, std::vector<Button> buttons);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    UINT m_templateId;
    int m_extraWidth;
    std::vector<Button> m_buttons;
    int m_centreLine = 0;
    std::unique_ptr<DynamicLayout> m_layout;
    CSize m_buttonCell{0, 0};
};

class FixPhotoContextDlg : public EditContextDlg {
public:
    explicit FixPhotoContextDlg(ContextBar* owner);
};

class RotateFlipContextDlg : public EditContextDlg {
public:
    explicit RotateFlipContextDlg(ContextBar* owner);
};

class RevertContextDlg : public EditContextDlg {
public:
    explicit RevertContextDlg(ContextBar* owner);
    int GetMinWidth() override { return 80; }
    int GetMaxWidth() override { return GetMinWidth() + 20; }
};
