#include "platform/uihost/host/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace {

// Touched on the user-interface thread only, like the cursor itself.
int g_waits = 0;
HCURSOR g_before = nullptr;

bool HasWidgets()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

CWaitCursor::CWaitCursor()
{
    if (g_waits++ == 0) {
        g_before = ::GetCursor();
        // The override covers every window, also those the pointer moves onto meanwhile.
        if (HasWidgets())
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

CWaitCursor::~CWaitCursor()
{
    if (--g_waits > 0)
        return;
    if (HasWidgets())
        QApplication::restoreOverrideCursor();
    ::SetCursor(g_before);
    g_before = nullptr;
}

void CWaitCursor::Restore()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
