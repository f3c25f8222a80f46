/*
 * Splits the profile folder into components that each begin with their separator, and pairs them
 * with a list in which all but the first read "/...". The constructor gives both lists the same
 * number of entries, which MapPos relies on when it uses one separator count as the index into
 * both. Paths are translated by swapping the whole prefix, caret positions component by component.
 */
#include "src/base/ProfilePathForms.h"

#include <cmath>

namespace {

int TotalLength(const CStringArray& components, int count)
{
    int sum = 0;
    for (int i = 0; i < count && i < components.GetSize(); ++i)
        sum += components[i].GetLength();
    return sum;
}

} // namespace

bool ProfilePathForms::HasPrefix(const CString& text, const CString& prefix)
{
    // Left(0) of any text equals an empty prefix, so without the first test every path would
    // match.
    return !prefix.IsEmpty() && text.Left(prefix.GetLength()) == prefix;
}

ProfilePathForms::ProfilePathForms(const CString& profileFolder) : m_realPrefix(profileFolder)
{
    CString part;
    // Walking backwards, "/home/user" yields "/user", then "/home", and leaves an empty first
    // part; the display prefix becomes "/.../...".
    for (int i = profileFolder.GetLength() - 1; i >= 0; --i) {
        part.Insert(0, profileFolder[i]);
        if (profileFolder[i] == u'/') {
            m_realComponents.InsertAt(0, part);
            m_displayComponents.InsertAt(0, CString(u"/..."));
            part.Empty();
        }
    }
    m_realComponents.InsertAt(0, part);
    m_displayComponents.InsertAt(0, part);
    for (int i = 0; i < m_displayComponents.GetSize(); ++i)
        m_displayPrefix += m_displayComponents[i];
}

CString ProfilePathForms::ToDisplayPath(const CString& real) const
{
    if (!HasPrefix(real, m_realPrefix))
        return real;
    return m_displayPrefix + real.Mid(m_realPrefix.GetLength());
}

CString ProfilePathForms::ToRealPath(const CString& display) const
{
    if (!HasPrefix(display, m_displayPrefix))
        return display;
    return m_realPrefix + display.Mid(m_displayPrefix.GetLength());
}

int ProfilePathForms::MapPos(const CString& text, int pos, const CStringArray& from, const CStringArray& to,
                             int fromPrefixLength)
{
    // Inside the first component both forms are the same.
    if (from.GetSize() == 0 || pos <= from[0].GetLength())
        return pos;
    int separators = 0;
    int afterSeparator = 0;
    for (int i = 0; i < pos && i < text.GetLength(); ++i) {
        if (text[i] == u'/') {
            ++separators;
            afterSeparator = 0;
        } else {
            ++afterSeparator;
        }
    }
    const int last = static_cast<int>(from.GetSize()) - 1;
    const int sum = TotalLength(to, separators);
    if (separators == last)
        return sum + 1 + afterSeparator;
    // Behind the prefix both forms hold the same text, so the position only shifts by the
    // difference of the prefix lengths. TotalLength stops at the end of the list and so returns
    // the whole target prefix here.
    if (separators > last)
        return sum + pos - fromPrefixLength;
    // A shortened component reads "/...": its three dots stand for the whole real name, so a
    // place in a name scales to the other form's name (the end of one stays the end of the other).
    const int fromName = from[separators].GetLength() - 1;
    const int toName = to[separators].GetLength() - 1;
    // A component that is only a separator has a name length of 0, which must not reach the
    // division below.
    if (afterSeparator == 0 || fromName <= 0)
        return sum + 1;
    // Real "/home/user/a" at position 3 lies 2 characters into "home": 3 * 2 / 4 = 1.5 rounds to
    // 2, giving display position 0 + 1 + 2 = 3.
    return sum + 1 + static_cast<int>(std::lround(double(toName) * afterSeparator / fromName));
}

int ProfilePathForms::DisplayToRealPos(const CString& displayText, int pos) const
{
    return MapPos(displayText, pos, m_displayComponents, m_realComponents, m_displayPrefix.GetLength());
}

int ProfilePathForms::RealToDisplayPos(const CString& realText, int pos) const
{
    return MapPos(realText, pos, m_realComponents, m_displayComponents, m_realPrefix.GetLength());
}
