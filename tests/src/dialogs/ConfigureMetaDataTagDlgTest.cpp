// The attached-tags dialog: the distinct keywords and their defaults, the unasked confirmation,
// the radio buttons and buttons over a selection, the action clicks, the tag chooser, the tags
// created on OK (one undoable command) and nothing on Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ResourceIds.h"
#include "src/dialogs/ConfigureMetaDataTagDlg.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/document/Cmd.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"
#include "tests/src/tags/TestRecordHost.h"

namespace {

// Drives the attached-tags dialog through selections and button clicks, then checks its rows, the
// tags it creates and the mapping it hands back. A test that clicks sets a step callback, which
// works on the live window during DoModal and stores what it saw in locals; the expectations run
// after DoModal has returned. The dialog looks up and adds tags in the fixture's record host, so
// tests compare the top-level names after OK and again after an undo. The tag chooser is shared by
// the whole process and is cleared after each test. This line runs UseQtHost during static
// initialization, before a window is needed.
const bool g_qt = TestSupport::UseQtHost();

using TagRef = Kernel::CPtr<AlbumItemTag>;
using Dialog = ScriptedDialog<ConfigureMetaDataTagDlg>;
using Keywords = std::vector<std::u16string>;

// An empty inner list still yields an empty CStringArray in the result, so a test can pass a list
// without keywords.
std::vector<CStringArray> Lists(std::initializer_list<Keywords> lists)
{
    std::vector<CStringArray> out;
    for (const Keywords& list : lists) {
        // The reference holds only until the next emplace_back, which may move the arrays, so each
        // list is filled within its own pass.
        CStringArray& strings = out.emplace_back();
        for (const std::u16string& keyword : list)
            strings.Add(CString(keyword.c_str()));
    }
    return out;
}

// The result keeps the dialog's own order, so position i here is the index that GetAction,
// IsImported and GetMappedTag take.
Keywords KeywordsOf(const ConfigureMetaDataTagDlg& dialog)
{
    Keywords keywords;
    for (int i = 0; i < dialog.GetKeywordCount(); ++i)
        keywords.emplace_back(dialog.GetKeyword(i).GetString());
    return keywords;
}

// Which of the three action radio buttons are set, and whether the two buttons are enabled.
struct ActionState {
    // The three are all false both for an empty selection and for rows with differing actions. The
    // two enabled flags tell these cases apart: both are false when nothing is selected, both true
    // for one mapped and one creating row.
    bool dontImport, createNew, mapToExisting;
    bool createEnabled, chooseEnabled;
    bool operator==(const ActionState&) const = default;
};

// Lets a failed EXPECT_EQ print the state readably. The flags come out as digits, so the state of
// a creating row reads "radios 010 create 1 choose 0".
std::ostream& operator<<(std::ostream& out, const ActionState& s)
{
    return out << "radios " << s.dontImport << s.createNew << s.mapToExisting << " create " << s.createEnabled
               << " choose " << s.chooseEnabled;
}

// Needs a live window, so it is called from within a step. IDC_CREATE_NEW_TAG is read twice: the
// radio button can be unset and yet enabled, as for a mapped keyword that has no tag of its own
// name.
ActionState StateOf(Dialog& d)
{
    auto checked = [&d](int id) { return d.IsDlgButtonChecked(id) == BST_CHECKED; };
    auto enabled = [&d](int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    return {checked(IDC_DONT_IMPORT), checked(IDC_CREATE_NEW_TAG),
            checked(IDC_MAP_TO_EXISTING_TAG), enabled(IDC_CREATE_NEW_TAG),
            enabled(IDC_CHOOSE_TAG)};
}

// Selects exactly the rows of these keywords.
void SelectOnly(Dialog& d, std::initializer_list<const char16_t*> keywords)
{
    CListCtrl& list = d.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        bool wanted = false;
        for (const char16_t* keyword : keywords)
            wanted = wanted || list.GetItemText(row, 0) == keyword;
        // Unwanted rows are cleared explicitly, or an earlier selection would remain. The mask
        // limits the change to the selected bit.
        list.SetItemState(row, wanted ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Column 0 holds the keyword and column 1 its action. A missing row gives a visible text instead
// of an empty one, so a failed comparison shows what went wrong.
CString ActionColumn(Dialog& d, const char16_t* keyword)
{
    CListCtrl& list = d.GetList();
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == keyword)
            return list.GetItemText(row, 1);
    return u"(no row)";
}

// The keyword-to-tag pairs of the dialog.
std::pair<CStringArray, CPtrArray> MappingOf(const ConfigureMetaDataTagDlg& dialog)
{
    // The two arrays run in parallel: the tag at index i belongs to the keyword at index i, and
    // keywords that are not imported have no entry in either.
    std::pair<CStringArray, CPtrArray> mapping;
    dialog.GetTagMapping(mapping.first, mapping.second);
    return mapping;
}

// SendMessage returns after the click has been handled, so the next line of a step already sees
// the new state. The message goes to the button itself, so a disabled one ignores it.
void Click(Dialog& d, int id)
{
    d.GetDlgItem(id)->SendMessage(BM_CLICK, 0, 0);
}

class AttachedTagsFixture : public ::testing::Test {
protected:
    // The choosers set by the tests return pointers to tags of that test, which must not be
    // reachable from the next one.
    ~AttachedTagsFixture() override { SetAttachedTagChooser(nullptr); }

    // A new tag under the parent, or at the top of the album without one.
    TagRef NewTag(const char16_t* name, AlbumItemTag* parent = nullptr)
    {
        TagRef tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        // A child is not added to the host, because it is reached through its parent.
        if (!parent)
            host.AddTopLevelTag(tag.GetPtr());
        return tag;
    }
    std::vector<std::u16string> TopNames() const
    {
        std::vector<std::u16string> names;
        // The list holds untyped pointers, so the cast relies on each entry having been stored as
        // an AlbumItemTag. Smart tags are listed too.
        for (void* tag : host.m_topLevel)
            names.emplace_back(static_cast<AlbumItemTag*>(tag)->GetName().GetString());
        return names;
    }

    // With manual sorting the tags stay in the order they were added, which the TopNames
    // expectations rely on: "sea" comes before "Beach" there.
    TestRecordHost host{TagSortManual};
};

// The dialog is never opened here, so the defaults checked are those set at construction. "sea"
// exists twice as a regular tag, and the child of "Places" wins because the walk goes into a tag's
// children before its next sibling.
TEST_F(AttachedTagsFixture, KeywordsAreDistinctSortedByCodeUnitAndMatchOnlyRegularTagsOfTheirExactName)
{
    TagRef places = NewTag(u"Places");
    TagRef sea = NewTag(u"sea", places.GetPtr());
    TagRef seaAgain = NewTag(u"sea"); // later in depth-first order than the child
    Kernel::CPtr<SmartRatingTag> smart(new SmartRatingTag);
    smart->SetName(u"Beach");
    host.AddTopLevelTag(smart.GetPtr());
    Kernel::CPtr<UnassignedAlbumItemTag> unassigned(new UnassignedAlbumItemTag);
    unassigned->SetName(u"sun");
    host.AddTopLevelTag(unassigned.GetPtr());

    // "sea" occurs in two lists but gives one row. Upper case sorts before lower case, as u'B' is
    // 0x42 and u'b' is 0x62, so the five entries become Beach, beach, sea, sun.
    ConfigureMetaDataTagDlg dialog(Lists({{u"beach", u"sea"}, {u"Beach", u"sun", u"sea"}, {}}), TRUE);
    EXPECT_EQ(KeywordsOf(dialog), (Keywords{u"Beach", u"beach", u"sea", u"sun"}));
    for (int i = 0; i < dialog.GetKeywordCount(); ++i)
        EXPECT_TRUE(dialog.IsImported(i)) << i;
    struct Expected {
        ConfigureMetaDataTagDlg::ImportAction action;
        AlbumItemTag* tag;
        const char16_t* text;
    };
    // The rows follow the sorted keywords, so index 2 is "sea". A keyword set to create has
    // neither a mapped tag nor a tag of the same name.
    const Expected expected[] = {
        {ConfigureMetaDataTagDlg::CreateNewTag, nullptr, u"create new tag"}, // only a smart tag has the name
        {ConfigureMetaDataTagDlg::CreateNewTag, nullptr, u"create new tag"},
        {ConfigureMetaDataTagDlg::MapToExistingTag, sea.GetPtr(), u"mapped to \"sea\" tag"},
        {ConfigureMetaDataTagDlg::CreateNewTag, nullptr, u"create new tag"}, // only the unassigned tag has it
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.GetAction(i), expected[i].action) << i;
        EXPECT_EQ(dialog.GetMappedTag(i), expected[i].tag) << i;
        EXPECT_EQ(dialog.GetSameNameTag(i), expected[i].tag) << i;
        EXPECT_EQ(dialog.GetActionText(i), CString(expected[i].text)) << i;
    }
    EXPECT_EQ(dialog.GetActionText(4), CString()) << "no such keyword";
}

TEST_F(AttachedTagsFixture, UnaskedTheDefaultsAreConfirmedWithoutAWindowAndUndoRemovesTheNewTags)
{
    TagRef sea = NewTag(u"sea");
    Kernel::CPtr<SmartRatingTag> smart(new SmartRatingTag);
    smart->SetName(u"Beach");
    host.AddTopLevelTag(smart.GetPtr());

    Dialog dialog(Lists({{u"Beach", u"sea"}, {u"beach"}}), FALSE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.openings, 0);
    // The new tags go behind the existing ones in keyword order. The second "Beach" is the created
    // regular tag beside the smart one.
    EXPECT_EQ(TopNames(), (std::vector<std::u16string>{u"sea", u"Beach", u"Beach", u"beach"}));
    CmdSession* created = dialog.GetTagCreateSession();
    ASSERT_NE(created, nullptr);
    // "Beach" and "beach" are created by two commands held in one session, so the single Undo
    // below takes back both.
    EXPECT_EQ(created->CountCommands(), 2);
    EXPECT_EQ(created->GetUndoText(), CString(u"Add Item Tag"));

    const auto [keywords, tags] = MappingOf(dialog);
    ASSERT_EQ(keywords.GetSize(), 3);
    ASSERT_EQ(tags.GetSize(), 3);
    const char16_t* names[] = {u"Beach", u"beach", u"sea"};
    for (int i = 0; i < 3; ++i) {
        auto* tag = static_cast<AlbumItemTag*>(tags[i]);
        EXPECT_EQ(keywords[i], CString(names[i]));
        EXPECT_EQ(tag->GetName(), CString(names[i]));
        EXPECT_FALSE(tag->IsSmart()) << "a new regular tag, not the smart one of that name";
        EXPECT_EQ(tag->GetParent(), nullptr);
    }
    EXPECT_EQ(tags[2], sea.GetPtr());

    created->Undo();
    EXPECT_EQ(TopNames(), (std::vector<std::u16string>{u"sea", u"Beach"}));
}

TEST_F(AttachedTagsFixture, CancelCreatesNothing)
{
    Dialog dialog(Lists({{u"Rome", u"Paris"}}), TRUE);
    // Both keywords would get new tags on OK, so the empty album afterwards shows that creation
    // waits for the confirmation.
    dialog.press = IDCANCEL;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.openings, 1);
    EXPECT_EQ(dialog.GetTagCreateSession(), nullptr);
    EXPECT_TRUE(host.m_topLevel.IsEmpty());
}

TEST_F(AttachedTagsFixture, KeywordsAlreadyTaggedCreateNothingAndMapToTheirTags)
{
    TagRef rome = NewTag(u"Rome");
    Dialog dialog(Lists({{u"Rome"}}), TRUE);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // When no tag has to be created there is no session at all, rather than an empty one, so
    // callers must test for null.
    EXPECT_EQ(dialog.GetTagCreateSession(), nullptr);
    const auto [keywords, tags] = MappingOf(dialog);
    ASSERT_EQ(tags.GetSize(), 1);
    EXPECT_EQ(tags[0], rome.GetPtr());
    EXPECT_EQ(host.m_topLevel.GetSize(), 1);
}

TEST_F(AttachedTagsFixture, TheSelectionSetsTheRadioButtonsAndEnablesTheButtons)
{
    TagRef sea = NewTag(u"sea");
    Dialog dialog(Lists({{u"sea", u"sun"}}), TRUE);
    struct Step {
        std::initializer_list<const char16_t*> selection;
        ActionState state;
    };
    // The states are collected while the window exists and compared after it has closed, each with
    // a label for the failure message.
    std::vector<std::pair<const char*, ActionState>> seen;
    dialog.step = [&](Dialog& d) {
        // The window opens with both rows selected. "sea" is mapped and "sun" creates, so no radio
        // button fits the two.
        seen.emplace_back("every row, mixed", StateOf(d));
        SelectOnly(d, {u"sea"});
        seen.emplace_back("the tagged row", StateOf(d));
        SelectOnly(d, {u"sun"});
        seen.emplace_back("the new row", StateOf(d));
        Click(d, IDC_DESELECT_ALL);
        seen.emplace_back("none", StateOf(d));
        Click(d, IDC_SELECT_ALL);
        seen.emplace_back("all again", StateOf(d));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Create is enabled when a selected row has no tag of its own name, and choose when a selected
    // row is mapped. "sea" alone therefore gives create off and choose on, and "sun" alone the
    // reverse.
    const ActionState expected[] = {
        {false, false, false, true, true},
        {false, false, true, false, true},
        {false, true, false, true, false},
        {false, false, false, false, false},
        {false, false, false, true, true},
    };
    // Stops the test on a length mismatch, because the loop indexes both arrays with the same i.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].second, expected[i]) << seen[i].first;
}

TEST_F(AttachedTagsFixture, CreateNewTagChangesOnlyTheRowsWithoutATagOfTheirName)
{
    TagRef sea = NewTag(u"sea");
    Kernel::CPtr<AlbumItemTag> other = NewTag(u"Other");
    // The chooser is a plain function without captures, so the tag it returns has to be in a
    // static. It is assigned separately because a static's initializer runs once, even if the test
    // is repeated.
    static AlbumItemTag* s_chosen = nullptr;
    s_chosen = other.GetPtr();
    SetAttachedTagChooser([](CWnd*) { return s_chosen; });
    Dialog dialog(Lists({{u"sea", u"sun"}}), TRUE);
    CString seaText, sunMapped, sunCreated;
    dialog.step = [&](Dialog& d) {
        SelectOnly(d, {u"sun"});
        Click(d, IDC_CHOOSE_TAG); // disabled for a creating row: nothing happens
        Click(d, IDC_MAP_TO_EXISTING_TAG);
        sunMapped = ActionColumn(d, u"sun");
        // With both rows selected, the create click resets "sun" but leaves "sea" mapped, since a
        // tag of that name already exists.
        Click(d, IDC_SELECT_ALL);
        Click(d, IDC_CREATE_NEW_TAG);
        seaText = ActionColumn(d, u"sea");
        sunCreated = ActionColumn(d, u"sun");
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(sunMapped, CString(u"mapped to \"Other\" tag"));
    EXPECT_EQ(seaText, CString(u"mapped to \"sea\" tag"));
    EXPECT_EQ(sunCreated, CString(u"create new tag"));
    EXPECT_EQ(dialog.GetAction(0), ConfigureMetaDataTagDlg::MapToExistingTag);
    EXPECT_EQ(dialog.GetAction(1), ConfigureMetaDataTagDlg::CreateNewTag);
    EXPECT_EQ(dialog.GetMappedTag(1), other.GetPtr()) << "the chosen tag is kept, unused";
    EXPECT_EQ(TopNames(), (std::vector<std::u16string>{u"sea", u"Other", u"sun"}));
}

TEST_F(AttachedTagsFixture, MapToExistingTagAsksForATagAndACancelledChoiceChangesNothing)
{
    TagRef rome = NewTag(u"Rome");
    static int s_asked = 0;
    static AlbumItemTag* s_answer = nullptr;
    // Both statics are set again here, so a repeated run starts with a count of zero and a
    // cancelled choice.
    s_asked = 0;
    s_answer = nullptr;
    SetAttachedTagChooser([](CWnd*) {
        ++s_asked;
        return s_answer;
    });
    Dialog dialog(Lists({{u"Roma", u"Rome"}}), TRUE);
    CString cancelled, chosen;
    ActionState afterCancel{}, afterChoice{};
    // The first click gets a null answer and leaves "Roma" creating; the second gets "Rome" and
    // maps it. The third is on a row that is mapped already, which is why the count ends at two.
    dialog.step = [&](Dialog& d) {
        SelectOnly(d, {u"Roma"});
        Click(d, IDC_MAP_TO_EXISTING_TAG);
        cancelled = ActionColumn(d, u"Roma");
        afterCancel = StateOf(d);
        s_answer = rome.GetPtr();
        Click(d, IDC_MAP_TO_EXISTING_TAG);
        chosen = ActionColumn(d, u"Roma");
        afterChoice = StateOf(d);
        SelectOnly(d, {u"Rome"});
        Click(d, IDC_MAP_TO_EXISTING_TAG); // it has its tag: not asked again
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(s_asked, 2);
    EXPECT_EQ(cancelled, CString(u"create new tag"));
    // The click itself had set the map radio button, so the dialog must put the create button back
    // after the cancelled choice.
    EXPECT_EQ(afterCancel, (ActionState{false, true, false, true, false}));
    EXPECT_EQ(chosen, CString(u"mapped to \"Rome\" tag"));
    EXPECT_EQ(afterChoice, (ActionState{false, false, true, true, true}));
    EXPECT_EQ(dialog.GetTagCreateSession(), nullptr);
    const auto [keywords, tags] = MappingOf(dialog);
    ASSERT_EQ(tags.GetSize(), 2);
    // Two keywords may share one tag: "Roma" by choice and "Rome" by its name.
    EXPECT_EQ(tags[0], rome.GetPtr());
    EXPECT_EQ(tags[1], rome.GetPtr());
}

TEST_F(AttachedTagsFixture, DontImportLeavesTheKeywordOutAndUnsettingItBringsItBack)
{
    Dialog dialog(Lists({{u"Paris", u"Rome"}}), TRUE);
    ActionState afterClick{};
    CString text;
    dialog.step = [&](Dialog& d) {
        // Both keywords are taken out in one click, then "Rome" alone is brought back, so "Paris"
        // shows the lasting effect.
        SelectOnly(d, {u"Paris", u"Rome"});
        Click(d, IDC_DONT_IMPORT);
        SelectOnly(d, {u"Rome"});
        // A programmatic notice with the button unset takes the keyword back in.
        d.CheckDlgButton(IDC_DONT_IMPORT, BST_UNCHECKED);
        // CheckDlgButton changes the button without telling the dialog, so the notice is sent by
        // hand. The handler then finds the button unset.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DONT_IMPORT, BN_CLICKED), 0);
        SelectOnly(d, {u"Paris"});
        afterClick = StateOf(d);
        text = ActionColumn(d, u"Paris");
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterClick, (ActionState{true, false, false, true, false}));
    EXPECT_EQ(text, CString(u"not imported"));
    EXPECT_FALSE(dialog.IsImported(0));
    EXPECT_TRUE(dialog.IsImported(1));
    EXPECT_EQ(TopNames(), (std::vector<std::u16string>{u"Rome"}));
    const auto [keywords, tags] = MappingOf(dialog);
    ASSERT_EQ(keywords.GetSize(), 1);
    EXPECT_EQ(keywords[0], CString(u"Rome"));
}

TEST_F(AttachedTagsFixture, TheInstalledRunnerHandsBackTheMappingAndAReferenceOnTheCreatedTags)
{
    TagRef sea = NewTag(u"sea");
    ImportTagMapping mapping;
    // The leftover entry shows that the runner replaces the mapping it is given: two keywords come
    // back, with "sea" first.
    mapping.keywords.Add(u"stale");
    ASSERT_TRUE(RunAttachedTagsDialog(Lists({{u"sea", u"sun"}}), FALSE, mapping));
    ASSERT_EQ(mapping.keywords.GetSize(), 2);
    EXPECT_EQ(mapping.keywords[0], CString(u"sea"));
    EXPECT_EQ(mapping.tags[0], sea.GetPtr());
    EXPECT_EQ(static_cast<AlbumItemTag*>(mapping.tags[1])->GetName(), CString(u"sun"));
    ASSERT_NE(mapping.createSession, nullptr);
    mapping.createSession->Undo();
    EXPECT_EQ(TopNames(), (std::vector<std::u16string>{u"sea"}));
    // The session comes back with a reference owned by the caller, who must release it once done
    // with undo.
    mapping.createSession->Release();
}

} // namespace
