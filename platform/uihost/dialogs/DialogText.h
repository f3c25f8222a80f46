#pragma once
// The text form of dialog templates, read both by the resource compiler (which rejects a bad one)
// and by the dialogs. One statement a line, '#' starts a comment line; sizes are dialog units:
//
//   DIALOG 0 0 186 70 "Album Properties"
//   FONT 8 "MS Shell Dlg"
//   STYLE DS_MODALFRAME WS_POPUP WS_CAPTION WS_SYSMENU
//   CONTROL -1 Static "&Name:" 7 9 40 8
//   CONTROL IDC_NAME 1000 Edit "" 50 7 129 14 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP
//   CONTROL IDOK 1 Button "OK" 75 49 50 14 BS_DEFPUSHBUTTON WS_TABSTOP WS_GROUP
//   END
//
// A control is "CONTROL [name] id class text x y width height styles...", the name being the
// id's symbolic one for the resource compiler's table of ids; its order is the tab order,
// WS_GROUP starts a group, and every control is WS_CHILD | WS_VISIBLE unless "NOT WS_VISIBLE"
// says otherwise. Ids run 0..65535, -1 being the unnamed 65535. In texts \" \\ \t are escapes.
// Header-only and free of the layer, so that the compiler can use it on its own.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uihost/menus/MenuText.h"

namespace DialogText {

constexpr size_t kMaxControls = 1024;
constexpr size_t kMaxBytes = 1u << 20;
constexpr int kMaxUnits = 8192;

struct Control {
    std::uint32_t id = 0;
    std::string className; // as the window class is registered: Button, Static, Edit...
    std::string text;      // UTF-8
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
};

struct Template {
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    int pointSize = 8;
    std::string faceName = "MS Shell Dlg";
    std::uint32_t style = 0x80000000u | 0x00C00000u | 0x00080000u | 0x80u; // popup, caption, system menu, modal frame
    std::vector<Control> controls;
};

// Errors name the line, as the menu format's do.
using Error = MenuText::Error;

struct StyleName {
    const char* name;
    std::uint32_t value;
};

// The style names a template may use, with the values the layer's headers give them.
inline const std::vector<StyleName>& StyleNames()
{
    static const std::vector<StyleName> names = {
        {"WS_POPUP", 0x80000000u}, {"WS_CHILD", 0x40000000u}, {"WS_VISIBLE", 0x10000000u},
        {"WS_DISABLED", 0x08000000u}, {"WS_CAPTION", 0x00C00000u}, {"WS_BORDER", 0x00800000u},
        {"WS_VSCROLL", 0x00200000u}, {"WS_HSCROLL", 0x00100000u}, {"WS_SYSMENU", 0x00080000u},
        {"WS_THICKFRAME", 0x00040000u}, {"WS_GROUP", 0x00020000u}, {"WS_TABSTOP", 0x00010000u},
        {"DS_SETFONT", 0x40u}, {"DS_MODALFRAME", 0x80u}, {"DS_CONTROL", 0x0400u}, {"DS_CENTER", 0x0800u},
        {"BS_PUSHBUTTON", 0x0u}, {"BS_DEFPUSHBUTTON", 0x1u}, {"BS_CHECKBOX", 0x2u}, {"BS_AUTOCHECKBOX", 0x3u},
        {"BS_RADIOBUTTON", 0x4u}, {"BS_3STATE", 0x5u}, {"BS_AUTO3STATE", 0x6u}, {"BS_GROUPBOX", 0x7u},
        {"BS_AUTORADIOBUTTON", 0x9u}, {"BS_LEFTTEXT", 0x20u}, {"BS_NOTIFY", 0x4000u},
        {"SS_LEFT", 0x0u}, {"SS_CENTER", 0x1u}, {"SS_RIGHT", 0x2u}, {"SS_ETCHEDHORZ", 0x10u}, {"SS_ETCHEDVERT", 0x11u}, {"SS_NOPREFIX", 0x80u}, {"SS_NOTIFY", 0x100u},
        {"SS_EDITCONTROL", 0x2000u}, {"SS_ENDELLIPSIS", 0x4000u}, {"SS_PATHELLIPSIS", 0x8000u}, {"SS_WORDELLIPSIS", 0xC000u},
        {"ES_LEFT", 0x0u}, {"ES_CENTER", 0x1u}, {"ES_RIGHT", 0x2u}, {"ES_MULTILINE", 0x4u}, {"ES_PASSWORD", 0x20u},
        {"ES_AUTOVSCROLL", 0x40u}, {"ES_AUTOHSCROLL", 0x80u}, {"ES_READONLY", 0x800u}, {"ES_WANTRETURN", 0x1000u},
        {"ES_NUMBER", 0x2000u}, {"LBS_NOTIFY", 0x1u}, {"LBS_SORT", 0x2u}, {"CBS_DROPDOWN", 0x2u}, {"CBS_DROPDOWNLIST", 0x3u},
        {"CBS_SORT", 0x100u}, {"UDS_SETBUDDYINT", 0x2u}, {"UDS_ALIGNRIGHT", 0x4u}, {"UDS_AUTOBUDDY", 0x10u},
        {"UDS_ARROWKEYS", 0x20u}, {"UDS_NOTHOUSANDS", 0x80u},
        {"TVS_HASBUTTONS", 0x1u}, {"TVS_HASLINES", 0x2u}, {"TVS_LINESATROOT", 0x4u}, {"TVS_EDITLABELS", 0x8u},
        {"TVS_DISABLEDRAGDROP", 0x10u}, {"TVS_SHOWSELALWAYS", 0x20u}, {"TVS_CHECKBOXES", 0x100u},
        {"TVS_TRACKSELECT", 0x200u}, {"TVS_SINGLEEXPAND", 0x400u}, {"TVS_FULLROWSELECT", 0x1000u},
        {"LVS_ICON", 0x0u}, {"LVS_REPORT", 0x1u}, {"LVS_SMALLICON", 0x2u}, {"LVS_LIST", 0x3u}, {"LVS_SINGLESEL", 0x4u},
        {"LVS_SHOWSELALWAYS", 0x8u}, {"LVS_SORTASCENDING", 0x10u}, {"LVS_SORTDESCENDING", 0x20u},
        {"LVS_SHAREIMAGELISTS", 0x40u}, {"LVS_NOLABELWRAP", 0x80u}, {"LVS_AUTOARRANGE", 0x100u},
        {"LVS_EDITLABELS", 0x200u}, {"LVS_NOCOLUMNHEADER", 0x4000u}, {"LVS_NOSORTHEADER", 0x8000u},
        {"TCS_BOTTOM", 0x2u}, {"TCS_BUTTONS", 0x100u}, {"TCS_MULTILINE", 0x200u}, {"TCS_FIXEDWIDTH", 0x400u},
        {"TCS_TOOLTIPS", 0x4000u}, {"TCS_FOCUSNEVER", 0x8000u}, {"SBS_HORZ", 0x0u}, {"SBS_VERT", 0x1u},
        {"TBS_HORZ", 0x0u}, {"TBS_VERT", 0x2u}, {"TBS_BOTH", 0x8u}, {"TBS_NOTICKS", 0x10u},
        {"DTS_SHORTDATEFORMAT", 0x0u}, {"DTS_UPDOWN", 0x1u}, {"DTS_SHOWNONE", 0x2u}, {"DTS_LONGDATEFORMAT", 0x4u},
        {"DTS_TIMEFORMAT", 0x9u}, {"DTS_SHORTDATECENTURYFORMAT", 0xCu}, {"DTS_RIGHTALIGN", 0x20u},
        {"ES_NOHIDESEL", 0x100u}, {"ES_SUNKEN", 0x4000u}, {"ES_SAVESEL", 0x8000u},
        {"BS_OWNERDRAW", 0xBu}, {"LBS_MULTIPLESEL", 0x8u}, {"LBS_OWNERDRAWFIXED", 0x10u},
        {"LBS_OWNERDRAWVARIABLE", 0x20u}, {"LBS_HASSTRINGS", 0x40u}, {"LBS_USETABSTOPS", 0x80u},
        {"LBS_NOINTEGRALHEIGHT", 0x100u},
        {"LBS_EXTENDEDSEL", 0x800u}, {"CBS_OWNERDRAWFIXED", 0x10u}, {"CBS_OWNERDRAWVARIABLE", 0x20u},
        {"CBS_HASSTRINGS", 0x200u}, {"LVS_OWNERDRAWFIXED", 0x400u}, {"LVS_OWNERDATA", 0x1000u},
    };
    return names;
}

// The control classes a template may name.
inline bool IsKnownClass(std::string_view name)
{
    return name == "Button" || name == "Static" || name == "Edit" || name == "ListBox" || name == "ComboBox" ||
           name == "msctls_trackbar32" || name == "msctls_progress32" || name == "msctls_updown32" ||
           name == "SysTreeView32" || name == "SysListView32" || name == "SysTabControl32" || name == "ScrollBar" ||
           name == "SysDateTimePick32" || name == "RichEdit20W";
}

namespace Detail {

using MenuText::Detail::SkipSpace;
using MenuText::Detail::Quoted;
using MenuText::Detail::Word;

// A whole number from min to max.
inline int Number(std::string_view word, int min, int max, size_t line, const char* what)
{
    const bool negative = !word.empty() && word.front() == '-';
    if (negative)
        word.remove_prefix(1);
    if (word.empty() || word.size() > 6)
        throw Error(line, std::string(what) + " is expected");
    long value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            throw Error(line, std::string(what) + " is expected");
        value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value < min || value > max)
        throw Error(line, std::string(what) + " is out of range");
    return static_cast<int>(value);
}

inline void Styles(std::uint32_t& style, std::string_view& rest, size_t line)
{
    bool negate = false;
    for (std::string_view word = Word(rest); !word.empty(); word = Word(rest)) {
        if (word == "NOT") {
            negate = true;
            continue;
        }
        bool found = false;
        for (const auto& name : StyleNames())
            if (word == name.name) {
                style = negate ? style & ~name.value : style | name.value;
                found = true;
                break;
            }
        if (!found)
            throw Error(line, "unknown style " + std::string(word));
        negate = false;
    }
    if (negate)
        throw Error(line, "NOT without a style");
}

} // namespace Detail

// The template; throws Error on anything malformed. `ids`, when given, receives the id of every
// control.
inline Template Parse(std::string_view text, std::vector<MenuText::NamedId>* ids = nullptr)
{
    if (text.size() > kMaxBytes)
        throw Error(0, "the dialog is too large");
    Template result;
    bool open = false, closed = false;
    size_t line = 0;
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view rest = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        Detail::SkipSpace(rest);
        if (rest.empty() || rest.front() == '#')
            continue;
        const std::string_view keyword = Detail::Word(rest);
        if (closed)
            throw Error(line, "text after END");
        if (keyword == "DIALOG") {
            if (open)
                throw Error(line, "a second DIALOG");
            open = true;
            result.x = Detail::Number(Detail::Word(rest), -kMaxUnits, kMaxUnits, line, "a position");
            result.y = Detail::Number(Detail::Word(rest), -kMaxUnits, kMaxUnits, line, "a position");
            result.cx = Detail::Number(Detail::Word(rest), 0, kMaxUnits, line, "a size");
            result.cy = Detail::Number(Detail::Word(rest), 0, kMaxUnits, line, "a size");
            result.caption = Detail::Quoted(rest, line);
        } else if (!open) {
            throw Error(line, "DIALOG is expected first");
        } else if (keyword == "FONT") {
            result.pointSize = Detail::Number(Detail::Word(rest), 1, 72, line, "a point size");
            result.faceName = Detail::Quoted(rest, line);
        } else if (keyword == "STYLE") {
            result.style = 0;
            Detail::Styles(result.style, rest, line);
            continue;
        } else if (keyword == "CONTROL") {
            if (result.controls.size() >= kMaxControls)
                throw Error(line, "too many controls");
            Control control;
            std::string name = MenuText::Detail::OptionalName(rest, line);
            const int id = Detail::Number(Detail::Word(rest), -1, 65535, line, "a control id");
            control.id = id < 0 ? 65535u : static_cast<std::uint32_t>(id);
            if (ids != nullptr)
                ids->push_back({control.id, std::move(name), line});
            control.className = std::string(Detail::Word(rest));
            if (!IsKnownClass(control.className))
                throw Error(line, "unknown control class " + control.className);
            control.text = Detail::Quoted(rest, line);
            control.x = Detail::Number(Detail::Word(rest), -kMaxUnits, kMaxUnits, line, "a position");
            control.y = Detail::Number(Detail::Word(rest), -kMaxUnits, kMaxUnits, line, "a position");
            control.cx = Detail::Number(Detail::Word(rest), 0, kMaxUnits, line, "a size");
            control.cy = Detail::Number(Detail::Word(rest), 0, kMaxUnits, line, "a size");
            control.style = 0x40000000u | 0x10000000u;
            Detail::Styles(control.style, rest, line);
            result.controls.push_back(std::move(control));
            continue;
        } else if (keyword == "END") {
            closed = true;
        } else {
            throw Error(line, "unknown statement " + std::string(keyword));
        }
        if (!Detail::Word(rest).empty())
            throw Error(line, "text after " + std::string(keyword));
    }
    if (!open || !closed)
        throw Error(line, "DIALOG without END");
    return result;
}

} // namespace DialogText
