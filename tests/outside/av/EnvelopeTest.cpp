/*
 * Tests a keyframe envelope, using spin parameters as its values because a single number, the
 * revolutions, is enough to tell which key or mix of keys an answer came from. Keys are added at
 * millisecond positions and then read back through GetValue, after a reversal of time, a round
 * trip through an archive, or a simplification. Two further tests feed in damaged records and a
 * hand-written record of an older key version.
 */
#include "outside/av/Envelope.h"

#include "tests/support/RecordArchive.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvelAV;
using Envelope = CParamsEnvelope<CCompositorParams, CCompositorOp>;

Kernel::CPtr<Compositors::CSpinParams> Spin(double revolutions)
{
    Kernel::CPtr<Compositors::CSpinParams> spin(new Compositors::CSpinParams);
    spin->SetRevolutions(revolutions);
    return spin;
}

// Gives -1 for null or for parameters of another type. The tests set no negative revolutions, so
// -1 cannot pass for a real value.
double Revolutions(const Kernel::CPtr<CCompositorParams>& value)
{
    const auto* spin = dynamic_cast<const Compositors::CSpinParams*>(value.GetPtr());
    return spin ? spin->GetRevolutions() : -1.0;
}

// The default tween type, 2, blends towards the next key once the envelope interpolates; 1 holds
// the key's value, and 0 jumps to the next one at once.
Envelope::Key KeyAt(LONGLONG ms, double revolutions, int tween = 2)
{
    Envelope::Key key;
    key.Position = CTBase::FromMilliseconds(ms);
    // The temporary pointer ends with this statement, so the object lives on only through the
    // reference that Value_ takes here.
    key.Value_ = Spin(revolutions).GetPtr();
    key.TweenType = tween;
    return key;
}

TEST(EnvelopeTest, ValuesAtTheEdgesOfTheKeys)
{
    const struct {
        const char* name;
        std::vector<Envelope::Key> keys;
        bool interpolate;
        LONGLONG at;
        double expected;
    } cases[] = {
        {"no keys: the base value", {}, false, 5, 9.0},
        {"step between keys", {KeyAt(0, 1), KeyAt(10, 3)}, false, 5, 1.0},
        {"tween half way", {KeyAt(0, 1), KeyAt(10, 3)}, true, 5, 2.0},
        {"tween type 1 holds", {KeyAt(0, 1, 1), KeyAt(10, 3)}, true, 5, 1.0},
        {"before one key", {KeyAt(10, 4)}, true, 3, 4.0},
        {"after one key", {KeyAt(10, 4)}, true, 20, 4.0},
        {"same position: the first", {KeyAt(0, 5), KeyAt(0, 6)}, false, 3, 5.0},
    };
    for (const auto& c : cases) {
        Envelope envelope(Spin(9).GetPtr());
        // Half way from 1 to 3 gives 2 with interpolation and 1 without. Outside the keys the
        // nearest one answers, and the base value of 9 shows only when there are no keys.
        envelope.SetInterpolate(c.interpolate);
        for (const auto& key : c.keys)
            envelope.AddKey(key);
        const Kernel::CPtr<CCompositorParams> value = envelope.GetValue(CTBase::FromMilliseconds(c.at));
        EXPECT_DOUBLE_EQ(Revolutions(value), c.expected) << c.name;
        // Even an unblended answer must be a separate object from the base value, so changing it
        // leaves the envelope's base alone.
        EXPECT_NE(value.GetPtr(), envelope.GetBaseValue()) << c.name << ": a new object";
    }
    Envelope empty(Spin(9).GetPtr());
    Kernel::CPtr<CCompositorParams> constant;
    EXPECT_EQ(empty.GetKeyCount(), 0);
    // With no keys the whole span is constant, and the third argument receives the base value.
    EXPECT_TRUE(empty.IsConstantOver(CTPos(), CTBase::FromMilliseconds(100), constant));
    EXPECT_DOUBLE_EQ(Revolutions(constant), 9.0);
}

TEST(EnvelopeTest, ReversedTimeReversesTheKeysAndShiftsTheirTweenTypes)
{
    Envelope envelope(Spin(0).GetPtr());
    envelope.AddKey(KeyAt(0, 1, 1));
    envelope.AddKey(KeyAt(10, 2, 0));
    envelope.AddKey(KeyAt(20, 3, 2));
    envelope.TransformTime(CTimeXForm(-1.0, CTPos()));
    ASSERT_EQ(envelope.GetKeyCount(), 3);
    // The keys go to 0, -10 and -20, and index 0 still answers 0: an index is not a rank in time
    // after a reversal.
    EXPECT_EQ(envelope.GetKeyPosition(0).GetMilliseconds(), 0);
    EXPECT_EQ(envelope.GetKeyPosition(2).GetMilliseconds(), -20);
    envelope.SetInterpolate(true);
    // The segment from -20 to -10 is the old one from 10 to 20, tween type 0 (jump at once).
    EXPECT_DOUBLE_EQ(Revolutions(envelope.GetValue(CTBase::FromMilliseconds(-15))), 2.0);
    // From -10 to 0 the old segment 0 to 10 holds its first value (type 1), now the key at -10.
    EXPECT_DOUBLE_EQ(Revolutions(envelope.GetValue(CTBase::FromMilliseconds(-5))), 2.0);
}

TEST(EnvelopeTest, StoresAndLoadsKeysAndRefusesNewerVersions)
{
    Envelope envelope(Spin(9).GetPtr());
    envelope.AddKey(KeyAt(0, 1));
    envelope.AddKey(KeyAt(10, 3));
    const RecordArchive::Bytes bytes = RecordArchive::Store([&](CArchive& ar) { envelope.Serialize(ar); });
    // Starts without a base value, so the 9 that CreateDefaultValue yields below can only have
    // come from the archive.
    Envelope read(nullptr);
    RecordArchive::Load(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetKeyCount(), 2);
    EXPECT_EQ(read.GetKeyPosition(1).GetMilliseconds(), 10);
    EXPECT_DOUBLE_EQ(Revolutions(read.GetValue(CTBase::FromMilliseconds(20))), 3.0);
    EXPECT_DOUBLE_EQ(Revolutions(read.CreateDefaultValue()), 9.0);

    const struct {
        const char* name;
        std::size_t at;
        int value;
        int cause;
    } damaged[] = {
        {"envelope version 11", 0, 11, CArchiveException::badSchema},
        {"key count beyond the record", 4 + 1 + 4 + 8 + 4, 0x7FFFFFFF, CArchiveException::endOfFile},
    };
    for (const auto& d : damaged) {
        RecordArchive::Bytes changed = bytes;
        // Overwrites four bytes, lowest first: 0x7FFFFFFF becomes FF FF FF 7F.
        for (int i = 0; i < 4; ++i)
            changed[d.at + i] = static_cast<BYTE>((d.value >> (8 * i)) & 0xFF);
        Envelope target(nullptr);
        try {
            RecordArchive::Load(changed, [&](CArchive& ar) { target.Serialize(ar); });
            ADD_FAILURE() << d.name << " loaded";
        } catch (CArchiveException* error) {
            // The cause separates a version that is too new from a record that runs out of bytes.
            // Archive exceptions are thrown as pointers, and Delete releases them.
            EXPECT_EQ(error->m_cause, d.cause) << d.name;
            error->Delete();
        }
    }
}

TEST(EnvelopeTest, KeyOfVersionTwoReadsItsOptionFromOneByteAndIsFlagged)
{
    const RecordArchive::Bytes bytes = RecordArchive::Store([](CArchive& ar) {
        // The operand types fix the layout: a plain 2 takes four bytes, while BYTE(3) takes one.
        // The leading 2 is the version, and the closing byte must arrive in KeyOption.
        ar << 2 << 1 << CTBase::FromMilliseconds(7) << BYTE(0) << 1 << 2.5 << BYTE(3);
    });
    Envelope::Key key;
    RecordArchive::Load(bytes, [&](CArchive& ar) { key.Serialize(ar); });
    EXPECT_EQ(key.Position.GetMilliseconds(), 7);
    EXPECT_EQ(key.TweenType, 1);
    EXPECT_DOUBLE_EQ(key.KeyReal, 2.5);
    EXPECT_EQ(key.KeyOption, 3);
    EXPECT_TRUE(key.KeyFlag);
}

TEST(EnvelopeTest, SimplifyCollapsesKeysOfOneObject)
{
    Envelope envelope(Spin(0).GetPtr());
    Envelope::Key key = KeyAt(5, 2);
    envelope.AddKey(key);
    Envelope copy(nullptr);
    copy.CopyFrom(envelope);
    // Compared before Simplify, which changes the copy.
    EXPECT_TRUE(copy.IsEqual(envelope));
    copy.Simplify();
    EXPECT_EQ(copy.GetKeyCount(), 1);
    // A lone key gives the same value at every time, so it can move from 5 to 0 without changing
    // any answer.
    EXPECT_EQ(copy.GetKeyPosition(0).GetMilliseconds(), 0);
}

} // namespace
