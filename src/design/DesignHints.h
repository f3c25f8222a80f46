#pragma once
// The hints of the design wizard and its swatch list: the page to render again or nudge, the
// swatch entry to show.
#include "src/document/Hint.h"

class XmlDesignPage;

LUMIVAULT_PAYLOAD_HINT(XmlDesignSwatchListItemHint, PointerPayload<void>);

class XmlDesignWizardHint : public Hint {
    DECLARE_DYNCREATE(XmlDesignWizardHint)

public:
    explicit XmlDesignWizardHint(int id = HintDefault, int step = HintStepNone) : Hint(id, step, 0, 0) {}
};

class XmlDesignWizardPageHint : public XmlDesignWizardHint {
    DECLARE_DYNCREATE(XmlDesignWizardPageHint)

public:
    using XmlDesignWizardHint::XmlDesignWizardHint;
    using XmlDesignWizardHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardPageHint& other);

    void SetPage(XmlDesignPage* page) { m_page = page; }
    XmlDesignPage* GetPage() const { return m_page; }

private:
    XmlDesignPage* m_page = nullptr;
};

class XmlDesignWizardInvalidatePageHint : public XmlDesignWizardPageHint {
    DECLARE_DYNCREATE(XmlDesignWizardInvalidatePageHint)

public:
    using XmlDesignWizardPageHint::XmlDesignWizardPageHint;
    using XmlDesignWizardPageHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardInvalidatePageHint& other);

    void SetRender(BOOL first, BOOL second)
    {
        m_renderFirst = first;
        m_renderSecond = second;
    }
    BOOL GetRenderFirst() const { return m_renderFirst; }
    BOOL GetRenderSecond() const { return m_renderSecond; }

private:
    BOOL m_renderFirst = TRUE;
    BOOL m_renderSecond = TRUE;
};

class XmlDesignWizardPageNudgeHint : public XmlDesignWizardPageHint {
    DECLARE_DYNCREATE(XmlDesignWizardPageNudgeHint)

public:
    using XmlDesignWizardPageHint::XmlDesignWizardPageHint;
    using XmlDesignWizardPageHint::CopyFrom;
    virtual void CopyFrom(const XmlDesignWizardPageNudgeHint& other);

    void SetNudge(int nudge) { m_nudge = nudge; }
    int GetNudge() const { return m_nudge; }

private:
    int m_nudge = 0;
};
