// The command target of a view mode in the main frame's list: listed once, gone with the target,
// and hints reach it only through the broadcast's own code.
#include "src/commandtargets/AlbumViewModeCT.h"

#include <gtest/gtest.h>

#include "src/document/Hint.h"
#include "src/frame/MainFrame.h"
#include "src/views/AlbumViewMode.h"

namespace {

class RecordingCT : public AlbumViewModeCT {
public:
    using AlbumViewModeCT::AlbumViewModeCT;
    int OnHint(Hint* hint) override
    {
        hints.push_back(hint->GetHintId());
        return AlbumViewModeCT::OnHint(hint);
    }
    std::vector<int> hints;
};

TEST(AlbumViewModeCTTest, ATargetIsListedOnceTakesOnlyBroadcastHintsAndLeavesTheListWhenItGoes)
{
    MainFrame frame; // the frame's list exists with the object, before any window
    AlbumViewMode mode;
    {
        RecordingCT target(&mode);
        EXPECT_EQ(target.GetMode(), &mode);
        EXPECT_EQ(target.GetWindow(), nullptr);
        EXPECT_EQ(frame.GetCommandTargetCount(), 1);
        frame.AddCommandTarget(&target);
        EXPECT_EQ(frame.GetCommandTargetCount(), 1);

        Hint hint(HintItemRating, HintStepDo, HintReceiverAll);
        target.OnBroadcast(HintBroadcastCode + 1, &hint);
        EXPECT_TRUE(target.hints.empty());
        target.OnBroadcast(HintBroadcastCode, &hint);
        EXPECT_EQ(target.hints, std::vector<int>{HintItemRating});
        EXPECT_EQ(target.OnHint(&hint), 1);
    }
    EXPECT_EQ(frame.GetCommandTargetCount(), 0);
    // Removing a target that is not listed changes nothing.
    EXPECT_FALSE(frame.RemoveCommandTarget(nullptr));
}

} // namespace
