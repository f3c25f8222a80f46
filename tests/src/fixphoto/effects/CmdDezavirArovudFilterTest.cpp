// The effects studio's parameter commands on the studio's own history: each installs the effect
// shown and its own effect's values, switching effects keeps every effect's values, Undo brings
// back the effect selected before, and a run merges only within its effect and command kind.
#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdDezavirArovudFilter.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/document/CmdStack.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Type = FixPhotoFilterType::Type;

// A studio without windows over an effects filter.
class EffectsDlg : public FixPhotoDlg {
public:
    // The filter is created in this constructor because a virtual call made while the base class
    // is being constructed would not reach the override below.
    EffectsDlg() : FixPhotoDlg(nullptr) { CreateFilter(); }
    void CreateFilter() override { SetFilter(Kernel::CPtr<FixPhotoFilter>(new DezavirArovudFilter), FALSE); }
    // Looks up the current filter on every call, so the tests see whatever the last command, Undo
    // or Redo left in the dialog. It may be used only while that filter is a DezavirArovudFilter.
    DezavirArovudFilter& Effects() const { return *dynamic_cast<DezavirArovudFilter*>(GetFilter().GetPtr()); }
};

class CmdDezavirArovudFilterTest : public ::testing::Test {
protected:
    // The protocol of the panes and the effect switch: a copy, changed, issued or run.
    CmdDezavirArovudFilter* Change(Type type, const std::function<void(DezavirArovudFilter&)>& edit, BOOL mergeable,
                                   bool stacked = true)
    {
        // The edit goes to a clone, so the dialog's own filter stays unchanged until the command
        // is issued or run.
        Kernel::CPtr<FixPhotoFilter> copy = dlg.GetFilter()->Clone();
        edit(*dynamic_cast<DezavirArovudFilter*>(copy.GetPtr()));
        auto* command = new CmdDezavirArovudFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, type);
        // Has to be set before the command is issued, since issuing is what decides whether it
        // joins the previous undo step.
        command->SetMergeable(mergeable);
        // Issuing applies the change and records it for Undo; running only applies it.
        if (stacked)
            IssueFixPhotoCmd(&dlg, command);
        else
            RunFixPhotoCmd(command);
        return command;
    }
    // The studio's effect switch, which leaves no undo step.
    void Switch(Type type)
    {
        Change(type, [type](DezavirArovudFilter& f) { f.SetType(type); }, FALSE, false);
    }
    // The FALSE stack is the one holding the steps that can be undone; its count shows whether a
    // command was merged or added.
    CmdStack& UndoStack() { return *dlg.GetCmdStack(FALSE); }

    // The test framework builds a new fixture for each test, so every test starts with default
    // values and an empty history.
    EffectsDlg dlg;
};

TEST_F(CmdDezavirArovudFilterTest, SwitchingEffectsKeepsEachEffectsValues)
{
    // No SetType is needed here, because Expressionist is the effect a new filter shows.
    Change(FixPhotoFilterType::TypeExpressionist, [](DezavirArovudFilter& f) { f.SetExpressionistBrushSize(7); },
           FALSE);
    Switch(FixPhotoFilterType::TypeOil);
    Change(FixPhotoFilterType::TypeOil, [](DezavirArovudFilter& f) { f.SetOilBrushSize(9); }, FALSE);
    // Going back to Expressionist must bring out the brush size 7 set earlier, although an Oil
    // value was changed in between.
    Switch(FixPhotoFilterType::TypeExpressionist);
    EXPECT_EQ(dlg.Effects().GetType(), FixPhotoFilterType::TypeExpressionist);
    EXPECT_EQ(dlg.Effects().GetExpressionistBrushSize(), 7);
    EXPECT_EQ(dlg.Effects().GetOilBrushSize(), 9);
    // Four commands went through, but the two switches were only run, so just the two value
    // changes count as steps.
    EXPECT_EQ(UndoStack().GetCount(), 2);
}

TEST_F(CmdDezavirArovudFilterTest, UndoingAChangeAlsoBringsBackTheEffectSelectedBeforeIt)
{
    // The rest of the test relies on this starting effect, because it is what Undo has to return
    // to.
    ASSERT_EQ(dlg.Effects().GetType(), FixPhotoFilterType::TypeExpressionist);
    // Changes the effect and one of its values in a single command, so a single Undo must take
    // back both.
    Change(FixPhotoFilterType::TypeComicBook,
           [](DezavirArovudFilter& f) {
               f.SetType(FixPhotoFilterType::TypeComicBook);
               f.SetComicBookLevels(6);
           },
           FALSE);
    EXPECT_EQ(dlg.Effects().GetType(), FixPhotoFilterType::TypeComicBook);
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.Effects().GetType(), FixPhotoFilterType::TypeExpressionist);
    // The default number of levels; the 6 returns only with Redo.
    EXPECT_EQ(dlg.Effects().GetComicBookLevels(), 3);
    ASSERT_TRUE(RedoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.Effects().GetType(), FixPhotoFilterType::TypeComicBook);
    EXPECT_EQ(dlg.Effects().GetComicBookLevels(), 6);
}

TEST_F(CmdDezavirArovudFilterTest, AMergeableChangeJoinsOnlyAnEffectsCommandOfItsOwnEffect)
{
    Change(FixPhotoFilterType::TypeOil, [](DezavirArovudFilter& f) { f.SetOilAccuracy(80); }, FALSE);
    // Merging depends on the flag of the new command: the step before it was issued with FALSE and
    // is joined all the same, so 80 and 70 share one step.
    Change(FixPhotoFilterType::TypeOil, [](DezavirArovudFilter& f) { f.SetOilAccuracy(70); }, TRUE);
    EXPECT_EQ(UndoStack().GetCount(), 1);
    // This command is mergeable too, but its effect is Pencil while the last step is Oil, so it
    // opens a second step.
    Change(FixPhotoFilterType::TypePencil, [](DezavirArovudFilter& f) { f.SetPencilContrast(10); }, TRUE);
    EXPECT_EQ(UndoStack().GetCount(), 2);
    // A fix-photo command of the same type number is of another kind.
    Change(FixPhotoFilterType::TypePencil, [](DezavirArovudFilter& f) { f.SetPencilContrast(20); }, TRUE);
    EXPECT_EQ(UndoStack().GetCount(), 2);
    Kernel::CPtr<FixPhotoFilter> copy = dlg.GetFilter()->Clone();
    // Same type number and same merge flag as the step before it, but the class is
    // CmdFixPhotoFilter, so it becomes a third step.
    auto* plain = new CmdFixPhotoFilter(&dlg, IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypePencil);
    plain->SetMergeable(TRUE);
    IssueFixPhotoCmd(&dlg, plain);
    EXPECT_EQ(UndoStack().GetCount(), 3);
    // One Undo of the merged Oil run goes back to before its first change.
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    // The first Undo removed the plain command; this one removes both Pencil changes together, so
    // the contrast goes from 20 straight to its default 64 and does not stop at 10.
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.Effects().GetPencilContrast(), 64);
    // The Oil run is a separate step and still stands at its last value until the third Undo,
    // which skips 80 and returns to the default 96.
    EXPECT_EQ(dlg.Effects().GetOilAccuracy(), 70);
    ASSERT_TRUE(UndoFixPhotoCmd(&dlg));
    EXPECT_EQ(dlg.Effects().GetOilAccuracy(), 96);
}

// Each type copies the effect shown and exactly its own values.
TEST_F(CmdDezavirArovudFilterTest, EachEffectsCommandCopiesItsOwnValuesAndTheEffectShown)
{
    using Getter = int (DezavirArovudFilter::*)() const;
    using Setter = void (DezavirArovudFilter::*)(int);
    // The position of a pair in this table is the number used in the copied lists below, so a pair
    // inserted or moved means renumbering those lists.
    const std::vector<std::pair<Setter, Getter>> values = {
        {&DezavirArovudFilter::SetBlackWhiteType, &DezavirArovudFilter::GetBlackWhiteType},                   // 0
        {&DezavirArovudFilter::SetStainGlassCellSize, &DezavirArovudFilter::GetStainGlassCellSize},           // 1
        {&DezavirArovudFilter::SetStainGlassBorderThickness, &DezavirArovudFilter::GetStainGlassBorderThickness},
        {&DezavirArovudFilter::SetComicBookLevels, &DezavirArovudFilter::GetComicBookLevels},                 // 3
        {&DezavirArovudFilter::SetBlackWhiteBWContrast, &DezavirArovudFilter::GetBlackWhiteBWContrast},
        {&DezavirArovudFilter::SetBlackWhiteColourSaturation, &DezavirArovudFilter::GetBlackWhiteColourSaturation},
        {&DezavirArovudFilter::SetBlackWhiteSepiaHue, &DezavirArovudFilter::GetBlackWhiteSepiaHue},           // 6
        {&DezavirArovudFilter::SetExpressionistBrushSize, &DezavirArovudFilter::GetExpressionistBrushSize},
        {&DezavirArovudFilter::SetExpressionistColourJitter, &DezavirArovudFilter::GetExpressionistColourJitter},
        {&DezavirArovudFilter::SetImpressionistColourStrength, &DezavirArovudFilter::GetImpressionistColourStrength},
        {&DezavirArovudFilter::SetImpressionistScale, &DezavirArovudFilter::GetImpressionistScale},           // 10
        {&DezavirArovudFilter::SetSwirlistColourStrength, &DezavirArovudFilter::GetSwirlistColourStrength},
        {&DezavirArovudFilter::SetSwirlistBrushSize, &DezavirArovudFilter::GetSwirlistBrushSize},
        {&DezavirArovudFilter::SetOilAccuracy, &DezavirArovudFilter::GetOilAccuracy},                         // 13
        {&DezavirArovudFilter::SetOilBrushSize, &DezavirArovudFilter::GetOilBrushSize},
        {&DezavirArovudFilter::SetPencilEdgeStrength, &DezavirArovudFilter::GetPencilEdgeStrength},           // 15
        {&DezavirArovudFilter::SetPencilContrast, &DezavirArovudFilter::GetPencilContrast},
        {&DezavirArovudFilter::SetPencilLeaveGaps, &DezavirArovudFilter::GetPencilLeaveGaps},
        {&DezavirArovudFilter::SetPointillistDotSize, &DezavirArovudFilter::GetPointillistDotSize},           // 18
        {&DezavirArovudFilter::SetPointillistColourJitter, &DezavirArovudFilter::GetPointillistColourJitter},
        {&DezavirArovudFilter::SetWaterColour1Detail, &DezavirArovudFilter::GetWaterColour1Detail},           // 20
    };
    // Each row names a command type and the table positions it may copy. Type 12 takes 0, 4, 5 and
    // 6, which are not next to each other. Types 4 and 20 take no values, yet the effect shown is
    // still copied for them.
    const struct {
        int type;
        std::vector<int> copied;
    } cases[] = {
        {10, {1, 2}},         {11, {3}},      {12, {0, 4, 5, 6}}, {13, {7, 8}},     {14, {11, 12}},
        {15, {9, 10}},        {16, {13, 14}}, {17, {15, 16, 17}}, {18, {18, 19}},   {19, {20}},
        {4, {}},              {20, {}},
    };
    for (const auto& c : cases) {
        Kernel::CPtr<FixPhotoFilter> target(new DezavirArovudFilter), source(new DezavirArovudFilter);
        auto& from = *dynamic_cast<DezavirArovudFilter*>(source.GetPtr());
        // The effect shown is the same for every row, whatever the command's own type, so the
        // target's type must come from the source filter and not from the command.
        from.SetType(FixPhotoFilterType::TypeWaterColour);
        // A base setting that none of these commands may carry over; the target's brightness has
        // to stay 0.
        from.SetBrightness(40);
        // Raises every value by one above its default, so a copied value can be told from an
        // untouched one. The setters have to accept default + 1 for this to work.
        for (const auto& value : values)
            (from.*value.first)((from.*value.second)() + 1);
        // The command gets no dialog because it is never issued or run; only its CopyParameters is
        // called, directly on the two filters.
        CmdDezavirArovudFilter command(nullptr, IDS_FIX_PHOTO, TRUE, source, static_cast<Type>(c.type));
        command.CopyParameters(target, source);
        const auto& to = *dynamic_cast<DezavirArovudFilter*>(target.GetPtr());
        EXPECT_EQ(to.GetType(), FixPhotoFilterType::TypeWaterColour) << c.type;
        EXPECT_EQ(to.GetBrightness(), 0) << c.type;
        const DezavirArovudFilter fresh;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const bool copied = std::find(c.copied.begin(), c.copied.end(), int(i)) != c.copied.end();
            // For type 11 only position 3 is copied: the comic book levels must read 3 + 1 = 4,
            // and the other twenty values must equal those of a fresh filter. This catches values
            // copied in excess as well as values left out.
            EXPECT_EQ((to.*values[i].second)(), (fresh.*values[i].second)() + (copied ? 1 : 0))
                << "type " << c.type << " value " << i;
        }
    }
}

} // namespace
