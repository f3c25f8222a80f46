#pragma once
// TagIconBitmapWnd: the tag icon editor, a bitmap window of its own class so that the icon dialog finds it,
// and TagIconBitmapWndTool, the base of the tools that work in it.
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/BitmapWndTool.h"

class TagIconBitmapWnd : public BitmapWnd {
    DECLARE_DYNAMIC(TagIconBitmapWnd)

public:
    TagIconBitmapWnd() = default;

protected:
    DECLARE_MESSAGE_MAP()
};

class TagIconBitmapWndTool : public BitmapWndTool {
public:
    explicit TagIconBitmapWndTool(BitmapWnd* window) : BitmapWndTool(window) { SetKind(KindTagIconBitmapWndTool); }
};
