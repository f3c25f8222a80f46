/*
 * Makes the fixture's album the global document and puts recording lambdas in place of the file
 * error reporter and the overwrite question, so a test can read back what the commands reported or
 * asked. Hints that reach the album are copied into plain records, which the helpers at the end
 * reduce to ids. Items added to the album stand for files on disk, and Read looks at the files
 * themselves.
 */
#include "tests/src/commands/FileCommandsFixture.h"

#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemHints.h"

#include <algorithm>
#include <fstream>
#include <sstream>

void RecordingDoc::OnHint(UINT, Hint* hint)
{
    // Copies the values out, so a record stays readable after the call. Item pointers are kept
    // bare, without a reference.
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

void FileCommandsTest::SetUp()
{
    g_pAlbumDoc = &doc;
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
    // The lambdas capture this and the pointer names a member, so all three must go before the
    // fixture is destroyed.
    g_pAlbumDoc = nullptr;
    SetFileErrorReporter(nullptr);
    SetOverwriteAsker(nullptr);
}

AlbumItem* FileCommandsTest::AddItem(const std::filesystem::path& path)
{
    auto* item = new AlbumItem;
    item->CreateStatus()->SetPath(Native(path));
    CPtrArray added;
    added.Add(item);
    doc.AppendItems(added);
    return item;
}

std::string FileCommandsTest::Read(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are. An empty file gives an empty string, which differs
    // from the text for a file that cannot be opened.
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

std::vector<AlbumItem*> FileCommandsTest::AlbumItems() const
{
    std::vector<AlbumItem*> items;
    for (int i = 0; i < doc.GetItemCount(); ++i)
        items.push_back(doc.GetItemAt(i));
    return items;
}

std::vector<ImportSession*> FileCommandsTest::AlbumSessions() const
{
    std::vector<ImportSession*> sessions;
    for (int i = 0; i < doc.GetImportSessionCount(); ++i)
        sessions.push_back(doc.GetImportSessionAt(i));
    return sessions;
}
