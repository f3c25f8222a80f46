#pragma once
// ArchiveDlg: "Archive", the backup of a list of album items (the current item, the selection or
// all shown items) into an archive set: to a folder, or to discs when the location is an optical
// drive. It copies files that lie on network drives to local copies first, keeps the items
// read-locked while it exists, and looks at the drives again when one comes or goes. A backup into
// a folder first offers to move the sets there that an earlier backup left unfinished to the trash.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveSession.h"
#include "src/controls/ArchiveDrivePickerCombo.h"
#include "src/settings/ExtMap.h"

#include <memory>
#include <vector>

class AlbumItem;
class ArchiveBurnDlg;
class ArchiveFile;
class ArchiveHistory;
class CmdItemLock;
class TempAlbumItem;

class ArchiveDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_ARCHIVE;
    enum Method { MethodChanged = 0, MethodAll = 1 };

    using Items = std::vector<Kernel::CPtr<AlbumItem>>;
    using TempItems = std::vector<Kernel::CPtr<TempAlbumItem>>;
    using Files = std::vector<Kernel::CPtr<ArchiveFile>>;

    // The items (AlbumItem pointers) stay the caller's; the dialog holds a reference on each.
    explicit ArchiveDlg(const CPtrArray& items, CWnd* parent = nullptr);
    ~ArchiveDlg() override;
    ArchiveDlg(const ArchiveDlg&) = delete;
    ArchiveDlg& operator=(const ArchiveDlg&) = delete;

    INT_PTR DoModal() override;

    // The counts of both choices, from the album's backup history.
    void UpdateCounts();
    BOOL IsNewOrChanged(const AlbumItem* item) const;
    // The items the chosen method takes: the directly archived ones and the local copies.
    void CollectSelectedItems(Items& items, TempItems& tempItems);
    // A new session of the chosen method over the items; the caller owns it.
    std::unique_ptr<ArchiveSession> BuildSession(const Items& items, const TempItems& tempItems) const;
    // The files of one item to copy into the set named setName, each with its bucket folder
    // from the session's file map (taken once for all the items).
    void GetArchiveFiles(const CString& setName, const AlbumItem* item, const ArchiveFileMap& fileMap,
                         Files& out) const;
    // The set folder's name in the location: the product name and today's long date, one path
    // component, numbered when the location holds it already.
    static CString GetSetFolderName(const CString& location);
    // The product name and today's long date, as one path component.
    static CString GetDatedFolderName();
    // Writes the set into a folder of the location; TRUE when the whole set was written.
    BOOL WriteToFolder();
    // Writes the set onto as many discs as it needs through the write-to-disc wizard; TRUE when
    // every disc was written.
    BOOL WriteToDisc();

    // The path a file on a network drive is copied to first; FALSE for any other file.
    BOOL GetLocalCopyPath(const CString& path, CString& copyPath);

    int GetMethod() const { return m_method; }
    const CString& GetLabel() const { return m_label; }
    const CString& GetChangedCountText() const { return m_changedCountText; }
    const CString& GetAllCountText() const { return m_allCountText; }
    const Items& GetItems() const { return m_items; }
    const TempItems& GetTempItems() const { return m_tempItems; }
    const CString& GetWorkFolder() const { return m_workFolder; }
    ArchiveDrivePickerCombo& GetLocation() { return m_location; }

    static constexpr const char16_t* HelpTopic = u"::/Lumivault/Creating_an_Archive.htm>ContextWindow";

protected:
    // Shows the wizard, which writes the discs.
    virtual void RunBurnWizard(ArchiveBurnDlg& wizard);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    void PrepareItems(const CPtrArray& items);
    Kernel::CPtr<TempAlbumItem> MakeLocalCopyItem(AlbumItem* item);
    void EnableIncrementalChoice();
    const TempAlbumItem* FindTempItem(const AlbumItem* item) const;
    // Every item of both lists that goes into the set, the local copies' items after the others.
    static std::vector<AlbumItem*> ItemsOf(const Items& items, const TempItems& tempItems);
    ArchiveHistory* History() const;
    BOOL Fail(UINT messageId) const;
    // Asks, for each backup into the location that was stopped before it finished, whether its
    // folder goes to the trash; a folder the trash refuses stays, and the user is told.
    void OfferToRemoveUnfinished(const CString& location);

    // Set for as long as a write runs, so that a drive coming or going leaves the list alone.
    class WritingFlag {
    public:
        explicit WritingFlag(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
        ~WritingFlag() { m_flag = FALSE; }
        WritingFlag(const WritingFlag&) = delete;
        WritingFlag& operator=(const WritingFlag&) = delete;

    private:
        BOOL& m_flag;
    };

    ArchiveDrivePickerCombo m_location;
    CString m_label;
    int m_method = MethodAll;
    CString m_changedCountText;
    CString m_allCountText;
    CString m_localCopyFolder;
    ExtMap m_localCopyBuckets;
    Items m_items;
    TempItems m_tempItems; // in the order of their items' addresses
    CmdItemLock* m_itemLock = nullptr;
    BOOL m_discWriting = FALSE;
    BOOL m_folderWriting = FALSE;
    CString m_workFolder;
};
