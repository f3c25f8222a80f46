#pragma once
// FixPhotoValuePane: the settings pane that edits numbers, shared by the value panes of every
// studio. Each value has a slider, an edit box and a spin button; the controls stand at the value
// plus the value's offset. Every change clones the studio's filter, sets the one value and
// issues a parameter command; a drag, a held key or a run of typing is one undo step.
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/panes/FixPhotoFilterDialog.h"

#include <functional>
#include <vector>

class Cmd;
class CSliderCtrl;
class CSpinButtonCtrl;

class FixPhotoValuePane : public FixPhotoFilterDialog {
public:
    // One number of the pane: its controls, the controls' range, the offset from value to
    // position, whether a minus sign may be typed, and the filter parameter it edits.
    struct ValueRule {
        UINT editId;
        UINT sliderId;
        UINT spinId;
        int rangeMin;
        int rangeMax;
        int offset;
        BOOL isSigned;
        std::function<int(const FixPhotoFilter&)> get;
        std::function<void(FixPhotoFilter&, int)> set;
    };

    FixPhotoValuePane(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type, std::vector<ValueRule> rules,
                      std::vector<EndIcon> icons);

    void UpdateFromFilter() override;
    void UpdateEnabled() override;
    void OnToolChanged() override {}
    void SetDefaultFocus() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    int GetValue(int index) const { return m_values[static_cast<std::size_t>(index)].value; }
    const CString& GetText(int index) const { return m_values[static_cast<std::size_t>(index)].text; }
    const ValueRule& GetRule(int index) const { return m_values[static_cast<std::size_t>(index)].rule; }
    BOOL GetMerge() const { return m_merge; }
    FixPhotoFilterType::Type GetType() const { return m_type; }

    // The validators of typed text: digits only, or digits after an optional leading minus sign.
    static BOOL IsValidUnsigned(const CString& text);
    static BOOL IsValidSigned(const CString& text);
    // The number the leading digits of the text spell, with an optional sign; a run of digits
    // too long for 32 bits stops at the nearest limit instead of wrapping.
    static int ReadWholeNumber(const CString& text);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    DECLARE_MESSAGE_MAP()

    // The studio's command for a filter that carries the change; the fix photo panes' by default.
    virtual Cmd* MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed);
    // Runs it on the studio's undo stack, merged into the step before while `m_merge` holds.
    virtual void RunCommand(Cmd* command);
    // A value took a new number from its slider or spin (scrolled) or from its box: by default
    // the studio's filter is copied with it and the command issued at once.
    virtual void OnValueChanged(int index, BOOL scrolled);
    // The end of a drag or a click: by default it ends the undo step.
    virtual void OnEndScroll() { m_merge = FALSE; }
    // The command for a filter that carries changes, issued.
    void IssueFilter(const Kernel::CPtr<FixPhotoFilter>& changed);
    // The number a value shows before the pane first reads the filter.
    void SetInitialValue(int index, int value) { m_values[static_cast<std::size_t>(index)].value = value; }
    // Typed numbers outside a value's range change nothing until the box loses the focus,
    // instead of being clamped at once.
    void IgnoreTypingOutOfRange() { m_typingOutOfRangeIgnored = TRUE; }

    // A value's controls take another rule: its range and offset, and the parameter it edits.
    void SetRule(int index, ValueRule rule);
    // The value set from elsewhere than its controls: box and spin follow, the change goes out.
    void IssueValue(int index, int number);

    BOOL m_merge = TRUE;

private:
    struct Value {
        ValueRule rule;
        int value = 0;
        CString text;
    };

    CSliderCtrl* Slider(const Value& value) const;
    CSpinButtonCtrl* Spin(const Value& value) const;
    int Clamped(const Value& value, int number) const;
    int IndexOf(const Value& value) const { return static_cast<int>(&value - m_values.data()); }
    void OnScroll(UINT code, CWnd* control, BOOL fromSpin, int position);
    void OnEditChange(Value& value);
    void OnEditKillFocus(Value& value);
    Value* FindValueOfEdit(UINT id);
    void FormatTexts();

    FixPhotoFilterType::Type m_type;
    std::vector<Value> m_values;
    std::vector<EndIcon> m_icons;
    // The value whose box the user is typing in, while its change goes out.
    const Value* m_typing = nullptr;
    BOOL m_typingOutOfRangeIgnored = FALSE;
};
