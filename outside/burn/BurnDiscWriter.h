#pragma once
// BurnDiscWriter: what the disc designer's write buttons call to turn the project into a disc:
// the project's timeline rendered at its disc format (BurnUI::GetBurnInfo().GetDocSize(), through
// the project's CreateMpegExportFile and templates), authored as a video CD or a DVD, and written
// as an image file or onto the disc in a drive. The program installs one writer at start; while
// none is installed the designer's write buttons stay disabled.
#include "platform/core/CString.h"

class BurnUI;
class CWnd;

class BurnDiscWriter {
public:
    virtual ~BurnDiscWriter() = default;

    // The image the format is written as: "bin" (with its ".cue" beside it) for a video CD,
    // "iso" for a DVD; what the designer's Save As offers.
    virtual CString GetImageExtension(int docSize) const = 0;
    // Writes the project as an image at the path, showing its own progress over the parent;
    // FALSE with a message for the user in `error` (empty when the user cancelled).
    virtual BOOL WriteImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error) = 0;
    // Writes the project onto the disc of a drive the writer lets the user choose.
    virtual BOOL WriteDisc(BurnUI& project, CWnd* parent, CString& error) = 0;
    // Writes an image made before (by WriteImage) onto the disc of a drive; the project gives
    // the windows their help.
    virtual BOOL WriteDiscFromImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error) = 0;

    // The writer the designer uses (not owned); null while there is none.
    static BurnDiscWriter* Get();
    static void Set(BurnDiscWriter* writer);
};
