#pragma once
// What the desktop suite's sample programs share: the lines they report on their standard output
// for the test that drives them, and the end of an add of album items.
#include <cstdio>
#include <string>

#include "platform/core/Threads.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/CmdItemAddLoader.h"
#include "src/items/AlbumItem.h"

// One line, flushed at once: the test reads it while the sample still runs.
inline void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// "<x> <y> <width> <height>" of the control in the owner's client area.
inline std::string ClientRectText(CWnd& owner, CWnd* control)
{
    CRect rect;
    control->GetWindowRect(&rect);
    owner.ScreenToClient(&rect);
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height());
}

// Lets the add on top of the undo stack complete, then reports "album <path>" for each item of
// the album and "undo <n>" for the undo steps.
inline void FinishAddAndReport(LumivaultDoc& document)
{
    CmdStack* undo = document.GetUndoStack(FALSE);
    if (auto* add = undo->GetCount() > 0 ? dynamic_cast<CmdItemAdd*>(undo->Top()) : nullptr) {
        if (CmdItemAddLoader* loader = add->GetLoader(); loader != nullptr && loader->m_hThread != nullptr)
            WaitForSingleObject(loader->m_hThread, INFINITE);
        add->OnTimer(ItemAddTimerKey);
    }
    for (int i = 0; i < document.GetItemCount(); ++i)
        Report("album " + document.GetItemAt(i)->GetStatus()->GetFileName(FALSE).ToUtf8());
    Report("undo " + std::to_string(undo->GetCount()));
}
