// The general page of "Photo Information": the common values of the selection, worked out on
// worker threads and taken on the page's timers; the tag list; editing a text field in place.
#include "tests/src/dialogs/properties/PropertiesBarFixture.h"

#include <chrono>
#include <thread>

#include "outside/kernel/RefCount.h"
#include "platform/core/Threads.h"
#include "platform/uihost/host/Input.h"
#include "resources/ResourceIds.h"
#include "src/controls/AutoDeleteEditCtrl.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"
#include "src/dialogs/properties/GeneralPropertiesEditCtrl.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemParts.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/platform/uihost/QtApplication.h"

namespace PropertiesTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

// The array holds untyped pointers, so the cast is right only for arrays filled with AlbumItem
// pointers, such as those AddItems returns.
AlbumItem* Item(const CPtrArray& items, int index)
{
    return static_cast<AlbumItem*>(items[index]);
}

// Drives the page with a message clock that moves only when a test moves it. Worker threads still
// run in real time, but their results reach the page only when its timers come due, so a test
// decides when a comparison or a typing pause ends.
class GeneralPageTest : public PropertiesBarTest {
protected:
    void SetUp() override
    {
        PropertiesBarTest::SetUp();
        // Starting from the current clock value avoids a jump in time for timers the base set-up
        // may have started.
        m_now = GetMessageClock();
        SetMessageClock([this] { return m_now; });
    }

    void TearDown() override
    {
        // The base is torn down first, while the clock can still read m_now. The callback captures
        // this fixture, so it has to be cleared before the fixture goes away.
        PropertiesBarTest::TearDown();
        SetMessageClock({});
    }

    AlbumItemGeneralPropertiesDlg* Page() { return PageOf<AlbumItemGeneralPropertiesDlg>(); }

    // Lets the comparisons finish and their timers take the results.
    void Settle()
    {
        // Each round sleeps 2 ms of real time for the workers, then moves the message clock by one
        // poll interval so the timers look for results. 500 rounds bound the wait at a little over
        // a second of sleeping.
        for (int i = 0; i < 500 && Page()->IsComparing(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            m_now += AlbumItemGeneralPropertiesDlg::ComparePollMs;
            Pump();
        }
        // A fatal assertion in a helper leaves only the helper. The calling test goes on to its
        // next line.
        ASSERT_FALSE(Page()->IsComparing());
    }

    // Shows the bar over the selection of the items and reloads the page, as a selection hint does.
    void ShowSelection(const CPtrArray& items)
    {
        // The bar has to be visible before Refresh, since a refresh with the bar hidden blanks the
        // fields and starts no comparison.
        ShowBar(TRUE);
        Select(items);
        Page()->Refresh();
        Settle();
    }

    CString Field(UINT id) { return Page()->GetFieldText(id); }
    // Takes the text by value, so trimming does not touch the caller's string. It makes the single
    // space of an unset field and an empty text compare alike.
    static CString Trimmed(CString text) { return text.Trim(); }

    // A press on a value label, as the mouse sends it to the label.
    void Click(UINT labelId)
    {
        CWnd* label = Page()->GetDlgItem(labelId);
        ASSERT_NE(label, nullptr);
        ::PostMessage(label->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 3));
        ::PostMessage(label->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(4, 3));
        Pump();
    }

    // Posts one WM_CHAR for each character, so the text should be plain ASCII: a byte of a longer
    // UTF-8 sequence would arrive as a character of its own. The message clock stands still
    // meanwhile, so no typing pause ends between two letters.
    void Type(const char* text)
    {
        GeneralPropertiesEditCtrl* edit = Page()->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        for (const char* c = text; *c != '\0'; ++c)
            ::PostMessage(edit->m_hWnd, WM_CHAR, static_cast<WPARAM>(*c), 0);
        Pump();
    }

    // The typing pause of the editor passes.
    void Pause()
    {
        // Moves the clock by exactly the pause length. Pump then delivers the timer that has come
        // due.
        m_now += AutoDeleteEditCtrl::TypingPauseMs;
        Pump();
    }

    // The message may close the editor, as Enter and Escape do, so the pointer is not used after
    // Pump and callers fetch the editor afresh.
    void PostToEditor(UINT message, WPARAM key)
    {
        GeneralPropertiesEditCtrl* edit = Page()->GetEditCtrl();
        ASSERT_NE(edit, nullptr);
        ::PostMessage(edit->m_hWnd, message, key, 0);
        Pump();
    }

    // Two items of the same photo in the test's folder.
    CPtrArray TwoItems()
    {
        return AddItems({CopyPhoto("Bush-dog.jpg", "a.jpg"), CopyPhoto("Bush-dog.jpg", "b.jpg")});
    }

    // The time the replaced message clock reports, in milliseconds. It only grows, in Settle and
    // Pause.
    ULONGLONG m_now = 0;
};

// A file /x/dog.jpg shows as the name "dog.jpg" and the location "/x/", with the separator kept on
// the location.
TEST_F(GeneralPageTest, OneItemShowsItsValuesWithItsPathSplitAtTheLastSeparator)
{
    const auto file = CopyPhoto("Bush-dog.jpg", "dog.jpg");
    CPtrArray items = AddItems({file});
    AlbumItem* item = Item(items, 0);
    item->SetTitle(u"Dog");
    item->SetSubject(u"Animals");
    item->SetCopyright(u"(c) Me");
    CStringArray authors;
    authors.Add(u"Me");
    authors.Add(u"You");
    item->SetAuthors(authors);
    item->CreateNotes()->SetText(u"Seen at dawn");
    ShowSelection(items);

    CString size;
    // Worked out from the copied file, in units of 1024 bytes with one decimal: 2560 bytes would
    // read "2.5 Kb".
    size.Format(u"%.1f Kb", static_cast<double>(std::filesystem::file_size(file)) / 1024.0);
    const CString folder = CString::FromUtf8(m_folder.Path().string()) + u"/";
    const std::pair<UINT, CString> expected[] = {
        {IDC_GENERAL_NAME, u"dog.jpg"},  {IDC_GENERAL_LOCATION, folder},    {IDC_GENERAL_SIZE, size},
        {IDC_GENERAL_TITLE, u"Dog"},     {IDC_GENERAL_SUBJECT, u"Animals"}, {IDC_GENERAL_COPYRIGHT, u"(c) Me"},
        {IDC_GENERAL_AUTHORS, item->GetAuthors()->GetText()}, {IDC_GENERAL_COMMENT, u"Seen at dawn"}};
    for (const auto& [id, text] : expected) {
        EXPECT_EQ(Field(id).ToUtf8(), text.ToUtf8()) << id;
        CString shown;
        // The page's own field text and the text in the label window are checked separately, as
        // one could be updated without the other.
        Page()->GetDlgItem(id)->GetWindowText(shown);
        EXPECT_EQ(shown.ToUtf8(), text.ToUtf8()) << id;
    }
    // Guards the authors row above, whose expected text comes from the item itself: two empty
    // texts would have matched there.
    EXPECT_FALSE(item->GetAuthors()->GetText().IsEmpty());
}

TEST_F(GeneralPageTest, TheTagButtonsSitUnderTheTagListInsideItsGroup)
{
    ShowBar(TRUE);
    ThemeBtnBarWnd* buttons = Page()->GetTagButtonBar();
    ASSERT_NE(buttons->GetSafeHwnd(), nullptr);
    EXPECT_EQ(buttons->GetDlgCtrlID(), static_cast<int>(AlbumItemGeneralPropertiesDlg::TagButtonBarId));
    ASSERT_EQ(buttons->GetButtonCount(), 3);
    const UINT commands[] = {ID_PROPERTIES_ASSIGN_TAG, ID_PROPERTIES_DELETE_TAG, ID_PROPERTIES_ADD_TAG};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(buttons->GetButtonAt(i)->GetCommandId(), commands[i]) << i;
    // Turns a window's screen rectangle into client coordinates of the page, so windows with
    // different parents can be compared.
    auto place = [this](CWnd* window) {
        CRect rect;
        window->GetWindowRect(&rect);
        Page()->ScreenToClient(&rect);
        return rect;
    };
    const CRect group = place(Page()->GetDlgItem(IDC_GENERAL_TAGS_GROUP));
    const CRect list = place(Page()->GetTagList());
    const CRect bar = place(buttons);
    EXPECT_GT(list.Height(), 0);
    EXPECT_LE(list.bottom, bar.top);
    // The right and bottom edges of a rectangle lie outside it, so one pixel is taken off to test
    // the last point the bar covers. With the list's top left corner inside as well, both lie
    // within the group.
    EXPECT_TRUE(group.PtInRect(list.TopLeft()) && group.PtInRect(bar.BottomRight() - CSize(1, 1)));
    EXPECT_GT(group.top, place(Page()->GetDlgItem(IDC_GENERAL_FILE_GROUP)).bottom);
}

TEST_F(GeneralPageTest, FieldsTheItemsDisagreeOnStayBlank)
{
    struct Case {
        const char* name;
        const char* second; // the second item's file, below the test's folder
        const char* photo;  // its photo; the first item is "a.jpg" of Bush-dog.jpg
        const char* title;  // its title; the first item's is "Same"
        bool sizeShown, titleShown;
    };
    const Case cases[] = {
        {"same folder", "b.jpg", "Bush-dog.jpg", "Same", true, true},
        {"different titles", "b.jpg", "Bush-dog.jpg", "Other", true, false},
        {"other folder, same size", "sub/a.jpg", "Bush-dog.jpg", "Same", true, true},
        {"other folder, other size", "sub/a.jpg", "Bloated-Hero.jpg", "Same", false, true},
    };
    std::filesystem::create_directories(m_folder.Path() / "sub");
    for (const Case& c : cases) {
        CPtrArray items = AddItems({CopyPhoto("Bush-dog.jpg", "a.jpg"), CopyPhoto(c.photo, c.second)});
        Item(items, 0)->SetTitle(u"Same");
        Item(items, 1)->SetTitle(CString::FromUtf8(c.title));
        ShowSelection(items);
        // Two files have no common path, so neither a common name nor a common location.
        EXPECT_TRUE(Trimmed(Field(IDC_GENERAL_NAME)).IsEmpty()) << c.name;
        EXPECT_TRUE(Trimmed(Field(IDC_GENERAL_LOCATION)).IsEmpty()) << c.name;
        EXPECT_EQ(!Trimmed(Field(IDC_GENERAL_SIZE)).IsEmpty(), c.sizeShown) << c.name;
        // Not trimmed here: titles that were compared and differ leave an empty text, unlike the
        // single space of a field that has no result yet.
        EXPECT_EQ(Field(IDC_GENERAL_TITLE).ToUtf8(), c.titleShown ? "Same" : "") << c.name;
    }
}

TEST_F(GeneralPageTest, TheSizeIsTheOneTheAlbumReadWithTheFile)
{
    // The files change after the add; the page shows what the album holds until their status
    // is read again.
    const auto first = CopyPhoto("Bush-dog.jpg", "a.jpg");
    const auto second = CopyPhoto("Bush-dog.jpg", "b.jpg");
    // Measured before the files change, as this is the value the album is expected to keep.
    const double held = static_cast<double>(std::filesystem::file_size(first)) / 1024.0;
    CPtrArray items = AddItems({first, second});
    std::filesystem::remove(first);
    // The first file is now gone and the second has 10 bytes, which would read "0.0 Kb". Sizes
    // read from disk at this point could not give the expected text.
    std::filesystem::resize_file(second, 10);
    ShowSelection(items);
    CString size;
    size.Format(u"%.1f Kb", held);
    EXPECT_EQ(Field(IDC_GENERAL_SIZE).ToUtf8(), size.ToUtf8());
}

TEST_F(GeneralPageTest, WithTheBarHiddenRefreshBlanksTheFieldsAndStartsNoThread)
{
    CPtrArray items = TwoItems();
    Item(items, 0)->SetTitle(u"Shown");
    Item(items, 1)->SetTitle(u"Shown");
    ShowSelection(items);
    ASSERT_EQ(Field(IDC_GENERAL_TITLE).ToUtf8(), "Shown");
    ShowBar(FALSE);
    // The count covers threads started by the whole process, so it is taken just before Refresh
    // and compared right after it.
    const int started = CWinThread::GetStartedCount();
    Page()->Refresh();
    EXPECT_EQ(CWinThread::GetStartedCount(), started);
    EXPECT_FALSE(Page()->IsComparing());
    // The loop relies on the field ids being consecutive from the name to the comment. A single
    // space is the blank of a field without a value.
    for (UINT id = IDC_GENERAL_NAME; id <= IDC_GENERAL_COMMENT; ++id)
        EXPECT_EQ(Field(id).ToUtf8(), " ") << id;
}

// Follows one edit through a pause and Enter. "New" is applied to both items at the pause as one
// undo step, "er" then extends it to "Newer" within the same step, and a single undo gives each
// item its own old title back.
TEST_F(GeneralPageTest, TypingAndPausingRetitlesTheSelectionAndOneUndoRestoresIt)
{
    CPtrArray items = TwoItems();
    Item(items, 0)->SetTitle(u"One");
    Item(items, 1)->SetTitle(u"Two");
    ShowSelection(items);
    CmdStack& undo = *m_document.GetUndoStack(FALSE);
    const int steps = undo.GetCount();

    Click(IDC_GENERAL_TITLE);
    ASSERT_TRUE(Page()->IsEditing());
    Type("New");
    // Typing alone changes no item. The text is applied when the pause ends or the editor closes.
    EXPECT_EQ(Item(items, 0)->GetTitle().ToUtf8(), "One");
    Pause();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Item(items, i)->GetTitle().ToUtf8(), "New");
    EXPECT_EQ(undo.GetCount(), steps + 1);

    Type("er");
    PostToEditor(WM_CHAR, 13);
    EXPECT_FALSE(Page()->IsEditing());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Item(items, i)->GetTitle().ToUtf8(), "Newer");
    EXPECT_EQ(Field(IDC_GENERAL_TITLE).ToUtf8(), "Newer");
    // Still one step more than at the start: the change made on Enter was merged into the step the
    // pause had created.
    EXPECT_EQ(undo.GetCount(), steps + 1);

    EXPECT_EQ(UndoCommand(undo, *m_document.GetUndoStack(TRUE)), 0u);
    EXPECT_EQ(Item(items, 0)->GetTitle().ToUtf8(), "One");
    EXPECT_EQ(Item(items, 1)->GetTitle().ToUtf8(), "Two");
}

TEST_F(GeneralPageTest, APauseWithoutAChangeLetsTheEditStartItsOwnUndoStep)
{
    CPtrArray items = TwoItems();
    ShowSelection(items);
    CmdStack& undo = *m_document.GetUndoStack(FALSE);
    Click(IDC_GENERAL_TITLE);
    Type("First");
    PostToEditor(WM_CHAR, 13);
    ASSERT_EQ(Item(items, 0)->GetTitle().ToUtf8(), "First");

    Click(IDC_GENERAL_TITLE);
    // Puts the caret behind "First", so the exclamation mark is appended to the old title.
    PostToEditor(WM_KEYDOWN, VK_END);
    // The pause ends with nothing typed, so there is no change to apply. It must not make the
    // later "!" join the step of the earlier edit.
    Pause();
    Type("!");
    Pause();
    PostToEditor(WM_CHAR, 13);
    ASSERT_EQ(Item(items, 1)->GetTitle().ToUtf8(), "First!");
    EXPECT_EQ(UndoCommand(undo, *m_document.GetUndoStack(TRUE)), 0u);
    // Undo goes back to "First" and not to the title before it, which shows that the second edit
    // has a step of its own.
    EXPECT_EQ(Item(items, 0)->GetTitle().ToUtf8(), "First");
    EXPECT_EQ(Item(items, 1)->GetTitle().ToUtf8(), "First");
}

TEST_F(GeneralPageTest, EscapeClosesTheEditAndKeepsWhatWasTyped)
{
    CPtrArray items = TwoItems();
    ShowSelection(items);
    Click(IDC_GENERAL_SUBJECT);
    Type("Kept");
    // No pause came before this key, so the typed text has not been applied yet. Closing the
    // editor is what stores it.
    PostToEditor(WM_KEYUP, VK_ESCAPE);
    EXPECT_FALSE(Page()->IsEditing());
    EXPECT_EQ(Page()->GetEditCtrl(), nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Item(items, i)->GetSubject().ToUtf8(), "Kept");
    EXPECT_EQ(Field(IDC_GENERAL_SUBJECT).ToUtf8(), "Kept");
}

TEST_F(GeneralPageTest, AFieldStillBlankOpensAnEmptyEditor)
{
    // Clicked before its comparison ends, the field shows the blank of no value.
    CPtrArray items = TwoItems();
    ShowBar(TRUE);
    Select(items);
    Page()->Refresh();
    // Settle has not run and the clock has not moved, so no timer can have taken a result, even if
    // a worker has already finished.
    ASSERT_EQ(Field(IDC_GENERAL_COPYRIGHT).ToUtf8(), " ");
    Click(IDC_GENERAL_COPYRIGHT);
    // Opening the editor ends the comparison of this field, so a late result cannot replace what
    // is being typed. The other fields go on comparing.
    EXPECT_FALSE(Page()->IsComparing(IDC_GENERAL_COPYRIGHT));
    Type("Mine");
    PostToEditor(WM_CHAR, 13);
    // The text is "Mine" without a leading space, so the blank shown in the label was not carried
    // into the editor.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Item(items, i)->GetCopyright().ToUtf8(), "Mine");
    // Lets the comparisons of the other fields finish before the fixture is torn down.
    Settle();
}

// The typed text splits into "Me", a space, "Someone else " and an empty end. Names are trimmed
// and those left empty are dropped, so two remain.
TEST_F(GeneralPageTest, AuthorsAreSplitAtSemicolonsWithoutEmptyNames)
{
    CPtrArray items = TwoItems();
    ShowSelection(items);
    Click(IDC_GENERAL_AUTHORS);
    Type("Me; ;Someone else ;");
    PostToEditor(WM_CHAR, 13);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(Item(items, i)->GetAuthors(), nullptr);
        const CStringArray& names = Item(items, i)->GetAuthors()->GetList();
        ASSERT_EQ(names.GetSize(), 2);
        EXPECT_EQ(names[0].ToUtf8(), "Me");
        EXPECT_EQ(names[1].ToUtf8(), "Someone else");
    }
}

TEST_F(GeneralPageTest, AClickWithoutASelectionOpensNoEdit)
{
    // The album does hold items, so the click is refused because nothing is selected and not
    // because the album is empty.
    TwoItems();
    ShowSelection(CPtrArray());
    Click(IDC_GENERAL_TITLE);
    EXPECT_FALSE(Page()->IsEditing());
    EXPECT_EQ(Page()->GetEditCtrl(), nullptr);
}

TEST_F(GeneralPageTest, TagsAreListedInTagTreeOrderAndThoseOfSomeItemsFaded)
{
    // Made child first, so that the order of the tags in memory is not that of the tree.
    Kernel::CPtr<AlbumItemTag> child = new AlbumItemTag, other = new AlbumItemTag, parent = new AlbumItemTag;
    // The parent is set up and put into the album before the child, which is initialised with a
    // pointer to it.
    parent->Init(nullptr, u"Parent", nullptr);
    m_document.AddTopLevelTag(parent.GetPtr());
    child->Init(parent.GetPtr(), u"Child", nullptr);
    other->Init(nullptr, u"Other", nullptr);
    m_document.AddTopLevelTag(other.GetPtr());
    CPtrArray items = TwoItems();
    CPtrArray all, some;
    // Attached in the order other, child, parent, with the child ahead of its parent, so a list
    // that merely kept the order on the item would fail.
    for (AlbumItemTag* tag : {other.GetPtr(), child.GetPtr(), parent.GetPtr()})
        all.Add(tag);
    some.Add(child.GetPtr());
    // The first item gets all three tags and the second only the child. The child is thus used
    // twice, the other two once, and a tag used by fewer items than are selected is faded.
    Item(items, 0)->AttachTags(all);
    Item(items, 1)->AttachTags(some);
    ShowSelection(items);

    AlbumItemTagListBox* list = Page()->GetTagList();
    ASSERT_EQ(list->GetCount(), 3);
    // The album's depth-first order, whatever the order of the tags in memory or on the items.
    CPtrArray album, expected;
    m_document.GetAllTags(album);
    // The album may hold further tags, so only these three are picked out, in the order the album
    // gives them.
    for (INT_PTR i = 0; i < album.GetSize(); ++i)
        if (album[i] == parent.GetPtr() || album[i] == child.GetPtr() || album[i] == other.GetPtr())
            expected.Add(album[i]);
    ASSERT_EQ(expected.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetItemDataPtr(i), expected[i]) << i;
    int parentAt = -1, childAt = -1;
    for (int i = 0; i < 3; ++i) {
        parentAt = list->GetItemDataPtr(i) == parent.GetPtr() ? i : parentAt;
        childAt = list->GetItemDataPtr(i) == child.GetPtr() ? i : childAt;
    }
    // Checks the tree order directly too, as the expected list above came from the album's own
    // traversal.
    EXPECT_LT(parentAt, childAt);
    EXPECT_EQ(list->tagUseCounts.at(child.GetPtr()), 2);
    EXPECT_FALSE(list->IsTagFaded(child.GetPtr()));
    EXPECT_TRUE(list->IsTagFaded(parent.GetPtr()));
    EXPECT_TRUE(list->IsTagFaded(other.GetPtr()));

    // A smaller selection reuses the entries.
    CPtrArray second;
    // The second item has only the child tag. With one item selected a use count of 1 is the full
    // count, so the tag is not faded.
    second.Add(items[1]);
    Select(second);
    Page()->UpdateTags(second);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItemDataPtr(0), child.GetPtr());
    EXPECT_FALSE(list->IsTagFaded(child.GetPtr()));
}

} // namespace
} // namespace PropertiesTests
