// The brush renderer with a window of the test as its owner: batching and message 1297, the
// flush, undo steps per stroke, stopping and restarting, the requests' flags and clones, the
// blemish removal with its search step and cancel, and whole strokes over a photo in each
// retouch blend.
#include "RetouchFixture.h"
#include "outside/raster/SolidBrushBlend.h"
#include "src/base/StatusInfo.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"
#include "tests/src/imaging/BitmapTestSupport.h"

#include <cstdlib>

using namespace RetouchTest;

namespace {

// Carries all that a stroke needs: picture, brush, opacity and blend. The moves and the end that
// follow bring just a point, so they depend on this request having been rendered before them.
BeginStrokeBrushRendererRequest Begin(LtUserMemBitmap* working, Brush* brush, int opacity, int blendType, CPoint at)
{
    BeginStrokeBrushRendererRequest begin;
    BrushBlendMode mode;
    mode.SetBlendType(blendType);
    begin.SetStroke(working, brush, opacity, mode);
    begin.SetPoint(at);
    return begin;
}

// For the requests that need no more than a position, such as the moves and the end of a stroke.
template <class Request>
Request At(CPoint point)
{
    Request request;
    request.SetPoint(point);
    return request;
}

// Starts the owner's renderer and posts a blemish click on the photo.
void PostClick(OwnerWindow& owner, LtUserMemBitmap* photo, CPoint at, int radius)
{
    owner.renderer.Start(&owner);
    // A local object, gone when this function returns, while the rendering may happen later on the
    // renderer's thread.
    BlemishRemovalRendererRequest click;
    click.SetPoint(at);
    click.SetTarget(photo, radius);
    owner.renderer.Post(click);
}

// A timeout of zero asks for the state and returns at once.
bool IsSignalled(HANDLE event) { return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

TEST(BrushRendererRequest, FlagsNameEveryLevelOfTheClassAndClonesCarryTheValues)
{
    // Each class adds its own bit to those of its bases. All share 0x3; a mask position adds 0x80,
    // and the beginning of a mask stroke adds 0x100 to that, which makes 0x183. The end of a mask
    // stroke is 0x283 and lacks the 0x10 of an ordinary end, so code that looks for finished
    // strokes has to test for both.
    const struct {
        Kernel::CPtr<BrushRendererRequest> request;
        DWORD flags;
    } cases[] = {
        {new BeginStrokeBrushRendererRequest, 0x7},      {new EndStrokeBrushRendererRequest, 0x13},
        {new MoveToStrokeBrushRendererRequest, 0x23},    {new BlemishRemovalRendererRequest, 0x43},
        {new MaskStrokePosBrushRendererRequest, 0x83},   {new BeginMaskStrokeBrushRendererRequest, 0x183},
        {new EndMaskStrokeBrushRendererRequest, 0x283},  {new MoveToMaskStrokeBrushRendererRequest, 0x483},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->GetFlags(), c.flags);
        EXPECT_EQ(c.request->GetArea(), 1);
        // Cloned through the base pointer: equal flags show that the copy has the derived class
        // and was not cut down to the base.
        EXPECT_EQ(c.request->Clone()->GetFlags(), c.flags);
    }
    BlemishRemovalRendererRequest blemish;
    blemish.SetPoint(CPoint(7, 9));
    Kernel::CPtr<LtUserMemBitmap> working = BitmapTest::Filled(4, 4, {0, 0, 0, 255});
    blemish.SetTarget(working.GetPtr(), 12);
    Kernel::CPtr<BrushRendererRequest> clone = blemish.Clone();
    auto* copied = static_cast<BlemishRemovalRendererRequest*>(clone.GetPtr());
    EXPECT_EQ(copied->GetPoint(), CPoint(7, 9));
    EXPECT_EQ(copied->GetRadius(), 12);
}

TEST(BrushRendererRequest, BlemishSearchStepShrinksWithTheSpot)
{
    // The step does not simply grow with the radius: it rises to 75 at 250 and is back at 50 for
    // 500 and 900. Radius 0 still gives 1, so a search that advances by the step moves on.
    const int steps[][2] = {{0, 1}, {3, 1}, {4, 2}, {10, 5}, {50, 23}, {250, 75}, {500, 50}, {900, 50}};
    for (const auto& s : steps)
        EXPECT_EQ(BlemishRemovalRendererRequest::SearchStep(s[0]), s[1]) << "radius " << s[0];
}

TEST(BrushRenderer, PostedMovesAndAFlushRenderInOrderAndLeaveNoMessage)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Photo();
    Kernel::CPtr<Brush> brush = RoundBrush(9, 0xFFFFFF);
    // The same requests go through both ways of rendering, with the thread and without it, and
    // have to come back in the same order.
    for (const bool running : {false, true}) {
        OwnerWindow owner;
        ASSERT_TRUE(owner.renderer.Start(&owner));
        if (!running)
            owner.renderer.Stop(); // the owner stays; the window renders everything itself
        owner.renderer.Post(Begin(photo.GetPtr(), brush.GetPtr(), 127, BlendMode::kDodge, CPoint(10, 10)));
        const CPoint moves[] = {CPoint(20, 12), CPoint(30, 14), CPoint(40, 16)};
        for (const CPoint& p : moves)
            owner.renderer.Post(At<MoveToStrokeBrushRendererRequest>(p));
        // Returns when everything posted so far has been rendered and handed to the owner, so the
        // list can be examined without waiting for messages.
        owner.Flush();
        // The begin and the three moves.
        ASSERT_EQ(owner.handled.size(), 4u) << running;
        for (int i = 0; i < 3; ++i) {
            // Entry 0 is the begin, so move i is found at i + 1. The cast goes to the class the
            // stroke requests share for their position.
            auto* move = static_cast<StrokePosBrushRendererRequest*>(owner.handled[std::size_t(i) + 1].GetPtr());
            EXPECT_EQ(move->GetPoint(), moves[i]);
            EXPECT_FALSE(move->GetResultRect().IsRectEmpty());
        }
        if (!running) {
            // With the thread stopped, nothing can announce a batch later, so the window's queue
            // has to be empty at once.
            EXPECT_FALSE(owner.HasWaitingMessage());
        } else {
            // A batch the thread began while the flush ran may still announce itself; it finds the
            // list taken and changes nothing.
            ::Sleep(50);
            // The sleep lets a late announcement arrive, and this second flush lets the owner
            // handle it. Still 4 requests means that none was delivered twice.
            owner.Flush();
            EXPECT_EQ(owner.handled.size(), 4u);
        }
    }
}

TEST(BrushRenderer, AMessageAfterTheListWasTakenChangesNothing)
{
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    // Without the thread the request is rendered by the flush alone, so the number of messages
    // does not depend on timing.
    owner.renderer.Stop();
    owner.renderer.Post(At<EndStrokeBrushRendererRequest>(CPoint(3, 3)));
    owner.Flush();
    ASSERT_EQ(owner.handled.size(), 1u);
    ::PostMessage(owner.m_hWnd, WM_BRUSHRENDERED, 0, 0);
    // The message sent by hand now finds an empty list. The owner must accept that, because an
    // announcement and a flush can overlap.
    owner.Flush();
    EXPECT_EQ(owner.handled.size(), 1u);
    // Three messages were received, yet only one request was handled.
    EXPECT_EQ(owner.messages, 3);
}

TEST(BrushRenderer, AnEndWithoutABeginRecordsNoUndoStep)
{
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    // There is no begin, so no picture is bound. The request must still come back to the owner,
    // but with an empty result, no undo step and no context created for it.
    owner.renderer.Post(At<EndStrokeBrushRendererRequest>(CPoint(3, 3)));
    owner.Flush();
    ASSERT_EQ(owner.handled.size(), 1u);
    EXPECT_EQ(owner.handled[0]->GetFlags(), 0x13u);
    EXPECT_TRUE(owner.handled[0]->GetResultRect().IsRectEmpty());
    EXPECT_TRUE(owner.undo.empty());
    EXPECT_FALSE(owner.renderer.GetContext());
}

TEST(BrushRenderer, ALongStrokeReachesTheOwnerInBatches)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Photo();
    Kernel::CPtr<Brush> brush = RoundBrush(15, 0xFFFFFF);
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    owner.renderer.Post(Begin(photo.GetPtr(), brush.GetPtr(), 127, BlendMode::kDodge, CPoint(5, 5)));
    // The points run to the right and jump back every 100 moves while slowly going down, so the
    // stroke crosses itself.
    for (int i = 0; i < 200; ++i)
        owner.renderer.Post(At<MoveToStrokeBrushRendererRequest>(CPoint(5 + i % 100, 5 + i / 4)));
    owner.renderer.Post(At<EndStrokeBrushRendererRequest>(CPoint(60, 60)));
    owner.Flush();
    // One begin, 200 moves and one end. None may be merged or lost, even though they arrive in
    // batches.
    EXPECT_EQ(owner.handled.size(), 202u);
    // Fewer messages than requests proves the batching. The exact number depends on how the
    // threads are scheduled, so it is not checked.
    EXPECT_LT(owner.messages, 202);
    ASSERT_EQ(owner.undo.size(), 1u);
}

TEST(BrushRenderer, StoppingEmptiesTheQueueResetsTheEventsAndItStartsAgain)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Photo();
    Kernel::CPtr<Brush> brush = RoundBrush(9, 0xFFFFFF);
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    // Stopped on purpose: with no thread to take them, the three moves below stay in the queue.
    owner.renderer.Stop();
    for (int i = 0; i < 3; ++i)
        owner.renderer.Post(At<MoveToStrokeBrushRendererRequest>(CPoint(i, i)));
    // Post sets the event whether or not a thread is there to wait for it.
    EXPECT_TRUE(IsSignalled(owner.renderer.GetWorkEvent()));
    // The second stop has no thread to end, but it must still empty the queue and reset both
    // events.
    owner.renderer.Stop();
    EXPECT_EQ(owner.renderer.GetQueuedCount(), 0u);
    EXPECT_FALSE(IsSignalled(owner.renderer.GetWorkEvent()));
    // A quit event left set would end the next thread as soon as it looked at it.
    EXPECT_FALSE(IsSignalled(owner.renderer.GetQuitEvent()));

    ASSERT_TRUE(owner.renderer.Start(&owner));
    EXPECT_TRUE(owner.renderer.IsRunning());
    EXPECT_EQ(owner.renderer.GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    owner.renderer.Post(Begin(photo.GetPtr(), brush.GetPtr(), 127, BlendMode::kDodge, CPoint(10, 10)));
    owner.renderer.Post(At<EndStrokeBrushRendererRequest>(CPoint(20, 10)));
    owner.Flush();
    // Just the new begin and end: the three moves dropped by the stop must not come back after the
    // restart.
    EXPECT_EQ(owner.handled.size(), 2u);
    EXPECT_EQ(owner.undo.size(), 1u);
}

// Signals once the first progress report of a run arrives, from the renderer's thread.
class StartedSink : public FixPhotoProgressSink {
public:
    // Runs on the renderer's thread, so it does no more than set an event that the test's thread
    // waits for.
    void ShowProgress(const StatusInfo&) override { started.SetEvent(); }
    // Not set at first, and manual-reset: it stays set after the first report, so a wait that
    // begins later still succeeds and further reports change nothing.
    CEvent started{FALSE, TRUE};
};

// The sink is a member of the derived class and so is destroyed before the base's renderer. A test
// has to stop the renderer while the sink still exists.
class SinkOwner : public OwnerWindow {
public:
    FixPhotoProgressSink* GetProgressSink() override { return &sink; }
    StartedSink sink;
};

TEST(BrushRenderer, BlemishClickRepairsItsSquareAndRecordsIt)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Photo();
    // A dark spot on the photo.
    for (int y = 28; y <= 32; ++y)
        for (int x = 38; x <= 42; ++x)
            for (int c = 0; c < 3; ++c)
                photo->GetScanLine(y)[4 * x + c] = 0;
    // Cloned after the spot is painted, since this is the state that the undo snapshot must hold.
    const Kernel::CPtr<LtUserMemBitmap> spotted = photo->Clone();
    OwnerWindow owner;
    PostClick(owner, photo.GetPtr(), CPoint(40, 30), 4);
    owner.Flush();
    ASSERT_EQ(owner.handled.size(), 1u);
    // Radius 4 around (40, 30) covers columns 36 to 44 and rows 26 to 34. The right and bottom
    // edges of a CRect are exclusive, hence 45 and 35.
    const CRect square(36, 26, 45, 35);
    EXPECT_EQ(owner.handled[0]->GetResultRect(), square);
    ASSERT_EQ(owner.undo.size(), 1u);
    EXPECT_EQ(owner.undo[0].rect, square);
    EXPECT_EQ(BitmapTest::SameAs(owner.undo[0].snapshot.GetPtr(), spotted.GetPtr()), "");
    EXPECT_FALSE(SameBytes(photo.GetPtr(), spotted.GetPtr())) << "the spot is repaired";
    // Inside the square a pixel is compared with itself and passes; outside it has to equal the
    // spotted photo. The check is therefore about the surroundings alone, and the one above about
    // the repair.
    EXPECT_EQ(BitmapTest::FirstDifference(photo.GetPtr(),
                                          [&](int x, int y) {
                                              return square.PtInRect(CPoint(x, y)) ? BitmapTest::Pixel(photo.GetPtr(), x, y)
                                                                                   : BitmapTest::Pixel(spotted.GetPtr(), x, y);
                                          }),
              "");
}

TEST(BrushRenderer, StoppingDuringABlemishRemovalCancelsItAndLeavesThePhotoWhole)
{
    // A large photo and a small spot: the search takes a step of 2 pixels over the whole photo.
    Kernel::CPtr<LtUserMemBitmap> photo = BitmapTest::Make(3000, 2400, 32, [](int x, int y, BYTE* p) {
        p[0] = BYTE((x * 7 + y * 3) % 251), p[1] = BYTE((x * x + y) % 253), p[2] = BYTE((y * y + x) % 241), p[3] = 255;
    });
    const Kernel::CPtr<LtUserMemBitmap> before = photo->Clone();
    SinkOwner owner;
    PostClick(owner, photo.GetPtr(), CPoint(1500, 1200), 4);
    // Makes sure that the removal is under way. A stop before that could just drop the queued
    // click and would not test the cancel. The limit of 10 seconds turns a missing report into a
    // failure instead of a hang.
    ASSERT_EQ(::WaitForSingleObject(owner.sink.started.m_hObject, 10000), WAIT_OBJECT_0);
    owner.renderer.Stop();
    owner.Flush();
    // A cancelled request is still handed back, and its empty rectangle tells the owner that there
    // is nothing to repaint or record.
    ASSERT_EQ(owner.handled.size(), 1u);
    EXPECT_TRUE(owner.handled[0]->GetResultRect().IsRectEmpty());
    EXPECT_TRUE(owner.undo.empty());
    EXPECT_TRUE(SameBytes(photo.GetPtr(), before.GetPtr()));
}

// A whole stroke over the photo in one blend type; returns the photo before it.
struct StrokeResult {
    Kernel::CPtr<LtUserMemBitmap> before, after;
    // Comes from the undo step, and stays empty if none was recorded.
    CRect dirty;
    int changed = 0;
};

StrokeResult Stroke(int blendType, COLORREF colour)
{
    StrokeResult result;
    result.after = Photo();
    // The renderer paints straight into the photo, so the state for the comparison has to be
    // copied first.
    result.before = result.after->Clone();
    Kernel::CPtr<Brush> brush = RoundBrush(15, colour);
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    owner.renderer.Post(Begin(result.after.GetPtr(), brush.GetPtr(), 200, blendType, CPoint(20, 20)));
    owner.renderer.Post(At<MoveToStrokeBrushRendererRequest>(CPoint(40, 25)));
    owner.renderer.Post(At<MoveToStrokeBrushRendererRequest>(CPoint(60, 35)));
    owner.renderer.Post(At<EndStrokeBrushRendererRequest>(CPoint(70, 40)));
    owner.Flush();
    EXPECT_EQ(owner.undo.size(), 1u);
    // The EXPECT above does not end the function, so without this test a missing step would lead
    // to reading an empty list.
    if (!owner.undo.empty()) {
        result.dirty = owner.undo[0].rect;
        EXPECT_EQ(BitmapTest::SameAs(owner.undo[0].snapshot.GetPtr(), result.before.GetPtr()), "");
    }
    for (int y = 0; y < result.after->GetHeight(); ++y)
        for (int x = 0; x < result.after->GetWidth(); ++x) {
            // Compares all four bytes, so a change of alpha alone counts too.
            const bool same = std::memcmp(result.after->GetScanLine(y) + 4 * x, result.before->GetScanLine(y) + 4 * x, 4) == 0;
            if (!same) {
                ++result.changed;
                EXPECT_TRUE(result.dirty.PtInRect(CPoint(x, y))) << x << ", " << y << " outside the dirty rectangle";
            }
        }
    // A minimum of changed pixels keeps the callers' checks from passing on a photo that was not
    // painted at all.
    EXPECT_GT(result.changed, 200);
    return result;
}

TEST(BrushRenderer, WholeStrokesLightenTanAndCorrectOnlyInsideTheirRectangle)
{
    const StrokeResult dodge = Stroke(BlendMode::kDodge, 0xFFFFFF);
    // Checks each channel by itself: none may get darker, but an equal value is allowed, as at the
    // rim of the brush or where the photo is already white.
    for (int y = dodge.dirty.top; y < dodge.dirty.bottom; ++y)
        for (int x = dodge.dirty.left; x < dodge.dirty.right; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_GE(Channel(dodge.after.GetPtr(), x, y, c), Channel(dodge.before.GetPtr(), x, y, c));

    // Sun tan with red 110, green 80, blue 41; dark circles towards a light skin colour.
    const struct {
        int type;
        COLORREF colour;
    } towards[] = {{BlendMode::kSunTan, 0x29506E}, {BlendMode::kColourCorrection, 0x90B4E0}};
    for (const auto& t : towards) {
        const StrokeResult tinted = Stroke(t.type, t.colour);
        // Takes the COLORREF apart into the bitmap's order of blue, green, red: 0x29506E gives 41,
        // 80, 110.
        const int layer[3] = {int((t.colour >> 16) & 0xFF), int((t.colour >> 8) & 0xFF), int(t.colour & 0xFF)};
        long closer = 0;
        for (int y = tinted.dirty.top; y < tinted.dirty.bottom; ++y)
            for (int x = tinted.dirty.left; x < tinted.dirty.right; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int was = std::abs(Channel(tinted.before.GetPtr(), x, y, c) - layer[c]);
                    const int now = std::abs(Channel(tinted.after.GetPtr(), x, y, c) - layer[c]);
                    // Each channel may only move towards the brush colour or stay. Overshooting is
                    // allowed as long as the distance does not grow.
                    ASSERT_LE(now, was) << "type " << t.type << " at " << x << ", " << y;
                    closer += was - now;
                }
        // The loop would also accept a photo that did not change, so the summed approach has to be
        // substantial.
        EXPECT_GT(closer, 1000) << "type " << t.type;
    }
}

TEST(BrushRenderer, AMaskStrokeMixesInTheBlurredCopy)
{
    Kernel::CPtr<LtUserMemBitmap> photo = Photo();
    const Kernel::CPtr<LtUserMemBitmap> before = photo->Clone();
    // A flat grey in place of a real blur: whatever the coverage, the mix lies between the photo's
    // value and 128, which makes the result easy to check.
    const Kernel::CPtr<LtUserMemBitmap> blurred = BitmapTest::Filled(photo->GetWidth(), photo->GetHeight(), {128, 128, 128, 255});
    Kernel::CPtr<Brush> brush = RoundBrush(15, 0xFFFFFF);
    OwnerWindow owner;
    owner.renderer.Start(&owner);
    BeginMaskStrokeBrushRendererRequest begin;
    begin.SetStroke(photo.GetPtr(), brush.GetPtr());
    begin.SetMaskSource(blurred.GetPtr());
    begin.SetPoint(CPoint(30, 30));
    owner.renderer.Post(begin);
    MoveToMaskStrokeBrushRendererRequest move;
    // Unlike the moves of an ordinary stroke, each mask request brings the blurred picture along
    // with its point.
    move.SetMaskSource(blurred.GetPtr());
    move.SetPoint(CPoint(50, 30));
    owner.renderer.Post(move);
    EndMaskStrokeBrushRendererRequest end;
    end.SetMaskSource(blurred.GetPtr());
    end.SetPoint(CPoint(50, 31));
    owner.renderer.Post(end);
    owner.Flush();
    ASSERT_EQ(owner.undo.size(), 1u);
    EXPECT_EQ(owner.handled.back()->GetFlags(), 0x283u);
    // At the stroke's middle the brush covers fully: the blurred grey; elsewhere between the two.
    EXPECT_EQ(BitmapTest::Pixel(photo.GetPtr(), 40, 30), "(128, 128, 128, 255)");
    for (int y = 0; y < photo->GetHeight(); ++y)
        for (int x = 0; x < photo->GetWidth(); ++x)
            for (int c = 0; c < 3; ++c) {
                const int was = Channel(before.GetPtr(), x, y, c), now = Channel(photo.GetPtr(), x, y, c);
                // A channel of 200 that is half covered becomes about 164, so its distance to 128
                // falls from 72 to 36. Without coverage the two distances are equal.
                ASSERT_LE(std::abs(now - 128), std::abs(was - 128)) << x << ", " << y;
            }
}

} // namespace
