/*
 * Builds a fixed row of picture buttons once, in OnInitDialog, and afterwards only spreads it over
 * each new width. The first button is measured and its cell stands for the whole row, so the
 * centres, the least width and the layout all rest on m_buttonCell. The derived pages supply the
 * template, margin, extra width and button table.
 */
#include "src/frame/EditContextDlgs.h"

#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

BEGIN_MESSAGE_MAP(EditContextDlg, ContextDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

EditContextDlg::EditContextDlg(ContextBar* owner, UINT templateId, int sideMargin, int extraWidth,
                               std::vector<Button> buttons)
    : ContextDlg(owner), m_templateId(templateId), m_extraWidth(extraWidth), m_buttons(std::move(buttons))
{
    SetButtonSpacing(5);
    SetSideMargin(sideMargin);
}

// Means little before OnInitDialog, while m_buttonCell is still zero. With cells of 54 the rotate
// and flip page needs 4 x 54 + 201 + 3 x 5 + 2 x 15 = 462.
int EditContextDlg::GetMinWidth()
{
    const int count = static_cast<int>(m_buttons.size());
    return m_buttonCell.cx * count + m_extraWidth + (count - 1) * m_buttonSpacing + 2 * m_sideMargin;
}

BOOL EditContextDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    ContextDlg::OnInitDialog();
    OpenTheme();
    std::vector<CPoint> centres;
    std::vector<int> modes;
    CPoint centre;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new ThemeBtn;
        button->Create(this, m_buttons[i].command, m_buttons[i].image, u"PNG");
        // The cell must be known before GetMinWidth is called below, which multiplies it.
        if (i == 0) {
            CRect cell = button->GetRect(ThemeBtn::PartImage);
            cell.InflateRect(button->GetFrameMargin(), button->GetFrameMargin());
            m_buttonCell = CSize(cell.Width(), cell.Height());
            centre = CPoint(m_buttonCell.cx / 2 + m_sideMargin, CentreLine);
        } else {
            centre.x += m_buttonCell.cx + m_buttonSpacing;
        }
        // A single button sits in the middle of its page.
        if (m_buttons.size() == 1)
            centre = CPoint(GetMinWidth() / 2, CentreLine);
        button->SetCentre(centre);
        centres.push_back(centre);
        modes.push_back(DynamicLayout::LayoutProportional);
        button->SetText(LoadResString(m_buttons[i].label), u"Arial", 10);
        AddButton(button);
    }
    m_centreLine = CentreLine;
    m_layout = std::make_unique<DynamicLayout>();
    // A row was packed without the extra width, so its reference width leaves that out and the
    // extra becomes space between the buttons. A single button was centred on the full width, so
    // that is its reference.
    m_layout->Init(m_buttons.size() == 1 ? GetMinWidth() : GetMinWidth() - m_extraWidth, centres, modes);
    RepositionButtons(GetMinWidth());
    return TRUE;
}

void EditContextDlg::OnSize(UINT type, int cx, int cy)
{
    ContextDlg::OnSize(type, cx, cy);
    RepositionButtons(cx);
}

void EditContextDlg::RepositionButtons(int width)
{
    RepositionShownButtons(m_layout.get(), width);
}

FixPhotoContextDlg::FixPhotoContextDlg(ContextBar* owner)
    : EditContextDlg(owner, IDD_FIX_PHOTO_CONTEXT, 8, 90,
                     {{ID_PHOTO_STUDIO, IDB_CONTEXT_STUDIO, IDS_LABEL_STUDIO},
                      {ID_PHOTO_DEZAVIR_AROVUD, IDB_CONTEXT_DEZAVIR_AROVUD, IDS_LABEL_DEZAVIR_AROVUD},
                      {ID_PHOTO_RADADODI, IDB_CONTEXT_RADADODI, IDS_LABEL_RADADODI},
                      {ID_PHOTO_EDIT_IN_PIXELMERE, IDB_CONTEXT_PIXELMERE, IDS_LABEL_PIXELMERE}})
{
}

RotateFlipContextDlg::RotateFlipContextDlg(ContextBar* owner)
    : EditContextDlg(owner, IDD_ROTATE_FLIP_CONTEXT, 15, 201,
                     {{ID_PHOTO_ROTATE_LEFT, IDB_CONTEXT_ROTATE_LEFT, IDS_LABEL_ROTATE_LEFT},
                      {ID_PHOTO_ROTATE_RIGHT, IDB_CONTEXT_ROTATE_RIGHT, IDS_LABEL_ROTATE_RIGHT},
                      {ID_PHOTO_FLIP_HORIZONTAL, IDB_CONTEXT_FLIP_HORIZONTAL, IDS_LABEL_FLIP_HORIZONTAL},
                      {ID_PHOTO_FLIP_VERTICAL, IDB_CONTEXT_FLIP_VERTICAL, IDS_LABEL_FLIP_VERTICAL}})
{
}

// GetMinWidth is overridden to 80 here, so the button's centre lies at x = 40 whatever the margin
// and the cell size.
RevertContextDlg::RevertContextDlg(ContextBar* owner)
    : EditContextDlg(owner, IDD_REVERT_CONTEXT, 15, 0,
                     {{ID_PHOTO_REVERT_MANAGER, IDB_CONTEXT_REVERT, IDS_LABEL_REVERT_MANAGER}})
{
}
