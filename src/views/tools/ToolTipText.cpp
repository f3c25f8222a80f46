/*
 * Copies a tooltip's text to wherever its length fits, leaving the record untouched when there is
 * nothing to show.
 */
#include "src/views/tools/ToolTipText.h"

#include <algorithm>
#include <iterator>

BOOL SetToolTipDisplayText(NMTTDISPINFO* info, const CString& text, std::unique_ptr<TCHAR[]>& buffer)
{
    buffer.reset();
    if (info == nullptr || text.IsEmpty())
        return FALSE;
    const int length = text.GetLength();
    const LPCTSTR source = static_cast<LPCTSTR>(text);
    // Strictly less, to leave room for the terminator: an 80-character szText takes 79.
    if (length < static_cast<int>(std::size(info->szText))) {
        std::copy(source, source + length + 1, info->szText);
        return TRUE;
    }
    buffer = std::make_unique<TCHAR[]>(static_cast<size_t>(length) + 1);
    std::copy(source, source + length + 1, buffer.get());
    info->lpszText = buffer.get();
    return TRUE;
}
