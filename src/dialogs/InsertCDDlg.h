#pragma once
// InsertCDDlg: "Insert CD(s)", asked for when an operation needs the files of items added from a
// disc by reference and the disc is not in a drive. It lists the labels of the discs still needed
// and the items still unavailable, and looks again each time a disc comes or goes. What it finds
// it reads where it lies when there are drives enough for every needed disc, else copies to a
// temporary file at once (use items); copy items go to the hard disk with the CD import options.
// The results come back as temporary-item records.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/DriveList.h"
#include "platform/core/Geometry.h"
#include "resources/ResourceIds.h"

#include <vector>

class AlbumItem;
class TempAlbumItem;

class InsertCDDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_INSERT_CD;
    static constexpr int MinimumWidth = 435;
    static constexpr int MinimumHeight = 385;

    // Finds the optical drives and which of them hold a disc.
    explicit InsertCDDlg(CWnd* parent = nullptr);
    ~InsertCDDlg() override;
    InsertCDDlg(const InsertCDDlg&) = delete;
    InsertCDDlg& operator=(const InsertCDDlg&) = delete;

    // The items (AlbumItem pointers) are the caller's. On IDOK the results (TempAlbumItem
    // pointers, one reference each for the caller) are appended and every resolved item leaves
    // its array; what stays is still unavailable. IDOK without a window when nothing is missing.
    INT_PTR ResolveItems(CPtrArray& useItems, CPtrArray& copyItems, CPtrArray& useResults, CPtrArray& copyResults);

    // Where the drives are read from (tests give canned roots); the system's by default.
    static void SetDriveRoots(const Drives::DriveRoots& roots);
    // What asks for the copy options: by default the options-only CD Import dialog with the
    // label preset; IDOK when the options stand in the user's settings.
    using CopyOptionsQuestion = INT_PTR (*)(CWnd* owner, const CString& label);
    static void SetCopyOptionsQuestion(CopyOptionsQuestion question);

    // One look at the drives; with resolve, found files are copied or taken. TRUE when nothing
    // is missing any more.
    BOOL Scan(BOOL resolve);

    const CStringArray& GetNeededLabels() const { return m_neededLabels; }
    const CStringArray& GetShownLabels() const { return m_shownLabels; }
    int GetDriveCount() const { return m_driveCount; }
    int GetUseResultCount() const { return static_cast<int>(m_useResults.size()); }
    int GetCopyResultCount() const { return static_cast<int>(m_copyResults.size()); }
    const TempAlbumItem* FindUseResult(const AlbumItem* item) const;
    const TempAlbumItem* FindCopyResult(const AlbumItem* item) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    using Results = std::vector<Kernel::CPtr<TempAlbumItem>>;

    void FindLoadedDrives();
    // The loaded disc's mount point the file lies on, when the file is there; else empty.
    CString LoadedRootOf(const CString& path) const;
    void ResolveCopyItems();
    void ResolveUseItems();
    // Copies the files and, when every copy succeeded, records each item with its copy.
    static void CopyAndRecord(const CStringArray& sources, const CStringArray& targets,
                              const std::vector<AlbumItem*>& items, DWORD value, BOOL applyTimes, Results& results);
    void ListMissing(const CPtrArray& items, const Results& results, BOOL onlyWhenGone, CStringArray& labels);
    void Layout();
    static const TempAlbumItem* Find(const Results& results, const AlbumItem* item);
    static void Insert(Results& results, TempAlbumItem* record);

    CPtrArray m_missingUse;
    CPtrArray m_missingCopy;
    Results m_useResults;
    Results m_copyResults;
    CStringArray m_shownLabels;
    CStringArray m_neededLabels;
    int m_driveCount = 0;
    CStringArray m_loadedDrives;
};

// Runs the dialog over the items: the action preparation's resolver.
INT_PTR RunInsertCDDialog(CPtrArray& useItems, CPtrArray& copyItems, CPtrArray& useResults, CPtrArray& copyResults);
