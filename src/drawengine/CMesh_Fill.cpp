/*
 * Shades a mesh of patches from colours held at its junctions, and carries those colours through
 * copying, comparing and archiving. Render maps the unit square to a rectangle; RenderWithMatrix
 * then sets the scale, view bounds and flatness as shared members, which the sampling and
 * RenderPatches read, so it has to run first. The sampling gives each column and each row of
 * patches one list of parameters, and RenderPatches evaluates position and colour over that grid
 * and passes small quads to a scanner. Colours are keyed by node pointer, so two nets are matched
 * by walking both in the same order.
 */
#include "src/drawengine/CMesh_Fill.h"

#include "outside/2d/O2DDblQuad.h"
#include "outside/2d/O2DStraightLine.h"
#include "outside/kernel/BaseBitmap.h"
#include "outside/raster/CPolyScan_Polygon.h"
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/CMesh_Patch.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_SERIAL(CMesh_Fill, CMesh, 16 | VERSIONABLE_SCHEMA)

namespace {

// The deviation from a straight line, in device units, that a curve piece may keep, indexed by
// quality: 80 at quality 0 down to 1 at quality 10.
constexpr int kFlatnessByQuality[11] = {80, 60, 50, 40, 30, 20, 10, 6, 4, 2, 1};
// Halving a curve from a damaged archive stops here, so the samples stay few.
constexpr int kMaxSampleDepth = 16;
// Samples a line of patches may have, and the least number of points a patch may be evaluated at
// whatever the target's size.
constexpr double kMaxLineSamples = 65536.0;
constexpr double kLeastPatchPoints = 4096.0;
constexpr double kBicubicSegment = 4.0;
// Channel values lie between 0 and 255, so -1 cannot be mistaken for a colour.
constexpr double kMissing = -1.0;

// Cubic convolution with parameter +0.5.
void CubicWeights(double s, double w[4])
{
    // The weights add up to 1 for every s. At s = 0 they are 0, 1, 0, 0 and at s = 1 they are 0,
    // 0, 1, 0, so the shading passes exactly through the junction colours; at 0.5 they are 0.0625,
    // 0.4375, 0.4375, 0.0625.
    const double s2 = s * s, s3 = s2 * s;
    w[0] = 0.5 * s3 - s2 + 0.5 * s;
    w[1] = 2.5 * s3 - 3.5 * s2 + 1.0;
    w[2] = -2.5 * s3 + 4.0 * s2 - 0.5 * s;
    w[3] = -0.5 * s3 + 0.5 * s2;
}

// Fills the missing outer values of a line q0..q3 whose inner two are known.
void FillLine(double& q0, double q1, double q2, double& q3, int mode)
{
    // Both ends are worked out below, but only a missing one is stored, so a known neighbour is
    // never overwritten.
    const bool missing0 = q0 == kMissing, missing3 = q3 == kMissing;
    if (!missing0 && !missing3)
        return;
    double f0 = q0, f3 = q3;
    switch (mode) {
    case CMesh_Fill::kEdgeNearest:
        f0 = q1, f3 = q2;
        break;
    case CMesh_Fill::kEdgeQuadratic:
        if (missing0 != missing3) {
            // The parabola through the three known values, at the missing end.
            if (missing0)
                f0 = 3 * q1 - 3 * q2 + q3;
            else
                f3 = q0 - 3 * q1 + 3 * q2;
            break;
        }
        // With both ends missing only two values are known, too few for a parabola, so the line
        // through them is used.
        [[fallthrough]];
    case CMesh_Fill::kEdgeLinear:
        // Continues the slope outwards: 100 and 150 give 50 and 200. The results may leave the
        // range 0 to 255.
        f0 = 2 * q1 - q2, f3 = 2 * q2 - q1;
        break;
    case CMesh_Fill::kEdgeMirror:
        f0 = q2, f3 = q1;
        break;
    case CMesh_Fill::kEdgeZero:
        f0 = f3 = 0;
        break;
    case CMesh_Fill::kEdgeAverage:
        f0 = f3 = (q1 + q2) / 2;
        break;
    default:
        f0 = q1, f3 = q2;
        break;
    }
    if (missing0)
        q0 = f0;
    if (missing3)
        q3 = f3;
}

void FillMissing(double q[4][4], int mode)
{
    // The order matters. The inner rows and columns already have their two middle values; the
    // outer rows get theirs only from the column pass, so the corners come last.
    for (int r : {1, 2})
        FillLine(q[r][0], q[r][1], q[r][2], q[r][3], mode);
    for (int c : {1, 2})
        FillLine(q[0][c], q[1][c], q[2][c], q[3][c], mode);
    for (int r : {0, 3})
        FillLine(q[r][0], q[r][1], q[r][2], q[r][3], mode);
}

// Merges value into the sorted list unless one within 0.0001 is there already.
void MergeSample(std::vector<double>& list, double value)
{
    // As the list is sorted, only the two neighbours of the insertion place can be close enough.
    // With {0, 0.5, 1} the value 0.50005 is dropped.
    const auto at = std::lower_bound(list.begin(), list.end(), value);
    if ((at != list.end() && *at - value < 0.0001) || (at != list.begin() && value - *(at - 1) < 0.0001))
        return;
    list.insert(at, value);
}

// Divides each gap (i, i + 1) into parts(i) equal pieces.
// Keeps every k-th sample of a list (and its last), k the same along both axes, so that a patch
// is evaluated at no more points than the target has to show: curves the flatness splits to the
// limit across a patch far larger than the view would otherwise take minutes.
void ThinList(std::vector<double>& list, std::size_t every)
{
    if (every <= 1 || list.size() < 3)
        return;
    std::vector<double> kept;
    // The loop stops short of the last sample, which is added separately so that the patch still
    // reaches its far edge. Five samples 0, 0.25, 0.5, 0.75, 1 with every = 3 leave 0, 0.75, 1.
    for (std::size_t i = 0; i + 1 < list.size(); i += every)
        kept.push_back(list[i]);
    kept.push_back(list.back());
    list.swap(kept);
}

void ThinSamples(std::vector<double>& us, std::vector<double>& vs, double points)
{
    const double have = static_cast<double>(us.size()) * static_cast<double>(vs.size());
    if (have <= points)
        return;
    // The excess is shared between both axes by the square root: 300 by 300 samples against a
    // limit of 10000 give sqrt(9) = 3, leaving 101 by 101.
    const auto every = static_cast<std::size_t>(std::ceil(std::sqrt(have / points)));
    ThinList(us, every);
    ThinList(vs, every);
}

template <class Parts>
void DivideGaps(std::vector<double>& list, Parts parts)
{
    // The list must not be empty, as its last value is read at the end; BuildSamples starts it
    // with 0 and 1.
    std::vector<int> counts(list.size() > 0 ? list.size() - 1 : 0);
    double total = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = std::clamp(parts(i), 1, 4096);
        total += counts[i];
    }
    // Extreme curves (a stored net is outside input) would ask for millions of samples a line;
    // the gaps share a bounded number of them instead.
    const double share = total > kMaxLineSamples ? kMaxLineSamples / total : 1.0;
    std::vector<double> divided;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        // Each gap keeps at least one piece, so the existing samples survive the scaling. With a
        // total of 131072 the share is 0.5, and a gap that asked for 4096 pieces gets 2048.
        const int n = std::max(1, static_cast<int>(counts[i] * share));
        for (int k = 0; k < n; ++k)
            divided.push_back(list[i] + (list[i + 1] - list[i]) * k / n);
    }
    divided.push_back(list.back());
    list.swap(divided);
}

// Pairs the nodes of two nets by their place in the walk. If one net runs out first, a pair of
// nulls is added at the end as a mark: IsEqual takes it as a difference and CopyColoursFrom passes
// over it.
std::vector<std::pair<const CMesh_Node*, const CMesh_Node*>> ParallelNodes(const CMesh_Net& a, const CMesh_Net& b)
{
    std::vector<std::pair<const CMesh_Node*, const CMesh_Node*>> pairs;
    CMesh_IteratorAll ia(a), ib(b);
    ia.Reset();
    ib.Reset();
    for (; ia.GetCurrent() != nullptr && ib.GetCurrent() != nullptr; ia.Step(true, true), ib.Step(true, true))
        pairs.emplace_back(ia.GetCurrent(), ib.GetCurrent());
    if (ia.GetCurrent() != nullptr || ib.GetCurrent() != nullptr)
        pairs.emplace_back(nullptr, nullptr);
    return pairs;
}

} // namespace

// The base is copied first, because the colours can be matched only to nodes that already exist in
// this net.
CMesh_Fill::CMesh_Fill(const CMesh_Fill& other) : CMesh(other)
{
    CopyColoursFrom(other);
}

CMesh_Fill::~CMesh_Fill()
{
    m_colours.clear();
}

void CMesh_Fill::Copy(const CMesh& other)
{
    CMesh::Copy(other);
    // The cast gives null for a source that is not a CMesh_Fill, and then no colours or shading
    // settings are taken from it.
    if (const CMesh_Fill* fill = DYNAMIC_DOWNCAST(CMesh_Fill, const_cast<CMesh*>(&other)))
        CopyColoursFrom(*fill);
}

void CMesh_Fill::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CMesh::Serialize(ar);
        SerializeFillPart(ar);
        return;
    }
    // Reading goes into a temporary object, so an exception from a damaged archive leaves this one
    // as it was.
    CMesh_Fill read;
    read.CMesh::Serialize(ar);
    read.SerializeFillPart(ar);
    Copy(read);
}

// Colours are stored without any node reference, just in the walk order of the junctions. The net
// must therefore be read before this part, and the walk must give the same order on loading as on
// storing.
void CMesh_Fill::SerializeFillPart(CArchive& ar)
{
    std::vector<const CMesh_Node*> junctions;
    CMesh_IteratorAll it(m_net);
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true))
        if (it.GetCurrent()->IsJunction())
            junctions.push_back(it.GetCurrent());
    if (ar.IsStoring()) {
        ar << m_bounds << m_quality << m_interpolation << m_edgeMode;
        ar.WriteCount(static_cast<DWORD_PTR>(junctions.size()));
        for (const CMesh_Node* junction : junctions) {
            const CRefColour* colour = GetNodeRefColour(junction);
            // The byte tells whether a colour follows, so a junction without one stays without an
            // entry after loading.
            ar << BYTE(colour != nullptr ? 1 : 0);
            if (colour != nullptr)
                const_cast<CRefColour*>(colour)->Serialize(ar);
        }
        return;
    }
    ar >> m_bounds >> m_quality >> m_interpolation >> m_edgeMode;
    // The junction count must match the net just read; otherwise the colours that follow would
    // land on the wrong junctions.
    if (m_interpolation < kBilinear || m_interpolation > kBicubicCorners || m_edgeMode < kEdgeNearest || m_edgeMode > kEdgeAverage ||
        ar.ReadCount() != junctions.size())
        AfxThrowArchiveException(CArchiveException::genericException);
    m_colours.clear();
    for (const CMesh_Node* junction : junctions) {
        BYTE has = 0;
        ar >> has;
        if (has > 1)
            AfxThrowArchiveException(CArchiveException::genericException);
        if (has != 0)
            m_colours[junction].Serialize(ar);
    }
}

void CMesh_Fill::Reset()
{
    CMesh::Reset();
    m_colours.clear();
}

CMesh_Fill* CMesh_Fill::Clone() const
{
    return new CMesh_Fill(*this);
}

// The map is keyed by address, so an entry left behind could pass its colour to a later node
// allocated at the same place.
void CMesh_Fill::OnNodeRemoving(CMesh_Node* node)
{
    m_colours.erase(node);
}

void CMesh_Fill::CopyColoursFrom(const CMesh_Fill& other)
{
    m_interpolation = other.m_interpolation;
    m_edgeMode = other.m_edgeMode;
    m_quality = other.m_quality;
    m_maxSegmentSetting = other.m_maxSegmentSetting;
    m_bounds = other.m_bounds;
    m_colours.clear();
    for (const auto& [mine, theirs] : ParallelNodes(m_net, other.m_net)) {
        const auto found = theirs != nullptr ? other.m_colours.find(theirs) : other.m_colours.end();
        if (found != other.m_colours.end())
            m_colours[mine] = found->second;
    }
}

COLORREF CMesh_Fill::GetNodeColour(const CMesh_Node* junction) const
{
    const CRefColour* colour = GetNodeRefColour(junction);
    return colour != nullptr ? colour->GetColour() : COLORREF(0);
}

void CMesh_Fill::SetNodeColour(const CMesh_Node* junction, COLORREF colour)
{
    m_colours[junction] = CRefColour(colour, CString());
}

const CRefColour* CMesh_Fill::GetNodeRefColour(const CMesh_Node* junction) const
{
    const auto found = m_colours.find(junction);
    return found != m_colours.end() ? &found->second : nullptr;
}

void CMesh_Fill::SetNodeRefColour(const CMesh_Node* junction, const CRefColour& colour)
{
    m_colours[junction] = colour;
}

// The visitor gets each colour by reference and may change it. The first false ends the walk and
// is returned; with no colours at all the result is true.
bool CMesh_Fill::ForEachNodeColour(const std::function<bool(CRefColour&)>& visitor)
{
    for (auto& [junction, colour] : m_colours)
        if (!visitor(colour))
            return false;
    return true;
}

int CMesh_Fill::FlatnessForQuality(int quality)
{
    // The clamp keeps the index inside the table for qualities below 0 or above 10, which an
    // archive can hold since reading does not check them.
    return kFlatnessByQuality[std::clamp(quality, 0, 10)];
}

// A negative setting means the default for the interpolation. Zero sets no limit, which suits
// bilinear shading; the bicubic kinds get a longest step of 4 device units.
double CMesh_Fill::GetMaxSegment() const
{
    if (m_maxSegmentSetting >= 0)
        return m_maxSegmentSetting;
    return m_interpolation == kBilinear ? 0.0 : kBicubicSegment;
}

double CMesh_Fill::GetCurveLength(const CMesh_Node* junction, const CMesh_Node* next) const
{
    if (junction == nullptr || next == nullptr)
        return 0.0;
    // The straight distance between the two junctions in mesh units, whatever bend the curve has.
    return std::hypot(next->x - junction->x, next->y - junction->y);
}

double CMesh_Fill::GetChannelValue(const CMesh_Node* junction, int channel) const
{
    // A COLORREF holds red in its lowest byte: 0x00336699 gives 153 for channel 0, 102 for channel
    // 1 and 51 for channel 2.
    return double((GetNodeColour(junction) >> (8 * channel)) & 0xFF);
}

CPolyScan_Polygon* CMesh_Fill::CreateScanner(Kernel::CBaseBitmap& target) const
{
    return new CPolyScan_Polygon(target, std::min(GetChannelCount(), 3));
}

bool CMesh_Fill::GetDeviceMatrix(O2DMatrix3x3& matrix, const CRect& rect, int /*flag*/) const
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return false;
    // Scales first and then shifts: with a left edge of 10 and a width of 200, x = 0.5 becomes
    // 110.
    matrix = O2DMatrix3x3::Scale(rect.Width(), rect.Height()).Then(O2DMatrix3x3::Translate(rect.left, rect.top));
    return true;
}

namespace {

// A junction without a colour shows black, as one holding plain black does.
bool SameNodeColour(const CRefColour* mine, const CRefColour* theirs)
{
    const CRefColour black;
    return (mine != nullptr ? *mine : black).IsEqual(theirs != nullptr ? *theirs : black);
}

} // namespace

bool CMesh_Fill::IsEqual(const CMesh_Fill& other) const
{
    if (m_interpolation != other.m_interpolation || m_edgeMode != other.m_edgeMode || m_quality != other.m_quality)
        return false;
    for (const auto& [mine, theirs] : ParallelNodes(m_net, other.m_net)) {
        // The null test comes first, as it guards the accesses after it. The selected flag is
        // masked out, so two meshes that differ only in their selection are equal.
        if (mine == nullptr || mine->IsJunction() != theirs->IsJunction() || mine->x != theirs->x || mine->y != theirs->y ||
            mine->tag != theirs->tag || (mine->flags & ~kMeshSelected) != (theirs->flags & ~kMeshSelected) ||
            !SameNodeColour(GetNodeRefColour(mine), other.GetNodeRefColour(theirs)))
            return false;
        // Nets with matching nodes may still be connected differently, so the presence of each of
        // the four links is compared too.
        for (int dir = 0; dir < 4; ++dir)
            if ((mine->GetLink(dir) == nullptr) != (theirs->GetLink(dir) == nullptr))
                return false;
    }
    return true;
}

void CMesh_Fill::Render(Kernel::CBaseBitmap& target, const CRect& rect, int flag)
{
    O2DMatrix3x3 matrix;
    if (GetDeviceMatrix(matrix, rect, flag))
        RenderWithMatrix(target, matrix);
}

void CMesh_Fill::RenderWithMatrix(Kernel::CBaseBitmap& target, const O2DMatrix3x3& matrix)
{
    m_scanned = 0;
    const double sx = std::fabs(matrix.Get(0, 0)), sy = std::fabs(matrix.Get(1, 1));
    // The negated form also turns away a scale that is not a number. A mesh less than one device
    // unit wide or high draws nothing.
    if (!(sx >= 1.0) || !(sy >= 1.0))
        return;
    O2DMatrix3x3 inverse;
    if (!matrix.Inverse(inverse, 1e-10))
        return;
    // The clip rectangle is taken back into mesh space, where curves can be tested without
    // transforming them. The bounding box may be larger than the view itself if the matrix turns
    // or skews.
    O2DDblQuad view{O2DDblRect(target.GetClipRect())};
    view.Transform(inverse);
    m_viewBounds = view.GetBBox();
    m_scale = (sx + sy) / 2;
    m_flatness = FlatnessForQuality(m_quality);
    m_maxSegment = GetMaxSegment();
    m_sampleSpacing = GetSampleSpacing();
    // Our targets take no drawing mode; the hook stays for subclasses that shade otherwise.
    GetTargetMode(0);
    RenderPatches(target, matrix);
}

// Halves the curve until each piece is flat enough on the device, with a and b as the piece's
// range in the parameter of the whole curve. A flatness of 0.01 at a scale of 500 is 5, so at a
// limit of 1 the piece is split.
void CMesh_Fill::SampleCurve(const CMesh_Curve& curve, double a, double b, std::vector<double>& splits, bool& visible,
                             int depth) const
{
    if (depth < kMaxSampleDepth && std::floor(curve.GetFlatness() * m_scale + 0.5) > m_flatness) {
        CMesh_Curve left, right;
        curve.Split(0.5, left, right);
        const double m = (a + b) / 2;
        SampleCurve(left, a, m, splits, visible, depth + 1);
        // Pushed between the two halves, so the splits come out in ascending order.
        splits.push_back(m);
        SampleCurve(right, m, b, splits, visible, depth + 1);
        return;
    }
    // One chord that meets the view is enough, so the test is skipped once visible is set; a later
    // piece never clears it.
    if (!visible)
        visible = O2DStraightLine(curve.GetFirst(), curve.GetLast()).Intersect(m_viewBounds);
}

// Makes one list for a whole column or row by merging the splits of all curves along it. Patches
// that follow each other in that line thus start from the same parameters on their shared edge.
// The grid must have at least one row of nodes.
void CMesh_Fill::BuildSamples(const std::vector<std::vector<CMesh_Node*>>& grid, bool columns, const O2DMatrix3x3& matrix,
                              std::vector<std::vector<double>>& lists, std::vector<bool>& visible) const
{
    const int rows = int(grid.size()) - 1, cols = int(grid[0].size()) - 1;
    const int lineCount = columns ? cols : rows;
    const int curveCount = columns ? rows + 1 : cols + 1;
    const int dir = columns ? kMeshRight : kMeshDown;
    lists.assign(lineCount, {});
    visible.assign(std::size_t(lineCount) * curveCount, false);
    for (int line = 0; line < lineCount; ++line) {
        std::vector<double> list = {0.0, 1.0};
        std::vector<CMesh_Curve> curves;
        double longest = 0.0;
        for (int k = 0; k < curveCount; ++k) {
            const CMesh_Node* node = columns ? grid[k][line] : grid[line][k];
            CMesh_Curve curve;
            if (!curve.FromNet(node, dir))
                continue;
            std::vector<double> splits;
            bool seen = false;
            SampleCurve(curve, 0.0, 1.0, splits, seen, 0);
            splits.push_back(1.0);
            visible[columns ? std::size_t(k) * cols + line : std::size_t(line) * (cols + 1) + k] = seen;
            for (double s : splits)
                MergeSample(list, s);
            if (m_sampleSpacing > 0)
                longest = std::max(longest, GetCurveLength(node, node->NextJunction(dir)));
            curves.push_back(curve);
        }
        if (m_sampleSpacing > 0 && std::fabs(longest) >= 1e-20) {
            const double step = m_sampleSpacing / longest;
            // Adding 0.4999 before rounding works nearly as rounding up. A spacing of 0.1 on a
            // length of 0.5 gives a step of 0.2, so a gap of 0.5 is 2.5 steps and gets 3 pieces.
            DivideGaps(list, [&](std::size_t i) { return int(std::lround((list[i + 1] - list[i]) / step + 0.4999)); });
        }
        if (m_maxSegment > 0) {
            std::vector<double> longestGap(list.size(), 0.0);
            for (const CMesh_Curve& curve : curves) {
                // Steps are measured on the device, after the matrix, and each gap keeps the
                // longest step found on any curve of the line, so the limit is met on the worst of
                // them.
                O2DDblPoint previous = matrix.ApplyAffine(curve.Evaluate(list[0]));
                for (std::size_t i = 0; i + 1 < list.size(); ++i) {
                    const O2DDblPoint next = matrix.ApplyAffine(curve.Evaluate(list[i + 1]));
                    longestGap[i] = std::max(longestGap[i], std::hypot(next.x - previous.x, next.y - previous.y));
                    previous = next;
                }
            }
            // A gap of 10 device units with a limit of 4 gives 2.5 + 0.499999, rounded to 3
            // pieces.
            DivideGaps(list, [&](std::size_t i) { return int(std::lround(longestGap[i] / m_maxSegment + 0.499999)); });
        }
        lists[line] = std::move(list);
    }
}

void CMesh_Fill::RenderPatches(Kernel::CBaseBitmap& target, const O2DMatrix3x3& matrix)
{
    const std::vector<std::vector<CMesh_Node*>> grid = m_net.GetJunctionGrid();
    // A patch needs two rows and two columns of junctions.
    if (grid.size() < 2 || grid[0].size() < 2)
        return;
    const int rows = int(grid.size()) - 1, cols = int(grid[0].size()) - 1;
    std::vector<std::vector<double>> uLists, vLists;
    std::vector<bool> across, down;
    BuildSamples(grid, true, matrix, uLists, across);
    BuildSamples(grid, false, matrix, vLists, down);
    const std::unique_ptr<CPolyScan_Polygon> scanner(CreateScanner(target));
    const int channels = std::clamp(GetChannelCount(), 0, 3);
    // The flatness limit plus half a unit, taken back to mesh units by the larger scale.
    const double tolerance = (m_flatness + 0.5) / std::max(std::fabs(matrix.Get(0, 0)), std::fabs(matrix.Get(1, 1)));
    const O2DDblPoint centre((m_viewBounds.left + m_viewBounds.right) / 2, (m_viewBounds.top + m_viewBounds.bottom) / 2);
    bool stop = false;
    std::vector<CPolyScan_Vertex> previous, current;
    for (int r = 0; r < rows && !stop; ++r)
        for (int c = 0; c < cols && !stop; ++c) {
            CMesh_Patch patch;
            if (!patch.FromNet(grid[r][c], kMeshRight))
                continue;
            // The flags of the patch's four sides: top and bottom from across, left and right from
            // down.
            const bool seen = across[std::size_t(r) * cols + c] || across[std::size_t(r + 1) * cols + c] ||
                              down[std::size_t(r) * (cols + 1) + c] || down[std::size_t(r) * (cols + 1) + c + 1];
            if (!seen) {
                // Only a view lying wholly inside this patch can see it, and then no other.
                double u = 0, v = 0;
                if (!patch.FindParametersCoarse(centre, tolerance, u, v))
                    continue;
                // Ends both loops, but only after this patch has been drawn.
                stop = true;
            }
            PreparePatch(grid[r][c], kMeshRight, matrix);
            double q[3][4][4];
            for (int ch = 0; ch < channels; ++ch)
                for (int rr = 0; rr < 4; ++rr)
                    for (int cc = 0; cc < 4; ++cc) {
                        // The patch's own corners sit in the middle of the 4 by 4 block, q[1][1]
                        // being junction (r, c) and q[2][2] junction (r + 1, c + 1). The ring
                        // around them holds neighbours only for kBicubic; otherwise, and beyond
                        // the net's edge, it stays missing for FillMissing to complete.
                        const int gi = r - 1 + rr, gj = c - 1 + cc;
                        const bool inner = (rr == 1 || rr == 2) && (cc == 1 || cc == 2);
                        const bool wanted = inner || m_interpolation == kBicubic;
                        q[ch][rr][cc] = wanted && gi >= 0 && gi <= rows && gj >= 0 && gj <= cols ? GetChannelValue(grid[gi][gj], ch) : kMissing;
                    }
            if (m_interpolation != kBilinear)
                for (int ch = 0; ch < channels; ++ch)
                    FillMissing(q[ch], m_edgeMode);
            // Copies are thinned, since the lists are shared by the other patches of the column
            // and the row.
            std::vector<double> us = uLists[c];
            std::vector<double> vs = vLists[r];
            // Allows four points for each target pixel, so 100 by 100 pixels allow 40000, and
            // never fewer than the fixed minimum.
            ThinSamples(us, vs, std::max(kLeastPatchPoints, 4.0 * target.Width() * target.Height()));
            // The weights along u are the same for every row of samples, so they are worked out
            // once per patch.
            std::vector<double> uWeights(us.size() * 4);
            for (std::size_t l = 0; l < us.size(); ++l)
                CubicWeights(us[l], &uWeights[l * 4]);
            previous.resize(us.size());
            current.resize(us.size());
            for (std::size_t k = 0; k < vs.size(); ++k) {
                const double v = vs[k];
                double wv[4];
                CubicWeights(v, wv);
                for (std::size_t l = 0; l < us.size(); ++l) {
                    const double u = us[l];
                    CPolyScan_Vertex& vertex = current[l];
                    const O2DDblPoint p = matrix.ApplyAffine(patch.Evaluate(u, v));
                    vertex.x = p.x;
                    vertex.y = p.y;
                    vertex.u = u;
                    vertex.v = v;
                    for (int ch = 0; ch < channels; ++ch) {
                        const auto& t = q[ch];
                        if (m_interpolation == kBilinear) {
                            // With corners 0 and 100 above 50 and 150, the middle is 0 + 50 + 25 +
                            // 0 = 75, the mean of the four.
                            vertex.channel[ch] = t[1][1] + u * (t[1][2] - t[1][1]) + v * (t[2][1] - t[1][1]) +
                                                 u * v * (t[1][1] + t[2][2] - t[1][2] - t[2][1]);
                        } else {
                            const double* wu = &uWeights[l * 4];
                            double sum = 0;
                            for (int rr = 0; rr < 4; ++rr)
                                sum += wv[rr] * (wu[0] * t[rr][0] + wu[1] * t[rr][1] + wu[2] * t[rr][2] + wu[3] * t[rr][3]);
                            vertex.channel[ch] = sum;
                        }
                    }
                    if (k >= 1 && l >= 1) {
                        // The corners run round the cell, not row by row, so the polygon does not
                        // cross itself. The first row and column only supply vertices, hence the
                        // test for k and l.
                        const CPolyScan_Vertex quad[4] = {previous[l - 1], previous[l], current[l], current[l - 1]};
                        if (scanner->IsVisible(quad, 4)) {
                            scanner->PolyScan(quad, 4);
                            ++m_scanned;
                        }
                    }
                }
                // The finished row becomes the previous one, and the older buffer is overwritten
                // by the next row.
                previous.swap(current);
            }
        }
}
