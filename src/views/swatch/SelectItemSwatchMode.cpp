/*
 * Runs the item picker's swatch by supplying cells, renderer, pictures, select tool and layout
 * that know about check boxes. The checked cells live in one selection held by the mode, and the
 * renderer asks it whether to draw a box as ticked. That selection names cells by pointer, so it
 * is emptied or trimmed before the base class handles a cleared album or removed cells.
 */
#include "src/views/swatch/SelectItemSwatchMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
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
    // Without a document or user the cells are 95 by 95 at level 2; with a user both stored values
    // replace these.
    CSize size(95, 95);
    int level = 2;
    if (const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
        size = user->GetItemPickerSwatchItemDim();
        level = user->GetItemPickerSwatchLevel();
    }
    // Deleting null does nothing, so this serves the first layout as well as a replacement.
    delete m_layout;
    m_layout = new PhotowellSwatchModeLayout(size, level);
    m_layout->SetMode(this);
}

void SelectItemSwatchMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    ForgetCheckedCells(m_checks, items);
    PhotowellSwatchMode::OnItemsRemoved(items);
}

BOOL SelectItemSwatchModeRenderer::IsChecked(PhotowellModeItem* item) const
{
    // The unchecked cast relies on CreateItems giving this mode SelectItemSwatchModeItem cells.
    return m_pickerMode->GetCheckSelection()->Contains(static_cast<SelectItemSwatchModeItem*>(item));
}
