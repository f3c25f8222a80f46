#pragma once
// SlideShowMovieBurnAction: a slideshow disc designed and written. The slideshows' members are
// prepared (the ones the render engine cannot read as they are become copies it can), the disc
// designer runs over the slideshows, and what the user saved becomes one undo step: a new disc
// slideshow item carrying its members' tags, or the edited item's update, with the slideshows
// whose chapter title, poster frame or progress changed.
#include "outside/kernel/RefCount.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShowPreparedAction.h"

#include <functional>

class BurnInfo;
class BurnSlideShowItem;
class BurnSlideShowUI;
class CmdItemLock;
class CmdSession;
class CWnd;

class SlideShowMovieBurnAction : public SlideShowPreparedAction, public BurnSlideShowUISlideConverterCallback {
public:
    // Runs the designer in place of its own modal window (tests); its answer is the result flags.
    using DesignerRunner = std::function<int(BurnSlideShowUI& disc, CWnd* parent, const BurnInfo& info)>;
    static void SetDesignerRunner(DesignerRunner runner);

    // edited is null for a new disc. members: every member of the slideshows, each once; the
    // slideshows and the two candidate lists go to the designer as they are. Holds read locks on
    // the slideshows (and the edited item) until the action goes.
    SlideShowMovieBurnAction(BurnSlideShowItem* edited, const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                             const CPtrArray& slideShows, const CPtrArray& displayedEligible,
                             const CPtrArray& allEligible, BOOL create, int burnValue);
    ~SlideShowMovieBurnAction() override;

    // On the worker: the slides' files.
    void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    BOOL Output() override;

private:
    // The designer's saved result as commands of the session; FALSE when nothing is to be recorded.
    void RecordChapters(BurnSlideShowUI& disc, CmdSession& session) const;
    void RecordDisc(BurnSlideShowUI& disc, int result, CmdSession& session) const;

    Kernel::CPtr<BurnSlideShowItem> m_edited;
    CmdItemLock* m_lock = nullptr;
    BOOL m_create;
    int m_burnValue;
    CPtrArray m_slideShows;
    CPtrArray m_displayedEligible;
    CPtrArray m_allEligible;
    Kernel::CPtr<BurnSlideShowUISlideConverter> m_converter;
};
