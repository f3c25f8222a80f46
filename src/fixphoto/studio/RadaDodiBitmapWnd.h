#pragma once
// RadaDodiBitmapWnd: the Radadodi studio's after view. Its brush tools queue their strokes on a
// renderer thread of the view's own, which paints them into the view's picture and posts
// WM_BRUSHRENDERED; the view then repaints what each request changed and turns every finished
// stroke into one studio undo step that keeps the pixels the stroke replaced.
// RadaDodiMainBitmapWnd: the studio's right-hand side over such views, which selects the
// current type's brush and hands the brushes every new filter.
#include "src/fixphoto/retouch/BrushBlendMode.h"
#include "src/fixphoto/retouch/BrushRenderer.h"
#include "src/fixphoto/retouch/BrushRendererOwner.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

#include <memory>

class RadaDodiBitmapWnd : public FixPhotoBitmapWnd, public BrushRendererOwner {
    DECLARE_DYNAMIC(RadaDodiBitmapWnd)

public:
    // How far past a request's changed pixels the view repaints: the brush outline's edge.
    static constexpr int RepaintMargin = 5;

    RadaDodiBitmapWnd(FixPhotoDlg* dlg, FixPhotoMainBitmapWnd* mainView);
    ~RadaDodiBitmapWnd() override;

    // The pan tool and the brushes: whiten teeth, sun tan, dark circles with its colour picker,
    // brighten eyes and blemish removal.
    void CreateTools() override;
    // The first call starts the renderer; the panes hear of every change.
    void SetCurrentTool(BitmapWndTool* tool) override;

    void SetBrushSize(int size);
    void SetBrushColour(COLORREF colour);
    void SetBlendMode(const BrushBlendMode& mode);
    int GetBrushSize() const { return m_brushSize; }
    COLORREF GetBrushColour() const { return m_brushColour; }
    const BrushBlendMode& GetBlendMode() const { return m_blendMode; }

    // Renders every queued request on this thread and handles every result before returning.
    void FlushRenderer();
    BrushRenderer* GetRenderer() const { return m_renderer.get(); }

    HWND GetWindowHandle() override { return GetSafeHwnd(); }
    FixPhotoProgressSink* GetProgressSink() override;

    BitmapWndTool* GetWhitenTeethTool() const;
    BitmapWndTool* GetSunTanTool() const;
    BitmapWndTool* GetDarkCircleRemovalTool() const;
    BitmapWndTool* GetDarkCircleRemovalColourTool() const;
    BitmapWndTool* GetBrightenEyesTool() const;
    BitmapWndTool* GetBlemishRemovalTool() const;
    BitmapWndTool* GetSmoothSkinTool() const;

    // The repaint and the undo step of one rendered request.
    void OnRequestRendered(BrushRendererRequest& request);

protected:
    LRESULT OnBrushRendered(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_brushColour = 0xFFFFFF;
    BrushBlendMode m_blendMode;
    int m_brushSize = 50;
    std::unique_ptr<BrushRenderer> m_renderer;
};

class RadaDodiMainBitmapWnd : public FixPhotoMainBitmapWnd {
    DECLARE_DYNAMIC(RadaDodiMainBitmapWnd)

public:
    explicit RadaDodiMainBitmapWnd(FixPhotoDlg* dlg) : FixPhotoMainBitmapWnd(dlg) {}

    BOOL OnHint(FixPhotoDlg* sender, FixPhotoHint* hint) override;
    // The brushes blend into 32-bit pictures: a photo of another depth is shown as one, opaque.
    void SetBitmap(const LtUserMemBitmapPtr& source) override;
    // The brushes and their undo steps write into the after picture.
    BOOL IsAfterPaintedInPlace() const override { return TRUE; }
    FixPhotoBitmapWnd* CreateView() override;
    // The brush of the current type; a type that is not a brush leaves the after view alone.
    void SelectTool() override;
    void ShowHelp() override;

    RadaDodiBitmapWnd* GetRadaDodiAfterWnd() const;
};
