#include "tests/src/commands/FileCommandsFixture.h"

#include "src/document/Hint.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItemStatus.h"

#include <algorithm>
#include <fstream>
#include <sstream>

void RecordingDoc::OnHint(UINT, Hint* hint)
{
    SeenHint seen{hint->GetHintId(), hint->GetHintStep(), {}, {}, {}};
    if (auto* items = dynamic_cast<AlbumItemHint*>(hint))
        for (INT_PTR i = 0; i < items->Items().GetSize(); ++i)
            seen.items.push_back(items->Items()[i]);
    if (auto* folder = dynamic_cast<SubFolderHint*>(hint)) {
        seen.first = folder->GetFirstPath();
        seen.second = folder->GetSecondPath();
    }
    hints.push_back(seen);
}

TestItemList::~TestItemList()
{
    for (AlbumItem* item : items)
        item->Release();
    for (ImportSession* session : sessions)
        session->Release();
}

void TestItemList::RemoveItem(AlbumItem* item)
{
    auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end())
        return;
    items.erase(found);
    item->Release();
}

void TestItemList::AddItems(const CPtrArray& added)
{
    for (INT_PTR i = 0; i < added.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(added[i]);
        item->AddRef();
        items.push_back(item);
        if (item->GetImportSession())
            item->GetImportSession()->AddItem(item);
    }
}

void TestItemList::AddImportSession(ImportSession* session)
{
    if (std::find(sessions.begin(), sessions.end(), session) != sessions.end())
        return;
    session->AddRef();
    sessions.push_back(session);
}

void TestItemList::RemoveImportSession(ImportSession* session)
{
    auto found = std::find(sessions.begin(), sessions.end(), session);
    if (found == sessions.end())
        return;
    sessions.erase(found);
    session->Release();
}

void FileCommandsTest::SetUp()
{
    g_pAlbumDoc = &doc;
    SetAlbumItemListHost(&album);
    SetFileErrorReporter([this](const CString& text) { errors.push_back(text); });
    SetOverwriteAsker([this](const CString&, const CString& text) {
        questions.push_back(text);
        if (answers.empty())
            return OverwriteAnswerNo;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
}

void FileCommandsTest::TearDown()
{
    g_pAlbumDoc = nullptr;
    SetAlbumItemListHost(nullptr);
    SetFileErrorReporter(nullptr);
    SetOverwriteAsker(nullptr);
}

AlbumItem* FileCommandsTest::AddItem(const std::filesystem::path& path)
{
    auto* item = new AlbumItem;
    item->CreateStatus()->SetPath(Native(path));
    item->AddRef();
    album.items.push_back(item);
    return item;
}

std::string FileCommandsTest::Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<int> FileCommandsTest::HintIds() const
{
    std::vector<int> ids;
    for (const SeenHint& hint : doc.hints)
        if (hint.id != HintItemLock)
            ids.push_back(hint.id);
    return ids;
}
