// The Flash publish action as the execution queue runs it: the web folder it writes from the
// shipped page template, the page opened once, a broken template ending it without a question, a
// failed copy asking to try again; the folder tests the overwrite question relies on; and the
// preview's worker, whose progress shows no thumbnail.
#include "src/slideshow/FlashSlideShowPublishAction.h"

#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "platform/xml/XmlDom.h"
#include "src/actions/ActionState.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/commandtargets/SharedChecks.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/slideshow/FlashSlideShow.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/src/slideshow/MovieAlbum.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Evaluated at program start, ahead of the fixtures that need the host.
const bool qtHost = TestSupport::UseQtHost();

// Reads in binary so that line ends stay as written. A file that cannot be opened gives an empty
// string.
std::string Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Counts matches that do not overlap. The part must not be empty, because the search moves on by
// its length and would otherwise never advance.
int Occurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Every file below the folder, by its path relative to it, sorted.
std::vector<std::string> Tree(const fs::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    // A directory iterator promises no order, so sorting is what allows comparison with a fixed
    // list.
    std::sort(files.begin(), files.end());
    return files;
}

// Without a progress window; the page template and the script as the test says, else the
// installed ones.
class RecordedPublish : public FlashSlideShowPublishAction {
public:
    using FlashSlideShowPublishAction::FlashSlideShowPublishAction;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override
    {
        return QuietWorker<CreateFlashSlideShowFilesActionPrepareThread>(this);
    }
    // An empty path leaves the installed file in use. A test sets one of these before the run to
    // put its own file in place.
    CString pageTemplate;
    CString script;

protected:
    CString GetPageTemplatePath() const override
    {
        return pageTemplate.IsEmpty() ? FlashSlideShowPublishAction::GetPageTemplatePath() : pageTemplate;
    }
    CString GetVersionScriptPath() const override
    {
        return script.IsEmpty() ? FlashSlideShowPublishAction::GetVersionScriptPath() : script;
    }
};

// Publishes into the folder "site" and records what the user would have seen: addresses opened and
// messages shown. Neither a browser nor a message box appears.
class FlashPublishTest : public MovieAlbum {
protected:
    FlashPublishTest()
    {
        // The machine settings tell the styles where the shipped galleries and music are.
        machine = doc.GetMachine();
        // Returning TRUE reports that the page was opened, so the action carries on as after a
        // real success.
        SetDesktopOpener([this](const CString& url) {
            opened.push_back(url);
            return TRUE;
        });
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            // Answers are used up from the front. With none left the reply is No, so an unexpected
            // retry question cannot repeat endlessly.
            const int answer = answers.empty() ? IDNO : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        });
        fs::create_directories(folder / "site");
    }
    ~FlashPublishTest() override
    {
        // Both handlers point to this fixture and must be gone before it is.
        SetMessageBoxAnswer(nullptr);
        SetDesktopOpener(nullptr);
    }
    // The shipped default style, with its music as the test says.
    Kernel::CPtr<FlashSlideShow> Show(const CString& music)
    {
        Kernel::CPtr<FlashSlideShow> show(new FlashSlideShow);
        Kernel::CPtr<ShockPreset> style = machine->FindFlashPreset(LocalMachine::DefaultFlashPresetName);
        EXPECT_TRUE(style);
        // The expectation above records a missing style but does not stop the test, so the null
        // check is still needed before the style is used.
        if (style)
            show->Assign(style.GetPtr());
        int index = 0;
        ShockPresetCustomParam param;
        // A style without a music parameter is left as it is, because its value is replaced only
        // when both calls succeed.
        if (show->FindParam(u"Music", ShockParamMusic, index) && show->GetParam(index, param)) {
            param.SetMusic(music);
            show->SetParam(index, param);
        }
        return show;
    }
    Kernel::CPtr<RecordedPublish> Make(const std::vector<AlbumItem*>& items, const FlashSlideShow& show)
    {
        CTypedPtrArray<CPtrArray, AlbumItem*> members;
        for (AlbumItem* item : items)
            members.Add(item);
        // The two trailing spaces are there on purpose: GetFolder is expected to give the path
        // without them and with one closing slash.
        return new RecordedPublish(members, Site() + u"  ", show, TRUE);
    }
    CString Site() const { return CString::FromUtf8((folder / "site").string()); }
    // Empties the undo stack after each run, so a finished action is not kept there into the rest
    // of the test.
    void Run(RecordedPublish* action)
    {
        RunAction(action);
        doc.GetUndoStack(FALSE)->RemoveAll();
    }

    LocalMachine* machine = nullptr;
    std::vector<CString> opened;
    std::vector<CString> messages;
    std::vector<int> answers;
};

TEST_F(FlashPublishTest, WritesTheWebFolderFromTheShippedTemplateAndOpensItsPageOnce)
{
    // An 800 x 600 JPEG is published as it is, under its own name.
    AlbumItem* exact = AddFile("a&\"b\" 1.jpg", ItemFixtures::Jpeg(800, 600, 0, ""));
    AlbumItem* small = AddStill("small.bmp", 400, 300, 0xFF0000);
    Kernel::CPtr<RecordedPublish> action = Make({exact, small}, *Show(u"tone"));
    EXPECT_EQ(action->GetFolder(), Site() + u"/");
    Run(action.GetPtr());
    EXPECT_FALSE(action->HasError());
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], CString(u"file://") + Site() + u"/index.html");

    const fs::path site = folder / "site";
    std::vector<std::string> files = Tree(site);
    // Slides are recognised by folder and extension, since a converted picture's name is not known
    // here. The other files have fixed names and are compared exactly; lvimages/tone.mp3, for
    // example, lands in this list.
    std::vector<std::string> fixed;
    std::vector<std::string> slides;
    for (const std::string& file : files)
        (file.rfind("lvimages/", 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == ".jpg" ? slides : fixed)
            .push_back(file);
    EXPECT_EQ(fixed, (std::vector<std::string>{"index.html", "lvimages/desc.swf", "lvimages/desc.xml",
                                               "lvimages/music.swf", "lvimages/tone.mp3", "lvscripts/jsFlashVer.js"}));
    EXPECT_EQ(slides.size(), 4u) << "two pictures and two thumbnails";
    EXPECT_TRUE(fs::exists(site / "lvimages" / "a&\"b\" 1.jpg")) << "a slide that needed nothing keeps its name";

    const std::string page = Read(site / "index.html");
    // Percent codes in quoted file names do not match, because the pattern wants only lower-case
    // letters between two percent signs. In "%26%22b%22%20" each sign is followed by a digit.
    EXPECT_FALSE(std::regex_search(page, std::regex("%[a-z]+%"))) << "no placeholder is left:\n" << page;
    EXPECT_EQ(Occurrences(page, "lvimages/desc?flashvar1=desc.xml"), 2);
    EXPECT_NE(page.find("src=\"lvscripts/jsFlashVer.js\""), std::string::npos);
    // In the address & becomes %26, a quote %22 and a space %20, so the name cannot end the src
    // attribute early.
    EXPECT_NE(page.find("<img src=\"lvimages/a%26%22b%22%201.jpg\""), std::string::npos)
        << "the slide names are quoted in the page";
    EXPECT_NE(page.find("Orvel Lumivault"), std::string::npos);

    const std::string desc = Read(site / "lvimages" / "desc.xml");
    // Only the text up to the end of the slide list is parsed. The 9 is the length of "</Slides>";
    // without that tag the sum wraps to 8, and the short rest fails to load.
    const std::string slideList = desc.substr(0, desc.find("</Slides>") + 9);
    XmlDomDocumentPtr parsed = XmlDomDocument::Create();
    ASSERT_TRUE(parsed->LoadXml(CString::FromUtf8(slideList))) << slideList;
    XmlDomNodePtr first = parsed->documentElement() ? parsed->documentElement()->firstChild() : nullptr;
    // Passes over text or comment nodes, so white space before the first slide does not matter.
    while (first && first->nodeType() != NODE_ELEMENT)
        first = first->nextSibling();
    ASSERT_TRUE(first);
    CString url;
    first->getAttribute(u"jpegURL", url);
    // The parser has already undone the XML escaping, so the plain file name is expected here,
    // unlike the percent-coded one in the page.
    EXPECT_EQ(url, CString(u"a&\"b\" 1.jpg"));
    EXPECT_TRUE(IsPublishFolderUsed(Site()));
}

TEST_F(FlashPublishTest, ATemplateMissingAPlaceholderEndsWithoutAQuestionAndOpensNothing)
{
    AlbumItem* photo = AddStill("photo.bmp", 64, 48, 0x00FF00);
    Kernel::CPtr<RecordedPublish> action = Make({photo}, *Show(u""));
    // This template has no %top%, which is enough to stop the page from being built.
    action->pageTemplate = CString::FromUtf8(
        folder.Write("broken.html", "%metacontent% %flashverscript% %left% %width% %height% %swfsrc% %swfbase% "
                                    "%swfplay% %swfloop% %swfalign% %swfscale% %swfquality%")
            .string());
    Run(action.GetPtr());
    // Ending this way does not count as an error, so the page that is not there and the address
    // list that stays empty are what show it.
    EXPECT_FALSE(action->HasError());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(fs::exists(folder / "site" / "index.html"));
}

TEST_F(FlashPublishTest, AFailedCopyAsksToRetryAndTheRetryOpensThePageOnce)
{
    AlbumItem* photo = AddStill("photo.bmp", 64, 48, 0x00FF00);
    Kernel::CPtr<RecordedPublish> action = Make({photo}, *Show(u""));
    // The path names a file that does not exist yet, so the first attempt to copy the script has
    // to fail.
    const fs::path script = folder / "later.js";
    action->script = CString::FromUtf8(script.string());
    // The script turns up before the second try.
    SetMessageBoxAnswer([&](const CString& text, const CString&, UINT) {
        messages.push_back(text);
        // Writing the file from inside the question puts it in place between the two attempts, and
        // answering Yes starts the second.
        folder.Write("later.js", "// later");
        return IDYES;
    });
    Run(action.GetPtr());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              CString(u"Lumivault encountered errors when attempting to publish your flash slideshow. Retry?"));
    EXPECT_FALSE(action->HasError());
    // The failed first try must not have opened the page, or there would be two entries.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Read(folder / "site" / "lvscripts" / "jsFlashVer.js"), "// later");
}

TEST(FlashPublishFolderTest, AFolderCountsAsUsedForAPageOrAFileInItsSubfolders)
{
    // Empty subfolders, even nested ones, do not count, nor does a foreign file at the top. The
    // page itself counts, and so does a file of whatever name in lvimages or lvscripts.
    const struct {
        std::vector<std::string> files;
        std::vector<std::string> folders;
        BOOL used;
    } cases[] = {
        {{}, {}, FALSE},
        {{}, {"lvimages/inner", "lvscripts"}, FALSE},
        {{"other.txt"}, {"lvimages"}, FALSE},
        {{"index.html"}, {}, TRUE},
        {{"lvimages/p.jpg"}, {}, TRUE},
        {{"lvscripts/README"}, {}, TRUE},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps files of an earlier one from making a later one look
        // used.
        TestSupport::TestFolder site;
        for (const std::string& name : c.folders)
            fs::create_directories(site / name);
        for (const std::string& name : c.files) {
            // The parent is created first because the file is written straight into it. For
            // index.html that is the site folder, which already exists, and the call then does
            // nothing.
            fs::create_directories((site / name).parent_path());
            site.Write(name, "x");
        }
        const CString path = CString::FromUtf8(site.Path().string());
        EXPECT_EQ(IsPublishFolderUsed(path), c.used) << testing::PrintToString(c.files);
        // The answer must not depend on whether the caller's path ends in a slash.
        EXPECT_EQ(IsPublishFolderUsed(path + u"/"), c.used);
    }
    TestSupport::TestFolder site;
    fs::create_directories(site / "sub");
    // A subfolder is not a file, and a folder that does not exist is reported as having none.
    EXPECT_FALSE(FolderHasFiles(CString::FromUtf8(site.Path().string())));
    EXPECT_FALSE(FolderHasFiles(CString::FromUtf8((site / "missing").string())));
}

TEST_F(FlashPublishTest, TheOverwriteQuestionComesOnlyForAFolderAnEarlierPublishFilled)
{
    // The user's warning setting is switched on, so that a question left out is due to the folder
    // and not to the setting.
    doc.GetUser()->SetPublishFlashWarning(TRUE);
    SetPublishedFolderTest(&IsPublishFolderUsed);
    int asked = 0;
    // Declines and counts. As the first call returns TRUE with the count still 0, the answer there
    // cannot have come from this handler.
    const OverwriteQuestion no = [&](UINT, const CString&, BOOL&) {
        ++asked;
        return FALSE;
    };
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(Site(), no));
    EXPECT_EQ(asked, 0);
    Kernel::CPtr<RecordedPublish> action = Make({AddStill("photo.bmp", 64, 48, 0xFF)}, *Show(u""));
    Run(action.GetPtr());
    // The folder now holds a published page, so the question is asked once and its refusal is
    // passed on as the result.
    EXPECT_FALSE(ConfirmPublishFolderOverwrite(Site(), no));
    EXPECT_EQ(asked, 1);
    // The folder test is shared state and is reset for the tests that follow.
    SetPublishedFolderTest(nullptr);
}

// The page's placeholders: each is filled wherever it stands, and a missing one fails the page.
TEST(FlashPublishPageTest, EveryPlaceholderIsFilledAndAMissingOneFailsThePage)
{
    // %swfsrc% stands here twice, so a replacement that stopped at the first match would leave the
    // second in the page.
    const CString all = u"%metacontent%|%flashverscript%|%left%|%top%|%width%|%height%|%swfsrc%|%swfbase%|"
                        u"%swfplay%|%swfloop%|%swfalign%|%swfscale%|%swfquality%|%swfsrc%";
    CStringArray pictures;
    pictures.Add(u"/tmp/x/p 1.jpg");
    CString page;
    ASSERT_TRUE(BuildFlashPublishPage(all + u"|%slides%", u"Maker Program 1.0", pictures, page));
    // The bars keep the values apart, so each can be matched with its placeholder. The picture's
    // own folder is dropped: "/tmp/x/p 1.jpg" is linked as lvimages/p%201.jpg.
    EXPECT_EQ(page, CString(u"Maker Program 1.0|lvscripts/jsFlashVer.js|0|0|800|600|lvimages/desc?flashvar1=desc.xml|"
                            u"lvimages|true|true|C|ShowAll|High|lvimages/desc?flashvar1=desc.xml|"
                            u"<div class=\"slide\"><img src=\"lvimages/p%201.jpg\" alt=\"\"></div>\r\n"));
    // Starts from the same text as the page that succeeded and takes out one placeholder.
    CString withoutTop = all;
    withoutTop.Replace(u"%top%", u"");
    EXPECT_FALSE(BuildFlashPublishPage(withoutTop, u"", pictures, page));
}

// The wizard's preview prepares its slides with a progress window that shows no thumbnail.
TEST_F(FlashPublishTest, ThePreviewsWorkerShowsNoThumbnail)
{
    CTypedPtrArray<CPtrArray, AlbumItem*> members;
    members.Add(AddStill("photo.bmp", 64, 48, 0xFF));
    // The callback does nothing because the action is never run; the test needs it only to create
    // a worker.
    Kernel::CPtr<CreateFlashSlideShowPreviewFilesAction> preview(
        new CreateFlashSlideShowPreviewFilesAction([](const FlashSlideFileMap&) {}, members));
    // CreateWorker returns a plain pointer that the test takes over, so it is deleted here without
    // having been started.
    std::unique_ptr<CmdAlbumItemCreateTempItemThread> worker(preview->CreateWorker());
    EXPECT_FALSE(worker->ShowsItemThumbnail());
    Kernel::CPtr<CreateFlashSlideShowFilesAction> display(
        new CreateFlashSlideShowFilesAction(ActionViewFlashSlideShow, members, TRUE));
    std::unique_ptr<CmdAlbumItemCreateTempItemThread> displayWorker(display->CreateWorker());
    // The ordinary action is the counterpart: its worker does show the thumbnail, so the FALSE
    // above belongs to the preview and is not the general behaviour.
    EXPECT_TRUE(displayWorker->ShowsItemThumbnail());
}

} // namespace
