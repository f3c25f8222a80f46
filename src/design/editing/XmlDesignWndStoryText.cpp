/*
 * Lets Ctrl decide whether Return breaks the line, and passes presses and program switches to the
 * tool, which must outlive the hook.
 */
#include "src/design/editing/XmlDesignWndStoryText.h"

#include "src/design/editing/XmlDesignWndTool.h"
#include "src/views/tools/Tool.h"

BOOL XmlDesignWndStoryText::IsNewLineKey()
{
    return IsCtrlKeyDown();
}

void XmlDesignWndInplaceTextEditHook::OnClickAnywhere(POINT screenPoint)
{
    if (m_tool)
        m_tool->OnEditHookClick(screenPoint);
}

void XmlDesignWndInplaceTextEditHook::OnOtherProgramActivated()
{
    // As a press outside the editor.
    if (m_tool)
        m_tool->EndTitleEdit(true);
}
