/*
 * Reads a folder of XML object files, with its sub-folders, into a tree of directories.
 * ReadXmlObjectDir resolves the path against the resource and checks it, then ReadFolder recurses,
 * taking a folder's files before its sub-folders. One loader is shared by the whole walk, and a
 * file's objects are added to their directory before the next file is loaded.
 */
#include "outside/burn/BurnUI.h"

#include "outside/burn/XmlObjectCollection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool IsXmlFile(const fs::path& path)
{
    std::string extension = path.extension().string();
    // tolower is undefined for negative values, hence the unsigned char. An ending such as ".XML"
    // passes too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".xml";
}

// The folder's entries of one kind, by name, links left out.
std::vector<fs::path> Entries(const fs::path& folder, bool folders)
{
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // symlink_status does not follow links, so a link is neither folder nor file here and
        // cannot lead the walk round in a circle.
        const fs::file_status status = it->symlink_status(error);
        if (error)
            break;
        if (folders ? fs::is_directory(status) : fs::is_regular_file(status) && IsXmlFile(it->path()))
            entries.push_back(it->path());
    }
    // The iterator gives entries in no fixed order.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void AddFileObjects(XmlObjectDir& directory, const fs::path& file, XmlObjectLoader& loader)
{
    if (!loader.Load(CString::FromUtf8(file.string())))
        return;
    XmlObject* root = loader.GetObject();
    const CString stem = CString::FromUtf8(file.stem().string());
    std::vector<XmlObject*> objects;
    // Only the library's own collection is a list of objects; its kin are objects of their own.
    if (root->GetRuntimeClass() == RUNTIME_CLASS(XmlObjectCollection))
        objects = static_cast<XmlObjectCollection*>(root)->GetObjects(nullptr);
    else
        objects.push_back(root);
    for (XmlObject* object : objects) {
        if (object->GetName().IsEmpty())
            object->SetName(stem);
        directory.AddObject(object);
    }
}

std::unique_ptr<XmlObjectDir> ReadFolder(const fs::path& folder, XmlObjectLoader& loader, int depth)
{
    auto directory = std::make_unique<XmlObjectDir>(CString::FromUtf8(folder.filename().string()),
                                                    CString::FromUtf8(folder.string()));
    for (const fs::path& file : Entries(folder, false))
        AddFileObjects(*directory, file, loader);
    // The starting folder is depth 0, so folders at depth 8 are still read and those at depth 9
    // are not.
    if (depth < BurnUI::kMaxDirectoryDepth) {
        for (const fs::path& child : Entries(folder, true))
            directory->AddChild(ReadFolder(child, loader, depth + 1));
    }
    return directory;
}

} // namespace

CString BurnUI::TrimTrailingSlash(const CString& path)
{
    CString trimmed = path;
    // "a//" becomes "a"; the length test keeps one separator of "//".
    while (trimmed.GetLength() > 1 && (trimmed[trimmed.GetLength() - 1] == u'/' || trimmed[trimmed.GetLength() - 1] == u'\\'))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    return trimmed;
}

std::unique_ptr<XmlObjectDir> BurnUI::ReadXmlObjectDir(const CString& directory, const CString& archivePath,
                                                       const XmlResource& resource, XmlObjectLoader& loader)
{
    (void)archivePath;
    const fs::path folder(resource.LiteralPath(TrimTrailingSlash(directory)).ToUtf8());
    std::error_code error;
    // With an error code, a missing path gives false instead of throwing.
    if (directory.IsEmpty() || !fs::is_directory(folder, error))
        return nullptr;
    return ReadFolder(folder, loader, 0);
}

