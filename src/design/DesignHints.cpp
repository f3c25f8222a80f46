#include "src/design/DesignHints.h"

IMPLEMENT_DYNCREATE(XmlDesignSwatchListItemHint, Hint)
IMPLEMENT_DYNCREATE(XmlDesignWizardHint, Hint)
IMPLEMENT_DYNCREATE(XmlDesignWizardPageHint, XmlDesignWizardHint)
IMPLEMENT_DYNCREATE(XmlDesignWizardInvalidatePageHint, XmlDesignWizardPageHint)
IMPLEMENT_DYNCREATE(XmlDesignWizardPageNudgeHint, XmlDesignWizardPageHint)

void XmlDesignWizardPageHint::CopyFrom(const XmlDesignWizardPageHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardHint::CopyFrom(other);
    m_page = other.m_page;
}

void XmlDesignWizardInvalidatePageHint::CopyFrom(const XmlDesignWizardInvalidatePageHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardPageHint::CopyFrom(other);
    m_renderFirst = other.m_renderFirst;
    m_renderSecond = other.m_renderSecond;
}

void XmlDesignWizardPageNudgeHint::CopyFrom(const XmlDesignWizardPageNudgeHint& other)
{
    if (this == &other)
        return;
    XmlDesignWizardPageHint::CopyFrom(other);
    m_nudge = other.m_nudge;
}
