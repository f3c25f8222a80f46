#pragma once
// The hover tracker of an owner-drawn tree: what lies under the pointer is one of the tree's rows
// and a part of it. A tree's tracker gives the part in its HitTest.
#include "platform/uihost/host/SystemInfo.h"
#include "src/views/tools/HitTestTracker.h"

template <class Owner, class Row>
class TreeRowHitTestTracker : public HitTestTracker {
public:
    using OwnerType = Owner;

    void Attach(UINT intervalMs, Owner* owner)
    {
        m_owner = owner;
        SetWindow(owner != nullptr ? owner->GetSafeHwnd() : nullptr, intervalMs);
    }
    CPoint GetPointerPosition() override
    {
        CPoint point;
        GetCursorPos(&point);
        if (m_owner != nullptr && m_owner->GetSafeHwnd() != nullptr)
            m_owner->ScreenToClient(&point);
        return point;
    }
    Row* GetItem() const { return m_item; }
    // A row that goes away must not stay under the pointer.
    void Forget(const Row* row)
    {
        if (m_item == row) {
            m_item = nullptr;
            m_hitKind = HitNone;
        }
    }

protected:
    Owner* m_owner = nullptr;
    Row* m_item = nullptr;
};
