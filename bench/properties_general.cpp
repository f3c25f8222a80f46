// The general page of the item properties over a large selection: the common values of its six
// compared fields (five texts and the file path), each on its own comparison thread, until all
// results are final; and the tag list of the selection, counted and put in the album's order.
#include "resources/ResourceIds.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"
#include "src/dialogs/properties/AlbumItemTagPos.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/StringCompThread.h"
#include "src/tags/AlbumItemTag.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTopLevelTags = 40;
constexpr int kChildrenPerTag = 4;
constexpr int kTagsPerItem = 5;

// Two small files of different sizes that the items name.
const std::filesystem::path& FileFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() / "lumivault-bench-properties";
        std::filesystem::create_directories(made);
        std::ofstream(made / "a.jpg", std::ios::binary) << std::string(2048, 'a');
        std::ofstream(made / "b.jpg", std::ios::binary) << std::string(4096, 'b');
        return made;
    }();
    return folder;
}

// An album whose items all agree on every text, so that each text comparison runs to the end.
// With one file, every item names the same one, so every size is read and every path compared;
// otherwise they name two files by turns, as a selection of different photos differs at once.
struct Album {
    LumivaultDoc document;
    CPtrArray items;
    std::vector<AlbumItemTag*> tags;

    Album(int count, bool oneFile)
    {
        const CString first = CString::FromUtf8((FileFolder() / "a.jpg").string());
        const CString second = CString::FromUtf8((FileFolder() / "b.jpg").string());
        for (int t = 0; t < kTopLevelTags; ++t) {
            Kernel::CPtr<AlbumItemTag> parent = new AlbumItemTag;
            CString name;
            name.Format(u"Tag %d", t);
            parent->Init(nullptr, name, nullptr);
            document.AddTopLevelTag(parent.GetPtr());
            tags.push_back(parent.GetPtr());
            for (int c = 0; c < kChildrenPerTag; ++c) {
                Kernel::CPtr<AlbumItemTag> child = new AlbumItemTag;
                name.Format(u"Tag %d.%d", t, c);
                child->Init(parent.GetPtr(), name, nullptr);
                tags.push_back(child.GetPtr());
            }
        }
        CStringArray authors;
        authors.Add(u"Someone");
        authors.Add(u"Someone else");
        for (int i = 0; i < count; ++i) {
            auto* item = new AlbumItem;
            GUID id{};
            id.Data1 = static_cast<DWORD>(i + 1);
            item->SetID(id);
            item->SetAlbumPosition(i);
            AlbumItemStatus* status = item->CreateStatus();
            status->SetKind(AlbumItemKind::Photo);
            status->SetPath(oneFile || i % 2 == 0 ? first : second);
            item->SetTitle(u"A title all items share");
            item->SetSubject(u"A subject");
            item->SetCopyright(u"(c) Someone");
            item->SetAuthors(authors);
            item->CreateNotes()->SetText(u"A comment of a few words on every item");
            CPtrArray carried;
            for (int t = 0; t < kTagsPerItem; ++t)
                carried.Add(tags[static_cast<size_t>((i * 7 + t * 31) % static_cast<int>(tags.size()))]);
            item->AttachTags(carried);
            items.Add(item);
        }
        document.AppendItems(items);
    }
};

Album& AlbumOf(int count, bool oneFile)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Album>> albums;
    auto& album = albums[{count, oneFile}];
    if (!album)
        album = std::make_unique<Album>(count, oneFile);
    return *album;
}

void CommonValuesOfSelection(benchmark::State& state)
{
    Album& album = AlbumOf(static_cast<int>(state.range(0)), state.range(1) != 0);
    const UINT texts[] = {IDC_GENERAL_COMMENT, IDC_GENERAL_AUTHORS, IDC_GENERAL_SUBJECT, IDC_GENERAL_COPYRIGHT,
                          IDC_GENERAL_TITLE};
    for (auto _ : state) {
        std::vector<std::unique_ptr<StringCompThread>> threads;
        std::vector<CString> paths;
        DWORD size = 0;
        AlbumItemGeneralPropertiesDlg::GetFilePaths(album.items, paths, size);
        threads.push_back(std::make_unique<StringCompThread>());
        threads.back()->Start(std::move(paths));
        for (UINT id : texts) {
            threads.push_back(std::make_unique<StringCompThread>());
            threads.back()->Start(AlbumItemGeneralPropertiesDlg::GetFieldStrings(album.items, id));
        }
        // The page polls; here each result is taken as soon as it is final.
        for (auto& thread : threads) {
            CString result;
            while (!thread->GetResult(result))
                std::this_thread::yield();
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Second argument 1: every item names one file.
BENCHMARK(CommonValuesOfSelection)->Args({50000, 0})->Args({50000, 1})->Unit(benchmark::kMillisecond);

void TagListOfSelection(benchmark::State& state)
{
    Album& album = AlbumOf(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        std::map<AlbumItemTag*, int> counts;
        CountItemTags(album.items, counts);
        CPtrArray ordered;
        OrderTagsByAlbum(&album.document, counts, ordered);
        benchmark::DoNotOptimize(ordered.GetSize());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TagListOfSelection)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
