#pragma once
// FolderModeSelectTool: the Folder view's select tool: the photowell's, with the buttons of every
// section header drawn over the view, hot while the pointer is over them, tooltips for the header
// and both buttons, Auto Tag offering the folder's items a tag of the folder's name, and Select
// All selecting exactly the folder's items.
#include "src/views/tools/PhotowellModeSelectTool.h"

class AlbumItemTag;
class FolderMode;
class FolderModeHitTestTracker;
class FolderModeSection;

// Opens the folder form of the New Tag dialog for a folder's items; the dialogs install it, and
// without one Auto Tag does nothing.
using FolderAutoTagRunner = void (*)(AlbumItemTag* proposedParent, const CString& folderName, const CPtrArray& items,
                                     CWnd* parent);
void SetFolderAutoTagRunner(FolderAutoTagRunner runner);
// Answers whether the Tags pane is open and, when it is, the tag selected in it (none when no row
// is); the frame's side installs it, and without one Auto Tag finds no pane.
using TagPaneSelectionFinder = BOOL (*)(AlbumItemTag*& selected);
void SetTagPaneSelectionFinder(TagPaneSelectionFinder finder);

class FolderModeSelectTool : public PhotowellModeSelectTool {
public:
    // Tooltip ids above every hit kind, one a section and part, so another part renews the tooltip.
    static constexpr int SectionToolTipBase = 0x10000;

    FolderModeSelectTool(CWnd* view, FolderMode* mode);

    void CreateHitTestTracker() override;
    BOOL GetToolTipText(NMTTDISPINFO* info) override;
    BOOL GetToolTipRect(int* toolTipId, CRect* rect) override;
    void UpdateCursor() override;
    void Draw(LtUserMemBitmapPtr target) override;
    void BeginEdit() override;

    virtual void OnSectionHoverChanged(FolderModeSection* previous, FolderModeSection* section, int previousKind,
                                       int kind);
    virtual int AutoTagFolder();
    virtual int SelectFolder();

    void DrawAutoTagButtons(LtUserMemBitmapPtr target);
    void DrawSelectAllButtons(LtUserMemBitmapPtr target);
    void InvalidateAutoTagButtons(FolderModeSection* previous, FolderModeSection* section, int previousKind, int kind);
    void InvalidateSelectAllButtons(FolderModeSection* previous, FolderModeSection* section, int previousKind,
                                    int kind);
    FolderModeHitTestTracker* GetSectionTracker() const;
    // The header strip of a section in client space.
    CRect GetHeaderStrip(const FolderModeSection* section) const;

private:
    // The buttons of the visible sections whose strips meet the target's clip; the hot section's hot.
    void DrawButtons(LtUserMemBitmapPtr target, int hotKind, BOOL autoTag);
    void DrawButton(const CRect& button, const CRect& text, UINT textId, BOOL hot, LtUserMemBitmap* target);
    void InvalidateButtons(int buttonKind, FolderModeSection* previous, FolderModeSection* section, int previousKind,
                           int kind);

    FolderMode* m_folderMode;
    HCURSOR m_autoTagCursor = nullptr;
    HCURSOR m_selectAllCursor = nullptr;
};
