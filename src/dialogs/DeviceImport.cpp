/*
 * Places files, camera pictures and scanned pages in one folder and adds those placed to the
 * album. Each import builds a destination name, asks MayWrite, stages the contents in a temporary
 * file beside the destination, moves that into place with Commit, and lets Add pass on m_placed.
 * Drive files are all staged before the first is committed, and one failure ends the import;
 * pictures and pages go one by one, and a failure costs only that one. An answer given for all
 * files stays in m_ask and m_overwriteRest for the importer's later imports too.
 */
#include "src/dialogs/DeviceImport.h"

#include <chrono>

#include "platform/core/FileHandle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/core/Random.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/YesNoToAllMsgBox.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSessionInfo.h"

namespace {

DeviceImportAddRunner g_addRunner = nullptr;
DeviceImportWriteCheck g_writeCheck = nullptr;

// Scans are saved as JPEG at about the quality a scanner's own software picks.
constexpr int ScanQuality = 67;
constexpr int ScanResolution = 150;

void RunAlbumAdd(const CStringArray& files, const ImportSessionInfo& info, BOOL allowRemovable)
{
    if (g_pAlbumDoc == nullptr)
        return;
    CmdStack* undo = g_pAlbumDoc->GetUndoStack(FALSE);
    CmdStack* redo = g_pAlbumDoc->GetUndoStack(TRUE);
    if (undo == nullptr || redo == nullptr)
        return;
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, files, FALSE, CString(), allowRemovable, FALSE, TRUE, info, TRUE);
    // This reference keeps the command alive until ExecuteCommand has returned, whatever the
    // stacks do with it.
    add->AddRef();
    ExecuteCommand(add, *undo, *redo);
    add->Release();
}

BOOL Exists(const CString& path)
{
    // Attributes are found for a folder too, so a folder with the wanted name also counts as
    // existing.
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

int DecimalDigits(long long value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

void SetDeviceImportAddRunner(DeviceImportAddRunner runner)
{
    g_addRunner = runner;
}

void SetDeviceImportWriteCheck(DeviceImportWriteCheck check)
{
    g_writeCheck = check;
}

int OverwriteMessageBox::Ask(const CString& destination)
{
    YesNoToAllMsgBox box;
    box.title = LoadResString(IDS_PHOTO_IMPORT);
    box.message.Format(LoadResString(IDS_ALREADY_EXISTS_OVERWRITE), static_cast<LPCTSTR>(PathFileName(destination)));
    return static_cast<int>(box.DoModal());
}

BOOL DeviceNames::IsOnePathComponent(const CString& text)
{
    if (text.IsEmpty() || text == u"." || text == u"..")
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == PathSeparator || text[i] == u'\0')
            return FALSE;
    return TRUE;
}

CString DeviceNames::SafeBaseName(const CString& name)
{
    return IsOnePathComponent(name) ? name : LoadResString(IDS_PHOTO);
}

// Both ".jpg" and "jpg" give "jpg". A text with a separator, or "..", which is cut to ".", gives
// an empty extension, and Numbered then writes no dot.
CString DeviceNames::SafeExtension(const CString& extension)
{
    CString bare = extension;
    if (!bare.IsEmpty() && bare[0] == u'.')
        bare = bare.Mid(1);
    // The extension follows a dot, so one made of dots would name another file.
    if (!IsOnePathComponent(u"x." + bare) || bare.SpanIncluding(u".") == bare)
        return CString();
    return bare;
}

// The width is a minimum: number 7 with 3 digits gives name[007].jpg, 1234 stays name[1234].jpg,
// and 0 digits means no padding. A negative number counts as 0.
CString DeviceNames::Numbered(const CString& name, long long number, int digits, const CString& extension)
{
    std::string text = std::to_string(number < 0 ? 0 : number);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    CString result = name + u"[" + CString::FromUtf8(text) + u"]";
    if (!extension.IsEmpty())
        result += u"." + extension;
    return result;
}

int DeviceNames::CountFolderFiles(const CString& folder)
{
    int count = 0;
    CFileFind find;
    BOOL more = find.FindFile(PathJoin(PathWithoutTrailingSeparator(folder), u"*"));
    while (more) {
        // FindNextFile loads the entry to look at and returns whether another follows, so it comes
        // before the tests, and the last entry is still counted.
        more = find.FindNextFile();
        if (!find.IsDots() && !find.IsDirectory())
            ++count;
    }
    find.Close();
    return count;
}

BOOL DeviceNames::IsInsideFolder(const CString& folder, const CString& path)
{
    // The comparison is one of text, and the parent must be the folder itself, so a path in a
    // subfolder fails.
    return PathFolder(path) == PathWithoutTrailingSeparator(folder) && IsOnePathComponent(PathFileName(path)) ? TRUE
                                                                                                            : FALSE;
}

DeviceImporter::DeviceImporter(const CString& folder, const CString& name, OverwriteAsker& asker)
    : m_folder(PathWithoutTrailingSeparator(folder)), m_name(DeviceNames::SafeBaseName(name)), m_asker(asker)
{
    // One level only, as the folder edit names it; an existing folder is fine.
    CreateDirectory(m_folder, nullptr);
}

DeviceImporter::~DeviceImporter() = default;

// FALSE makes the callers skip the item without counting it as a failure. The folder test comes
// first, so an earlier answer for all files cannot let a destination outside m_folder through.
BOOL DeviceImporter::MayWrite(const CString& destination)
{
    if (!DeviceNames::IsInsideFolder(m_folder, destination))
        return FALSE;
    if (!Exists(destination))
        return TRUE;
    if (!m_ask)
        return m_overwriteRest;
    switch (m_asker.Ask(destination)) {
    case IDYES:
        return TRUE;
    case IDC_YES_TO_ALL:
        m_ask = FALSE;
        m_overwriteRest = TRUE;
        return TRUE;
    case IDC_NO_TO_ALL:
        m_ask = FALSE;
        m_overwriteRest = FALSE;
        return FALSE;
    // A plain No, or any other answer, covers this file alone; m_ask stays set and the next clash
    // asks again.
    default:
        return FALSE;
    }
}

// The file lies in the destination's folder, so Commit can rename it without copying between
// volumes. The running counter changes the name on every attempt; after 100 taken names the result
// is empty and staging fails.
CString DeviceImporter::NewTemporary()
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".lvimport-" + std::to_string(ticks % 1000000007) + "-" +
                                 std::to_string(++m_temporaries) + "-" + std::to_string(LvRand());
        const CString path = PathJoin(m_folder, CString::FromUtf8(name));
        if (!Exists(path))
            return path;
    }
    return CString();
}

BOOL DeviceImporter::StageCopy(const CString& source, const CString& destination, Staged& staged)
{
    staged = {NewTemporary(), destination};
    if (staged.temporary.IsEmpty())
        return FALSE;
    if ((g_writeCheck != nullptr && !g_writeCheck(destination)) || !CopyFile(source, staged.temporary, TRUE)) {
        DeleteFile(staged.temporary);
        return FALSE;
    }
    return TRUE;
}

BOOL DeviceImporter::StageBytes(const BYTE* data, std::size_t length, const CString& destination, Staged& staged)
{
    staged = {NewTemporary(), destination};
    if (staged.temporary.IsEmpty())
        return FALSE;
    if (g_writeCheck != nullptr && !g_writeCheck(destination))
        return FALSE;
    HANDLE file = CreateFile(staged.temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL ok = TRUE;
    while (ok && length > 0) {
        // WriteFile takes a 32-bit length, so the data goes out in pieces of at most 16,777,216
        // bytes: 40,000,000 bytes take two full pieces and one of 6,445,568. A length of 0 skips
        // the loop and leaves an empty file.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 24));
        DWORD written = 0;
        ok = WriteFile(file, data, chunk, &written, nullptr) && written == chunk;
        data += chunk;
        length -= chunk;
    }
    // CloseHandle stands first so that it runs even after a failed write. The file was opened
    // without sharing, so DeleteFile would fail while the handle is open.
    ok = CloseHandle(file) && ok;
    if (!ok)
        DeleteFile(staged.temporary);
    return ok;
}

BOOL DeviceImporter::Commit(const Staged& staged)
{
    // An agreed overwrite replaces the old file in one step; a new name never takes the place of
    // a file that appeared meanwhile.
    const DWORD flags = Exists(staged.destination) ? MOVEFILE_REPLACE_EXISTING : 0;
    if (MoveFileEx(staged.temporary, staged.destination, flags))
        return TRUE;
    DeleteFile(staged.temporary);
    return FALSE;
}

void DeviceImporter::Discard(std::vector<Staged>& staged)
{
    for (const Staged& s : staged)
        DeleteFile(s.temporary);
    staged.clear();
}

void DeviceImporter::Add(const CString& deviceName, BOOL allowRemovable)
{
    if (m_placed.IsEmpty())
        return;
    ImportSessionInfo info;
    info.SetSource(deviceName, ImportSourceCopied);
    (g_addRunner != nullptr ? g_addRunner : RunAlbumAdd)(m_placed, info, allowRemovable);
}

BOOL DeviceImporter::ImportDriveFiles(const CString& deviceName, const CStringArray& files, BOOL rename)
{
    m_placed.RemoveAll();
    // Numbers continue from the count of files, not from the highest number in use: a folder with
    // just name[0].jpg and name[2].jpg gives 2, and the clash is left to MayWrite.
    const long long base = DeviceNames::CountFolderFiles(m_folder);
    // One width serves the whole batch: 5 files added to 8 make 13, so two digits, and the numbers
    // run from [08] to [12].
    const int digits = DecimalDigits(static_cast<long long>(files.GetSize()) + base);
    std::vector<Staged> staged;
    for (INT_PTR k = 0; k < files.GetSize(); ++k) {
        const CString& file = files[k];
        const CString destination =
            rename ? PathJoin(m_folder, DeviceNames::Numbered(m_name, k + base, digits,
                                                              DeviceNames::SafeExtension(PathExtension(file))))
                   : PathJoin(m_folder, PathFileName(file));
        if (!MayWrite(destination))
            continue;
        Staged one;
        if (!StageCopy(file, destination, one)) {
            // The drive's files are placed all together or not at all.
            Discard(staged);
            return FALSE;
        }
        staged.push_back(one);
    }
    CStringArray created;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        // Has to be read before Commit, after which the destination exists either way and a new
        // file could not be told from a replaced one.
        const BOOL existed = Exists(staged[i].destination);
        if (!Commit(staged[i])) {
            // Entries before i have been moved, and Commit has deleted the temporary of i, so only
            // later ones remain to discard: a failure at i = 2 of 5 drops 0 to 2 here and discards
            // 3 and 4.
            staged.erase(staged.begin(), staged.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            Discard(staged);
            // The new names go again; a replaced file keeps its new, whole contents.
            for (const CString& path : created)
                DeleteFile(path);
            m_placed.RemoveAll();
            return FALSE;
        }
        if (!existed)
            created.Add(staged[i].destination);
        m_placed.Add(staged[i].destination);
    }
    Add(deviceName, TRUE);
    return TRUE;
}

BOOL DeviceImporter::ImportPictures(const CString& deviceName, const WIAPictureStreamArray& pictures,
                                    const CStringArray& extensions)
{
    m_placed.RemoveAll();
    const long long base = DeviceNames::CountFolderFiles(m_folder);
    BOOL all = TRUE;
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const CString extension =
            p < static_cast<std::size_t>(extensions.GetSize()) ? DeviceNames::SafeExtension(extensions[p]) : CString();
        const CString destination =
            PathJoin(m_folder, DeviceNames::Numbered(m_name, static_cast<long long>(p) + base, 0, extension));
        // A null picture is passed over like a declined one and does not make the result FALSE.
        if (!pictures[p] || !MayWrite(destination))
            continue;
        const std::vector<BYTE>& bytes = pictures[p]->GetBytes();
        Staged one;
        if (StageBytes(bytes.data(), bytes.size(), destination, one) && Commit(one))
            m_placed.Add(destination);
        else
            all = FALSE;
    }
    // The pictures that were placed are added even if others failed and the result is FALSE.
    Add(deviceName, FALSE);
    return all;
}

BOOL DeviceImporter::EncodePage(const ScannedPage& page, std::vector<BYTE>& out)
{
    out.clear();
    // The cast comes first so that the needed size is computed in size_t, not int. A page of 100 x
    // 50 pixels with 3 channels needs 15,000 bytes, and a shorter buffer is refused before any row
    // is read.
    if (page.width <= 0 || page.height <= 0 || (page.channels != 1 && page.channels != 3) ||
        page.pixels.size() < static_cast<std::size_t>(page.width) * page.height * page.channels)
        return FALSE;
    LtBitmapHandle bitmap;
    if (!bitmap.Allocate(page.width, page.height, 24))
        return FALSE;
    bitmap.xResolution = ScanResolution;
    bitmap.yResolution = ScanResolution;
    for (int y = 0; y < page.height; ++y) {
        const BYTE* in = page.pixels.data() + static_cast<std::size_t>(y) * page.width * page.channels;
        BYTE* row = bitmap.Row(y);
        for (int x = 0; x < page.width; ++x) {
            const BYTE* px = in + static_cast<std::size_t>(x) * page.channels;
            // A grey page repeats its one channel in all three; the 24-bit row takes blue first,
            // then green and red.
            const BYTE r = px[0], g = page.channels == 3 ? px[1] : px[0], b = page.channels == 3 ? px[2] : px[0];
            row[x * 3 + 0] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
        }
    }
    return EncodeJpeg(bitmap, ScanQuality, out) ? TRUE : FALSE;
}

BOOL DeviceImporter::ImportPages(const CString& deviceName, const std::vector<ScannedPage>& pages)
{
    m_placed.RemoveAll();
    const long long base = DeviceNames::CountFolderFiles(m_folder);
    BOOL all = TRUE;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        // The numbers are unpadded as for pictures: with 12 files in the folder the first page
        // becomes name[12].jpg.
        const CString destination =
            PathJoin(m_folder, DeviceNames::Numbered(m_name, static_cast<long long>(k) + base, 0, u"jpg"));
        if (!MayWrite(destination))
            continue;
        std::vector<BYTE> bytes;
        Staged one;
        if (EncodePage(pages[k], bytes) && StageBytes(bytes.data(), bytes.size(), destination, one) && Commit(one))
            m_placed.Add(destination);
        else
            all = FALSE;
    }
    Add(deviceName, TRUE);
    return all;
}
