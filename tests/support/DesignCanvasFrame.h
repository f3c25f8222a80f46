#pragma once
// An open photo album design shown in its canvas, without the wizard dialog: the design with a
// few real album photos, a parent window and the canvas inside it at a chosen size. Hints the
// design's commands send reach the canvas as the wizard's command target hands them on. For the
// tests, the benchmarks and the screenshots of the canvas; the design library must be the
// registry's (the shipped one or a copy).
#include "platform/ui/Wnd.h"
#include "src/design/DesignHints.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWizardWnd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/RecordingHintFrame.h"
#include "tests/support/TestFolder.h"

#include <memory>
#include <vector>

namespace TestSupport {

struct DesignCanvasHint : RecordedHint {
    XmlDesignPage* page = nullptr;
};

class DesignCanvasFrame : public RecordingHintFrame<DesignCanvasHint> {
public:
    // Photos from the fixture folder, each an album item the design may use.
    explicit DesignCanvasFrame(const std::vector<const char*>& photoFiles = {"Bloated-Hero.jpg", "Bush-dog.jpg",
                                                                            "DSCN0614_small.jpg"})
    {
        CPtrArray chosen;
        for (const char* name : photoFiles) {
            photos.emplace_back(new AlbumItem);
            photos.back()->CreateStatus()->SetPath(CString::FromUtf8((FixturePhotos() / name).string()));
            chosen.Add(photos.back().GetPtr());
        }
        wizard = std::make_unique<XmlDesignWizard>(u"Album", DesignKindPhotoAlbum, chosen, CPtrArray(), CPtrArray());
        prepared = wizard->Prepare() != FALSE;
        document.SetHintFrame(this);
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Design", WS_POPUP | WS_VISIBLE, 0, 0, 1700, 1100, nullptr,
                        nullptr);
    }
    ~DesignCanvasFrame() override
    {
        canvas.reset();
        parent.DestroyWindow();
        document.SetHintFrame(nullptr);
    }

    // A page of the layout appended, with the photos given (index into photos, -1 empty).
    XmlDesignWizardPage* AddPage(const CString& layout, const std::vector<int>& photoIndices = {},
                                 const CString& title = u"Summer")
    {
        Kernel::CPtr<XmlDesignWizardPage> page(new XmlDesignWizardPage);
        page->SetLayout(layout);
        page->SetBackground(u"Linen");
        page->SetTitleText(title);
        page->SetTitleFont(u"DejaVu Serif");
        for (int i = 0; i < static_cast<int>(photoIndices.size()); ++i)
            page->SetPhotoItemID(i, photoIndices[i] >= 0 ? photos[photoIndices[i]]->GetID() : GUID_NULL);
        wizard->AppendPage(page.GetPtr());
        if (!wizard->GetActivePage())
            wizard->SetActivePage(page.GetPtr());
        return page.GetPtr();
    }

    // The canvas as the design's child window of that client size, its rendering done at once.
    XmlDesignWizardWnd* Show(CSize client, bool synchronous = true)
    {
        canvas = std::make_unique<XmlDesignWizardWnd>();
        canvas->SetAsyncPhotoLoading(synchronous ? 0 : 1);
        canvas->Create(AfxRegisterWndClass(0), u"Canvas", WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), client), &parent,
                       340);
        Render(synchronous);
        return canvas.get();
    }
    void Render(bool synchronous = true)
    {
        canvas->RequestRender(synchronous ? 0 : 1);
        PumpMessages();
    }
    // Paints the whole canvas into its back buffer now.
    LtUserMemBitmap* Paint()
    {
        canvas->Invalidate(FALSE);
        canvas->UpdateWindow();
        return canvas->GetBackBuffer();
    }

    void OnBroadcast(UINT sender, Hint* hint) override
    {
        RecordingHintFrame<DesignCanvasHint>::OnBroadcast(sender, hint);
        if (canvas && forwardHints)
            canvas->OnDesignHint(hint);
    }

    LumivaultDoc document;
    std::vector<Kernel::CPtr<AlbumItem>> photos;
    std::unique_ptr<XmlDesignWizard> wizard;
    bool prepared = false;
    bool forwardHints = true;
    CWnd parent;
    std::unique_ptr<XmlDesignWizardWnd> canvas;

protected:
    void Detail(Hint& hint, DesignCanvasHint& sent) override
    {
        if (auto* page = dynamic_cast<XmlDesignWizardPageHint*>(&hint))
            sent.page = page->GetPage();
    }
};

} // namespace TestSupport
