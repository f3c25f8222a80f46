#pragma once
// PhotowellStandIn: answers the status navigator's commands as the photowell's command target
// does, over a row of `count` items with one selected, and hands each command it receives to
// `record` ("<id>", or "603 code <code> at <position>" for a slider move).
#include <algorithm>
#include <functional>
#include <string>

#include "src/frame/StatusNavigator.h"

class PhotowellStandIn : public OUICmdTarget {
public:
    StatusNavigator* navigator = nullptr;
    int count = 5;
    int selected = 0; // -1: nothing selected
    BOOL fullScreen = TRUE;
    std::function<void(const std::string&)> record;

    void Answer()
    {
        navigator->UpdateZoomControls(count);
        navigator->UpdateSelectionControls(count, count > 0 && selected == 0, count > 0 && selected == count - 1);
        navigator->UpdateFullScreenControl(fullScreen);
    }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (pHandlerInfo != nullptr || nCode != 0)
            return FALSE;
        CSliderCtrl* slider = navigator->GetSlider();
        if (nID == StatusNavigator::SliderId && pExtra != nullptr) {
            const auto* scroll = static_cast<const StatusNavigatorScroll*>(pExtra);
            Record("603 code " + std::to_string(scroll->code) + " at " + std::to_string(slider->GetPos()));
            Answer();
            return TRUE;
        }
        Record(std::to_string(nID));
        switch (nID) {
        case StatusNavigator::ZoomOutId: slider->SetPos(slider->GetPos() - 1); break;
        case StatusNavigator::ZoomInId: slider->SetPos(slider->GetPos() + 1); break;
        case StatusNavigator::SelectionHomeId: selected = 0; break;
        case StatusNavigator::SelectionPreviousId: selected = std::max(selected - 1, 0); break;
        case StatusNavigator::SelectionNextId: selected = std::min(selected + 1, count - 1); break;
        case StatusNavigator::SelectionEndId: selected = count - 1; break;
        default: break;
        }
        Answer();
        return TRUE;
    }

private:
    void Record(const std::string& line)
    {
        if (record)
            record(line);
    }
};
