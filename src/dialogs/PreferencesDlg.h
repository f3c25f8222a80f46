#pragma once
// PreferencesDlg: "Preferences", the program-wide settings: the silenced warnings brought back,
// the photo cache's thumbnail size, and the archive reminder, autosave, update check and
// audio/video preview with their intervals. Everything is written only by OK.
#include "outside/ui/Dialog.h"
#include "resources/ResourceIds.h"

#include <functional>
#include <memory>

class CompressedBitmapCache;
class CUpdateProduct;
class CurrentUser;

// A fresh update product of the program, for one read or one write of its settings.
using UpdateProductFactory = std::function<std::unique_ptr<CUpdateProduct>()>;

class PreferencesDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_PREFERENCES;
    static constexpr int MinDimension = 20;
    static constexpr int MaxValue = 32767;

    // Reads the values from the user's settings and from a fresh update product. The cache
    // (may be null) takes the new thumbnail size on OK.
    PreferencesDlg(CurrentUser& user, CompressedBitmapCache* cache, UpdateProductFactory makeProduct,
                   CWnd* parent = nullptr);

    // On IDOK the values are written.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    int GetDimension() const { return m_dimension; }
    BOOL GetShowAllPressed() const { return m_showAll; }

protected:
    // The photo cache's "next start" notice, while show is on; show takes the inverse of its box.
    virtual void TellCacheChange(BOOL& show);

    void OnOK() override;
    void OnCancel() override;
    void OnShowAll();
    void OnEditKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void Apply();
    // Reads the controls back; a refused field has the focus and is remembered.
    BOOL Validate();

    CurrentUser& m_user;
    CompressedBitmapCache* m_cache;
    UpdateProductFactory m_makeProduct;
    BOOL m_showAll = FALSE;
    BOOL m_cancelling = FALSE;
    // While the controls are read back: moving the focus to a refused field reads nothing again.
    BOOL m_validating = FALSE;
    int m_refusedField = 0;
    int m_dimension = 80;
    int m_archive = TRUE;
    int m_archiveInterval = 10;
    int m_autoSave = TRUE;
    int m_autoSaveInterval = 5;
    int m_autoUpdate = FALSE;
    int m_updateInterval = 7;
    int m_preview = TRUE;
    int m_previewDelay = 2;
};
