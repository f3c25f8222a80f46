#pragma once
// A page of the shipped design library as the design wizard will build it: the picture
// background "Linen" and the "Calendar Grid" layout's title, with the "Gentle" effect theme's
// drop shadow, for the tests, the benchmarks and the screenshots that draw one. Needs an open,
// prepared XmlDesignWizard.
#include "outside/burn/XmlObjectCollection.h"
#include "outside/raster/LayerEffects.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/render/XmlDesignBackgroundDrawObject.h"
#include "src/design/render/XmlDesignTextDrawObject.h"
#include "src/design/wizard/XmlDesignWizard.h"

#include <cmath>

namespace TestSupport {

struct DesignSamplePage {
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background;
    Kernel::CPtr<XmlDesignTitleDrawObject> title;
    CSize size;

    // False when the library lacks one of them.
    bool Build(XmlDesignWizard& wizard, const CString& titleText, const CString& backgroundName = u"Linen")
    {
        auto* layout = dynamic_cast<XmlDesignLayout*>(wizard.GetLayoutsDir()->GetObjectFromName(u"Calendar Grid"));
        XmlObject* library = wizard.GetBackgroundsDir()->GetObjectFromName(backgroundName);
        auto* theme = dynamic_cast<XmlObjectCollection*>(wizard.GetEffectThemesDir()->GetObjectFromName(u"Gentle"));
        if (!layout || !layout->GetTitle() || !library || !theme)
            return false;
        size = layout->GetUnitsSize(72000);
        background = new XmlDesignBackgroundDrawObject(layout->GetDpi());
        background->AssignFrom(*library);
        title = new XmlDesignTitleDrawObject(layout->GetDpi());
        title->AssignFrom(*layout->GetTitle());
        title->SetText(titleText);
        CStringArray names;
        for (int i = 0; i < theme->GetNumObjects(); ++i)
            names.Add(theme->GetObjectFromIndex(i)->GetName());
        CLayerEffects effects;
        wizard.ApplyEffectNames(effects, names);
        title->SetLayerEffects(effects);
        return true;
    }
    XmlDesignRenderer::DrawObjects Objects() const { return {background.GetPtr(), title.GetPtr()}; }
    // The whole page at the resolution, never cancelled unless an event is given.
    XmlDesignRendererInfo Info(int dpi, HANDLE cancel = nullptr, int resampleMode = 2) const
    {
        const CRect device(0, 0, static_cast<int>(std::lround(size.cx * dpi / 72000.0)),
                           static_cast<int>(std::lround(size.cy * dpi / 72000.0)));
        XmlDesignRendererInfo info(size, device, CRect(0, 0, size.cx, size.cy), resampleMode, 0, 3, 72000, 0, cancel);
        info.SetCropToContent(0);
        return info;
    }
};

} // namespace TestSupport
