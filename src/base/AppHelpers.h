#pragma once
// Small services the whole program uses: its file version, the system version index, the
// user's date order, date conversions and limits, the thread test, button kinds, COM scopes
// and the copyable string array.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/OleDateTime.h"
#include "src/base/NewGuid.h"

class CWnd;

// The "FileVersion" of the program's own version resource; empty when there is none.
CString GetFileVersionString();

// The running system's version, classified once into the index of the version table.
class OsVersionInfo {
public:
    static OsVersionInfo& Instance();
    OsVersionInfo(DWORD majorVersion, DWORD minorVersion, DWORD platformId);

    // 1 to 8 for the systems of the table, 9 for any other (computed again on each call).
    int GetVersionIndex();
    DWORD GetMajorVersion() const { return m_major; }
    DWORD GetMinorVersion() const { return m_minor; }

private:
    DWORD m_major;
    DWORD m_minor;
    DWORD m_platformId;
    int m_versionIndex = 0;
};

// The order (0 day, 1 month, 2 year) in which a short-date pattern shows its parts; the
// default 0, 1, 2 unless the pattern gives exactly three.
struct DateOrder {
    int order[3] = {0, 1, 2};
};
DateOrder ReadDateOrder(const CString& shortDatePattern);

// Local wall-clock time from UTC and back, with the time zone rules of that date; the date
// unchanged when it cannot be converted.
COleDateTime UtcToLocal(const COleDateTime& time);
COleDateTime LocalToUtc(const COleDateTime& time);
// The dates the program accepts, 1970-01-01 00:00:00 to 9999-12-31 23:59:59; its date pickers and
// year fields take them as their range.
void AppDateLimits(COleDateTime& earliest, COleDateTime& latest);
// Keeps an item date inside those limits.
void ClampDate(COleDateTime& time);

// Whether the caller runs on the application's user-interface thread.
BOOL IsMainThread();
// Whether the main window exists and is disabled (a modal dialog is up); without an argument,
// the running application's main window.
BOOL IsMainFrameDisabled(const CWnd* mainWindow);
BOOL IsMainFrameDisabled();

// Makes a dialog's button a button of that kind (4 radio button, 9 automatic radio button).
void SetButtonKind(CWnd* dialog, int controlId, DWORD kind);

// Keeps the apartment of a thread or dialog that uses COM objects; nothing to set up here.
class CoInit {
public:
    CoInit() = default;
    virtual ~CoInit() = default;
    CoInit(const CoInit&) = delete;
    CoInit& operator=(const CoInit&) = delete;
};

// A string array that can be copied, as lists of path lists hold it.
class StringArray : public CStringArray {
public:
    StringArray() = default;
    StringArray(const CStringArray& other) { Assign(other); }
    StringArray(const StringArray& other) : CStringArray() { Assign(other); }
    StringArray& operator=(const StringArray& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~StringArray() = default;
    virtual void Assign(const CStringArray& other)
    {
        if (&other == this)
            return;
        RemoveAll();
        Append(other);
    }
};

// Opens "help file::/topic>window" the program's way (LumivaultApp::ShowHelpTopic, installed at
// start); without one installed nothing opens.
using HelpTopicShower = void (*)(const CString& text);
void SetHelpTopicShower(HelpTopicShower shower);
void ShowHelpTopicText(const CString& text);
