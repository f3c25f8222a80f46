#pragma once
// The classes the design record fuzzer reads, in the order its first input byte picks them; the
// seed maker writes its seeds with the same order, the nudge last.
#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlImage.h"
#include "outside/burn/XmlOpacity.h"
#include "src/design/model/PhotoNudgeTransform.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"

namespace DesignRecordClasses {

inline const CRuntimeClass* const kClasses[] = {
    RUNTIME_CLASS(XmlObjectCollection),     RUNTIME_CLASS(XmlDesignBackground),  RUNTIME_CLASS(XmlDesignLayout),
    RUNTIME_CLASS(XmlDesignMultiLayout),    RUNTIME_CLASS(XmlDesignPage),        RUNTIME_CLASS(XmlDesignTemplate),
    RUNTIME_CLASS(XmlDesignImageItem),      RUNTIME_CLASS(XmlDesignText),        RUNTIME_CLASS(XmlDesignTitle),
    RUNTIME_CLASS(XmlDesignColumnCalendar), RUNTIME_CLASS(XmlDesignTwoColumnCalendar),
    RUNTIME_CLASS(XmlDesignGridCalendar),   RUNTIME_CLASS(XmlImage),             RUNTIME_CLASS(XmlColour),
    RUNTIME_CLASS(XmlOpacity),              RUNTIME_CLASS(XmlEffect),            RUNTIME_CLASS(PhotoNudgeTransform),
};
inline constexpr std::size_t kClassCount = sizeof kClasses / sizeof kClasses[0];

} // namespace DesignRecordClasses
