/*
 * Lets the user edit the smart date tag and the smart file tag on two pages of one property sheet,
 * without touching either tag. Each page constructor copies its tag's settings into plain member
 * arrays, and data exchange moves them to and from the controls. A static table of control ids
 * drives the loops, so an array index means the same date kind or attribute in the table, the
 * members and the finished command. After OK the sheet asks both pages to turn their arrays into
 * commands and to note whether a criterion is on, and the caller picks up the results.
 */
#include "src/dialogs/SmartOtherTagDlg.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/controls/ListBox.h"
#include "platform/uihost/controls/ListControls.h"
#include "src/base/AppHelpers.h"
#include "src/dialogs/ImportDialogs.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartTagCommands.h"

namespace {

// The file tag's size range is kept in bytes while the page shows kilobytes; the constructor
// divides by this and SmartTagPageBuild multiplies by it.
constexpr int KilobyteBytes = 1024;

// The 32-bit message takes the low end in wParam and the high end in lParam, not packed into one
// value. An id that is not on the page is passed over.
void SetPageSpinRange(CWnd& page, int id, int low, int high)
{
    if (CWnd* spin = page.GetDlgItem(id))
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void EnableControl(CWnd& page, int id, BOOL enable)
{
    if (CWnd* control = page.GetDlgItem(id))
        control->EnableWindow(enable);
}

// Reads the live control, not the member behind it, so the enable rules hold even when no data
// exchange has run or one has failed. An indeterminate box counts as off.
BOOL Checked(CWnd& page, int id)
{
    return ::IsDlgButtonChecked(page.GetSafeHwnd(), id) == BST_CHECKED ? TRUE : FALSE;
}

} // namespace

// --- Filter by Date ---

const std::array<SmartDateTagDlg::KindControls, SmartDateTagDlg::KindCount> SmartDateTagDlg::Controls = {{
    {IDC_DATE_PHOTO_CHECK, IDC_DATE_PHOTO_RELATIVE, IDC_DATE_PHOTO_BETWEEN, IDC_DATE_PHOTO_COUNT, IDC_DATE_PHOTO_SPIN,
     IDC_DATE_PHOTO_UNIT, IDC_DATE_PHOTO_FROM, IDC_DATE_PHOTO_TO, IDC_DATE_PHOTO_AND},
    {IDC_DATE_ALBUM_CHECK, IDC_DATE_ALBUM_RELATIVE, IDC_DATE_ALBUM_BETWEEN, IDC_DATE_ALBUM_COUNT, IDC_DATE_ALBUM_SPIN,
     IDC_DATE_ALBUM_UNIT, IDC_DATE_ALBUM_FROM, IDC_DATE_ALBUM_TO, IDC_DATE_ALBUM_AND},
    {IDC_DATE_CREATED_CHECK, IDC_DATE_CREATED_RELATIVE, IDC_DATE_CREATED_BETWEEN, IDC_DATE_CREATED_COUNT,
     IDC_DATE_CREATED_SPIN, IDC_DATE_CREATED_UNIT, IDC_DATE_CREATED_FROM, IDC_DATE_CREATED_TO, IDC_DATE_CREATED_AND},
    {IDC_DATE_MODIFIED_CHECK, IDC_DATE_MODIFIED_RELATIVE, IDC_DATE_MODIFIED_BETWEEN, IDC_DATE_MODIFIED_COUNT,
     IDC_DATE_MODIFIED_SPIN, IDC_DATE_MODIFIED_UNIT, IDC_DATE_MODIFIED_FROM, IDC_DATE_MODIFIED_TO,
     IDC_DATE_MODIFIED_AND},
}};

// The check box and both radio buttons of each date kind share one handler, which refreshes the
// whole page and so need not know which was clicked.
BEGIN_MESSAGE_MAP(SmartDateTagDlg, CPropertyPage)
ON_BN_CLICKED(IDC_DATE_PHOTO_CHECK, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_PHOTO_RELATIVE, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_PHOTO_BETWEEN, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_ALBUM_CHECK, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_ALBUM_RELATIVE, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_ALBUM_BETWEEN, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_CREATED_CHECK, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_CREATED_RELATIVE, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_CREATED_BETWEEN, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_MODIFIED_CHECK, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_MODIFIED_RELATIVE, OnKindClicked)
ON_BN_CLICKED(IDC_DATE_MODIFIED_BETWEEN, OnKindClicked)
END_MESSAGE_MAP()

SmartDateTagDlg::SmartDateTagDlg(SmartDateTag* tag) : CPropertyPage(IDD, IDS_FILTER_BY_DATE), m_tag(tag)
{
    // Without a tag the page keeps its member defaults, with every kind off and every count at
    // zero.
    if (!m_tag)
        return;
    for (int kind = 0; kind < KindCount; ++kind) {
        m_enabled[kind] = m_tag->IsEnabled(kind) ? 1 : 0;
        // Mode is the index of the radio button in its pair: 0 for the relative period, 1 for the
        // between range.
        m_mode[kind] = m_tag->GetUseRange(kind) != 0 ? 1 : 0;
        int unit = PeriodDays;
        int count = 0;
        m_tag->GetPeriod(kind, unit, count);
        // The unit is used directly as the index in the unit combo box, so a value outside days to
        // years falls back to days.
        m_unit[kind] = unit >= PeriodDays && unit <= PeriodYears ? unit : PeriodDays;
        m_count[kind] = count;
        DateRange range;
        m_tag->GetRange(kind, range);
        m_from[kind] = range.GetFrom();
        m_to[kind] = range.GetTo();
    }
}

SmartDateTagDlg::~SmartDateTagDlg() = default;

void SmartDateTagDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int kind = 0; kind < KindCount; ++kind) {
        const KindControls& c = Controls[static_cast<std::size_t>(kind)];
        auto* unit = static_cast<CComboBox*>(GetDlgItem(c.unit));
        // The combo box needs its strings before DDX_CBIndex below can select one. The count test
        // keeps a later write to the controls from adding them again. Their order must match the
        // period values, since the index is the unit.
        if (!pDX->m_bSaveAndValidate && unit != nullptr && unit->GetCount() == 0)
            for (UINT id : {IDS_DAYS, IDS_UNIT_WEEKS, IDS_MONTHS, IDS_YEARS})
                unit->AddString(LoadResString(id));
        DDX_Check(pDX, c.check, m_enabled[kind]);
        // DDX_Radio is given the first button of the group and numbers the buttons from there, so
        // the relative button has to come before the between button and start the group.
        DDX_Radio(pDX, c.relative, m_mode[kind]);
        DDX_Text(pDX, c.count, m_count[kind]);
        // The range check stays directly behind the exchange of its own field, because a failed
        // check returns the focus to the control exchanged last.
        DDV_MinMaxInt(pDX, m_count[kind], 0, MaxCount);
        DDX_CBIndex(pDX, c.unit, m_unit[kind]);
        DDX_DateTimeCtrl(pDX, c.from, m_from[kind]);
        DDX_DateTimeCtrl(pDX, c.to, m_to[kind]);
    }
}

BOOL SmartDateTagDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        // The templates and strings of a localised program come from its library.
        ResourceHandleScope scope;
        result = CPropertyPage::OnInitDialog();
    }
    // From here on the scope has ended, so only the base call, which loads the page's texts, runs
    // under the switched resource handle.
    SetProgramIcon(*this);
    COleDateTime earliest, latest;
    AppDateLimits(earliest, latest);
    for (const KindControls& c : Controls) {
        // The arrows stop at the same limits that the check in DoDataExchange enforces.
        SetPageSpinRange(*this, c.spin, 0, MaxCount);
        for (int id : {c.from, c.to})
            if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(id))) {
                // Both pickers of each kind get the long date format and are held to the program's
                // own date limits.
                picker->ModifyStyle(0, DTS_LONGDATEFORMAT);
                picker->SetRange(&earliest, &latest);
            }
    }
    // Runs last because it reads the check states that the base call has put into the controls.
    ApplyEnableRules();
    return result;
}

void SmartDateTagDlg::OnKindClicked()
{
    // The result is not needed: the enable rules look at the controls themselves, so they are
    // right even if a count was refused.
    UpdateData(TRUE);
    ApplyEnableRules();
}

// A kind that is off has its radio buttons and fields greyed. One that is on opens either the
// count, spin and unit or the two dates with the word between them, never both groups. For
// example, checked with the between button set gives on = 1 and between = 1, so the count is
// disabled and the dates enabled.
void SmartDateTagDlg::ApplyEnableRules()
{
    for (const KindControls& c : Controls) {
        const BOOL on = Checked(*this, c.check);
        const BOOL between = Checked(*this, c.between);
        EnableControl(*this, c.relative, on);
        EnableControl(*this, c.between, on);
        for (int id : {c.count, c.spin, c.unit})
            EnableControl(*this, id, on && !between);
        for (int id : {c.from, c.to, c.andLabel})
            EnableControl(*this, id, on && between);
    }
}

void SmartDateTagDlg::SmartTagPageBuild()
{
    // Cleared first so that a second build does not inherit the answer of an earlier one.
    m_inUse = FALSE;
    std::array<SmartDateSettings, KindCount> settings;
    for (int kind = 0; kind < KindCount; ++kind) {
        // Kinds that are off are filled in too, so the command carries their period and range
        // along with the disabled flag.
        SmartDateSettings& s = settings[static_cast<std::size_t>(kind)];
        s.unit = m_unit[kind];
        s.count = m_count[kind];
        s.range = DateRange(m_from[kind], m_to[kind]);
        s.useRange = m_mode[kind] == 1 ? 1 : 0;
        s.enabled = m_enabled[kind] != 0 ? TRUE : FALSE;
        if (s.enabled)
            m_inUse = TRUE;
    }
    m_command = new CmdItemDateTag(IDS_DATE_TAG_PROPERTIES, TRUE, m_tag.GetPtr(), settings);
}

// --- Filter by Properties ---

const std::array<SmartFileTagDlg::AttributeControls, SmartFileTagDlg::AttributeCount> SmartFileTagDlg::Controls = {{
    {IDC_FILE_WIDTH_MIN_CHECK, IDC_FILE_WIDTH_MIN, IDC_FILE_WIDTH_MIN_SPIN, IDC_FILE_WIDTH_MAX, IDC_FILE_WIDTH_MAX_SPIN,
     IDC_FILE_WIDTH_MAX_CHECK},
    {IDC_FILE_HEIGHT_MIN_CHECK, IDC_FILE_HEIGHT_MIN, IDC_FILE_HEIGHT_MIN_SPIN, IDC_FILE_HEIGHT_MAX,
     IDC_FILE_HEIGHT_MAX_SPIN, IDC_FILE_HEIGHT_MAX_CHECK},
    {IDC_FILE_DEPTH_MIN_CHECK, IDC_FILE_DEPTH_MIN, IDC_FILE_DEPTH_MIN_SPIN, IDC_FILE_DEPTH_MAX, IDC_FILE_DEPTH_MAX_SPIN,
     IDC_FILE_DEPTH_MAX_CHECK},
    {IDC_FILE_RESOLUTION_MIN_CHECK, IDC_FILE_RESOLUTION_MIN, IDC_FILE_RESOLUTION_MIN_SPIN, IDC_FILE_RESOLUTION_MAX,
     IDC_FILE_RESOLUTION_MAX_SPIN, IDC_FILE_RESOLUTION_MAX_CHECK},
    {IDC_FILE_SIZE_MIN_CHECK, IDC_FILE_SIZE_MIN, IDC_FILE_SIZE_MIN_SPIN, IDC_FILE_SIZE_MAX, IDC_FILE_SIZE_MAX_SPIN,
     IDC_FILE_SIZE_MAX_CHECK},
}};

// Bounds are corrected when an edit box loses the focus, not at each keystroke. With a minimum of
// 800, the first digit of 1200 typed as the maximum would otherwise be raised to 800 at once.
BEGIN_MESSAGE_MAP(SmartFileTagDlg, CPropertyPage)
ON_BN_CLICKED(IDC_FILE_WIDTH_MIN_CHECK, OnMinClicked)
ON_BN_CLICKED(IDC_FILE_HEIGHT_MIN_CHECK, OnMinClicked)
ON_BN_CLICKED(IDC_FILE_DEPTH_MIN_CHECK, OnMinClicked)
ON_BN_CLICKED(IDC_FILE_RESOLUTION_MIN_CHECK, OnMinClicked)
ON_BN_CLICKED(IDC_FILE_SIZE_MIN_CHECK, OnMinClicked)
ON_BN_CLICKED(IDC_FILE_WIDTH_MAX_CHECK, OnMaxClicked)
ON_BN_CLICKED(IDC_FILE_HEIGHT_MAX_CHECK, OnMaxClicked)
ON_BN_CLICKED(IDC_FILE_DEPTH_MAX_CHECK, OnMaxClicked)
ON_BN_CLICKED(IDC_FILE_RESOLUTION_MAX_CHECK, OnMaxClicked)
ON_BN_CLICKED(IDC_FILE_SIZE_MAX_CHECK, OnMaxClicked)
ON_EN_KILLFOCUS(IDC_FILE_WIDTH_MIN, OnMinLeft)
ON_EN_KILLFOCUS(IDC_FILE_HEIGHT_MIN, OnMinLeft)
ON_EN_KILLFOCUS(IDC_FILE_DEPTH_MIN, OnMinLeft)
ON_EN_KILLFOCUS(IDC_FILE_RESOLUTION_MIN, OnMinLeft)
ON_EN_KILLFOCUS(IDC_FILE_SIZE_MIN, OnMinLeft)
ON_EN_KILLFOCUS(IDC_FILE_WIDTH_MAX, OnMaxLeft)
ON_EN_KILLFOCUS(IDC_FILE_HEIGHT_MAX, OnMaxLeft)
ON_EN_KILLFOCUS(IDC_FILE_DEPTH_MAX, OnMaxLeft)
ON_EN_KILLFOCUS(IDC_FILE_RESOLUTION_MAX, OnMaxLeft)
ON_EN_KILLFOCUS(IDC_FILE_SIZE_MAX, OnMaxLeft)
END_MESSAGE_MAP()

SmartFileTagDlg::SmartFileTagDlg(SmartFileTag* tag) : CPropertyPage(IDD, IDS_FILTER_BY_PROPERTIES), m_tag(tag)
{
    if (!m_tag)
        return;
    // The order must follow the Controls table and put the file size at index SizeAttribute,
    // because the loop pairs them by index.
    const Range* ranges[AttributeCount] = {&m_tag->GetWidthRange(), &m_tag->GetHeightRange(),
                                           &m_tag->GetBitDepthRange(), &m_tag->GetResolutionRange(),
                                           &m_tag->GetFileSizeRange()};
    for (int i = 0; i < AttributeCount; ++i) {
        const int scale = i == SizeAttribute ? KilobyteBytes : 1;
        m_minEnabled[i] = ranges[i]->HasLowerBound() ? 1 : 0;
        // Size bounds become whole kilobytes, so 2097152 bytes show as 2048; the other attributes
        // have a scale of 1 and pass unchanged.
        m_min[i] = ranges[i]->GetLowerBound() / scale;
        m_maxEnabled[i] = ranges[i]->HasUpperBound() ? 1 : 0;
        m_max[i] = ranges[i]->GetUpperBound() / scale;
    }
}

SmartFileTagDlg::~SmartFileTagDlg() = default;

void SmartFileTagDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < AttributeCount; ++i) {
        const AttributeControls& c = Controls[static_cast<std::size_t>(i)];
        DDX_Check(pDX, c.minCheck, m_minEnabled[i]);
        DDX_Text(pDX, c.minEdit, m_min[i]);
        // Applies to every field, including those of a bound that is switched off.
        DDV_MinMaxInt(pDX, m_min[i], 0, MaxValue);
        DDX_Text(pDX, c.maxEdit, m_max[i]);
        DDV_MinMaxInt(pDX, m_max[i], 0, MaxValue);
        DDX_Check(pDX, c.maxCheck, m_maxEnabled[i]);
    }
}

BOOL SmartFileTagDlg::OnInitDialog()
{
    BOOL result = FALSE;
    {
        ResourceHandleScope scope;
        result = CPropertyPage::OnInitDialog();
    }
    SetProgramIcon(*this);
    for (const AttributeControls& c : Controls) {
        SetPageSpinRange(*this, c.minSpin, 0, MaxValue);
        SetPageSpinRange(*this, c.maxSpin, 0, MaxValue);
    }
    // Needs the check boxes already filled by the base call above.
    ApplyEnableRule();
    return result;
}

// The two bounds of an attribute are independent: each check box governs just its own edit box and
// spin control.
void SmartFileTagDlg::ApplyEnableRule()
{
    for (const AttributeControls& c : Controls) {
        const BOOL minOn = Checked(*this, c.minCheck);
        const BOOL maxOn = Checked(*this, c.maxCheck);
        EnableControl(*this, c.minEdit, minOn);
        EnableControl(*this, c.minSpin, minOn);
        EnableControl(*this, c.maxEdit, maxOn);
        EnableControl(*this, c.maxSpin, maxOn);
    }
}

void SmartFileTagDlg::Correct(BOOL minSide, BOOL clicked)
{
    // A field that cannot be read or is out of range ends the work here, so no bound is corrected
    // from values that were not accepted.
    if (!UpdateData(TRUE))
        return;
    // Leaving an edit box changes no check box, so the enabling is redone after clicks alone.
    if (clicked)
        ApplyEnableRule();
    BOOL changed = FALSE;
    for (int i = 0; i < AttributeCount; ++i) {
        if (m_max[i] >= m_min[i])
            continue;
        // The side the user has just worked on gives way, and only if the opposite bound is
        // checked. With min 800 and max 600, leaving the min box sets min to 600 when the max is
        // on, while leaving the max box sets max to 800 when the min is on. If the opposite bound
        // is off, the pair stays as it is.
        if (minSide && m_maxEnabled[i]) {
            m_min[i] = m_max[i];
            changed = TRUE;
        } else if (!minSide && m_minEnabled[i]) {
            m_max[i] = m_min[i];
            changed = TRUE;
        }
    }
    // The controls are rewritten only after a correction.
    if (changed)
        UpdateData(FALSE);
}

void SmartFileTagDlg::SmartTagPageBuild()
{
    Range ranges[AttributeCount];
    m_inUse = FALSE;
    for (int i = 0; i < AttributeCount; ++i) {
        const int scale = i == SizeAttribute ? KilobyteBytes : 1;
        // The largest size the page accepts, 32767 kilobytes, gives 33553408 bytes, which still
        // fits a 32-bit int.
        ranges[i] = Range(m_minEnabled[i], m_min[i] * scale, m_maxEnabled[i], m_max[i] * scale, 1);
        // One checked bound on any attribute is enough to put the tag in use.
        if (m_minEnabled[i] || m_maxEnabled[i])
            m_inUse = TRUE;
    }
    m_command = new CmdItemFileTag(IDS_FILE_TAG_PROPERTIES, TRUE, m_tag.GetPtr(), ranges[0], ranges[1], ranges[2],
                                   ranges[3], ranges[4]);
}

// --- the sheet ---

SmartOtherTagDlg::SmartOtherTagDlg() : CPropertySheet(IDS_MORE_SEARCH_OPTIONS, nullptr, 0)
{
    // Removes the Apply button: the commands are built once, after OK, so there is no step for it
    // to trigger.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

SmartOtherTagDlg::~SmartOtherTagDlg() = default;

INT_PTR SmartOtherTagDlg::DoModal()
{
    // The sheet object owns the pages and keeps them after the dialog closes, so the caller can
    // still fetch their commands and in-use flags.
    m_filePage = std::make_unique<SmartFileTagDlg>(FindSmartFileTag());
    m_datePage = std::make_unique<SmartDateTagDlg>(FindSmartDateTag());
    // The order of adding is the order of the tabs, so the date page comes first.
    AddPage(m_datePage.get());
    AddPage(m_filePage.get());
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK) {
        // The page windows are gone by now, so the builds work from the member arrays. A page that
        // was never opened has no controls to read and builds from what its constructor took from
        // the tag.
        m_filePage->SmartTagPageBuild();
        m_datePage->SmartTagPageBuild();
    }
    return result;
}
