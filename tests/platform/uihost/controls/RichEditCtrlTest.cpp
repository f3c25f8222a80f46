// Rich edit controls: which change sends EN_CHANGE and EN_SELCHANGE under which event mask,
// character formats per range, selection by character ranges, and plain-text streams in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstdlib>

#include "platform/ole/ClipboardFormats.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/controls/ListCtrl.h"
#include "platform/uihost/controls/RichEditCtrl.h"
#include "platform/uihost/controls/ScrollBarCtrl.h"
#include "platform/uihost/controls/TabCtrl.h"
#include "platform/uihost/controls/TreeCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The initialiser runs during static initialisation, so the call is made before gtest starts any
// test body and creates a window.
const bool g_qt = TestSupport::UseQtHost();

// This must stay equal to the id of the RichEdit20W line in kTemplate: OnCommand filters by it and
// SetUp finds the control by it.
constexpr int kRich = 400;

// ES_MULTILINE gives the tests their several lines, and ES_WANTRETURN leaves Enter to the control
// as a paragraph break instead of handing it to the dialog. Every coordinate-based test works
// inside this one control.
const char kTemplate[] = "DIALOG 0 0 200 120 \"Notes\"\n"
                         "CONTROL 400 RichEdit20W \"\" 7 7 186 80 ES_MULTILINE ES_WANTRETURN ES_AUTOVSCROLL WS_BORDER WS_TABSTOP\n"
                         "CONTROL 401 Edit \"\" 7 95 60 14 WS_BORDER WS_TABSTOP\n"
                         "END\n";

// The parent window of the control under test. It turns the notifications it receives into strings
// in order of arrival, so a test can compare both which ones came and their sequence with a plain
// list.
class NotesDialog : public CDialog {
public:
    std::vector<std::string> events;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND packs the control id in the low word and the notification code in the high
        // word. Codes other than the three named here, such as focus changes, leave no entry, so
        // expected lists need not mention them. Recorded or not, the message still goes on to the
        // base class.
        if (LOWORD(wParam) == kRich) {
            const UINT code = HIWORD(wParam);
            if (code == EN_CHANGE || code == EN_UPDATE || code == EN_MAXTEXT)
                events.push_back(code == EN_CHANGE ? "EN_CHANGE" : code == EN_UPDATE ? "EN_UPDATE" : "EN_MAXTEXT");
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == EN_SELCHANGE) {
            // SELCHANGE begins with an NMHDR, which is what makes this cast valid once the code is
            // known to be EN_SELCHANGE. The range goes into the string, so "EN_SELCHANGE 1-3"
            // checks the position as well as the event. Unlike OnCommand, this branch ends the
            // handling here.
            const auto* change = reinterpret_cast<const SELCHANGE*>(header);
            events.push_back("EN_SELCHANGE " + std::to_string(change->chrg.cpMin) + "-" + std::to_string(change->chrg.cpMax));
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

// A stream over a string, handing out at most `chunk` bytes a call.
struct Source {
    std::string bytes;
    size_t at = 0;
    // Small by default, so that a transfer takes several callback calls and the control has to
    // join the pieces. Tests set it to 1, 7 or 4096 where the size of a piece matters.
    LONG chunk = 3;
    static DWORD Read(DWORD_PTR cookie, BYTE* buffer, LONG cb, LONG* pcb)
    {
        auto* self = reinterpret_cast<Source*>(cookie);
        // The count is the least of the room offered, the chunk and what is left. `at` therefore
        // never passes the end and the subtraction cannot wrap. Once everything is handed out the
        // count is 0 with a return value of 0, which is how an edit stream callback reports the
        // end of the data rather than an error.
        const LONG count = std::min<LONG>({cb, self->chunk, static_cast<LONG>(self->bytes.size() - self->at)});
        std::memcpy(buffer, self->bytes.data() + self->at, static_cast<size_t>(count));
        self->at += static_cast<size_t>(count);
        *pcb = count;
        return 0;
    }
    static DWORD Write(DWORD_PTR cookie, BYTE* buffer, LONG cb, LONG* pcb)
    {
        auto* self = reinterpret_cast<Source*>(cookie);
        // It may take fewer bytes than it was offered and says so through pcb. The control has to
        // offer the rest again; if it ignored the count, bytes would be missing from the output
        // the tests compare.
        const LONG count = std::min(cb, self->chunk);
        self->bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
        *pcb = count;
        return 0;
    }
};

class RichEdit : public ::testing::Test {
public:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs against a
        // dialog that was not created. TearDown still runs.
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        rich.SubclassDlgItem(kRich, &dialog);
        dialog.ShowWindow(SW_SHOWNORMAL);
        TestSupport::PumpMessages();
    }
    // The window goes while `dialog` and `rich` are both still alive, as members outlive TearDown.
    void TearDown() override { dialog.DestroyWindow(); }
    std::vector<std::string> Run(const std::function<void()>& change)
    {
        // Clearing first drops whatever earlier steps or SetUp recorded, and pumping afterwards
        // lets queued notifications arrive before the list is read. The returned list thus belongs
        // to `change` alone.
        dialog.events.clear();
        change();
        TestSupport::PumpMessages();
        return dialog.events;
    }
    void Type(const char* text)
    {
        // Each char is sent as one WM_CHAR and handled before the next goes out. The cast suits
        // ASCII only: where char is signed, a byte above 0x7F would be sign-extended into a wrong
        // character code.
        for (; *text != 0; ++text)
            rich.SendMessage(WM_CHAR, static_cast<WPARAM>(*text), 0);
    }
    CString Text()
    {
        CString text;
        rich.GetWindowText(text);
        return text;
    }

    NotesDialog dialog;
    CRichEditCtrl rich;
};

using Lines = std::vector<std::string>;

// The cases are steps of one story, not independent checks: each starts from the text and
// selection the one before left. The text goes "ab", "abc", "Hello world", "Hello there", then "Ho
// there" once Backspace removes the selected 1-4, and last "Ho therex". Reordering, adding or
// removing a case changes what the later ones must expect.
TEST_F(RichEdit, NotifiesWhatTheEventMaskAsksFor)
{
    CHARFORMAT bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    const struct {
        const char* what;
        DWORD mask;
        std::function<void()> change;
        Lines expected;
    } cases[] = {
        {"typing without a mask", ENM_NONE, [&] { Type("ab"); }, {}},
        {"typing", ENM_CHANGE, [&] { Type("c"); }, {"EN_CHANGE"}},
        {"SetWindowText, as the platform's control does", ENM_CHANGE, [&] { rich.SetWindowText(u"Hello world"); },
         {"EN_CHANGE"}},
        {"ReplaceSel", ENM_CHANGE, [&] { rich.SetSel(5, 11); rich.ReplaceSel(u" there"); }, {"EN_CHANGE"}},
        {"a format change", ENM_CHANGE, [&] { rich.SetSel(0, 5); rich.SetSelectionCharFormat(bold); }, {}},
        {"SetSel with the selection asked for", ENM_SELCHANGE, [&] { rich.SetSel(1, 3); }, {"EN_SELCHANGE 1-3"}},
        {"Shift+Right", ENM_SELCHANGE, [&] {
             // The key state is held only around the one key press. Left down, it would make later
             // arrow keys extend the selection as well. With 1-3 selected by the previous case,
             // Shift+Right moves the end only, giving 1-4.
             SetKeyDown(VK_SHIFT, true);
             rich.SendMessage(WM_KEYDOWN, VK_RIGHT);
             SetKeyDown(VK_SHIFT, false);
         },
         {"EN_SELCHANGE 1-4"}},
        {"Backspace over the selection", ENM_CHANGE | ENM_UPDATE | ENM_SELCHANGE, [&] { rich.SendMessage(WM_CHAR, VK_BACK); },
         {"EN_UPDATE", "EN_CHANGE", "EN_SELCHANGE 1-1"}},
        {"typing past the limit", ENM_CHANGE, [&] { rich.LimitText(9); rich.SetSel(20, 20); Type("xyz"); },
         {"EN_CHANGE", "EN_MAXTEXT", "EN_MAXTEXT"}},
    };
    for (const auto& c : cases) {
        // The mask is set outside Run, so only the change itself can add events. Several cases
        // move the selection under ENM_CHANGE alone and expect no EN_SELCHANGE, which shows that
        // each bit governs its own notification.
        rich.SetEventMask(c.mask);
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
    }
    // "Ho there" is 8 characters long and SetSel(20, 20) is held to its end. With a limit of 9 the
    // "x" fits, and "y" and "z" are each turned away with an EN_MAXTEXT.
    EXPECT_EQ(Text(), CString(u"Ho therex")) << "the limit of 9 let one of three in";
    EXPECT_TRUE(rich.CanUndo());
}

TEST_F(RichEdit, FormatsBelongToTheirRanges)
{
    rich.SetWindowText(u"Red bold tail");
    CHARFORMAT red;
    // Only the attributes named in dwMask are applied. Colour and automatic colour share
    // CFM_COLOR, so setting it without CFE_AUTOCOLOR in the effects gives the range an explicit
    // colour; the first row below expects that effect to be gone.
    red.dwMask = CFM_COLOR;
    red.crTextColor = RGB(200, 0, 0);
    rich.SetSel(0, 3);
    rich.SetSelectionCharFormat(red);
    CHARFORMAT bold;
    // CFM_COLOR is left out, so "bold" keeps the automatic colour it had, and its row below
    // expects CFE_AUTOCOLOR next to CFE_BOLD.
    bold.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE;
    bold.dwEffects = CFE_BOLD;
    // Heights are in twips, a twentieth of a point, so 240 is 12 points.
    bold.yHeight = 240;
    // Six units are the five letters and the terminating zero.
    std::copy_n(u"Arial", 6, bold.szFaceName);
    rich.SetSel(4, 8);
    rich.SetSelectionCharFormat(bold);

    CHARFORMAT standard;
    rich.GetDefaultCharFormat(standard);
    // `shared` is the set of attributes that have one value over the whole range. The range 2-6 is
    // "d bo": a red letter, a standard space and two bold Arial ones, so bold, colour, face and
    // size drop out of the mask while the others, italic for one, stay. The remaining columns of
    // that row are not compared.
    const struct {
        long from, to;
        DWORD shared;
        DWORD effects;
        COLORREF colour;
        LONG height;
    } cases[] = {
        {0, 3, CFM_ALL, 0, RGB(200, 0, 0), standard.yHeight},
        {4, 8, CFM_ALL, CFE_BOLD | CFE_AUTOCOLOR, 0, 240},
        {2, 6, CFM_ALL & ~(CFM_BOLD | CFM_COLOR | CFM_FACE | CFM_SIZE), 0, 0, 0},
    };
    for (const auto& c : cases) {
        rich.SetSel(c.from, c.to);
        CHARFORMAT read;
        const DWORD mask = rich.GetSelectionCharFormat(read);
        EXPECT_EQ(mask & CFM_ALL, c.shared) << c.from << "-" << c.to;
        // A value is compared only where the mask says it is common to the range, since for a
        // mixed attribute the returned field stands for no single value. The colour has a second
        // condition: under automatic colour crTextColor is not what is drawn.
        if ((c.shared & CFM_BOLD) != 0) {
            EXPECT_EQ(read.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), c.effects) << c.from;
        }
        if ((c.shared & CFM_COLOR) != 0 && (read.dwEffects & CFE_AUTOCOLOR) == 0) {
            EXPECT_EQ(read.crTextColor, c.colour) << c.from;
        }
        if ((c.shared & CFM_SIZE) != 0) {
            EXPECT_EQ(read.yHeight, c.height) << c.from;
        }
    }
    rich.SetSel(4, 8);
    CHARFORMAT face;
    rich.GetSelectionCharFormat(face);
    EXPECT_EQ(std::u16string(face.szFaceName), u"Arial");

    // Text typed at the end of a bold run is bold; a format set on an empty selection goes to
    // what is typed next.
    rich.SetSel(8, 8);
    // Position 8 is just behind the "d" of "bold", so the new character takes its format from the
    // character before it.
    rich.ReplaceSel(u"!");
    rich.SetSel(8, 9);
    CHARFORMAT typed;
    rich.GetSelectionCharFormat(typed);
    EXPECT_EQ(typed.dwEffects & CFE_BOLD, static_cast<DWORD>(CFE_BOLD));
    CHARFORMAT italic;
    // CFM_BOLD is in the mask while CFE_BOLD is not in the effects, which switches bold off
    // explicitly instead of leaving it as it is. The typed "*" must then be italic and not bold.
    italic.dwMask = CFM_ITALIC | CFM_BOLD;
    italic.dwEffects = CFE_ITALIC;
    rich.SetSel(0, 0);
    rich.SetSelectionCharFormat(italic);
    rich.ReplaceSel(u"*");
    rich.SetSel(0, 1);
    rich.GetSelectionCharFormat(typed);
    EXPECT_EQ(typed.dwEffects & (CFE_BOLD | CFE_ITALIC), static_cast<DWORD>(CFE_ITALIC));

    CString range;
    // The "*" inserted at 0 has moved everything by one, so "Red" now stands at 1-4. The return
    // value is the number of characters copied.
    EXPECT_EQ(rich.GetTextRange(1, 4, range), 3);
    EXPECT_EQ(range, CString(u"Red"));
    // An end of -1 reaches to the end of the text, so this selects everything.
    rich.SetSel(0, -1);
    EXPECT_EQ(rich.GetSelText(), CString(u"*Red bold! tail"));
}

TEST_F(RichEdit, StreamsPlainTextInAndOut)
{
    // UTF-8 split across the reads, and lines that end either way.
    Source in;
    in.bytes = "Caf\xC3\xA9 one\r\ntwo\nthree";
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&in);
    stream.pfnCallback = Source::Read;
    // Characters are counted, not bytes: 8 for the first line, 1 for its mark, 3 and 1 for the
    // second, 5 for the third, 18 in all. The lone "\n" becomes a full paragraph mark, which is
    // why the text read back has "\r\n" in both places.
    EXPECT_EQ(rich.StreamIn(SF_TEXT, stream), 18);
    EXPECT_EQ(stream.dwError, 0u);
    EXPECT_EQ(Text(), CString(u"Caf\u00E9 one\r\ntwo\r\nthree"));
    EXPECT_EQ(rich.GetLineCount(), 3);
    EXPECT_EQ(rich.LineIndex(2), 13) << "a paragraph mark counts one character";
    EXPECT_EQ(rich.LineFromChar(10), 1);

    Source out;
    // The same EDITSTREAM serves every transfer of this test, so cookie and callback are both set
    // anew whenever the direction or the source changes.
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = Source::Write;
    // The result is again 18 characters, though 21 bytes are written: the accented letter takes
    // two bytes and each mark goes out as "\r\n".
    EXPECT_EQ(rich.StreamOut(SF_TEXT, stream), 18);
    EXPECT_EQ(out.bytes, "Caf\xC3\xA9 one\r\ntwo\r\nthree");

    Source wide;
    // SF_UNICODE data is a row of 16-bit units, built here low byte first.
    for (char16_t c : std::u16string(u"\u00E9t\u00E9"))
        wide.bytes += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    // One byte a call splits every unit, so the control has to keep the first half until the
    // second arrives.
    wide.chunk = 1;
    // 4-8 is " one". With SFF_SELECTION the stream replaces just that range; without the flag, as
    // in the other reads here, it replaces the whole text.
    rich.SetSel(4, 8);
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&wide);
    stream.pfnCallback = Source::Read;
    EXPECT_EQ(rich.StreamIn(SF_TEXT | SF_UNICODE | SFF_SELECTION, stream), 3);
    EXPECT_EQ(Text(), CString(u"Caf\u00E9\u00E9t\u00E9\r\ntwo\r\nthree"));

    // A source longer than the limit is read no further than the limit can take.
    Source endless;
    endless.bytes = std::string(100000, 'x');
    endless.chunk = 4096;
    rich.LimitText(1000);
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&endless);
    EXPECT_EQ(rich.StreamIn(SF_TEXT, stream), 1000);
    // The bound allows four bytes for each of the 1000 characters, one more chunk and 4 bytes
    // over: 8100 of the 100000 available. Reading the source to its end and cutting afterwards
    // would fail here.
    EXPECT_LE(endless.at, 1000u * 4 + 4096 + 4);
    EXPECT_EQ(rich.GetTextLength(), 1000);

    Source notRich;
    notRich.bytes = "plain text";
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&notRich);
    EXPECT_EQ(rich.StreamIn(SF_RTF, stream), 0);
    EXPECT_NE(stream.dwError, 0u) << "what is not rich text is refused";
    // A refused stream leaves the text alone: the 1000 characters of the previous read are still
    // there.
    EXPECT_EQ(rich.GetTextLength(), 1000);
}

TEST_F(RichEdit, AParagraphsAlignmentPlacesItsText)
{
    rich.SetWindowText(u"ab");
    RECT client{};
    rich.GetClientRect(&client);
    // Where a click lands in the row tells where the text stands.
    auto clicked = [&](int x) {
        // Press and release come at the same point, so the selection is an empty one and `from` is
        // the caret. The release also ends the press, so the next click starts afresh.
        rich.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 3));
        rich.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 3));
        long from = 0, to = 0;
        rich.GetSel(from, to);
        return from;
    };
    // Positions in "ab" run from 0 to 2. A click beside the text takes the nearer end of it: with
    // left alignment the middle of the control lies behind the text and gives 2, with right
    // alignment before it and gives 0. Centred text has its middle there, so the caret lands
    // between the letters, at 1.
    const struct {
        WORD alignment;
        long atLeft, atMiddle, atRight;
    } cases[] = {{PFA_LEFT, 0, 2, 2}, {PFA_CENTER, 0, 1, 2}, {PFA_RIGHT, 0, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        PARAFORMAT pf;
        pf.dwMask = PFM_ALIGNMENT;
        pf.wAlignment = c.alignment;
        // The clicks of the previous round moved the caret. An empty selection is enough for
        // SetParaFormat, which works on the whole paragraph holding it.
        rich.SetSel(0, 0);
        EXPECT_TRUE(rich.SetParaFormat(pf));
        EXPECT_EQ(clicked(1), c.atLeft);
        EXPECT_EQ(clicked(client.right / 2), c.atMiddle);
        EXPECT_EQ(clicked(client.right - 2), c.atRight);
    }
    PARAFORMAT justified;
    justified.dwMask = PFM_ALIGNMENT;
    justified.wAlignment = 4;
    EXPECT_FALSE(rich.SetParaFormat(justified)) << "the control holds left, centre and right only";
}

TEST_F(RichEdit, StreamsRichTextInAndOut)
{
    Source in;
    // The empty first entry of the colour table is colour 0, the automatic one, so \cf1 is the
    // red. \fs counts half points, so \fs24 is 12 points or 240 twips. Bold and red last until
    // \plain resets the characters, and \qc until the next \pard resets the paragraph.
    in.bytes = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}{\\colortbl ;\\red255\\green0\\blue0;}"
               "\\pard\\qc\\fs24 Title \\b\\cf1 red\\par\\pard\\plain body \\f1 code}";
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&in);
    stream.pfnCallback = Source::Read;
    // "Title red" and "body code" have 9 characters each, and the mark between them makes 19.
    EXPECT_EQ(rich.StreamIn(SF_RTF, stream), 19);
    EXPECT_EQ(stream.dwError, 0u);
    EXPECT_EQ(Text(), CString(u"Title red\r\nbody code"));
    CHARFORMAT cf;
    rich.SetSel(6, 9);
    rich.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.dwEffects & (CFE_BOLD | CFE_AUTOCOLOR), static_cast<DWORD>(CFE_BOLD));
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(cf.yHeight, 240);
    EXPECT_EQ(CString(cf.szFaceName), CString(u"Arial"));
    PARAFORMAT pf;
    // Like the character formats, the returned mask names what is uniform: a selection within one
    // paragraph gives PFM_ALIGNMENT, and one over both, centred and left, gives 0.
    EXPECT_EQ(rich.GetParaFormat(pf), static_cast<DWORD>(PFM_ALIGNMENT));
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    rich.SetSel(12, 12);
    rich.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);
    rich.SetSel(0, -1);
    EXPECT_EQ(rich.GetParaFormat(pf), 0u) << "the paragraphs differ";

    // What goes out comes back the same, into a selection too.
    Source out;
    out.chunk = 7;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&out);
    stream.pfnCallback = Source::Write;
    // 6-14 is "red", the paragraph mark and "body", 8 characters. The mark is included so that the
    // alignment of the first paragraph can travel with it.
    rich.SetSel(6, 14);
    EXPECT_EQ(rich.StreamOut(SF_RTF | SFF_SELECTION, stream), 8);
    rich.SetWindowText(u"[]");
    rich.SetSel(1, 1);
    Source back;
    // The bytes go into a fresh Source because its read position starts at 0 and its chunk is back
    // to 3, not the 7 they were written with.
    back.bytes = out.bytes;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&back);
    stream.pfnCallback = Source::Read;
    EXPECT_EQ(rich.StreamIn(SF_RTF | SFF_SELECTION, stream), 8);
    EXPECT_EQ(Text(), CString(u"[red\r\nbody]"));
    rich.SetSel(1, 4);
    rich.GetSelectionCharFormat(cf);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    rich.SetSel(1, 1);
    rich.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER) << "the paragraph the stream ends takes its alignment";
    // In "[red", mark, "body]" the mark is position 4, so 7 is inside the second paragraph.
    rich.SetSel(7, 7);
    rich.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);

    // Typing Enter splits a paragraph into two of its alignment; joining keeps the second's.
    rich.SetSel(2, 2);
    rich.SetFocus();
    rich.SendMessage(WM_CHAR, VK_RETURN);
    EXPECT_EQ(Text(), CString(u"[r\r\ned\r\nbody]"));
    rich.SetSel(4, 4);
    rich.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    // Position 5 is the end of "ed", right before its mark. Delete removes that mark and joins the
    // centred "ed" to the left-aligned "body]", and the result is left-aligned.
    rich.SetSel(5, 5);
    rich.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(), CString(u"[r\r\nedbody]"));
    rich.SetSel(4, 4);
    rich.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);

    // The limit holds for rich text too.
    rich.LimitText(5);
    Source longer;
    longer.bytes = "{\\rtf1 0123456789}";
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&longer);
    EXPECT_EQ(rich.StreamIn(SF_RTF, stream), 5);
    EXPECT_EQ(Text(), CString(u"01234"));
}

TEST_F(RichEdit, KeysAndMouseEditAndSelect)
{
    rich.SetWindowText(u"one two");
    rich.SetFocus();
    rich.SendMessage(WM_KEYDOWN, VK_END);
    rich.SendMessage(WM_CHAR, VK_RETURN);
    Type("three");
    EXPECT_EQ(Text(), CString(u"one two\r\nthree"));
    EXPECT_EQ(rich.GetLineCount(), 2);
    // Home goes to the start of "three" first, so that Up leaves from column 0 and must arrive at
    // column 0, position 0.
    rich.SendMessage(WM_KEYDOWN, VK_HOME);
    rich.SendMessage(WM_KEYDOWN, VK_UP);
    long from = 0, to = 0;
    rich.GetSel(from, to);
    EXPECT_EQ(from, 0) << "up from the start of \"three\" lands at the start of the first line";
    SetKeyDown(VK_CONTROL, true);
    rich.SendMessage(WM_KEYDOWN, 'A');
    SetKeyDown(VK_CONTROL, false);
    rich.GetSel(from, to);
    EXPECT_EQ(from, 0);
    // 7 characters, one mark and 5 more make 13.
    EXPECT_EQ(to, 13);
    rich.SetSel(0, 0);
    rich.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    // A double click selects the word together with the space behind it.
    EXPECT_EQ(rich.GetSelText(), CString(u"one "));
    EXPECT_TRUE(rich.SetReadOnly(TRUE));
    Type("x");
    EXPECT_EQ(Text(), CString(u"one two\r\nthree")) << "read-only";
    rich.SetReadOnly(FALSE);
    // The refused "x" did not touch the selection, so "one " is still selected and Delete removes
    // all of it. Undo then brings it back in one step.
    rich.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(), CString(u"two\r\nthree"));
    EXPECT_TRUE(rich.Undo());
    EXPECT_EQ(Text(), CString(u"one two\r\nthree"));
}

// A character outside the basic plane is one step for the arrows and one deletion for Delete
// and Backspace, never half of it.
TEST_F(RichEdit, AnEmojiIsOneCharacterForTheCaret)
{
    // The emoji takes two UTF-16 units, at positions 1 and 2, and "b" is at 3. Position 2 would be
    // between its halves, so the caret may stand at 1 or 3 but not there.
    const CString text(u"a\U0001F600b");
    rich.SetWindowText(text);
    rich.SetFocus();
    rich.SetSel(1, 1);
    rich.SendMessage(WM_KEYDOWN, VK_RIGHT);
    long from = 0, to = 0;
    rich.GetSel(from, to);
    EXPECT_EQ(from, 3) << "right steps over both halves";
    rich.SendMessage(WM_KEYDOWN, VK_LEFT);
    rich.GetSel(from, to);
    EXPECT_EQ(from, 1) << "left steps back over both halves";
    rich.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(), CString(u"ab"));
    rich.SetWindowText(text);
    rich.SetSel(3, 3);
    rich.SendMessage(WM_CHAR, VK_BACK);
    EXPECT_EQ(Text(), CString(u"ab"));
    rich.SetSel(0, 0);
    rich.SendMessage(WM_KEYDOWN, VK_LEFT);
    rich.GetSel(from, to);
    EXPECT_EQ(from, 0) << "nothing before the start";
    // A press anywhere along the line puts the caret before or after the emoji, never inside it.
    rich.SetWindowText(text);
    for (int x = 0; x < 60; ++x) {
        rich.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 4));
        rich.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 4));
        rich.GetSel(from, to);
        EXPECT_NE(from, 2) << "a press at " << x;
    }
}

// The control pastes text without its formatting, and only where plain text is what is asked.
TEST_F(RichEdit, PastesPlainTextOnly)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("Zo\u00EB"));
    // Format 0 asks whether anything on the clipboard can be pasted, while the others ask for one
    // format.
    EXPECT_TRUE(rich.CanPaste(0));
    EXPECT_TRUE(rich.CanPaste(CF_TEXT));
    EXPECT_TRUE(rich.CanPaste(CF_UNICODETEXT));
    EXPECT_FALSE(rich.CanPaste(CF_BITMAP)) << "the control holds no pictures";
    rich.SetWindowText(u"<>");
    rich.SetSel(1, 1);
    // The clipboard holds text at this point, yet a request for a bitmap must not fall back to it.
    rich.PasteSpecial(CF_BITMAP);
    EXPECT_EQ(Text(), CString(u"<>"));
    rich.PasteSpecial(CF_TEXT);
    EXPECT_EQ(Text(), CString(u"<Zo\u00EB>"));
    rich.SetReadOnly(TRUE);
    EXPECT_FALSE(rich.CanPaste(0)) << "a read-only control takes no paste";
    rich.SetReadOnly(FALSE);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(rich.CanPaste(0)) << "an empty clipboard";
}

// One dialog holding the common controls, drawn as a user would see it; LUMIVAULT_CONTROLS_PNG
// names a file to keep the picture in.
TEST(CommonControlsPicture, EveryControlDrawsItsContent)
{
    const char text[] = "DIALOG 0 0 330 200 \"Photo Details\"\n"
                        "CONTROL 10 SysTabControl32 \"\" 4 4 322 192\n"
                        "CONTROL 11 SysTreeView32 \"\" 10 22 100 110 TVS_HASBUTTONS TVS_HASLINES TVS_LINESATROOT "
                        "TVS_SHOWSELALWAYS WS_BORDER\n"
                        "CONTROL 12 SysListView32 \"\" 116 22 204 70 LVS_REPORT LVS_SHOWSELALWAYS WS_BORDER\n"
                        "CONTROL 13 SysDateTimePick32 \"\" 116 98 100 14\n"
                        "CONTROL 14 ComboBox \"\" 222 98 98 12 CBS_DROPDOWNLIST\n"
                        "CONTROL 15 RichEdit20W \"\" 116 118 204 50 ES_MULTILINE WS_BORDER\n"
                        "CONTROL 16 ScrollBar \"\" 10 138 100 10 SBS_HORZ\n"
                        "END\n";
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(text)));
    CTabCtrl tab;
    CTreeCtrl tree;
    CListCtrl list;
    CDateTimeCtrl date;
    CRichEditCtrl notes;
    CScrollBar bar;
    // The controls were created by the dialog; the wrappers only borrow their handles and have to
    // give them back before the end. The combo box, 14, has no wrapper and is filled through
    // messages to its id.
    tab.Attach(::GetDlgItem(dialog.m_hWnd, 10));
    tree.Attach(::GetDlgItem(dialog.m_hWnd, 11));
    list.Attach(::GetDlgItem(dialog.m_hWnd, 12));
    date.Attach(::GetDlgItem(dialog.m_hWnd, 13));
    notes.Attach(::GetDlgItem(dialog.m_hWnd, 15));
    bar.Attach(::GetDlgItem(dialog.m_hWnd, 16));
    for (const char16_t* name : {u"General", u"Tags", u"Metadata"})
        tab.InsertItem(tab.GetItemCount(), name);
    HTREEITEM people = tree.InsertItem(u"People");
    tree.InsertItem(u"Family", people);
    HTREEITEM friends = tree.InsertItem(u"Friends", people);
    tree.InsertItem(u"Places");
    tree.InsertItem(u"Events");
    // "Friends" is a child of "People", so it has a rectangle and shows its selection only while
    // the parent is expanded. The GetItemRect check below depends on it.
    tree.Expand(people, TVE_EXPAND);
    tree.SelectItem(friends);
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 150);
    list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 70);
    list.InsertColumn(2, u"Taken", LVCFMT_LEFT, 90);
    const char16_t* rows[][3] = {{u"beach.jpg", u"2.1 MB", u"2024-07-14"}, {u"dunes.jpg", u"3.4 MB", u"2024-07-15"},
                                 {u"harbour.jpg", u"1.8 MB", u"2024-07-16"}};
    for (int i = 0; i < 3; ++i) {
        list.InsertItem(i, rows[i][0]);
        list.SetItemText(i, 1, rows[i][1]);
        list.SetItemText(i, 2, rows[i][2]);
    }
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    date.SetFormat(u"dddd d MMMM yyyy");
    date.SetTime(COleDateTime(2024, 7, 14, 10, 0, 0));
    for (const char16_t* size : {u"Small", u"Medium", u"Large"})
        ::SendDlgItemMessage(dialog.m_hWnd, 14, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    ::SendDlgItemMessage(dialog.m_hWnd, 14, CB_SETCURSEL, 1, 0);
    notes.SetWindowText(u"A windy day at the beach, with the whole family.");
    CHARFORMAT bold;
    bold.dwMask = CFM_BOLD | CFM_COLOR;
    bold.dwEffects = CFE_BOLD;
    bold.crTextColor = RGB(160, 0, 0);
    // 2-7 is "windy". The selection is collapsed again afterwards, so that no highlight is drawn
    // over the word whose colour is looked for.
    notes.SetSel(2, 7);
    notes.SetSelectionCharFormat(bold);
    notes.SetSel(0, 0);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 100;
    info.nPage = 20;
    info.nPos = 40;
    bar.SetScrollInfo(&info);
    dialog.ShowWindow(SW_SHOWNORMAL);
    TestSupport::PumpMessages();

    const QImage image = RenderWindowImage(dialog.m_hWnd);
    ASSERT_FALSE(image.isNull());
    // The selected items show in the selection colour of an unfocused control.
    auto found = [&](const RECT& area, COLORREF colour) {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) == GetRValue(colour) && qGreen(p) == GetGValue(colour) && qBlue(p) == GetBValue(colour))
                    return true;
            }
        return false;
    };
    RECT label{};
    ASSERT_TRUE(tree.GetItemRect(friends, &label, TRUE));
    // The item rectangle is in the tree's client coordinates, while the picture is searched in the
    // dialog's. Screen coordinates are the step between the two, and the list row and the rich
    // edit area take the same way.
    tree.ClientToScreen(&label);
    dialog.ScreenToClient(&label);
    EXPECT_TRUE(found(label, GetSysColor(COLOR_BTNFACE)));
    RECT row{};
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_LABEL));
    list.ClientToScreen(&row);
    dialog.ScreenToClient(&row);
    EXPECT_TRUE(found(row, GetSysColor(COLOR_BTNFACE)));
    RECT richArea{};
    notes.GetWindowRect(&richArea);
    dialog.ScreenToClient(&richArea);
    EXPECT_TRUE(found(richArea, RGB(160, 0, 0))) << "the bold red word";
    if (const char* keep = std::getenv("LUMIVAULT_CONTROLS_PNG")) {
        EXPECT_TRUE(image.save(keep, "PNG"));
    }
    // Each wrapper lets go of its handle before the dialog destroys the windows, so none is left
    // holding a destroyed one when it goes out of scope.
    for (CWnd* wnd : std::initializer_list<CWnd*>{&tab, &tree, &list, &date, &notes, &bar})
        wnd->Detach();
    dialog.DestroyWindow();
}

} // namespace
