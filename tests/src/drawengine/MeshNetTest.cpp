/*
 * Builds small mesh grids, edits their nets and checks both the resulting geometry and the bytes
 * they store. AllNodes reaches every node through an iterator, while JunctionAt and CurveAt pick
 * single junctions and the curves leaving them. Edits that should leave a sound net are followed
 * by ExpectWellFormed, which sends the mesh through Store and Read. The stored form tests work the
 * other way round: they patch or cut a good record byte by byte and expect the reader to refuse it
 * without touching the mesh.
 */
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"

#include "DrawEngineTestSupport.h"
#include "MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace DrawEngineTest;
using namespace MeshTest;

namespace {

// With the border unlocked, CreateGrid makes cubic border curves as well as inner ones, and border
// lines may be removed. A plain CMesh keeps its border sides straight.
class UnlockedMesh : public CMesh {
public:
    bool IsBorderLocked() const override { return false; }
};

// Control points are returned along with junctions, in the iterator's order. The pointers still
// belong to the net, so they must not be used after an edit that removes their nodes.
std::vector<CMesh_Node*> AllNodes(const CMesh_Net& net)
{
    std::vector<CMesh_Node*> nodes;
    CMesh_IteratorAll it(net);
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true))
        nodes.push_back(it.GetCurrent());
    return nodes;
}

// A consistent net survives the reader's checks and stores the same bytes again.
void ExpectWellFormed(CMesh& mesh)
{
    const std::vector<BYTE> bytes = Store(mesh);
    CMesh copy;
    // Read gives -1 on success and the archive exception's cause otherwise. A failed ASSERT leaves
    // this helper but not the calling test, which goes on with its next step.
    ASSERT_EQ(Read(copy, bytes), -1);
    EXPECT_EQ(Store(copy), bytes);
    EXPECT_EQ(copy.GetNet().GetRowCount(), mesh.GetNet().GetRowCount());
    EXPECT_EQ(copy.GetNet().GetColumnCount(), mesh.GetNet().GetColumnCount());
}

// The curve is returned by value, so a test can take one before an edit and compare it with the
// net afterwards.
CMesh_Curve CurveAt(CMesh_Node* node, int dir)
{
    CMesh_Curve curve;
    curve.FromNet(node, dir);
    return curve;
}

// A cubic curve holds two nodes that are not junctions and a straight segment holds none, so this
// is twice the number of cubic curves.
int ControlPointCount(const CMesh_Net& net)
{
    int count = 0;
    for (CMesh_Node* node : AllNodes(net))
        count += node->IsJunction() ? 0 : 1;
    return count;
}

} // namespace

TEST(MeshNetTest, AnEmptyNetHasNoRowsAndEveryIteratorEndsAtOnce)
{
    CMesh mesh;
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 0);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 0);
    CMesh_IteratorAll all(mesh.GetNet());
    CMesh_IteratorRow row(mesh.GetNet());
    CMesh_IteratorCol column(mesh.GetNet());
    // The three iterators are driven through their common base class, so one loop checks that each
    // has no current node after Reset and cannot step.
    for (CMesh_Iterator* it : std::initializer_list<CMesh_Iterator*>{&all, &row, &column}) {
        it->Reset();
        EXPECT_EQ(it->GetCurrent(), nullptr);
        EXPECT_FALSE(it->Step(true, true));
    }
    // The net counts the iterators attached to it; all, row and column are still in scope here,
    // which gives 3.
    EXPECT_EQ(mesh.GetNet().GetIteratorCount(), 3);
    CMesh copy(mesh);
    EXPECT_TRUE(copy.GetNet().IsEmpty());
}

TEST(MeshNetTest, ALockedOneByOneGridHasFourStraightSidesVisitedRowByRow)
{
    CMesh mesh;
    mesh.CreateGrid(1, 1);
    const std::vector<CMesh_Node*> nodes = AllNodes(mesh.GetNet());
    // Straight sides hold no control points, so the four corner junctions are the whole net.
    ASSERT_EQ(nodes.size(), 4u);
    const O2DDblPoint expected[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(nodes[i]->IsJunction());
        EXPECT_EQ(nodes[i]->GetPosition(), expected[i]) << i;
    }
    EXPECT_TRUE(CurveAt(nodes[0], kMeshRight).IsStraight());
    EXPECT_TRUE(CurveAt(nodes[0], kMeshDown).IsStraight());
    EXPECT_TRUE(CurveAt(nodes[1], kMeshDown).IsStraight());
    EXPECT_TRUE(CurveAt(nodes[2], kMeshRight).IsStraight());
    EXPECT_TRUE(nodes[0]->IsCorner());
}

TEST(MeshNetTest, GridsIterateEveryNodeOnceInRowOrder)
{
    UnlockedMesh open;
    // Two rows and three columns of cells need 3 x 4 = 12 junctions. There are 3 x 3 = 9 curves
    // going right and 4 x 2 = 8 going down, which makes 17.
    open.CreateGrid(2, 3);
    // 12 junctions and 17 cubic curves of two control points each.
    EXPECT_EQ(AllNodes(open.GetNet()).size(), 12u + 17u * 2u);
    EXPECT_EQ(open.GetNet().GetRowCount(), 2);
    EXPECT_EQ(open.GetNet().GetColumnCount(), 3);
    const CMesh_Curve inner = CurveAt(JunctionAt(open, 1, 1), kMeshRight);
    ASSERT_TRUE(inner.IsCubic());
    // The curve runs from x = 1/3 to 2/3, and its first control point lies a third of the way
    // along, at 1/3 + 1/9 = 4/9.
    EXPECT_NEAR(inner.GetPoint(1).x, 1.0 / 3 + 1.0 / 9, 1e-12);
    // Junction order: each row left to right, rows top to bottom.
    std::vector<O2DDblPoint> junctions;
    for (CMesh_Node* node : AllNodes(open.GetNet()))
        if (node->IsJunction())
            junctions.push_back(node->GetPosition());
    for (int i = 0; i < 12; ++i) {
        // Four junctions make a row, so i = 5 is row 1, column 1, expected at (1/3, 1/2).
        EXPECT_NEAR(junctions[i].x, (i % 4) / 3.0, 1e-12);
        EXPECT_NEAR(junctions[i].y, (i / 4) / 2.0, 1e-12);
    }
    CMesh locked;
    locked.CreateGrid(2, 3);
    // The border has 2 x 3 + 2 x 2 = 10 sides, which are straight when locked; the 7 inner curves
    // keep two control points each.
    EXPECT_EQ(ControlPointCount(locked.GetNet()), (17 - 10) * 2);
    ExpectWellFormed(open);
    ExpectWellFormed(locked);
}

TEST(MeshNetTest, RemovingAnInnerRowMergesTheCurvesThroughIt)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* top = JunctionAt(mesh, 0, 1);
    // Both curves are taken before the removal, because the merged curve must keep the first
    // handle of the upper one and the last handle of the lower one.
    const CMesh_Curve upper = CurveAt(top, kMeshDown);
    const CMesh_Curve lower = CurveAt(JunctionAt(mesh, 1, 1), kMeshDown);
    ASSERT_TRUE(upper.IsCubic());
    ASSERT_TRUE(lower.IsCubic());
    // The left border's lower half made straight: a cubic above and a straight segment below.
    CMesh_Node* middleLeft = JunctionAt(mesh, 1, 0);
    CMesh_Curve::Straight(middleLeft->GetPosition(), JunctionAt(mesh, 2, 0)->GetPosition()).WriteToNet(mesh.GetNet(), middleLeft, kMeshDown);
    CMesh_Curve::Cubic({0, 0}, {0.1, 0.2}, {-0.1, 0.3}, {0, 0.5}).WriteToNet(mesh.GetNet(), JunctionAt(mesh, 0, 0), kMeshDown);

    // Any junction on a line, together with the line's direction, names that line: the left one is
    // asked about here and the centre one is used for the removal.
    ASSERT_TRUE(mesh.GetNet().CanRemoveLine(middleLeft, kMeshRight));
    mesh.GetNet().RemoveLine(JunctionAt(mesh, 1, 1), kMeshRight);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 1);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
    const CMesh_Curve merged = CurveAt(top, kMeshDown);
    ASSERT_TRUE(merged.IsCubic());
    EXPECT_EQ(merged.GetPoint(1), upper.GetPoint(1));
    EXPECT_EQ(merged.GetPoint(2), lower.GetPoint(2));
    EXPECT_EQ(merged.GetLast(), lower.GetLast());
    // Where a cubic meets a straight segment on the left border, the merged side comes out
    // straight and the cubic's handles are gone.
    EXPECT_TRUE(CurveAt(JunctionAt(mesh, 0, 0), kMeshDown).IsStraight());
    ExpectWellFormed(mesh);
}

TEST(MeshNetTest, BorderLinesAreRemovableOnlyWhenUnlockedAndLargeEnough)
{
    CMesh locked;
    locked.CreateGrid(2, 2);
    EXPECT_FALSE(locked.GetNet().CanRemoveLine(JunctionAt(locked, 0, 0), kMeshRight));
    EXPECT_TRUE(locked.GetNet().CanRemoveLine(JunctionAt(locked, 1, 0), kMeshRight));
    UnlockedMesh open;
    open.CreateGrid(2, 1);
    // Two rows of cells leave one after a removal, so the top and bottom lines may both go. The
    // grid has a single column, so its left line must stay.
    EXPECT_TRUE(open.GetNet().CanRemoveLine(JunctionAt(open, 0, 0), kMeshRight));
    EXPECT_TRUE(open.GetNet().CanRemoveLine(JunctionAt(open, 2, 1), kMeshRight));
    EXPECT_FALSE(open.GetNet().CanRemoveLine(JunctionAt(open, 0, 0), kMeshDown));
    UnlockedMesh single;
    single.CreateGrid(1, 1);
    EXPECT_FALSE(single.GetNet().CanRemoveLine(JunctionAt(single, 0, 0), kMeshRight));

    // Removing the top row moves the first node to the junction below it.
    CMesh_Node* below = JunctionAt(open, 1, 0);
    // The junction below was looked up first, since walking from the first node gives another
    // answer once the top row is gone.
    open.GetNet().RemoveLine(open.GetNet().GetFirst(), kMeshRight);
    EXPECT_EQ(open.GetNet().GetFirst(), below);
    EXPECT_EQ(open.GetNet().GetRowCount(), 1);
    ExpectWellFormed(open);
    CMesh_Node* right = JunctionAt(open, 0, 1);
    UnlockedMesh wide;
    wide.CreateGrid(1, 2);
    right = JunctionAt(wide, 0, 1);
    // The same rule holds sideways: removing the left column makes the junction to its right the
    // first node.
    wide.GetNet().RemoveLine(wide.GetNet().GetFirst(), kMeshDown);
    EXPECT_EQ(wide.GetNet().GetFirst(), right);
    ExpectWellFormed(wide);
}

TEST(MeshNetTest, SplittingAStraightSegmentGivesTwoAndASmoothJunction)
{
    CMesh mesh;
    mesh.CreateGrid(1, 1);
    CMesh_Node* first = mesh.GetNet().GetFirst();
    // SplitCurve returns the new junction; parameter 0.5 on the side from (0, 0) to (1, 0) puts it
    // at (0.5, 0).
    CMesh_Node* junction = mesh.GetNet().SplitCurve(first, kMeshRight, 0.5);
    ASSERT_NE(junction, nullptr);
    EXPECT_EQ(junction->GetPosition(), O2DDblPoint(0.5, 0));
    EXPECT_EQ(junction->GetContinuity(), kMeshSmooth);
    EXPECT_EQ(first->GetContinuity(), kMeshSmooth);
    // A straight half has no control points, so the link from the first node leads directly to the
    // new junction.
    EXPECT_EQ(first->GetLink(kMeshRight), junction);
    EXPECT_TRUE(CurveAt(first, kMeshRight).IsStraight());
    EXPECT_TRUE(CurveAt(junction, kMeshRight).IsStraight());
    EXPECT_EQ(CurveAt(junction, kMeshRight).GetLast(), O2DDblPoint(1, 0));
}

TEST(MeshNetTest, InsertedLinesAndRemovedJunctionsKeepTheNetConsistent)
{
    CMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    const CMesh_Curve before = CurveAt(inner, kMeshRight);
    // The line crosses the curve leaving the centre to the right, so it adds a column and leaves
    // the row count alone.
    mesh.GetNet().InsertLine(inner, kMeshRight, 0.25);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 3);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    const CMesh_Node* added = inner->NextJunction(kMeshRight);
    // The new junction must lie on the old curve at the given parameter, which is why that curve
    // was copied before the insertion.
    EXPECT_LT(std::hypot(added->x - before.Evaluate(0.25).x, added->y - before.Evaluate(0.25).y), 1e-12);
    ExpectWellFormed(mesh);

    // A cross is one new line each way, taking the net from 3 columns and 2 rows to 4 and 3.
    mesh.GetNet().InsertCross(JunctionAt(mesh, 0, 0), kMeshRight, 0.5, 0.5);
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 4);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 3);
    ExpectWellFormed(mesh);

    mesh.GetNet().RemoveJunction(JunctionAt(mesh, 1, 1));
    // Removing an inner junction takes both lines through it, which undoes the counts of the
    // cross.
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 3);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    ExpectWellFormed(mesh);
    // A border junction under the locked border loses only its inner line.
    mesh.GetNet().RemoveJunction(JunctionAt(mesh, 0, 1));
    EXPECT_EQ(mesh.GetNet().GetColumnCount(), 2);
    EXPECT_EQ(mesh.GetNet().GetRowCount(), 2);
    ExpectWellFormed(mesh);
}

TEST(MeshNetTest, MakeRegularAndCopyFrom)
{
    UnlockedMesh mesh;
    mesh.CreateGrid(2, 2);
    CMesh_Node* inner = JunctionAt(mesh, 1, 1);
    inner->x = 0.7;
    inner->flags = kMeshSelected | 4;
    // The new column goes in left of the changed junction, which moves from column 1 to column 2.
    // The last check on the copy therefore looks at (1, 2).
    mesh.GetNet().InsertLine(JunctionAt(mesh, 0, 0), kMeshRight, 0.3);
    CMesh copy;
    copy.GetNet().CopyFrom(mesh.GetNet());
    // Stored bytes leave out the selected flag, so this comparison says nothing about whether the
    // copy has it.
    EXPECT_EQ(Store(copy), Store(mesh));
    mesh.MakeRegular();
    // Three columns evenly spaced put the third junction of the row at x = 2/3 instead of 0.7, and
    // both flag bits are cleared.
    EXPECT_NEAR(inner->x, 2.0 / 3, 1e-12);
    EXPECT_EQ(inner->y, 0.5);
    EXPECT_EQ(inner->flags, 0u);
    for (CMesh_Node* node : AllNodes(mesh.GetNet()))
        if (node->IsJunction())
            for (int dir : {kMeshRight, kMeshDown})
                if (node->GetLink(dir) != nullptr) {
                    const CMesh_Curve curve = CurveAt(node, dir);
                    ASSERT_TRUE(curve.IsCubic());
                    EXPECT_NEAR(curve.GetPoint(1).x, curve.GetFirst().x + (curve.GetLast().x - curve.GetFirst().x) / 3, 1e-12);
                }
    // The copy kept its own nodes.
    EXPECT_EQ(JunctionAt(copy, 1, 2)->x, 0.7);
    ExpectWellFormed(mesh);
}

TEST(MeshStoredFormTest, EmptyAndOneByOneRecords)
{
    CMesh empty;
    // With no nodes, the record is just the zero that ends the node list, a zero for the first
    // node's id, and the closing 16.
    EXPECT_EQ(Store(empty), Ints({0, 0, 16}));
    CMesh grid;
    grid.CreateGrid(1, 1);
    grid.GetNet().GetFirst()->flags = kMeshSelected | 4;
    grid.GetNet().GetFirst()->tag = 0xDEADBEEF;
    const std::vector<BYTE> bytes = Store(grid);
    // Four node records of 45 bytes make 180; the end marker and the first node's id bring it to
    // 188, and the closing int adds 4.
    ASSERT_EQ(bytes.size(), 188u + 4u);
    DWORD flags = 0, tag = 0;
    // The tag follows a 4-byte id, a 1-byte kind and two 8-byte coordinates, so it starts at 21.
    // The flags come right after it at 25.
    std::memcpy(&tag, &bytes[4 + 17], 4);
    std::memcpy(&flags, &bytes[4 + 21], 4);
    // The selected bit is dropped on storing while the other bit stays.
    EXPECT_EQ(flags, 4u);
    EXPECT_EQ(tag, 0xDEADBEEFu);
    CMesh read;
    ASSERT_EQ(Read(read, bytes), -1);
    EXPECT_EQ(Store(read), bytes);
    EXPECT_EQ(read.GetNet().GetFirst()->GetLink(kMeshRight)->GetLink(kMeshLeft), read.GetNet().GetFirst());
}

TEST(MeshStoredFormTest, DamagedRecordsAreRejectedAndTheMeshKept)
{
    CMesh source;
    source.CreateGrid(1, 1);
    const std::vector<BYTE> good = Store(source);
    // Node k's record starts at 45 k; its neighbour ids at +29 (right), +33 (down), +37, +41.
    auto patched = [&good](std::size_t offset, const std::vector<BYTE>& with) {
        // Each case starts from a fresh copy of the good record and overwrites bytes in place, so
        // the length stays the same and one thing is wrong at a time.
        std::vector<BYTE> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + std::ptrdiff_t(offset));
        return bytes;
    };
    auto dword = [](DWORD value) { return Ints({int(value)}); };
    double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<BYTE> nanBytes(8);
    std::memcpy(nanBytes.data(), &nan, 8);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    };
    // Ids count from 1, so the second record, at 45, becomes a duplicate when given id 1. Cutting
    // at 100 ends inside the third record, and cutting at 180 ends just before the end marker.
    const std::vector<Case> cases = {
        {"one-sided link", patched(29, dword(0)), CArchiveException::badIndex},
        {"dangling link", patched(45 + 37, dword(99)), CArchiveException::badIndex},
        {"row that loops", patched(45 + 29, dword(1)), CArchiveException::badIndex},
        {"column that loops", patched(3 * 45 + 33, dword(2)), CArchiveException::badIndex},
        {"duplicate id", patched(45, dword(1)), CArchiveException::badIndex},
        {"unknown kind", patched(4, {7}), CArchiveException::badIndex},
        {"control point as corner", patched(45 + 4, {0}), CArchiveException::badIndex},
        {"coordinate not a number", patched(5, nanBytes), CArchiveException::badIndex},
        {"count past the end", std::vector<BYTE>(good.begin(), good.begin() + 100), CArchiveException::endOfFile},
        {"no end marker", std::vector<BYTE>(good.begin(), good.begin() + 180), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        UnlockedMesh mesh;
        mesh.CreateGrid(2, 2);
        // The target is a 2 x 2 grid, unlike the 1 x 1 record, so a half-finished read would show
        // up in its bytes.
        const std::vector<BYTE> before = Store(mesh);
        EXPECT_EQ(Read(mesh, c.bytes), c.cause) << c.what;
        EXPECT_EQ(Store(mesh), before) << c.what;
    }
    // A first id naming no node read leaves an empty mesh.
    CMesh mesh;
    // The mesh gets a grid first, so that finding it empty afterwards shows the read replaced it.
    // Offset 184 is the first node's id, just past the end marker.
    mesh.CreateGrid(1, 1);
    EXPECT_EQ(Read(mesh, patched(4 * 45 + 4, dword(77))), -1);
    EXPECT_TRUE(mesh.GetNet().IsEmpty());
}
