/*
 * Runs animation effects on a hand-set clock and checks their timing, drawing and lifetime. A
 * pulse owns a timer window and steps its effects on each tick; the effects report redraws to
 * their owners and leave them on the tick after they finish. Owners hold references to effects and
 * effects hold one to their pulse, so much of the checking is about who keeps whom alive. The
 * tests either send the timer message themselves or call Step directly.
 */
#include "src/imaging/BitmapFill.h"
#include "src/views/AnimationEffectPulse.h"
#include "src/views/TagAttachAnimationEffect.h"
#include "src/views/TransformAnimationEffect.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the tick count, so time moves only when a test changes it. Now is a plain function
// because SetTickClock takes its address.
DWORD g_now = 0;
DWORD Now() { return g_now; }

// Counts what its effects tell it.
class Owner : public AnimationEffectOwner {
public:
    int changed = 0;
    int redraws = 0;
    void OnEffectChanged(AnimationEffect*) override { ++changed; }
    void OnEffectRedraw(AnimationEffect*) override { ++redraws; }
};

// These count destructor runs, which shows when the last reference to an object went; SetUp sets
// them back to zero for each test.
int g_badgesDestroyed = 0;
int g_pulsesDestroyed = 0;

class Badge : public TagAttachAnimationEffect {
public:
    // The 16 x 16 picture is centred on the 28 x 28 background, leaving (28 - 16) / 2 = 6 pixels
    // on each side.
    Badge() : TagAttachAnimationEffect(BitmapTest::Filled(28, 28, {200, 200, 200, 255}),
                                       BitmapTest::Filled(16, 16, {0, 0, 255, 255})) {}
    ~Badge() override { ++g_badgesDestroyed; }
};

class Pulse : public AnimationEffectPulse {
public:
    ~Pulse() override { ++g_pulsesDestroyed; }
};

class Animations : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 10000;
        g_badgesDestroyed = 0;
        g_pulsesDestroyed = 0;
        AnimationEffect::SetTickClock(Now);
    }
    void TearDown() override { AnimationEffect::SetTickClock(nullptr); }

    // What the photowell does after tagging: one badge with its own pulse on every item, then
    // the creator's references go.
    static Badge* AttachBadge(std::initializer_list<Owner*> owners, HWND& timer)
    {
        // Both references end with this function. The owners then keep the badge and the badge
        // keeps the pulse, so the returned pointer is valid only while an owner still holds the
        // badge, and at least one owner must be passed.
        Kernel::CPtr<Badge> badge(new Badge);
        Kernel::CPtr<Pulse> pulse(new Pulse);
        badge->SetPulse(pulse);
        for (Owner* owner : owners)
            owner->AddEffect(badge);
        pulse->Start(static_cast<UINT>(badge->GetInterval()));
        badge->Play();
        AnimationEffectPulseNotify* window = pulse->GetTimerWindow();
        EXPECT_EQ(window->GetTimerKey(0), static_cast<UINT>(ANIMATION_PULSE_TIMER));
        EXPECT_EQ(window->GetTimerInterval(0), 40);
        // The handle is handed out because the window goes away with its pulse; a test can still
        // ask IsWindow about it afterwards.
        timer = window->m_hWnd;
        return badge;
    }
    static void Tick(HWND timer, DWORD at)
    {
        // The clock is set before the message goes out. SendMessage returns only after the tick is
        // handled, so the results can be checked at once.
        g_now = at;
        ::SendMessage(timer, WM_TIMER, ANIMATION_PULSE_TIMER, 0);
    }
};

TEST_F(Animations, TheTagBadgeHoldsThenFadesAndLeavesEveryOwner)
{
    Owner first, second;
    HWND timer = nullptr;
    Badge* badge = AttachBadge({&first, &second}, timer);
    EXPECT_EQ(badge->GetInterval(), 40);
    EXPECT_EQ(badge->GetKind(), AnimationEffect::KindTagAttach);
    EXPECT_EQ(BitmapTest::Pixel(badge->GetBadge(), 14, 14), "(0, 0, 255, 255)") << "picture in the middle";
    EXPECT_EQ(BitmapTest::Pixel(badge->GetBadge(), 2, 2), "(200, 200, 200, 255)");

    struct Step {
        DWORD after; // ms after the first tick
        int alpha;
        bool finished;
    };
    // Full alpha holds through 400 ms, drops to 187 at 401 and falls to 0 at 1500. The time 950 is
    // halfway through those 1100 ms, hence 93, about half of 187. The effect counts as finished
    // only past 1500.
    const Step steps[] = {{0, 255, false},   {400, 255, false}, {401, 187, false},
                          {950, 93, false},  {1500, 0, false},  {1501, 0, true}};
    int ticks = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        Tick(timer, 10000 + step.after);
        ++ticks;
        EXPECT_EQ(badge->GetAlpha(), step.alpha);
        EXPECT_EQ(badge->IsFinished(), step.finished ? TRUE : FALSE);
        // This holds for the finished step too: at 1501 ms the badge is done but still listed, and
        // only the next tick removes it.
        EXPECT_EQ(first.GetEffectCount(), 1);
        EXPECT_EQ(second.GetEffectCount(), 1);
        EXPECT_EQ(second.redraws, ticks) << "each tick repaints each owner once";
    }
    // This is 40 ms after the last step. The badge is destroyed during this tick, so its pointer
    // must not be used below.
    Tick(timer, 11541);
    EXPECT_EQ(first.GetEffectCount(), 0);
    EXPECT_EQ(second.GetEffectCount(), 0);
    EXPECT_EQ(g_badgesDestroyed, 1) << "finished once, for both owners";
    EXPECT_EQ(g_pulsesDestroyed, 1);
    EXPECT_FALSE(::IsWindow(timer)) << "the timer window goes with its pulse";
}

TEST_F(Animations, TheBadgeIsBlendedWithItsAlphaOverTheMiddleOfTheArea)
{
    Owner owner;
    HWND timer = nullptr;
    Badge* badge = AttachBadge({&owner}, timer);
    Tick(timer, 10000);
    Tick(timer, 10950);
    LtUserMemBitmapPtr target = BitmapTest::Filled(60, 40, {0, 0, 0});
    // The area is 40 x 40 with its middle at (30, 20), so the badge covers 16 to 43 across and 6
    // to 33 down.
    badge->Render(&owner, target, CRect(10, 0, 50, 40));
    EXPECT_EQ(BitmapTest::Pixel(target, 30, 20), "(0, 0, 93)") << "picture at alpha 93";
    // The background value is 200, and 200 * 93 / 255 gives 72.9, rounded to 73. The point lies
    // one pixel inside the badge's corner, the next one checked lies one pixel outside.
    EXPECT_EQ(BitmapTest::Pixel(target, 17, 7), "(73, 73, 73)") << "background at alpha 93";
    EXPECT_EQ(BitmapTest::Pixel(target, 15, 5), "(0, 0, 0)") << "outside the 28 x 28 badge";
}

TEST_F(Animations, ATurnTakesTheShorterWayAndEndsAfterHalfASecond)
{
    struct Case {
        int from, to;
        int quarter, half; // angles at 125 and 250 ms
        int last;          // at 500 ms, kept once finished
    };
    // A full turn is 36000. From 0 to 27000 the short way is 9000 backwards, so the angle ends at
    // -9000 and is not brought back into range; from 27000 to 0 it runs up to 36000. An exact half
    // turn goes forwards. The quarter value is a quarter of the way: -9000 / 4 = -2250.
    const Case cases[] = {
        {0, 27000, -2250, -4500, -9000},
        {0, 18000, 4500, 9000, 18000},
        {27000, 0, 29250, 31500, 36000},
        {9000, 0, 6750, 4500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        // Each case starts the clock afresh, since the case before left it at 10540.
        g_now = 10000;
        Kernel::CPtr<TransformAnimationEffect> turn(new TransformAnimationEffect);
        PolarTransform start, end;
        O2DLtGeneral(O2DLtRotate(c.from)).PolarDecompose(start.translate, start.scale, start.rotate,
                                                         start.secondRotate, start.secondScale);
        O2DLtGeneral(O2DLtRotate(c.to)).PolarDecompose(end.translate, end.scale, end.rotate, end.secondRotate,
                                                       end.secondScale);
        ASSERT_TRUE(turn->SetTransforms(start.translate, start.scale, start.rotate, start.secondRotate,
                                        start.secondScale, end.translate, end.scale, end.rotate, end.secondRotate,
                                        end.secondScale));
        turn->Play();
        const std::pair<DWORD, int> frames[] = {{0, c.from}, {125, c.quarter}, {250, c.half}, {500, c.last}};
        for (const auto& [after, angle] : frames) {
            g_now = 10000 + after;
            turn->Step();
            EXPECT_EQ(turn->GetCurrentAngle(), angle) << after << " ms";
            // Even at 500 ms, with the end angle reached, the turn is still running; the step at
            // 540 ms finishes it without moving the angle.
            EXPECT_FALSE(turn->IsFinished());
        }
        g_now = 10540;
        turn->Step();
        EXPECT_TRUE(turn->IsFinished());
        EXPECT_EQ(turn->GetCurrentAngle(), c.last);
    }
}

TEST_F(Animations, TheTurnComposesTheStartWithTheCurrentAngleAndRefusesAFlip)
{
    const O2DLtGeneral upright = O2DLtScale(0.5) + O2DLtTranslate(20, 30);
    const O2DLtGeneral turned = O2DLtScale(0.5) + O2DLtRotate(9000) + O2DLtTranslate(80, 30);
    // The scale is negative in one direction only, which mirrors the picture. No rotation leads
    // there from the upright start, so SetTransforms must say no.
    const O2DLtGeneral flipped = O2DLtScale(-0.5, 0.5) + O2DLtTranslate(80, 30);
    PolarTransform a, b, c;
    upright.PolarDecompose(a.translate, a.scale, a.rotate, a.secondRotate, a.secondScale);
    turned.PolarDecompose(b.translate, b.scale, b.rotate, b.secondRotate, b.secondScale);
    flipped.PolarDecompose(c.translate, c.scale, c.rotate, c.secondRotate, c.secondScale);

    Kernel::CPtr<TransformAnimationEffect> turn(new TransformAnimationEffect);
    EXPECT_FALSE(turn->SetTransforms(a.translate, a.scale, a.rotate, a.secondRotate, a.secondScale, c.translate,
                                     c.scale, c.rotate, c.secondRotate, c.secondScale));
    // Reading the transforms back shows that the refusal came before anything was stored: the
    // flipped end would have brought its own translation.
    PolarTransform start, end;
    turn->GetTransforms(start.translate, start.scale, start.rotate, start.secondRotate, start.secondScale,
                        end.translate, end.scale, end.rotate, end.secondRotate, end.secondScale);
    EXPECT_EQ(end.translate.GetDx(), 0.0) << "a refused flip stores nothing";

    ASSERT_TRUE(turn->SetTransforms(a.translate, a.scale, a.rotate, a.secondRotate, a.secondScale, b.translate,
                                    b.scale, b.rotate, b.secondRotate, b.secondScale));
    turn->Play();
    // The first step marks the start of the turn; the one 250 ms later is halfway, at 4500 of
    // 9000.
    turn->Step();
    g_now += 250;
    turn->Step();
    O2DLtGeneral halfway;
    turn->ComposeTransform(nullptr, halfway);
    // Only the angle is halfway. The translation is still the start's (20, 30) and not the
    // midpoint (50, 30) between both ends.
    const O2DLtGeneral expected = O2DLtScale(0.5) + O2DLtRotate(4500) + O2DLtTranslate(20, 30);
    // These six coefficients are the two rows of the matrix that scale, turn and move, so
    // comparing them covers the whole transform.
    for (auto coefficient : {&O2DLtBase::GetM11, &O2DLtBase::GetM12, &O2DLtBase::GetM13, &O2DLtBase::GetM21,
                             &O2DLtBase::GetM22, &O2DLtBase::GetM23})
        EXPECT_NEAR((halfway.*coefficient)(), (expected.*coefficient)(), 1e-9);
}

TEST_F(Animations, APulseReleasedInItsOwnTickOutlivesTheTick)
{
    // Two finished effects on one pulse, each the last reference of the other's owner list:
    // the first that leaves shrinks the pulse's list, the second releases the pulse itself.
    Owner first, second;
    Kernel::CPtr<Pulse> pulse(new Pulse);
    for (Owner* owner : {&first, &second}) {
        Kernel::CPtr<Badge> badge(new Badge);
        badge->SetPulse(pulse);
        owner->AddEffect(badge);
        badge->Play();
    }
    pulse->Start(40);
    // The handle is read while the test still has a pulse to ask.
    const HWND timer = pulse->GetTimerWindow()->m_hWnd;
    // From here the two badges alone keep the pulse alive, so it ends when the second one goes.
    pulse = nullptr;
    Tick(timer, 10000);
    // At 2000 ms both badges are past their 1500 ms and finish, but they leave their owners only
    // on the next tick, at 12040.
    Tick(timer, 12000);
    EXPECT_EQ(first.GetEffectCount(), 1);
    Tick(timer, 12040);
    EXPECT_EQ(first.GetEffectCount(), 0);
    EXPECT_EQ(second.GetEffectCount(), 0) << "every effect of the tick was pulsed";
    EXPECT_EQ(g_badgesDestroyed, 2);
    EXPECT_EQ(g_pulsesDestroyed, 1);
    EXPECT_FALSE(::IsWindow(timer));
}

TEST_F(Animations, OwnersHoldOneReferenceAnEffectAndFindThemByKind)
{
    Kernel::CPtr<Badge> badge(new Badge);
    Kernel::CPtr<TransformAnimationEffect> turn(new TransformAnimationEffect), other(new TransformAnimationEffect);
    {
        Owner owner;
        owner.AddEffect(turn);
        owner.AddEffect(badge);
        // Adding the same effect again changes nothing: four calls leave three effects, and the
        // owner still holds a single reference to this one.
        owner.AddEffect(turn);
        owner.AddEffect(other);
        EXPECT_EQ(owner.GetEffectCount(), 3);
        EXPECT_EQ(turn->GetRefCount(), 2);
        EXPECT_EQ(turn->GetOwnerCount(), 1);
        // The list starts with a badge to show that old contents are cleared and not added to.
        std::vector<AnimationEffect*> found{badge};
        // Do not read the return value as the number of matches: it is 3 here, while found ends up
        // with two effects.
        EXPECT_EQ(owner.GetEffectsOfKind(AnimationEffect::KindTransform, found), 3);
        EXPECT_EQ(found, (std::vector<AnimationEffect*>{turn, other}));
        int index = -1;
        EXPECT_TRUE(owner.FindEffect(badge, &index));
        EXPECT_EQ(index, 1);
        // Valid indexes are 0 to 2; one past the end and a negative index both give null.
        EXPECT_EQ(owner.GetEffectAt(3), nullptr);
        EXPECT_EQ(owner.GetEffectAt(-1), nullptr);
        // Both transform effects go in one call. The badge moves from index 1 to 0, and each side
        // lets go: the effect lists no owner and the owner's reference is returned.
        owner.RemoveEffectsOfKind(AnimationEffect::KindTransform);
        EXPECT_EQ(owner.GetEffectCount(), 1);
        EXPECT_EQ(owner.GetEffectAt(0), badge.GetPtr());
        EXPECT_EQ(turn->GetOwnerCount(), 0);
        EXPECT_EQ(turn->GetRefCount(), 1);
    }
    EXPECT_EQ(badge->GetRefCount(), 1) << "the owner let go of it";

    // Play on a running effect changes nothing; a second pulse takes the effect from the first.
    Owner owner;
    owner.AddEffect(badge);
    badge->Play();
    badge->Step();
    g_now += 401;
    badge->Step();
    // The badge is at 401 ms with alpha 187; had this call begun the effect again, it would be
    // back in its opening phase at 255.
    badge->Play();
    EXPECT_EQ(badge->GetAlpha(), 187);
    EXPECT_GT(owner.changed, 0);
    Kernel::CPtr<AnimationEffectPulse> one(new AnimationEffectPulse), two(new AnimationEffectPulse);
    badge->SetPulse(one);
    badge->SetPulse(two);
    EXPECT_EQ(one->GetEffectCount(), 0);
    // Only the test's own reference is left, so the effect gave up its hold on the first pulse
    // when it moved to the second.
    EXPECT_EQ(one->GetRefCount(), 1);
    EXPECT_EQ(two->GetEffectCount(), 1);
}

} // namespace
