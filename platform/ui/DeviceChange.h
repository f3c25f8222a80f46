#pragma once
// Device change notices: when a drive is mounted or unmounted, every top-level window gets
// WM_DEVICECHANGE with DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE, posted from the mount
// watcher's thread. The program starts the watcher once; nothing is sent before that.
#include "platform/ui/Messages.h"

#include <string>

#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004

// Posts WM_DEVICECHANGE (event, 0) to each top-level window; safe from any thread.
void PostDeviceChange(WPARAM event);
// Starts the process's watcher over the mount table (the system's own by default); FALSE when
// it runs already or cannot start.
BOOL StartDeviceChangeNotices(const std::string& mountInfoFile = "/proc/self/mountinfo", int intervalMs = 1000);
// Stops the watcher and waits for its thread.
void StopDeviceChangeNotices();
