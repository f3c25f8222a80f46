#pragma once
// CInPlaceFrame: the frame around an album active in place in a container, with the server's
// tool bar, the resize bar and a drop target that keeps drops from falling through to the
// container.
#include "platform/ole/DropTarget.h"
#include "platform/ole/OleServer.h"
#include "platform/uihost/bars/ControlBars.h"

class CInPlaceFrame : public COleIPFrameWnd {
    DECLARE_DYNCREATE(CInPlaceFrame)
public:
    // The tool bar merged into the container while the album is active in place.
    static constexpr UINT InPlaceToolBarId = 4;

    CInPlaceFrame() = default;

    BOOL OnCreateControlBars(CFrameWnd* frame, CFrameWnd* documentFrame) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CToolBar& GetToolBar() { return m_wndToolBar; }
    COleResizeBar& GetResizeBar() { return m_wndResizeBar; }
    COleDropTarget& GetDropTarget() { return m_dropTarget; }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CToolBar m_wndToolBar;
    COleDropTarget m_dropTarget;
    COleResizeBar m_wndResizeBar;
};
