/*
 * Drives SANE and turns whatever frames a backend delivers into pages of 8-bit grey or RGB.
 * Acquire opens the device, picks colour, applies the stored options in their order, then repeats
 * sane_start and ReadPage until the batch ends. ReadPage joins frames into one page, while
 * ReadFrame reads a single frame and converts its bit depth. ListScanners and Acquire return
 * nothing until Init has succeeded. A device handle lives only within one Acquire call.
 */
#include "platform/acquire/Scanners.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

// A SANE backend's reader thread asks for asynchronous cancellation, and the backend cancels it
// as each frame ends or fails. Cancelled so inside malloc or free, the reader dies holding the
// allocator's lock, deadlocks on it as it exits, and the join in sane_read or sane_cancel never
// returns. Such a request is made deferred instead: the reader then ends at its next write or
// read, where it holds nothing. Defined in the program, this one is exported over the C library's,
// and the backends, loaded at run time, bind to it.
extern "C" int pthread_setcanceltype(int type, int* oldType)
{
    using SetCancelType = int (*)(int, int*);
    // RTLD_NEXT finds the definition after this one, the C library's; calling by name would
    // recurse into this function.
    static const auto next = reinterpret_cast<SetCancelType>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    // Only the asynchronous type is replaced; other values, invalid ones too, go through for the C
    // library to judge.
    return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldType);
}

namespace {

std::string Lower(std::string text)
{
    // tolower is defined only for unsigned char values and EOF, so bytes of UTF-8 text must not
    // reach it as negative chars.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The option of that name and its index, or null.
const SANE_Option_Descriptor* FindOption(SANE_Handle handle, const char* name, SANE_Int& index)
{
    // Option 0 holds the number of options, so the search starts at 1 and ends at the first null
    // descriptor. index is left alone when nothing matches.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (option == nullptr)
            return nullptr;
        if (option->name != nullptr && std::strcmp(option->name, name) == 0) {
            index = i;
            return option;
        }
    }
}

// Returns false for an option that is unknown, inactive or read-only, and for a value that does
// not parse. The descriptor is looked up anew on each call, because setting one option can change
// the state of others.
bool SetOption(SANE_Handle handle, const std::string& name, const std::string& value)
{
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindOption(handle, name.c_str(), index);
    if (option == nullptr || !SANE_OPTION_IS_ACTIVE(option->cap) || !SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    SANE_Int info = 0;
    switch (option->type) {
    case SANE_TYPE_BOOL: {
        const std::string v = Lower(value);
        // The words are compared in lower case, so "TRUE" and "1" switch the option on, while any
        // other text switches it off.
        SANE_Bool flag = v == "true" || v == "yes" || v == "1" ? SANE_TRUE : SANE_FALSE;
        return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &flag, &info) == SANE_STATUS_GOOD;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        // A numeric option may be an array of words; the single word passed below can only serve
        // an option of exactly that size.
        if (option->size != static_cast<SANE_Int>(sizeof(SANE_Word)))
            return false;
        SANE_Word word = 0;
        try {
            // SANE_FIX makes a 16.16 fixed-point word, so "1.5" becomes 98304. Empty or
            // non-numeric text throws and ends as false.
            word = option->type == SANE_TYPE_INT ? static_cast<SANE_Word>(std::stol(value)) : SANE_FIX(std::stod(value));
        } catch (...) {
            return false;
        }
        return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &word, &info) == SANE_STATUS_GOOD;
    }
    case SANE_TYPE_STRING: {
        if (option->size <= 0)
            return false;
        // The option's size includes the terminator: with size 8 at most 7 bytes are copied, and
        // the zero fill ends the string.
        std::vector<char> text(static_cast<std::size_t>(option->size), '\0');
        std::copy_n(value.begin(), std::min(value.size(), text.size() - 1), text.begin());
        return sane_control_option(handle, index, SANE_ACTION_SET_VALUE, text.data(), &info) == SANE_STATUS_GOOD;
    }
    default:
        return false;
    }
}

std::string GetStringOption(SANE_Handle handle, const char* name)
{
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindOption(handle, name, index);
    if (option == nullptr || option->type != SANE_TYPE_STRING || option->size <= 0 || !SANE_OPTION_IS_ACTIVE(option->cap))
        return std::string();
    // One byte more than the option's size keeps the text terminated even if the backend fills all
    // of it.
    std::vector<char> text(static_cast<std::size_t>(option->size) + 1, '\0');
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, text.data(), nullptr) != SANE_STATUS_GOOD)
        return std::string();
    return std::string(text.data());
}

// Colour when the device lists it among its modes.
void ChooseColourMode(SANE_Handle handle)
{
    SANE_Int index = 0;
    const SANE_Option_Descriptor* option = FindOption(handle, SANE_NAME_SCAN_MODE, index);
    if (option == nullptr || option->type != SANE_TYPE_STRING || option->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return;
    // The list ends with a null pointer. When no entry matches exactly, the device keeps its
    // current mode.
    for (const SANE_String_Const* mode = option->constraint.string_list; mode != nullptr && *mode != nullptr; ++mode)
        if (std::strcmp(*mode, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
            SetOption(handle, SANE_NAME_SCAN_MODE, *mode);
            return;
        }
}

// Backends word their sources freely, so parts of words decide: "ADF Duplex" is a feeder,
// "Flatbed" is not. An empty source, as from a device without that option, also counts as no
// feeder.
bool IsFeeder(const std::string& source)
{
    const std::string s = Lower(source);
    return s.find("adf") != std::string::npos || s.find("feeder") != std::string::npos ||
           s.find("automatic") != std::string::npos || s.find("duplex") != std::string::npos;
}

// One frame as 8-bit samples: rows of width x channels bytes.
struct Frame {
    SANE_Frame kind = SANE_FRAME_GRAY;
    int width = 0;
    int height = 0;
    int channels = 1;
    std::vector<BYTE> samples;
    bool last = true;
};

// Must follow a successful sane_start, after which the parameters describe the actual frame. Reads
// up to the frame's end before converting, because the height may be known only then.
bool ReadFrame(SANE_Handle handle, Frame& frame)
{
    SANE_Parameters p;
    if (sane_get_parameters(handle, &p) != SANE_STATUS_GOOD)
        return false;
    if ((p.depth != 1 && p.depth != 8 && p.depth != 16) || p.pixels_per_line <= 0 || p.bytes_per_line <= 0)
        return false;
    frame.kind = p.format;
    frame.last = p.last_frame != SANE_FALSE;
    frame.channels = p.format == SANE_FRAME_RGB ? 3 : 1;
    frame.width = p.pixels_per_line;
    const std::size_t samplesPerLine = static_cast<std::size_t>(p.pixels_per_line) * frame.channels;
    // Ten grey pixels at depth 1 need 2 bytes, ten RGB pixels at depth 16 need 60. A device may
    // pad its lines beyond that, but a shorter line would send the conversion past the row's end.
    const std::size_t needed = p.depth == 1 ? (samplesPerLine + 7) / 8 : samplesPerLine * (p.depth / 8);
    const auto lineBytes = static_cast<std::size_t>(p.bytes_per_line);
    if (lineBytes < needed)
        return false;
    std::vector<BYTE> raw;
    std::array<SANE_Byte, 65536> buffer;
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD)
            return false;
        // Checked before appending, so the raw data never grows past MaxPageBytes.
        if (length < 0 || raw.size() + static_cast<std::size_t>(length) > SaneScannerService::MaxPageBytes)
            return false;
        raw.insert(raw.end(), buffer.begin(), buffer.begin() + length);
    }
    // A hand scanner says its height only by where the data ends.
    std::size_t lines = raw.size() / lineBytes;
    // SANE reports -1 lines when the height is unknown, so only a positive count limits the rows.
    // The division has already dropped an incomplete last row: 1050 bytes at 100 a line make 10
    // rows.
    if (p.lines > 0)
        lines = std::min(lines, static_cast<std::size_t>(p.lines));
    if (lines == 0)
        return false;
    frame.height = static_cast<int>(lines);
    frame.samples.resize(lines * samplesPerLine);
    for (std::size_t y = 0; y < lines; ++y) {
        const BYTE* in = raw.data() + y * lineBytes;
        BYTE* out = frame.samples.data() + y * samplesPerLine;
        for (std::size_t i = 0; i < samplesPerLine; ++i) {
            if (p.depth == 8) {
                out[i] = in[i];
            } else if (p.depth == 16) {
                // SANE gives 16-bit samples in the machine's byte order. memcpy reads them at any
                // alignment, and the high byte is kept: 0xABCD becomes 0xAB.
                std::uint16_t v;
                std::memcpy(&v, in + 2 * i, 2);
                out[i] = static_cast<BYTE>(v >> 8);
            } else {
                // The leftmost sample sits in the highest bit: sample 10 is in byte 1, shifted
                // right by 5.
                const bool set = (in[i / 8] >> (7 - i % 8)) & 1;
                // A set bit is black in a grey frame and full intensity in a colour one.
                out[i] = p.format == SANE_FRAME_GRAY ? (set ? 0 : 255) : (set ? 255 : 0);
            }
        }
    }
    return true;
}

// One page: its frames until the last, starting each frame after the first.
bool ReadPage(SANE_Handle handle, ScannedPage& page)
{
    std::array<Frame, 3> planes;
    std::array<bool, 3> have = {false, false, false};
    // The caller has started the first frame. The bound of 8 stops a device that never marks a
    // frame as its last.
    for (int frames = 0; frames < 8; ++frames) {
        if (frames > 0 && sane_start(handle) != SANE_STATUS_GOOD)
            return false;
        Frame frame;
        if (!ReadFrame(handle, frame))
            return false;
        // A grey or RGB frame is a complete page by itself, so its last flag is not consulted.
        if (frame.kind == SANE_FRAME_GRAY || frame.kind == SANE_FRAME_RGB) {
            page.width = frame.width;
            page.height = frame.height;
            page.channels = frame.channels;
            page.pixels = std::move(frame.samples);
            return true;
        }
        // Planes are stored by colour, not by arrival, so the passes may come in any order; a
        // repeated colour replaces the earlier one.
        const int channel = frame.kind == SANE_FRAME_RED ? 0 : frame.kind == SANE_FRAME_GREEN ? 1 : 2;
        const bool last = frame.last;
        planes[channel] = std::move(frame);
        have[channel] = true;
        if (last)
            break;
    }
    if (!have[0] || !have[1] || !have[2])
        return false;
    const int width = planes[0].width;
    if (planes[1].width != width || planes[2].width != width)
        return false;
    // Passes can differ in length, so the page ends with the shortest: heights 100, 99 and 100
    // give 99.
    const int height = std::min({planes[0].height, planes[1].height, planes[2].height});
    page.width = width;
    page.height = height;
    page.channels = 3;
    page.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    // With equal widths, index i is the same pixel in each plane; the green of pixel 2 lands at
    // byte 7.
    for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
        for (int c = 0; c < 3; ++c)
            page.pixels[i * 3 + c] = planes[c].samples[i];
    return true;
}

CString Wide(const char* text)
{
    return CString::FromUtf8(text != nullptr ? text : "");
}

} // namespace

SaneScannerService::~SaneScannerService()
{
    Exit();
}

BOOL SaneScannerService::Init()
{
    if (m_initialised)
        return TRUE;
    SANE_Int version = 0;
    m_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    return m_initialised ? TRUE : FALSE;
}

// Does nothing when SANE is not initialised, so the destructor can follow an explicit Exit.
void SaneScannerService::Exit()
{
    if (m_initialised)
        sane_exit();
    m_initialised = false;
}

std::vector<ScannerEntry> SaneScannerService::ListScanners()
{
    std::vector<ScannerEntry> out;
    if (!m_initialised)
        return out;
    const SANE_Device** devices = nullptr;
    // SANE_TRUE limits the search to local devices. The list stays SANE's property and lasts only
    // until the next query or sane_exit, so its texts are copied out.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || devices == nullptr)
        return out;
    for (const SANE_Device** device = devices; *device != nullptr; ++device)
        out.push_back({Wide((*device)->name), Wide((*device)->vendor), Wide((*device)->model), Wide((*device)->type)});
    return out;
}

BOOL SaneScannerService::Acquire(const CString& name, std::vector<ScannedPage>& pages)
{
    pages.clear();
    if (!m_initialised)
        return FALSE;
    SANE_Handle handle = nullptr;
    if (sane_open(name.ToUtf8().c_str(), &handle) != SANE_STATUS_GOOD)
        return FALSE;
    ChooseColourMode(handle);
    // Applied after the colour choice, so a stored mode wins over it. An option the device refuses
    // is skipped.
    for (const auto& [option, value] : m_options)
        SetOption(handle, option, value);
    // Read only now, since a stored option may have just selected the feeder.
    const bool feeder = IsFeeder(GetStringOption(handle, SANE_NAME_SCAN_SOURCE));
    while (static_cast<int>(pages.size()) < MaxPages) {
        const SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD)
            break; // SANE_STATUS_NO_DOCS ends a feeder's batch; anything else ends it too
        ScannedPage page;
        // A page that breaks off is dropped, but the pages before it are kept.
        if (!ReadPage(handle, page))
            break;
        pages.push_back(std::move(page));
        // A flatbed would go on scanning the same sheet up to MaxPages.
        if (!feeder)
            break;
    }
    // Ends the batch on the device, also after a normal finish, and must come before the close.
    sane_cancel(handle);
    sane_close(handle);
    return pages.empty() ? FALSE : TRUE;
}

std::unique_ptr<ScannerService> CreateSaneScannerService()
{
    return std::make_unique<SaneScannerService>();
}
