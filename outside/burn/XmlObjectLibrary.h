#pragma once
// The XML object library's own forms, written down once.
//
// Elements: one element per object, named by its run-time class name (GetRootName); a
// collection's members are its child elements, in order. The object reader makes objects only
// of the classes in its table (the library's collection and whatever its user adds) and skips
// every other element with all it holds.
//
// Attributes of the library's classes:
//   XmlObject            "Name" (written when not empty)
//   XmlTransform         "Scale", "Translate" (pairs, below), "Rotate" (degrees, a number),
//                        "TranslateAlign" (an integer, 0 left-top to 8 right-bottom row by row)
// Text forms of the converters (CXMLManager):
//   boolean              "1" or "0"; reading takes "true" (any case) or any non-zero integer as
//                        true, everything else as false
//   integer              decimal; reading stops at the first character that is not part of
//                        the number (optional white space and sign first), no digits is 0
//   size                 "cx,cy"                rectangle "left,top,right,bottom"
//   scale, translation   "x,y" with the shortest decimal form that reads back exactly
//   string list          the elements joined by the separator; a separator or backslash
//                        inside an element is escaped with a backslash; "" is the empty list
//   GUID list            a string list of "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" forms;
//                        elements that are no GUID are left out when reading
// Missing numbers in a size, rectangle or pair read as 0.
//
// Archive records (each begins with the class's schema number through OCFF::SerializeSchema):
//   XmlObject            schema 1; the name (a string)
//   XmlTransform         schema 1; the XmlObject record; the scale (x, y), the translation
//                        (x, y) and the rotation as doubles; the alignment as an int32
//   XmlObjectCollection  schema 1; the XmlObject record; the member count (int32) and that
//                        many object references
#include "platform/core/CString.h"

#include <cstddef>

namespace XmlObjectLibrary {

inline constexpr unsigned kObjectSchema = 1;
inline constexpr unsigned kTransformSchema = 1;
inline constexpr unsigned kCollectionSchema = 1;

inline constexpr const char16_t* kNameAttribute = u"Name";
inline constexpr const char16_t* kScaleAttribute = u"Scale";
inline constexpr const char16_t* kTranslateAttribute = u"Translate";
inline constexpr const char16_t* kRotateAttribute = u"Rotate";
inline constexpr const char16_t* kTranslateAlignAttribute = u"TranslateAlign";

// Objects nested deeper than this in one file are refused, so a hostile file cannot exhaust
// the stack of the reader.
inline constexpr int kMaxObjectDepth = 32;

} // namespace XmlObjectLibrary
