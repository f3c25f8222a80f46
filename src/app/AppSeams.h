#pragma once
// What the application object asks of subsystems that are not part of the program yet: the link
// to the outside panorama program and the album's background work (metadata write-back and the
// queue of asynchronous actions). Without one installed the application does without.
#include "platform/core/WinTypes.h"

class ASyncExecute;

// The hidden window that exchanges photo lists with the outside panorama program.
class PanoramaLinkSeam {
public:
    virtual ~PanoramaLinkSeam() = default;
    // Drops the pending request.
    virtual void Reset() = 0;
};

// The album's work that may still be running when the user starts a new album or quits.
class BackgroundWorkSeam {
public:
    virtual ~BackgroundWorkSeam() = default;
    // Metadata queued for writing or still being read.
    virtual BOOL IsMetaDataBusy() = 0;
    // Writes out what is queued now, behind its modal progress dialog.
    virtual void WriteOutMetaData() = 0;
    // The album's queue of asynchronous actions; may be null.
    virtual ASyncExecute* GetAsyncQueue() = 0;
};
