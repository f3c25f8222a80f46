#pragma once
// LumivaultView: the album's view in the main frame. It paints the window background until the
// album view and its modes take the window over.
#include "platform/ui/DocView.h"

class LumivaultView : public CView {
    DECLARE_DYNCREATE(LumivaultView)
public:
    LumivaultView() = default;

protected:
    void OnPaint();
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
