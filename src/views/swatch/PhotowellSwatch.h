#pragma once
// PhotowellSwatch: a small child frame that embeds one album view running one photowell-family
// mode and shows in it the album items its owner hands over. Dialogs and panes use it wherever
// the user looks at, picks, orders or checks a set of items. It has its own command group, so
// that Select All and the other photowell commands act on its view and never on the main one,
// and its own accelerator table, which hosting dialogs reach through TranslateAccelerator.
// The subclasses are the swatches of the USB import, the revert history and the item pickers.
// Owners end a swatch that has a window by destroying the window (the frame then frees itself)
// and delete only one that never got a window.
#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/FrameWnd.h"
#include "platform/core/Collections.h"

#include <memory>

class AlbumItem;
class Hint;
class LumivaultView;
class PhotowellMode;

using AlbumItemArray = CTypedPtrArray<CPtrArray, AlbumItem*>;

// What a dialog around a swatch offers it: the swatch asks it to bring its buttons up to date
// when the checks or the selection of its mode changed.
class SwatchButtonsOwner {
public:
    virtual ~SwatchButtonsOwner() = default;
    virtual void RefreshSwatchButtons() = 0;
};

class PhotowellSwatch : public OUIFrameWnd, public OUIBroadcast {
    DECLARE_DYNAMIC(PhotowellSwatch)
public:
    // The view's control id in a plain swatch.
    static constexpr UINT ViewControlId = 206;
    // Makes the swatch's command target for its mode; the command-target library fills it in at
    // start-up, so that the views need not know its classes.
    using CommandTargetMaker = OUICmdTarget* (*)(PhotowellSwatch* swatch, PhotowellMode* mode);
    static void SetCommandTargetMaker(CommandTargetMaker maker);
    // The main frame's accelerator translation, which a swatch offers key messages to first;
    // the frame library fills it in.
    using MainAcceleratorTranslator = BOOL (*)(MSG* msg);
    static void SetMainAcceleratorTranslator(MainAcceleratorTranslator translator);

    PhotowellSwatch();
    ~PhotowellSwatch() override;

    // The owner's end of a swatch: one with a window is destroyed (its frame frees itself), one
    // that never got a window is deleted; null does nothing.
    static void End(PhotowellSwatch* swatch);

    virtual BOOL CreateWithMode(CWnd* parent, const RECT& rect, int modeId);
    // Replaces the shown items by the list, in its order; items in both lists stay alive.
    virtual void SetItems(const AlbumItemArray& items);

    // The mode of the view when it is of the photowell family, else null.
    PhotowellMode* GetPhotowellMode() const;
    LumivaultView* GetView() const;
    const AlbumItemArray& GetItems() const { return m_items; }
    OUICmdGrpMgr* GetCmdGrpMgr() { return &m_commandGroups; }
    OUICmdTarget* GetCommandTarget() const { return m_commandTarget.get(); }
    // The plain swatch's (mode 512) drop and delete permissions; every other mode ignores them.
    void SetItemDropsAllowed(BOOL allowed);
    void SetFileDropsAllowed(BOOL allowed);
    void SetItemDeleteAllowed(BOOL allowed);

    // Key messages (256 to 265) that the swatch's table turns into its commands; TRUE when it did.
    BOOL TranslateAccelerator(MSG* msg);
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // The frame, the view with the control id in the mode, and the command target.
    BOOL CreateFrameAndView(CWnd* parent, const RECT& rect, UINT viewId, int modeId,
                            std::unique_ptr<OUICmdTarget>& target);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    AlbumItemArray m_items;
    std::unique_ptr<OUICmdTarget> m_commandTarget;
    OUICmdGrpMgr m_commandGroups;
    HACCEL m_accelerators = nullptr;
};

// A swatch of a fixed view control id and mode, made by CreateSwatch; its target is its own.
class FixedModeSwatch : public PhotowellSwatch {
    DECLARE_DYNAMIC(FixedModeSwatch)
public:
    FixedModeSwatch(UINT viewId, int modeId);
    ~FixedModeSwatch() override;

    virtual BOOL CreateSwatch(CWnd* parent, const RECT& rect);
    virtual void SetSwatchItems(const AlbumItemArray& items) { SetItems(items); }
    // Called by the hint handler of a mode whose dialog follows its hints; TRUE.
    virtual BOOL OnModeHint(Hint*) { return TRUE; }

protected:
    UINT m_viewId;
    int m_fixedModeId;
    std::unique_ptr<OUICmdTarget> m_subclassTarget;
};

// The swatch of the USB import dialog (mode 1024).
class USBThumbnailSwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(USBThumbnailSwatch)
public:
    USBThumbnailSwatch();
    // On a check change (290) the dialog's buttons follow.
    BOOL OnModeHint(Hint* hint) override;
};

// The swatch of the revert-history dialog (mode 2048).
class RevertHistorySwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(RevertHistorySwatch)
public:
    RevertHistorySwatch();
    // On a selection (270) or refreshed originals (291) the dialog's buttons follow.
    BOOL OnModeHint(Hint* hint) override;
};

// The item pickers' frames; their dialogs and modes come with their features.
class SlideShowSwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(SlideShowSwatch)
public:
    SlideShowSwatch();
};

class XmlDesignAddItemsSwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(XmlDesignAddItemsSwatch)
public:
    XmlDesignAddItemsSwatch();
};

class PrintJobAddItemsSwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(PrintJobAddItemsSwatch)
public:
    PrintJobAddItemsSwatch();
};

class FlashSlideShowSwatch : public FixedModeSwatch {
    DECLARE_DYNAMIC(FlashSlideShowSwatch)
public:
    FlashSlideShowSwatch();
};
