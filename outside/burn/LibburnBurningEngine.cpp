/*
 * Lists recorders, measures images and writes, erases and ejects discs through libburn and
 * libisofs, and hands CUE images to a separate writer. A data write turns the store into an image
 * tree, the tree into a source of blocks and the source into a disc's only track, which libburn
 * then writes in the background. The drive, disc, source and options of that write stay in members
 * until PollWrite sees the drive idle and frees them, so a started write has to be polled to its
 * end. The public operations take m_lock, and helpers such as Grab, Release and Log rely on the
 * caller holding it. A folder can stand in for a recorder, with one numbered file for each disc.
 */
#include "outside/burn/LibburnBurningEngine.h"

#include "platform/core/FileSystem.h"

// In C++ libburn declares its interface in namespace burn, where libisofs does not look; libisofs
// then brings its own copy of libburn's source type, the same C structure.
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>
#include <libburn/libburn.h>
using namespace burn;

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace OrvelBurnAS {

namespace {

constexpr const char* ImageRecorderName = "(disc images)";
// 4 MiB between the image writer and the recorder, in 2 KiB blocks: the image library's own ring
// buffer, which hands the recorder whole blocks without a second buffer's thread between them.
constexpr size_t ImageBufferBlocks = 2048;
constexpr int VolumeIdLength = 32;
constexpr int WriteStartAttempts = 150;

std::string Text(const CString& text) { return text.ToUtf8(); }

std::string Trimmed(const char* text, size_t length)
{
    // The field has a fixed width and may have no terminating NUL, so strnlen bounds the read
    // before the padding spaces are cut.
    std::string value(text, strnlen(text, length));
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    return value;
}

ULONGLONG MediumLimit()
{
    const char* value = std::getenv(CLibburnBurningEngine::MediumBytesVariable);
    if (value == nullptr || *value == '\0')
        return 0;
    char* end = nullptr;
    const unsigned long long bytes = std::strtoull(value, &end, 10);
    // The whole value has to be a number: "2000000" is taken, while "2000000x" gives 0, which the
    // callers treat as no limit.
    return end != nullptr && *end == '\0' ? bytes : 0;
}

std::string ImageFolder()
{
    const char* value = std::getenv(CLibburnBurningEngine::ImageFolderVariable);
    // Only an absolute path counts; for anything else the empty result makes ScanDevices leave the
    // image recorder out.
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

MEDIA_STATUS StatusOf(enum burn_disc_status status)
{
    switch (status) {
    case BURN_DISC_BLANK: return MediaBlank;
    case BURN_DISC_APPENDABLE: return MediaAppendable;
    case BURN_DISC_FULL: return MediaFull;
    // In libburn "empty" means that no disc is in the drive, as opposed to a blank disc that can
    // be written.
    case BURN_DISC_EMPTY: return MediaNone;
    default: return MediaUnknown;
    }
}

// The folder of the disc path's parent made as needed; null when a file of that name is there.
IsoDir* FolderOf(IsoDir* root, const std::vector<CString>& parts)
{
    IsoDir* folder = root;
    // The last part is the file's own name and is left to the caller: "a/b/c.txt" walks or makes
    // "a" and "b". Comparing i + 1 with the size also avoids the unsigned wrap that size() - 1
    // would have on an empty list.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string name = Text(parts[i]);
        IsoNode* node = nullptr;
        // A folder made for an earlier mapping is found here and used again, so files of one
        // folder share one node.
        if (iso_dir_get_node(folder, name.c_str(), &node) == 1) {
            if (iso_node_get_type(node) != LIBISO_DIR)
                return nullptr;
            folder = reinterpret_cast<IsoDir*>(node);
            continue;
        }
        IsoDir* made = nullptr;
        if (iso_tree_add_new_dir(folder, name.c_str(), &made) < 0)
            return nullptr;
        folder = made;
    }
    return folder;
}

// Whether the disc's only track has taken anything from its source.
bool TrackHasRead(burn_disc* disc)
{
    // The session and track arrays belong to the disc and are not freed here.
    int sessionCount = 0;
    burn_session** sessions = burn_disc_get_sessions(disc, &sessionCount);
    if (sessions == nullptr || sessionCount < 1)
        return false;
    int trackCount = 0;
    burn_track** tracks = burn_session_get_tracks(sessions[0], &trackCount);
    if (tracks == nullptr || trackCount < 1)
        return false;
    off_t read = 0;
    off_t written = 0;
    burn_track_get_counters(tracks[0], &read, &written);
    return read > 0 || written > 0;
}

} // namespace

CLibburnBurningEngine& CLibburnBurningEngine::GetInstance()
{
    static CLibburnBurningEngine engine;
    return engine;
}

CLibburnBurningEngine::~CLibburnBurningEngine()
{
    if (m_log != nullptr)
        std::fclose(m_log);
}

BOOL CLibburnBurningEngine::Initialise(const CString& appName, int)
{
    std::lock_guard guard(m_lock);
    // Each wizard's first disc is the first image.
    m_imagesTaken = 0;
    if (m_initialised)
        return TRUE;
    if (burn_initialize() != 1) {
        Log("the recorder library did not start");
        return FALSE;
    }
    if (iso_init() < 0) {
        // The recorder library is already up at this point and is taken down again, so a later
        // call can start both from the beginning.
        burn_finish();
        Log("the image library did not start");
        return FALSE;
    }
    // Their own reports would go to standard error; the log says what failed.
    burn_msgs_set_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>("libburn: "));
    iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("NEVER"), const_cast<char*>("libisofs: "));
    m_initialised = true;
    Log("started for " + Text(appName));
    return TRUE;
}

BOOL CLibburnBurningEngine::IsInitialised()
{
    std::lock_guard guard(m_lock);
    return m_initialised ? TRUE : FALSE;
}

// Only answers whether a write is still under way. The initialised flag stays set, so the next
// Initialise returns TRUE without starting the libraries again.
BOOL CLibburnBurningEngine::Shutdown(int)
{
    std::lock_guard guard(m_lock);
    // The libraries stay up for the process: a second wizard starts them no faster than this
    // one leaves them, and a write under way must end first.
    if (IsWriting())
        return FALSE;
    return TRUE;
}

bool CLibburnBurningEngine::IsImageRecorder(const CBurnDevice& device) const
{
    // ScanDevices gives its folder recorder this prefix, which libburn also uses for a drive that
    // is really a file.
    return device.address.Left(6) == u"stdio:";
}

std::string CLibburnBurningEngine::AddressOf(const CBurnDevice& device) const
{
    if (!IsImageRecorder(device))
        return Text(device.address);
    // With no image taken out yet, "stdio:/tmp/discs" becomes "stdio:/tmp/discs/disc-1.iso". The
    // name stays the same until Eject raises the count, so a query and the write after it meet the
    // same file.
    return Text(device.address) + "/disc-" + std::to_string(m_imagesTaken + 1) + ".iso";
}

BOOL CLibburnBurningEngine::ScanDevices(std::vector<CBurnDevice>& devices)
{
    std::lock_guard guard(m_lock);
    devices.clear();
    if (!m_initialised)
        return FALSE;
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    int scan = 0;
    // The scan runs on until it says it has ended.
    while ((scan = burn_drive_scan(&infos, &count)) == 0) {
        struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    const bool scanned = scan > 0;
    for (unsigned int i = 0; scanned && i < count; ++i) {
        char address[BURN_DRIVE_ADR_LEN] = {};
        if (burn_drive_get_adr(&infos[i], address) <= 0)
            continue;
        CBurnDevice device;
        device.address = CString::FromUtf8(address);
        device.devicePath = device.address;
        device.vendor = CString::FromUtf8(Trimmed(infos[i].vendor, sizeof(infos[i].vendor)));
        device.product = CString::FromUtf8(Trimmed(infos[i].product, sizeof(infos[i].product)));
        burn_speed_descriptor* speeds = nullptr;
        if (burn_drive_get_speedlist(infos[i].drive, &speeds) > 0) {
            // Speeds of 0 or less are left out. libburn allocates the list, so it is given back
            // below once the values are copied.
            for (burn_speed_descriptor* speed = speeds; speed != nullptr; speed = speed->next)
                if (speed->write_speed > 0)
                    device.speeds.push_back(speed->write_speed);
            burn_drive_free_speedlist(&speeds);
        }
        devices.push_back(device);
        Log("recorder " + Text(device.GetDisplayText()));
    }
    if (scanned && infos != nullptr) {
        // Known drives would stay locked against other programs until they are forgotten.
        for (unsigned int i = 0; i < count; ++i)
            burn_drive_info_forget(&infos[i], 0);
        burn_drive_info_free(infos);
    }
    if (const std::string folder = ImageFolder(); !folder.empty()) {
        CBurnDevice images;
        // The address has the prefix that libburn needs, while the device path stays a plain
        // folder, from which CueWriteDeviceOf builds its file name.
        images.address = CString::FromUtf8("stdio:" + folder);
        images.devicePath = CString::FromUtf8(folder);
        images.product = CString::FromUtf8(ImageRecorderName);
        devices.push_back(images);
    }
    // A failed scan still counts as success when the image folder supplies a recorder.
    return scanned || !devices.empty() ? TRUE : FALSE;
}

bool CLibburnBurningEngine::Grab(const std::string& address, burn_drive_info*& info)
{
    info = nullptr;
    // libburn takes the address as a writable char pointer, so it gets a copy. A successful call
    // holds the drive until Release, and a failed one leaves info null.
    std::string copy = address;
    if (burn_drive_scan_and_grab(&info, copy.data(), 1) != 1) {
        Log("could not open " + address);
        info = nullptr;
        return false;
    }
    return true;
}

void CLibburnBurningEngine::Release(burn_drive_info*& info, bool eject)
{
    if (info == nullptr)
        return;
    // The drive is released first because its pointer is read from info, which the next call
    // frees. Setting the caller's pointer to null makes a second Release harmless and, for
    // m_writeDrive, marks that no data write is held.
    burn_drive_release(info->drive, eject ? 1 : 0);
    burn_drive_info_free(info);
    info = nullptr;
}

BOOL CLibburnBurningEngine::QueryMedia(const CBurnDevice& device, CMediaInfo& info)
{
    std::lock_guard guard(m_lock);
    info.Clear();
    // A running write holds the drive, so a query is refused instead of trying to grab it a second
    // time.
    if (!m_initialised || IsWriting())
        return FALSE;
    burn_drive_info* drive = nullptr;
    if (!Grab(AddressOf(device), drive))
        return FALSE;
    info.status = StatusOf(burn_disc_get_status(drive->drive));
    const off_t room = burn_disc_available_space(drive->drive, nullptr);
    // The library's signed size is checked before the cast, since a negative one would turn into a
    // huge unsigned room.
    info.freeBytes = room > 0 ? static_cast<ULONGLONG>(room) : 0;
    // The limit can only lower the room of an image file, never raise it, and real recorders
    // ignore it. BuildDataStoreToDisc applies the same limit, so the room planned with is the room
    // checked at the write.
    if (IsImageRecorder(device))
        if (const ULONGLONG limit = MediumLimit(); limit > 0 && limit < info.freeBytes)
            info.freeBytes = limit;
    Release(drive, false);
    return TRUE;
}

BOOL CLibburnBurningEngine::Eject(const CBurnDevice& device)
{
    std::lock_guard guard(m_lock);
    if (!m_initialised || IsWriting())
        return FALSE;
    // No drive is opened for an image: raising the count is the whole eject, and after the first
    // one AddressOf names disc-2.iso.
    if (IsImageRecorder(device)) {
        // The next disc of a recorder of images is the next file.
        ++m_imagesTaken;
        Log("took out image " + std::to_string(m_imagesTaken));
        return TRUE;
    }
    burn_drive_info* drive = nullptr;
    if (!Grab(AddressOf(device), drive))
        return FALSE;
    // The drive is grabbed only so that it can be released with the tray opening.
    Release(drive, true);
    Log("ejected " + Text(device.address));
    return TRUE;
}

// Returns an image the caller must unref, or null. One mapping that cannot be added gives up the
// whole image, so a disc is not written with files silently left out.
Iso_Image* CLibburnBurningEngine::MakeImage(const CDataStore& store, const CString& volumeName)
{
    // A volume name is cut to 32 characters, the length of the ISO 9660 field, and an empty one is
    // replaced.
    std::string volume = Text(volumeName.Left(VolumeIdLength));
    if (volume.empty())
        volume = "DISC";
    IsoImage* image = nullptr;
    if (iso_image_new(volume.c_str(), &image) < 0)
        return nullptr;
    iso_image_set_volume_id(image, volume.c_str());
    iso_tree_set_follow_symlinks(image, 1);
    iso_tree_set_ignore_hidden(image, 0);
    IsoDir* root = iso_image_get_root(image);
    for (const CDataStoreMapping& mapping : store.GetMappings()) {
        std::vector<CString> parts;
        IsoDir* folder = CDataStore::SplitDiscPath(mapping.discPath, parts) ? FolderOf(root, parts) : nullptr;
        const std::string source = FileSystem::NativePath(mapping.sourcePath);
        IsoNode* node = nullptr;
        // parts.back() is reached only when folder is not null, which means SplitDiscPath
        // succeeded and left at least one part. libisofs refuses a second node of the same name in
        // a folder, so duplicate disc paths end here too.
        if (folder == nullptr || iso_tree_add_new_node(image, folder, Text(parts.back()).c_str(), source.c_str(), &node) < 0) {
            Log("could not put " + source + " on the disc as " + Text(mapping.discPath));
            iso_image_unref(image);
            return nullptr;
        }
    }
    return image;
}

burn_source* CLibburnBurningEngine::MakeSource(Iso_Image* image, ULONGLONG& bytes)
{
    IsoWriteOpts* options = nullptr;
    if (iso_write_opts_new(&options, 0) < 0)
        return nullptr;
    // Level 3 allows a file to be recorded in several extents, which files of 4 GiB and more need.
    iso_write_opts_set_iso_level(options, 3);
    iso_write_opts_set_rockridge(options, 1);
    iso_write_opts_set_joliet(options, 1);
    iso_write_opts_set_joliet_longer_paths(options, 1);
    iso_write_opts_set_always_gmt(options, 1);
    iso_write_opts_set_fifo_size(options, ImageBufferBlocks);
    ::burn_source* imageSource = nullptr;
    // This lays out the image, so its exact size is known before anything is burned. It also
    // starts the library's writer thread, which is why a source that is not going to be burned is
    // cancelled before it is freed.
    const int made = iso_image_create_burn_source(image, options, &imageSource);
    iso_write_opts_free(options);
    if (made < 0 || imageSource == nullptr)
        return nullptr;
    auto* source = reinterpret_cast<burn_source*>(imageSource);
    bytes = static_cast<ULONGLONG>(source->get_size(source));
    return source;
}

BOOL CLibburnBurningEngine::MeasureImage(const CDataStore& store, const CString& volumeName, ULONGLONG& bytes)
{
    std::lock_guard guard(m_lock);
    bytes = 0;
    if (!m_initialised)
        return FALSE;
    Iso_Image* image = MakeImage(store, volumeName);
    if (image == nullptr)
        return FALSE;
    // Builds a real source just to read its size, then cancels it. The source keeps its own
    // reference to the image, so the image can be let go at once.
    burn_source* source = MakeSource(image, bytes);
    iso_image_unref(image);
    if (source == nullptr)
        return FALSE;
    source->cancel(source);
    burn_source_free(source);
    return TRUE;
}

BOOL CLibburnBurningEngine::BuildDataStoreToDisc(const CDataStore& store, const CBurnParameters& parameters, HWND)
{
    std::lock_guard guard(m_lock);
    if (!m_initialised || IsWriting())
        return FALSE;
    // Clears the result of the last write and turns PollWrite from the CUE writer back to this
    // progress.
    m_progress = CWriteProgress();
    m_cueWriting = false;
    const std::string address = AddressOf(parameters.device);
    // The image is built before the drive is opened, so a missing file or a bad disc path fails
    // without touching the recorder.
    Iso_Image* image = MakeImage(store, parameters.data.volumeText);
    if (image == nullptr)
        return FALSE;
    ULONGLONG bytes = 0;
    burn_source* isoSource = MakeSource(image, bytes);
    iso_image_unref(image);
    if (isoSource == nullptr)
        return FALSE;
    burn_drive_info* drive = nullptr;
    if (!Grab(address, drive)) {
        // From here until the write is started, each failure has to cancel and free the source
        // itself, and release the drive once it is held.
        isoSource->cancel(isoSource);
        burn_source_free(isoSource);
        return FALSE;
    }
    ULONGLONG room = static_cast<ULONGLONG>(std::max<off_t>(0, burn_disc_available_space(drive->drive, nullptr)));
    if (IsImageRecorder(parameters.device))
        if (const ULONGLONG limit = MediumLimit(); limit > 0 && limit < room)
            room = limit;
    const enum burn_disc_status status = burn_disc_get_status(drive->drive);
    // The exact image size is compared with the room of the disc that is in the drive now, which
    // may differ from the one seen when the write was planned.
    if ((status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) || bytes > room) {
        Log("the medium in " + address + " cannot take " + std::to_string(bytes) + " bytes");
        isoSource->cancel(isoSource);
        burn_source_free(isoSource);
        Release(drive, false);
        return FALSE;
    }
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_track* track = burn_track_create();
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    const bool sourced = burn_track_set_source(track, isoSource) == BURN_SOURCE_OK;
    burn_session_add_track(session, track, BURN_POS_END);
    burn_disc_add_session(disc, session, BURN_POS_END);
    // The session holds its own reference to the track, and the disc one to the session, so
    // freeing the disc later frees all three.
    burn_track_free(track);
    burn_session_free(session);
    burn_write_opts* options = burn_write_opts_new(drive->drive);
    burn_write_opts_set_perform_opc(options, 0);
    // A multi-session write leaves the disc appendable; otherwise it is closed.
    burn_write_opts_set_multi(options, parameters.data.multiSession);
    // An image file stands in for a disc and is read back at once: it is left to the page cache
    // rather than forced out to storage every 16 MB on the way.
    if (IsImageRecorder(parameters.device))
        burn_write_opts_set_stdio_fsync(options, -1);
    char reasons[BURN_REASONS_LEN] = {};
    // libburn picks the write type that suits the drive and this disc, and fills in the reasons
    // when there is none.
    if (!sourced || burn_write_opts_auto_write_type(options, disc, reasons, 0) == BURN_WRITE_NONE) {
        Log("the recorder refuses the write: " + std::string(reasons));
        burn_write_opts_free(options);
        burn_disc_free(disc);
        isoSource->cancel(isoSource);
        burn_source_free(isoSource);
        Release(drive, false);
        return FALSE;
    }
    burn_drive_set_speed(drive->drive, 0, parameters.speed);
    // burn_disc_write returns while the burn goes on in the background, so what it uses is kept in
    // members for PollWrite, FinishWrite and AbortOperation.
    m_writeDrive = drive;
    m_disc = disc;
    m_source = isoSource;
    m_options = options;
    // An image file has no tray to open; its count moves on in Eject instead.
    m_writeEject = !IsImageRecorder(parameters.device);
    m_progress.state = WriteRunning;
    Log("writing " + std::to_string(bytes) + " bytes to " + address);
    // The worker of the drive's last write lingers a moment after its drive reads idle, and until
    // it has gone a new write is refused without a word. A small write can also be taken and ended
    // before the drive is asked: the write has started once the drive reads busy or its track has
    // read from the image, and only a write that did neither is asked again, as a second write of
    // a spent image would fail.
    for (int attempt = 0; attempt < WriteStartAttempts; ++attempt) {
        burn_disc_write(options, disc);
        if (burn_drive_get_status(drive->drive, nullptr) != BURN_DRIVE_IDLE || TrackHasRead(disc))
            return TRUE;
        struct timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    Log("the recorder did not start the write");
    // The members are cleared so that PollWrite does not finish a write that never began; it
    // reports the failed state set here instead.
    m_writeDrive = nullptr;
    m_disc = nullptr;
    m_source = nullptr;
    m_options = nullptr;
    m_progress.state = WriteFailedState;
    burn_write_opts_free(options);
    burn_disc_free(disc);
    burn_source_free(isoSource);
    Release(drive, false);
    return FALSE;
}

CString CLibburnBurningEngine::CueWriteDeviceOf(const CBurnDevice& device) const
{
    if (!IsImageRecorder(device))
        return device.devicePath;
    // Uses the plain folder without the "stdio:" prefix and the same count as AddressOf: with two
    // images taken, "/tmp/discs" gives "/tmp/discs/disc-3.bin".
    return device.devicePath + u"/disc-" + CString::FromUtf8(std::to_string(m_imagesTaken + 1)) + u".bin";
}

BOOL CLibburnBurningEngine::BuildCueImageToDisc(const CString& cuePath, const CBurnParameters& parameters, HWND)
{
    std::lock_guard guard(m_lock);
    if (!m_initialised || IsWriting())
        return FALSE;
    // Set before the start, so that PollWrite passes on the CUE writer's progress even when the
    // start fails, with the detail that says why.
    m_cueWriting = true;
    const CString device = CueWriteDeviceOf(parameters.device);
    // A real disc comes out when it is written, as a data disc does.
    const bool eject = !IsImageRecorder(parameters.device);
    const BOOL started = m_cueWriter.Start(device, parameters.speed, eject, cuePath);
    Log(started ? "writing " + Text(cuePath) + " to " + Text(device) + " with cdrdao"
                : "cdrdao did not start: " + Text(m_cueWriter.GetProgress().detail));
    return started;
}

void CLibburnBurningEngine::FinishWrite()
{
    // The result is read while the drive is still held, because Release sets m_writeDrive to null.
    // PollWrite calls this once the drive is idle, when nothing uses the options, disc and source
    // any more.
    const bool well = burn_drive_wrote_well(m_writeDrive->drive) == 1;
    burn_write_opts_free(m_options);
    burn_disc_free(m_disc);
    burn_source_free(m_source);
    m_options = nullptr;
    m_disc = nullptr;
    m_source = nullptr;
    // A real disc comes out when it is written; its next one is the user's to put in.
    Release(m_writeDrive, well && m_writeEject);
    m_progress.state = well ? WriteDone : WriteFailedState;
    // A failed write keeps the percentage it had reached.
    m_progress.percent = well ? 100 : m_progress.percent;
    Log(well ? "the disc was written" : "the disc was not written");
}

BOOL CLibburnBurningEngine::PollWrite(CWriteProgress& progress)
{
    std::lock_guard guard(m_lock);
    if (m_cueWriting) {
        progress = m_cueWriter.GetProgress();
        return TRUE;
    }
    if (m_writeDrive != nullptr) {
        burn_progress state = {};
        // An idle drive means the write has ended, well or not, and FinishWrite finds out which.
        // Its final state is then copied out in this same call.
        if (burn_drive_get_status(m_writeDrive->drive, &state) == BURN_DRIVE_IDLE)
            FinishWrite();
        else if (state.sectors > 0)
            m_progress.percent = static_cast<int>(std::min<long long>(99, 100LL * state.sector / state.sectors));
    }
    progress = m_progress;
    return TRUE;
}

BOOL CLibburnBurningEngine::EraseDisc(const CBurnDevice& device, int fast, HWND)
{
    std::lock_guard guard(m_lock);
    if (!m_initialised || IsWriting() || IsImageRecorder(device))
        return FALSE;
    burn_drive_info* drive = nullptr;
    if (!Grab(AddressOf(device), drive))
        return FALSE;
    // The erase also runs in the background, but this call waits for it with m_lock held, so other
    // locked operations wait until it is over.
    burn_disc_erase(drive->drive, fast);
    burn_progress state = {};
    while (burn_drive_get_status(drive->drive, &state) != BURN_DRIVE_IDLE) {
        struct timespec pause = {0, 100 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    const bool well = burn_drive_wrote_well(drive->drive) == 1;
    Release(drive, false);
    return well ? TRUE : FALSE;
}

void CLibburnBurningEngine::AbortOperation(int)
{
    std::lock_guard guard(m_lock);
    if (m_writeDrive != nullptr) {
        Log("write cancelled");
        // Only asks the drive to stop. The members stay as they are until PollWrite finds the
        // drive idle and frees them.
        burn_drive_cancel(m_writeDrive->drive);
    }
    if (m_cueWriting && m_cueWriter.IsRunning()) {
        Log("write cancelled");
        m_cueWriter.Abort();
    }
}

BOOL CLibburnBurningEngine::StartLogging(const CString& path)
{
    std::lock_guard guard(m_lock);
    // Closes the earlier log first, so calling this again moves the logging to the new path; if
    // that cannot be opened, Log writes nothing.
    if (m_log != nullptr)
        std::fclose(m_log);
    m_log = std::fopen(FileSystem::NativePath(path).c_str(), "a");
    m_lastError = m_log != nullptr ? 0 : static_cast<DWORD>(errno);
    return m_log != nullptr ? TRUE : FALSE;
}

void CLibburnBurningEngine::Log(const std::string& line)
{
    if (m_log == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    // std::localtime returns a buffer shared by the whole process, so the stamp is formatted from
    // it at once.
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(m_log, "%s %s\n", stamp, line.c_str());
    // Flushed line by line, so the lines before a crash are in the file.
    std::fflush(m_log);
}

} // namespace OrvelBurnAS
