#pragma once
// The compiled form of a resource module: its string table, binary resources and version
// values. The resource compiler writes these tables; a localisation library exports one through
// the C function LumivaultResourceTable.
#include <cstddef>
#include <cstdint>

struct ResourceString {
    std::uint32_t id;
    const char16_t* text;
    std::uint32_t length; // in UTF-16 code units
};

struct ResourceData {
    const char16_t* type; // "PNG", "RCDATA", "BITMAP"...
    std::uint32_t id;
    const unsigned char* data;
    std::size_t size;
};

struct ResourceVersionValue {
    const char16_t* name;
    const char16_t* value;
};

// Every array is sorted: strings by id, data by type then id.
struct ResourceTable {
    std::uint32_t stringCount;
    const ResourceString* strings;
    std::uint32_t dataCount;
    const ResourceData* data;
    std::uint32_t versionCount;
    const ResourceVersionValue* version;
    std::uint32_t fileVersionMS; // major << 16 | minor
    std::uint32_t fileVersionLS; // patch << 16 | build
};

// The name a localisation library exports its table under.
#define LUMIVAULT_RESOURCE_TABLE_FUNCTION "LumivaultResourceTable"
using ResourceTableFunction = const ResourceTable* (*)();
