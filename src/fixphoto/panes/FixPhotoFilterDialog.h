#pragma once
// FixPhotoFilterDialog: the base of every settings pane of the three studios. The tool
// properties make one per step, show the current step's and call the four operations below on
// all of them; a pane reads the filter and the undo stacks through its studio.
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoStudioPanes.h"

#include <memory>
#include <span>
#include <vector>

class FixPhotoFilterDialog : public FixPhotoStudioPane {
public:
    // A picture of the step's effect at one end of a range: placed at the top-left corner of a
    // hidden placeholder control of the template, at its own size.
    struct EndIcon {
        UINT placeholderId;
        UINT pictureId;
    };
    // End icons are loaded no larger than this.
    static constexpr int MaxEndIconSize = 150;

    FixPhotoFilterDialog(FixPhotoDlg* owner, UINT templateId);
    ~FixPhotoFilterDialog() override;

    // The studio's current filter into the controls; the base has nothing to show.
    virtual void UpdateFromFilter() {}
    void UpdateEnabled() override = 0;
    virtual void OnToolChanged() = 0;
    // Where the keyboard focus goes when the pane is shown: the base gives it to the studio.
    virtual void SetDefaultFocus();

    BOOL IsUpdating() const { return m_updating; }
    const std::vector<std::unique_ptr<BitmapWnd>>& GetEndIcons() const { return m_endIcons; }

protected:
    void OnShowWindow(BOOL show, UINT status);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

    void CreateEndIcons(std::span<const EndIcon> icons);
    // Whether the studio has its photo, so that the controls may work on it.
    BOOL IsStudioReady() const;

    BOOL m_updating = FALSE;

private:
    std::vector<std::unique_ptr<BitmapWnd>> m_endIcons;
};
