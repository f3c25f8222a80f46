// The slideshow movie's file: the filter without the MPEG plug-in, the extension a bare name
// gets, the question when an album item already uses the name, and what is kept for next time.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/core/PathNames.h"
#include "src/commandtargets/MovieExportName.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "tests/support/AddedItems.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

namespace PhotowellCT {
namespace {

using MoviesTest = Fixture;
using Choice = AlbumPhotowellModeCT::MovieFileChoice;

TEST_F(MoviesTest, ABareNameBecomesAWindowsMediaMovieInTheChosenFolder)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    CurrentUser* user = m_document->GetUser();
    user->SetExportDir(u"/films");
    user->SetMovieSlideshowExportFilter(1);
    CPtrArray show;
    show.Add(Item(0));
    target->movieAnswers = {{u"/films/summer", 1}};
    Choice choice;
    ASSERT_TRUE(target->ChooseMovieFile(show, choice));
    ASSERT_EQ(target->movieRequests.size(), 1u);
    EXPECT_EQ(target->movieRequests[0].filter, CString(u"Windows Media (*.wmv)|*.wmv||")) << "no MPEG plug-in here";
    EXPECT_EQ(target->movieRequests[0].folder, CString(u"/films"));
    EXPECT_EQ(choice.path, CString(u"/films/summer.wmv"));
    EXPECT_EQ(choice.format, MovieExportName::WindowsMediaFormat);
    EXPECT_TRUE(target->messages.empty());
    target->RememberMovieFile(choice);
    EXPECT_EQ(user->GetExportDir(), CString(u"/films"));
    EXPECT_EQ(user->GetMovieSlideshowExportFilter(), 1);

    target->movieAnswers.clear();
    target->movieRequests.clear();
    EXPECT_FALSE(target->ChooseMovieFile(show, choice)) << "Cancel stops";
}

// A name an album item uses asks with the file's name; Yes offers the dialog again in that
// folder, No gives up. A name differing only in case is another file and clashes with nothing.
TEST_F(MoviesTest, ANameTheAlbumUsesAsksForAnother)
{
    ScriptedCT* target = Show({"a.jpg", "clip.wmv.jpg"});
    ASSERT_NE(target, nullptr);
    CPtrArray show;
    show.Add(Item(0));
    const CString used = Item(1)->GetStatus()->GetFileName(FALSE);
    const CString folder = PathFolder(used);
    const CString upper = PathJoin(folder, u"CLIP.wmv.jpg");
    for (const int answer : {IDYES, IDNO}) {
        target->messages.clear();
        target->movieRequests.clear();
        target->messageAnswer = answer;
        target->movieAnswers = {{used, 1}, {upper, 1}};
        Choice choice;
        const BOOL chosen = target->ChooseMovieFile(show, choice);
        ASSERT_EQ(target->messages.size(), 1u) << answer;
        EXPECT_EQ(target->messages[0].caption, CString(u"Slideshow Movie Export"));
        EXPECT_EQ(target->messages[0].text,
                  CString(u"clip.wmv.jpg already exists in this album, would you like to choose a different name?"));
        if (answer == IDNO) {
            EXPECT_FALSE(chosen);
            EXPECT_EQ(target->movieRequests.size(), 1u);
            continue;
        }
        EXPECT_TRUE(chosen);
        ASSERT_EQ(target->movieRequests.size(), 2u);
        EXPECT_EQ(target->movieRequests[1].folder, folder);
        EXPECT_EQ(choice.path, upper);
    }
}

// The name is checked as the movie will be written: "clip" becomes "clip.wmv", which an item of
// the album is.
TEST(MovieExportNameTest, NamesAreFoundExactlyAndABareNameTakesTheFormatsExtension)
{
    std::vector<Kernel::CPtr<AlbumItem>> held;
    CPtrArray items;
    for (const char16_t* path : {u"/v/clip.wmv", u"/p/b.jpg", u"/p/A.jpg"}) {
        Kernel::CPtr<AlbumItem> item(TestSupport::MakeAddedItem(static_cast<int>(held.size())));
        item->GetStatus()->SetPath(path);
        held.push_back(item);
        items.Add(item.GetPtr());
    }
    const MovieExportName names(items);
    std::vector<CString> gathered = names.GetNames();
    std::sort(gathered.begin(), gathered.end());
    EXPECT_EQ(gathered, (std::vector<CString>{u"/p/A.jpg", u"/p/b.jpg", u"/v/clip.wmv"}));
    const struct {
        const char16_t* chosen;
        BOOL mpgExport;
        int filter;
        const char16_t* path;
        BOOL used;
    } cases[] = {
        {u"/v/clip", FALSE, 1, u"/v/clip.wmv", TRUE},  {u"/v/clip", TRUE, 1, u"/v/clip.mpg", FALSE},
        {u"/v/clip", TRUE, 2, u"/v/clip.wmv", TRUE},   {u"/p/a.jpg", FALSE, 1, u"/p/a.jpg", FALSE},
        {u"/p/A.jpg", FALSE, 1, u"/p/A.jpg", TRUE},
    };
    for (const auto& c : cases) {
        const int format = MovieExportName::FormatOf(c.mpgExport, c.filter);
        const CString path = MovieExportName::WithExtension(c.chosen, format);
        EXPECT_EQ(path, CString(c.path)) << CString(c.chosen).ToUtf8();
        EXPECT_EQ(names.IsUsedByAlbum(path), c.used) << CString(c.chosen).ToUtf8();
    }
}

// Names kept as their folders and rests: one folder shared by two copies, names in no folder of
// their own, rests that agree in their first twelve code units, a folder inside another; each
// found exactly, and a few thousand shuffled names agree with a plain set of whole paths.
TEST(MovieExportNameTest, NamesAreFoundWhateverTheirFoldersAndFirstCodeUnits)
{
    const std::vector<std::u16string> paths = {
        u"/p/IMG_0001_long_name_a.jpg", u"/q/y.jpg", u"/p/IMG_0001_long_name_b.jpg", u"/p/sub/w.jpg",
        u"/p/z.jpg", u"relative.jpg", u"/p/IMG_0001",
    };
    std::vector<Kernel::CPtr<AlbumItem>> held;
    CPtrArray items;
    const auto add = [&](const std::u16string& path) {
        Kernel::CPtr<AlbumItem> item(TestSupport::MakeAddedItem(static_cast<int>(held.size())));
        item->GetStatus()->SetPath(CString(path));
        held.push_back(item);
        items.Add(item.GetPtr());
    };
    for (const std::u16string& path : paths)
        add(path);
    {
        const MovieExportName names(items);
        for (const std::u16string& path : paths)
            EXPECT_TRUE(names.IsUsedByAlbum(CString(path))) << CString(path).ToUtf8();
        for (const char16_t* other : {u"/p/IMG_0001_long_name_c.jpg", u"/p/Z.jpg", u"/p/sub", u"/q/y.jp",
                                      u"/p/IMG_0001_lon", u"/p/IMG_000", u"/relative.jpg", u"", u"/p/"})
            EXPECT_FALSE(names.IsUsedByAlbum(CString(other))) << CString(other).ToUtf8();
    }

    std::mt19937 random(5);
    std::set<std::u16string> whole(paths.begin(), paths.end());
    for (int i = 0; i < 3000; ++i) {
        std::u16string path = u"/f" + std::u16string(1, static_cast<char16_t>(u'a' + random() % 4)) + u"/DSC_";
        for (int digit = 0; digit < 1 + static_cast<int>(random() % 14); ++digit)
            path += static_cast<char16_t>(u'0' + random() % 3);
        if (whole.insert(path).second)
            add(path);
    }
    std::vector<void*> shuffled(items.begin(), items.end());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    CPtrArray album;
    for (void* item : shuffled)
        album.Add(item);
    const MovieExportName names(album);
    for (int i = 0; i < 3000; ++i) {
        std::u16string path = u"/f" + std::u16string(1, static_cast<char16_t>(u'a' + random() % 4)) + u"/DSC_";
        for (int digit = 0; digit < 1 + static_cast<int>(random() % 14); ++digit)
            path += static_cast<char16_t>(u'0' + random() % 3);
        ASSERT_EQ(names.IsUsedByAlbum(CString(path)), whole.count(path) == 1 ? TRUE : FALSE) << CString(path).ToUtf8();
    }
}

} // namespace
} // namespace PhotowellCT
