#pragma once
// The help viewer: topics of a help file shown in a window of their own. A help file here is a
// folder of HTML pages (or one page); "file::/topic.htm>window" names the page inside it.
#include "platform/core/CString.h"
#include "platform/ui/Messages.h"

#define HH_DISPLAY_TOPIC 0x0000

// HH_DISPLAY_TOPIC shows the topic (the file's first page named by no topic) in the help window,
// made on first use and reused after. A help file or topic that is not there is said so in a
// message box owned by hwndCaller. The window is the toolkit's own, not one of the layer's, so
// no handle is given either way.
HWND HtmlHelp(HWND hwndCaller, LPCTSTR pszFile, UINT uCommand, DWORD_PTR dwData);

// The page file "file::/topic.htm>window" names, when it is there; otherwise an empty text and
// the reason in `problem`.
CString FindHelpPage(LPCTSTR text, CString& problem);
