#pragma once
// Text draw objects: a text item laid out into one outline of glyphs (lines, alignment, font,
// size) and filled with its colour and opacity. Labels carry a plain text item (captions, the
// calendars' names and numbers), titles a page title; both behave the same.
#include "src/design/model/XmlDesignText.h"
#include "src/design/model/XmlDesignTitle.h"
#include "src/design/render/XmlDesignDrawObject.h"

#include <atomic>

class XmlDesignTextDrawObject : public XmlDesignOutlineDrawObject {
public:
    // Glyphs are taken at this character height and then scaled to the point size.
    static constexpr int WorkingHeight = 1200;

    explicit XmlDesignTextDrawObject(int layoutDpi) : XmlDesignOutlineDrawObject(layoutDpi) {}

    // A text without glyphs draws nothing and succeeds, so the rest of its page still draws.
    bool Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info) override;
    // Rebuilds the outline when the shape changed and sizes the item to it.
    void UpdateShape() override;
    // The item's colour and opacity by name; black and opaque where a name is not found.
    OrvelGDI::CGDIBrush* CreateBrush(const XmlDesignRendererInfo& info, int part, const CRect& itemRect) override;

    // How many times the outline was built: what a colour change must not grow.
    int GetShapeBuildCount() const { return m_shapeBuilds.load(); }

    // The text's lines: a line feed, or a carriage return right before one, ends a line; the
    // text after the last break is one more line, even when empty.
    static std::vector<CString> SplitLines(const CString& text);
    // How far a line of that extent moves right under the alignment when the widest has largest.
    static int AlignmentShift(int align, int largest, int extent);
    // The text laid out: lines 1200 units apart, aligned, scaled to pointSize and moved to the
    // origin; an empty text gives an empty outline.
    static void LayOut(const XmlDesignText& text, O2DOutline& outline);

private:
    std::atomic<int> m_shapeBuilds{0};
};

// A text draw object over its model; the model's setters mark what has to be done again.
template <class Model>
class XmlDesignTextDrawObjectOf : public XmlDesignTextDrawObject, public Model {
public:
    explicit XmlDesignTextDrawObjectOf(int layoutDpi) : XmlDesignTextDrawObject(layoutDpi) {}

    // This object becomes a copy of a library text item, in design units.
    virtual bool AssignFrom(const XmlDesignText& item);

    void SetScale(const O2DLtScale& scale) override { Model::SetScale(scale); Mark(false); }
    void SetRotate(double degrees) override { Model::SetRotate(degrees); Mark(false); }
    void SetColour(const CString& colour) override { Model::SetColour(colour); Mark(false); }
    void SetOpacity(const CString& opacity) override { Model::SetOpacity(opacity); Mark(false); }
    void SetFont(const CString& font) override { Model::SetFont(font); Mark(true); }
    void SetBold(int bold) override { Model::SetBold(bold); Mark(true); }
    void SetItalic(int italic) override { Model::SetItalic(italic); Mark(true); }
    void SetUnderline(int underline) override { Model::SetUnderline(underline); Mark(true); }
    void SetPointSize(int pointSize) override { Model::SetPointSize(pointSize); Mark(true); }
    void SetAlign(int align) override { Model::SetAlign(align); Mark(true); }
    void SetText(const CString& text) override { Model::SetText(text); Mark(true); }

private:
    void Mark(bool shape)
    {
        InvalidateRender(true);
        if (shape)
            InvalidateShape(true);
    }
};

using XmlDesignLabelDrawObject = XmlDesignTextDrawObjectOf<XmlDesignText>;
using XmlDesignTitleDrawObject = XmlDesignTextDrawObjectOf<XmlDesignTitle>;

extern template class XmlDesignTextDrawObjectOf<XmlDesignText>;
extern template class XmlDesignTextDrawObjectOf<XmlDesignTitle>;
