/*
 * Shows what the selected items have in common and lets the text fields be edited in place. Each
 * update hands the items' strings to a background comparison, whose timer polls OnCompareTimer
 * until the result can go into the field's member and from there to the label. A click on an
 * editable label puts an edit control over it; CommitEdit applies the text during the edit and
 * EndEdit applies the final one, both through ApplyEdit and the album's undo stacks. A field's
 * control id ties together its label, its comparison and its command, so a new text field must be
 * added to each of those places.
 */
#include "src/dialogs/properties/AlbumItemGeneralPropertiesDlg.h"

#include <algorithm>
#include <map>
#include <utility>

#include "outside/kernel/RefCount.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "resources/ResourceIds.h"
#include "src/commands/CmdAlbumItemText.h"
#include "src/controls/ChildRect.h"
#include "src/controls/ProgramIcon.h"
#include "src/controls/ThemeBtn.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/dialogs/AlbumItemTagListBox.h"
#include "src/dialogs/properties/AlbumItemPropertiesBar.h"
#include "src/dialogs/properties/AlbumItemPropertiesSelection.h"
#include "src/dialogs/properties/AlbumItemTagPos.h"
#include "src/dialogs/properties/GeneralPropertiesEditCtrl.h"
#include "src/dialogs/properties/GeneralPropertiesStringCompThreadNotify.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/ItemFiles.h"
#include "src/settings/StringCompThread.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "src/views/photowell/PhotowellMode.h"

namespace {

// The labels that open an editor on a click. RebuildHitList keeps this order, and an edit is known
// by its index there.
constexpr UINT kEditableLabels[] = {IDC_GENERAL_TITLE, IDC_GENERAL_SUBJECT, IDC_GENERAL_AUTHORS, IDC_GENERAL_COPYRIGHT,
                                    IDC_GENERAL_COMMENT};
// The labels that LayoutControls stretches with the page, editable or not.
constexpr UINT kValueLabels[] = {IDC_GENERAL_NAME,    IDC_GENERAL_LOCATION, IDC_GENERAL_SIZE,
                                 IDC_GENERAL_TITLE,   IDC_GENERAL_SUBJECT,  IDC_GENERAL_AUTHORS,
                                 IDC_GENERAL_COPYRIGHT, IDC_GENERAL_COMMENT};
// Command and image of each button, from left to right. CreateTagButtons reckons the bar's width
// for three.
constexpr UINT kTagButtons[3][2] = {{ID_PROPERTIES_ASSIGN_TAG, IDB_PROPERTIES_ASSIGN_TAG},
                                    {ID_PROPERTIES_DELETE_TAG, IDB_PROPERTIES_DELETE_TAG},
                                    {ID_PROPERTIES_ADD_TAG, IDB_PROPERTIES_ADD_TAG}};
constexpr int kButtonGap = 8;
constexpr int kButtonMargin = 6;

CString Blank()
{
    return LoadResString(IDS_BLANK);
}

// Editing needs items selected in the active photowell mode; without them the labels show no text
// cursor and ignore clicks.
BOOL HasSelection()
{
    PhotowellMode* mode = GetActivePhotowellMode();
    return mode != nullptr && mode->GetSelection().GetCount() > 0 ? TRUE : FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(AlbumItemGeneralPropertiesDlg, AlbumItemPropertyTypeDlg)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

AlbumItemGeneralPropertiesDlg::AlbumItemGeneralPropertiesDlg()
    : AlbumItemPropertyTypeDlg(IDD_ITEM_GENERAL_PROPERTIES),
      m_tagList(std::make_unique<AlbumItemTagListBox>()),
      m_tagButtons(std::make_unique<ThemeBtnBarWnd>()),
      m_textCursor(::LoadCursor(nullptr, IDC_IBEAM))
{
    m_pageId = PageId;
    const CString blank = Blank();
    for (CString* field : {&m_name, &m_location, &m_size, &m_authors, &m_title, &m_subject, &m_copyright, &m_comment})
        *field = blank;
    using Page = AlbumItemGeneralPropertiesDlg;
    // The file path has no member of its own, because its one result is split into name and
    // location. OnCompareTimer must therefore treat that key apart before it uses the member
    // pointer.
    const std::pair<UINT, CString Page::*> pairs[] = {{FilePathKey, nullptr},
                                                      {IDC_GENERAL_COMMENT, &Page::m_comment},
                                                      {IDC_GENERAL_AUTHORS, &Page::m_authors},
                                                      {IDC_GENERAL_SUBJECT, &Page::m_subject},
                                                      {IDC_GENERAL_COPYRIGHT, &Page::m_copyright},
                                                      {IDC_GENERAL_TITLE, &Page::m_title}};
    for (const auto& [key, field] : pairs)
        m_pairs.push_back(ComparePair{key, field, nullptr, nullptr});
    if (MainFrame* frame = MainFrame::GetMainFrame())
        frame->GetCmdGrpMgr()->AddBroadcast(LoadResString(IDS_GENERAL_PROPERTIES_CMD_GROUP), this, 1);
}

AlbumItemGeneralPropertiesDlg::~AlbumItemGeneralPropertiesDlg()
{
    // EndEdit moves the editor to m_retiredEdit, so that one is released after it.
    StopAllPairs();
    EndEdit();
    m_retiredEdit.reset();
    m_shownTags.RemoveAll();
}

void AlbumItemGeneralPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    AlbumItemPropertyTypeDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GENERAL_TAG_LIST, *m_tagList);
    DDX_Text(pDX, IDC_GENERAL_NAME, m_name);
    DDX_Text(pDX, IDC_GENERAL_LOCATION, m_location);
    DDX_Text(pDX, IDC_GENERAL_SIZE, m_size);
    DDX_Text(pDX, IDC_GENERAL_AUTHORS, m_authors);
    DDX_Text(pDX, IDC_GENERAL_TITLE, m_title);
    DDX_Text(pDX, IDC_GENERAL_SUBJECT, m_subject);
    DDX_Text(pDX, IDC_GENERAL_COPYRIGHT, m_copyright);
    DDX_Text(pDX, IDC_GENERAL_COMMENT, m_comment);
}

BOOL AlbumItemGeneralPropertiesDlg::OnInitDialog()
{
    ResourceHandleScope resources;
    AlbumItemPropertyTypeDlg::OnInitDialog();
    CreateTagButtons();
    SetProgramIcon(*this);
    // The hit rectangles are copied from the labels, so they are collected after the layout has
    // moved them.
    LayoutControls();
    RebuildHitList();
    return TRUE;
}

// --- the tag buttons and the layout ---

void AlbumItemGeneralPropertiesDlg::CreateTagButtons()
{
    CSize icon;
    // An image that cannot be measured counts as 15 x 15. The bar is then 3 * 15 + 2 * 8 + 2 * 6 =
    // 73 wide and 15 + 12 = 27 high, with the buttons centred at 13, 36 and 59.
    if (!ThemeBtn::GetImageSize(IDB_PROPERTIES_ADD_TAG, u"PNG", icon) || icon.cx <= 0 || icon.cy <= 0)
        icon = CSize(15, 15);
    const CRect place(0, 0, 3 * icon.cx + 2 * kButtonGap + 2 * kButtonMargin, icon.cy + 2 * kButtonMargin);
    // If the bar cannot be created the page works without it; the layout and UpdateCmdUI test its
    // window first.
    if (!m_tagButtons->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, TagButtonBarId))
        return;
    m_tagButtons->OpenTheme();
    int centre = icon.cx / 2 + kButtonMargin;
    for (const auto& [command, image] : kTagButtons) {
        auto* button = new ThemeBtn;
        button->Create(m_tagButtons.get(), command, image, u"PNG");
        m_tagButtons->AddButton(button);
        button->SetCentre(CPoint(centre, place.Height() / 2));
        centre += icon.cx + kButtonGap;
    }
}

// Stretches the file group and its labels to the page's width and gives the tags group the rest of
// the height. Only right edges move in the upper part, so the labels keep their places and
// heights.
void AlbumItemGeneralPropertiesDlg::LayoutControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int m = m_margin;
    CWnd* fileGroup = GetDlgItem(IDC_GENERAL_FILE_GROUP);
    CWnd* tagGroup = GetDlgItem(IDC_GENERAL_TAGS_GROUP);
    if (fileGroup == nullptr || tagGroup == nullptr)
        return;
    CRect file = ChildRect(*this, fileGroup);
    // The right inset mirrors the left one: a group starting at 7 in a page 200 wide ends at 193.
    file.right = client.Width() - (file.left - client.left);
    fileGroup->MoveWindow(&file);
    for (UINT id : kValueLabels) {
        if (CWnd* label = GetDlgItem(id)) {
            CRect place = ChildRect(*this, label);
            place.right = file.right - m;
            label->MoveWindow(&place);
        }
    }
    CRect tags = ChildRect(*this, tagGroup);
    const int inset = tags.left - client.left;
    tags = CRect(tags.left, file.bottom + inset, client.right - inset, client.bottom - inset);
    tagGroup->MoveWindow(&tags);
    // Without a button bar the list reaches down to the margin. With one, tags.bottom = 300, m = 8
    // and a bar 27 high, the bar spans 269 to 296 and the list ends at 265.
    int listBottom = tags.bottom - m;
    if (m_tagButtons->GetSafeHwnd() != nullptr) {
        const CRect bar = ChildRect(*this, m_tagButtons.get());
        const CRect placed(tags.right - m - bar.Width(), tags.bottom - m / 2 - bar.Height(), tags.right - m,
                           tags.bottom - m / 2);
        m_tagButtons->MoveWindow(&placed);
        listBottom = placed.top - m / 2;
    }
    // On a very small page the differences go negative, and std::max keeps the list's size at 0 or
    // more.
    if (m_tagList->GetSafeHwnd() != nullptr)
        m_tagList->MoveWindow(tags.left + m, tags.top + m + m / 2, std::max(0, tags.Width() - 2 * m),
                              std::max(0, listBottom - (tags.top + m + m / 2)));
}

// Must run after every layout, since the rectangles are copies. It adds the labels in a fixed
// order, so m_editEntry still means the same field when the page is resized during an edit.
void AlbumItemGeneralPropertiesDlg::RebuildHitList()
{
    m_hitList.clear();
    if (GetSafeHwnd() == nullptr)
        return;
    for (UINT id : kEditableLabels)
        if (CWnd* label = GetDlgItem(id))
            m_hitList.emplace_back(ChildRect(*this, label), id);
}

void AlbumItemGeneralPropertiesDlg::OnSize(UINT type, int cx, int cy)
{
    AlbumItemPropertyTypeDlg::OnSize(type, cx, cy);
    LayoutControls();
    RebuildHitList();
}

void AlbumItemGeneralPropertiesDlg::OnDestroy()
{
    // The editor and the comparisons belong to the window: none outlives it.
    EndEdit();
    StopAllPairs();
    AlbumItemPropertyTypeDlg::OnDestroy();
}

// The command states are asked of the properties bar that holds the page, not of the page itself.
void AlbumItemGeneralPropertiesDlg::UpdateCmdUI(CCmdTarget*, BOOL)
{
    if (m_tagButtons->GetSafeHwnd() == nullptr)
        return;
    AlbumItemPropertiesBar* owner = GetPropertiesBar();
    if (owner == nullptr)
        return;
    const int count = m_tagButtons->GetButtonCount();
    for (int i = 0; i < count; ++i)
        UpdateThemeBtnCmdUI(owner, m_tagButtons->GetButtonAt(i), i, count);
}

// --- the values ---

void AlbumItemGeneralPropertiesDlg::Refresh()
{
    // The items are gathered once, so all fields describe the same selection. The text values are
    // not ready on return; they arrive through OnCompareTimer.
    CPtrArray items;
    GetPropertiesAlbumItems(items);
    UpdateFileFields(items);
    UpdateComment(items);
    UpdateTags(items);
    UpdateAuthors(items);
    UpdateTitle(items);
    UpdateSubject(items);
    UpdateCopyright(items);
}

// Copies the members to the labels. Before the window exists the members simply keep their values.
void AlbumItemGeneralPropertiesDlg::RefreshLabels()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

// Null for an id without a member. UpdateTextField and ApplyEdit use the result unchecked, so they
// may pass only ids listed here.
CString* AlbumItemGeneralPropertiesDlg::FieldOf(UINT controlId)
{
    switch (controlId) {
    case IDC_GENERAL_NAME: return &m_name;
    case IDC_GENERAL_LOCATION: return &m_location;
    case IDC_GENERAL_SIZE: return &m_size;
    case IDC_GENERAL_TITLE: return &m_title;
    case IDC_GENERAL_SUBJECT: return &m_subject;
    case IDC_GENERAL_AUTHORS: return &m_authors;
    case IDC_GENERAL_COPYRIGHT: return &m_copyright;
    case IDC_GENERAL_COMMENT: return &m_comment;
    default: return nullptr;
    }
}

CString AlbumItemGeneralPropertiesDlg::GetFieldText(UINT controlId) const
{
    const CString* field = const_cast<AlbumItemGeneralPropertiesDlg*>(this)->FieldOf(controlId);
    return field != nullptr ? *field : CString();
}

// One string for each item, in the items' order. An item without authors or notes adds an empty
// string instead of being left out, so it still takes part in the comparison.
std::vector<CString> AlbumItemGeneralPropertiesDlg::GetFieldStrings(const CPtrArray& items, UINT controlId)
{
    std::vector<CString> strings;
    strings.reserve(static_cast<size_t>(items.GetSize()));
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        switch (controlId) {
        case IDC_GENERAL_TITLE: strings.push_back(item->GetTitle()); break;
        case IDC_GENERAL_SUBJECT: strings.push_back(item->GetSubject()); break;
        case IDC_GENERAL_COPYRIGHT: strings.push_back(item->GetCopyright()); break;
        case IDC_GENERAL_AUTHORS:
            strings.push_back(item->GetAuthors() != nullptr ? item->GetAuthors()->GetText() : CString());
            break;
        case IDC_GENERAL_COMMENT:
            strings.push_back(item->GetNotes() != nullptr ? item->GetNotes()->GetText() : CString());
            break;
        default: strings.emplace_back(); break;
        }
    }
    return strings;
}

// Collections and items without a status are skipped, so paths can be shorter than items. The
// return value alone tells whether commonSize counts: sizes 2048, 2048 and 4096 leave 2048 in it
// but return FALSE, as does a selection without files.
BOOL AlbumItemGeneralPropertiesDlg::GetFilePaths(const CPtrArray& items, std::vector<CString>& paths,
                                                 DWORD& commonSize)
{
    paths.clear();
    BOOL common = FALSE;
    BOOL differs = FALSE;
    commonSize = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const AlbumItemStatus* status = static_cast<AlbumItem*>(items[i])->GetStatus();
        if (status == nullptr || (status->GetKind() & AlbumItemKind::Collection) != 0)
            continue;
        const CString path = status->GetFileName(FALSE);
        paths.push_back(path);
        // Once two sizes differ there is no common size. The size is the one the album read
        // with the file's times, so a large selection waits on no disk.
        if (differs)
            continue;
        const DWORD size = static_cast<DWORD>(status->GetFileSize() & 0xFFFFFFFFu);
        if (!common) {
            commonSize = size;
            common = TRUE;
        } else if (size != commonSize) {
            differs = TRUE;
        }
    }
    return common && !differs ? TRUE : FALSE;
}

AlbumItemGeneralPropertiesDlg::ComparePair* AlbumItemGeneralPropertiesDlg::FindPair(UINT key)
{
    for (ComparePair& pair : m_pairs)
        if (pair.key == key)
            return &pair;
    return nullptr;
}

const AlbumItemGeneralPropertiesDlg::ComparePair* AlbumItemGeneralPropertiesDlg::FindPair(UINT key) const
{
    return const_cast<AlbumItemGeneralPropertiesDlg*>(this)->FindPair(key);
}

// Ends a comparison and its polling; harmless when none is running. The pair stays in m_pairs, and
// its empty thread is what tells IsComparing and OnCompareTimer that nothing is under way.
void AlbumItemGeneralPropertiesDlg::StopPair(UINT key)
{
    ComparePair* pair = FindPair(key);
    if (pair == nullptr)
        return;
    if (pair->thread)
        pair->thread->Stop();
    pair->thread.reset();
    pair->notify.reset();
}

void AlbumItemGeneralPropertiesDlg::StopAllPairs()
{
    for (ComparePair& pair : m_pairs)
        StopPair(pair.key);
}

// The caller stops the pair's earlier run first. The key also goes to the timer, so that
// OnCompareTimer can find the pair again.
void AlbumItemGeneralPropertiesDlg::StartPair(UINT key, std::vector<CString> strings)
{
    ComparePair* pair = FindPair(key);
    if (pair == nullptr)
        return;
    pair->thread = std::make_unique<StringCompThread>();
    pair->thread->Start(std::move(strings));
    pair->notify = std::make_unique<GeneralPropertiesStringCompThreadNotify>(this);
    pair->notify->StartTimer(ComparePollMs, key);
}

// A key of 0 asks whether any field is still being compared.
BOOL AlbumItemGeneralPropertiesDlg::IsComparing(UINT key) const
{
    for (const ComparePair& pair : m_pairs)
        if ((key == 0 || pair.key == key) && pair.thread)
            return TRUE;
    return FALSE;
}

// Shared by the five text fields. The old comparison is stopped first, or its result for the
// former selection could land in the field later.
void AlbumItemGeneralPropertiesDlg::UpdateTextField(const CPtrArray& items, UINT controlId)
{
    StopPair(controlId);
    if (!IsShown() || items.IsEmpty()) {
        *FieldOf(controlId) = Blank();
        RefreshLabels();
        return;
    }
    // The label keeps its old text until the comparison ends, rather than going blank in between.
    StartPair(controlId, GetFieldStrings(items, controlId));
    RefreshLabels();
}

void AlbumItemGeneralPropertiesDlg::UpdateTitle(const CPtrArray& items)
{
    UpdateTextField(items, IDC_GENERAL_TITLE);
}

void AlbumItemGeneralPropertiesDlg::UpdateSubject(const CPtrArray& items)
{
    UpdateTextField(items, IDC_GENERAL_SUBJECT);
}

void AlbumItemGeneralPropertiesDlg::UpdateAuthors(const CPtrArray& items)
{
    UpdateTextField(items, IDC_GENERAL_AUTHORS);
}

void AlbumItemGeneralPropertiesDlg::UpdateCopyright(const CPtrArray& items)
{
    UpdateTextField(items, IDC_GENERAL_COPYRIGHT);
}

void AlbumItemGeneralPropertiesDlg::UpdateComment(const CPtrArray& items)
{
    UpdateTextField(items, IDC_GENERAL_COMMENT);
}

// Name and location wait for the path comparison, while the size is settled at once from what the
// album already holds.
void AlbumItemGeneralPropertiesDlg::UpdateFileFields(const CPtrArray& items)
{
    StopPair(FilePathKey);
    const CString blank = Blank();
    const BOOL shown = IsShown() && !items.IsEmpty();
    if (!shown)
        m_name = m_location = blank;
    // The size starts blank on every update and is filled in again only when all files share it.
    m_size = blank;
    RefreshLabels();
    if (!shown)
        return;
    std::vector<CString> paths;
    DWORD size = 0;
    const BOOL commonSize = GetFilePaths(items, paths, size);
    StartPair(FilePathKey, std::move(paths));
    // The size goes to the format in units of 1024 bytes as a fraction: 1536 bytes give 1.5.
    if (commonSize)
        m_size.Format(LoadResString(IDS_SIZE_KB), static_cast<double>(size) / 1024.0);
    RefreshLabels();
}

void AlbumItemGeneralPropertiesDlg::OnCompareTimer(UINT key)
{
    ComparePair* pair = FindPair(key);
    if (pair == nullptr || !pair->thread)
        return;
    CString result;
    // The comparison is not finished; the timer goes on and asks again.
    if (!pair->thread->GetResult(result))
        return;
    // The result is already copied, so the thread and its timer can go before the labels change.
    StopPair(key);
    if (key == FilePathKey) {
        // For /a/b/c.jpg the last slash is at 4, so the location is /a/b/ and the name c.jpg. A
        // result ending in a slash gives a location and an empty name; one without a slash gives
        // -1, hence an empty location and the whole text as name.
        const int slash = result.ReverseFind(u'/');
        if (result.IsEmpty()) {
            m_name = m_location = Blank();
        } else {
            m_location = result.Left(slash + 1);
            m_name = result.Mid(slash + 1);
        }
    } else {
        // The file path is the one pair without a member, and it was handled above.
        this->*(pair->field) = result;
    }
    RefreshLabels();
}

// --- the tags ---

void AlbumItemGeneralPropertiesDlg::UpdateTags(const CPtrArray& items)
{
    m_shownTags.RemoveAll();
    const BOOL list = m_tagList->GetSafeHwnd() != nullptr;
    // The counts live in the list object and are cleared even when it has no window.
    if (items.IsEmpty()) {
        m_tagList->tagUseCounts.clear();
        if (list)
            m_tagList->ResetContent();
        return;
    }
    CountItemTags(items, m_tagList->tagUseCounts);
    CPtrArray ordered;
    OrderTagsByAlbum(g_pAlbumDoc, m_tagList->tagUseCounts, ordered);
    // Existing rows are reused and only the difference is added or removed. With 5 rows and 3
    // tags, rows 0 to 2 get new tags and rows 4 and 3 are deleted, from the end so that the
    // remaining indexes stay valid. With 3 rows and 5 tags, two are added.
    if (list) {
        const int tags = static_cast<int>(ordered.GetSize());
        const int entries = m_tagList->GetCount();
        for (int i = 0; i < std::min(entries, tags); ++i)
            m_tagList->SetItemDataPtr(i, ordered[i]);
        for (int i = entries - 1; i >= tags; --i)
            m_tagList->DeleteString(static_cast<UINT>(i));
        for (int i = entries; i < tags; ++i)
            m_tagList->SetItemDataPtr(m_tagList->AddString(u"Test String"), ordered[i]);
    }
    m_shownTags.Append(ordered);
    // Changing a row's data pointer repaints nothing, so the reused rows need this.
    if (list)
        m_tagList->Invalidate();
}

AlbumItemTagListBox* AlbumItemGeneralPropertiesDlg::GetTagList()
{
    return m_tagList.get();
}

ThemeBtnBarWnd* AlbumItemGeneralPropertiesDlg::GetTagButtonBar()
{
    return m_tagButtons.get();
}

// --- editing in place ---

BOOL AlbumItemGeneralPropertiesDlg::IsEditing() const
{
    return m_editEntry != -1 ? TRUE : FALSE;
}

// The index returned is the entry that BeginEdit and ApplyEdit take; -1 means no editable label
// lies there.
int AlbumItemGeneralPropertiesDlg::HitTestEdit(CPoint point) const
{
    for (size_t i = 0; i < m_hitList.size(); ++i)
        if (m_hitList[i].first.PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

CRect AlbumItemGeneralPropertiesDlg::GetHitRect(int entry) const
{
    return entry >= 0 && entry < static_cast<int>(m_hitList.size()) ? m_hitList[static_cast<size_t>(entry)].first
                                                                      : CRect();
}

BOOL AlbumItemGeneralPropertiesDlg::PreTranslateMessage(MSG* pMsg)
{
    // The value labels take the mouse themselves; the page handles a press or a move over them.
    if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_MOUSEMOVE) && pMsg->hwnd != m_hWnd &&
        ::GetParent(pMsg->hwnd) == m_hWnd) {
        // The label is recognised by its window handle; the rectangles are tested later, in the
        // handlers called.
        for (const auto& [rect, id] : m_hitList) {
            CWnd* label = GetDlgItem(id);
            if (label == nullptr || label->m_hWnd != pMsg->hwnd)
                continue;
            // The coordinates are signed 16-bit values: 0xFFFB must become -5, not 65531. They are
            // relative to the label and are turned into the page's own, which the hit list uses.
            CPoint point(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
            label->ClientToScreen(&point);
            ScreenToClient(&point);
            // A move is passed on so that the label still gets it, while a press is used up here.
            if (pMsg->message == WM_MOUSEMOVE) {
                OnMouseMove(static_cast<UINT>(pMsg->wParam), point);
                return FALSE;
            }
            OnLButtonDown(static_cast<UINT>(pMsg->wParam), point);
            return TRUE;
        }
    }
    return AlbumItemPropertyTypeDlg::PreTranslateMessage(pMsg);
}

void AlbumItemGeneralPropertiesDlg::OnMouseMove(UINT, CPoint point)
{
    // The default handling of WM_SETCURSOR puts the ordinary cursor back before each move, so the
    // text cursor is set anew every time.
    Default();
    if (HitTestEdit(point) >= 0 && HasSelection())
        ::SetCursor(m_textCursor);
}

void AlbumItemGeneralPropertiesDlg::OnLButtonDown(UINT, CPoint point)
{
    Default();
    const int entry = HitTestEdit(point);
    if (entry < 0 || !HasSelection())
        return;
    const UINT id = m_hitList[static_cast<size_t>(entry)].second;
    // A comparison still running would otherwise write its result to the label during the edit.
    StopPair(id);
    m_merge = FALSE;
    BeginEdit(point, entry, id == IDC_GENERAL_COMMENT ? TRUE : FALSE, TRUE);
}

// Opens the editor over a label, after ending any edit still open. With forwardClick the press at
// point, in page coordinates, is replayed in the editor.
void AlbumItemGeneralPropertiesDlg::BeginEdit(CPoint point, int entry, BOOL multiLine, BOOL forwardClick)
{
    EndEdit();
    if (entry < 0 || entry >= static_cast<int>(m_hitList.size()))
        return;
    const auto& [hit, id] = m_hitList[static_cast<size_t>(entry)];
    CWnd* label = GetDlgItem(id);
    if (label == nullptr)
        return;
    CString text;
    label->GetWindowText(text);
    // The blank a field shows for no common value is not part of the value.
    if (text == Blank())
        text.Empty();
    // The editor is a little larger than its label: a hit rectangle of (100, 50, 200, 66) becomes
    // (97, 50, 200, 68).
    CRect place = hit;
    place.left -= 3;
    place.bottom += 2;
    auto edit = std::make_unique<GeneralPropertiesEditCtrl>(this, multiLine);
    const DWORD style = multiLine ? WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL : WS_CHILD | ES_AUTOHSCROLL;
    if (!edit->Create(style, place, this, EditCtrlId))
        return;
    // Set only once the window exists, so a failed creation leaves IsEditing at FALSE.
    m_editEntry = entry;
    // The editor gets a copy of the label's font. A window does not own the font set by
    // WM_SETFONT, so the copy is a member and outlives this call. It can be replaced here because
    // EndEdit has already destroyed the former editor's window.
    m_editFont.DeleteObject();
    LOGFONT face{};
    if (HFONT font = reinterpret_cast<HFONT>(label->SendMessage(WM_GETFONT));
        font != nullptr && ::GetObject(font, sizeof(face), &face) != 0)
        m_editFont.CreateFontIndirect(&face);
    if (m_editFont.GetSafeHandle() != nullptr)
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_editFont.GetSafeHandle()), TRUE);
    edit->SetWindowText(text);
    // m_lastApplied moves on with each commit, while m_startText stays, so that EndEdit can
    // compare the whole edit with its beginning.
    m_startText = m_lastApplied = text;
    m_edit = std::move(edit);
    m_edit->SetFocus();
    // The caret lands where the user clicked: a press at (120, 55) with the editor at (97, 50) is
    // sent as (23, 5). The button-up follows at once, so the editor is not left selecting text.
    if (forwardClick) {
        const LPARAM at = MAKELPARAM(point.x - place.left, point.y - place.top);
        m_edit->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_edit->SendMessage(WM_LBUTTONUP, 0, at);
    }
    // The window was created hidden and appears only now, with its text, font and caret in place.
    if (m_edit)
        m_edit->ShowWindow(SW_SHOWNA);
}

// Applies the text so far as a step that is not final and leaves the members alone. From A, the
// text Ab is applied with merge FALSE and opens a new undo step; a later Abc is applied with merge
// TRUE and joins it.
void AlbumItemGeneralPropertiesDlg::CommitEdit()
{
    if (!m_edit || m_edit->GetSafeHwnd() == nullptr || m_editEntry < 0)
        return;
    CString text;
    m_edit->GetWindowText(text);
    // A pause without a change starts no undo step, so the next change cannot join an older one.
    if (!ApplyEdit(text, m_lastApplied, m_editEntry, m_merge, FALSE, FALSE))
        return;
    m_merge = TRUE;
    m_lastApplied = text;
}

// Closes the editor, then applies the edit as a whole with the final flag and stores it in the
// field's member. A second call finds no editor and no entry and does nothing.
void AlbumItemGeneralPropertiesDlg::EndEdit()
{
    if (m_edit) {
        // Destroying the window applies a pending pause's text; the editor may be inside its own
        // handler, so the object goes only at the next edit's end.
        m_retiredEdit.reset();
        if (m_edit->GetSafeHwnd() != nullptr) {
            m_edit->SetEndPending(FALSE);
            m_edit->DestroyWindow();
        }
        m_retiredEdit = std::move(m_edit);
    }
    // Copied only after the window is gone, since destroying it can still commit text and change
    // these members. They are cleared before ApplyEdit runs, so code reached from there finds no
    // edit open.
    const int entry = m_editEntry;
    const CString last = m_lastApplied;
    const CString start = m_startText;
    const BOOL merge = m_merge;
    m_editEntry = -1;
    m_merge = FALSE;
    m_lastApplied.Empty();
    m_startText.Empty();
    // An edit that was opened and left unchanged sends no command.
    if (entry >= 0 && last != start)
        ApplyEdit(last, start, entry, merge, TRUE, TRUE);
}

// Splits at semicolons, trims each name and drops empty ones: "A; ;B;" gives A and B. The loop
// also runs with start equal to the length, as after a last semicolon, where it finds an empty
// name and ends.
void AlbumItemGeneralPropertiesDlg::SplitAuthors(const CString& text, CStringArray& authors)
{
    authors.RemoveAll();
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(u';', start);
        if (end < 0)
            end = text.GetLength();
        CString name = text.Mid(start, end - start);
        name.Trim();
        if (!name.IsEmpty())
            authors.Add(name);
        start = end + 1;
    }
}

// Runs the command that fits the label on the items selected at this moment. FALSE means that
// nothing was executed, and CommitEdit then leaves its merge state as it was.
BOOL AlbumItemGeneralPropertiesDlg::ApplyEdit(const CString& newText, const CString& oldText, int entry, BOOL merge,
                                              BOOL store, BOOL final)
{
    CPtrArray items;
    GetPropertiesAlbumItems(items);
    if (items.IsEmpty() || newText == oldText || g_pAlbumDoc == nullptr || entry < 0 ||
        entry >= static_cast<int>(m_hitList.size()))
        return FALSE;
    const UINT id = m_hitList[static_cast<size_t>(entry)].second;
    // The pointer keeps the command alive past ExecuteCommand, because it is changed once more
    // afterwards.
    Kernel::CPtr<Cmd> command;
    switch (id) {
    case IDC_GENERAL_TITLE: command = new CmdAlbumItemTitle(IDS_SET_ITEM_TITLE, TRUE, items, newText, final); break;
    case IDC_GENERAL_SUBJECT:
        command = new CmdAlbumItemSubject(IDS_SET_ITEM_SUBJECT, TRUE, items, newText, final);
        break;
    case IDC_GENERAL_AUTHORS: {
        CStringArray authors;
        SplitAuthors(newText, authors);
        command = new CmdAlbumItemAuthors(IDS_SET_ITEM_AUTHORS, TRUE, items, authors, final);
        break;
    }
    case IDC_GENERAL_COPYRIGHT:
        command = new CmdAlbumItemCopyright(IDS_SET_ITEM_COPYRIGHT, TRUE, items, newText, final);
        break;
    case IDC_GENERAL_COMMENT:
        command = new CmdAlbumItemNotes(IDS_ALBUM_ITEM_COMMENT, TRUE, items, newText, final);
        break;
    default: return FALSE;
    }
    // Only the final call stores the text; until then the editor covers the label.
    if (store)
        *FieldOf(id) = newText;
    command->SetMergeable(merge);
    if (store)
        RefreshLabels();
    ExecuteCommand(command.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    // The edit's first step never joins an older one, but the later commits of this edit join it.
    command->SetMergeable(TRUE);
    return TRUE;
}
