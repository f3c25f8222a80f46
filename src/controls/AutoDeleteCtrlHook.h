#pragma once
// AutoDeleteCtrlHook: the message hook that all live in-place editors of one class share. It
// turns every mouse-button press that misses an editor into a focus loss of that editor, which
// ends the edit; the press itself still reaches its window.
#include "platform/core/Collections.h"
#include "platform/core/Threads.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/MousePress.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "src/base/RefCount.h"

// Editor provides BOOL HoldsScreenPoint(POINT) const: whether a press there belongs to the edit.
template <class Editor>
class AutoDeleteCtrlHook : public RefCount {
public:
    // The first editor of the class installs the hook; every editor holds one reference.
    static void AddCtrl(Editor* editor)
    {
        if (s_hookObject == nullptr)
            s_hookObject = new AutoDeleteCtrlHook;
        s_hookObject->AddRef();
        s_editors.Add(editor);
    }

    // The last editor's reference removes the hook; the next editor installs a fresh one.
    static void RemoveCtrl(Editor* editor)
    {
        for (INT_PTR i = 0; i < s_editors.GetSize(); ++i) {
            if (s_editors.GetAt(i) == editor) {
                s_editors.RemoveAt(i);
                break;
            }
        }
        if (s_hookObject != nullptr)
            s_hookObject->Release();
    }

    // The installed hook, null while no editor of the class exists.
    static HHOOK GetHookHandle() { return s_hookObject != nullptr ? s_hook : nullptr; }
    static INT_PTR GetCtrlCount() { return s_editors.GetSize(); }

private:
    AutoDeleteCtrlHook()
    {
        // Without a hook the editors still end through ordinary focus loss and keys.
        s_hook = SetWindowsHookEx(WH_GETMESSAGE, &GetMsgProc, AfxGetInstanceHandle(), GetCurrentThreadId());
    }
    ~AutoDeleteCtrlHook() override
    {
        if (s_hook != nullptr)
            UnhookWindowsHookEx(s_hook);
        s_hook = nullptr;
        s_hookObject = nullptr;
    }

    static LRESULT GetMsgProc(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code != HC_ACTION)
            return CallNextHookEx(s_hook, code, wParam, lParam);
        const LRESULT result = CallNextHookEx(s_hook, code, wParam, lParam);
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg == nullptr || !IsMouseButtonPress(msg->message))
            return result;
        // Posting never runs an editor's code, so the list cannot change during the walk.
        for (INT_PTR i = s_editors.GetSize() - 1; i >= 0; --i) {
            const Editor* editor = s_editors.GetAt(i);
            if (editor->GetSafeHwnd() == nullptr || !::IsWindow(editor->GetSafeHwnd()))
                continue;
            if (editor->HoldsScreenPoint(msg->pt))
                continue;
            ::PostMessage(editor->GetSafeHwnd(), WM_KILLFOCUS, 0, 0);
        }
        return result;
    }

    static inline AutoDeleteCtrlHook* s_hookObject = nullptr;
    static inline HHOOK s_hook = nullptr;
    static inline CTypedPtrArray<CPtrArray, Editor*> s_editors;
};
