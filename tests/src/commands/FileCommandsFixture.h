#pragma once
// A headless album for the file command tests: the hints it receives, and items that stand for
// files in the test's own folder.
#include "src/commands/FileCommandSupport.h"
#include "src/import/ImportSession.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct SeenHint {
    int id;
    int step;
    std::vector<void*> items;
    CString first, second;
};

class RecordingDoc : public LumivaultDoc {
public:
    void OnHint(UINT code, Hint* hint) override;
    std::vector<SeenHint> hints;
};

class FileCommandsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new item in the album pointing at path (the album holds the only reference).
    AlbumItem* AddItem(const std::filesystem::path& path);
    static CString Native(const std::filesystem::path& path) { return CString::FromUtf8(path.string()); }
    static std::string Read(const std::filesystem::path& path);
    // The ids of the hints seen, leaving out the item-lock hints.
    std::vector<int> HintIds() const;
    std::vector<AlbumItem*> AlbumItems() const;
    std::vector<ImportSession*> AlbumSessions() const;

    TestSupport::TestFolder folder;
    RecordingDoc doc;
    std::vector<CString> errors;
    std::vector<CString> questions;
    std::vector<int> answers; // given in order; No once they run out
};
