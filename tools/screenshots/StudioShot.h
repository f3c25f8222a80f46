#pragma once
// The fix photo studio on a fixture photo, in the after view alone, before and after side by
// side, split by a vertical line, with the crop frame over the dimmed surround, and with the
// outlines of two red-eye areas; and its Save As dialog with the list of file types open.
#include <filesystem>
#include <functional>
#include <memory>

#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"

// The studio open at 1400 x 900 on a copy of a fixture photo in an album of its own, the photo
// loaded; studio is null when that failed.
struct StudioShotScene {
    // The studio make builds on the item, the fix photo studio without it.
    using StudioMaker = std::function<std::unique_ptr<FixPhotoDlg>(AlbumItem*)>;
    explicit StudioShotScene(const StudioMaker& make = nullptr);
    ~StudioShotScene();
    // Waits for the after picture and writes the studio's picture; 1 when that failed.
    int Save(const std::filesystem::path& folder, const char* name);

    TestSupport::TestFolder scratch;
    LumivaultDoc document;
    Kernel::CPtr<AlbumItem> item;
    std::unique_ptr<FixPhotoDlg> studio;
};

// Writes studio-after.png, studio-left-right.png, studio-vertical-split.png, studio-crop-tool.png
// studio-red-eye-tool.png and studio-save-as.png; the number that failed.
int SaveStudioShots(const std::filesystem::path& folder);
