#pragma once
// What the common dialogs share: asking the hook first, cancelling when there is no display, and
// running a Qt dialog while the layer's messages keep running.
#include <QString>

#include <functional>

#include "platform/uihost/dialogs/CommonDialogs.h"

class QDialog;
class QFileDialog;

namespace CommonDialogHost {

// The hook's answer; else, with a display, what `show` gets from the user; else a cancel.
CommonDialogAnswer Ask(const CommonDialogRequest& request, const std::function<CommonDialogAnswer()>& show);
// Runs the dialog (made without a Qt parent) modally with the owner disabled, tied to the owner
// for the window manager, dispatching the layer's messages meanwhile; gives QDialog's result. A
// WM_QUIT rejects the dialog and is posted again for the loops outside.
int Run(QDialog& dialog, HWND owner);
void SetError(DWORD error);
// Qt's file dialog sizes its detail columns by sample texts narrower than their headings ("Date
// Modified") and their contents ("JPEG Image"): each column is made wide enough for both once the
// folder is listed, the names taking the room that is left, no less than their own heading.
void FitDetailColumns(QFileDialog& dialog);

inline QString ToQString(const CString& text)
{
    return QString::fromUtf16(text.GetString(), static_cast<qsizetype>(text.GetLength()));
}

inline CString FromQString(const QString& text)
{
    return CString(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
}

} // namespace CommonDialogHost
