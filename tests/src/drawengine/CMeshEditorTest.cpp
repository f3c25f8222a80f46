/*
 * Mouse and key messages are sent to a mesh whose device context draws into a bitmap in memory,
 * and the results are read from its nodes, its net, its stored bytes or the pixels. Each test
 * creates a grid first and then aims at junctions through a fixed mapping from mesh coordinates to
 * client pixels. A drag is a press, a move and a release, and Escape before the release has to
 * restore the start. The last two tests pass items straight to Draw, one comparing pixels with a
 * curve drawn directly through GDI and one recording which drawing method is reached.
 */
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Item.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/LockedDIB.h"

#include "DrawEngineTestSupport.h"
#include "MeshTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DrawEngineTest;
using namespace MeshTest;

namespace {

// A mesh on a 200 x 200 client area at (10, 20), drawing its feedback into a bitmap of its own.
class ScreenMesh : public CMesh {
public:
    // The section is laid over the memory of m_pixels, so whatever GDI draws can be read from the
    // bitmap directly. At 240 x 240 it leaves a margin around the mesh, which ends at (210, 220).
    ScreenMesh()
    {
        m_pixels.Create(240, 240, 32, 1, 0);
        m_section = CreateDIBSectionOverMemory(m_pixels.GetBitmapInfo(), m_pixels.GetBits(),
                                               std::size_t(m_pixels.GetBytesPerScanline()) * 240);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        // The object selected before is kept, because the section must be out of the device
        // context before it is deleted.
        m_previous = SelectObject(m_dc.GetSafeHdc(), m_section);
    }
    // Reset runs while the overrides of this class can still be reached. Then the section is
    // deselected, the context deleted and the section deleted; the pixel memory goes last, as a
    // member.
    ~ScreenMesh() override
    {
        Reset();
        SelectObject(m_dc.GetSafeHdc(), m_previous);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_section);
    }
    // One unit of the mesh is 200 pixels, so one pixel is 0.005.
    void GetMeshRect(CRect& rect) const override { rect = CRect(10, 20, 210, 220); }
    // The same context is handed out every time, and the count shows whether any feedback was
    // drawn.
    CDC* GetDC() override
    {
        ++m_drawings;
        return &m_dc;
    }
    void OnChanged() override { ++m_changes; }

    // Client point of mesh point (x, y).
    static CPoint At(double x, double y) { return CPoint(10 + int(std::lround(x * 200)), 20 + int(std::lround(y * 200))); }
    // The pointer is moved to the place before the button goes down, so the mesh gets its messages
    // in the order a real mouse gives them.
    void Press(CPoint p, UINT flags = 0)
    {
        OnMouseMove(flags, p.x, p.y);
        OnLButtonDown(flags, p.x, p.y);
    }
    void DragTo(CPoint p, UINT flags = 0) { OnMouseMove(flags, p.x, p.y); }
    void Release(CPoint p, UINT flags = 0) { OnLButtonUp(flags, p.x, p.y); }
    void Click(CPoint p, UINT flags = 0)
    {
        Press(p, flags);
        Release(p, flags);
    }

    LockedDIB m_pixels;
    int m_drawings = 0;
    int m_changes = 0;

private:
    CDC m_dc;
    HBITMAP m_section = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The tight tolerance works because drags are whole pixels, and the expected positions follow from
// them without rounding.
void ExpectNear(const CMesh_Node* node, double x, double y)
{
    EXPECT_NEAR(node->x, x, 1e-9);
    EXPECT_NEAR(node->y, y, 1e-9);
}

} // namespace

TEST(CMeshEditorTest, BorderJunctionsKeepToTheirBorderAndLockedCornersStay)
{
    ScreenMesh mesh;
    mesh.CreateGrid(2, 2);
    // Row comes first, then column. Two by two patches have junctions at 0, 0.5 and 1, so (0, 1)
    // is the middle of the top border.
    CMesh_Node* top = JunctionAt(mesh, 0, 1);
    mesh.Press(ScreenMesh::At(0.5, 0));
    // The drag also pulls 0.1 downwards. Only the part along the border may take effect, which
    // leaves y at 0.
    mesh.DragTo(ScreenMesh::At(0.65, 0.1));
    mesh.Release(ScreenMesh::At(0.65, 0.1));
    ExpectNear(top, 0.65, 0.0);
    EXPECT_EQ(mesh.m_changes, 2);  // the grid, then the drag

    CMesh_Node* corner = JunctionAt(mesh, 0, 0);
    mesh.Press(ScreenMesh::At(0, 0));
    mesh.DragTo(ScreenMesh::At(0.2, 0.15));
    mesh.Release(ScreenMesh::At(0.2, 0.15));
    ExpectNear(corner, 0.0, 0.0);
    // Feedback went to the device context, XOR-drawn.
    EXPECT_GT(mesh.m_drawings, 0);
    // The bitmap starts as zeros, so any other byte must come from the feedback.
    EXPECT_NE(PixelBytes(mesh.m_pixels), std::vector<BYTE>(240 * 240 * 4, 0));
}

TEST(CMeshEditorTest, EscapeDuringADragPutsEveryNodeBack)
{
    ScreenMesh mesh;
    mesh.CreateGrid(2, 2);
    // The stored form is taken before the press, so one comparison of bytes covers every node.
    const std::vector<BYTE> before = Store(mesh);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    mesh.Press(ScreenMesh::At(0.5, 0.5));
    mesh.DragTo(ScreenMesh::At(0.7, 0.6));
    ExpectNear(inner, 0.7, 0.6);
    // The junction's control points went with it.
    ExpectNear(inner->ControlNeighbour(kMeshRight), 0.7 + 1.0 / 6, 0.6);
    EXPECT_TRUE(mesh.OnKeyDown(27, 1, 0));
    EXPECT_FALSE(mesh.IsDragging());
    // The press also selected the junction. Clearing that first means the selection cannot cause a
    // difference in the bytes.
    inner->SetSelected(false);
    EXPECT_EQ(Store(mesh), before);
    // An auto-repeated Escape is not taken.
    EXPECT_FALSE(mesh.OnKeyDown(27, 1, 1u << 14));
}

TEST(CMeshEditorTest, AClickInAPatchSetsTheTargetAndASecondInsertsACross)
{
    ScreenMesh mesh;
    mesh.CreateGrid(1, 1);
    mesh.Click(ScreenMesh::At(0.25, 0.75));
    ASSERT_NE(mesh.GetTarget(), nullptr);
    O2DDblPoint point;
    ASSERT_TRUE(mesh.GetTarget()->GetPoint(point));
    // Half a pixel is 0.0025, so the target may miss the clicked place by no more than about that.
    EXPECT_NEAR(point.x, 0.25, 0.003);
    EXPECT_NEAR(point.y, 0.75, 0.003);
    // The position was copied out above, because this second click uses up the target: the single
    // patch is split both ways, and the new junction has to lie at that point.
    mesh.Click(ScreenMesh::At(0.25, 0.75));
    EXPECT_EQ(mesh.GetTarget(), nullptr);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
    ExpectNear(JunctionAt(mesh, 1, 1), point.x, point.y);
    // A click on the new row's curve targets a point on it; Delete then removes that row.
    mesh.Click(ScreenMesh::At(0.6, point.y));
    ASSERT_NE(mesh.GetTarget(), nullptr);
    EXPECT_EQ(static_cast<const CMesh_ItemTarget*>(mesh.GetTarget())->GetPointItem().GetType(), CMesh_Item::kCurvePt);
    // Key 46 is Delete. The target lies on the horizontal curve, so the row goes and the column
    // added with it stays.
    EXPECT_TRUE(mesh.OnKeyDown(46, 1, 0));
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
}

TEST(CMeshEditorTest, SelectionMovesTogetherAndShiftClickToggles)
{
    ScreenMesh mesh;
    mesh.CreateGrid(3, 3);
    CMesh_Node* a = JunctionAt(mesh, 1, 1);
    CMesh_Node* b = JunctionAt(mesh, 2, 2);
    // 1/3 of 200 pixels is rounded to 67, so the press lands slightly beside the junction.
    mesh.Click(ScreenMesh::At(1.0 / 3, 1.0 / 3));
    mesh.Click(ScreenMesh::At(2.0 / 3, 2.0 / 3), MK_SHIFT);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    // A plain press on a selected junction keeps both, and the drag moves both.
    const O2DDblPoint aStart = a->GetPosition(), bStart = b->GetPosition();
    mesh.Press(ScreenMesh::At(1.0 / 3, 1.0 / 3));
    mesh.DragTo(ScreenMesh::At(1.0 / 3, 1.0 / 3) + CPoint(10, -6));
    mesh.Release(ScreenMesh::At(1.0 / 3, 1.0 / 3) + CPoint(10, -6));
    // The shift counts from the pressed pixel and not from the junction: 10 pixels are 0.05 and -6
    // are -0.03. The small miss of the press must not creep into the position.
    ExpectNear(a, aStart.x + 0.05, aStart.y - 0.03);
    ExpectNear(b, bStart.x + 0.05, bStart.y - 0.03);
    // The junction has moved, so the click is aimed at its present position.
    mesh.Click(ScreenMesh::At(b->x, b->y), MK_SHIFT);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_TRUE(a->IsSelected());
    // Delete removes the selected inner junction's row and column.
    EXPECT_TRUE(mesh.CanDeleteSelection());
    mesh.OnKeyDown(46, 1, 0);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
}

TEST(CMeshEditorTest, RubberBandAndControlPointDrags)
{
    ScreenMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    // Nothing lies under (0.3, 0.3), so the press starts a band instead of moving a node.
    mesh.Press(ScreenMesh::At(0.3, 0.3));
    mesh.DragTo(ScreenMesh::At(0.7, 0.7));
    mesh.Release(ScreenMesh::At(0.7, 0.7));
    EXPECT_TRUE(inner->IsSelected());
    EXPECT_FALSE(JunctionAt(mesh, 0, 0)->IsSelected());
    CMesh_Node* right = inner->ControlNeighbour(kMeshRight);
    CMesh_Node* left = inner->ControlNeighbour(kMeshLeft);
    // The band takes control points as well: the right one is at 0.5 + 1/6, still inside 0.7.
    ASSERT_TRUE(right->IsSelected());
    // A symmetric junction mirrors the opposite control point.
    mesh.Press(ScreenMesh::At(right->x, right->y));
    // Twenty pixels are 0.1, so the right handle goes down to 0.6 and the left one up to 0.4.
    mesh.DragTo(ScreenMesh::At(right->x, right->y) + CPoint(0, 20));
    mesh.Release(ScreenMesh::At(right->x, right->y) + CPoint(0, 20));
    ExpectNear(right, 0.5 + 1.0 / 6, 0.6);
    ExpectNear(left, 0.5 - 1.0 / 6, 0.4);
    // A smooth one keeps the opposite handle's length.
    inner->flags = (inner->flags & ~kMeshContinuityMask) | kMeshSmooth;
    const double length = std::hypot(left->x - inner->x, left->y - inner->y);
    // The right handle now points along (0.3, 0.4). The left one must turn onto the same line,
    // which gives the ratio 0.75 checked below, without changing its length.
    mesh.MoveNodeWithTangents(right, 0.5 + 0.3, 0.5 + 0.4);
    EXPECT_NEAR(std::hypot(left->x - inner->x, left->y - inner->y), length, 1e-12);
    EXPECT_NEAR((left->x - inner->x) / (left->y - inner->y), 0.75, 1e-12);
    // A handle pulled onto its junction leaves the other one where it is.
    const O2DDblPoint kept = left->GetPosition();
    // A handle of length zero has no direction, so there is nothing to line the other one up with.
    mesh.MoveNodeWithTangents(right, inner->x, inner->y);
    EXPECT_EQ(left->GetPosition(), kept);
}

TEST(CMeshEditorTest, QuadModeBendsTheSelectedJunctionsAndEscapeUndoes)
{
    class QuadMesh : public ScreenMesh {
    public:
        void GetQuadRect(CRect& rect) const override { rect = CRect(0, 0, 100, 100); }
    } mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    mesh.Click(ScreenMesh::At(0.5, 0.5));
    ASSERT_TRUE(inner->IsSelected());
    const std::vector<BYTE> before = Store(mesh);
    mesh.SetQuadMode(true);
    // Only the quad answers now: its top-right corner handle sits on the mesh's.
    std::unique_ptr<CMesh_Item> hit(mesh.HitTest(210, 20));
    EXPECT_EQ(hit->GetType(), CMesh_Item::kQuad);
    EXPECT_FALSE(mesh.CanDeleteSelection());
    mesh.Press(CPoint(210, 20));
    // Forty pixels move the corner to 0.8. The centre goes where the diagonals of the quad cross:
    // y = x meets y = 1 - x / 0.8 at x = 1 / 2.25 = 4/9.
    mesh.DragTo(CPoint(170, 20));
    // The perspective taking the square onto the quad sends its centre to (4/9, 4/9), rounded
    // to a client pixel.
    EXPECT_NEAR(inner->x, 4.0 / 9, 0.005);
    EXPECT_NEAR(inner->y, 4.0 / 9, 0.005);
    // The net's own top-right corner is not selected, so it stays although the quad's handle was
    // dragged away from it.
    EXPECT_EQ(JunctionAt(mesh, 0, 2)->GetPosition(), O2DDblPoint(1, 0));
    // The control points next to the junction came along.
    EXPECT_LT(inner->ControlNeighbour(kMeshRight)->x, 0.5 + 1.0 / 6 - 0.01);
    EXPECT_TRUE(mesh.OnKeyDown(27, 1, 0));
    EXPECT_EQ(Store(mesh), before);
    mesh.Press(CPoint(210, 20));
    mesh.DragTo(CPoint(170, 20));
    mesh.Release(CPoint(170, 20));
    EXPECT_LT(inner->x, 0.48);
    // The grid counts once and the released drag once. The drag ended by Escape reports no change.
    EXPECT_EQ(mesh.m_changes, 2);
}

TEST(CMeshEditorTest, ACubicCurveIsDrawnAsTheBezierOfItsFourPoints)
{
    // The second mesh serves only as an empty canvas with the same format.
    ScreenMesh mesh, reference;
    mesh.CreateGrid(2, 2);
    CMesh_Node* junction = JunctionAt(mesh, 1, 1);
    // Moving one control point off the line makes the curve bend, so a straight line could not
    // pass for it.
    mesh.SetNodePosition(junction->ControlNeighbour(kMeshRight), 0.7, 0.8);
    CMesh_Curve curve;
    ASSERT_TRUE(curve.FromNet(junction, kMeshRight));
    ASSERT_TRUE(curve.IsCubic());
    const CMesh_ItemCurve item(mesh, junction, kMeshRight);
    mesh.Draw(item, false);

    std::vector<POINT> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(mesh.MeshToClient(curve.GetPoint(i)));
    CDC* dc = reference.GetDC();
    // The pen and XOR mode have to equal those the mesh uses, since the two bitmaps are compared
    // byte for byte. Over zeros, XOR leaves the pen's own colour.
    CPen pen(PS_SOLID, 0, RGB(128, 128, 64));
    CPen* old = dc->SelectObject(&pen);
    dc->SetROP2(R2_XORPEN);
    ASSERT_TRUE(dc->PolyBezier(points.data(), 4));
    // The old pen goes back before the local one is destroyed at the end of the test.
    dc->SelectObject(old);
    const std::size_t bytes = std::size_t(mesh.m_pixels.GetBytesPerScanline()) * 240;
    EXPECT_EQ(std::vector<BYTE>(mesh.m_pixels.GetBits(), mesh.m_pixels.GetBits() + bytes),
              std::vector<BYTE>(reference.m_pixels.GetBits(), reference.m_pixels.GetBits() + bytes));
    // The curve bends away from the straight line between its ends: its middle lies below it.
    const CPoint middle = mesh.MeshToClient(curve.Evaluate(0.5));
    // The middle has y = (0.5 + 3 * 0.8 + 3 * 0.5 + 0.5) / 8 = 0.6125, about 22 pixels below the
    // straight line, so a margin of 10 is ample.
    EXPECT_GT(middle.y, ScreenMesh::At(0.75, 0.5).y + 10);
    // The rounded middle may miss the drawn curve by a pixel, so a 3 x 3 block is searched. Byte 1
    // is green, which this pen sets to 128.
    int drawnNearMiddle = 0;
    for (int y = middle.y - 1; y <= middle.y + 1; ++y)
        for (int x = middle.x - 1; x <= middle.x + 1; ++x)
            drawnNearMiddle += mesh.m_pixels.GetBits()[std::size_t(y) * mesh.m_pixels.GetBytesPerScanline() + x * 4 + 1] != 0;
    EXPECT_GT(drawnNearMiddle, 0);
}

TEST(CMeshEditorTest, EachItemIsDrawnThroughTheMeshsOwnDrawingOfItsKind)
{
    using Call = std::pair<std::string, bool>;
    // Each override notes its name and the highlight flag and draws nothing, so the list shows
    // both the method reached and the order.
    class RecordingMesh : public ScreenMesh {
    public:
        void DrawBox(CDC&, const CMesh_ItemBox&, bool highlight) override { m_calls.push_back({"box", highlight}); }
        void DrawNode(CDC&, const CMesh_ItemNode&, bool highlight) override { m_calls.push_back({"node", highlight}); }
        void DrawCurve(CDC&, const CMesh_ItemCurve&, bool highlight) override { m_calls.push_back({"curve", highlight}); }
        void DrawCurvePoint(CDC&, const CMesh_ItemCurvePt&, bool highlight) override
        {
            m_calls.push_back({"curve point", highlight});
        }
        void DrawTangent(CDC&, const CMesh_ItemTangent&, bool highlight) override { m_calls.push_back({"tangent", highlight}); }
        void DrawTarget(CDC&, const CMesh_ItemTarget&, bool highlight) override { m_calls.push_back({"target", highlight}); }
        std::vector<Call> m_calls;
    } mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    CMesh_Node* control = inner->ControlNeighbour(kMeshRight);
    const CMesh_ItemCurvePt point(mesh, inner, kMeshRight, 0.5);
    struct Case {
        std::shared_ptr<CMesh_Item> item;
        bool highlight;
        std::vector<Call> calls;
    };
    // A group passes Draw on to its members in the order they were added, with the same highlight.
    auto group = std::make_shared<CMesh_ItemGroup>(mesh);
    group->Add(new CMesh_ItemJunction(mesh, inner));
    group->Add(new CMesh_ItemTangent(mesh, inner, control));
    // Junction and interior items both end in DrawNode; the other single items each have a method
    // of their own.
    const Case cases[] = {
        {std::make_shared<CMesh_ItemBox>(mesh), false, {{"box", false}}},
        {std::make_shared<CMesh_ItemJunction>(mesh, inner), true, {{"node", true}}},
        {std::make_shared<CMesh_ItemInterior>(mesh, control), false, {{"node", false}}},
        {std::make_shared<CMesh_ItemCurve>(mesh, inner, kMeshRight), false, {{"curve", false}}},
        {std::make_shared<CMesh_ItemCurvePt>(point), true, {{"curve point", true}}},
        {std::make_shared<CMesh_ItemTangent>(mesh, inner, control), false, {{"tangent", false}}},
        {std::make_shared<CMesh_ItemTarget>(mesh, point), true, {{"target", true}}},
        {group, true, {{"node", true}, {"tangent", true}}},
    };
    for (const Case& each : cases) {
        // One mesh serves all cases, so the calls of the case before have to be removed.
        mesh.m_calls.clear();
        mesh.Draw(*each.item, each.highlight);
        EXPECT_EQ(mesh.m_calls, each.calls) << each.item->GetType();
    }
    // The mesh's own drawing replaced, nothing of the default look reaches the pixels.
    const std::size_t bytes = std::size_t(mesh.m_pixels.GetBytesPerScanline()) * 240;
    // Every byte must still be zero, which also covers anything Draw might paint outside the
    // overridden methods.
    EXPECT_EQ(std::count(mesh.m_pixels.GetBits(), mesh.m_pixels.GetBits() + bytes, BYTE(0)), std::ptrdiff_t(bytes));
}
