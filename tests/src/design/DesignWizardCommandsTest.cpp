// The design wizard's commands: what each does to the open design's pages, the one hint each
// sends, the modified flag only some of them set, and that none reaches the album's undo stack.
#include "outside/burn/XmlObjectDir.h"
#include "src/design/DesignHints.h"
#include "src/design/wizard/CmdXmlDesignWizard.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "resources/ResourceIds.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/RecordingHintFrame.h"

namespace {

// Runs the wizard's commands one at a time on a wizard prepared from the shipped library and
// checks the page list, the modified flag and the hints. A test first fills the list with Pages,
// then passes a new command to Run, which empties the record, runs the command and returns what
// was sent meanwhile. The hints arrive through the frame set on the document, where Detail copies
// the page and the nudge out of them. The Qt host is chosen during static initialisation, before a
// test body runs.
const bool g_qt = TestSupport::UseQtHost();

// The defaults mark what a hint did not carry: a null page for one without a page, and -1 for the
// nudge, so that it can't be taken for a real value such as 1.
struct SentHint : TestSupport::RecordedHint {
    XmlDesignPage* page = nullptr;
    int nudge = -1;
};

class DesignHintFrame : public TestSupport::RecordingHintFrame<SentHint> {
protected:
    void Detail(Hint& hint, SentHint& sent) override
    {
        // Two separate tests instead of an else, because the nudge command's single hint is
        // expected to give both its page and its nudge.
        if (auto* page = dynamic_cast<XmlDesignWizardPageHint*>(&hint))
            sent.page = page->GetPage();
        if (auto* nudge = dynamic_cast<XmlDesignWizardPageNudgeHint*>(&hint))
            sent.nudge = nudge->GetNudge();
    }
};

} // namespace

class DesignWizardCommandsTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        m_photo = new AlbumItem;
        CPtrArray photos;
        photos.Add(m_photo.GetPtr());
        wizard = std::make_unique<XmlDesignWizard>(u"Album", DesignKindPhotoAlbum, photos, CPtrArray(), CPtrArray());
        ASSERT_TRUE(wizard->Prepare());
        m_document.SetHintFrame(&m_hints);
    }
    // The frame is declared after the document and so is destroyed before it. Detaching it here
    // keeps the document from holding a pointer to a frame that is gone.
    void TearDown() override { m_document.SetHintFrame(nullptr); }
    // Pages of the album's layouts, the first active.
    void Pages(int count)
    {
        // Appends to the pages already there, so a second call lengthens the list and makes page 0
        // active again. Pages at even positions have one placeholder, those at odd positions two.
        for (int i = 0; i < count; ++i) {
            Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
            page->SetLayout(i % 2 ? u"Album Two Photos" : u"Album One Photo");
            page->SetBackground(u"Linen");
            page->SetTitleText(u"Page");
            wizard->AppendPage(page.GetPtr());
        }
        wizard->SetActivePage(wizard->GetPageAt(0));
    }
    // Runs the command once; the hints it sent.
    std::vector<SentHint> Run(Cmd* command)
    {
        m_hints.hints.clear();
        // Holds the new command while it runs. The hints are returned as a copy, so the next call
        // can clear the record without changing an earlier result.
        Kernel::CPtr<Cmd> held(command);
        RunWizardCommand(held.GetPtr());
        return m_hints.hints;
    }

    LumivaultDoc m_document;
    DesignHintFrame m_hints;
    Kernel::CPtr<AlbumItem> m_photo;
    std::unique_ptr<XmlDesignWizard> wizard;
};

TEST_F(DesignWizardCommandsTest, DeletingAPageActivatesTheNextOrWhenLastThePreviousOne)
{
    Pages(3);
    XmlDesignWizardPage* second = wizard->GetPageAt(1);
    auto sent = Run(new CmdXmlDesignWizardPageDelete(IDS_DELETE_ACTIVE_PAGE, TRUE, wizard->GetPageAt(2)));
    EXPECT_EQ(wizard->GetPageCount(), 2);
    EXPECT_EQ(wizard->GetActivePage(), second);
    // The new active page is announced before the deletion, so the order of the two entries
    // matters here.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, HintXmlDesignSetActivePage);
    EXPECT_EQ(sent[1].id, HintXmlDesignPageDelete);
    EXPECT_EQ(sent[1].receivers, 0);
    EXPECT_EQ(sent[1].step, HintStepDo);

    Pages(1);
    Kernel::CPtr<XmlDesignWizardPage> first(wizard->GetPageAt(0));
    // The list is now first, second and a new page, with the first active. Deleting position 0
    // passes the activity to the next page, and that page moves down to index 0.
    Run(new CmdXmlDesignWizardPageDelete(IDS_DELETE_ACTIVE_PAGE, TRUE, first.GetPtr()));
    EXPECT_EQ(wizard->GetActivePage(), second);
    EXPECT_EQ(wizard->GetActivePageIndex(), 0);
}

TEST_F(DesignWizardCommandsTest, AnAddedPageAfterTheLastIsAppendedWithTheReferencesLookAndNoPhotos)
{
    Pages(2);
    XmlDesignWizardPage* reference = wizard->GetPageAt(1);
    // The reference is at position 1 and so has two placeholders. Both are filled, because only
    // then do empty ones on the new page show that photos are not copied.
    reference->SetPhotoItemID(0, m_photo->GetID());
    reference->SetPhotoItemID(1, m_photo->GetID());
    const auto sent = Run(new CmdXmlDesignWizardPageAdd(IDS_ADD_NEW_PAGE, TRUE, reference, 2, 1));
    ASSERT_EQ(wizard->GetPageCount(), 3);
    XmlDesignWizardPage* added = wizard->GetPageAt(2);
    EXPECT_NE(added, reference);
    EXPECT_EQ(added->GetLayout(), reference->GetLayout());
    EXPECT_EQ(added->GetBackground(), reference->GetBackground());
    EXPECT_EQ(added->GetTitleText(), reference->GetTitleText());
    ASSERT_EQ(added->GetNumPhotoItemIDs(), 2);
    for (int i = 0; i < 2; ++i) {
        // Starts as a real photo's id, so a call that left the variable alone would fail the
        // comparison below.
        GUID id = m_photo->GetID();
        added->GetPhotoItemID(i, &id);
        EXPECT_EQ(id, GUID_NULL) << i;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, HintXmlDesignPageAdd);
    EXPECT_EQ(sent[0].page, reference);
}

TEST_F(DesignWizardCommandsTest, OnlyTheCommandsThatChangeTheDesignMarkItModifiedAndEachSendsItsHint)
{
    Pages(2);
    XmlDesignWizardPage* page = wizard->GetPageAt(0);
    auto* layout = wizard->GetLayoutsDir()->GetObjectFromName(u"Album Four Photos");
    // The cases run in this order on the same wizard and add up: the page stays the one at
    // position 0 although the first case activates position 1. The checks after the loop therefore
    // see the sum of all six.
    const struct {
        Cmd* command;
        int hint;
        bool modifies;
    } cases[] = {
        {new CmdXmlDesignWizardSetActivePage(IDS_SET_ACTIVE_PAGE, FALSE, 1), HintXmlDesignSetActivePage, false},
        {new CmdXmlDesignWizardPageInvalidate(IDS_INVALIDATE_PAGE, FALSE, page, PagePartTitle, 1, 0),
         HintXmlDesignInvalidatePage, false},
        {new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, page, 0, m_photo->GetID()), HintXmlDesignSetPhotoPath,
         true},
        {new CmdXmlDesignWizardNudgePhoto(IDS_NUDGE_PHOTO, TRUE, page, 0, XmlDesignPage::NudgeZoomIn, 10, 1.25, 1),
         HintXmlDesignNudgePhoto, true},
        {new CmdXmlDesignWizardPageTitleAtts(IDS_SET_TITLE_ATTRIBUTES, TRUE, page, u"Summer", u"DejaVu Sans", 30000, 1,
                                             0, 1),
         HintXmlDesignPageTitleAtts, true},
        {new CmdXmlDesignWizardPageApplyXml(IDS_APPLY_XML, TRUE, page, layout), HintXmlDesignPageApplyXml, true},
    };
    for (const auto& c : cases) {
        // Cleared before each run, or the flag set by one command would still be there for the
        // next.
        wizard->SetModified(0);
        const auto sent = Run(c.command);
        ASSERT_EQ(sent.size(), 1u) << c.hint;
        EXPECT_EQ(sent[0].id, c.hint);
        EXPECT_EQ(wizard->GetModified() != 0, c.modifies) << c.hint;
        if (c.hint != HintXmlDesignSetActivePage) {
            EXPECT_EQ(sent[0].page, page) << c.hint;
        }
        if (c.hint == HintXmlDesignNudgePhoto) {
            EXPECT_EQ(sent[0].nudge, 1);
        }
    }
    EXPECT_EQ(wizard->GetActivePageIndex(), 1);
    EXPECT_EQ(page->GetTitleText(), CString(u"Summer"));
    EXPECT_EQ(page->GetTitleBold(), 1);
    EXPECT_EQ(page->GetLayout(), CString(u"Album Four Photos"));
    EXPECT_EQ(m_document.GetUndoStack()->GetCount(), 0);
    EXPECT_EQ(m_document.GetUndoStack(TRUE)->GetCount(), 0);
}

TEST_F(DesignWizardCommandsTest, WithoutAPageNothingHappensAndNoHintGoesOut)
{
    Pages(1);
    // The commands that take a page get a null one. The count of 1 at the end shows that neither
    // the deletion nor the addition touched the list.
    for (Cmd* command : std::initializer_list<Cmd*>{
             new CmdXmlDesignWizardPageDelete(IDS_DELETE_ACTIVE_PAGE, TRUE, nullptr),
             new CmdXmlDesignWizardPageAdd(IDS_ADD_NEW_PAGE, TRUE, nullptr, 0, 1),
             new CmdXmlDesignWizardSetPhotoPath(IDS_SET_PHOTO, TRUE, nullptr, 0, GUID_NULL),
             new CmdXmlDesignWizardPageInvalidate(IDS_INVALIDATE_PAGE, FALSE, nullptr, 1, 1)}) {
        EXPECT_TRUE(Run(command).empty());
    }
    EXPECT_EQ(wizard->GetPageCount(), 1);
}

TEST_F(DesignWizardCommandsTest, AThemeWithFewerPagesThanTheAlbumLeavesItsLastPageActive)
{
    Pages(12);
    // The theme has four pages, so the active index 4 no longer exists after the reflow and falls
    // to 3, the last one. Other hints may come first; only the final one is fixed.
    wizard->SetActivePage(wizard->GetPageAt(4));
    const auto sent = Run(new CmdXmlDesignWizardReflowPages(IDS_REFLOW_PAGES, TRUE, u"Family Album",
                                                            XmlDesignPagePreserve(), 0));
    EXPECT_EQ(wizard->GetPageCount(), 4);
    EXPECT_EQ(wizard->GetActivePageIndex(), 3);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, HintXmlDesignReflowPages);
    EXPECT_EQ(wizard->GetModified(), 1);
}
