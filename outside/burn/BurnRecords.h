#pragma once
// The records the write-to-disc library passes between its engine, its manager and its pages: a
// recorder, what is in it, the options of one write, and how far a write has come.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace OrvelBurnAS {

// A recorder as the engine knows it. The entry the pages show begins with the device path, so
// that a location's device from the mount table finds its recorder.
struct CBurnDevice {
    CString address;     // what the engine opens: "/dev/sr0", or "stdio:..." for disc images
    CString devicePath;  // "/dev/sr0"; for disc images their folder
    CString vendor;
    CString product;
    std::vector<int> speeds; // write speeds in kB/s, fastest first; empty when unknown
    CString GetDisplayText() const;
};

enum MEDIA_STATUS { MediaNone = 0, MediaBlank = 1, MediaAppendable = 2, MediaFull = 3, MediaUnknown = 4 };

struct CMediaInfo {
    MEDIA_STATUS status = MediaNone;
    ULONGLONG freeBytes = 0;
    void Clear() { *this = CMediaInfo(); }
    BOOL IsWritable() const { return (status == MediaBlank || status == MediaAppendable) && freeBytes > 0; }
};

// The file system options of a data disc.
struct CDataburnParams {
    int fileSystemType = 3; // ISO 9660 with Joliet and Rock Ridge names
    CString volumeText;     // the disc's name
    int closeMedia = 1;
    int multiSession = 0;
    int writeType = 0;
    int blockType = 8;
};

struct CBurnParameters {
    int speed = 0; // kB/s, 0 the recorder's fastest
    CBurnDevice device;
    CDataburnParams data;
};

enum WRITE_STATE { WriteIdle = 0, WriteRunning = 1, WriteDone = 2, WriteFailedState = 3 };

struct CWriteProgress {
    WRITE_STATE state = WriteIdle;
    int percent = 0;
    CString detail; // why the write failed, when the engine can say
};

} // namespace OrvelBurnAS
