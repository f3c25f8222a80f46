#pragma once
// Unit edits: a length shown and typed in a unit the program chooses, kept as an OCUnit, so a
// dialog switches between inches, centimetres and millimetres without the length changing.
// OUIUnitCtrl holds the length, its range and the unit it is shown in; OUIUnitEditSpin is an edit
// box over it; OUIUnitSpin is the up-down beside such a box, whose clicks step the box's length;
// OUIUnitSpinningEdit is an edit box that carries its own arrows, for editors made at run time.
#include "outside/common/Unit.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"

class OUIUnitCtrl {
public:
    virtual ~OUIUnitCtrl() = default;

    // The length stays; only the unit it is shown in changes.
    void SetDisplayUnit(const OCUnit::UnitId& unit);
    OCUnit::UnitId GetDisplayUnit() const { return m_unit; }
    void SetRange(const OCUnit& minimum, const OCUnit& maximum);
    // Kept inside the range, and shown.
    void SetValue(const OCUnit& value);
    // What the box shows now, typed or not, inside the range; text that is no number keeps the
    // length shown before it.
    OCUnit GetValue() const;
    // Steps the length by `steps` of the display unit's spin step and shows it.
    void Step(int steps);
    // A spin click's step in a unit: a tenth of an inch or a centimetre, one of anything else.
    static double SpinStep(const OCUnit::UnitId& unit);

protected:
    virtual CString GetShownText() const = 0;
    virtual void SetShownText(const CString& text) = 0;
    // Shows the length anew, as the unit writes it.
    void ShowValue();

private:
    OCUnit Clamp(const OCUnit& value) const;

    OCUnit m_value;
    CString m_shownText;
    OCUnit::UnitId m_unit{OCUnit::Millimetre, 1.0};
    bool m_ranged = false;
    OCUnit m_minimum;
    OCUnit m_maximum;
};

class OUIUnitEditSpin : public CEdit, public OUIUnitCtrl {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CString GetShownText() const override;
    void SetShownText(const CString& text) override;
};

// An edit box whose arrows sit inside its right edge, so that it moves and hides as one window.
// The arrows and the Up and Down keys step the value; Enter takes what was typed. The parent hears
// of both through WM_COMMAND with the box's id and the codes below, besides the edit's own.
class OUIUnitSpinningEdit : public OUIUnitEditSpin {
public:
    enum : UINT { SpinValueStepped = 0x201, SpinValueEntered = 0x204 };
    static constexpr int ArrowsWidth = 14;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CSpinButtonCtrl& GetArrows() { return m_arrows; }

private:
    void PlaceArrows();
    void StepAndNotify(int steps);
    void NotifyParent(UINT code);

    CSpinButtonCtrl m_arrows;
};

class OUIUnitSpin : public CSpinButtonCtrl {
public:
    // `stepsPerClick`: how many spin steps one click of an arrow makes.
    explicit OUIUnitSpin(int stepsPerClick = 1) : m_stepsPerClick(stepsPerClick) {}
    // The box its clicks step; the spin's own position is never moved.
    void SetUnitBuddy(OUIUnitCtrl* buddy) { m_buddy = buddy; }
    OUIUnitCtrl* GetUnitBuddy() const { return m_buddy; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    int m_stepsPerClick;
    OUIUnitCtrl* m_buddy = nullptr;
};
