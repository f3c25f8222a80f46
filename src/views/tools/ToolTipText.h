#pragma once
// Filling a tooltip's display record: a short text goes into the record's own buffer, a longer
// one into a buffer the tool keeps until its next text.
#include "platform/core/CString.h"
#include "platform/uihost/controls/ToolTip.h"

#include <memory>

// Frees buffer first; FALSE for an empty text or no record.
BOOL SetToolTipDisplayText(NMTTDISPINFO* info, const CString& text, std::unique_ptr<TCHAR[]>& buffer);
