#pragma once
// ProfilePathForms: the home folder as a prefix of paths, real and shortened to "/..." a component,
// with the mapping of paths and caret places between the two forms.
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

// The two forms of the home prefix, component by component; the first component (before the
// first separator) is the same in both.
class ProfilePathForms {
public:
    explicit ProfilePathForms(const CString& profileFolder);

    const CString& GetRealPrefix() const { return m_realPrefix; }
    const CString& GetDisplayPrefix() const { return m_displayPrefix; }
    const CStringArray& GetRealComponents() const { return m_realComponents; }
    const CStringArray& GetDisplayComponents() const { return m_displayComponents; }
    // Paths compare exactly: Linux paths are case-sensitive. An empty prefix begins nothing.
    static bool HasPrefix(const CString& text, const CString& prefix);
    CString ToDisplayPath(const CString& real) const;
    CString ToRealPath(const CString& display) const;
    // Caret positions between the forms; displayText is the shown text the position lies in.
    int DisplayToRealPos(const CString& displayText, int pos) const;
    int RealToDisplayPos(const CString& realText, int pos) const;

private:
    CString m_realPrefix;
    CString m_displayPrefix;
    CStringArray m_realComponents;
    CStringArray m_displayComponents;

    static int MapPos(const CString& text, int pos, const CStringArray& from, const CStringArray& to,
                      int fromPrefixLength);
};
