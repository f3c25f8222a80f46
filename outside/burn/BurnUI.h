#pragma once
// BurnUI: the XML object library's directory reader and its path helper.
#include "outside/burn/XmlObjectDir.h"
#include "outside/burn/XmlObjectLoader.h"
#include "outside/burn/XmlResource.h"

#include <memory>

namespace BurnUI {

// Folders nested deeper than this below a directory are not read.
inline constexpr int kMaxDirectoryDepth = 8;

// The path without its trailing separators ("/" stays as it is).
CString TrimTrailingSlash(const CString& path);

// The directory the path names below the resource's folder: the objects of its ".xml" files,
// read one after the other by the reader (a file holding a collection of the library adds its
// members, any other file its one object; an object without a name takes its file's),
// and its sub-folders as child directories, each in the order of their names. Files that do not
// load, and links, are passed over. Null when the path names no folder. The compiled archive
// form is not made: the archive path is not used.
std::unique_ptr<XmlObjectDir> ReadXmlObjectDir(const CString& directory, const CString& archivePath,
                                               const XmlResource& resource, XmlObjectLoader& loader);

} // namespace BurnUI
