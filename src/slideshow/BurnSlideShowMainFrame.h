#pragma once
// BurnSlideShowMainFrame: the disc designer's window for a disc of slideshows, with two buttons of
// its own on the main tool bar: Arrange Slideshows (second) and Save and Close (last). It opens
// where and as large as it was last closed.
#include "outside/burn/BurnUIMainFrame.h"

class BurnSlideShowMainFrame : public BurnUIMainFrame {
    DECLARE_DYNCREATE(BurnSlideShowMainFrame)
public:
    static constexpr DWORD ButtonStyle = 0x800;
    // The designer's window placement, kept as the dialogs keep theirs.
    static constexpr const char16_t* PlacementValue = u"Burn Designer Pos";

protected:
    BOOL CustomiseMainToolbar() override;
    void InitPersistance() override;
    void SavePersistance() override;
    void OnArrangeSlideShows();
    void OnSaveAndClose();
    void OnUpdateSlideShowCommand(CCmdUI* cmd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InsertSlideShowButton(int index, UINT command);
};
