/*
 * Hosts a slide player that fills the window and feeds it from a movie record. SetShockObject
 * checks and keeps the record, CreatePlayer makes the player, and SetUpMovie passes on the
 * record's settings and starts loading. Creation and resizing also go through CreatePlayer, so a
 * player that could not be made earlier gets another try, and a movie accepted before the window
 * exists is set up once it does.
 */
#include "src/slideshow/ShockRenderWnd.h"

#include "outside/common/SWFHeader.h"
#include "platform/gdi/DC.h"
#include "src/slideshow/ShockSlidePlayer.h"

#include <array>

namespace {

// The record's numbers index these tables, so the order of the entries matters: scale mode 1 is
// "NoBorder".
constexpr std::array<const char16_t*, 3> ScaleTexts{u"ShowAll", u"NoBorder", u"ExactFit"};
constexpr std::array<const char16_t*, 6> QualityTexts{u"Low", u"AutoLow", u"AutoHigh", u"Medium", u"High", u"Best"};
constexpr std::array<const char16_t*, 9> AlignTexts{u"C", u"L", u"R", u"T", u"B", u"TL", u"TR", u"BL", u"BR"};

// The table's text for the value; null outside the table.
template <std::size_t N>
const char16_t* TableText(const std::array<const char16_t*, N>& table, int value)
{
    // The sign is tested before the cast, which would turn -1 into a huge index. For a null result
    // SetUpMovie skips the call and the player keeps its own setting.
    return value >= 0 && static_cast<std::size_t>(value) < N ? table[static_cast<std::size_t>(value)] : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(ShockRenderWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

ShockRenderWnd::ShockRenderWnd() = default;

ShockRenderWnd::~ShockRenderWnd()
{
    DestroyPlayer();
    m_movie = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL ShockRenderWnd::Create(CWnd* parent, const CRect& rect)
{
    return CWnd::Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, rect, parent, static_cast<UINT>(-1));
}

int ShockRenderWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // A failure here does not fail the window's creation; OnSize tries again.
    CreatePlayer(FALSE);
    return 0;
}

void ShockRenderWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    CreatePlayer(FALSE);
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_player->MoveWindow(&client, FALSE);
        m_player->Invalidate(FALSE);
    }
}

BOOL ShockRenderWnd::OnEraseBkgnd(CDC* pDC)
{
    // The player covers the whole window.
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

BOOL ShockRenderWnd::SetShockObject(const Kernel::CPtr<ShockObject>& movie)
{
    if (!movie)
        return FALSE;
    // Checked before anything changes, so a refused file leaves both the old record and its
    // running player.
    OCSWFHeader header;
    if (!header.ParseFile(movie->GetMovie()))
        return FALSE;
    m_movie = movie;
    CreatePlayer(TRUE);
    return TRUE;
}

void ShockRenderWnd::DestroyPlayer()
{
    if (m_player == nullptr)
        return;
    if (m_player->GetSafeHwnd() != nullptr)
        m_player->DestroyWindow();
    delete m_player;
    m_player = nullptr;
}

void ShockRenderWnd::CreatePlayer(BOOL recreate)
{
    if (recreate)
        DestroyPlayer();
    // A live player is kept, which makes CreatePlayer(FALSE) cheap enough for every resize. A
    // player object whose window is gone is used again below.
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr)
        return;
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_player == nullptr)
        m_player = new ShockSlidePlayer;
    if (!m_player->CreateControl(client, this, 0)) {
        DestroyPlayer();
        return;
    }
    SetUpMovie();
}

void ShockRenderWnd::SetUpMovie()
{
    if (!m_movie)
        return;
    if (const char16_t* scale = TableText(ScaleTexts, m_movie->GetScaleMode()))
        m_player->SetScale(scale);
    if (const char16_t* quality = TableText(QualityTexts, m_movie->GetQuality()))
        m_player->SetQuality2(quality);
    if (const char16_t* align = TableText(AlignTexts, m_movie->GetAlign()))
        m_player->SetSAlign(align);
    // Loaded and left at its first frame, stopped: the movie's own settings start it.
    m_player->SetMovie(GetMovieUrl());
    // Whatever frame this reaches, Rewind ends at the first one. The start that SetMovie posts is
    // handled only after these calls, so StopPlay does not cancel it.
    m_player->SetFrameNum(m_player->GetTotalFrames());
    m_player->StopPlay();
    m_player->Rewind();
}

CString ShockRenderWnd::ColourText(COLORREF colour)
{
    CString text;
    // RGB(255, 8, 0) gives "#ff 8 0", always seven characters; ShockSlidePlayer reads the blanks
    // as zeros.
    text.Format(u"#%2x%2x%2x", static_cast<unsigned>(GetRValue(colour)), static_cast<unsigned>(GetGValue(colour)),
                static_cast<unsigned>(GetBValue(colour)));
    return text;
}

void ShockRenderWnd::SetBackgroundColour(COLORREF colour)
{
    // The colour is not kept here, so it has to be set again after a new player is made.
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr)
        m_player->SetBGColor(ColourText(colour));
}

CString ShockRenderWnd::GetMovieUrl() const
{
    if (!m_movie)
        return CString();
    // For a movie "show/a.swf" and a variable "b.xml" this is "show/a.swf?flashvar1=b.xml".
    // ShockSlidePlayer splits the text at the same marker, so the two must change together.
    return m_movie->GetMovie() + u"?flashvar1=" + m_movie->GetFlashVar1();
}

void ShockRenderWnd::Play()
{
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr)
        m_player->Play();
}

void ShockRenderWnd::StopPlay()
{
    if (m_player != nullptr && m_player->GetSafeHwnd() != nullptr)
        m_player->StopPlay();
}
