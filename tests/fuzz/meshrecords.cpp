// Arbitrary bytes as a stored mesh, as an album archive holds it. A net the reader accepts is
// walked, copied, stored again and has a line inserted and removed, so that a net the checks let
// through which iterators, topology edits or the gradient fill cannot handle shows up here.
#include "platform/archive/Archive.h"
#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/CMesh_Patch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

bool ReadMesh(std::vector<BYTE>& bytes, CMesh_Fill& mesh)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    bool read = true;
    try {
        CArchive ar(&file, CArchive::load);
        // The net alone: the fill's own part is read by fuzz_fillrecords.
        mesh.CMesh::Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        read = false;
    }
    file.Detach();
    return read;
}

void StoreMesh(CMesh& mesh)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    mesh.Serialize(ar);
    ar.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CMesh_Fill mesh;
    if (!ReadMesh(bytes, mesh) || mesh.GetNet().IsEmpty())
        return 0;
    CMemoryBitmap target;
    target.Create(64, 48, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0);
    mesh.SetQuality(size % 11);
    mesh.SetInterpolation(int(size % 3));
    mesh.SetEdgeMode(int(size % 6));
    mesh.Render(target, CRect(-8, -4, 70, 50), 0);
    CMesh_IteratorAll it(mesh.GetNet());
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true)) {
        CMesh_Patch patch;
        if (patch.FromNet(it.GetCurrent(), kMeshRight)) {
            double u = 0, v = 0;
            patch.FindParameters(patch.Evaluate(0.5, 0.5), 1e-6, u, v);
        }
    }
    CMesh copy(mesh);
    StoreMesh(copy);
    CMesh_Node* first = mesh.GetNet().GetFirst();
    if (first->GetLink(kMeshRight) != nullptr && first->GetLink(kMeshDown) != nullptr) {
        mesh.GetNet().InsertCross(first, kMeshRight, 0.5, 0.5);
        mesh.GetNet().RemoveJunction(mesh.GetNet().GetFirst()->NextJunction(kMeshRight)->NextJunction(kMeshDown));
    }
    StoreMesh(mesh);
    return 0;
}
