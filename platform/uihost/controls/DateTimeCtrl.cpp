// Date and time pickers: the format picture read into fields, the shown text, field editing by
// arrows and digits, the check box, the up-down and month drop-down, and DTN_DATETIMECHANGE.
#include "platform/uihost/controls/DateTimeCtrl.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/ControlClasses.h"
#include "platform/uihost/controls/ControlState.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/ThinEdge.h"

// Runs the picker as a window procedure over a per-window PickerState, with CDateTimeCtrl as a
// thin wrapper that talks to it in DTM_ messages. The format picture is kept as text and parsed
// again when needed; painting, hit testing, field editing and the window text work from the same
// token order. Edits by keys, buttons and the month drop-down meet in UserSet, which validates,
// bounds, stores and then notifies, while values set by message are bounded without a
// notification. The drop-down has its own state that points back to the picker.
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {

constexpr int kButtonWidth = 16;
constexpr int kCheckWidth = 18;
// The most characters DTM_SETFORMAT reads through the caller's pointer; a longer picture is cut
// here.
constexpr int kMaxFormat = 256;
// Shared by the drop-down's size, its painting and its hit testing, so the three stay in step when
// a value changes.
constexpr int kCellWidth = 24, kCellHeight = 18, kHeaderHeight = 20;

// The kinds of token a picture can hold. Hour12, Hour24 and AmPm are three views of the one wHour.
enum class Field { Literal, Day, DayName, Month, MonthName, Year, Hour12, Hour24, Minute, Second, AmPm };

// One piece of a parsed picture. "dd/MM/yyyy" gives five: Day, "/", Month, "/" and Year, at
// indices 0 to 4.
struct Token {
    Field field = Field::Literal;
    int width = 0; // letters in the picture: "dd" is 2
    CString literal;
};

struct PickerState {
    // Stays a full date and time while none is set, so checking the box again brings the former
    // value back.
    SYSTEMTIME value{};
    bool none = false;
    CString format;
    // An index into the result of Parse(format), so it means nothing once the format changes; -1
    // until EnsureField picks a token.
    int field = -1; // the token the user edits
    // The digits entered so far in the current field. Leaving the field, an arrow key step, losing
    // the focus or a value set by message empties it, so the next digit starts a new number.
    CString typed;
    bool hasMinimum = false, hasMaximum = false;
    // Read only where the matching flag above is set.
    COleDateTime minimum, maximum;
    HFONT font = nullptr;
    // The open month drop-down, or null while it is closed.
    HWND calendar = nullptr;
};

ControlStateTable<PickerState> g_states;

PickerState& State(HWND hwnd) { return g_states.Get(hwnd); }

// The locale's picture for a date or time form, in the picker's letters.
CString LocalePicture(bool time, bool longForm, bool century)
{
    const QLocale locale = QLocale::system();
    QString picture = time ? locale.timeFormat(QLocale::LongFormat)
                           : locale.dateFormat(longForm ? QLocale::LongFormat : QLocale::ShortFormat);
    // An AM/PM marker decides between 'h' and 'H' for the result, whichever letter the locale
    // wrote. "h:mm:ss AP t" comes out as "h:mm:ss tt": the marker becomes "tt", and the time zone
    // goes together with the space before it.
    const bool twelveHour = picture.contains(QLatin1String("AP"), Qt::CaseInsensitive) ||
                            picture.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    QString out;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        // Quoted text is copied with its quotes, so its letters are not taken for fields here or
        // later in Parse. Without a closing quote the rest of the picture is copied and the loop
        // ends.
        if (c == QLatin1Char('\'')) {
            const int end = picture.indexOf(QLatin1Char('\''), i + 1);
            out += picture.mid(i, end < 0 ? -1 : end - i + 1);
            i = end < 0 ? static_cast<int>(picture.size()) : end;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
            out += twelveHour ? QLatin1Char('h') : QLatin1Char('H');
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // Takes the P along with the A, so that the pair yields a single "tt".
            if (i + 1 < picture.size() && (picture[i + 1] == QLatin1Char('P') || picture[i + 1] == QLatin1Char('p')))
                ++i;
            out += QLatin1String("tt");
        } else if (c == QLatin1Char('t') || c == QLatin1Char('z')) {
            // Time zones and milliseconds have no field here; drop them with a space before.
            while (!out.isEmpty() && out.back() == QLatin1Char(' '))
                out.chop(1);
            while (i + 1 < picture.size() && picture[i + 1] == c)
                ++i;
        } else {
            out += c;
        }
    }
    // "M/d/yy" becomes "M/d/yyyy". The test is needed because replacing inside an existing "yyyy"
    // would double it to eight letters.
    if (century && !out.contains(QLatin1String("yyyy")))
        out.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return CString(reinterpret_cast<const char16_t*>(out.utf16()), static_cast<int>(out.size()));
}

CString StylePicture(HWND hwnd)
{
    const DWORD style = ControlStyle(hwnd);
    // The time and century styles are values of more than one bit in the platform's headers (0x09
    // and 0x0C), so the whole value is compared. The century value includes the long date bit 0x04
    // and must therefore be tested before it.
    if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return LocalePicture(true, false, false);
    if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT)
        return LocalePicture(false, false, true);
    return LocalePicture(false, (style & DTS_LONGDATEFORMAT) != 0, false);
}

// Splits a picture into tokens: a run of one field letter is one token with the run's length as
// its width, and everything else goes into literals. The same picture gives the same indices,
// which is what lets PickerState::field refer to a token across separate calls.
std::vector<Token> Parse(const CString& picture)
{
    std::vector<Token> tokens;
    const std::u16string& s = picture.Str();
    auto literal = [&](char16_t c) {
        // Extends the literal just before, if there is one, so neighbouring plain characters and
        // quoted text share a token.
        if (tokens.empty() || tokens.back().field != Field::Literal)
            tokens.push_back(Token{});
        tokens.back().literal += CString(std::u16string(1, c));
    };
    for (size_t i = 0; i < s.size();) {
        const char16_t c = s[i];
        if (c == u'\'') {
            ++i;
            while (i < s.size()) {
                if (s[i] == u'\'') {
                    // Inside quotes a doubled quote is one apostrophe: 'o''clock' reads as
                    // o'clock. A quote left open runs to the end of the picture.
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        literal(u'\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal(s[i++]);
            }
            continue;
        }
        size_t run = 1;
        while (i + run < s.size() && s[i + run] == c)
            ++run;
        Token token;
        token.width = static_cast<int>(run);
        // For days and months the run length separates number from name: "d" and "dd" are the day
        // number, "ddd" the short weekday name and "dddd" the long one.
        switch (c) {
        case u'd': token.field = run >= 3 ? Field::DayName : Field::Day; break;
        case u'M': token.field = run >= 3 ? Field::MonthName : Field::Month; break;
        case u'y': token.field = Field::Year; break;
        case u'h': token.field = Field::Hour12; break;
        case u'H': token.field = Field::Hour24; break;
        case u'm': token.field = Field::Minute; break;
        case u's': token.field = Field::Second; break;
        case u't': token.field = Field::AmPm; break;
        default:
            for (size_t k = 0; k < run; ++k)
                literal(c);
            i += run;
            continue;
        }
        tokens.push_back(token);
        i += run;
    }
    return tokens;
}

// Tells which tokens the user can land on. A weekday name is left out because it follows from the
// date, and Bounded works it out again after an edit.
bool Editable(const Token& token)
{
    return token.field != Field::Literal && token.field != Field::DayName;
}

// Pads to two digits at most: 5 is "05" for a width of 2 or more and "5" for a width of 1. Larger
// numbers keep their digits, so a four-digit year passes unchanged.
CString Number(int value, int width)
{
    CString text;
    text.Format(width >= 2 ? u"%02d" : u"%d", value);
    return text;
}

CString FromQt(const QString& text)
{
    return CString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int>(text.size()));
}

CString TokenText(const Token& token, const SYSTEMTIME& t)
{
    const QLocale locale = QLocale::system();
    switch (token.field) {
    case Field::Literal: return token.literal;
    case Field::Day: return Number(t.wDay, token.width);
    case Field::DayName:
        // SYSTEMTIME counts Sunday as 0, while Qt numbers Monday to Sunday 1 to 7.
        return FromQt(locale.dayName(t.wDayOfWeek == 0 ? 7 : t.wDayOfWeek,
                                     token.width >= 4 ? QLocale::LongFormat : QLocale::ShortFormat));
    case Field::Month: return Number(t.wMonth, token.width);
    case Field::MonthName:
        return FromQt(locale.monthName(t.wMonth, token.width >= 4 ? QLocale::LongFormat : QLocale::ShortFormat));
    case Field::Year:
        // The year 2024 shows as "2024" for three letters or more, "24" for two and "4" for one.
        return token.width >= 3 ? Number(t.wYear, 4) : token.width == 2 ? Number(t.wYear % 100, 2) : Number(t.wYear % 10, 1);
    // Hours 0 and 12 both show as 12, and 13 shows as 1; the AmPm token tells the halves of the
    // day apart.
    case Field::Hour12: return Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, token.width);
    case Field::Hour24: return Number(t.wHour, token.width);
    case Field::Minute: return Number(t.wMinute, token.width);
    case Field::Second: return Number(t.wSecond, token.width);
    case Field::AmPm: {
        const CString text = FromQt(t.wHour < 12 ? locale.amText() : locale.pmText());
        return token.width == 1 ? text.Left(1) : text;
    }
    }
    return CString();
}

// Builds the text that WM_GETTEXT returns. It does not look at none, so an unchecked picker still
// reports its kept date.
CString DisplayText(const PickerState& state)
{
    CString text;
    for (const Token& token : Parse(state.format))
        text += TokenText(token, state.value);
    return text;
}

// The conversion also supplies wDayOfWeek, which the editing code leaves stale when it changes the
// date. Milliseconds are cleared so that a stored value holds whole seconds.
SYSTEMTIME Normalised(const COleDateTime& time)
{
    SYSTEMTIME st{};
    time.GetAsSystemTime(st);
    st.wMilliseconds = 0;
    return st;
}

// Checks the clock fields first, then lets COleDateTime judge the date (0 is its valid status), so
// 30 February fails. The floor of 1601 matches the one used for stepping, typing and paging
// through months.
bool ValidTime(const SYSTEMTIME& st)
{
    COleDateTime check;
    return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
           check.SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond) == 0 && st.wYear >= 1601;
}

// Puts a value into the range, the day of week filled in.
SYSTEMTIME Bounded(const PickerState& state, SYSTEMTIME st)
{
    // The maximum is applied last, so it wins if the two limits cross. Even a value already in
    // range makes the round trip through COleDateTime, because that fills in the day of week.
    COleDateTime time(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    if (state.hasMinimum && time < state.minimum)
        time = state.minimum;
    if (state.hasMaximum && time > state.maximum)
        time = state.maximum;
    return Normalised(time);
}

void Notify(HWND hwnd)
{
    // Called for user actions only: UserSet after a real change, and the check box. The value is
    // sent along with GDT_NONE too, so the flag has to be looked at first.
    const PickerState& state = State(hwnd);
    NMDATETIMECHANGE change;
    change.dwFlags = state.none ? GDT_NONE : GDT_VALID;
    change.st = state.value;
    SendNotifyToParent(hwnd, DTN_DATETIMECHANGE, change.nmhdr);
}

// A user's edit: the new value, kept in range, and the parent told when it changed.
void UserSet(HWND hwnd, SYSTEMTIME st)
{
    PickerState& state = State(hwnd);
    // An impossible date or time is dropped without a word, and the old value stays.
    if (!ValidTime(st))
        return;
    st = Bounded(state, st);
    // Compares after bounding: stepping past a limit that the value already sits on gives the same
    // value and no notification. The day of week is left out, as it follows from the date.
    const bool changed = std::make_tuple(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond) !=
                         std::make_tuple(state.value.wYear, state.value.wMonth, state.value.wDay, state.value.wHour,
                                         state.value.wMinute, state.value.wSecond);
    // Stored before the parent hears of it, so a handler that asks for the time gets the new
    // value.
    state.value = st;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    if (changed)
        Notify(hwnd);
}

// Gives the length of a month by the Gregorian rule: February has 29 days in 2000 and 2024 but 28
// in 1900. The month is clamped so that the table index stays in range.
int DaysIn(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[std::clamp(month, 1, 12) - 1];
}

// Brings a value into low..high by going round. The second modulo is there for negative
// remainders: Wrap(0, 1, 31) has -1 % 31 = -1, then 30, and so gives 31; Wrap(32, 1, 31) gives 1.
int Wrap(int value, int low, int high)
{
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// Moves one field and carries nothing into the others: a day up from 31 January is 1 January, and
// an hour up from 23 is 0 on the same date. A literal leaves the value as it was, which UserSet
// then sees as no change.
SYSTEMTIME Stepped(SYSTEMTIME st, Field field, int delta)
{
    switch (field) {
    case Field::Day:
    case Field::DayName: st.wDay = static_cast<WORD>(Wrap(st.wDay + delta, 1, DaysIn(st.wYear, st.wMonth))); break;
    case Field::Month:
    case Field::MonthName:
        st.wMonth = static_cast<WORD>(Wrap(st.wMonth + delta, 1, 12));
        // Keeps the date real when the new month is shorter: 31 January plus one month is 28 or 29
        // February. The month has to be written first, since DaysIn reads it.
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        break;
    case Field::Year:
        // Years stop at the ends of the range instead of going round. 29 February then falls back
        // to the 28th in a common year.
        st.wYear = static_cast<WORD>(std::clamp(st.wYear + delta, 1601, 9999));
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        break;
    case Field::Hour12:
    case Field::Hour24: st.wHour = static_cast<WORD>(Wrap(st.wHour + delta, 0, 23)); break;
    case Field::Minute: st.wMinute = static_cast<WORD>(Wrap(st.wMinute + delta, 0, 59)); break;
    case Field::Second: st.wSecond = static_cast<WORD>(Wrap(st.wSecond + delta, 0, 59)); break;
    // Either direction switches between morning and afternoon, so delta plays no part: 9 becomes
    // 21 and 21 becomes 9.
    case Field::AmPm: st.wHour = static_cast<WORD>((st.wHour + 12) % 24); break;
    case Field::Literal: break;
    }
    return st;
}

// The typed digits of a field, or false when they make no value for it.
bool Typed(SYSTEMTIME& st, Field field, int number, int digits)
{
    // The range checks come before the writes, so a false result leaves st as it was.
    switch (field) {
    case Field::Day:
        if (number < 1 || number > DaysIn(st.wYear, st.wMonth))
            return false;
        st.wDay = static_cast<WORD>(number);
        return true;
    case Field::Month:
        if (number < 1 || number > 12)
            return false;
        st.wMonth = static_cast<WORD>(number);
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        return true;
    case Field::Year:
        // One or two digits are completed around a pivot of 50: 49 means 2049 and 50 means 1950.
        // The digit count matters here, not the size of the number.
        if (digits <= 2)
            number += number < 50 ? 2000 : 1900;
        if (number < 1601 || number > 9999)
            return false;
        st.wYear = static_cast<WORD>(number);
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysIn(st.wYear, st.wMonth)));
        return true;
    case Field::Hour12:
        if (number < 1 || number > 12)
            return false;
        // Keeps the half of the day that the value is in: 5 typed at 14:00 gives 17, and 12 gives
        // 0 in the morning but 12 in the afternoon.
        st.wHour = static_cast<WORD>(number % 12 + (st.wHour >= 12 ? 12 : 0));
        return true;
    case Field::Hour24:
        if (number > 23)
            return false;
        st.wHour = static_cast<WORD>(number);
        return true;
    case Field::Minute:
    case Field::Second:
        if (number > 59)
            return false;
        (field == Field::Minute ? st.wMinute : st.wSecond) = static_cast<WORD>(number);
        return true;
    default: return false;
    }
}

int MaxDigits(Field field) { return field == Field::Year ? 4 : 2; }

// Goes to the next editable token in the given direction, passing over literals and weekday names.
// Starting from -1 with direction 1 it finds the first one. The typed digits are dropped even if
// no other field is found.
void MoveField(HWND hwnd, int direction)
{
    PickerState& state = State(hwnd);
    const std::vector<Token> tokens = Parse(state.format);
    state.typed.Empty();
    const int count = static_cast<int>(tokens.size());
    int at = state.field;
    for (int k = 0; k < count; ++k) {
        at += direction;
        // The ends do not wrap: past the first or last editable field the current one stays.
        if (at < 0 || at >= count)
            return;
        if (Editable(tokens[static_cast<size_t>(at)])) {
            state.field = at;
            ::InvalidateRect(hwnd, nullptr, TRUE);
            return;
        }
    }
}

// Makes sure that field points at an editable token, which it may not after a format change or
// before first use. If the picture has none, field stays -1 and CurrentField answers Literal,
// which makes stepping and typing do nothing.
void EnsureField(HWND hwnd)
{
    PickerState& state = State(hwnd);
    const std::vector<Token> tokens = Parse(state.format);
    if (state.field >= 0 && state.field < static_cast<int>(tokens.size()) && Editable(tokens[static_cast<size_t>(state.field)]))
        return;
    state.field = -1;
    MoveField(hwnd, 1);
}

Field CurrentField(HWND hwnd)
{
    const PickerState& state = State(hwnd);
    const std::vector<Token> tokens = Parse(state.format);
    return state.field >= 0 && state.field < static_cast<int>(tokens.size()) ? tokens[static_cast<size_t>(state.field)].field
                                                                              : Field::Literal;
}

// Adds a digit to the current field, applies the number as soon as it makes a value, and moves on
// once the field is full. Names and the AM/PM marker take no digits.
void TypeDigit(HWND hwnd, int digit)
{
    EnsureField(hwnd);
    PickerState& state = State(hwnd);
    const Field field = CurrentField(hwnd);
    if (field == Field::Literal || field == Field::AmPm || field == Field::MonthName)
        return;
    state.typed += CString(std::u16string(1, static_cast<char16_t>(u'0' + digit)));
    const int digits = state.typed.GetLength();
    int number = 0;
    for (char16_t c : state.typed.Str())
        number = number * 10 + (c - u'0');
    SYSTEMTIME st = state.value;
    // A year is applied at its fourth digit, so that 1, 19 and 199 on the way to 1995 do not reach
    // the parent as dates.
    if (field != Field::Year || digits == 4) {
        // In a day field, 3 then 5 makes 35, which is no day, so the entry starts again and the 5
        // sets the fifth. A lone 0 fails twice but stays in typed, so a following 5 reads as "05".
        if (!Typed(st, field, number, digits)) {
            // A digit that makes no value starts the field again.
            state.typed = CString(std::u16string(1, static_cast<char16_t>(u'0' + digit)));
            st = state.value;
            if (!Typed(st, field, digit, 1))
                return;
        }
        UserSet(hwnd, st);
    }
    // Fetched again because UserSet may have notified the parent in between. In a day field a 3
    // waits, since 30 is still possible, while a 4 moves on at once, since 40 is beyond 31. In a
    // month field a 1 waits and a 2 moves on.
    PickerState& now = State(hwnd);
    // The field is full when no further digit could fit.
    if (now.typed.GetLength() >= MaxDigits(field) || (field != Field::Year && number * 10 > (field == Field::Day ? 31
                                                                                   : field == Field::Month ? 12
                                                                                   : field == Field::Hour12 ? 12
                                                                                   : field == Field::Hour24 ? 23
                                                                                                            : 59))) {
        if (field == Field::Year && now.typed.GetLength() < 4 && Typed(st, field, number, digits))
            UserSet(hwnd, st);
        MoveField(hwnd, 1);
    }
}

// ---- The month drop-down ----

LRESULT CalendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What one drop-down window shows. Paging through months changes this alone; the picker's value
// changes when a day is clicked.
struct CalendarState {
    HWND picker = nullptr;
    int year = 2000, month = 1;
};

ControlStateTable<CalendarState> g_calendars;

// Closes the drop-down if there is one; a call without an open one does nothing and sends no
// DTN_CLOSEUP.
void CloseCalendar(HWND picker)
{
    // The handle is cleared before the window is destroyed, so a nested call during the
    // destruction finds nothing left to close.
    HWND calendar = std::exchange(State(picker).calendar, nullptr);
    if (calendar == nullptr)
        return;
    if (::GetCapture() == calendar)
        ::ReleaseCapture();
    ::DestroyWindow(calendar);
    SendNotifyToParent(picker, DTN_CLOSEUP);
}

void OpenCalendar(HWND picker)
{
    if (State(picker).calendar != nullptr)
        return;
    // Sent before the window is made and the value is read, so a date the parent sets in its
    // handler is the one the calendar opens on.
    SendNotifyToParent(picker, DTN_DROPDOWN);
    // Room for the header, one row of weekday names and six rows of weeks: 7 * 24 + 2 = 170 wide
    // and 20 + 7 * 18 + 2 = 148 high.
    HWND calendar = CreateDropDownWindow(picker, u"LumivaultMonthDropDown", CalendarProc, 7 * kCellWidth + 2,
                                         kHeaderHeight + 7 * kCellHeight + 2);
    if (calendar == nullptr)
        return;
    CalendarState& shown = g_calendars.Get(calendar);
    shown.picker = picker;
    const SYSTEMTIME& value = State(picker).value;
    shown.year = value.wYear;
    shown.month = value.wMonth;
    State(picker).calendar = calendar;
    // Shown last, when the drop-down already knows its picker and month, because painting reads
    // both.
    ShowDropDown(calendar);
}

// The first cell's day: the Sunday on or before the first of the month, as a day of the month.
int FirstCellDay(int year, int month)
{
    // COleDateTime counts Sunday as 1, so a month that begins on a Sunday gives 1 and others give
    // 0 or less. May 2024 begins on a Wednesday (4), which gives -2, the cell of 28 April.
    return 1 - (COleDateTime(year, month, 1, 0, 0, 0).GetDayOfWeek() - 1);
}

// Draws the header, the weekday names and the days of the shown month. The picker's value is read
// afresh, so the highlight follows it and appears only while its own month is shown.
void PaintCalendar(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    FillSysColour(dc, client, COLOR_WINDOW);
    const CalendarState state = g_calendars.Get(hwnd);
    const SYSTEMTIME value = State(state.picker).value;
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT header{0, 0, client.right, kHeaderHeight};
    FillSysColour(dc, header, COLOR_BTNFACE);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const QLocale locale = QLocale::system();
    const CString title = FromQt(locale.monthName(state.month, QLocale::LongFormat)) + u" " + Number(state.year, 4);
    DrawText(dc, title, title.GetLength(), &header, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RECT previous{2, 0, 20, kHeaderHeight}, next{client.right - 20, 0, client.right - 2, kHeaderHeight};
    DrawText(dc, u"<", 1, &previous, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    DrawText(dc, u">", 1, &next, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    for (int column = 0; column < 7; ++column) {
        RECT cell{column * kCellWidth, kHeaderHeight, (column + 1) * kCellWidth, kHeaderHeight + kCellHeight};
        // The C locale's narrow day names are digits, which read as dates in the grid below.
        QString narrow = locale.dayName(column == 0 ? 7 : column, QLocale::NarrowFormat);
        if (narrow.isEmpty() || narrow.front().isDigit())
            narrow = locale.dayName(column == 0 ? 7 : column, QLocale::ShortFormat).left(1);
        const CString name = FromQt(narrow);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(dc, name, name.GetLength(), &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    const int first = FirstCellDay(state.year, state.month), days = DaysIn(state.year, state.month);
    // Six weeks are enough for the worst case: 6 blank cells before the first and 31 days make 37
    // of the 42 cells. Cells of the neighbouring months stay blank.
    for (int k = 0; k < 42; ++k) {
        const int day = first + k;
        if (day < 1 || day > days)
            continue;
        // The added 1 skips the row of weekday names; ClickCalendar takes the same row off again.
        RECT cell{(k % 7) * kCellWidth, kHeaderHeight + (k / 7 + 1) * kCellHeight, (k % 7 + 1) * kCellWidth,
                  kHeaderHeight + (k / 7 + 2) * kCellHeight};
        const bool chosen = day == value.wDay && state.month == value.wMonth && state.year == value.wYear;
        if (chosen)
            FillSysColour(dc, cell, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const CString text = Number(day, 1);
        DrawText(dc, text, text.GetLength(), &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    SelectObject(dc, old);
}

void ClickCalendar(HWND hwnd, POINT pt)
{
    CalendarState& state = g_calendars.Get(hwnd);
    // Copied out because CloseCalendar destroys this window, and its WM_NCDESTROY drops the state
    // that the reference points to.
    const HWND picker = state.picker;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // With the mouse captured, clicks elsewhere arrive here too, and they dismiss the drop-down
    // without choosing a day.
    if (!PtInRect(&client, pt)) {
        CloseCalendar(picker);
        return;
    }
    if (pt.y < kHeaderHeight) {
        const int step = pt.x < 20 ? -1 : pt.x >= client.right - 20 ? 1 : 0;
        // Counts months from zero so that the year turns over by itself: December 2024 plus one is
        // 2024 * 12 + 11 + 1 = 24300, which is 2025 with remainder 0, so January. A click between
        // the two arrows has a step of 0.
        const int months = state.year * 12 + state.month - 1 + step;
        state.year = std::clamp(months / 12, 1601, 9999);
        state.month = months % 12 + 1;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return;
    }
    // A click on the weekday names gives row -1 and is ignored below. In May 2024, row 0 and
    // column 3 give -2 + 3 = 1, the first of the month.
    const int row = (pt.y - kHeaderHeight) / kCellHeight - 1, column = pt.x / kCellWidth;
    const int day = FirstCellDay(state.year, state.month) + row * 7 + column;
    if (row < 0 || day < 1 || day > DaysIn(state.year, state.month))
        return;
    // Starts from the picker's value so that choosing a day keeps the time of day.
    SYSTEMTIME st = State(picker).value;
    st.wYear = static_cast<WORD>(state.year);
    st.wMonth = static_cast<WORD>(state.month);
    st.wDay = static_cast<WORD>(day);
    // Choosing a day also checks the box, and does so before UserSet so that its notification says
    // GDT_VALID.
    State(picker).none = false;
    UserSet(picker, st);
    CloseCalendar(picker);
}

// Handles the drop-down's mouse and painting. It has no keyboard handling: the picker closes it on
// Escape and Enter.
LRESULT CalendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: ClickCalendar(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_PAINT: PaintCalendar(hwnd); return 0;
    // Claims the background as erased, since PaintCalendar fills the whole client area itself;
    // this avoids flicker.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return 3; // MA_NOACTIVATE
    case WM_NCDESTROY: g_calendars.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

// ---- The picker ----

struct PickerLayout {
    RECT check{}, text{}, button{};
};

PickerLayout Layout(HWND hwnd)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    // The check rectangle stays empty without DTS_SHOWNONE. PtInRect finds no point in an empty
    // rectangle, so Click needs no style test for it.
    PickerLayout layout;
    layout.text = client;
    if ((ControlStyle(hwnd) & DTS_SHOWNONE) != 0) {
        layout.check = RECT{client.left, client.top, client.left + kCheckWidth, client.bottom};
        layout.text.left = layout.check.right;
    }
    layout.button = RECT{client.right - kButtonWidth, client.top, client.right, client.bottom};
    layout.text.right = layout.button.left;
    return layout;
}

// The token under x, by the widths of the text before it.
int TokenAt(HWND hwnd, int x)
{
    const PickerState& state = State(hwnd);
    const std::vector<Token> tokens = Parse(state.format);
    // The margin of 2 and the measured widths repeat what Paint does; change one without the other
    // and clicks land on the wrong field.
    int left = Layout(hwnd).text.left + 2;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int width = MeasureControlText(state.font, TokenText(tokens[i], state.value)).cx;
        // A literal or weekday name under the pointer gives -1, as does the space after the last
        // token, and the current field then stays.
        if (x < left + width)
            return Editable(tokens[i]) ? static_cast<int>(i) : -1;
        left += width;
    }
    return -1;
}

void Paint(HWND hwnd)
{
    CPaintDC paint(CWnd::FromHandle(hwnd));
    HDC dc = paint.m_hDC;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
    FillSysColour(dc, client, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const PickerState state = State(hwnd);
    const PickerLayout layout = Layout(hwnd);
    const DWORD style = ControlStyle(hwnd);
    if ((style & DTS_SHOWNONE) != 0)
        DrawCheckBox(dc, RECT{layout.check.left + 1, layout.check.top, layout.check.right, layout.check.bottom}, !state.none);
    HGDIOBJ old = SelectObject(dc, state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const bool focused = ::GetFocus() == hwnd;
    int x = layout.text.left + 2;
    const std::vector<Token> tokens = Parse(state.format);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const CString text = TokenText(tokens[i], state.value);
        const int width = MeasureControlText(state.font, text).cx;
        // Cut at the button's edge, so long text does not run beneath it.
        RECT r{x, layout.text.top, std::min<LONG>(x + width, layout.text.right), layout.text.bottom};
        // The highlight needs the focus and a checked box, since an unchecked picker shows its
        // kept date in grey.
        const bool current = focused && static_cast<int>(i) == state.field && !state.none;
        if (current)
            FillSysColour(dc, RECT{r.left, r.top + 2, r.right, r.bottom - 2}, COLOR_HIGHLIGHT);
        SetTextColor(dc, GetSysColor(current ? COLOR_HIGHLIGHTTEXT : state.none || !enabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        DrawText(dc, text, text.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x += width;
    }
    SelectObject(dc, old);
    FillSysColour(dc, layout.button, COLOR_BTNFACE);
    if ((style & DTS_UPDOWN) != 0) {
        const int middle = (layout.button.top + layout.button.bottom) / 2;
        DrawThinEdge(dc, RECT{layout.button.left, layout.button.top, layout.button.right, middle}, false);
        DrawThinEdge(dc, RECT{layout.button.left, middle, layout.button.right, layout.button.bottom}, false);
    } else {
        DrawThinEdge(dc, layout.button, State(hwnd).calendar != nullptr);
    }
    const int cx = (layout.button.left + layout.button.right) / 2, cy = (layout.button.top + layout.button.bottom) / 2;
    // Rows of 7, 5, 3 and 1 pixels form a triangle that points down.
    for (int i = 0; i < 4; ++i)
        FillSysColour(dc, RECT{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i}, COLOR_BTNTEXT);
    // Drawn last, because the background and the button fill reach the edges and would cover the
    // frame.
    FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
}

// Takes the focus first, whose handler selects a field, and then acts on the part under the
// pointer: check box, button or text.
void Click(HWND hwnd, POINT pt)
{
    ::SetFocus(hwnd);
    const PickerLayout layout = Layout(hwnd);
    const DWORD style = ControlStyle(hwnd);
    if (PtInRect(&layout.check, pt)) {
        State(hwnd).none = !State(hwnd).none;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        Notify(hwnd);
        return;
    }
    if (PtInRect(&layout.button, pt)) {
        if ((style & DTS_UPDOWN) != 0) {
            EnsureField(hwnd);
            // The upper half steps up and the lower half steps down.
            const int delta = pt.y < (layout.button.top + layout.button.bottom) / 2 ? 1 : -1;
            UserSet(hwnd, Stepped(State(hwnd).value, CurrentField(hwnd), delta));
        } else if (State(hwnd).calendar != nullptr) {
            CloseCalendar(hwnd);
        } else {
            OpenCalendar(hwnd);
        }
        return;
    }
    const int token = TokenAt(hwnd, pt.x);
    if (token >= 0) {
        State(hwnd).field = token;
        // Digits typed before the click must not join those typed into the chosen field.
        State(hwnd).typed.Empty();
        ::InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void Key(HWND hwnd, WPARAM key)
{
    PickerState& state = State(hwnd);
    // Comes before the other keys so that Escape and Enter close the drop-down. The WM_GETDLGCODE
    // answer asks for these keys while it is open; otherwise a dialog would take them for its own
    // buttons.
    if (state.calendar != nullptr && (key == VK_ESCAPE || key == VK_RETURN)) {
        CloseCalendar(hwnd);
        return;
    }
    // The digit row's key codes equal the characters '0' to '9'; the numeric pad has codes of its
    // own, handled next.
    if (key >= '0' && key <= '9') {
        TypeDigit(hwnd, static_cast<int>(key - '0'));
        return;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) {
        TypeDigit(hwnd, static_cast<int>(key - VK_NUMPAD0));
        return;
    }
    switch (key) {
    case VK_LEFT: EnsureField(hwnd); MoveField(hwnd, -1); break;
    case VK_RIGHT: EnsureField(hwnd); MoveField(hwnd, 1); break;
    case VK_UP:
    case VK_DOWN:
    case VK_ADD:
    case VK_SUBTRACT:
        // An unchecked picker has no date to step, so the arrow keys leave it alone.
        if (state.none)
            break;
        EnsureField(hwnd);
        State(hwnd).typed.Empty();
        UserSet(hwnd, Stepped(State(hwnd).value, CurrentField(hwnd), key == VK_UP || key == VK_ADD ? 1 : -1));
        break;
    case VK_SPACE:
        if ((ControlStyle(hwnd) & DTS_SHOWNONE) != 0) {
            state.none = !state.none;
            ::InvalidateRect(hwnd, nullptr, TRUE);
            Notify(hwnd);
        }
        break;
    case VK_F4: OpenCalendar(hwnd); break;
    default: break;
    }
}

LRESULT PickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PickerState& state = State(hwnd);
    switch (message) {
    case WM_CREATE:
        // A new picker starts at the current local time, in the format its style asks for, before
        // a message sets either.
        state.value = Normalised(COleDateTime::GetCurrentTime());
        state.format = StylePicture(hwnd);
        break;
    case DTM_GETSYSTEMTIME:
        if (lParam == 0)
            return GDT_ERROR;
        // The caller's structure is left unwritten when no date is chosen.
        if (state.none)
            return GDT_NONE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = state.value;
        return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE) {
            // Having no date is possible only where a check box can show it.
            if ((ControlStyle(hwnd) & DTS_SHOWNONE) == 0)
                return FALSE;
            state.none = true;
        } else {
            const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (st == nullptr || !ValidTime(*st))
                return FALSE;
            // A date outside the range is moved to the nearest limit and still reported as
            // success. Notify is not called, so the parent hears of user changes alone.
            state.value = Bounded(state, *st);
            state.none = false;
        }
        state.typed.Empty();
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case DTM_SETFORMAT: {
        const auto* picture = reinterpret_cast<LPCTSTR>(lParam);
        int length = 0;
        // The count stops at the terminator or at kMaxFormat, whichever comes first, and a null
        // pointer is not read. Null then brings back the picture of the style.
        while (picture != nullptr && length < kMaxFormat && picture[length] != 0)
            ++length;
        state.format = picture != nullptr ? CString(picture, length) : StylePicture(hwnd);
        // The old index may point at a literal or past the end in the new picture; EnsureField
        // chooses again when a field is next needed.
        state.field = -1;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case DTM_SETRANGE: {
        const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
        // The range is replaced as a whole: an end whose flag is missing, or whose date is not
        // valid, becomes unlimited.
        state.hasMinimum = (wParam & GDTR_MIN) != 0 && range != nullptr && ValidTime(range[0]);
        state.hasMaximum = (wParam & GDTR_MAX) != 0 && range != nullptr && ValidTime(range[1]);
        if (state.hasMinimum)
            state.minimum = COleDateTime(range[0]);
        if (state.hasMaximum)
            state.maximum = COleDateTime(range[1]);
        // The current value is brought into the new range at once, without a notification.
        state.value = Bounded(state, state.value);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case DTM_GETRANGE: {
        auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
        if (range == nullptr)
            return 0;
        // An end without a limit is not written, so the caller has to go by the returned flags.
        if (state.hasMinimum)
            range[0] = Normalised(state.minimum);
        if (state.hasMaximum)
            range[1] = Normalised(state.maximum);
        return (state.hasMinimum ? GDTR_MIN : 0) | (state.hasMaximum ? GDTR_MAX : 0);
    }
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(state.calendar);
    case WM_GETTEXTLENGTH: return DisplayText(state).GetLength();
    case WM_GETTEXT: {
        const CString text = DisplayText(state);
        auto* buffer = reinterpret_cast<LPTSTR>(lParam);
        // A size of 0 has no room even for the terminator, and would make the count below
        // negative.
        if (buffer == nullptr || wParam == 0)
            return 0;
        const int count = std::min(text.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(text.GetString(), count, buffer);
        buffer[count] = 0;
        return count;
    }
    // Arrows and characters are asked for so that a dialog does not use them to move between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (state.calendar != nullptr ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wParam);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state.font);
    case WM_LBUTTONDOWN: Click(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case WM_SYSKEYDOWN:
        // Alt+Down arrives as a system key and opens the drop-down, as F4 does.
        if (wParam == VK_DOWN) {
            OpenCalendar(hwnd);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        EnsureField(hwnd);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        SendNotifyToParent(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // A half-typed year is dropped here, as its digits have not reached the value yet.
        State(hwnd).typed.Empty();
        ::InvalidateRect(hwnd, nullptr, TRUE);
        SendNotifyToParent(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_DESTROY:
        // The drop-down goes with its picker, without a DTN_CLOSEUP to a parent that may itself be
        // closing.
        if (state.calendar != nullptr)
            ::DestroyWindow(std::exchange(state.calendar, nullptr));
        break;
    // Done at the window's last message; the state reference must not be used after this.
    case WM_NCDESTROY: g_states.Forget(hwnd); break;
    default: break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// Lets other code reach the procedure, which is local to the unnamed namespace.
WNDPROC GetDateTimeProc() { return PickerProc; }

// WS_CHILD is added whatever the caller passes. The caption is empty because the text is built
// from the value and the format.
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateCommonControl(this, u"SysDateTimePick32", u"", dwStyle | WS_CHILD, 0, rect, pParentWnd, nID);
}

// Gives null while the drop-down is closed. The window is destroyed on closing, so the result must
// not be kept beyond that.
CWnd* CDateTimeCtrl::GetMonthCalCtrl() const
{
    HWND calendar = reinterpret_cast<HWND>(::SendMessage(m_hWnd, DTM_GETMONTHCAL, 0, 0));
    return calendar != nullptr ? CWnd::FromHandle(calendar) : nullptr;
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    // FALSE covers both an unchecked picker and an error, and timeDest is then unchanged.
    if (GetTime(&st) != GDT_VALID)
        return FALSE;
    timeDest = COleDateTime(st);
    return TRUE;
}

// Returns GDT_VALID with the structure filled in, GDT_NONE for an unchecked picker, or GDT_ERROR
// for a null pointer.
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    return static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(pTimeDest)));
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    // A null or invalid date means "no date", which the control refuses with FALSE unless it has
    // DTS_SHOWNONE. The cast selects the pointer overload.
    if (timeNew.GetStatus() != COleDateTime::valid)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME st{};
    return timeNew.GetAsSystemTime(st) && SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, pTimeNew == nullptr ? GDT_NONE : GDT_VALID,
                                           reinterpret_cast<LPARAM>(pTimeNew)));
}

// A null format returns to the picture chosen by the control's style.
BOOL CDateTimeCtrl::SetFormat(LPCTSTR pstrFormat)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(pstrFormat)));
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    // A null pointer or a date that does not convert leaves its flag out, which removes that
    // limit; two null pointers lift the range altogether.
    SYSTEMTIME range[2] = {};
    DWORD flags = 0;
    if (pMinRange != nullptr && pMinRange->GetAsSystemTime(range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange != nullptr && pMaxRange->GetAsSystemTime(range[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(::SendMessage(m_hWnd, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const
{
    SYSTEMTIME range[2] = {};
    const DWORD flags = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // The array starts zeroed and an unset limit is not filled in, so such an end is marked null
    // for the caller instead of passing as a date.
    if (pMinRange != nullptr) {
        *pMinRange = COleDateTime(range[0]);
        if ((flags & GDTR_MIN) == 0)
            pMinRange->SetStatus(COleDateTime::null);
    }
    if (pMaxRange != nullptr) {
        *pMaxRange = COleDateTime(range[1]);
        if ((flags & GDTR_MAX) == 0)
            pMaxRange->SetStatus(COleDateTime::null);
    }
    return flags;
}

// The text as the user sees it, in the control's format and the system locale's names.
CString CDateTimeCtrl::GetDisplayText() const { return GetControlText(m_hWnd); }

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    SYSTEMTIME st{};
    // Saving turns an unchecked box into a null date, and loading a null date unchecks the box. A
    // control without DTS_SHOWNONE refuses the latter and keeps the date it shows.
    if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(control, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID) {
            value = COleDateTime(st);
        } else {
            value = COleDateTime();
            value.SetStatus(COleDateTime::null);
        }
    } else if (value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(st)) {
        ::SendMessage(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    } else {
        ::SendMessage(control, DTM_SETSYSTEMTIME, GDT_NONE, 0);
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    // Saves the text as displayed, so the string depends on the control's format and the locale.
    if (pDX->m_bSaveAndValidate) {
        value = GetControlText(control);
        return;
    }
    // Text that does not parse as a date leaves the control's value as it is, and the exchange
    // goes on.
    COleDateTime parsed;
    SYSTEMTIME st{};
    if (parsed.ParseDateTime(value) && parsed.GetAsSystemTime(st))
        ::SendMessage(control, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}
