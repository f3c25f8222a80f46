#pragma once
// XmlDesignWndStoryText: the editor laid over a design page's title while the canvas tool edits
// it in place; Ctrl+Return is the title's line break, Return alone ends the edit.
// XmlDesignWndInplaceTextEditHook tells the tool of every press, so a press outside the editor,
// in another program's window too, commits the title.
#include "outside/burn/InplaceTextEditHook.h"
#include "outside/burn/StoryText.h"

class XmlDesignWndTool;

class XmlDesignWndStoryText : public StoryText {
public:
    using StoryText::StoryText;
    BOOL IsNewLineKey() override;
};

class XmlDesignWndInplaceTextEditHook : public InplaceTextEditHook {
public:
    explicit XmlDesignWndInplaceTextEditHook(XmlDesignWndTool* tool) : m_tool(tool) {}
    void OnClickAnywhere(POINT screenPoint) override;
    void OnOtherProgramActivated() override;

private:
    XmlDesignWndTool* m_tool;
};
