/*
 * Turns a text item into one outline of glyphs and supplies the brush to fill it. Render first
 * calls UpdateShape, which lays the text out again only when the shape was marked as changed, and
 * then leaves the drawing to the outline base class. The outline is handled under the shape lock
 * and the cached bitmap under the render lock. AssignFrom fills a draw object from a library item,
 * converting position and point size on the way.
 */
#include "src/design/render/XmlDesignTextDrawObject.h"

#include "outside/2d/O2DTextOutline.h"
#include "outside/burn/FontMgr.h"
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlOpacity.h"
#include "outside/gdi/GDIFont.h"
#include "src/design/wizard/DesignUnits.h"
#include "src/design/wizard/XmlDesignWizard.h"

#include <cmath>

namespace {

// Gives null for a missing directory and for an object of another type alike, so callers need one
// check.
template <class Value>
Value* Named(XmlObjectDir* directory, const CString& name)
{
    return directory ? dynamic_cast<Value*>(directory->GetObjectFromName(name)) : nullptr;
}

// Laying out sizes a text item to its glyphs, which loses the library's box: the anchor moves
// across that box to the side the alignment names, keeping its row, so the text grows from there.
void AnchorInBox(const XmlDesignText& item, double& dx, int& translateAlign)
{
    // The values 0 to 8 form three rows of three: value / 3 is the row and value % 3 the column,
    // from left to right. Other values have no anchor to move.
    if (translateAlign < 0 || translateAlign > 8)
        return;
    const int column = item.GetAlign() == XmlDesignText::AlignCentre ? 1
                       : item.GetAlign() == XmlDesignText::AlignRight ? 2
                                                                       : 0;
    const double halfWidth = item.GetDim().cx * item.GetScale().GetRx() / 2.0;
    // For a box 200 wide at scale 1, half the width is 100. Centred text with a translateAlign of
    // 3 goes from column 0 to column 1, so dx grows by 100 and the result is 4, still in the
    // middle row.
    dx += (column - translateAlign % 3) * halfWidth;
    translateAlign = translateAlign / 3 * 3 + column;
}

} // namespace

std::vector<CString> XmlDesignTextDrawObject::SplitLines(const CString& text)
{
    std::vector<CString> lines;
    CString line;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const auto c = text[i];
        if (c == u'\n') {
            lines.push_back(line);
            line.Empty();
        } else if (c == u'\r' && i + 1 < length && text[i + 1] == u'\n') {
            lines.push_back(line);
            line.Empty();
            // Steps over the line feed, which would otherwise end a second, empty line.
            ++i;
        } else {
            line += c;
        }
    }
    // Added unconditionally, so the result has at least one line: "a\r\nb\n" gives "a", "b" and an
    // empty line.
    lines.push_back(line);
    return lines;
}

// With a largest extent of 500, a line of 300 moves 200 when right aligned, 100 when centred and 0
// otherwise.
int XmlDesignTextDrawObject::AlignmentShift(int align, int largest, int extent)
{
    if (align == XmlDesignText::AlignRight)
        return largest - extent;
    if (align == XmlDesignText::AlignCentre)
        return (largest - extent) / 2;
    return 0;
}

void XmlDesignTextDrawObject::LayOut(const XmlDesignText& text, O2DOutline& outline)
{
    outline.DeleteAll();
    if (text.GetText().IsEmpty())
        return;
    OrvelGDI::CGDIFont font;
    font.CreatePointFont(text.GetPointSize(), FontMgr::Instance().ValidateFontFace(text.GetFont()));
    LOGFONT& logFont = font.GetLogFont();
    // A negative height asks GDI for the character height, not the cell height; the final scaling
    // by point size / WorkingHeight counts on that.
    logFont.lfHeight = -WorkingHeight;
    logFont.lfWeight = text.GetBold() ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = static_cast<BYTE>(text.GetItalic() & 0xFF);
    logFont.lfUnderline = static_cast<BYTE>(text.GetUnderline() & 0xFF);

    std::lock_guard<std::recursive_mutex> glyphs(O2DTextOutline::GlyphLock());
    O2DTextOutline lineOutline;
    lineOutline.SelectFont(logFont);
    const std::vector<CString> lines = SplitLines(text.GetText());
    std::vector<O2DOutline> laid(lines.size());
    std::vector<int> extents(lines.size(), 0);
    int largest = 0;
    O2DLtGeneral place(O2DLtScale(1.0, -1.0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Moves on for empty lines too, so a blank line between two others keeps its height.
        place += O2DLtTranslate(0, WorkingHeight);
        lineOutline.GetOutline(lines[i], place, 4, laid[i]);
        extents[i] = CeilRect(laid[i].GetBBox()).right - 1;
        largest = std::max(largest, extents[i]);
    }
    // Needs a second pass, as the widest line is known only after all of them are laid out.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int shift = AlignmentShift(text.GetAlign(), largest, extents[i]);
        if (shift != 0)
            laid[i].Transform(O2DLtTranslate(shift, 0));
        outline.Add(laid[i]);
    }
    outline.Transform(O2DLtScale(double(text.GetPointSize()) / WorkingHeight));
    const O2DDblRect box = outline.GetBBox();
    // The box is measured after the scaling, so the shift is in final units.
    outline.Transform(O2DLtTranslate(-box.left, -box.top));
}

bool XmlDesignTextDrawObject::Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    UpdateShape();
    bool blank = false;
    {
        std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
        blank = !m_outline || m_outline->IsEmpty();
    }
    if (!blank)
        return XmlDesignOutlineDrawObject::Render(target, info);
    // What the text drew before it was emptied must not be composited again.
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    m_cachedBitmap = nullptr;
    m_renderNeeded = false;
    return true;
}

void XmlDesignTextDrawObject::UpdateShape()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    // A thread that had to wait for the lock finds the flag cleared and the outline finished.
    if (!m_shapeNeeded)
        return;
    m_shapeNeeded = false;
    XmlDesignText* text = GetText();
    auto* outline = new O2DOutline;
    // Set before the text is checked, so an object without a text item does not keep its old
    // glyphs.
    SetOutline(outline);
    if (!text)
        return;
    LayOut(*text, *outline);
    ++m_shapeBuilds;
    const O2DDblRect box = outline->GetBBox();
    // The qualified name bypasses virtual dispatch, so no override of SetDim runs from inside the
    // rebuild.
    text->XmlDesignItemRoot::SetDim(CSize(static_cast<int>(std::lround(box.Width())),
                                          static_cast<int>(std::lround(box.Height()))));
}

OrvelGDI::CGDIBrush* XmlDesignTextDrawObject::CreateBrush(const XmlDesignRendererInfo&, int, const CRect&)
{
    const XmlDesignText* text = GetText();
    const XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    const XmlColour* colour = text && wizard ? Named<XmlColour>(wizard->GetColoursDir(), text->GetColour()) : nullptr;
    const XmlOpacity* opacity =
        text && wizard ? Named<XmlOpacity>(wizard->GetOpacitiesDir(), text->GetOpacity()) : nullptr;
    const OrvelGDI::CFillSolid fill(colour ? colour->GetColour() : RGB(0, 0, 0));
    const OrvelGDI::CTransparencyFlat flat(static_cast<BYTE>(opacity ? opacity->GetOpacity() : 255));
    auto* brush = new OrvelGDI::CGDIBrush;
    brush->Set(&fill, &flat);
    return brush;
}

// The assignment comes first because it copies the item's values unconverted; the setters after it
// replace the position and the point size with converted ones. SetPointSize and SetFont also mark
// the shape, so the next UpdateShape lays the text out again.
template <class Model>
bool XmlDesignTextDrawObjectOf<Model>::AssignFrom(const XmlDesignText& item)
{
    XmlDesignText::operator=(item);
    const O2DLtTranslate translate = item.GetTranslate();
    double dx = translate.GetDx(), dy = translate.GetDy();
    int translateAlign = item.GetTranslateAlign();
    // Has to run before the unit conversion: dx is still in the item's own units here, like the
    // box width it is moved by.
    AnchorInBox(item, dx, translateAlign);
    MakeUnitScale(GetLayoutDpi(), DesignUnitsPerInch).ApplyTo(dx, dy);
    Model::SetTranslate(O2DLtTranslate(dx, dy));
    Model::SetTranslateAlign(static_cast<XmlTransform::TranslateAlign>(translateAlign));
    SetPointSize(PointsToTextUnits(item.GetPointSize()));
    SetFont(CString(item.GetFont()));
    return true;
}

// AssignFrom is defined in this source alone and the header declares both instantiations extern,
// so they have to be made here; a further model needs a line in both places.
template class XmlDesignTextDrawObjectOf<XmlDesignText>;
template class XmlDesignTextDrawObjectOf<XmlDesignTitle>;
