// The key state table, filled from the host's converted input.
#include "platform/uihost/host/Input.h"

#include <array>
#include <atomic>

namespace {

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

// One atomic byte per key code lets threads read and write entries without a lock;
// zero-initialised, so each key starts up and untoggled.
std::array<std::atomic<BYTE>, 256>& States()
{
    static std::array<std::atomic<BYTE>, 256> states{};
    return states;
}

bool IsToggleKey(int virtualKey)
{
    return virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL;
}

} // namespace

void SetKeyDown(int virtualKey, bool down)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return;
    std::atomic<BYTE>& state = States()[static_cast<size_t>(virtualKey)];
    BYTE value = state.load();
    const bool wasDown = (value & kDown) != 0;
    // Just the change from up to down flips the toggle, so auto-repeated downs leave it alone.
    // Caps Lock from 0x00 goes to 0x81 on press, 0x01 on release, then 0x80 on the next press.
    if (down && !wasDown && IsToggleKey(virtualKey))
        value ^= kToggled;
    value = static_cast<BYTE>(down ? (value | kDown) : (value & ~kDown));
    state.store(value);
}

SHORT GetKeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 255)
        return 0;
    const BYTE value = States()[static_cast<size_t>(virtualKey)].load();
    // 0x8000 is the sign bit of a SHORT, so a held key gives a negative result.
    return static_cast<SHORT>(((value & kDown) != 0 ? 0x8000 : 0) | (value & kToggled));
}

SHORT GetAsyncKeyState(int virtualKey)
{
    return static_cast<SHORT>(GetKeyState(virtualKey) & 0x8000);
}
