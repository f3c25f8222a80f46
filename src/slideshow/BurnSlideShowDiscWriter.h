#pragma once
// BurnSlideShowDiscWriter: what the disc designer's write buttons run: the project's timeline
// rendered at its disc format with the format's MPEG template (under the export's progress
// dialog), its chapters and poster frames read from the project's description, then authored
// as a video CD image (BIN/CUE) or a DVD (an ISO image); onto a disc in a drive through the
// write-to-disc wizard, a DVD as its files and a video CD as its BIN/CUE image written raw. The
// program installs one at start.
#include "outside/burn/BurnDiscWriter.h"
#include "outside/burn/VideoDiscAuthoring.h"

#include <functional>

class BurnInfo;

namespace OrvelBurnAS {
class CBuildManagerBase;
class CPropSheetWriteToDisc;
}

class BurnSlideShowDiscWriter : public BurnDiscWriter {
public:
    // Makes the program's writer the one the designer uses.
    static void Install();

    CString GetImageExtension(int docSize) const override;
    BOOL WriteImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error) override;
    // Through the write-to-disc wizard: a DVD's files, or a video CD's image.
    BOOL WriteDisc(BurnUI& project, CWnd* parent, CString& error) override;
    // A DVD image's files, or a video CD image (a .bin with its .cue beside it), through the
    // write-to-disc wizard.
    BOOL WriteDiscFromImage(BurnUI& project, const CString& imagePath, CWnd* parent, CString& error) override;

    // The disc's chapters: where each chapter point begins, with its title.
    static std::vector<VideoDiscAuthoring::Chapter> GetChapters(const BurnInfo& info);

protected:
    // Shows the wizard, which writes the disc.
    virtual void RunWizard(OrvelBurnAS::CPropSheetWriteToDisc& wizard);

private:
    // The DVD folder of the project authored in the work folder.
    BOOL MakeDvdFolder(BurnUI& project, const CString& work, CWnd* parent, CString& dvdFolder, CString& error);
    BOOL WriteFolder(const CString& dvdFolder, const CString& title, const std::function<void()>& help,
                     CString& error);
    BOOL WriteCueImage(const CString& cuePath, const CString& title, const std::function<void()>& help);
    // The wizard over the manager, which holds what it writes; TRUE when every disc was written.
    BOOL RunWriteWizard(OrvelBurnAS::CBuildManagerBase& manager, const CString& title,
                        const std::function<void()>& help);
};
