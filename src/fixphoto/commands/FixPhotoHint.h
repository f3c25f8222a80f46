/*
 * Carries a change notice as a sender, an id and a step, with subclasses adding data for
 * particular changes. The three values are fixed at construction or taken over by CopyFrom, while
 * the extra data goes in through setters before the hint is broadcast. Dialog and view pointers
 * are borrowed, so a receiver that keeps a hint must not outlive what they point to.
 */
#pragma once
// FixPhotoHint: what a studio command or a studio's undo stack changed, handed by the studio
// dialog to its panel and main view for the length of one broadcast; the subclasses carry the
// geometry of a crop, of a transform, or the view that zoomed.
#include "outside/2d/O2DLt.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "src/document/Hint.h"

class BitmapWnd;
class FixPhotoDlg;

class FixPhotoHint : public CObject {
    DECLARE_DYNCREATE(FixPhotoHint)

public:
    // DECLARE_DYNCREATE needs a constructor without arguments; a hint made this way is filled
    // through CopyFrom.
    FixPhotoHint() = default;
    FixPhotoHint(FixPhotoDlg* sender, int id, int step) : m_sender(sender), m_id(id), m_step(step) {}
    ~FixPhotoHint() override = default;

    virtual void CopyFrom(const FixPhotoHint& other);

    FixPhotoDlg* GetSender() const { return m_sender; }
    int GetId() const { return m_id; }
    // 1 done, 3 undone, 2 redone, 0 for the undo stack's notice.
    int GetStep() const { return m_step; }

private:
    FixPhotoDlg* m_sender = nullptr;
    // Stays 256 until CopyFrom replaces it, unless the three-argument constructor supplied an id.
    int m_id = 256;
    int m_step = 0;
};

class FixPhotoTransformHint : public FixPhotoHint {
    DECLARE_DYNCREATE(FixPhotoTransformHint)

public:
    FixPhotoTransformHint() = default;
    using FixPhotoHint::FixPhotoHint;

    using FixPhotoHint::CopyFrom;
    // This overloads the base CopyFrom rather than overriding it, because the parameter type
    // differs. The argument's static type decides: given a FixPhotoCropHint, a transform hint
    // copies just sender, id and step and keeps its own transforms and rectangles.
    virtual void CopyFrom(const FixPhotoTransformHint& other);

    void SetTransforms(const O2DLtGeneral& before, const O2DLtGeneral& after)
    {
        m_before = before;
        m_after = after;
    }
    void SetBaked(BOOL baked) { m_baked = baked; }
    void SetBitmapRects(const CRect& before, const CRect& after)
    {
        m_bitmapBefore = before;
        m_bitmapAfter = after;
    }
    const O2DLtGeneral& GetTransformBefore() const { return m_before; }
    const O2DLtGeneral& GetTransformAfter() const { return m_after; }
    BOOL IsBaked() const { return m_baked; }
    const CRect& GetBitmapRectBefore() const { return m_bitmapBefore; }
    const CRect& GetBitmapRectAfter() const { return m_bitmapAfter; }

private:
    O2DLtGeneral m_before;
    O2DLtGeneral m_after;
    BOOL m_baked = FALSE;
    CRect m_bitmapBefore;
    CRect m_bitmapAfter;
};

class FixPhotoCropHint : public FixPhotoHint {
    DECLARE_DYNCREATE(FixPhotoCropHint)

public:
    FixPhotoCropHint() = default;
    using FixPhotoHint::FixPhotoHint;

    using FixPhotoHint::CopyFrom;
    // Another overload, chosen only when the argument is known as a crop hint; otherwise the
    // rectangles are not copied.
    virtual void CopyFrom(const FixPhotoCropHint& other);

    void SetImageRects(const CRect& before, const CRect& after)
    {
        m_before = before;
        m_after = after;
    }
    const CRect& GetImageRectBefore() const { return m_before; }
    const CRect& GetImageRectAfter() const { return m_after; }

private:
    CRect m_before;
    CRect m_after;
};

class FixPhotoBitmapWndHint : public FixPhotoHint {
    DECLARE_DYNCREATE(FixPhotoBitmapWndHint)

public:
    FixPhotoBitmapWndHint() = default;
    using FixPhotoHint::FixPhotoHint;

    using FixPhotoHint::CopyFrom;
    virtual void CopyFrom(const FixPhotoBitmapWndHint& other);

    void SetBitmapWnd(BitmapWnd* view) { m_view = view; }
    BitmapWnd* GetBitmapWnd() const { return m_view; }

private:
    // Not owned, and null until SetBitmapWnd is called, since no constructor takes a view.
    BitmapWnd* m_view = nullptr;
};
