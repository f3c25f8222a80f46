/*
 * Opens a design on a test frame and saves the canvas in four conditions: at rest, with the
 * pointer over a photo, with its title being edited, and with a turned title being edited. The
 * canvas tool's mouse and key handlers are called directly, so no real input is needed. The steps
 * build on one another: each edit is cancelled before the next change to the page.
 */
#include "tools/screenshots/DesignCanvasShot.h"

#include "outside/2d/O2DDblQuad.h"
#include "platform/uihost/host/Input.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/model/XmlDesignLayout.h"
#include "tests/support/DesignCanvasFrame.h"

#include <string_view>

namespace {

int Save(LtUserMemBitmap* shown, const std::filesystem::path& path)
{
    // A null bitmap, meaning nothing was painted, counts as one failure just like a file that
    // could not be written.
    return shown && shown->SaveFile(path.string().c_str(), FILE_PNG, 24, 0, 0) ? 0 : 1;
}

} // namespace

int SaveDesignCanvas(const std::filesystem::path& folder)
{
    TestSupport::DesignCanvasFrame frame;
    if (!frame.prepared)
        return 2;
    XmlDesignWizardPage* page = frame.AddPage(u"Album Two Photos", {0, -1}, u"Summer by the Sea");
    frame.Show(CSize(900, 700));
    int failures = Save(frame.Paint(), folder / "design-canvas.png");
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    // The pointer needs a photo to rest on; without a placeholder the remaining pictures are given
    // up and counted as one failure.
    if (!page->GetPlaceholderQuads(true, false, quads, flags) || quads.empty())
        return failures + 1;
    O2DLtGeneral view;
    frame.canvas->GetViewTransform(page->GetLayoutObject(), view);
    O2DDblQuad photo = quads[0];
    // The quad comes in the layout's coordinates, while the mouse handler needs a point on the
    // canvas. The bounding box of the transformed copy gives a centre even for a turned photo.
    photo.Transform(view);
    const O2DDblRect box = photo.GetBBox();
    const CPoint centre(static_cast<int>((box.left + box.right) / 2), static_cast<int>((box.top + box.bottom) / 2));
    frame.canvas->GetCurrentTool()->OnMouseMove(0, centre);
    failures += Save(frame.Paint(), folder / "design-canvas-nudge-bar.png");
    // The title edited in place, a word typed over its selection.
    XmlDesignWndTool* tool = frame.canvas->GetCurrentTool();
    // Takes the pointer off the photo's centre before the title is edited.
    tool->OnMouseMove(0, CPoint(0, 0));
    tool->BeginTitleEdit(1);
    tool->EditSelectAll();
    for (const char16_t c : std::u16string_view(u"Summer by the Lake"))
        tool->OnChar(c, 1, 0);
    frame.Render();
    failures += Save(frame.Paint(), folder / "design-canvas-title-edit.png");
    tool->EditCancel();

    // A turned and underlined title, edited where it stands.
    XmlDesignTitle* title = page->GetLayoutObject() ? page->GetLayoutObject()->GetTitle() : nullptr;
    if (!title)
        return failures + 1;
    const double straight = title->GetRotate();
    title->SetRotate(10);
    page->SetTitleUnderline(TRUE);
    page->InvalidateAllParts();
    frame.Render();
    tool->BeginTitleEdit(1);
    // Moves the caret to the end, so the year is added to the title instead of typed elsewhere in
    // it.
    tool->OnKeyDown(VK_END, 1, 0);
    for (const char16_t c : std::u16string_view(u" 2026"))
        tool->OnChar(c, 1, 0);
    frame.Render();
    failures += Save(frame.Paint(), folder / "design-canvas-title-edit-turned.png");
    tool->EditCancel();
    title->SetRotate(straight);
    return failures;
}
