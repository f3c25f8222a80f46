/*
 * Finds cameras through libgphoto2, lists the pictures on one of them and streams a picture to a
 * WIA-style callback. Open makes one camera current, and ListPictures and Transfer work on it
 * until Close or the next Open. Transfer sends a header, then data bands, then a termination
 * message; the bands are cut by WriteBands, which libgphoto2 calls while it downloads, and a
 * BandWriter carries the sink's refusal back out. Cameras that detection does not find can be
 * named in a text that ParseNamedCameras reads.
 */
#include "platform/acquire/Cameras.h"

#include <gphoto2/gphoto2.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Bounds the recursion of ListFolder, whose depth otherwise depends on what the device reports.
constexpr int MaxFolderDepth = 32;

std::string Narrow(const CString& text)
{
    return text.ToUtf8();
}

CString Wide(const char* text)
{
    return CString::FromUtf8(text != nullptr ? text : "");
}

// The write handler's state: bands go to the sink until it refuses one, and nothing after that.
struct BandWriter {
    IWiaDataCallback* sink = nullptr;
    LONG bandSize = 65536;
    // The size the camera gave for the picture; used only for the percentage.
    ULONGLONG expected = 0;
    ULONGLONG written = 0;
    // Holds the sink's own failure code, because the callback can hand libgphoto2 only a GP_ERROR
    // value.
    HRESULT result = S_OK;
};

// Cuts each chunk from libgphoto2 into bands of at most bandSize: 150000 bytes at 65536 go out as
// 65536, 65536 and 18928. Chunks are not joined, so a small chunk makes a small band.
int WriteBands(void* priv, unsigned char* data, uint64_t* length)
{
    auto* writer = static_cast<BandWriter*>(priv);
    if (FAILED(writer->result))
        return GP_ERROR_CANCEL;
    uint64_t left = *length;
    while (left > 0) {
        const uint64_t band = std::min<uint64_t>(left, static_cast<uint64_t>(writer->bandSize));
        // The callback takes the offset as a LONG, so a stream that would pass its maximum is
        // stopped before the cast. The band never exceeds that maximum itself, so the subtraction
        // cannot wrap.
        if (writer->written > static_cast<ULONGLONG>(std::numeric_limits<LONG>::max()) - band) {
            writer->result = E_OUTOFMEMORY;
            return GP_ERROR_NO_MEMORY;
        }
        // Taking the larger value keeps the percentage at 100 or less when the picture outgrows
        // its announced size, and avoids dividing by zero when that size is 0. With 200000
        // expected and 65536 written, the next full band reports 131072 * 100 / 200000 = 65.
        const ULONGLONG total = std::max(writer->expected, writer->written + band);
        const auto percent = static_cast<LONG>((writer->written + band) * 100 / total);
        const HRESULT hr = writer->sink->BandedDataCallback(IT_MSG_DATA, 0, percent, static_cast<LONG>(writer->written),
                                                             static_cast<LONG>(band), 0, 0, data);
        if (FAILED(hr)) {
            writer->result = hr;
            return GP_ERROR_CANCEL;
        }
        writer->written += band;
        data += band;
        left -= band;
    }
    return GP_OK;
}

// The file made in Transfer is only written to, so the size and read callbacks of the handler just
// decline.
int NoSize(void*, uint64_t*)
{
    return GP_ERROR_NOT_SUPPORTED;
}

int NoRead(void*, unsigned char*, uint64_t*)
{
    return GP_ERROR_NOT_SUPPORTED;
}

// Owns the libgphoto2 context, the driver and port lists and at most one open camera.
class GphotoCameraManager : public CameraDeviceManager {
public:
    GphotoCameraManager() : m_context(gp_context_new()) {}
    ~GphotoCameraManager() override
    {
        // The camera goes first, since closing it still uses the context that is released last.
        Close();
        if (m_abilities)
            gp_abilities_list_free(m_abilities);
        if (m_ports)
            gp_port_info_list_free(m_ports);
        gp_context_unref(m_context);
    }

    std::vector<CameraEntry> ListCameras(const CString& namedCameras) override
    {
        std::vector<CameraEntry> cameras;
        CameraList* list = nullptr;
        if (gp_list_new(&list) == GP_OK) {
            if (gp_camera_autodetect(list, m_context) >= GP_OK) {
                for (int i = 0, count = gp_list_count(list); i < count; ++i) {
                    const char* model = nullptr;
                    const char* port = nullptr;
                    gp_list_get_name(list, i, &model);
                    gp_list_get_value(list, i, &port);
                    // Both strings belong to the list, so they are converted before it is freed.
                    // An entry lacking either could not be opened and is left out.
                    if (model != nullptr && port != nullptr)
                        cameras.push_back({Wide(model), Wide(port)});
                }
            }
            gp_list_free(list);
        }
        for (const CameraEntry& named : ParseNamedCameras(namedCameras)) {
            // Model and port must both match, so two cameras of one model on different ports stay
            // separate. Named entries already added are searched too, which drops repeats within
            // the text.
            const bool known = std::any_of(cameras.begin(), cameras.end(), [&](const CameraEntry& c) {
                return c.model == named.model && c.port == named.port;
            });
            if (!known)
                cameras.push_back(named);
        }
        return cameras;
    }

    CameraOpenResult Open(const CameraEntry& entry) override
    {
        // The previous camera is released even if opening the new one then fails.
        Close();
        if (!LoadLists())
            return CameraOpenResult::Failed;
        CameraAbilities abilities;
        // The lookups return an index, or a negative error code when the model or port is unknown.
        const int model = gp_abilities_list_lookup_model(m_abilities, Narrow(entry.model).c_str());
        if (model < GP_OK || gp_abilities_list_get_abilities(m_abilities, model, &abilities) < GP_OK)
            return CameraOpenResult::Failed;
        const int port = gp_port_info_list_lookup_path(m_ports, Narrow(entry.port).c_str());
        GPPortInfo info;
        if (port < GP_OK || gp_port_info_list_get_info(m_ports, port, &info) < GP_OK)
            return CameraOpenResult::Failed;
        if (gp_camera_new(&m_camera) < GP_OK)
            return CameraOpenResult::Failed;
        // The driver and the port have to be set before gp_camera_init, which is the step that
        // contacts the device.
        int result = gp_camera_set_abilities(m_camera, abilities);
        if (result >= GP_OK)
            result = gp_camera_set_port_info(m_camera, info);
        if (result >= GP_OK)
            result = gp_camera_init(m_camera, m_context);
        if (result < GP_OK) {
            gp_camera_free(m_camera);
            // A null pointer is how ListPictures, Transfer and Close know that no camera is open.
            m_camera = nullptr;
            // The desktop's own importer or file manager keeps the device claimed.
            const bool busy = result == GP_ERROR_IO_USB_CLAIM || result == GP_ERROR_IO_LOCK ||
                              result == GP_ERROR_CAMERA_BUSY;
            return busy ? CameraOpenResult::Busy : CameraOpenResult::Failed;
        }
        return CameraOpenResult::Opened;
    }

    // On FALSE the list may still hold the pictures that were found before or after the failure.
    BOOL ListPictures(std::vector<CameraPicture>& out) override
    {
        out.clear();
        return m_camera != nullptr && ListFolder("/", 0, out) ? TRUE : FALSE;
    }

    HRESULT Transfer(const CameraPicture& picture, IWiaDataCallback& sink, LONG bandSize) override
    {
        if (m_camera == nullptr)
            return E_FAIL;
        BandWriter writer;
        writer.sink = &sink;
        writer.bandSize = bandSize > 0 ? bandSize : 65536;
        writer.expected = picture.size;
        // The size goes in the header only when it fits, so the stream is reserved at once.
        const LONG announced =
            picture.size <= static_cast<ULONGLONG>(std::numeric_limits<LONG>::max()) ? static_cast<LONG>(picture.size) : 0;
        BYTE header[WiaDataCallbackHeaderSize] = {};
        // Writes the low byte first, so 24 becomes 24, 0, 0, 0 whatever the byte order of the
        // host.
        const auto put32 = [&](int at, DWORD v) {
            for (int i = 0; i < 4; ++i)
                header[at + i] = static_cast<BYTE>(v >> (8 * i));
        };
        put32(0, WiaDataCallbackHeaderSize);
        // The format GUID fills bytes 4 to 19: four for Data1, two each for Data2 and Data3, and
        // eight for Data4, which is a byte array and is copied in order.
        put32(4, WiaImgFmt_UNDEFINED.Data1);
        header[8] = static_cast<BYTE>(WiaImgFmt_UNDEFINED.Data2);
        header[9] = static_cast<BYTE>(WiaImgFmt_UNDEFINED.Data2 >> 8);
        header[10] = static_cast<BYTE>(WiaImgFmt_UNDEFINED.Data3);
        header[11] = static_cast<BYTE>(WiaImgFmt_UNDEFINED.Data3 >> 8);
        std::copy(std::begin(WiaImgFmt_UNDEFINED.Data4), std::end(WiaImgFmt_UNDEFINED.Data4), header + 12);
        put32(20, static_cast<DWORD>(announced));
        put32(24, 1);
        if (const HRESULT hr =
                sink.BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, WiaDataCallbackHeaderSize, 0, 0, header);
            FAILED(hr))
            return hr;
        // The handler and the writer are locals that the download calls back into, so the file
        // must not outlive this call.
        CameraFileHandler handler = {&NoSize, &NoRead, &WriteBands};
        CameraFile* file = nullptr;
        if (gp_file_new_from_handler(&file, &handler, &writer) < GP_OK)
            return E_OUTOFMEMORY;
        const int result = gp_camera_file_get(m_camera, Narrow(picture.folder).c_str(), Narrow(picture.name).c_str(),
                                              GP_FILE_TYPE_NORMAL, file, m_context);
        gp_file_unref(file);
        // Tested before the library's result: a refusing sink also makes the download fail, and
        // the caller should get the sink's code rather than a plain E_FAIL.
        if (FAILED(writer.result))
            return writer.result;
        if (result < GP_OK)
            return E_FAIL;
        // Sent only after a complete download, so a sink that never sees it knows the picture is
        // incomplete. Its answer is the result of the transfer.
        return sink.BandedDataCallback(IT_MSG_TERMINATION, 0, 100, 0, 0, 0, 0, nullptr);
    }

    void Close() override
    {
        if (m_camera != nullptr) {
            // Ends the session with the device before the object is freed. The driver and port
            // lists are kept for the next Open.
            gp_camera_exit(m_camera, m_context);
            gp_camera_free(m_camera);
            m_camera = nullptr;
        }
    }

private:
    bool LoadLists()
    {
        if (m_abilities == nullptr) {
            if (gp_abilities_list_new(&m_abilities) < GP_OK)
                return false;
            if (gp_abilities_list_load(m_abilities, m_context) < GP_OK)
                return false;
        }
        if (m_ports == nullptr) {
            if (gp_port_info_list_new(&m_ports) < GP_OK)
                return false;
            if (gp_port_info_list_load(m_ports) < GP_OK)
                return false;
        }
        return true;
    }

    // Appends the files of a folder in name order, then those of its subfolders, also in name
    // order. A folder whose files cannot be listed makes the result false, but its siblings are
    // still visited.
    bool ListFolder(const std::string& folder, int depth, std::vector<CameraPicture>& out)
    {
        // The root has depth 0, so levels 0 to 32 are read; deeper folders are skipped without
        // counting as a failure.
        if (depth > MaxFolderDepth)
            return true;
        CameraList* list = nullptr;
        if (gp_list_new(&list) < GP_OK)
            return false;
        bool ok = gp_camera_folder_list_files(m_camera, folder.c_str(), list, m_context) >= GP_OK;
        // The names are copied out because the list is reset and reused for the subfolders.
        std::vector<std::string> names;
        for (int i = 0, count = ok ? gp_list_count(list) : 0; i < count; ++i) {
            const char* name = nullptr;
            if (gp_list_get_name(list, i, &name) >= GP_OK && name != nullptr)
                names.emplace_back(name);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            CameraPicture picture;
            picture.folder = Wide(folder.c_str());
            picture.name = Wide(name.c_str());
            CameraFileInfo info;
            // A camera need not report a size; the picture is listed all the same, with its size
            // left at the initial value.
            if (gp_camera_file_get_info(m_camera, folder.c_str(), name.c_str(), &info, m_context) >= GP_OK &&
                (info.file.fields & GP_FILE_INFO_SIZE))
                picture.size = info.file.size;
            out.push_back(picture);
        }
        gp_list_reset(list);
        std::vector<std::string> folders;
        if (ok && gp_camera_folder_list_folders(m_camera, folder.c_str(), list, m_context) >= GP_OK)
            for (int i = 0, count = gp_list_count(list); i < count; ++i) {
                const char* name = nullptr;
                if (gp_list_get_name(list, i, &name) >= GP_OK && name != nullptr)
                    folders.emplace_back(name);
            }
        gp_list_free(list);
        std::sort(folders.begin(), folders.end());
        for (const std::string& sub : folders)
            ok = ListFolder(folder == "/" ? "/" + sub : folder + "/" + sub, depth + 1, out) && ok;
        return ok;
    }

    GPContext* m_context = nullptr;
    CameraAbilitiesList* m_abilities = nullptr;
    GPPortInfoList* m_ports = nullptr;
    // Set while a camera is open, else null.
    Camera* m_camera = nullptr;
};

} // namespace

std::unique_ptr<CameraDeviceManager> CreateGphotoCameraManager()
{
    return std::make_unique<GphotoCameraManager>();
}

// Reads entries of the form "model|port", parted by semicolons or line breaks. "Cam A | usb:; Cam
// B|ptpip:host" gives two cameras; an entry without a bar, a model or a port is ignored.
std::vector<CameraEntry> ParseNamedCameras(const CString& text)
{
    std::vector<CameraEntry> out;
    CString rest = text;
    // Line breaks become semicolons, so a CR LF pair leaves an empty entry between them, which is
    // dropped for having no bar.
    rest.Replace(u'\n', u';');
    rest.Replace(u'\r', u';');
    int start = 0;
    while (start <= rest.GetLength()) {
        int end = rest.Find(u';', start);
        if (end < 0)
            end = rest.GetLength();
        CString entry = rest.Mid(start, end - start);
        entry.Trim();
        const int bar = entry.Find(u'|');
        // The first bar divides the entry, so a port may contain further bars. A bar at position 0
        // means there is no model.
        if (bar > 0) {
            CString model = entry.Left(bar);
            CString port = entry.Mid(bar + 1);
            model.Trim();
            port.Trim();
            if (!model.IsEmpty() && !port.IsEmpty())
                out.push_back({model, port});
        }
        // Steps past the separator; after the last entry this lies beyond the length and ends the
        // loop.
        start = end + 1;
    }
    return out;
}
