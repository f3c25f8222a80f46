#pragma once
// What the swatch tests share: an album document, a parent window standing for the dialog that
// hosts a swatch and counts the swatch's requests to refresh its buttons, a swatch of a mode
// over it, and album items made in the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/LumivaultView.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/views/PhotowellFixture.h"

namespace SwatchTests {

using PhotowellTests::AlbumItemPtr;
using PhotowellTests::MakeAlbumItem;

// The dialog around a swatch.
class TestDialog : public CWnd, public SwatchButtonsOwner {
public:
    void RefreshSwatchButtons() override { ++refreshes; }
    int refreshes = 0;
};

inline void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

class SwatchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dialog.CreateEx(0, AfxRegisterWndClass(0), u"Dialog", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                      600, 500, nullptr, nullptr));
    }
    void TearDown() override
    {
        DestroySwatch();
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        Pump();
    }

    // A plain swatch of the mode, or the swatch given, 400 x 300 at (10, 10) of the dialog.
    template <class Swatch = PhotowellSwatch>
    Swatch* Create(int modeId = 512)
    {
        auto* swatch = new Swatch;
        if constexpr (std::is_same_v<Swatch, PhotowellSwatch>)
            swatch->CreateWithMode(&m_dialog, CRect(10, 10, 410, 310), modeId);
        else
            swatch->CreateSwatch(&m_dialog, CRect(10, 10, 410, 310));
        m_swatch = swatch;
        Pump();
        return swatch;
    }
    // The owner's way to end a swatch with a window: the frame frees itself.
    void DestroySwatch()
    {
        if (m_swatch != nullptr && m_swatch->GetSafeHwnd() != nullptr)
            m_swatch->DestroyWindow();
        m_swatch = nullptr;
        Pump();
    }
    // count items, taken on days that run backwards, so that any sort would turn them round.
    void MakeItems(int count)
    {
        for (int i = 0; i < count; ++i)
            m_items.push_back(MakeAlbumItem(i, COleDateTime(2009, 5, 28 - i, 12, 0, 0)));
    }
    AlbumItemArray Items(const std::vector<int>& indices) const
    {
        AlbumItemArray out;
        for (int index : indices)
            out.Add(m_items[static_cast<size_t>(index)].get());
        return out;
    }
    // The album items the swatch's mode shows, in display order, as indices into m_items.
    std::vector<int> Shown() const
    {
        std::vector<int> out;
        PhotowellMode* mode = m_swatch->GetPhotowellMode();
        for (int i = 0; mode != nullptr && i < mode->GetItemCount(); ++i)
            for (size_t j = 0; j < m_items.size(); ++j)
                if (mode->GetItem(i)->GetAlbumItem() == m_items[j].get())
                    out.push_back(static_cast<int>(j));
        return out;
    }

    const bool m_qt = TestSupport::UseQtHost();
    LumivaultDoc m_document;
    TestDialog m_dialog;
    PhotowellSwatch* m_swatch = nullptr;
    std::vector<AlbumItemPtr> m_items;
};

} // namespace SwatchTests
