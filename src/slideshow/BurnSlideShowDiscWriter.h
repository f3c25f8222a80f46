#pragma once
// BurnSlideShowDiscWriter: what the disc designer's write buttons run: the project's timeline
// rendered at its disc format with the format's MPEG template (under the export's progress
// dialog), its chapters and poster frames read from the project's description, then authored
// as a video CD image (BIN/CUE) or a DVD image (ISO) by the system's tools.
#include "outside/burn/VideoDiscAuthoring.h"
#include "platform/core/CString.h"

class BurnInfo;
class BurnUI;
class CWnd;

class BurnSlideShowDiscWriter {
public:
    // "bin" for a video CD (its ".cue" beside it), "iso" for a DVD.
    static CString GetImageExtension(int docSize);
    // Writes the project as an image at the path; FALSE with a message for the user in error,
    // which stays empty when the user cancelled.
    static BOOL WriteImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error);
    // The disc's chapters: where each chapter point begins, with its title.
    static std::vector<VideoDiscAuthoring::Chapter> GetChapters(const BurnInfo& info);
};
