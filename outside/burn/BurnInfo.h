#pragma once
// The description of a disc project: its disc format (DocSize), the end of its timeline, its
// preferences and its chapter points.
//
// The disc formats: 1-4 are NTSC (29.97 frames a second), 5-8 PAL (25 frames a second); the odd
// ones are video CDs in MPEG-1, the even ones DVDs in MPEG-2; 3, 4, 7 and 8 are their wide-screen
// forms (16:9 shown on the same frame). A video CD is always shown at 4:3, its wide forms too: the
// video CD has no wide-screen picture.
//   1 NTSC VCD 352 × 240   2 NTSC DVD 720 × 480   3 NTSC VCD wide 352 × 240   4 NTSC DVD wide 720 × 480
//   5 PAL VCD 352 × 288    6 PAL DVD 720 × 576    7 PAL VCD wide 352 × 288    8 PAL DVD wide 720 × 576
#include "outside/av/TPos.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <vector>

class DocSize {
public:
    enum Type { NtscVcd = 1, NtscDvd, NtscVcdWide, NtscDvdWide, PalVcd, PalDvd, PalVcdWide, PalDvdWide };
    static constexpr int kFirst = NtscVcd;
    static constexpr int kLast = PalDvdWide;

    static bool IsValid(int type) { return type >= kFirst && type <= kLast; }
    // The frame in pixels; 0 × 0 for a number that is no format.
    static CSize GetDim(int type);
    static bool IsDvd(int type) { return IsValid(type) && type % 2 == 0; }
    static bool IsPal(int type) { return type >= PalVcd && type <= kLast; }
    static bool IsWide(int type) { return IsValid(type) && ((type - 1) % 4) >= 2; }
    // The shape of the whole frame on the screen: 16 × 9 for a wide DVD, 4 × 3 for the others; 0 × 0
    // for a number that is no format.
    static CSize GetDisplayAspect(int type);
    // The width of one of the frame's pixels on the screen over its height, so that the frame fills
    // its display aspect (16/15 on a PAL DVD of 4:3, 8/9 on an NTSC one); 1 for no format.
    static double GetPixelAspect(int type);
};

// One chapter of the disc: where it begins in the timeline, its title, where its poster
// frame lies (relative to the chapter) and how its menu shows progress.
class ChapterPoint : public Kernel::CRefCount {
public:
    ChapterPoint(const OrvelAV::CTPos& position, const OrvelAV::CTPos& secondPosition, const CString& text,
                 const OrvelAV::CTPos& posterFrame, int progress);
    const OrvelAV::CTPos& GetPosition() const { return m_position; }
    const OrvelAV::CTPos& GetSecondPosition() const { return m_secondPosition; }
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    const OrvelAV::CTPos& GetPosterFramePosition() const { return m_posterFrame; }
    int GetProgress() const { return m_progress; }

private:
    OrvelAV::CTPos m_position;
    OrvelAV::CTPos m_secondPosition;
    CString m_text;
    OrvelAV::CTPos m_posterFrame;
    int m_progress;
};

using ChapterPointList = std::vector<Kernel::CPtr<ChapterPoint>>;

class BurnPrefs {
public:
    // The shortest chapter, in milliseconds.
    void SetMinChapterLength(LONGLONG milliseconds) { m_minChapterLength = milliseconds; }
    LONGLONG GetMinChapterLength() const { return m_minChapterLength; }

private:
    LONGLONG m_minChapterLength = 0;
};

class BurnInfo {
public:
    // What the designer offers (bits): 1 write a disc, 2 write an image, 4 write a disc from an image.
    enum Functionality { WriteDisc = 1, WriteImage = 2, WriteFromImage = 4, AllFunctionality = 7 };

    int GetDocSize() const { return m_docSize; }
    void SetDocSize(int type) { m_docSize = type; }
    void SetEndTime(const OrvelAV::CTPos& end) { m_endTime = end; }
    const OrvelAV::CTPos& GetEndTime() const { return m_endTime; }
    BurnPrefs& GetPrefs() { return m_prefs; }
    const BurnPrefs& GetPrefs() const { return m_prefs; }
    void SetChapterPoints(const ChapterPointList& points) { m_chapters = points; }
    const ChapterPointList& GetChapterPoints() const { return m_chapters; }
    int GetAvailableFunctionality() const { return m_functionality; }
    void SetAvailableFunctionality(int bits) { m_functionality = bits; }
    // The saved project: its content (the chapters with their titles) and its disc settings, as
    // the disc slideshow item keeps them; empty for a new project.
    const CString& GetContentXml() const { return m_contentXml; }
    void SetContentXml(const CString& xml) { m_contentXml = xml; }
    const CString& GetBurnInfoXml() const { return m_burnInfoXml; }
    void SetBurnInfoXml(const CString& xml) { m_burnInfoXml = xml; }

private:
    int m_docSize = DocSize::PalVcd;
    int m_functionality = AllFunctionality;
    CString m_contentXml;
    CString m_burnInfoXml;
    OrvelAV::CTPos m_endTime;
    BurnPrefs m_prefs;
    ChapterPointList m_chapters;
};
