// Command-line parsing, the profile over the registry store, the recent-file list and the start
// of the application over QApplication.
#include "platform/uihost/host/Application.h"

#include <QApplication>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/ErrorLog.h"
#include "platform/core/PrivateFolder.h"
#include "platform/registry/WinReg.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/QtIcons.h"

namespace {

// The vector is deliberately not deleted, so it outlives the destructors of static objects,
// whatever order they run in.
std::vector<std::string>& Arguments()
{
    static auto* arguments = new std::vector<std::string>;
    return *arguments;
}

constexpr UINT kMaxProfileValue = 1u << 20; // larger profile values are not the program's

// Each switch and the shell command it stands for.
struct ShellSwitch {
    const char16_t* name;
    int command;
};
// Names are compared whole and without regard to case, so "PT" selects FilePrintTo and is not
// mistaken for "p".
constexpr ShellSwitch kSwitches[] = {
    {u"pt", CCommandLineInfo::FilePrintTo},         {u"p", CCommandLineInfo::FilePrint},
    {u"dde", CCommandLineInfo::FileDDE},            {u"register", CCommandLineInfo::AppRegister},
    {u"regserver", CCommandLineInfo::AppRegister},  {u"unregister", CCommandLineInfo::AppUnregister},
    {u"unregserver", CCommandLineInfo::AppUnregister},
};

// An open key of a profile section, closed when it goes.
class SectionKey {
public:
    // Opens for reading, or with `write` for changes, making the key when `create`.
    SectionKey(const CWinApp& app, LPCTSTR section, bool create, bool write = false)
    {
        // Without a registry key the handle stays null, which the callers take as "no such value"
        // when reading and as failure when writing.
        if (app.m_strRegistryKey.IsEmpty() || section == nullptr)
            return;
        // With key "Vendor", profile "Editor" and section "Settings" this gives
        // Software\Vendor\Editor\Settings. An empty section stops at Editor, the parent that
        // WriteProfileString needs to remove a section.
        CString path = u"Software\\";
        path += app.m_strRegistryKey;
        path += u"\\";
        path += app.m_strProfileName;
        if (*section != 0) {
            path += u"\\";
            path += section;
        }
        // Only writing makes a key; a lookup opens an existing one, so reading a missing section
        // leaves the registry unchanged.
        if (create)
            RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        else
            RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, write ? KEY_ALL_ACCESS : KEY_READ, &m_key);
    }
    ~SectionKey()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    SectionKey(const SectionKey&) = delete;
    SectionKey& operator=(const SectionKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// A value of the wanted type, or nothing.
bool ReadValue(const CWinApp& app, LPCTSTR section, LPCTSTR entry, DWORD wantedType, std::vector<BYTE>& data)
{
    // The first query asks for type and size alone, so a value of another type or above the limit
    // is turned down before memory is taken for it.
    SectionKey key(app, section, false);
    DWORD type = 0;
    DWORD size = 0;
    if (key.Get() == nullptr || RegQueryValueEx(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != wantedType || size > kMaxProfileValue)
        return false;
    data.assign(size, 0);
    // An empty value of the right type counts as found: GetProfileString then returns an empty
    // text, not its default, while GetProfileBinary reports failure.
    if (size == 0)
        return true;
    // The type is checked again because the value may change between the two queries. The comma
    // expression trims the buffer to the size the second query reported and yields true.
    return RegQueryValueEx(key.Get(), entry, nullptr, &type, data.data(), &size) == ERROR_SUCCESS && type == wantedType &&
           (data.resize(size), true);
}

BOOL WriteValue(const CWinApp& app, LPCTSTR section, LPCTSTR entry, DWORD type, const BYTE* data, DWORD size)
{
    SectionKey key(app, section, true);
    if (key.Get() == nullptr || entry == nullptr)
        return FALSE;
    return RegSetValueEx(key.Get(), entry, 0, type, data, size) == ERROR_SUCCESS ? TRUE : FALSE;
}

} // namespace

void CCommandLineInfo::ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param(pszParam != nullptr ? pszParam : u"");
    if (bFlag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    const CString param = CString::FromUtf8(pszParam != nullptr ? pszParam : "");
    ParseParam(static_cast<LPCTSTR>(param), bFlag, bLast);
}

void CCommandLineInfo::ParseParamFlag(const CString& flag)
{
    for (const ShellSwitch& shellSwitch : kSwitches)
        if (flag.CompareNoCase(shellSwitch.name) == 0) {
            // FileDDE replaces only FileNew or FileOpen, while the other commands replace whatever
            // was set: both "-p -dde" and "-dde -p" end as FilePrint.
            if (m_nShellCommand == FileNew || m_nShellCommand == FileOpen || shellSwitch.command != FileDDE)
                m_nShellCommand = shellSwitch.command;
            if (shellSwitch.command == FileDDE)
                m_bShowSplash = FALSE;
            return;
        }
    if (flag.CompareNoCase(u"registerperuser") == 0) {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    } else if (flag.CompareNoCase(u"unregisterperuser") == 0) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    } else if (flag.CompareNoCase(u"embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (flag.CompareNoCase(u"automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    } else if (m_strUnknownFlag.IsEmpty()) {
        // Only the first unknown switch is kept; later ones are dropped.
        m_strUnknownFlag = flag;
    }
}

// Plain arguments fill the slots in order: file, then printer, driver and port, but these three
// only once "pt" has been seen. "-pt a.txt Laser" sets the printer, whereas in "a.txt Laser -pt"
// the word Laser is dropped. An empty argument leaves its slot open for the next one.
void CCommandLineInfo::ParseParamNotFlag(const CString& param)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = param;
}

// The change to FileOpen waits for the last argument, when the switches are known, so a file given
// with a print switch stays a print command.
void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void AfxSetCommandLine(int argc, char** argv)
{
    Arguments().clear();
    // A null entry is kept as an empty string so that the positions still match argv.
    for (int i = 0; argv != nullptr && i < argc; ++i)
        Arguments().emplace_back(argv[i] != nullptr ? argv[i] : "");
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<std::string>& arguments = Arguments();
    // Index 0 is the program's own name. With no further arguments ParseParam is not called, and
    // rCmdInfo keeps the values it came with.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "-x" is a switch; "/x" only when no further "/" follows, since "/home/..." is a path.
        const bool flag = argument.size() > 1 &&
                          (argument[0] == '-' || (argument[0] == '/' && argument.find('/', 1) == std::string::npos));
        // One leading character is removed, so "--x" arrives as the switch "-x". A lone "-" is too
        // short to be a switch and is passed whole as a plain argument.
        const char* text = flag ? argument.c_str() + 1 : argument.c_str();
        rCmdInfo.ParseParam(text, flag ? TRUE : FALSE, i + 1 == arguments.size() ? TRUE : FALSE);
    }
}

// Must run before the profile is used, since SectionKey opens nothing while the registry key is
// empty. The profile name falls back to the application name, which AfxWinMain fills in before
// InitInstance.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : u"";
    if (m_strProfileName.IsEmpty())
        m_strProfileName = m_strAppName;
}

// A value that is not exactly four bytes gives the default. Negative numbers survive the round
// trip: -1 is stored as 0xFFFFFFFF and becomes -1 again when the caller converts the result to
// int.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    std::vector<BYTE> data;
    DWORD value = 0;
    if (!ReadValue(*this, lpszSection, lpszEntry, REG_DWORD, data) || data.size() != sizeof(value))
        return static_cast<UINT>(nDefault);
    std::copy(data.begin(), data.end(), reinterpret_cast<BYTE*>(&value));
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    std::vector<BYTE> data;
    if (!ReadValue(*this, lpszSection, lpszEntry, REG_SZ, data))
        return CString(lpszDefault != nullptr ? lpszDefault : u"");
    // Whole characters are copied, then the text is cut at the first null: 6 bytes holding "ab"
    // and its terminator make 3 units, cut to 2. A value stored without a terminator also works,
    // because the string supplies its own.
    std::u16string text(data.size() / sizeof(char16_t), u'\0');
    std::copy_n(data.begin(), text.size() * sizeof(char16_t), reinterpret_cast<BYTE*>(text.data()));
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return CString(text.c_str());
}

// On success the caller owns the array and frees it with delete[]. Once both pointers are
// accepted, the outputs are cleared, so a failure leaves null and 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    std::vector<BYTE> data;
    if (!ReadValue(*this, lpszSection, lpszEntry, REG_BINARY, data) || data.empty())
        return FALSE;
    *ppData = new BYTE[data.size()];
    std::copy(data.begin(), data.end(), *ppData);
    *pBytes = static_cast<UINT>(data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    const auto value = static_cast<DWORD>(nValue);
    return WriteValue(*this, lpszSection, lpszEntry, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszEntry == nullptr) { // a null entry removes the whole section
        if (m_strRegistryKey.IsEmpty() || lpszSection == nullptr)
            return FALSE;
        // Opened for changes but not created, so removing a section from a profile that does not
        // exist returns FALSE and leaves no new key behind.
        SectionKey parent(*this, u"", false, true);
        return parent.Get() != nullptr && RegDeleteTree(parent.Get(), lpszSection) == ERROR_SUCCESS ? TRUE : FALSE;
    }
    // A null value removes the entry, which WriteList relies on to clear unused slots; an empty
    // string is stored as a value.
    if (lpszValue == nullptr) {
        SectionKey key(*this, lpszSection, false, true);
        return key.Get() != nullptr && RegDeleteValue(key.Get(), lpszEntry) == ERROR_SUCCESS ? TRUE : FALSE;
    }
    // The size counts the terminator: "abc" takes 4 characters, 8 bytes.
    const auto bytes = static_cast<DWORD>((std::char_traits<char16_t>::length(lpszValue) + 1) * sizeof(char16_t));
    return WriteValue(*this, lpszSection, lpszEntry, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), bytes);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (pData == nullptr && nBytes != 0)
        return FALSE;
    return WriteValue(*this, lpszSection, lpszEntry, REG_BINARY, pData, nBytes);
}

// Reads the list at once, so SetRegistryKey has to come first. The length is capped at 16, and 0
// turns the list off.
void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_shared<CRecentFileList>(0, u"Recent File List", u"File%d",
                                                          static_cast<int>(std::min(nMaxMRU, 16u)));
    m_pRecentFileList->ReadList();
    // The hook stays installed when a later call with 0 drops the list, hence the test inside it.
    s_addToRecentFileList = [](CWinApp& app, LPCTSTR path) {
        if (app.m_pRecentFileList)
            app.m_pRecentFileList->Add(path);
    };
}


// The array always holds m_nSize names, with empty strings for unused slots; the other methods
// index it on that basis. A negative size becomes 0.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat),
      m_nSize(std::max(nSize, 0)), m_arrNames(static_cast<size_t>(std::max(nSize, 0)))
{
}

CString CRecentFileList::operator[](int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return CString();
    return m_arrNames[static_cast<size_t>(nIndex)];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == nullptr || *lpszPathName == 0 || m_nSize == 0)
        return;
    // Copied before the array changes, since the argument may point into one of the entries about
    // to move.
    const CString path(lpszPathName);
    // Paths are compared exactly: names are case-sensitive here.
    auto found = std::find(m_arrNames.begin(), m_arrNames.end(), path);
    if (found == m_arrNames.end())
        found = m_arrNames.end() - 1;
    // Moves the found slot to the front and shifts those before it down by one. With a, b, c,
    // adding c gives c, a, b; adding d reuses the last slot and gives d, a, b.
    std::rotate(m_arrNames.begin(), found, found + 1);
    m_arrNames.front() = path;
    WriteList();
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    // Restores the fixed length after the erase: removing index 0 from a, b, c leaves b, c and an
    // empty slot.
    m_arrNames.emplace_back();
    WriteList();
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        // Entries are numbered from 1, so slot 0 is "File1" with the format "File%d". WriteList
        // must use the same numbering.
        entry.Format(m_strEntryFormat, i + 1);
        m_arrNames[static_cast<size_t>(i)] = app->GetProfileString(m_strSectionName, entry, u"");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        const CString& name = m_arrNames[static_cast<size_t>(i)];
        // An empty slot is passed as null, which deletes its value; otherwise a removed path would
        // come back at the next ReadList.
        app->WriteProfileString(m_strSectionName, entry, name.IsEmpty() ? nullptr : static_cast<LPCTSTR>(name));
    }
}

int AfxWinMain(int argc, char** argv)
{
    // Saved before QApplication is made, because its constructor takes the options it recognises
    // out of argc and argv.
    AfxSetCommandLine(argc, argv);
    // The toolkit and the single-instance guard keep their sockets there; without a private one
    // a later start on this display cannot hand over to this one, but the program still runs.
    if (CString problem; !UsePrivateRuntimeFolder(&problem))
        LogErrorMessage(u"No private folder for the program's sockets: " + problem +
                        u". A second start on this display will not find this one.");
    QApplication application(argc, argv);
    InstallQtHost();
    int result = -1;
    if (CWinApp* app = AfxGetApp()) {
        // Has to precede InitInstance, where SetRegistryKey may copy the name into the profile
        // path.
        if (app->m_strAppName.IsEmpty())
            app->m_strAppName = AfxGetAppName();
        if (app->InitInstance()) {
            if (app->m_pMainWnd != nullptr)
                ShowProgramIcon(app->m_pMainWnd->m_hWnd);
            result = app->Run();
        } else {
            // When InitInstance returns FALSE, Run is skipped: a main window already made is
            // destroyed, and ExitInstance supplies the exit code.
            if (app->m_pMainWnd != nullptr)
                app->m_pMainWnd->DestroyWindow();
            result = app->ExitInstance();
        }
    }
    // The host is removed while the QApplication object still exists; that object goes only when
    // this function returns.
    RemoveQtHost();
    return result;
}
