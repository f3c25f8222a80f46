#pragma once
// SmartOtherTagDlg: "More Search Options", the sheet that edits the smart date tag on its page
// "Filter by Date" and the smart file tag on its page "Filter by Properties". It changes nothing
// itself: after OK each page builds the command carrying its new settings and says whether its
// tag has any criterion switched on; the caller runs the commands.
#include <array>
#include <memory>

#include "outside/kernel/RefCount.h"
#include "platform/core/OleDateTime.h"
#include "platform/uihost/dialogs/PropertySheet.h"
#include "resources/ResourceIds.h"

class CmdItemDateTag;
class CmdItemFileTag;
class SmartDateTag;
class SmartFileTag;

class SmartDateTagDlg : public CPropertyPage {
public:
    static constexpr UINT IDD = IDD_SMART_DATE_TAG;
    static constexpr int KindCount = 4;
    static constexpr int MaxCount = 32767;

    // The controls of one kind of date, top to bottom: taken, added, created, modified.
    struct KindControls {
        int check, relative, between, count, spin, unit, from, to, andLabel;
    };
    static const std::array<KindControls, KindCount> Controls;

    explicit SmartDateTagDlg(SmartDateTag* tag);
    ~SmartDateTagDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Builds the command from the page's values and sets the in-use flag.
    virtual void SmartTagPageBuild();

    // The command built by OK (no reference for the caller), else null.
    CmdItemDateTag* GetCommand() const { return m_command.GetPtr(); }
    BOOL IsInUse() const { return m_inUse; }

    int m_enabled[KindCount] = {};
    int m_mode[KindCount] = {};
    int m_count[KindCount] = {};
    int m_unit[KindCount] = {};
    COleDateTime m_from[KindCount];
    COleDateTime m_to[KindCount];

protected:
    void OnKindClicked();
    DECLARE_MESSAGE_MAP()

    void ApplyEnableRules();

    Kernel::CPtr<SmartDateTag> m_tag;
    Kernel::CPtr<CmdItemDateTag> m_command;
    BOOL m_inUse = FALSE;
};

class SmartFileTagDlg : public CPropertyPage {
public:
    static constexpr UINT IDD = IDD_SMART_FILE_TAG;
    static constexpr int AttributeCount = 5;
    static constexpr int MaxValue = 32767;
    static constexpr int SizeAttribute = 4;

    // The controls of one attribute: width, height, bit depth, resolution, size.
    struct AttributeControls {
        int minCheck, minEdit, minSpin, maxEdit, maxSpin, maxCheck;
    };
    static const std::array<AttributeControls, AttributeCount> Controls;

    explicit SmartFileTagDlg(SmartFileTag* tag);
    ~SmartFileTagDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    virtual void SmartTagPageBuild();

    CmdItemFileTag* GetCommand() const { return m_command.GetPtr(); }
    BOOL IsInUse() const { return m_inUse; }

    // The size in whole kilobytes.
    int m_minEnabled[AttributeCount] = {};
    int m_min[AttributeCount] = {};
    int m_maxEnabled[AttributeCount] = {};
    int m_max[AttributeCount] = {};

protected:
    void OnMinClicked() { Correct(TRUE, TRUE); }
    void OnMaxClicked() { Correct(FALSE, TRUE); }
    void OnMinLeft() { Correct(TRUE, FALSE); }
    void OnMaxLeft() { Correct(FALSE, FALSE); }
    DECLARE_MESSAGE_MAP()

    // Reads the controls back, then keeps each bound pair in order: a change on the Min side
    // moves the min down to a checked max, one on the Max side the max up to a checked min.
    void Correct(BOOL minSide, BOOL clicked);
    void ApplyEnableRule();

    Kernel::CPtr<SmartFileTag> m_tag;
    Kernel::CPtr<CmdItemFileTag> m_command;
    BOOL m_inUse = FALSE;
};

class SmartOtherTagDlg : public CPropertySheet {
public:
    SmartOtherTagDlg();
    ~SmartOtherTagDlg() override;

    // Makes the pages on the album's smart date and file tags and runs the sheet; after IDOK
    // the file page and then the date page build their commands.
    INT_PTR DoModal() override;

    SmartDateTagDlg* GetDatePage() const { return m_datePage.get(); }
    SmartFileTagDlg* GetFilePage() const { return m_filePage.get(); }

private:
    std::unique_ptr<SmartDateTagDlg> m_datePage;
    std::unique_ptr<SmartFileTagDlg> m_filePage;
};
