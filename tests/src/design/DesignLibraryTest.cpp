// The shipped design library found through the "XmlDesign" keys: every directory, the template
// categories of each kind, the caches and the defaults; and the wizard's preparation refusing a
// library that lacks a directory's objects, naming it.
#include "outside/burn/BurnUI.h"
#include "outside/burn/XmlImage.h"
#include "src/design/model/XmlDesignObjectLoader.h"
#include "src/design/model/XmlDesignCalendar.h"
#include "src/design/model/XmlDesignColumnCalendar.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPagePreserve.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"

#include <set>

namespace {

// Checks the design library through the wizard that uses it. A test first points the registry at
// the shipped hive or at a changed copy, then makes a wizard, calls Prepare and reads the
// directories, caches and key trees the wizard then holds. That order matters, because Prepare
// finds the library through whatever registry is loaded at that moment. The fixture's destructor
// loads the default hive again, so a changed copy does not reach the next test. The Qt host is set
// up by this constant's initialiser, before a test body runs.
const bool g_qt = TestSupport::UseQtHost();

class DesignLibraryTest : public DesignLibraryFixture {
protected:
    // Gives back a wizard with three empty arrays that has read nothing yet. The caller must have
    // chosen the registry already and must call Prepare before using the directories.
    static std::unique_ptr<XmlDesignWizard> Wizard(int kind)
    {
        return std::make_unique<XmlDesignWizard>(u"Design", kind, CPtrArray(), CPtrArray(), CPtrArray());
    }

    // A null directory gives an empty list, so a loop over the result runs no body instead of
    // reading through null. A test that needs at least one object has to check for it separately.
    static std::vector<XmlObject*> All(const XmlObjectDir* directory, const CRuntimeClass* type)
    {
        return directory != nullptr ? directory->GetObjects(type) : std::vector<XmlObject*>();
    }
};

// The kinds are prepared one after another with a new wizard each time, so what one has loaded
// cannot hide a gap in the next.
TEST_F(DesignLibraryTest, AFreshBuildFindsTheShippedLibraryWithEveryDirectory)
{
    UseShippedBuild();
    for (int kind : {DesignKindPhotoAlbum, DesignKindGreetingCard, DesignKindPostcard}) {
        auto wizard = Wizard(kind);
        // Stops the test here on failure, since the code below reads through pointers that a
        // successful Prepare fills. The message carries the name of the directory that failed.
        ASSERT_TRUE(wizard->Prepare()) << kind << " " << wizard->GetFailedDirectory().ToUtf8();
        EXPECT_TRUE(wizard->GetFailedDirectory().IsEmpty());
        DesignResources& resources = wizard->GetResources();
        // Walks the enum by number, which relies on its values running from 0 to DirectoryCount -
        // 1 without gaps.
        for (int d = 0; d < DesignResources::DirectoryCount; ++d)
            EXPECT_NE(resources.GetDirectory(static_cast<DesignResources::Directory>(d)), nullptr) << d;
        // In the order of the Cache enum and indexed by it, so a new cache needs an entry here.
        // 104857600 is 100 x 1024 x 1024 bytes and 262144000 is 250 x 1024 x 1024.
        const LONGLONG limits[] = {104857600, 262144000, 104857600, 262144000};
        for (int c = 0; c < DesignResources::CacheCount; ++c) {
            EXPECT_EQ(resources.GetCacheLimit(static_cast<DesignResources::Cache>(c)), limits[c]);
            ASSERT_NE(resources.GetCache(static_cast<DesignResources::Cache>(c)), nullptr);
            // The limit the resources report and the limit the cache itself works to are separate
            // values; both have to match the table.
            EXPECT_EQ(resources.GetCache(static_cast<DesignResources::Cache>(c))->GetMemoryLimit(), limits[c]);
        }
        EXPECT_TRUE(resources.GetCache(DesignResources::MaskCache)->GetMaskMode());
        ASSERT_TRUE(wizard->GetDefaultPhotoBitmap());
        EXPECT_EQ(wizard->GetDefaultPhotoBitmap()->GetBitsPerPixel(), 24);
        // The default template of the kind is one the library has.
        EXPECT_NE(dynamic_cast<XmlDesignTemplate*>(wizard->GetTemplatesDir()->GetObjectFromName(wizard->GetDefaultTemplate())),
                  nullptr)
            << wizard->GetDefaultTemplate().ToUtf8();
    }
}

// Follows the names a template carries to the objects they refer to, so a renamed layout,
// background, colour or theme in the library shows up here.
TEST_F(DesignLibraryTest, EveryKindHasTwoCategoriesOfTwoTemplatesWhoseNamesTheLibraryKnows)
{
    UseShippedBuild();
    auto wizard = Wizard(DesignKindPhotoAlbum);
    ASSERT_TRUE(wizard->Prepare());
    XmlDesignObjectLoader loader;
    // One photo album wizard is enough for all kinds, because the key tree is asked for by kind
    // and does not depend on the kind the wizard was made with.
    for (int kind : DesignKinds) {
        const RegistryKeyTree* tree = wizard->GetTemplateKeyTree(kind);
        ASSERT_NE(tree, nullptr) << kind;
        ASSERT_GE(tree->GetNumChildren(), 2) << kind;
        for (int i = 0; i < tree->GetNumChildren(); ++i) {
            const RegistryKeyTree* category = tree->GetChild(i);
            EXPECT_EQ(category->GetType(), 1024u);
            EXPECT_EQ(category->GetParent(), tree);
            // Reads the category's folder by its full path, apart from the wizard's own
            // directories. The lookups below then show that the wizard's directories know the same
            // templates by name.
            auto folder = BurnUI::ReadXmlObjectDir(category->GetLiteralPath(), CString(), XmlResource(), loader);
            ASSERT_TRUE(folder) << category->GetLiteralPath().ToUtf8();
            const auto templates = folder->GetObjects(RUNTIME_CLASS(XmlDesignTemplate));
            ASSERT_GE(templates.size(), 2u) << category->GetName().ToUtf8();
            for (XmlObject* object : templates) {
                // The cast relies on GetObjects having been asked for this class above.
                const auto* design = static_cast<XmlDesignTemplate*>(object);
                // Each names a multi-layout, a background and a title style the library holds.
                EXPECT_NE(wizard->GetTemplatesDir()->GetObjectFromName(design->GetName()), nullptr);
                EXPECT_NE(wizard->GetMultiLayoutsDir()->GetObjectFromName(design->GetLayout()), nullptr);
                EXPECT_NE(wizard->GetBackgroundsDir()->GetObjectFromName(design->GetBackground()), nullptr);
                EXPECT_NE(wizard->GetColoursDir()->GetObjectFromName(design->GetTitleColour()), nullptr);
                EXPECT_NE(wizard->GetEffectThemesDir()->GetObjectFromName(design->GetTitleEffectTheme()), nullptr);
                // These two values are not object names but key names below the design key. Each
                // must open and have at least one category under it.
                for (const CString& key : {design->GetBackgrounds(), design->GetLayouts()}) {
                    auto categories =
                        RegistryKeyTree::Open(HKEY_LOCAL_MACHINE, DesignResources::KeyPath() + u"\\" + key, CString());
                    ASSERT_TRUE(categories) << key.ToUtf8();
                    EXPECT_GE(categories->GetNumChildren(), 1);
                }
            }
        }
    }
}

// A card's or a postcard's wizard shows its one page and no page list, so each shipped template
// of theirs flows exactly that page; a photo album's list shows all of its several pages.
TEST_F(DesignLibraryTest, EveryShippedTemplateFlowsOnlyThePagesItsWizardShows)
{
    UseShippedBuild();
    XmlDesignObjectLoader loader;
    // The flag is used twice: it is the expected answer of ShowsPageList, and it chooses between
    // more than one page and exactly one.
    const struct {
        int kind;
        bool list;
    } kinds[] = {{DesignKindPhotoAlbum, true}, {DesignKindGreetingCard, false}, {DesignKindPostcard, false}};
    for (const auto& kind : kinds) {
        auto wizard = Wizard(kind.kind);
        ASSERT_TRUE(wizard->Prepare()) << kind.kind;
        EXPECT_EQ(wizard->ShowsPageList(), kind.list) << kind.kind;
        const RegistryKeyTree* tree = wizard->GetTemplateKeyTree(kind.kind);
        ASSERT_NE(tree, nullptr) << kind.kind;
        int templates = 0;
        for (int i = 0; i < tree->GetNumChildren(); ++i) {
            auto folder = BurnUI::ReadXmlObjectDir(tree->GetChild(i)->GetLiteralPath(), CString(), XmlResource(), loader);
            ASSERT_TRUE(folder);
            for (XmlObject* object : folder->GetObjects(RUNTIME_CLASS(XmlDesignTemplate))) {
                const CString name = static_cast<XmlDesignTemplate*>(object)->GetName();
                // A new one for every template with no Keep flag set, so nothing of the previous
                // template's pages is asked to be carried over.
                XmlDesignPagePreserve preserve;
                // Flowing has to replace the pages of the template before. If it added to them,
                // the second one-page template would give a count of 2 and fail.
                wizard->FlowTemplate(name, preserve);
                if (kind.list)
                    EXPECT_GT(wizard->GetPageCount(), 1) << name.ToUtf8();
                else
                    EXPECT_EQ(wizard->GetPageCount(), 1) << name.ToUtf8();
                ++templates;
            }
        }
        // Guards against empty folders, for which the loop above would check nothing and pass. Two
        // categories of two templates make 4.
        EXPECT_GE(templates, 4) << kind.kind;
    }
}

TEST_F(DesignLibraryTest, LayoutsArePagesOfPhotosAndTitlesWithEachCalendarArrangement)
{
    UseShippedBuild();
    auto wizard = Wizard(DesignKindPhotoAlbum);
    ASSERT_TRUE(wizard->Prepare());
    // A set, because several layouts may use the same frame and its bitmaps need checking once.
    std::set<CString> frames;
    for (XmlObject* object : All(wizard->GetLayoutsDir(), RUNTIME_CLASS(XmlDesignLayout))) {
        const auto* layout = static_cast<XmlDesignLayout*>(object);
        EXPECT_EQ(layout->GetDpi(), 150) << layout->GetName().ToUtf8();
        EXPECT_NE(layout->GetTitle(), nullptr) << layout->GetName().ToUtf8();
        EXPECT_GE(layout->GetNumImageItems(), 1) << layout->GetName().ToUtf8();
        for (int i = 0; i < layout->GetNumImageItems(); ++i)
            frames.insert(layout->GetImageItem(i)->GetImage());
    }
    // A class has a single CRuntimeClass object, so comparing the pointers compares the exact
    // classes of the calendars.
    std::set<const CRuntimeClass*> arrangements;
    // Calendars can stand in the directory as objects of their own or sit inside a layout. Both
    // places are gathered before looking for the three arrangements.
    for (XmlObject* object : All(wizard->GetLayoutsDir(), RUNTIME_CLASS(XmlDesignCalendar)))
        arrangements.insert(object->GetRuntimeClass());
    for (XmlObject* object : All(wizard->GetLayoutsDir(), RUNTIME_CLASS(XmlDesignLayout))) {
        const auto* layout = static_cast<XmlDesignLayout*>(object);
        for (int i = 0; i < layout->GetNumCalendars(); ++i)
            arrangements.insert(layout->GetCalendar(i)->GetRuntimeClass());
    }
    EXPECT_TRUE(arrangements.count(RUNTIME_CLASS(XmlDesignGridCalendar)));
    EXPECT_TRUE(arrangements.count(RUNTIME_CLASS(XmlDesignColumnCalendar)));
    EXPECT_TRUE(arrangements.count(RUNTIME_CLASS(XmlDesignTwoColumnCalendar)));

    // Every frame is a 32-bit picture with a clear window and an 8-bit black and white mask.
    XmlDesignSyncBitmapCache* items = wizard->GetItemImageCache();
    XmlDesignSyncBitmapCache* masks = wizard->GetMaskCache();
    for (const CString& name : frames) {
        const auto* image = dynamic_cast<XmlImage*>(wizard->GetImagesDir()->GetObjectFromName(name));
        ASSERT_NE(image, nullptr) << name.ToUtf8();
        Kernel::CPtr<LtUserMemBitmap> frame, mask;
        // Starts as true so that the check for false below shows GetBitmap really set it.
        bool placeholder = true;
        // The layout's item names an image object, that object holds a file name relative to the
        // cache's resource location, and the full path made from both is what is requested.
        ASSERT_TRUE(items->GetBitmap(items->AddLiteralRequest(items->GetResLoc().LiteralPath(image->GetImage())), nullptr,
                                     FALSE, frame, placeholder));
        EXPECT_FALSE(placeholder);
        EXPECT_EQ(frame->GetBitsPerPixel(), 32);
        // The fourth byte of the middle pixel is its alpha, and 0 is fully clear. In a frame 300
        // pixels wide the middle pixel is 150, so the byte read is 150 x 4 + 3 = 603.
        EXPECT_EQ(frame->GetScanLine(frame->GetHeight() / 2)[frame->GetWidth() / 2 * 4 + 3], 0) << name.ToUtf8();
        ASSERT_TRUE(masks->GetBitmap(masks->AddLiteralRequest(masks->GetResLoc().LiteralPath(image->GetMask())), nullptr,
                                     FALSE, mask, placeholder));
        EXPECT_EQ(mask->GetBitsPerPixel(), 8);
        // Must hold before the two entries are read below.
        ASSERT_EQ(mask->GetColourCount(), 2);
        // The top byte of a colour entry is not part of the colour, so it is masked off before
        // comparing.
        EXPECT_EQ(mask->GetColourTable()[0] & 0xFFFFFF, 0u);
        EXPECT_EQ(mask->GetColourTable()[1] & 0xFFFFFF, 0xFFFFFFu);
        // One byte per pixel, holding an index into the colour table: black in the middle, where
        // the frame is clear, and white in the corner, which the frame covers.
        EXPECT_EQ(mask->GetScanLine(mask->GetHeight() / 2)[mask->GetWidth() / 2], 0);
        EXPECT_EQ(mask->GetScanLine(0)[0], 1);
    }

    // Null when the name is unknown or belongs to an object of another type, so the checks below
    // test for null before counting.
    const auto multiLayout = [&](const char16_t* name) {
        return dynamic_cast<XmlDesignMultiLayout*>(wizard->GetMultiLayoutsDir()->GetObjectFromName(name));
    };
    ASSERT_NE(multiLayout(u"Calendar Set"), nullptr);
    EXPECT_EQ(multiLayout(u"Calendar Set")->GetNumObjects(), 3);
    ASSERT_NE(multiLayout(u"Album Set"), nullptr);
    EXPECT_EQ(multiLayout(u"Album Set")->GetNumObjects(), 4);
}

TEST_F(DesignLibraryTest, ALibraryWithoutColoursFailsNamingColours)
{
    // The edit runs before the registry is pointed at the copy. The Colours folder itself stays;
    // just its file goes.
    UseCopy([](const std::filesystem::path& library, std::string&) {
        std::filesystem::remove(library / "Colours/colours.xml");
    });
    auto wizard = Wizard(DesignKindPostcard);
    EXPECT_FALSE(wizard->Prepare());
    EXPECT_EQ(wizard->GetFailedDirectory(), CString(u"Colours"));
    // Every other directory was read all the same.
    EXPECT_NE(wizard->GetLayoutsDir(), nullptr);
    // The directory exists but is empty. Prepare therefore has to judge by the objects found, not
    // by a null pointer.
    EXPECT_EQ(wizard->GetColoursDir()->GetNumObjects(), 0);
}

TEST_F(DesignLibraryTest, APathEndingInASlashIsUsedWithoutItAndAKindWithoutTemplatesStillPrepares)
{
    UseCopy([this](const std::filesystem::path&, std::string& hive) {
        Replace(hive, "\"Xml Path\"=sz:\"design\"", "\"Xml Path\"=sz:\"design/\"");
        // Renaming the key leaves the postcards without a template key, while their files stay in
        // the copy.
        Replace(hive, "XmlDesign\\Templates\\Postcards", "XmlDesign\\Templates\\Old Postcards");
    });
    auto wizard = Wizard(DesignKindPostcard);
    ASSERT_TRUE(wizard->Prepare()) << wizard->GetFailedDirectory().ToUtf8();
    // The hive gives a relative path with a slash at its end; what comes out is the full path
    // beside the copied hive, without the slash.
    EXPECT_EQ(wizard->GetResources().GetXmlResource().GetPath(), CString::FromUtf8((m_folder / "design").string()));
    // Null is the normal answer for a kind without a key, so callers must check for it. The
    // calendar's key was not touched and still gives a tree.
    EXPECT_EQ(wizard->GetTemplateKeyTree(DesignKindPostcard), nullptr);
    EXPECT_NE(wizard->GetTemplateKeyTree(DesignKindCalendar), nullptr);
    // The copy's categories lie in the copy: relative paths are the hive's folder's.
    EXPECT_EQ(wizard->GetTemplateKeyTree(DesignKindCalendar)->GetChild(0)->GetLiteralPath(),
              CString::FromUtf8((m_folder / "design/Templates/Calendar/Classic").string()));
}

TEST_F(DesignLibraryTest, ASecondWizardReadsTheLibraryAgain)
{
    UseCopy();
    { ASSERT_TRUE(Wizard(DesignKindPostcard)->Prepare()); }
    // The first wizard has succeeded and is already destroyed, and the registry is not loaded
    // again. The second can fail only if Prepare goes back to the files.
    std::filesystem::remove(m_folder / "design/Opacities/opacities.xml");
    auto second = Wizard(DesignKindPostcard);
    EXPECT_FALSE(second->Prepare());
    EXPECT_EQ(second->GetFailedDirectory(), CString(u"Opacities"));
}

} // namespace
