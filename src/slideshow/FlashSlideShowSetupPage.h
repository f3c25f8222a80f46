#pragma once
// FlashSlideShowSetupPage: the Flash slideshow wizard's second page. The user picks a gallery
// style, edits the style's own parameters, names the slideshow and says whether Finish creates
// (or, editing, updates) the item; a preview plays the slides as the style shows them.
//
// What the wizard gives it: the edited item (or none) at construction; the wizard's folder, where
// the slides' files already lie and the preview is written, before the page's window is made;
// the current slides' picture and thumbnail paths whenever they change (SetSlides). What it gives
// back once its data was exchanged (UpdateData): GetName, GetCreateFlag, GetUpdateFlag and
// GetCurrentPreset, the chosen style holding the user's values. It writes nothing to the album or
// to the user's settings itself.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "src/settings/ShockPreset.h"
#include "src/slideshow/FlashSlideShowGallery.h"
#include "src/slideshow/ShockPresetCustomParamCtrl.h"
#include "src/slideshow/ShockRenderWnd.h"
#include "src/slideshow/SlideShowWizardPage.h"

#include <vector>

class FlashSlideShowItem;

class FlashSlideShowSetupPage : public SlideShowWizardPage {
public:
    using ParamControls = std::vector<Kernel::CPtr<ShockPresetCustomParamCtrl>>;
    // The label's height, the editor's place below the label, and one editor's whole row.
    static constexpr int LabelHeight = 14;
    static constexpr int EditorTop = 16;
    static constexpr int EditorBottom = 36;
    static constexpr int RowHeight = 40;
    // A check box carries its own label: it moves up into the label's place.
    static constexpr int CheckBoxRaise = 13;

    // A new slideshow starts from the machine's default style, else the first installed one.
    explicit FlashSlideShowSetupPage(FlashSlideShowItem* editedItem);
    ~FlashSlideShowSetupPage() override;

    // Ends with a separator; an empty folder writes no preview.
    void SetWizardFolder(const CString& folder) { m_wizardFolder = folder; }
    const CString& GetWizardFolder() const { return m_wizardFolder; }
    // Replaces both lists and refreshes the preview.
    void SetSlides(const CStringArray& pictures, const CStringArray& thumbnails);

    Kernel::CPtr<ShockPreset> GetCurrentPreset() const { return m_preset; }
    // The slides the preview plays.
    const CStringArray& GetPictures() const { return m_pictures; }
    const CStringArray& GetThumbnails() const { return m_thumbnails; }
    const CString& GetName() const { return m_name; }
    BOOL GetCreateFlag() const { return m_createFlag; }
    BOOL GetUpdateFlag() const { return m_updateFlag; }
    FlashSlideShowItem* GetEditedItem() const { return m_editedItem; }

    FlashSlideShowGallery& GetGallery() { return m_gallery; }
    ShockRenderWnd& GetPreview() { return m_preview; }
    const ParamControls& GetParamControls() const { return m_paramControls; }

    void RefreshPreview();
    void RebuildParamControls();
    void SelectCurrentPresetInGallery();
    void LayoutPage();
    void LayoutParamControls();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void OnGallerySelChange();
    // The editors' values into the current preset, then the preview.
    void OnParamChanged();
    // The control's window rectangle in the page's client coordinates; empty without it.
    CRect ChildRect(UINT id) const;
    // Stretches a group to the bottom (and the right) edge, keeping its content's offsets.
    void StretchGroup(UINT groupId, CWnd* content, BOOL toRightEdge);

    CString m_name;
    BOOL m_createFlag = TRUE;
    BOOL m_updateFlag = TRUE;
    BOOL m_galleryBusy = FALSE;
    FlashSlideShowGallery m_gallery;
    BOOL m_paramsBusy = FALSE;
    ParamControls m_paramControls;
    FlashSlideShowItem* m_editedItem;
    Kernel::CPtr<ShockPreset> m_preset;
    CStringArray m_pictures;
    CStringArray m_thumbnails;
    ShockRenderWnd m_preview;
    CString m_wizardFolder;
};
