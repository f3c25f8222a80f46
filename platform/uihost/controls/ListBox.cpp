// CListBox and CComboBox: each operation is the control's message.
#include "platform/uihost/controls/ListBox.h"

#include <algorithm>

#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/controls/CommonControls.h"
#include "platform/uihost/controls/Controls.h"

// Holds no list state of its own: a call becomes one or two messages to m_hWnd, and the control's
// answer, LB_ERR or CB_ERR included, goes back to the caller. The helpers below settle how an
// index, a text pointer and an answer cross the message boundary. Messages arriving at the object
// take another path: WindowProc runs ChainControlProcedure before the base class, and
// OnChildNotify offers what the base class did not take to OfferOwnerDraw, through which a derived
// class can draw its items.
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Narrows the answer to int, which is enough for counts, indices and error codes. The GetItemData
// methods call SendMessage themselves, because a pointer-sized value would lose its upper half
// here.
int Send(const CWnd* wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return static_cast<int>(::SendMessage(wnd->m_hWnd, message, wParam, lParam));
}

// Widening through INT_PTR keeps the sign: -1 travels as all one bits, and a window procedure that
// narrows it to 32 bits reads -1 again.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }
LPARAM Text(LPCTSTR text) { return reinterpret_cast<LPARAM>(text); }

// Asks for the length first, then gives the text message a buffer one element longer, since it
// writes a terminator as well; the buffer is cut back afterwards. A text of 3 characters gets 4
// elements and ends as 3. The caller names the two messages, so both controls share this.
CString ItemText(const CWnd* wnd, UINT lengthMessage, UINT textMessage, int index)
{
    const int length = Send(wnd, lengthMessage, Index(index));
    // An index out of range answers -1, which would otherwise become a buffer size.
    if (length < 0)
        return CString();
    std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
    Send(wnd, textMessage, Index(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<size_t>(length));
    return CString(std::move(buffer));
}

// The window classes must be registered before CreateEx can name one. WS_CHILD is added whatever
// the caller passes.
BOOL CreateListControl(CWnd* self, LPCTSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    RegisterStandardControls();
    return self->CreateEx(0, className, u"", style | WS_CHILD, rect, parent, id);
}

} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateListControl(this, u"ListBox", dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return Send(this, LB_GETCOUNT); }
int CListBox::GetCurSel() const { return Send(this, LB_GETCURSEL); }
int CListBox::SetCurSel(int nSelect) { return Send(this, LB_SETCURSEL, Index(nSelect)); }
int CListBox::GetSel(int nIndex) const { return Send(this, LB_GETSEL, Index(nIndex)); }
// LB_SETSEL takes the flag in wParam and the index in lParam, the other way round from its
// neighbours. An index of -1 stands for all items.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return Send(this, LB_SETSEL, bSelect ? 1 : 0, nIndex); }
int CListBox::GetSelCount() const { return Send(this, LB_GETSELCOUNT); }
// rgIndex must have room for nMaxItems entries. A count of zero or less is answered here, because
// a negative one would turn into a huge WPARAM.
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const
{
    return nMaxItems > 0 ? Send(this, LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex))
                         : 0;
}
int CListBox::GetCaretIndex() const { return Send(this, LB_GETCARETINDEX); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll) { return Send(this, LB_SETCARETINDEX, Index(nIndex), bScroll); }
int CListBox::GetTopIndex() const { return Send(this, LB_GETTOPINDEX); }
int CListBox::SetTopIndex(int nIndex) { return Send(this, LB_SETTOPINDEX, Index(nIndex)); }
int CListBox::GetHorizontalExtent() const { return Send(this, LB_GETHORIZONTALEXTENT); }
// WPARAM has no sign, so a negative width sent as it is would arrive as an enormous one.
void CListBox::SetHorizontalExtent(int cxExtent) { Send(this, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(cxExtent, 0))); }
int CListBox::GetItemHeight(int nIndex) const { return Send(this, LB_GETITEMHEIGHT, Index(nIndex)); }
int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return Send(this, LB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0));
}
int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return Send(this, LB_GETITEMRECT, Index(nIndex), reinterpret_cast<LPARAM>(lpRect));
}
// The answer packs the item into the low word and the outside flag into the high one: 0x00010004
// means that item 4 is nearest and the point lies outside the rows.
UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    const auto answer = static_cast<DWORD>(Send(this, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(answer) != 0 ? TRUE : FALSE;
    return LOWORD(answer);
}

int CListBox::AddString(LPCTSTR lpszItem) { return Send(this, LB_ADDSTRING, 0, Text(lpszItem)); }
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) { return Send(this, LB_INSERTSTRING, Index(nIndex), Text(lpszItem)); }
int CListBox::DeleteString(UINT nIndex) { return Send(this, LB_DELETESTRING, nIndex); }
void CListBox::ResetContent() { Send(this, LB_RESETCONTENT); }
// The message carries no buffer size, so lpszBuffer must hold GetTextLen(nIndex) + 1 characters.
// The CString overload does that sizing itself.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return Send(this, LB_GETTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszBuffer));
}
void CListBox::GetText(int nIndex, CString& rString) const { rString = ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, nIndex); }
int CListBox::GetTextLen(int nIndex) const { return Send(this, LB_GETTEXTLEN, Index(nIndex)); }
// Bypasses Send to keep all the bits of a stored pointer. A bad index gives LB_ERR, which looks
// the same as stored data of -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, LB_GETITEMDATA, Index(nIndex), 0));
}
// Send narrows just the answer; the data goes out as a full LPARAM.
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return Send(this, LB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return Send(this, LB_FINDSTRING, Index(nStartAfter), Text(lpszItem));
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return Send(this, LB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind));
}
// A prefix search followed by SetCurSel. When nothing matches, no second message is sent and the
// selection stays as it was.
int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    const int found = FindString(nStartAfter, lpszItem);
    return found < 0 ? LB_ERR : SetCurSel(found);
}

// A derived class overrides these two. Here the item stays undrawn and the measured height stays
// as it was passed in.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// The || stops at the first taker, so OfferOwnerDraw runs only when the base class returned FALSE.
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CWnd::OnChildNotify(message, wParam, lParam, pResult) || OfferOwnerDraw(this, message, lParam, pResult);
}

// Called for each message and not just in Create, because an object can also be attached to a
// window that already exists.
LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ChainControlProcedure(this);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateListControl(this, u"ComboBox", dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return Send(this, CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return Send(this, CB_GETCURSEL); }
int CComboBox::SetCurSel(int nSelect) { return Send(this, CB_SETCURSEL, Index(nSelect)); }
int CComboBox::AddString(LPCTSTR lpszString) { return Send(this, CB_ADDSTRING, 0, Text(lpszString)); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return Send(this, CB_INSERTSTRING, Index(nIndex), Text(lpszString));
}
int CComboBox::DeleteString(UINT nIndex) { return Send(this, CB_DELETESTRING, nIndex); }
void CComboBox::ResetContent() { Send(this, CB_RESETCONTENT); }
// As with the list box, the buffer must hold GetLBTextLen(nIndex) + 1 characters.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return Send(this, CB_GETLBTEXT, Index(nIndex), reinterpret_cast<LPARAM>(lpszText));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString = ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex);
}
int CComboBox::GetLBTextLen(int nIndex) const { return Send(this, CB_GETLBTEXTLEN, Index(nIndex)); }
// Sent directly for the same reason as the list box's: Send would cut a pointer to 32 bits.
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return static_cast<DWORD_PTR>(::SendMessage(m_hWnd, CB_GETITEMDATA, Index(nIndex), 0));
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return Send(this, CB_SETITEMDATA, Index(nIndex), static_cast<LPARAM>(dwItemData));
}
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return Send(this, CB_FINDSTRING, Index(nStartAfter), Text(lpszString));
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return Send(this, CB_FINDSTRINGEXACT, Index(nIndexStart), Text(lpszFind));
}
// Here one message both searches and selects, where the list box needs two.
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return Send(this, CB_SELECTSTRING, Index(nStartAfter), Text(lpszString));
}
void CComboBox::ShowDropDown(BOOL bShowIt) { Send(this, CB_SHOWDROPDOWN, bShowIt ? TRUE : FALSE); }
BOOL CComboBox::GetDroppedState() const { return Send(this, CB_GETDROPPEDSTATE); }
void CComboBox::GetDroppedControlRect(LPRECT lprect) const
{
    Send(this, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}
int CComboBox::GetItemHeight(int nIndex) const { return Send(this, CB_GETITEMHEIGHT, Index(nIndex)); }
// The height travels in the low word of lParam; the high word is sent as zero.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return Send(this, CB_SETITEMHEIGHT, Index(nIndex), MAKELPARAM(cyItemHeight, 0));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CWnd::OnChildNotify(message, wParam, lParam, pResult) || OfferOwnerDraw(this, message, lParam, pResult);
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ChainControlProcedure(this);
    return CWnd::WindowProc(message, wParam, lParam);
}
