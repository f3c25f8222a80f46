/*
 * Gathers small helpers for dates, threads, windows and buttons around two pieces of process-wide
 * state: the system version object, built on first use, and the help topic callback, which one
 * function installs and another runs. Both date conversions share one routine that takes the
 * direction as a function pointer, and clamping reads its limits from the same function callers
 * can ask for them. The thread test and the main window test without an argument start from the
 * application object and answer FALSE while there is none.
 */
#include "src/base/AppHelpers.h"

#include <atomic>

#include "platform/core/Threads.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <algorithm>

namespace {

struct VersionRow {
    DWORD major;
    DWORD minor;
    DWORD platformId;
};

// Indexes 1 to 8: 95, 98, Me, NT 3.51, NT 4.0, 2000, XP, Vista.
constexpr VersionRow VersionTable[8] = {{4, 0, 1}, {4, 10, 1}, {4, 90, 1}, {3, 51, 2},
                                        {4, 0, 2}, {5, 0, 2},  {5, 1, 2},  {6, 0, 2}};

// The button-type bits of a button's style.
constexpr DWORD ButtonTypeMask = 0x000F;

// Goes through SYSTEMTIME to FILETIME because convert works on FILETIME. If a step fails or the
// result is no valid date, the input comes back unchanged, so a caller cannot tell a failure from
// a zero offset.
COleDateTime ConvertFileTime(const COleDateTime& time, BOOL (*convert)(const FILETIME*, LPFILETIME))
{
    SYSTEMTIME system {};
    FILETIME from {}, to {};
    if (time.GetStatus() != COleDateTime::valid || !time.GetAsSystemTime(system)
        || !SystemTimeToFileTime(&system, &from) || !convert(&from, &to) || !FileTimeToSystemTime(&to, &system))
        return time;
    const COleDateTime converted(system);
    return converted.GetStatus() == COleDateTime::valid ? converted : time;
}

} // namespace

CString GetFileVersionString()
{
    LPCTSTR version = GetResourceVersionValue(nullptr, u"FileVersion");
    return version ? CString(version) : CString();
}

OsVersionInfo& OsVersionInfo::Instance()
{
    // This system is none of the table's: later than all of them.
    static OsVersionInfo instance(10, 0, 2);
    return instance;
}

OsVersionInfo::OsVersionInfo(DWORD majorVersion, DWORD minorVersion, DWORD platformId)
    : m_major(majorVersion), m_minor(minorVersion), m_platformId(platformId)
{
}

int OsVersionInfo::GetVersionIndex()
{
    if (m_versionIndex != 0 && m_versionIndex != 9)
        return m_versionIndex;
    // The index counts from 1 and the table from 0: version 5.1 on platform 2 is found in row 6
    // and gives 7.
    for (int index = 1; index < 9; ++index) {
        const VersionRow& row = VersionTable[index - 1];
        if (row.major == m_major && row.minor == m_minor && row.platformId == m_platformId)
            return m_versionIndex = index;
    }
    return m_versionIndex = 9;
}

DateOrder ReadDateOrder(const CString& shortDatePattern)
{
    DateOrder result;
    CString pattern = shortDatePattern;
    pattern.MakeLower();
    int found[3] = {};
    int count = 0;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char16_t ch = pattern[i];
        const int kind = ch == u'd' ? 0 : ch == u'm' ? 1 : ch == u'y' ? 2 : -1;
        // Separators are skipped and a run of one letter counts once, so "dd.MM.yyyy" gives 0, 1,
        // 2 and "M/d/yyyy" gives 1, 0, 2.
        if (kind < 0 || (count > 0 && found[count - 1] == kind))
            continue;
        if (count == 3)
            return result; // more than three parts: the default stays
        found[count++] = kind;
    }
    if (count == 3)
        std::copy(found, found + 3, result.order);
    return result;
}

COleDateTime UtcToLocal(const COleDateTime& time)
{
    return ConvertFileTime(time, FileTimeToLocalFileTime);
}

COleDateTime LocalToUtc(const COleDateTime& time)
{
    return ConvertFileTime(time, LocalFileTimeToFileTime);
}

void AppDateLimits(COleDateTime& earliest, COleDateTime& latest)
{
    earliest = COleDateTime(1970, 1, 1, 0, 0, 0);
    latest = COleDateTime(9999, 12, 31, 23, 59, 59);
}

void ClampDate(COleDateTime& time)
{
    COleDateTime minimum, maximum;
    AppDateLimits(minimum, maximum);
    if (time < minimum)
        time = minimum;
    else if (time > maximum)
        time = maximum;
}

BOOL IsMainThread()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_nThreadID == GetCurrentThreadId() ? TRUE : FALSE;
}

BOOL IsMainFrameDisabled(const CWnd* mainWindow)
{
    // IsWindow is asked first, so a missing or destroyed window counts as not disabled.
    return mainWindow && ::IsWindow(mainWindow->GetSafeHwnd()) && !mainWindow->IsWindowEnabled() ? TRUE : FALSE;
}

BOOL IsMainFrameDisabled()
{
    CWinApp* app = AfxGetApp();
    return IsMainFrameDisabled(app ? app->m_pMainWnd : nullptr);
}

void SetButtonKind(CWnd* dialog, int controlId, DWORD kind)
{
    CWnd* button = dialog ? dialog->GetDlgItem(controlId) : nullptr;
    if (!button)
        return;
    // The whole type field goes, so a check box turned into a radio button is one.
    button->ModifyStyle(ButtonTypeMask, kind);
}

namespace {

std::atomic<HelpTopicShower> g_helpTopicShower{nullptr};

} // namespace

void SetHelpTopicShower(HelpTopicShower shower)
{
    g_helpTopicShower = shower;
}

void ShowHelpTopicText(const CString& text)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // replaces it in between.
    if (const HelpTopicShower shower = g_helpTopicShower.load())
        shower(text);
}
