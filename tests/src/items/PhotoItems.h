#pragma once
// Items made in memory with the kind, file code and path given, photo items over small JPEG
// files a test writes for itself, and item lists in order.
#include "platform/core/Collections.h"
#include "platform/core/FileSystem.h"
#include "src/items/AlbumItem.h"
#include "src/items/FileType.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace ItemFixtures {

inline Kernel::CPtr<AlbumItem> MadeItem(DWORD kind, int code = FileInfoCode::Jpeg,
                                        const CString& path = u"/nowhere/a.jpg")
{
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    AlbumItemStatus* status = item->CreateStatus();
    status->SetKind(kind);
    status->SetFileInfoCode(code);
    status->SetPath(path);
    return item;
}

inline Kernel::CPtr<AlbumItem> PhotoItem(TestSupport::TestFolder& folder, const std::string& name)
{
    const CString path = FileSystem::FromNative(folder.Write(name, Jpeg(16, 8, 0, "")).string());
    Kernel::CPtr<AlbumItem> item(new AlbumItem);
    EXPECT_EQ(item->SetFile(path), 0);
    return item;
}

inline CPtrArray ItemArray(std::initializer_list<AlbumItem*> items)
{
    CPtrArray out;
    for (AlbumItem* item : items)
        out.Add(item);
    return out;
}

} // namespace ItemFixtures
