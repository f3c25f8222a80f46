/*
 * Plays a slideshow folder by drawing its pictures itself: the movie file is never opened here,
 * only its path is used to find the folder. SetMovie takes the description's name from the URL,
 * and ReadDescription turns that file into a list of picture paths, an auto-play flag and a step
 * time. A timer moves m_frame on, and each change only invalidates the window; the picture is
 * loaded when Render next asks for it. An empty slide list is a normal state, in which nothing
 * plays and only the background is drawn.
 */
#include "src/slideshow/ShockSlidePlayer.h"

#include "platform/core/PathNames.h"
#include "platform/core/RegularFile.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Messages.h"
#include "platform/xml/XmlDom.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Posted by SetMovie: a movie that plays by itself starts once its host has set it up.
constexpr UINT WM_SHOCK_AUTO_PLAY = WM_USER + 300;
// Has to match the text ShockRenderWnd::GetMovieUrl puts between the movie and the description's
// name.
constexpr const char16_t* FlashVarQuery = u"?flashvar1=";

// Names in a slideshow folder are the folder's own files.
bool IsPlainFileName(const CString& name)
{
    // Without separators and dot names, folder + name stays directly in the folder.
    return !name.IsEmpty() && name.Find(u'/') < 0 && name.Find(u'\\') < 0 && name != u"." && name != u"..";
}

// One "#rrggbb" field, blanks standing for zeros.
int HexField(const CString& text, int first)
{
    // " 8" becomes "08" and gives 8. A field with a character that is no hex digit, such as "1g",
    // gives 0.
    std::string digits = text.Mid(first, 2).ToUtf8();
    std::replace(digits.begin(), digits.end(), ' ', '0');
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    return end != nullptr && *end == '\0' && !digits.empty() ? static_cast<int>(value) : 0;
}

std::string ReadStart(const CString& path, std::size_t limit)
{
    // The read's result is not looked at: a text left empty has no closing tag, and
    // ReadDescription stops there.
    std::string bytes;
    RegularFile::ReadStart(path.ToUtf8(), limit, bytes);
    return bytes;
}

} // namespace

BEGIN_MESSAGE_MAP(ShockSlidePlayer, ShockWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(WM_SHOCK_AUTO_PLAY, OnAutoPlay)
END_MESSAGE_MAP()

ShockSlidePlayer::ShockSlidePlayer() = default;

ShockSlidePlayer::~ShockSlidePlayer()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL ShockSlidePlayer::CreateControl(const CRect& rect, CWnd* parent, UINT id)
{
    return Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void ShockSlidePlayer::SetMovie(const CString& url)
{
    // Stops the old movie's timer before its slides are cleared.
    StopPlay();
    m_movie = url;
    m_slides.clear();
    m_frame = 0;
    // Marks that no picture is loaded. Without it, frame 0 of the new movie could show the old
    // movie's picture.
    m_loadedFrame = -1;
    m_picture = nullptr;
    m_autoPlay = FALSE;
    m_seconds = DefaultSeconds;
    const int query = url.Find(FlashVarQuery);
    if (query >= 0) {
        const CString moviePath = url.Left(query);
        const CString description = url.Mid(query + CString(FlashVarQuery).GetLength());
        if (IsPlainFileName(description))
            ReadDescription(moviePath.Left(PathLastSeparator(moviePath) + 1), description);
    }
    PostMessage(WM_SHOCK_AUTO_PLAY, 0, 0);
    Invalidate(FALSE);
}

void ShockSlidePlayer::ReadDescription(const CString& folder, const CString& name)
{
    const std::string text = ReadStart(folder + name, static_cast<std::size_t>(MaxDescriptionBytes));
    // Only the slide list is one document; the style's markup after it is its own.
    const std::string close = "</Slides>";
    // Without the closing tag the list stays empty and the defaults set by SetMovie hold.
    const std::size_t end = text.find(close);
    if (end == std::string::npos)
        return;
    XmlDomDocumentPtr slides = XmlDomDocument::Create();
    if (!slides->LoadBytes(text.data(), end + close.size()))
        return;
    if (XmlDomNodePtr root = slides->documentElement()) {
        for (XmlDomNodePtr node = root->firstChild(); node; node = node->nextSibling()) {
            CString picture;
            // An element of another name, without the attribute or with a name that is not plain
            // is passed over; the rest keep their order in the document.
            if (node->nodeType() == NODE_ELEMENT && node->nodeName() == u"slideNode" &&
                node->getAttribute(u"jpegURL", picture) && IsPlainFileName(picture))
                m_slides.push_back(folder + picture);
        }
    }
    // Cuts out just the one element, from "<player" up to and including "/>", so that it parses as
    // a document of its own. If it is missing, the slides already read stay and the defaults
    // apply.
    const std::size_t player = text.find("<player", end);
    const std::size_t playerEnd = player == std::string::npos ? player : text.find("/>", player);
    if (playerEnd == std::string::npos)
        return;
    XmlDomDocumentPtr settings = XmlDomDocument::Create();
    if (!settings->LoadXml(CString::FromUtf8(text.substr(player, playerEnd + 2 - player))))
        return;
    if (XmlDomNodePtr element = settings->documentElement()) {
        CString value;
        if (element->getAttribute(u"autoPlay", value))
            m_autoPlay = value.CompareNoCase(u"true") == 0 ? TRUE : FALSE;
        // Text that is no number reads as 0 and becomes 1, so the timer never gets a zero
        // interval; large values stop at MaxSeconds.
        if (element->getAttribute(u"seconds", value))
            m_seconds = std::clamp(std::strtol(value.ToUtf8().c_str(), nullptr, 10), 1L, MaxSeconds);
    }
}

LRESULT ShockSlidePlayer::OnAutoPlay(WPARAM, LPARAM)
{
    if (m_autoPlay)
        Play();
    return 0;
}

void ShockSlidePlayer::SetFrameNum(long frame)
{
    // With four slides, 9 becomes 3 and -1 becomes 0. Without slides the upper bound would be -1,
    // hence the separate case.
    m_frame = m_slides.empty() ? 0 : std::clamp(frame, 0L, static_cast<long>(m_slides.size()) - 1);
    Invalidate(FALSE);
}

void ShockSlidePlayer::Play()
{
    if (m_slides.empty() || GetSafeHwnd() == nullptr)
        return;
    m_playing = TRUE;
    // Setting a timer that already runs replaces it, so a second Play restarts the interval
    // instead of stepping twice as fast. 5 seconds give 5000 ms.
    SetTimer(StepTimer, static_cast<UINT>(m_seconds * 1000), nullptr);
}

void ShockSlidePlayer::Rewind() { SetFrameNum(0); }

void ShockSlidePlayer::StopPlay()
{
    if (m_playing && GetSafeHwnd() != nullptr)
        KillTimer(StepTimer);
    m_playing = FALSE;
}

void ShockSlidePlayer::SetBGColor(const CString& colour)
{
    m_background = colour;
    // Text of any other form is kept in m_background but leaves the drawn colour unchanged.
    if (colour.GetLength() == 7 && colour[0] == u'#')
        m_colour = RGB(HexField(colour, 1), HexField(colour, 3), HexField(colour, 5));
    Invalidate(FALSE);
}

void ShockSlidePlayer::Step()
{
    // Wraps round: of three slides, frame 2 is followed by 0.
    if (!m_slides.empty())
        SetFrameNum((m_frame + 1) % static_cast<long>(m_slides.size()));
}

void ShockSlidePlayer::OnTimer(UINT_PTR id)
{
    if (id == StepTimer)
        Step();
}

Kernel::CPtr<LtUserMemBitmap> ShockSlidePlayer::CurrentPicture()
{
    if (m_frame == m_loadedFrame)
        return m_picture;
    // Noted before loading, so a failure is remembered too: later paints of this frame return null
    // at once instead of reading the file again.
    m_loadedFrame = m_frame;
    m_picture = nullptr;
    if (m_frame < 0 || m_frame >= static_cast<long>(m_slides.size()))
        return nullptr;
    ImageLoader loader;
    // A damaged photo's slide stays empty, as an unreadable one's does.
    loader.SetFileName(m_slides[static_cast<std::size_t>(m_frame)]).SetUseFile(TRUE).SetWholeOnly(TRUE);
    LtUserMemBitmapArray pictures;
    if (!loader.Load(pictures) || pictures.GetSize() == 0)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> picture = pictures[0];
    const int depth = picture->GetBitsPerPixel();
    // Render handles only 24 and 32 bits, so other depths are converted. m_picture is set only
    // after this succeeds.
    if (depth != 24 && depth != 32 && !picture->ChangeBitsPerPixel(24, CRF_QUALITY))
        return nullptr;
    m_picture = picture;
    return m_picture;
}

Kernel::CPtr<LtUserMemBitmap> ShockSlidePlayer::Render(CSize size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> frame(new LtUserMemBitmap);
    if (!frame->Create(size, 24, Kernel::kColourOrderBGR, 1))
        return nullptr;
    const CRect whole(CPoint(0, 0), size);
    // Filled first: the colour shows around a picture of another shape, through the transparent
    // parts of a 32-bit one, and alone when there is no picture.
    FillRect24(frame.GetPtr(), &whole, m_colour);
    const Kernel::CPtr<LtUserMemBitmap> picture = CurrentPicture();
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0)
        return frame;
    const CRect pictureRect(0, 0, picture->GetWidth(), picture->GetHeight());
    const CRect placed = FitRectInRect(pictureRect, whole, TRUE);
    // From the window's pixels to the picture's.
    const O2DLtGeneral toPicture(placed, pictureRect);
    const ShrinkFilterOptions filter(pictureRect, placed);
    if (picture->GetBitsPerPixel() == 32)
        TransformBlend32To24(frame.GetPtr(), placed, picture.GetPtr(), toPicture, filter);
    else
        TransformCopy24(frame.GetPtr(), placed, picture.GetPtr(), toPicture, filter);
    return frame;
}

void ShockSlidePlayer::OnPaint()
{
    // Made even when Render gives nothing, because it validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (const Kernel::CPtr<LtUserMemBitmap> frame = Render(client.Size()))
        frame->Paint(dc.m_hDC, &client, SRCCOPY);
}
