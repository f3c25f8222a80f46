// Print template files and fixed print sizes: the places of a template in reading order whatever
// their order in the file, what a file cut short or malformed keeps, the shipped templates, a
// relative template folder found beside the machine hive, and the fixed sizes' record and order.
#include "src/settings/FixedSizePrint.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TemplateCategory.h"

#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "tests/src/settings/SettingsFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TemplateCategoryTest : public SettingsFixture {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is returned and a test can hand the call straight to Load. A name may hold a
    // subfolder, as "templates/b.txt" does, but that folder must exist already, for a stream makes
    // none.
    CString Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_folder / name) << text;
        return CString::FromUtf8((m_folder / name).string());
    }
    static std::vector<O2DDblRect> Places(const TemplatePrint& print)
    {
        std::vector<O2DDblRect> places;
        for (int i = 0; i < print.GetRectCount(); ++i)
            places.push_back(*print.GetRectAt(i));
        return places;
    }
};

TEST_F(TemplateCategoryTest, TheQuartersOfAPageComeInReadingOrderWhateverTheirOrderInTheFile)
{
    // Both files hold the same four quarters of a 2400 by 3000 page, each 1200 by 1500. One starts
    // at the lower left and the other at the lower right, so a loader that kept the file's order
    // would fail on both.
    const std::vector<std::string> orders = {"0,1500,1200,3000\n1200,1500,2400,3000\n0,0,1200,1500\n1200,0,2400,1500\n",
                                             "1200,1500,2400,3000\n1200,0,2400,1500\n0,1500,1200,3000\n0,0,1200,1500\n"};
    for (const std::string& rects : orders) {
        TemplateCategory category;
        // The lines are the resolution, the category's name, the number of templates, then for
        // each template its name, its number of places and that many lines of left, top, right and
        // bottom. The single 300 gives both sides of the resolution.
        ASSERT_TRUE(category.Load(Write("quarters.txt", "300\nQuarters\n1\nFour\n4\n" + rects)));
        EXPECT_EQ(category.GetName(), CString(u"Quarters"));
        EXPECT_EQ(category.GetResolution(), O2DDblSize(300, 300));
        ASSERT_EQ(category.GetTemplateCount(), 1);
        const TemplatePrint& print = *category.GetTemplateAt(0);
        EXPECT_EQ(print.GetName(), CString(u"Four"));
        EXPECT_EQ(print.GetResolution(), O2DDblSize(300, 300));
        EXPECT_EQ(Places(print), (std::vector<O2DDblRect>{{0, 0, 1200, 1500},
                                                         {1200, 0, 2400, 1500},
                                                         {0, 1500, 1200, 3000},
                                                         {1200, 1500, 2400, 3000}}))
            << rects;
        EXPECT_EQ(category.GetTemplateAt(1), nullptr);
        EXPECT_EQ(print.GetRectAt(4), nullptr);
    }
}

TEST_F(TemplateCategoryTest, AFileCutShortOrMalformedKeepsTheWholeTemplatesBeforeTheFault)
{
    struct Case {
        const char* text;
        BOOL loads;
        // One entry for each template kept, so comparing the lists checks the number of templates
        // as well as the places in each.
        std::vector<int> placesPerTemplate;
    };
    const Case cases[] = {
        // The second template says 3 places and the file ends after 2.
        {"300\nCut\n2\nOne\n1\n0,0,10,10\nTwo\n3\n0,0,10,10\n10,0,20,10\n", TRUE, {1}},
        // A template whose lines all lack commas ends the reading: the third is never read.
        {"300\nNo commas\n3\nOne\n1\n0,0,10,10\nTwo\n2\n0 0 10 10\n5\nThree\n1\n0,0,1,1\n", TRUE, {1}},
        // A malformed line is passed over while its template keeps the good ones.
        {"300\nMixed\n1\nOne\n3\n0,0,10,10\n1,2\n20,0,30,10\n", TRUE, {2}},
        // A missing name line ends the reading; a count past the templates given is no fault.
        {"300\nShort\n5\nOne\n1\n0,0,10,10\n", TRUE, {1}},
        {"300\nEmpty\n0\n", TRUE, {}},
        {"300\nTwo lines only\n", FALSE, {}},
        {"", FALSE, {}},
    };
    for (const Case& c : cases) {
        TemplateCategory category;
        EXPECT_EQ(category.Load(Write("case.txt", c.text)), c.loads) << c.text;
        std::vector<int> places;
        for (int i = 0; i < category.GetTemplateCount(); ++i)
            places.push_back(category.GetTemplateAt(i)->GetRectCount());
        EXPECT_EQ(places, c.placesPerTemplate) << c.text;
    }
    TemplateCategory missing;
    EXPECT_FALSE(missing.Load(CString::FromUtf8((m_folder / "absent.txt").string())));
}

TEST_F(TemplateCategoryTest, ACopyOfACategoryOwnsItsOwnTemplates)
{
    auto* category = new TemplateCategory;
    ASSERT_TRUE(category->Load(Write("two.txt", "150\nTwo\n2\nA\n1\n0,0,5,5\nB\n2\n0,5,5,9\n0,0,5,5\n")));
    const TemplateCategory copy(*category);
    // The original goes before the copy is read: a copy that merely shared its template pointers
    // would read freed memory below.
    delete category;
    ASSERT_EQ(copy.GetTemplateCount(), 2);
    EXPECT_EQ(copy.GetTemplateAt(1)->GetName(), CString(u"B"));
    // B lists 0,5,5,9 first and 0,0,5,5 second, so the upper place at index 0 shows that the copy
    // keeps the sorted order.
    EXPECT_EQ(*copy.GetTemplateAt(1)->GetRectAt(0), O2DDblRect(0, 0, 5, 5));
    EXPECT_EQ(copy.GetTemplateAt(1)->GetResolution(), O2DDblSize(150, 150));
}

TEST_F(TemplateCategoryTest, TheShippedTemplatesLoadAndTheirPlacesLieOnTheirPaper)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LUMIVAULT_PRINT_TEMPLATES)) {
        TemplateCategory category;
        ASSERT_TRUE(category.Load(CString::FromUtf8(entry.path().string()))) << entry.path();
        EXPECT_EQ(category.GetTemplateCount(), 3) << entry.path();
        for (int t = 0; t < category.GetTemplateCount(); ++t)
            for (int r = 0; r < category.GetTemplateAt(t)->GetRectCount(); ++r) {
                const O2DDblRect& place = *category.GetTemplateAt(t)->GetRectAt(r);
                EXPECT_GT(place.Width(), 0);
                EXPECT_GT(place.Height(), 0);
                // Letter is the widest, A4 the tallest of the papers shipped, at 300 an inch.
                EXPECT_LE(place.right, 2550);
                // Letter is 8.5 inches wide, and 8.5 x 300 = 2550; A4 is 297 mm tall, and 297 /
                // 25.4 x 300 = 3507.9, rounded to 3508.
                EXPECT_LE(place.bottom, 3508);
            }
        ++files;
    }
    // With an empty folder the loop would check nothing and still pass, so the number of files is
    // checked too.
    EXPECT_EQ(files, 2);
}

TEST_F(TemplateCategoryTest, ARelativeTemplateFolderLiesBesideTheMachineHive)
{
    std::filesystem::create_directories(m_folder / "templates");
    // Written before a.txt, so Alpha coming first below does not follow from the order of writing.
    Write("templates/b.txt", "300\nBeta\n1\nOne\n1\n0,0,1,1\n");
    Write("templates/a.txt", "300\nAlpha\n1\nOne\n1\n0,0,1,1\n");
    WriteMachineHive(MachineKey("Directories") + "\"Print Templates Dir\"=sz:\"templates\"\n");
    LocalMachine machine;
    EXPECT_EQ(machine.GetPrintTemplatesDir(), CString::FromUtf8((m_folder / "templates").string()));
    CPtrArray categories;
    machine.GetTemplateCategories(categories);
    ASSERT_EQ(categories.GetSize(), 2);
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[0])->GetName(), CString(u"Alpha"));
}

TEST_F(TemplateCategoryTest, TheInstalledProgramFindsItsTemplatesBesideItsMachineHive)
{
    m_files.machine = LUMIVAULT_INSTALLED_HIVE;
    Restart();
    LocalMachine machine;
    CPtrArray categories;
    machine.GetTemplateCategories(categories);
    ASSERT_EQ(categories.GetSize(), 2);
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[0])->GetName(), CString(u"A4 Pages"));
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[1])->GetName(), CString(u"Letter Pages"));
    EXPECT_EQ(static_cast<TemplateCategory*>(categories[1])->GetTemplateAt(2)->GetRectCount(), 6);
}

TEST(FixedSizePrintTest, ASizeKeepsItsRecordAndSizesSortAndFindTheirPlaceByWidthThenHeight)
{
    FixedSizePrint print;
    print.SetName(u"Wallet");
    // Both numbers are exact in binary, so they can be compared for equality after the round trip,
    // and both have a fraction that a record of whole numbers would lose.
    print.SetSize(O2DDblSize(53.5, 71.25));
    print.SetUserDefined(TRUE);
    CMemFile file;
    {
        // An archive buffers what it is given and writes the rest out when it is destroyed, so its
        // block ends before the file is rewound and read.
        CArchive ar(&file, CArchive::store);
        print.Serialize(ar);
    }
    file.SeekToBegin();
    FixedSizePrint read;
    {
        CArchive ar(&file, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.GetName(), CString(u"Wallet"));
    EXPECT_EQ(read.GetSize(), O2DDblSize(53.5, 71.25));
    EXPECT_TRUE(read.GetUserDefined());

    FixedSizePrint a, b, c;
    a.SetSize(O2DDblSize(100, 150));
    b.SetSize(O2DDblSize(53, 71));
    c.SetSize(O2DDblSize(100, 100));
    // Sorting moves these pointers and not the objects, hence the checks on addresses. Width
    // decides first: b is 53 wide, then of the two that are 100 wide c is 100 tall and a is 150.
    FixedSizePrint* sizes[] = {&a, &b, &c};
    FixedSizePrintSort sort;
    sort.Sort(TRUE, sizes, 3);
    EXPECT_EQ(sizes[0], &b);
    EXPECT_EQ(sizes[1], &c);
    EXPECT_EQ(sizes[2], &a);
    FixedSizePrintInsersionSearch search;
    EXPECT_EQ(search.Search(O2DDblSize(10, 10), sizes, 3), 0);
    // The array must be sorted already. 100 by 120 belongs after b and c (100 by 100) and before a
    // (100 by 150), which is index 2; 200 by 1 goes past them all, as its small height counts only
    // between equal widths.
    EXPECT_EQ(search.Search(O2DDblSize(100, 120), sizes, 3), 2);
    EXPECT_EQ(search.Search(O2DDblSize(200, 1), sizes, 3), 3);
}

} // namespace
