#pragma once
// Marks the classes that make up the library's exported interface.
#define IMAGEMETADATA_API __attribute__((visibility("default")))
