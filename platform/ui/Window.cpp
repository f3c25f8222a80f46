// The window handle table. Handles carry a generation, so a handle of a destroyed window never
// names a later window that reuses its slot.
#include "platform/ui/Window.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Activation.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/QueueCore.h"

using namespace UiCore;

namespace {

// info.lpszClassName points into this record's own name, so a record has to stay where it was
// filled in. The nodes of std::map do not move, which keeps that pointer good until the class is
// unregistered.
struct ClassRecord {
    WNDCLASS info;
    std::u16string name;
    ATOM atom;
};

// All that is known of one window, reached through Find and guarded by g_tableMutex. Pointers to a
// record must not outlive the lock, because another thread may free the window as soon as it is
// released.
struct WindowRecord {
    HWND handle = nullptr;
    DWORD threadId = 0;
    // Shared, so that a caller can copy it out under the lock and go on using the queue after the
    // window has gone.
    std::shared_ptr<ThreadQueue> queue;
    std::u16string className;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    // CreateWindowEx fills at most one of these two: parent for a WS_CHILD window, owner for a
    // top-level one. GetParent chooses between them by the style bit.
    HWND parent = nullptr;
    HWND owner = nullptr;
    UINT id = 0;
    std::u16string text;
    LONG_PTR userData = 0;
    RECT rect = {0, 0, 0, 0}; // in the parent's client coordinates, or on the screen
    CWnd* object = nullptr;
    bool destroying = false;
    bool invalid = false;
    bool erase = false;
    // Has meaning only while invalid is set; TakeUpdateRect clears the flag and leaves old numbers
    // here.
    RECT invalidRect = {0, 0, 0, 0};
    std::uint64_t creation = 0; // orders siblings as they were created, whatever slot they took
    bool scrollFrame = false;   // WS_HSCROLL and WS_VSCROLL bars take room from the client area
    HICON bigIcon = nullptr;    // WM_SETICON's, which the window does not own
    HICON smallIcon = nullptr;
    RECT normalRect = {0, 0, 0, 0}; // where a minimized or maximized window is restored to
    bool restoreMaximized = false;  // a window minimized from maximized goes back to maximized
};

// A slot outlives its windows: the record comes and goes, while the generation grows by one each
// time a record is dropped.
struct Slot {
    DWORD generation = 1;
    std::unique_ptr<WindowRecord> record;
};

// Lock order: a queue's mutex may be held while taking this one, never the other way round.
std::mutex g_tableMutex;
// The table outlives every static object, so windows may still be destroyed at exit.
std::vector<Slot>& Slots()
{
    static auto* slots = new std::vector<Slot>;
    return *slots;
}

std::vector<size_t>& FreeSlots()
{
    static auto* freeSlots = new std::vector<size_t>;
    return *freeSlots;
}
// Made on first use, so that windows created during static initialisation find it.
std::map<std::u16string, ClassRecord>& Classes()
{
    static auto* classes = new std::map<std::u16string, ClassRecord>;
    return *classes;
}
// Guarded by the table mutex and never turned back, so an atom is not given out twice. Numbers run
// from 0xC000 to 0xFFFE, which allows 16383 registrations in one process, unregistered classes
// included.
ATOM g_nextAtom = 0xC000;

// Handed over by SetWindowBeingCreated and taken by the next CreateWindowEx on the same thread;
// being thread-local, it cannot reach a window that another thread creates meanwhile.
thread_local CWnd* t_windowBeingCreated = nullptr;

WindowHost g_headlessHost;
std::atomic<WindowHost*> g_host{&g_headlessHost};

// The generation fills the high 32 bits and the slot number plus one the low 32. Slot 4 at
// generation 3 gives 0x0000000300000005. The plus one keeps the low half from being 0, so no
// window gets a null handle.
HWND MakeHandle(size_t index, DWORD generation)
{
    return reinterpret_cast<HWND>((static_cast<UINT_PTR>(generation) << 32) | (index + 1));
}

// The record of a live window, or nullptr; call with the table locked.
WindowRecord* Find(HWND hwnd)
{
    const auto value = reinterpret_cast<UINT_PTR>(hwnd);
    const size_t index = static_cast<size_t>(value & 0xFFFFFFFFu);
    const auto generation = static_cast<DWORD>(value >> 32);
    // Low half 0 covers the null handle; a number past the table can only be a handle that was
    // never made here.
    if (index == 0 || index > Slots().size())
        return nullptr;
    Slot& slot = Slots()[index - 1];
    // A stale handle fails here. If slot 4 was freed at generation 3, it now holds generation 4,
    // and 0x0000000300000005 no longer matches even when a new window sits in the slot.
    if (slot.generation != generation || !slot.record)
        return nullptr;
    return slot.record.get();
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The client area starts at 0, 0 and is as large as the window, less the scroll bars. A 200 by 100
// window with scrollFrame and WS_VSCROLL set keeps its height of 100 and loses
// kWindowScrollBarExtent of its width, stopping at 0 when the window is narrower than the bar.
// Without scrollFrame the style bits take nothing away.
RECT ClientOf(const WindowRecord& w)
{
    RECT client{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    if (w.scrollFrame) {
        if ((w.style & WS_VSCROLL) != 0)
            client.right = std::max(client.left, client.right - kWindowScrollBarExtent);
        if ((w.style & WS_HSCROLL) != 0)
            client.bottom = std::max(client.top, client.bottom - kWindowScrollBarExtent);
    }
    return client;
}

// Climbs from a child to its top-level window, and one hidden link hides everything below it.
// Owners are not looked at. A null record, or a child whose parent is gone, counts as hidden.
bool VisibleLocked(const WindowRecord* w)
{
    while (w != nullptr) {
        if ((w->style & WS_VISIBLE) == 0)
            return false;
        if ((w->style & WS_CHILD) == 0)
            return true;
        w = Find(w->parent);
    }
    return false;
}

// Gathers the handles of the windows that pass the test, in creation order. The test is a plain
// function pointer, so its lambdas cannot capture and get the window in question as an argument.
// Callers receive a copy and may send messages while walking it, but a handle in it may be dead by
// the time it is reached.
std::vector<HWND> Collect(bool (*test)(const WindowRecord&, HWND), HWND about)
{
    std::lock_guard lock(g_tableMutex);
    std::vector<const WindowRecord*> records;
    for (const auto& slot : Slots())
        if (slot.record && test(*slot.record, about))
            records.push_back(slot.record.get());
    // Slots are reused, so their order is not the windows' order.
    std::sort(records.begin(), records.end(),
              [](const WindowRecord* a, const WindowRecord* b) { return a->creation < b->creation; });
    std::vector<HWND> found;
    found.reserve(records.size());
    for (const WindowRecord* record : records)
        found.push_back(record->handle);
    return found;
}

std::vector<HWND> ChildrenOf(HWND hwnd)
{
    return Collect([](const WindowRecord& w, HWND parent) { return (w.style & WS_CHILD) != 0 && w.parent == parent; },
                   hwnd);
}

std::vector<HWND> OwnedBy(HWND hwnd)
{
    return Collect([](const WindowRecord& w, HWND owner) { return (w.style & WS_CHILD) == 0 && w.owner == owner; },
                   hwnd);
}

// Copies one field out under the lock. When the window does not exist, out keeps what it held, so
// callers that ignore the result give it a default first.
template <typename Field>
bool Read(HWND hwnd, Field WindowRecord::*field, Field& out)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return false;
    out = w->*field;
    return true;
}

// WM_DESTROY goes from the top down. The children are listed after the parent has handled its
// message, so those it destroyed itself are not visited.
void SendDestroy(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : ChildrenOf(hwnd))
        SendDestroy(child);
}

// Second pass of destruction, from the bottom up: the children's WM_NCDESTROY and release come
// before the parent's own. The record must last until the message, the queue and the host are done
// with the handle, because they look it up by that handle.
void FreeWindow(HWND hwnd)
{
    for (HWND child : ChildrenOf(hwnd))
        FreeWindow(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    std::shared_ptr<ThreadQueue> queue;
    Read(hwnd, &WindowRecord::queue, queue);
    if (queue)
        ForgetWindow(*queue, hwnd);
    GetWindowHost().WindowDestroyed(hwnd);
    std::lock_guard lock(g_tableMutex);
    // Looked up again because the calls above ran with the table unlocked, and the record may have
    // been dropped meanwhile. Freeing it twice would put the slot on the free list twice and give
    // two windows the same place.
    if (Find(hwnd) == nullptr)
        return;
    const size_t index = (reinterpret_cast<UINT_PTR>(hwnd) & 0xFFFFFFFFu) - 1;
    Slots()[index].record.reset();
    // From here on the old handle finds nothing, and the next window in this slot gets a different
    // one.
    ++Slots()[index].generation;
    FreeSlots().push_back(index);
}

// Changes the bit without WindowStyleChanged, unlike SetWindowLongPtr. EnableWindow and
// ShowWindow, which use it, tell the host through their own calls.
void SetStyleBit(HWND hwnd, DWORD bit, bool on)
{
    std::lock_guard lock(g_tableMutex);
    if (WindowRecord* w = Find(hwnd))
        w->style = on ? (w->style | bit) : (w->style & ~bit);
}

// Minimized wins when both state bits are set.
UINT SizeCode(DWORD style)
{
    return (style & WS_MINIMIZE) != 0 ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) != 0 ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// The state bits a show command leaves a top-level window with; other commands keep the state.
std::optional<DWORD> StateOf(int command, DWORD style, bool restoreMaximized)
{
    switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        return DWORD{WS_MINIMIZE};
    case SW_SHOWMAXIMIZED:
        return DWORD{WS_MAXIMIZE};
    case SW_RESTORE:
        // A window minimized from maximized takes two restores to become normal: the first finds
        // WS_MINIMIZE and returns to maximized, the second finds it clear and gives 0.
        return (style & WS_MINIMIZE) != 0 && restoreMaximized ? DWORD{WS_MAXIMIZE} : DWORD{0};
    case SW_SHOWNORMAL:
        return DWORD{0};
    default:
        // Commands such as SW_HIDE and SW_SHOWNA change visibility alone, and no value tells
        // ChangeShowState to leave the window's state as it is.
        return std::nullopt;
    }
}

// Minimizes, maximizes or restores a top-level window: the normal rectangle is kept while the
// window is out of it, a maximized window fills its monitor's work area, and WM_SIZE tells the
// window its new state even when its size stays.
void ChangeShowState(HWND hwnd, int command)
{
    RECT rect{}, normal{};
    DWORD state = 0;
    {
        // The lock covers only the bookkeeping. g_tableMutex is not recursive, and the messages
        // sent further down run window code that takes it again, so holding it across them would
        // deadlock.
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(hwnd);
        if (w == nullptr || (w->style & WS_CHILD) != 0)
            return;
        const DWORD current = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
        const std::optional<DWORD> wanted = StateOf(command, w->style, w->restoreMaximized);
        if (!wanted || *wanted == current)
            return;
        state = *wanted;
        // Saved only on leaving the normal state. Going from normal to maximized to minimized
        // keeps the first rectangle, where saving again would replace it with the maximized one.
        if (current == 0)
            w->normalRect = w->rect;
        // Worked out anew at each minimize, so an earlier minimize from maximized does not affect
        // a later one from normal.
        if (state == WS_MINIMIZE)
            w->restoreMaximized = current == WS_MAXIMIZE;
        w->style = (w->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | state;
        rect = w->rect;
        normal = w->normalRect;
    }
    // A minimized window keeps its rectangle and is merely told of the state, with a size of 0 by
    // 0.
    if (state == WS_MINIMIZE) {
        SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    } else {
        const RECT target = state == WS_MAXIMIZE ? GetWindowHost().WorkArea(hwnd, normal) : normal;
        // Compared with the rectangle from before the change. When the size differs, SetWindowPos
        // leads to WM_SIZE by way of WM_WINDOWPOSCHANGED; when it is equal nothing would be sent,
        // so the message is sent by hand below.
        const bool sized =
            target.right - target.left != rect.right - rect.left || target.bottom - target.top != rect.bottom - rect.top;
        SetWindowPos(hwnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        if (!sized && GetClientRect(hwnd, &client))
            SendMessage(hwnd, WM_SIZE, SizeCode(state), MAKELPARAM(client.right, client.bottom));
    }
    // The handlers run above may have destroyed the window.
    if (IsWindow(hwnd))
        GetWindowHost().WindowStateChanged(hwnd);
}

std::atomic<KeyMenuHandler> g_keyMenuHandler{nullptr};

// The keys whose press and release alone, with nothing between, open the menu bar.
constexpr WPARAM kAltKey = 0x12;
constexpr WPARAM kF10Key = 0x79;
constexpr WPARAM kTabKey = 0x09;
constexpr WPARAM kEscapeCharacter = 0x1B;
// In the key flags of lParam's high word: Alt was down.
constexpr UINT kAltDownFlag = 0x2000;
// The key was down before this message.
constexpr UINT kRepeatFlag = 0x4000;
// Set by a first press of Alt or F10 and cleared by other keys or by WM_SYSCHAR. WM_SYSKEYUP reads
// it to tell a lone press from a shortcut such as Alt with a letter.
thread_local bool t_menuKeyAlone = false;

} // namespace

namespace UiCore {

std::shared_ptr<ThreadQueue> WindowQueue(HWND hwnd)
{
    std::shared_ptr<ThreadQueue> queue;
    Read(hwnd, &WindowRecord::queue, queue);
    return queue;
}

// Delivers a message to the window's code. The procedure and object are copied under the lock and
// called after it is released, since the handler will use the table itself. A window that no
// longer exists answers 0.
LRESULT CallWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc = nullptr;
    CWnd* object = nullptr;
    {
        std::lock_guard lock(g_tableMutex);
        const WindowRecord* w = Find(hwnd);
        if (w == nullptr)
            return 0;
        proc = w->proc;
        object = w->object;
    }
    // An attached object takes precedence over the procedure stored in the record.
    if (object != nullptr)
        return CallObjectWindowProc(object, hwnd, message, wParam, lParam);
    return CallWindowProc(proc != nullptr ? proc : &DefWindowProc, hwnd, message, wParam, lParam);
}

// Returns one visible window of the thread with a pending update, by slot order rather than
// creation order. The window stays a candidate until ValidateRect or TakeUpdateRect clears its
// flag, so a paint handler that does neither would be picked again.
HWND FindWindowToPaint(DWORD threadId, HWND filter)
{
    std::lock_guard lock(g_tableMutex);
    for (const auto& slot : Slots()) {
        const WindowRecord* w = slot.record.get();
        if (w != nullptr && w->threadId == threadId && w->invalid && (filter == nullptr || filter == w->handle) &&
            VisibleLocked(w))
            return w->handle;
    }
    return nullptr;
}

// Drops all records of a thread at once. Unlike FreeWindow it sends no messages and does not tell
// the host; the generations still move on, so handles to these windows go stale.
void ForgetThreadWindows(DWORD threadId)
{
    std::lock_guard lock(g_tableMutex);
    for (size_t index = 0; index < Slots().size(); ++index) {
        Slot& slot = Slots()[index];
        if (!slot.record || slot.record->threadId != threadId)
            continue;
        slot.record.reset();
        ++slot.generation;
        FreeSlots().push_back(index);
    }
}

void SetWindowBeingCreated(CWnd* object)
{
    t_windowBeingCreated = object;
}

} // namespace UiCore

void WindowHost::PaintNow(HWND hwnd)
{
    SendMessage(hwnd, WM_PAINT, 0, 0);
}

void WindowHost::PaintDefault(HWND hwnd)
{
    // Validating the whole window ends the paint request even though nothing was drawn; otherwise
    // FindWindowToPaint would keep returning it.
    ValidateRect(hwnd, nullptr);
}

RECT WindowHost::WorkArea(HWND hwnd, const RECT&)
{
    MINMAXINFO info{};
    DefaultMinMaxInfo(hwnd, &info);
    // Turns position and size into edges: the figures below, at 0, 0 and 1024 by 768, give the
    // rectangle 0, 0, 1024, 768.
    return RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                info.ptMaxPosition.y + info.ptMaxSize.y};
}

void WindowHost::DefaultMinMaxInfo(HWND, MINMAXINFO* info)
{
    // Without a display: one 1024 x 768 screen.
    info->ptMaxSize = POINT{1024, 768};
    info->ptMaxPosition = POINT{0, 0};
    info->ptMinTrackSize = POINT{136, 39};
    info->ptMaxTrackSize = POINT{1024, 768};
}

// Fits a proposed size to the limits the window gives in answer to WM_GETMINMAXINFO. FALSE means
// that the window has no tracking limits or an argument is unusable. TRUE does not mean the size
// changed, so CreateWindowEx compares it afterwards.
BOOL ApplyTrackingSize(HWND hwnd, int* width, int* height)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    // Limits apply to windows with a sizing frame and to plain overlapped ones, that is, neither
    // WS_POPUP nor WS_CHILD.
    const bool sized = (style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0;
    if (!IsWindow(hwnd) || !sized || width == nullptr || height == nullptr)
        return FALSE;
    MINMAXINFO defaults{};
    GetWindowHost().DefaultMinMaxInfo(hwnd, &defaults);
    // The window gets a copy, so that its answer can be compared with the untouched defaults.
    MINMAXINFO info = defaults;
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // A value left at its default counts as no limit and becomes 0, 0. With a default minimum of
    // 136 by 39, a window that leaves it alone may still be 50 wide, while one that answers 200 by
    // 150 is widened from 50 to 200. Negative answers are raised to 0.
    const auto chosen = [](POINT answered, POINT given) {
        return answered.x != given.x || answered.y != given.y ? SIZE{std::max(answered.x, LONG{0}), std::max(answered.y, LONG{0})}
                                                              : SIZE{0, 0};
    };
    const SIZE minimum = chosen(info.ptMinTrackSize, defaults.ptMinTrackSize);
    const SIZE maximum = chosen(info.ptMaxTrackSize, defaults.ptMaxTrackSize);
    // Only top-level windows report their limits to the host; a child's are applied here alone.
    if ((style & WS_CHILD) == 0)
        GetWindowHost().WindowSizeLimits(hwnd, minimum, maximum);
    // The maximum is applied first and the minimum after it, so the minimum wins when the two
    // contradict each other. A maximum of 0 is no limit.
    if (maximum.cx > 0)
        *width = std::min(*width, static_cast<int>(maximum.cx));
    if (maximum.cy > 0)
        *height = std::min(*height, static_cast<int>(maximum.cy));
    *width = std::max(*width, static_cast<int>(minimum.cx));
    *height = std::max(*height, static_cast<int>(minimum.cy));
    return TRUE;
}

void SetWindowHost(WindowHost* host)
{
    // Null puts the headless host back, so GetWindowHost has an object to return whatever was
    // passed.
    g_host = host != nullptr ? host : &g_headlessHost;
}

void SetKeyMenuHandler(KeyMenuHandler handler)
{
    g_keyMenuHandler = handler;
}

WindowHost& GetWindowHost()
{
    return *g_host.load();
}

CWnd* GetWindowObject(HWND hwnd)
{
    CWnd* object = nullptr;
    Read(hwnd, &WindowRecord::object, object);
    return object;
}

void SetWindowObject(HWND hwnd, CWnd* object)
{
    std::lock_guard lock(g_tableMutex);
    if (WindowRecord* w = Find(hwnd))
        w->object = object;
}

ATOM RegisterClass(const WNDCLASS* wndClass)
{
    if (wndClass == nullptr || wndClass->lpszClassName == nullptr || *wndClass->lpszClassName == 0)
        return 0;
    std::lock_guard lock(g_tableMutex);
    std::u16string name = wndClass->lpszClassName;
    // A name is registered once: a second attempt gives 0 and leaves the first class unchanged. 0
    // is also the answer when the atoms have run out.
    if (Classes().count(name) != 0 || g_nextAtom == 0xFFFF)
        return 0;
    ClassRecord& record = Classes()[name];
    record.info = *wndClass;
    record.name = name;
    // Redirected to the record's own copy, since the caller's string may be gone after the call.
    // AfxRegisterWndClass, for one, passes a local string.
    record.info.lpszClassName = record.name.c_str();
    record.info.lpszMenuName = nullptr;
    record.atom = g_nextAtom++;
    return record.atom;
}

// Classes are found by name alone; the module is ignored. With a null wndClass this only tests
// whether the class exists.
BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* wndClass)
{
    if (className == nullptr)
        return FALSE;
    std::lock_guard lock(g_tableMutex);
    auto found = Classes().find(className);
    if (found == Classes().end())
        return FALSE;
    if (wndClass != nullptr)
        *wndClass = found->second.info;
    return TRUE;
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE)
{
    if (className == nullptr)
        return FALSE;
    std::lock_guard lock(g_tableMutex);
    // The records keep their class by name, so the whole table is searched for one that still uses
    // it.
    for (const auto& slot : Slots())
        if (slot.record && slot.record->className == className)
            return FALSE; // still in use
    return Classes().erase(className) != 0 ? TRUE : FALSE;
}

// Builds the class name out of the arguments, so equal arguments lead to the same class. Style 3
// with no cursor, brush or icon gives "Afx:3:0:0:0".
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    auto hex = [](UINT_PTR value) {
        std::u16string text;
        // Digits are put in front, lowest first, so 26 becomes "1a". The test comes after the
        // body, so 0 still yields one digit.
        do {
            text.insert(text.begin(), u"0123456789abcdef"[value & 15]);
            value >>= 4;
        } while (value != 0);
        return text;
    };
    const std::u16string name = u"Afx:" + hex(classStyle) + u":" + hex(reinterpret_cast<UINT_PTR>(cursor)) + u":" +
                                hex(reinterpret_cast<UINT_PTR>(background)) + u":" +
                                hex(reinterpret_cast<UINT_PTR>(icon));
    WNDCLASS info;
    info.style = classStyle;
    info.lpfnWndProc = &DefWindowProc;
    info.hCursor = cursor;
    info.hbrBackground = background;
    info.hIcon = icon;
    info.lpszClassName = name.c_str();
    RegisterClass(&info); // fails harmlessly when it exists
    std::lock_guard lock(g_tableMutex);
    // The pointer returned belongs to the class record, not to the local name, and stays valid
    // while the class is registered.
    return Classes().find(name)->second.name.c_str();
}

int GetClassName(HWND hwnd, LPTSTR buffer, int maxCount)
{
    std::u16string name;
    if (buffer == nullptr || maxCount <= 0 || !Read(hwnd, &WindowRecord::className, name))
        return 0;
    // One place is kept for the terminator: "Button" with a maxCount of 5 gives "Butt" and returns
    // 4.
    const int count = std::min<int>(static_cast<int>(name.size()), maxCount - 1);
    std::copy_n(name.begin(), count, buffer);
    buffer[count] = 0;
    return count;
}

// Creates a window in a fixed order: the record, the attached object, the host, the size limits,
// then WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE, and showing last. Handlers may destroy the
// window at several of these steps, hence the repeated IsWindow tests. Null is returned on
// failure.
HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    CWnd* object = t_windowBeingCreated;
    // Cleared before anything can fail or send a message. Otherwise a failed call, or a window
    // created from within a handler, would leave the object to be attached to the wrong window.
    t_windowBeingCreated = nullptr;
    WNDCLASS info;
    if (!GetClassInfo(instance, className, &info))
        return nullptr;
    if ((style & WS_CHILD) != 0 && !IsWindow(parent))
        return nullptr;
    // An owner is always a top-level window: the given window's top-level ancestor.
    HWND owner = nullptr;
    // A window created with the desktop as its parent has no owner.
    if ((style & WS_CHILD) == 0 && parent != nullptr && !DesktopWindowRect(parent, nullptr)) {
        owner = parent;
        // A dead handle reads as style 0, which ends the climb, and the IsWindow test after it
        // then refuses the handle.
        while ((GetWindowLong(owner, GWL_STYLE) & WS_CHILD) != 0)
            owner = GetParent(owner);
        if (!IsWindow(owner))
            return nullptr;
    }

    auto record = std::make_unique<WindowRecord>();
    record->threadId = GetQueueThreadId();
    record->queue = CurrentQueue();
    record->className = info.lpszClassName;
    record->proc = info.lpfnWndProc;
    record->background = info.hbrBackground;
    // The window starts hidden even when WS_VISIBLE was asked for. With the bit already set, the
    // ShowWindow at the end would see no change and skip WM_SHOWWINDOW and the first invalidation.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = exStyle;
    record->parent = (style & WS_CHILD) != 0 ? parent : nullptr;
    record->owner = owner;
    // The same argument is a control id for a child; for a top-level window the id is 0.
    record->id = (style & WS_CHILD) != 0 ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(menuOrId)) : 0;
    record->text = windowName != nullptr ? windowName : u"";
    RECT rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    record->rect = rect;
    HWND hwnd;
    {
        std::lock_guard lock(g_tableMutex);
        size_t index;
        if (!FreeSlots().empty()) {
            index = FreeSlots().back();
            FreeSlots().pop_back();
        } else {
            index = Slots().size();
            Slots().emplace_back();
        }
        // A reused slot already carries its raised generation, so the new handle differs from
        // those of its earlier windows.
        hwnd = MakeHandle(index, Slots()[index].generation);
        static std::uint64_t created = 0;
        record->handle = hwnd;
        record->creation = ++created;
        Slots()[index].record = std::move(record);
    }
    // Attached before the first message, so that the object's own handlers already receive
    // WM_GETMINMAXINFO, WM_NCCREATE and WM_CREATE.
    if (object != nullptr)
        AttachCreatedWindow(object, hwnd);
    GetWindowHost().WindowCreated(hwnd);
    // A sized window is asked for its tracking sizes before anything else, and made to fit them.
    width = std::max(width, 0);
    height = std::max(height, 0);
    // The rectangle is written directly instead of through SetWindowPos, which would send position
    // messages ahead of WM_NCCREATE.
    if (ApplyTrackingSize(hwnd, &width, &height) && (width != rect.right - rect.left || height != rect.bottom - rect.top)) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        {
            std::lock_guard lock(g_tableMutex);
            if (WindowRecord* w = Find(hwnd))
                w->rect = rect;
        }
        GetWindowHost().WindowMoved(hwnd, rect);
    }
    if (!IsWindow(hwnd))
        return nullptr;

    // Lives on the stack, so a handler may read it only during the two messages. It carries the
    // width and height after fitting to the limits.
    CREATESTRUCT create{param,  instance, menuOrId,  parent,    height,  width,
                        y,      x,        static_cast<LONG>(style), windowName, className, exStyle};
    const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // 0 from WM_NCCREATE or -1 from WM_CREATE refuses the window. It already has a record and
    // perhaps an object, so it goes through the ordinary DestroyWindow and still gets WM_DESTROY
    // and WM_NCDESTROY.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, createParam) || SendMessage(hwnd, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    // The rectangle was set without WM_WINDOWPOSCHANGED, which otherwise brings these two
    // messages.
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(std::max(width, 0), std::max(height, 0)));
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if ((style & WS_VISIBLE) != 0)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

// Takes down a window with its children and the windows it owns. It works only on the thread that
// created the window; from another thread, or for a window already on its way out, it returns
// FALSE.
BOOL DestroyWindow(HWND hwnd)
{
    {
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(hwnd);
        if (w == nullptr || w->destroying || w->threadId != GetQueueThreadId())
            return FALSE;
        // Set under the same lock as the test, so a handler that calls DestroyWindow again for
        // this window during the steps below gets FALSE instead of starting over.
        w->destroying = true;
    }
    if (IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_HIDE);
    // Owned windows go completely, each with its own children, before this one receives
    // WM_DESTROY.
    for (HWND owned : OwnedBy(hwnd))
        DestroyWindow(owned);
    auto queue = CurrentQueue();
    // Released while the windows still exist, so the one that held the capture can receive
    // WM_CAPTURECHANGED. The focus below is just cleared, with no WM_KILLFOCUS.
    if (queue->capture != nullptr && (queue->capture == hwnd || IsChild(hwnd, queue->capture)))
        ReleaseCapture();
    if (queue->focus != nullptr && (queue->focus == hwnd || IsChild(hwnd, queue->focus)))
        queue->focus = nullptr;
    ForgetActiveWindow(hwnd);
    // Two passes: during WM_DESTROY a parent still has its children, and records are removed only
    // after all have had that message.
    SendDestroy(hwnd);
    FreeWindow(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    // The desktop counts as a window although it has no record in the table.
    if (DesktopWindowRect(hwnd, nullptr))
        return TRUE;
    std::lock_guard lock(g_tableMutex);
    return Find(hwnd) != nullptr ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return nullptr;
    return (w->style & WS_CHILD) != 0 ? w->parent : w->owner;
}

// Changes the parent link alone. Style and rectangle stay, so a child's position is then read in
// the new parent's coordinates. Null comes back on failure, but also when there was no parent
// before.
HWND SetParent(HWND child, HWND newParent)
{
    HWND old = nullptr;
    {
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(child);
        if (w == nullptr || (newParent != nullptr && Find(newParent) == nullptr))
            return nullptr;
        old = w->parent;
        w->parent = newParent;
    }
    if (old != newParent)
        GetWindowHost().WindowReparented(child);
    return old;
}

// Sends no message and does not repaint; GetClientRect simply gives the smaller area from the next
// call if a scroll style is set.
void SetScrollBarFrame(HWND hwnd, BOOL enable)
{
    std::lock_guard lock(g_tableMutex);
    if (WindowRecord* w = Find(hwnd))
        w->scrollFrame = enable != FALSE;
}

BOOL HasScrollBarFrame(HWND hwnd)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    return w != nullptr && w->scrollFrame ? TRUE : FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    if (relation == GW_OWNER) {
        HWND owner = nullptr;
        Read(hwnd, &WindowRecord::owner, owner);
        return owner;
    }
    if (relation == GW_CHILD) {
        auto children = ChildrenOf(hwnd);
        return children.empty() ? nullptr : children.front();
    }
    if (!IsWindow(hwnd))
        return nullptr;
    // Siblings, in creation order.
    const HWND parent = (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(hwnd) : nullptr;
    // Top-level windows of all threads count as one another's siblings.
    auto siblings = parent != nullptr
                        ? ChildrenOf(parent)
                        : Collect([](const WindowRecord& w, HWND) { return (w.style & WS_CHILD) == 0; }, nullptr);
    auto self = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return self + 1 < siblings.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV:
        return self != siblings.begin() ? *(self - 1) : nullptr;
    default:
        return nullptr;
    }
}

std::vector<HWND> GetTopLevelWindows()
{
    return Collect([](const WindowRecord& w, HWND) { return (w.style & WS_CHILD) == 0; }, nullptr);
}

HWND GetTopWindow(HWND hwnd)
{
    // Children are ordered by creation, so this is the one created first.
    return GetWindow(hwnd, GW_CHILD);
}

// True at any depth, but not for the window itself. The climb ends at a top-level window, so an
// owned window is not a child of its owner.
BOOL IsChild(HWND parent, HWND hwnd)
{
    std::lock_guard lock(g_tableMutex);
    for (const WindowRecord* w = Find(hwnd); w != nullptr && (w->style & WS_CHILD) != 0; w = Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

// Looks at direct children only. Among several with the same id, the one in the lowest slot is
// returned, which need not be the oldest.
HWND GetDlgItem(HWND parent, int id)
{
    std::lock_guard lock(g_tableMutex);
    for (const auto& slot : Slots()) {
        const WindowRecord* w = slot.record.get();
        if (w != nullptr && (w->style & WS_CHILD) != 0 && w->parent == parent && w->id == static_cast<UINT>(id))
            return w->handle;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    UINT id = 0;
    Read(hwnd, &WindowRecord::id, id);
    return static_cast<int>(id);
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId)
{
    DWORD thread = 0;
    // For a missing window the result is 0 and processId is left unwritten. The table holds only
    // this process's windows, so the id is simply our own.
    if (!Read(hwnd, &WindowRecord::threadId, thread))
        return 0;
    if (processId != nullptr)
        *processId = static_cast<DWORD>(::getpid());
    return thread;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        // Goes through LONG and so becomes negative when the top bit is set, as with WS_POPUP.
        // Casting to DWORD gives the original bits back.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_ID:
        return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    default:
        return 0;
    }
}

// Returns the old value. 0 may also mean a missing window or an unknown index, so it does not
// prove failure.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    LONG_PTR old = 0;
    bool styleChanged = false;
    {
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(hwnd);
        if (w == nullptr)
            return 0;
        switch (index) {
        case GWL_STYLE:
            old = static_cast<LONG>(w->style);
            w->style = static_cast<DWORD>(value);
            // Compared as DWORD, since old was sign-extended. Setting the same style again does
            // not trouble the host.
            styleChanged = w->style != static_cast<DWORD>(old);
            break;
        case GWL_EXSTYLE:
            old = static_cast<LONG>(w->exStyle);
            w->exStyle = static_cast<DWORD>(value);
            styleChanged = w->exStyle != static_cast<DWORD>(old);
            break;
        case GWLP_ID:
            old = static_cast<LONG_PTR>(w->id);
            w->id = static_cast<UINT>(value);
            break;
        case GWLP_USERDATA:
            old = w->userData;
            w->userData = value;
            break;
        case GWLP_WNDPROC:
            old = reinterpret_cast<LONG_PTR>(w->proc);
            w->proc = reinterpret_cast<WNDPROC>(value);
            break;
        default:
            break;
        }
    }
    if (styleChanged)
        GetWindowHost().WindowStyleChanged(hwnd);
    return old;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    // Cuts the value down to a LONG. For pointers, as in GWLP_USERDATA or GWLP_WNDPROC, the Ptr
    // form is needed.
    return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    const LONG style = GetWindowLong(hwnd, GWL_STYLE);
    const BOOL wasDisabled = (style & WS_DISABLED) != 0 ? TRUE : FALSE;
    // Nothing to do when the state is already right: enabling a window that is not disabled
    // compares FALSE with FALSE and returns. A dead handle reads as not disabled.
    if (!IsWindow(hwnd) || wasDisabled == !enable)
        return wasDisabled;
    SetStyleBit(hwnd, WS_DISABLED, !enable);
    if (!enable) {
        auto queue = CurrentQueue();
        // A disabled window must not keep the keyboard, so the focus is taken from it or from a
        // child inside it. This concerns the calling thread's queue.
        if (queue->focus == hwnd || IsChild(hwnd, queue->focus))
            SetFocus(nullptr);
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    GetWindowHost().WindowEnabled(hwnd, enable ? TRUE : FALSE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    // Looks at the window's own bit; a disabled parent does not count here.
    return IsWindow(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Returns whether the window's own WS_VISIBLE bit was set before, whatever its parents show.
BOOL ShowWindow(HWND hwnd, int command)
{
    if (!IsWindow(hwnd))
        return FALSE;
    const BOOL wasVisible = (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0 ? TRUE : FALSE;
    const BOOL show = command != SW_HIDE ? TRUE : FALSE;
    // The minimized or maximized state is applied first and also when the window is already
    // visible, so a hidden window takes its new size before it appears.
    ChangeShowState(hwnd, command);
    if (show == wasVisible) {
        if (show)
            NoteWindowShown(hwnd, command, TRUE);
        return wasVisible;
    }
    // Sent before the bit changes, so the handler still finds the old visibility.
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    SetStyleBit(hwnd, WS_VISIBLE, show != FALSE);
    GetWindowHost().WindowShown(hwnd, show);
    if (show)
        InvalidateRect(hwnd, nullptr, TRUE);
    NoteWindowShown(hwnd, command, show);
    return wasVisible;
}

BOOL GetNormalWindowRect(HWND hwnd, RECT* rect)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr || rect == nullptr)
        return FALSE;
    *rect = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0 ? w->normalRect : w->rect;
    return TRUE;
}

BOOL SetNormalWindowRect(HWND hwnd, const RECT& rect)
{
    {
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(hwnd);
        if (w == nullptr)
            return FALSE;
        // While minimized or maximized, only the rectangle to return to is replaced; the window
        // moves there when ChangeShowState restores it.
        if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
            w->normalRect = rect;
            return TRUE;
        }
    }
    return SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL IsWindowVisible(HWND hwnd)
{
    std::lock_guard lock(g_tableMutex);
    return VisibleLocked(Find(hwnd)) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // Sent as a message so that a window can handle its text itself. The record's text changes
    // only when WM_SETTEXT reaches DefWindowProc.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : u"")) != 0 ? TRUE
                                                                                                        : FALSE;
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int maxCount)
{
    if (buffer == nullptr || maxCount <= 0)
        return 0;
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Moves or resizes a window, then shows or hides it if the flags ask. insertAfter is only passed
// on to the handlers; no stacking order is kept here.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    RECT old;
    if (!Read(hwnd, &WindowRecord::rect, old))
        return FALSE;
    WINDOWPOS pos{hwnd, insertAfter, x, y, std::max(width, 0), std::max(height, 0), flags};
    // A move to the same place is marked as no move, and likewise below for size. A window at 10,
    // 10 of 100 by 50 that is asked for 10, 10 and 120 by 50 gets SWP_NOMOVE, so WM_SIZE follows
    // but no WM_MOVE.
    if ((flags & SWP_NOMOVE) != 0 || (x == old.left && y == old.top)) {
        pos.x = old.left;
        pos.y = old.top;
        pos.flags |= SWP_NOMOVE;
    }
    if ((flags & SWP_NOSIZE) != 0 || (pos.cx == old.right - old.left && pos.cy == old.bottom - old.top)) {
        pos.cx = old.right - old.left;
        pos.cy = old.bottom - old.top;
        pos.flags |= SWP_NOSIZE;
    }
    if ((pos.flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        // The handler may edit pos, and DefWindowProc applies the tracking limits to it, so the
        // rectangle is built from pos only afterwards.
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        RECT moved{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
        {
            std::lock_guard lock(g_tableMutex);
            if (WindowRecord* w = Find(hwnd))
                w->rect = moved;
        }
        GetWindowHost().WindowMoved(hwnd, moved);
        SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        // A mere move leaves the contents valid; only a new size invalidates them.
        if ((flags & SWP_NOREDRAW) == 0 && (pos.flags & SWP_NOSIZE) == 0)
            InvalidateRect(hwnd, nullptr, TRUE);
    }
    // Done last, so the window appears at its new place. Showing wins when both flags are given,
    // and SW_SHOWNA shows without activating.
    if ((flags & SWP_SHOWWINDOW) != 0)
        ShowWindow(hwnd, SW_SHOWNA);
    else if ((flags & SWP_HIDEWINDOW) != 0)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    if (point == nullptr)
        return FALSE;
    if (DesktopWindowRect(hwnd, nullptr))
        return TRUE; // the desktop's client coordinates are screen coordinates
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    // Adds each window's offset up to the top-level one, whose rectangle is already on the screen.
    // In a child at 10, 20 of a window at 100, 50, the point 1, 2 becomes 111, 72.
    for (; w != nullptr; w = (w->style & WS_CHILD) != 0 ? Find(w->parent) : nullptr) {
        point->x += w->rect.left;
        point->y += w->rect.top;
    }
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    // Mapping 0, 0 to the screen gives the window's origin; subtracting it reverses
    // ClientToScreen.
    POINT origin{0, 0};
    if (point == nullptr || !ClientToScreen(hwnd, &origin))
        return FALSE;
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOrigin{0, 0}, toOrigin{0, 0};
    // A null handle stands for the screen, whose origin is 0, 0.
    if ((from != nullptr && !ClientToScreen(from, &fromOrigin)) || (to != nullptr && !ClientToScreen(to, &toOrigin)))
        return 0;
    const LONG dx = fromOrigin.x - toOrigin.x, dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // The shift is packed with dx in the low word and dy in the high word. 0 can mean failure or
    // that both origins coincide.
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    RECT r;
    POINT origin{0, 0};
    if (rect != nullptr && DesktopWindowRect(hwnd, rect))
        return TRUE;
    if (rect == nullptr || !Read(hwnd, &WindowRecord::rect, r) || !ClientToScreen(hwnd, &origin))
        return FALSE;
    *rect = RECT{origin.x, origin.y, origin.x + r.right - r.left, origin.y + r.bottom - r.top};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    if (DesktopWindowRect(hwnd, rect))
        return TRUE;
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    *rect = ClientOf(*w);
    return TRUE;
}

// Adds an area to the pending update without painting. It is clipped to the client area, and when
// nothing remains the call succeeds with no effect.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    {
        std::lock_guard lock(g_tableMutex);
        WindowRecord* w = Find(hwnd);
        if (w == nullptr)
            return FALSE;
        const RECT client = ClientOf(*w);
        RECT area = rect != nullptr ? *rect : client;
        area = RECT{std::max(area.left, client.left), std::max(area.top, client.top),
                    std::min(area.right, client.right), std::min(area.bottom, client.bottom)};
        if (IsEmpty(area))
            return TRUE;
        // The update region is one bounding rectangle: 0, 0, 10, 10 followed by 50, 50, 60, 60
        // gives 0, 0, 60, 60.
        if (w->invalid) {
            const RECT& r = w->invalidRect;
            area = RECT{std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
                        std::max(area.bottom, r.bottom)};
        }
        w->invalidRect = area;
        w->invalid = true;
        // Once asked for, erasing stays due until the update is validated or taken.
        w->erase = w->erase || erase;
    }
    // No WM_PAINT is posted, so the window's own thread has to be woken to notice the flag.
    if (auto queue = WindowQueue(hwnd))
        queue->Wake();
    GetWindowHost().WindowInvalidated(hwnd, rect, erase);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    std::lock_guard lock(g_tableMutex);
    WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    // The update region is one rectangle: it goes only when the validated area covers it.
    const RECT& r = w->invalidRect;
    if (rect == nullptr ||
        (rect->left <= r.left && rect->top <= r.top && rect->right >= r.right && rect->bottom >= r.bottom)) {
        w->invalid = false;
        w->erase = false;
        w->invalidRect = RECT{0, 0, 0, 0};
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL)
{
    std::lock_guard lock(g_tableMutex);
    const WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect != nullptr)
        *rect = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    return w->invalid ? TRUE : FALSE;
}

// Reads and clears the update under one lock. An InvalidateRect from another thread lands either
// in the rectangle taken or in the next update, and is not lost between the two.
BOOL TakeUpdateRect(HWND hwnd, RECT* rect, BOOL* erase)
{
    std::lock_guard lock(g_tableMutex);
    WindowRecord* w = Find(hwnd);
    if (w == nullptr)
        return FALSE;
    if (rect != nullptr)
        *rect = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    if (erase != nullptr)
        *erase = w->erase ? TRUE : FALSE;
    const BOOL was = w->invalid ? TRUE : FALSE;
    w->invalid = false;
    w->erase = false;
    return was;
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // Paints at once without going through the queue. A hidden window is skipped and keeps its
    // update for later.
    if (GetUpdateRect(hwnd, nullptr, FALSE) && IsWindowVisible(hwnd))
        GetWindowHost().PaintNow(hwnd);
    return TRUE;
}

HWND SetFocus(HWND hwnd)
{
    if (hwnd != nullptr && !IsWindow(hwnd))
        return nullptr;
    auto queue = CurrentQueue();
    HWND old = queue->focus;
    if (old == hwnd)
        return old;
    // Sent while queue->focus still names the old window, so its handler sees itself as focused
    // and gets the next one in wParam.
    if (old != nullptr)
        SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    queue->focus = hwnd;
    if (hwnd != nullptr)
        SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    GetWindowHost().FocusChanged(hwnd);
    return old;
}

HWND GetFocus()
{
    auto queue = CurrentQueue();
    // A window can vanish without clearing the focus, as in ForgetThreadWindows, so a dead handle
    // is dropped when asked for.
    if (queue->focus != nullptr && !IsWindow(queue->focus))
        queue->focus = nullptr;
    return queue->focus;
}

HWND SetCapture(HWND hwnd)
{
    auto queue = CurrentQueue();
    HWND old = queue->capture;
    if (old == hwnd || (hwnd != nullptr && !IsWindow(hwnd)))
        return old;
    // Stored before WM_CAPTURECHANGED goes out, so the handler already sees the new state. If it
    // calls ReleaseCapture during a release, the test above finds nothing to do and the recursion
    // ends.
    queue->capture = hwnd;
    if (old != nullptr)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    GetWindowHost().CaptureChanged(hwnd);
    return old;
}

BOOL ReleaseCapture()
{
    SetCapture(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    auto queue = CurrentQueue();
    if (queue->capture != nullptr && !IsWindow(queue->capture))
        queue->capture = nullptr;
    return queue->capture;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc != nullptr ? proc(hwnd, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Activation gets the message first; when it takes it, its result is final and the switch is
    // not reached.
    if (LRESULT result = 0; DefActivationProc(hwnd, message, wParam, lParam, &result))
        return result;
    switch (message) {
    case WM_NCCREATE:
        // The value CreateWindowEx needs to go on; 0 would make it destroy the window.
        return TRUE;
    case WM_PAINT:
        GetWindowHost().PaintDefault(hwnd);
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH background = nullptr;
        Read(hwnd, &WindowRecord::background, background);
        // 0 says that the background was not erased, because the class has no brush.
        if (background == nullptr)
            return 0;
        GetWindowHost().FillBackground(hwnd, reinterpret_cast<HDC>(wParam), background);
        return 1;
    }
    case WM_WINDOWPOSCHANGING:
        // Limits apply only when the size is changing. The edits go into the sender's structure,
        // which SetWindowPos reads next.
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(lParam); pos != nullptr && (pos->flags & SWP_NOSIZE) == 0)
            ApplyTrackingSize(hwnd, &pos->cx, &pos->cy);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command and are masked off before comparing.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_KEYMENU:
            // A child's keys open the menu bar of the top-level window that holds it.
            if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
                return SendMessage(GetParent(hwnd), WM_SYSCOMMAND, wParam, lParam);
            // lParam is the character typed with Alt, or 0 when the menu key was pressed alone.
            // Without a handler the command does nothing.
            if (KeyMenuHandler handler = g_keyMenuHandler.load())
                handler(hwnd, static_cast<UINT>(lParam));
            break;
        default:
            break;
        }
        return 0;
    case WM_KEYDOWN:
        t_menuKeyAlone = false;
        return 0;
    case WM_SYSKEYDOWN:
        // Holding the key down keeps it alone; any other key spoils it.
        if (wParam != kAltKey && wParam != kF10Key)
            t_menuKeyAlone = false;
        else if ((HIWORD(lParam) & kRepeatFlag) == 0)
            t_menuKeyAlone = true;
        return 0;
    case WM_SYSKEYUP:
        // The flag is cleared before sending, so one press opens the menu bar once.
        if ((wParam == kAltKey || wParam == kF10Key) && t_menuKeyAlone) {
            t_menuKeyAlone = false;
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        // Alt with a character opens the menu whose title carries it; Tab and Esc are the
        // system's switches between windows.
        t_menuKeyAlone = false;
        if ((HIWORD(lParam) & kAltDownFlag) != 0 && wParam != kTabKey && wParam != kEscapeCharacter)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, wParam);
        return 0;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCTSTR>(lParam);
        {
            // The inner scope releases the lock before the host is told, as the host may look the
            // window up again.
            std::lock_guard lock(g_tableMutex);
            WindowRecord* w = Find(hwnd);
            if (w == nullptr)
                return FALSE;
            w->text = text != nullptr ? text : u"";
        }
        GetWindowHost().WindowTextChanged(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        std::u16string text;
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        if (buffer == nullptr || wParam == 0 || !Read(hwnd, &WindowRecord::text, text))
            return 0;
        const size_t count = std::min<size_t>(text.size(), static_cast<size_t>(wParam) - 1);
        std::copy_n(text.begin(), count, buffer);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_SETICON: {
        HICON previous = nullptr;
        {
            std::lock_guard lock(g_tableMutex);
            WindowRecord* w = Find(hwnd);
            if (w == nullptr)
                return 0;
            // A wParam of 1 means the big icon, other values the small one. The reference lets
            // both share the swap, and the previous handle goes back to the sender.
            HICON& icon = wParam == 1 ? w->bigIcon : w->smallIcon;
            previous = icon;
            icon = reinterpret_cast<HICON>(lParam);
        }
        GetWindowHost().WindowIconChanged(hwnd);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETICON: {
        HICON big = nullptr, small = nullptr;
        Read(hwnd, &WindowRecord::bigIcon, big);
        Read(hwnd, &WindowRecord::smallIcon, small);
        // ICON_SMALL2 falls back on the big icon, as the caption would show it.
        return reinterpret_cast<LRESULT>(wParam == 1 ? big : wParam == 2 && small == nullptr ? big : small);
    }
    case WM_GETTEXTLENGTH: {
        std::u16string text;
        Read(hwnd, &WindowRecord::text, text);
        // Counts without the terminator, so a buffer for WM_GETTEXT needs one more.
        return static_cast<LRESULT>(text.size());
    }
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos == nullptr)
            return 0;
        RECT client{0, 0, pos->cx, pos->cy};
        // Read back because scroll bars can make the client area smaller than the window size in
        // pos, which serves only as a fallback.
        GetClientRect(hwnd, &client);
        // For SetWindowPos, WM_SIZE and WM_MOVE originate here. A window that handles
        // WM_WINDOWPOSCHANGED without passing it on gets neither.
        if ((pos->flags & SWP_NOSIZE) == 0)
            SendMessage(hwnd, WM_SIZE, SizeCode(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE))),
                        MAKELPARAM(client.right, client.bottom));
        if ((pos->flags & SWP_NOMOVE) == 0)
            SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(pos->x, pos->y));
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
    case WM_SETCURSOR:
        // Unhandled, they travel up to the parent, which may choose a child's cursor.
        if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0)
            return SendMessage(GetParent(hwnd), message, wParam, lParam);
        return 0;
    case WM_NCHITTEST:
        return 1; // client area
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}

// The moves collected between BeginDeferWindowPos and EndDeferWindowPos. The batch is a heap
// object owned through its handle, and ends in EndDeferWindowPos or in a failed DeferWindowPos.
struct DeferredWindowPositions {
    struct Move {
        HWND hwnd, insertAfter;
        int x, y, width, height;
        UINT flags;
    };
    std::vector<Move> moves;
};

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0)
        return nullptr;
    auto* batch = new DeferredWindowPositions;
    // count only reserves room; more moves than that may be added.
    batch->moves.reserve(static_cast<size_t>(count));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (batch == nullptr)
        return nullptr;
    if (!::IsWindow(hwnd)) {
        // A bad window ends the whole batch. The caller must go on with the returned null, as the
        // old handle is deleted, and none of the moves collected so far is applied.
        delete batch;
        return nullptr;
    }
    batch->moves.push_back({hwnd, insertAfter, x, y, width, height, flags});
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    if (batch == nullptr)
        return FALSE;
    BOOL all = TRUE;
    // Moves are applied one by one in the order they were added. A failure, for example a window
    // destroyed by an earlier move's handler, makes the result FALSE but does not stop the rest.
    for (const auto& move : batch->moves)
        if (!::SetWindowPos(move.hwnd, move.insertAfter, move.x, move.y, move.width, move.height, move.flags))
            all = FALSE;
    delete batch;
    return all;
}
