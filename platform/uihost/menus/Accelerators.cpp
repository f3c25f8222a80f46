// Accelerator tables kept by handle.
#include "platform/uihost/menus/Accelerators.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/menus/AcceleratorText.h"

namespace {

constexpr int kMaxEntries = 4096;

// Guards the tables and the handle counter. It is not recursive, so no function here may call
// another that locks it, or send a message, while holding it.
std::mutex g_mutex;
// Allocated once and not freed, so the tables remain usable while other static objects are
// destroyed at exit.
std::map<HACCEL, std::vector<ACCEL>>& Tables()
{
    static auto* tables = new std::map<HACCEL, std::vector<ACCEL>>;
    return *tables;
}
// Handles are counter values, not addresses, so a destroyed table's handle is not soon given out
// again.
UINT_PTR g_nextTable = 0x20000;

bool Down(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

bool Matches(const ACCEL& entry, const MSG& msg)
{
    const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    // A character entry waits for WM_CHAR, so it ignores the modifier flags: the typed character
    // already reflects them.
    if ((entry.fVirt & FVIRTKEY) == 0)
        return msg.message == WM_CHAR && msg.wParam == entry.key;
    if (!keyMessage || msg.wParam != entry.key)
        return false;
    // The modifiers must agree exactly: an entry for Control+O does not match while Shift is held
    // as well.
    return Down(VK_SHIFT) == ((entry.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((entry.fVirt & FCONTROL) != 0) &&
           Down(VK_MENU) == ((entry.fVirt & FALT) != 0);
}

// A key without Control or Alt that types a character.
bool TypesCharacter(const ACCEL& entry)
{
    // Shift does not count here, since a shifted key still types a character.
    if ((entry.fVirt & (FCONTROL | FALT)) != 0)
        return false;
    if ((entry.fVirt & FVIRTKEY) == 0)
        return true;
    const WORD key = entry.key;
    return key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= VK_OEM_3) ||
           (key >= VK_OEM_4 && key <= VK_OEM_7);
}

// A tree, list or edit with the focus takes its characters (type-to-find, text) before any
// accelerator does.
bool FocusTakesCharacters(const MSG& msg)
{
    return msg.hwnd != nullptr && IsWindow(msg.hwnd) &&
           (SendMessage(msg.hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTCHARS) != 0;
}

} // namespace

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count)
{
    if (entries == nullptr || count <= 0 || count > kMaxEntries)
        return nullptr;
    std::lock_guard lock(g_mutex);
    HACCEL table = reinterpret_cast<HACCEL>(g_nextTable++);
    Tables()[table].assign(entries, entries + count);
    return table;
}

HACCEL LoadAccelerators(HINSTANCE instance, LPCTSTR name)
{
    HINSTANCE module = instance != nullptr ? instance : AfxGetResourceHandle();
    HRSRC resource = FindResource(module, name, u"ACCELERATORS");
    // The program's own resources are a second choice, tried when the caller named no module.
    if (resource == nullptr && instance == nullptr && module != AfxGetInstanceHandle()) {
        module = AfxGetInstanceHandle();
        resource = FindResource(module, name, u"ACCELERATORS");
    }
    const auto* data = resource != nullptr ? static_cast<const char*>(LockResource(LoadResource(module, resource))) : nullptr;
    if (data == nullptr)
        return nullptr;
    try {
        const auto parsed = AcceleratorText::Parse(std::string_view(data, SizeofResource(module, resource)));
        std::vector<ACCEL> entries;
        for (const AcceleratorText::Entry& entry : parsed)
            entries.push_back(ACCEL{entry.flags, entry.key, entry.command});
        // A resource without entries gives a count of 0, which CreateAcceleratorTable turns into
        // nullptr.
        return CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    } catch (const AcceleratorText::Error&) {
        return nullptr;
    }
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    std::lock_guard lock(g_mutex);
    return Tables().erase(table) != 0 ? TRUE : FALSE;
}

int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count)
{
    std::lock_guard lock(g_mutex);
    auto it = Tables().find(table);
    if (it == Tables().end())
        return 0;
    const int size = static_cast<int>(it->second.size());
    if (entries == nullptr)
        return size;
    // A negative count copies nothing; with 3 entries and a count of 5, 3 are copied.
    const int copied = std::min(size, std::max(count, 0));
    std::copy_n(it->second.begin(), copied, entries);
    return copied;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg)
{
    if (msg == nullptr || !IsWindow(hwnd))
        return 0;
    // The match is copied out so that the lock is released before the messages below, whose
    // handlers may use these functions again. The first matching entry wins.
    ACCEL matched{};
    {
        std::lock_guard lock(g_mutex);
        auto it = Tables().find(table);
        if (it == Tables().end())
            return 0;
        for (const ACCEL& entry : it->second)
            if (Matches(entry, *msg)) {
                matched = entry;
                break;
            }
    }
    const WORD command = matched.cmd;
    // Command 0 stands for no match, so an entry whose command is 0 does nothing.
    if (command == 0 || (TypesCharacter(matched) && FocusTakesCharacters(*msg)))
        return 0;
    // The result is 1 whatever the window did with the command, so the loop does not also dispatch
    // the key.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}
