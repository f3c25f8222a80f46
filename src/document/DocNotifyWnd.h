#pragma once
// DocNotifyWnd: the album document's hidden window, whose timer ticks come back to the
// document on the UI thread.
#include "src/base/NotifyWnd.h"

class LumivaultDoc;

class DocNotifyWnd : public NotifyWnd {
public:
    explicit DocNotifyWnd(LumivaultDoc* doc) : m_doc(doc) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    LumivaultDoc* m_doc;
};
