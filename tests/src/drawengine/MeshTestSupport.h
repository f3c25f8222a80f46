#pragma once
// Helpers the mesh tests share.
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Node.h"

namespace MeshTest {

// Junction (row, column), walking from the first node.
inline CMesh_Node* JunctionAt(const CMesh& mesh, int row, int column)
{
    CMesh_Node* node = mesh.GetNet().GetFirst();
    for (int i = 0; node != nullptr && i < row; ++i)
        node = node->NextJunction(kMeshDown);
    for (int j = 0; node != nullptr && j < column; ++j)
        node = node->NextJunction(kMeshRight);
    return node;
}

} // namespace MeshTest
