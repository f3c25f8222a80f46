#include "outside/burn/XmlEffect.h"

#include "outside/burn/XmlObjectLibrary.h"
#include "platform/archive/Archive.h"

IMPLEMENT_SERIAL(XmlEffect, XmlObject, VERSIONABLE_SCHEMA | XmlObjectLibrary::kObjectSchema)

XmlEffect::~XmlEffect() = default;

XmlObject* XmlEffect::Clone() const
{
    return new XmlEffect(*this);
}
