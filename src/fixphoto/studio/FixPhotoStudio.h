#pragma once
// FixPhotoStudio: the studio's left-hand panel, the help pane over the settings of the current
// step over the control panel with the navigator. On the studio's hints it keeps the filter's
// red-eye areas and crop on the same pixels when a crop or a baked transform moves them.
#include "outside/2d/O2DLt.h"
#include "platform/ui/Wnd.h"
#include "src/fixphoto/filters/FixPhotoFilterType.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

class FixPhotoControlPanelDlg;
class FixPhotoDlg;
class FixPhotoHelpDlg;
class FixPhotoHint;
class FixPhotoToolPropertiesDlg;

class FixPhotoStudio : public CWnd {
public:
    explicit FixPhotoStudio(FixPhotoDlg* owner);
    ~FixPhotoStudio() override;

    virtual void OnPhotoLoaded() {}
    virtual void OnBroadcast(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint);
    virtual BOOL OnHint(FixPhotoDlg* sender, FixPhotoHint* hint);
    // Makes the three pane objects; their windows come with the panel's.
    virtual FixPhotoControlPanelDlg* CreatePanes();

    void SetBitmap(const LtUserMemBitmapPtr& bitmap);
    void SetCurrentType(FixPhotoFilterType::Type type);
    void SetTransform(const O2DLtGeneral& transform);
    void UpdateEnabled();
    void OnToolChanged();
    void SetNavigatorDrawMode(int maxFilterSize);
    // Flag 2 moves the red-eye areas, flag 1 the crop.
    void OffsetFilter(const CPoint& offset, UINT flags);
    void TransformFilter(const CRect& oldRect, const CRect& newRect, const O2DLtGeneral& before,
                         const O2DLtGeneral& after, UINT flags);
    void LayoutPanes();

    FixPhotoControlPanelDlg* GetControlPanel() const { return m_controlPanel.get(); }
    FixPhotoToolPropertiesDlg* GetToolProperties() const { return m_toolProperties.get(); }
    FixPhotoHelpDlg* GetHelpPane() const { return m_helpPane.get(); }

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The three pane objects, the tool properties from their template.
    FixPhotoControlPanelDlg* CreatePanesWith(UINT toolPropertiesTemplate);

    FixPhotoDlg* m_owner;
    LtUserMemBitmapPtr m_bitmap;
    std::unique_ptr<FixPhotoHelpDlg> m_helpPane;
    std::unique_ptr<FixPhotoToolPropertiesDlg> m_toolProperties;
    std::unique_ptr<FixPhotoControlPanelDlg> m_controlPanel;
};
