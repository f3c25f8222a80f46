/*
 * Chooses the pages for one context key and builds them afresh on each call; the raw pointers come
 * from new and nothing here keeps or deletes them, so their lifetime is the caller's business.
 */
#include "src/frame/ContextPages.h"

#include "src/frame/ContextBar.h"
#include "src/frame/CreateShareContextDlg.h"
#include "src/frame/EditContextDlgs.h"
#include "src/frame/SearchContextDlgs.h"

std::vector<ContextDlg*> MakeContextPages(ContextBar* owner, int key)
{
    switch (key) {
    case ContextBar::FixPages:
        return {new FixPhotoContextDlg(owner), new RotateFlipContextDlg(owner), new RevertContextDlg(owner)};
    case ContextBar::CreatePages:
        return {new PrintContextDlg(owner),  new DiscContextDlg(owner),     new SlideShowContextDlg(owner),
                new FlashSlideShowContextDlg(owner), new EmailContextDlg(owner), new DesktopContextDlg(owner),
                new VistapanContextDlg(owner), new XmlContextDlg(owner),   new UploadContextDlg(owner)};
    case ContextBar::SearchPages:
        return {new MediaTypeContextDlg(owner), new RatingsContextDlg(owner), new HistoryContextDlg(owner),
                new TextSearchContextDlg(owner), new OtherContextDlg(owner)};
    // A key without a case gives an empty list, not an error.
    default: return {};
    }
}
