#pragma once
// Parsers of the texts that settings hold lists and numbers in, and the safe filling of templates.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"

#include <initializer_list>

namespace SettingsText {

// The leading number of text, read like the C library's wide-to-double conversion but in every
// locale with a full stop as the decimal mark: leading white space skipped, 0 when there is none.
double LeadingNumber(const CString& text);
// The leading whole number (optional sign, digits), 0 when there is none; saturates at the int range.
int LeadingInt(const CString& text);

// ".jpg.jpeg.png" gives jpg, jpeg, png: the pieces after each full stop, empty ones included; text
// before the first full stop is ignored and the last piece loses its trailing white space.
void SplitExtensions(const CString& text, CStringArray& out);

// "4x3;16 x 9;square" gives (4, 3) and (16, 9): pieces cut at ";" that hold a lower-case "x".
void ParseCropAspects(const CString& text, CArray<double, double>& widths, CArray<double, double>& heights);

// Two "*"-separated lists taken in step; both end at the first entry that has no partner.
void PairStarLists(CString first, CString second, CStringArray& firstOut, CStringArray& secondOut);

// Text made safe to stand in XML character data and attribute values.
CString XmlEscape(const CString& text);

// Replaces each "%s" of the template, in order, by the next argument, XML-escaped; "%%" gives "%".
// Placeholders beyond the arguments become empty; the arguments are never read as formats.
CString FillXmlTemplate(const CString& xmlTemplate, std::initializer_list<CString> arguments);

// The number of "%s" placeholders of a template ("%%" is none), so that a caller can refuse one
// whose count differs from the values it fills in.
int CountSlots(const CString& text);
// FillXmlTemplate's filling with the values as they stand: the caller has already encoded them.
CString FillSlots(const CString& text, std::initializer_list<CString> values);

} // namespace SettingsText
