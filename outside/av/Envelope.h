/*
 * Keeps the keys in the order they were added and answers queries from a second list, sorted by
 * position, which Index() rebuilds once a change has marked it stale. GetValue tries an absolute
 * value first; failing that, Evaluate picks two keys and a factor, and the result is a clone of
 * one value or a mix of both. CParamsEnvelope supplies the copying and mixing through the
 * parameter's own Clone, TweenParams and TweenAbsolute. Code that changes the keys must mark the
 * index stale, or later queries still see the old ones. Envelope, key list and key each store a
 * version number, and loading refuses a newer one.
 */
#pragma once
// Keyframe envelopes: a parameter that changes over the timeline, given by keys (a position and
// a parameter object each) and tweened between neighbouring keys. CParamsEnvelope is the one
// made for placements (CMotionParams) and transitions (CCompositorParams); without keys it
// gives its base value everywhere.
#include "outside/av/Compositors.h"
#include "outside/av/Params.h"
#include "outside/av/TimeXForm.h"
#include "outside/av/Tween.h"
#include "outside/kernel/RefCount.h"
#include "platform/archive/Archive.h"
#include "platform/archive/PtrMapsSession.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace OrvelAV {

template <class Time, class Value>
class C1DFunction {
public:
    virtual ~C1DFunction() = default;
};

class CPersist {
public:
    virtual ~CPersist() = default;
    // Stores nothing unless overridden. CTweenEnvelope does not override it but offers
    // SerializeKeys, which CParamsEnvelope calls from its own override.
    virtual void Serialize(CArchive&) {}
};

template <class Value>
class CEnvelope : public C1DFunction<CTPos, Value>, public CPersist {};

// A counted parameter pointer goes through the parameter class's own archive operators.
template <class T>
void StoreValue(CArchive& ar, const Kernel::CPtr<T>& value)
{
    // The cast to a const pointer selects the operator declared for the parameter class, such as
    // the one taking a const CCompositorParams*.
    ar << static_cast<const T*>(value.GetPtr());
}

template <class T>
void LoadValue(CArchive& ar, Kernel::CPtr<T>& value)
{
    // The archive operator fills a raw pointer, which is then assigned to the counted one;
    // starting from null gives that assignment a defined value.
    T* read = nullptr;
    ar >> read;
    value = read;
}

// The inner part of a key's record. Its version 1 is separate from the version 4 that C1DKeyVal
// writes in front of it, so either layout can change without the other.
template <class Time, class Value>
class C1DParamVal {
public:
    virtual ~C1DParamVal() = default;
    virtual void Serialize(CArchive& ar)
    {
        constexpr int kVersion = 1;
        int version = kVersion;
        if (ar.IsStoring()) {
            ar << version << static_cast<const CTBase&>(Position);
            StoreValue(ar, Value_);
            return;
        }
        ar >> version;
        // Checked before the position and value are read, because the layout of a newer record is
        // not known here.
        if (version > kVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ar >> static_cast<CTBase&>(Position);
        LoadValue(ar, Value_);
    }

    Time Position;
    Value Value_;
};

template <class Value>
class C1DKeyVal : public C1DParamVal<CTPos, Value> {
public:
    static constexpr int kVersion = 4;

    // Values are compared by pointer, so two keys holding separate objects with the same contents
    // differ. The real number is allowed a difference of 1e-6.
    bool operator==(const C1DKeyVal& other) const
    {
        return this->Position == other.Position && this->Value_.GetPtr() == other.Value_.GetPtr() &&
               TweenType == other.TweenType && KeyOption == other.KeyOption && KeyFlag == other.KeyFlag &&
               std::fabs(KeyReal - other.KeyReal) <= 1e-6;
    }

    // The fields must be written and read in the same order: the key's version, the inner record
    // with its own version, then the tween type and the later additions. A new field goes at the
    // end under a higher version, with a branch that gives older records a value.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << kVersion;
            C1DParamVal<CTPos, Value>::Serialize(ar);
            ar << TweenType << KeyReal << KeyOption << BYTE(KeyFlag ? 1 : 0);
            return;
        }
        int version = 0;
        ar >> version;
        if (version > kVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        C1DParamVal<CTPos, Value>::Serialize(ar);
        ar >> TweenType;
        if (version >= 2) {
            ar >> KeyReal;
            // Versions 2 and 3 hold the option in one byte, version 4 in an int; reading the wrong
            // width would shift everything that follows in the archive.
            if (version < 4) {
                BYTE option = 0;
                ar >> option;
                KeyOption = option;
            } else {
                ar >> KeyOption;
            }
        }
        if (version >= 3) {
            BYTE flag = 0;
            ar >> flag;
            KeyFlag = flag != 0;
        } else {
            // Records of versions 1 and 2 carry no flag and load as true, whereas a key made in
            // code starts with false.
            KeyFlag = true;
        }
    }

    // Applies to the segment that begins at this key: Evaluate takes the type from the earlier key
    // of a pair.
    int TweenType = 2;
    double KeyReal = 0.0;
    int KeyOption = 0;
    bool KeyFlag = false;
};

// Declared without a body, so just the specialisation below, a raw parameter pointer paired with
// its counted pointer, can be used.
template <class Pointer, class Value>
class CTweenEnvelope;

// The keys and their tweening; T is the parameter class.
template <class T>
class CTweenEnvelope<T*, Kernel::CPtr<T>> : public CEnvelope<T*> {
public:
    using Key = C1DKeyVal<Kernel::CPtr<T>>;
    using Value = Kernel::CPtr<T>;
    static constexpr int kVersion = 10;

    ~CTweenEnvelope() override = default;

    // The value at a time, as a new object.
    virtual Value GetValue(const CTPos& time) const
    {
        // An absolute value, when the envelope has one, wins over the keys and ends the search
        // here.
        if (Value absolute = GetAbsoluteValue(time))
            return absolute;
        Value earlier, later;
        const double factor = Evaluate(time, earlier, later);
        // Close to either end the stored value is cloned instead of mixed. The tolerance comes
        // before the range test, so a factor of -0.0000005 from rounding still gives the earlier
        // value and not the default.
        if (std::fabs(factor) <= 1e-6)
            return CloneValue(earlier.GetPtr());
        if (std::fabs(factor - 1.0) <= 1e-6)
            return CloneValue(later.GetPtr());
        // The -1 that Evaluate returns without keys ends up here, as does a tween function's
        // result outside 0 to 1.
        if (factor < 0.0 || factor > 1.0)
            return CreateDefaultValue();
        return TweenValues(factor, earlier.GetPtr(), later.GetPtr());
    }
    virtual std::unique_ptr<CTweenEnvelope> Clone() const = 0;
    // Builds the new keys from the sorted index, so a key hidden by another at the same position
    // is dropped for good. The values are not cloned: the retimed keys point to the same objects.
    virtual void TransformTime(const CTimeXForm& transform)
    {
        const std::vector<Key>& index = Index();
        std::vector<Key> keys;
        for (std::size_t i = 0; i < index.size(); ++i)
            keys.push_back(Retimed(index, i, transform));
        m_keys.swap(keys);
        m_indexValid = false;
    }
    // Takes the keys inside the range and the neighbour on each side, so that the segments cut by
    // its ends can still be tweened. With keys at 0, 5, 10 and 15 s, the range 6 to 9 s keeps
    // those at 5 and 10 s. Positions go through the transform, while from and to are in the old
    // time.
    virtual std::unique_ptr<CTweenEnvelope> ExtractRange(const CTimeXForm& transform, const CTPos& from,
                                                         const CTPos& to) const
    {
        std::unique_ptr<CTweenEnvelope> result = CreateEmpty();
        const std::vector<Key>& index = Index();
        if (index.empty())
            return result;
        const std::size_t first = LastAtOrBefore(from).value_or(0);
        const std::size_t after = FirstAfter(to);
        const std::size_t last = after < index.size() ? after : index.size() - 1;
        for (std::size_t i = first; i <= last; ++i) {
            const Key retimed = Retimed(index, i, transform);
            // Just the position, value and tween type are carried over; the other fields keep a
            // new key's defaults. AddKey clones the value, so the result does not share it with
            // this envelope.
            Key added;
            added.Position = retimed.Position;
            added.Value_ = retimed.Value_;
            added.TweenType = retimed.TweenType;
            result->AddKey(added);
        }
        return result;
    }
    // Compares the value pointers of the keys that matter for the range, so equal contents in
    // separate objects count as a change. On FALSE, value is left untouched.
    virtual BOOL IsConstantOver(const CTPos& from, const CTPos& to, Value& value) const
    {
        const std::vector<Key>& index = Index();
        if (index.empty()) {
            value = CreateDefaultValue();
            return TRUE;
        }
        std::size_t first = 0;
        // A key of type 0 at the left end is skipped and the comparison starts with the key after
        // it.
        if (const auto before = LastAtOrBefore(from))
            first = index[*before].TweenType == 0 ? *before + 1 : *before;
        std::size_t last = LastAtOrBefore(to).value_or(0);
        // The segment under the right end also depends on its later key, unless it begins with
        // type 1.
        if (index[last].TweenType != 1 && last + 1 < index.size())
            ++last;
        // A left end past the last key, which jumps: nothing follows it, so its value holds.
        if (first >= index.size()) {
            value = CloneValue(index.back().Value_.GetPtr());
            return TRUE;
        }
        for (std::size_t i = first; i <= last && i < index.size(); ++i)
            if (index[i].Value_.GetPtr() != index[first].Value_.GetPtr())
                return FALSE;
        value = CloneValue(index[first].Value_.GetPtr());
        return TRUE;
    }
    // Reduces the envelope to one key when the keys share one value object; a single differing
    // pointer leaves it unchanged.
    virtual void Simplify()
    {
        if (m_keys.empty())
            return;
        for (const Key& key : m_keys)
            if (key.Value_.GetPtr() != m_keys.front().Value_.GetPtr())
                return;
        // Evaluate chooses a lone key whatever the time, so its position can be reset without
        // changing the result.
        m_keys.resize(1);
        m_keys.front().Position = CTPos();
        m_keys.front().TweenType = 1;
        m_indexValid = false;
    }
    virtual int GetKeyCount() const { return static_cast<int>(m_keys.size()); }
    // Counts in the order the keys were added, not by position; an index out of range gives a
    // default position.
    virtual CTPos GetKeyPosition(int index) const
    {
        return index >= 0 && index < GetKeyCount() ? m_keys[static_cast<std::size_t>(index)].Position : CTPos();
    }
    virtual std::unique_ptr<CTweenEnvelope> CreateEmpty() const = 0;
    // Copies the counted pointers, so both envelopes then refer to the same value objects. The
    // copy constructor of CParamsEnvelope clones them afterwards.
    virtual CTweenEnvelope& CopyFrom(const CTweenEnvelope& other)
    {
        m_interpolate = other.m_interpolate;
        m_keys = other.m_keys;
        m_keyIndex = other.m_keyIndex;
        m_indexValid = other.m_indexValid;
        return *this;
    }
    // Compares the keys in the order they were added, so the same keys added in another order are
    // not equal.
    virtual BOOL IsEqual(const CTweenEnvelope& other) const
    {
        return m_interpolate == other.m_interpolate && m_keys == other.m_keys;
    }
    virtual Value CreateDefaultValue() const = 0;
    // The tween factor at a time and the two values it mixes; −1 without keys.
    virtual double Evaluate(const CTPos& time, Value& earlier, Value& later) const
    {
        earlier = nullptr;
        later = nullptr;
        const std::vector<Key>& index = Index();
        if (index.empty())
            return -1.0;
        const std::size_t after = FirstAfter(time);
        const bool single = index.size() == 1 || !m_interpolate;
        std::size_t from = 0, to = 0;
        // A time before the first key uses the first two keys, and one after the last key the last
        // two, so the normalised time falls below 0 or above 1. A lone key, or an envelope without
        // interpolation, gives the nearest key's value instead.
        if (after == 0) {
            if (single) {
                later = index.front().Value_;
                return 1.0;
            }
            from = 0;
            to = 1;
        } else if (after == index.size()) {
            if (single) {
                earlier = index.back().Value_;
                return 0.0;
            }
            from = index.size() - 2;
            to = index.size() - 1;
        } else {
            from = after - 1;
            to = after;
        }
        earlier = index[from].Value_;
        later = index[to].Value_;
        // Without interpolation the envelope is a step function: the earlier key holds.
        if (!m_interpolate)
            return 0.0;
        return EvaluateFunction(index[from].TweenType, NormalisedTime(index[from], index[to], time));
    }
    virtual Value TweenValues(double factor, const T* first, const T* second) const = 0;
    virtual Value GetAbsoluteValue(const CTPos&) const { return nullptr; }
    // Mixes two given keys directly, without consulting the index or the interpolation setting.
    virtual Value TweenKeys(const Key& first, const Key& second, const CTPos& time) const
    {
        return TweenValues(EvaluateFunction(first.TweenType, NormalisedTime(first, second, time)),
                           first.Value_.GetPtr(), second.Value_.GetPtr());
    }
    virtual Value CloneValue(const T* value) const = 0;

    // Appends a copy of the key whose value is a clone.
    void AddKey(const Key& key)
    {
        Key copy = key;
        copy.Value_ = CloneValue(key.Value_.GetPtr());
        m_keys.push_back(copy);
        m_indexValid = false;
    }
    void SetInterpolate(bool interpolate) { m_interpolate = interpolate; }
    bool GetInterpolate() const { return m_interpolate; }

protected:
    CTweenEnvelope() = default;
    CTweenEnvelope(const CTweenEnvelope& other) : CEnvelope<T*>() { CopyFrom(other); }

    std::vector<Key>& Keys() { return m_keys; }
    void MarkIndexStale() { m_indexValid = false; }

    // The keys, one record a key; Interpolate is not stored. Each key is read before the next
    // is made, so a count larger than the archive ends in its end-of-file exception.
    void SerializeKeys(CArchive& ar)
    {
        Persist::CPtrMapsSession session(ar);
        int version = kVersion;
        if (ar.IsStoring()) {
            ar << version << static_cast<int>(m_keys.size());
            for (Key& key : m_keys)
                key.Serialize(ar);
            return;
        }
        ar >> version;
        if (version > kVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        int count = 0;
        ar >> count;
        // Read into a separate list and swapped in at the end, so an exception halfway leaves the
        // present keys as they were. A count of zero or less gives an empty list.
        std::vector<Key> keys;
        for (int i = 0; i < count; ++i) {
            Key key;
            key.Value_ = CreateDefaultValue();
            key.Serialize(ar);
            keys.push_back(key);
        }
        m_keys.swap(keys);
        m_indexValid = false;
    }

    // Const queries may rebuild the list here, so threads sharing an envelope need a lock even for
    // reading. The returned reference shows different contents after the next rebuild.
    const std::vector<Key>& Index() const
    {
        if (!m_indexValid) {
            std::vector<Key> index = m_keys;
            // The sort must be stable: unique keeps the first key of a position, which is then the
            // one added first. Keys added at 3, 1 and 1 s give an index of two, the earlier of the
            // pair at 1 s and the one at 3 s.
            std::stable_sort(index.begin(), index.end(),
                             [](const Key& a, const Key& b) { return a.Position < b.Position; });
            index.erase(std::unique(index.begin(), index.end(),
                                    [](const Key& a, const Key& b) { return a.Position == b.Position; }),
                        index.end());
            m_keyIndex.swap(index);
            m_indexValid = true;
        }
        return m_keyIndex;
    }

private:
    // With keys at 2 and 6 s, a time of 3 s gives 0.25 and one of 7 s gives 1.25. A span of zero
    // gives 0 instead of a division by zero.
    static double NormalisedTime(const Key& earlier, const Key& later, const CTPos& time)
    {
        const double span = later.Position.GetSeconds() - earlier.Position.GetSeconds();
        return span == 0.0 ? 0.0 : (time.GetSeconds() - earlier.Position.GetSeconds()) / span;
    }
    // The number of index keys at or before the time, which is also the place of the first later
    // key; it equals the index size when none is later.
    std::size_t FirstAfter(const CTPos& time) const
    {
        const std::vector<Key>& index = Index();
        return static_cast<std::size_t>(
            std::upper_bound(index.begin(), index.end(), time,
                             [](const CTPos& t, const Key& key) { return t < key.Position; }) -
            index.begin());
    }
    std::optional<std::size_t> LastAtOrBefore(const CTPos& time) const
    {
        const std::size_t after = FirstAfter(time);
        return after == 0 ? std::nullopt : std::optional<std::size_t>(after - 1);
    }
    // Key i of the index through the transform; time reversed, it takes the tween type of the
    // key before it, whose segment now follows it.
    static Key Retimed(const std::vector<Key>& index, std::size_t i, const CTimeXForm& transform)
    {
        Key key = index[i];
        key.Position = transform.ApplyTo(index[i].Position, 0);
        // For three keys with types A, B and C, the segment between the first two has type A.
        // Reversed, it begins at the second key, which therefore takes A, and the third takes B.
        // The first key has none before it and gets 2, the type of a new key.
        if (transform.ReversesTime())
            key.TweenType = i == 0 ? 2 : index[i - 1].TweenType;
        return key;
    }

    bool m_interpolate = false;
    std::vector<Key> m_keys;
    mutable std::vector<Key> m_keyIndex;
    // True from the start, because an empty index matches an empty key list.
    mutable bool m_indexValid = true;
};

// An envelope of parameters of class T for target Target, with the base value used where the
// keys give none.
template <class T, class Target>
class CParamsEnvelope : public CTweenEnvelope<T*, Kernel::CPtr<T>> {
    using Base = CTweenEnvelope<T*, Kernel::CPtr<T>>;

public:
    using typename Base::Key;
    using typename Base::Value;
    static constexpr int kVersion = 10;

    // Clones the base, so later changes to the caller's object do not reach the envelope.
    explicit CParamsEnvelope(const T* base) : m_base(CloneOf(base)) {}
    // The base class copies just the pointers, so each value is cloned here to separate the two
    // envelopes. The copied index still points to the other envelope's objects and has to be
    // marked stale.
    CParamsEnvelope(const CParamsEnvelope& other) : Base(other), m_base(CloneOf(other.m_base.GetPtr()))
    {
        for (Key& key : this->Keys())
            key.Value_ = CloneOf(key.Value_.GetPtr());
        this->MarkIndexStale();
    }

    std::unique_ptr<Base> Clone() const override { return std::make_unique<CParamsEnvelope>(*this); }
    std::unique_ptr<Base> CreateEmpty() const override { return std::make_unique<CParamsEnvelope>(m_base.GetPtr()); }
    Value CreateDefaultValue() const override { return CloneOf(m_base.GetPtr()); }
    // Without a first value there is nothing to tween and the result is null; the second is handed
    // on even when null.
    Value TweenValues(double factor, const T* first, const T* second) const override
    {
        return first ? Value(static_cast<T*>(first->TweenParams(factor, second))) : Value();
    }
    // Asks the value of the earliest key, whatever the time. A null answer sends GetValue on to
    // the keys.
    Value GetAbsoluteValue(const CTPos& time) const override
    {
        const std::vector<Key>& index = this->Index();
        if (index.empty() || !index.front().Value_)
            return nullptr;
        return Value(static_cast<T*>(index.front().Value_->TweenAbsolute(time)));
    }
    Value CloneValue(const T* value) const override { return CloneOf(value); }
    const T* GetBaseValue() const { return m_base.GetPtr(); }

    // The base value comes before the keys in the archive, and both directions must keep that
    // order.
    void Serialize(CArchive& ar) override
    {
        Persist::CPtrMapsSession session(ar);
        int version = kVersion;
        if (ar.IsStoring()) {
            ar << version;
            StoreValue(ar, m_base);
        } else {
            ar >> version;
            if (version > kVersion)
                AfxThrowArchiveException(CArchiveException::badSchema);
            LoadValue(ar, m_base);
        }
        this->SerializeKeys(ar);
    }

private:
    // Passes null through, so an envelope without a base value, or a key without a value, can
    // still be copied.
    static Value CloneOf(const T* value) { return value ? Value(static_cast<T*>(value->Clone())) : Value(); }

    Value m_base;
};

using CMotionEnvelope = CParamsEnvelope<CMotionParams, CParamsTarget>;
using CCompositorEnvelope = CParamsEnvelope<CCompositorParams, CCompositorOp>;

} // namespace OrvelAV
