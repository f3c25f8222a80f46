/*
 * Tracks the open context in one static pointer, claimed by the constructor and released by the
 * destructor.
 */
#include "src/design/model/XmlDesignPageContext.h"

namespace {

XmlDesignPageContext* s_open = nullptr;

} // namespace

XmlDesignPageContext::XmlDesignPageContext()
{
    if (!s_open)
        s_open = this;
}

XmlDesignPageContext::~XmlDesignPageContext()
{
    // A context that was not the open one leaves the pointer alone.
    if (s_open == this)
        s_open = nullptr;
}

XmlDesignPageContext* XmlDesignPageContext::GetOpen()
{
    return s_open;
}

O2DLtGeneral XmlDesignPageContext::GetViewTransform(const XmlDesignLayout& layout) const
{
    (void)layout;
    return O2DLtGeneral();
}
