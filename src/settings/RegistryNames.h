#pragma once
// Key and value names of the settings that more than one settings file uses.
namespace RegistryNames {

inline constexpr const char16_t* Software = u"Software";
inline constexpr const char16_t* Maker = u"Orvel";
inline constexpr const char16_t* Product = u"Lumivault";
inline constexpr const char16_t* Version = u"6.0";

inline constexpr const char16_t* Preferences = u"Preferences";
inline constexpr const char16_t* Settings = u"Settings";
inline constexpr const char16_t* Directories = u"Directories";
inline constexpr const char16_t* Defaults = u"Defaults";
inline constexpr const char16_t* FirstRun = u"First Run";
inline constexpr const char16_t* Misc = u"Misc";
inline constexpr const char16_t* FileExts = u"File Exts";
inline constexpr const char16_t* Upload = u"Upload";
inline constexpr const char16_t* WebSites = u"WebSites";
inline constexpr const char16_t* Hint = u"HINT";
inline constexpr const char16_t* Url = u"URL";
inline constexpr const char16_t* DefaultTags = u"Default Tags";
inline constexpr const char16_t* DefaultEvents = u"Default Events";
inline constexpr const char16_t* FixedSizePrints = u"Fixed Size Prints";
inline constexpr const char16_t* Sort = u"Sort";
inline constexpr const char16_t* Icon = u"Icon";
inline constexpr const char16_t* FixPhoto = u"FixPhoto";
inline constexpr const char16_t* CropAspects = u"Crop Aspects";

} // namespace RegistryNames
