#pragma once
// A whole page of a layout of the shipped design library, built the way the design wizard's page
// will build it: its background, its title, one image draw object a layout image item (with the
// album photo given for its placeholder, or none) and one calendar draw object a layout calendar
// for the month. For the tests, the benchmarks and the screenshots that draw real pages. Needs
// an open, prepared XmlDesignWizard.
#include "src/design/render/XmlDesignCalendarDrawObject.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "tests/support/DesignSamplePage.h"

#include <vector>

namespace TestSupport {

struct DesignLayoutPage {
    Kernel::CPtr<XmlDesignBackgroundDrawObject> background;
    Kernel::CPtr<XmlDesignTitleDrawObject> title;
    std::vector<Kernel::CPtr<XmlDesignImageDrawObject>> images;
    Kernel::CPtr<XmlDesignCalendarDrawObject> calendar;
    CSize size;

    // photos[i] goes into placeholder i (GUID_NULL or missing: empty). False when the library
    // lacks the layout or the background.
    bool Build(XmlDesignWizard& wizard, const CString& layoutName, const std::vector<GUID>& photos,
               const COleDateTime& month = COleDateTime(2010, 2, 1, 0, 0, 0), const CString& backgroundName = u"Linen",
               const std::vector<CString>& events = {}, const std::vector<CString>& holidays = {})
    {
        auto* layout = dynamic_cast<XmlDesignLayout*>(wizard.GetLayoutsDir()->GetObjectFromName(layoutName));
        XmlObject* library = wizard.GetBackgroundsDir()->GetObjectFromName(backgroundName);
        if (!layout || !library)
            return false;
        size = layout->GetUnitsSize(72000);
        background = new XmlDesignBackgroundDrawObject(layout->GetDpi());
        background->AssignFrom(*library);
        if (layout->GetTitle()) {
            title = new XmlDesignTitleDrawObject(layout->GetDpi());
            title->AssignFrom(*layout->GetTitle());
            title->SetText(month.Format(u"%B"));
        }
        std::size_t placeholder = 0;
        for (int i = 0; i < layout->GetNumImageItems(); ++i) {
            Kernel::CPtr<XmlDesignImageDrawObject> image(new XmlDesignImageDrawObject(1, layout->GetDpi()));
            image->SetFromItem(*layout->GetImageItem(i));
            if (image->GetPhotoPlaceholder() && placeholder < photos.size())
                image->SetPhotoItemID(photos[placeholder++]);
            image->SetPlaceholderPointSize(layout->GetPhotoPlaceholderPtSize());
            image->SetPlaceholderColour(layout->GetPhotoPlaceholderColour());
            image->SetPlaceholderOpacity(layout->GetPhotoPlaceholderOpacity());
            image->SetPlaceholderEffectTheme(layout->GetPhotoPlaceholderEffectTheme());
            images.push_back(image);
        }
        if (layout->GetNumCalendars() > 0)
            calendar = XmlDesignCalendarDrawObject::Create(*layout->GetCalendar(0), layout->GetDpi(), month, events, holidays);
        return true;
    }

    XmlDesignRenderer::DrawObjects Objects() const
    {
        XmlDesignRenderer::DrawObjects objects{background.GetPtr()};
        for (const auto& image : images)
            objects.push_back(image.GetPtr());
        if (calendar)
            objects.push_back(calendar.GetPtr());
        if (title)
            objects.push_back(title.GetPtr());
        return objects;
    }
    // The whole page at the resolution; photos decoded at once unless asynchronous is set.
    XmlDesignRendererInfo Info(int dpi, int photoQuality = 3, int asynchronous = 0) const
    {
        const CRect device(0, 0, static_cast<int>(std::lround(size.cx * dpi / 72000.0)),
                           static_cast<int>(std::lround(size.cy * dpi / 72000.0)));
        XmlDesignRendererInfo info(size, device, CRect(0, 0, size.cx, size.cy), 2, photoQuality, 3, 72000,
                                   asynchronous, nullptr);
        info.SetCropToContent(0);
        return info;
    }
};

} // namespace TestSupport
