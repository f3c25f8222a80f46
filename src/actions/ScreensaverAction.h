#pragma once
// ScreensaverAction: copies the prepared photos into a folder of the program's own, lists their
// paths in a file and starts the program's screensaver on that list, over the monitor that holds
// the main window.
#include "platform/core/ShellFileOperation.h"
#include "src/actions/Action.h"

class CWnd;
class TempFolder;

class ScreensaverAction : public PlainAction {
public:
    static constexpr const char16_t* FolderName = u"{42D5BA84-6EB5-4E96-ADD7-631F382A6913}";
    // No confirmation, no confirmation to make folders, no security attributes, one target a source.
    static constexpr FILEOP_FLAGS CopyFlags = 0xA11;

    // The screensaver of the machine's settings, the user's data folder, the run's temporary
    // folder and the main window.
    explicit ScreensaverAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    // The same with the caller's program, folders and window.
    ScreensaverAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const CString& program,
                      const CString& dataFolder, TempFolder& temporaryFolder, CWnd* window);

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    BOOL Output() override;

    // The switches the screensaver starts with: the window's id, the list and the rectangle.
    static std::vector<CString> Arguments(HWND window, const CString& listPath, const CRect& rect);

    const CString& GetFolderPath() const { return m_folderPath; }
    const CStringArray& GetDestinations() const { return m_destinations; }

private:
    // The list file of the copies, one path and a line feed each; empty when it cannot be written.
    CString WriteList() const;

    CString m_folderPath;
    CStringArray m_destinations;
    CString m_program;
    CString m_dataFolder;
    TempFolder& m_temporaryFolder;
    CWnd* m_window;
};
