#pragma once
// BurnSlideShowMainFrame: the disc designer's window for a disc of slideshows, with two buttons of
// its own on the main tool bar: Arrange Slideshows (second) and Save and Close (last).
#include "outside/burn/BurnUIMainFrame.h"

class BurnSlideShowMainFrame : public BurnUIMainFrame {
    DECLARE_DYNCREATE(BurnSlideShowMainFrame)
public:
    static constexpr DWORD ButtonStyle = 0x800;

protected:
    BOOL CustomiseMainToolbar() override;
    void InitPersistance() override;
    void OnArrangeSlideShows();
    void OnSaveAndClose();
    void OnUpdateSlideShowCommand(CCmdUI* cmd);
    DECLARE_MESSAGE_MAP()

private:
    BOOL InsertSlideShowButton(int index, UINT command);
};
