#pragma once
// The pages of the create-and-share context. CreateShareContextDlg shows exactly the buttons
// whose item action applies to the kind of the chosen items, packs them left to right and asks
// for no width when none is left; the nine pages (print, disc, slideshow, Flash slideshow,
// e-mail, desktop, panorama, designs, uploads) differ only in their buttons and spacing.
#include <map>
#include <memory>
#include <vector>

#include "src/controls/DynamicLayout.h"
#include "src/frame/ContextDlg.h"

class CreateShareContextDlg : public ContextDlg {
public:
    struct Button {
        UINT command;
        int actionId;
        UINT image;
        UINT label;
        // Made only while the slideshow discs' export plug-in is installed.
        bool needsMpgExport = false;
    };
    struct Shape {
        UINT templateId;
        int spacing;
        int centreLine;
        // What the largest width adds to the least with one and with more buttons shown.
        int extraForOne;
        int extraForMore;
    };
    static constexpr int SideMargin = 8;

    ~CreateShareContextDlg() override;

    void DoDataExchange(CDataExchange* pDX) override { ContextDlg::DoDataExchange(pDX); }
    BOOL OnInitDialog() override;
    UINT GetTemplateId() const override { return m_shape.templateId; }
    int GetMinWidth() override;
    int GetMaxWidth() override;
    // Shows the buttons whose action applies to the kind, hides the others and packs the row;
    // TRUE when any button was shown or hidden.
    virtual BOOL UpdateButtons(int kind);

    void PlaceButtons();
    void BuildLayout();
    void DeleteLayout() { m_layout.reset(); }
    void RepositionButtons(int width);

protected:
    CreateShareContextDlg(ContextBar* owner, const Shape& shape, std::vector<Button> buttons);
    // The shared part: the visibility of each button for the kind; TRUE when any changed.
    BOOL UpdateButtonVisibility(int kind);
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    static CSize CellOf(const ThemeBtn* button);

    Shape m_shape;
    std::vector<Button> m_buttons;
    std::unique_ptr<DynamicLayout> m_layout;
    std::map<const ThemeBtn*, int> m_modes;
    int m_centreLine;
};

class PrintContextDlg : public CreateShareContextDlg {
public:
    explicit PrintContextDlg(ContextBar* owner);
};

class DiscContextDlg : public CreateShareContextDlg {
public:
    explicit DiscContextDlg(ContextBar* owner);
};

class SlideShowContextDlg : public CreateShareContextDlg {
public:
    explicit SlideShowContextDlg(ContextBar* owner);
};

class FlashSlideShowContextDlg : public CreateShareContextDlg {
public:
    explicit FlashSlideShowContextDlg(ContextBar* owner);
};

class EmailContextDlg : public CreateShareContextDlg {
public:
    explicit EmailContextDlg(ContextBar* owner);
};

class DesktopContextDlg : public CreateShareContextDlg {
public:
    explicit DesktopContextDlg(ContextBar* owner);
};

class VistapanContextDlg : public CreateShareContextDlg {
public:
    explicit VistapanContextDlg(ContextBar* owner);
};

class XmlContextDlg : public CreateShareContextDlg {
public:
    explicit XmlContextDlg(ContextBar* owner);
};

class UploadContextDlg : public CreateShareContextDlg {
public:
    explicit UploadContextDlg(ContextBar* owner);
};
