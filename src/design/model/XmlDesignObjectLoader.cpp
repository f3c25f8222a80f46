/*
 * Registers the classes that can be built from the elements of design XML. The work is done once,
 * in the constructor, which passes each runtime class to AddClass; a new kind of design element
 * needs an entry in that list before it can be loaded.
 */
#include "src/design/model/XmlDesignObjectLoader.h"

#include "outside/burn/XmlColour.h"
#include "outside/burn/XmlEffect.h"
#include "outside/burn/XmlImage.h"
#include "outside/burn/XmlOpacity.h"
#include "src/design/model/XmlDesignBackground.h"
#include "src/design/model/XmlDesignColumnCalendar.h"
#include "src/design/model/XmlDesignGridCalendar.h"
#include "src/design/model/XmlDesignLayout.h"
#include "src/design/model/XmlDesignMultiLayout.h"
#include "src/design/model/XmlDesignPage.h"
#include "src/design/model/XmlDesignTemplate.h"
#include "src/design/model/XmlDesignTwoColumnCalendar.h"

XmlDesignObjectLoader::XmlDesignObjectLoader()
{
    // Base classes such as XmlDesignItemRoot and XmlDesignCalendar have entries beside the classes
    // derived from them. XmlDesignImageItem, XmlDesignCalendar and XmlDesignTitle need no include
    // of their own here, as XmlDesignLayout.h brings them in.
    for (const CRuntimeClass* runtimeClass :
         {RUNTIME_CLASS(XmlDesignBackground), RUNTIME_CLASS(XmlDesignLayout), RUNTIME_CLASS(XmlDesignMultiLayout),
          RUNTIME_CLASS(XmlDesignPage), RUNTIME_CLASS(XmlDesignTemplate), RUNTIME_CLASS(XmlDesignItemRoot),
          RUNTIME_CLASS(XmlDesignImageItem), RUNTIME_CLASS(XmlDesignText), RUNTIME_CLASS(XmlDesignTitle),
          RUNTIME_CLASS(XmlDesignCalendar), RUNTIME_CLASS(XmlDesignColumnCalendar),
          RUNTIME_CLASS(XmlDesignTwoColumnCalendar), RUNTIME_CLASS(XmlDesignGridCalendar), RUNTIME_CLASS(XmlEffect),
          RUNTIME_CLASS(XmlImage), RUNTIME_CLASS(XmlColour), RUNTIME_CLASS(XmlOpacity)})
        AddClass(runtimeClass);
}
