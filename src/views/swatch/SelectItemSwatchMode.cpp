#include "src/views/swatch/SelectItemSwatchMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/BitmapFill.h"
#include "src/settings/CurrentUser.h"
#include "src/views/swatch/PhotowellSwatchModeLayout.h"
#include "src/views/swatch/SelectItemSwatchModeContentHelper.h"
#include "src/views/tools/SelectItemSwatchModeSelectTool.h"

SelectItemSwatchMode::SelectItemSwatchMode(int modeId)
{
    m_modeId = modeId;
    m_liveTagSearch = TRUE;
    m_openEnabled = FALSE;
}

SelectItemSwatchMode::~SelectItemSwatchMode()
{
    m_checks.Clear();
}

BOOL SelectItemSwatchMode::OnHint(Hint* hint)
{
    // Clearing the album deletes every cell: the checks go first, so they never name a freed cell.
    if (hint != nullptr && hint->GetHintId() == HintDocumentCleared)
        m_checks.Clear();
    return PhotowellSwatchMode::OnHint(hint);
}

AlbumModeRenderer* SelectItemSwatchMode::CreateRenderer()
{
    return new SelectItemSwatchModeRenderer(m_view, this);
}

AlbumModeContentHelper* SelectItemSwatchMode::CreateContentHelper()
{
    auto* helper = new SelectItemSwatchModeContentHelper;
    helper->AttachCheckBoxes(this);
    return helper;
}

int SelectItemSwatchMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<SelectItemSwatchModeItem>(albumItems, items);
}

AlbumModeTool* SelectItemSwatchMode::CreateSelectTool()
{
    return new SelectItemSwatchModeSelectTool(m_view, this);
}

void SelectItemSwatchMode::CreateLayout()
{
    CSize size(95, 95);
    int level = 2;
    if (const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
        size = user->GetItemPickerSwatchItemDim();
        level = user->GetItemPickerSwatchLevel();
    }
    delete m_layout;
    m_layout = new PhotowellSwatchModeLayout(size, level);
    m_layout->SetMode(this);
}

void SelectItemSwatchMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    ForgetCheckedCells(m_checks, items);
    PhotowellSwatchMode::OnItemsRemoved(items);
}

void SelectItemSwatchModeRenderer::DrawItemContent(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                                   LtUserMemBitmapPtr target)
{
    PhotowellModeRenderer::DrawItemContent(item, cell, update, target);
    DrawCheckBox(item, cell, update, target);
}

void SelectItemSwatchModeRenderer::DrawCheckBox(PhotowellModeItem* item, const CRect& cell, const CRect& update,
                                                LtUserMemBitmapPtr target)
{
    auto* mode = dynamic_cast<SelectItemSwatchMode*>(item != nullptr ? item->GetMode() : nullptr);
    auto* helper = mode != nullptr ? dynamic_cast<SelectItemSwatchModeContentHelper*>(mode->GetContentHelper()) : nullptr;
    auto* layout = dynamic_cast<CheckBoxItemLayout*>(item != nullptr ? item->GetLayout() : nullptr);
    if (helper == nullptr || layout == nullptr || !target)
        return;
    const BOOL checked = mode->GetCheckSelection()->Contains(static_cast<SelectItemSwatchModeItem*>(item));
    const LtUserMemBitmapPtr picture = helper->GetCheckPicture(checked);
    // The check box takes the notes badge's place: the badge is painted out first.
    CRect notes = layout->m_notesRect;
    notes.OffsetRect(cell.left, cell.top);
    CRect covered;
    if (!notes.IsRectEmpty() && covered.IntersectRect(&notes, &update))
        FillRect24(target.GetPtr(), &covered, helper->m_face);
    if (!picture)
        return;
    CRect box = layout->m_checkBoxRect;
    box.OffsetRect(cell.left, cell.top);
    DrawBadge(target.GetPtr(), picture.GetPtr(), box, update);
}
