#pragma once
// XmlDesignSwatchFlyout: the pop-up in which a new theme (1024), page design (64) or background
// (1) is picked for the open design: a category list at the left when the kind has several
// categories, and a gallery of the chosen category's designs, each shown on the active page.
//
// How the wizard's command target uses it: construct it, TrackFlyout (kind, screen x, y, the
// wizard) returns when it closes; delete it then. A pick in the gallery reaches the target as
// notification 268 from child 365 through the wizard's command group, which the flyout joins
// (through the wizard itself when there are no groups);
// the target then reads the gallery's chosen cell and ends the flyout (EndFlyout). On the list's
// selection hint (388) the target calls ShowCategory and SelectCurrent.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Flyout.h"
#include "src/imaging/LtUserMemBitmap.h"

class RegistryKeyTree;
class XmlDesignSwatch;
class XmlDesignSwatchList;

class XmlDesignSwatchFlyout : public OUIFlyout, public OUIBroadcast {
public:
    static constexpr int ListWidth = 165;
    static constexpr int GalleryWidth = 320;
    static constexpr int FlyoutHeight = 430;
    static constexpr UINT ListId = 366;
    static constexpr UINT GalleryId = 365;

    XmlDesignSwatchFlyout(int first = 0, int second = 0);
    ~XmlDesignSwatchFlyout() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // 485 x 430 for the three kinds, 100 x 100 for any other; returns once the flyout closed.
    virtual void TrackFlyout(int kind, int x, int y, CWnd* parent);

    // Templates and layouts of more than one category have a list; backgrounds never.
    bool HasCategoryList();
    // The gallery shows the list's selected category, or without a list the template's one.
    void ShowCategory();
    // Selects in the gallery the design the active page uses.
    void SelectCurrent();

    int GetKind() const { return m_kind; }
    XmlDesignSwatchList* GetList() const { return m_list; }
    XmlDesignSwatch* GetGallery() const { return m_gallery; }
    // Client rectangles of the parts (the flyout's client size given).
    CRect GetListRect(CSize client) const;
    CRect GetSeparatorRect(CSize client) const;
    CRect GetGalleryRect(CSize client) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnFlyoutHitTest(WPARAM, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    using OUIFlyout::TrackFlyout;
    void SelectCurrentCategory();
    void DestroyChildren();

    XmlDesignSwatchList* m_list = nullptr;
    XmlDesignSwatch* m_gallery = nullptr;
    int m_kind = 0;
    bool m_singleChecked = false;
    bool m_single = false;
    CString m_singleName;
    Kernel::CPtr<LtUserMemBitmap> m_separator;
    RegistryKeyTree* m_shownCategory = nullptr;
    bool m_joinedGroup = false;
};
