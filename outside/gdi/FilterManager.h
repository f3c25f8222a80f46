#pragma once
// OrvelGDI::FilterManager: the drawing library's one manager of raster import and export
// filters. A program installs its own instance once; later requests for the library's manager
// find that one.
namespace OrvelGDI {

class FilterManager {
public:
    FilterManager() = default;
    // The library forgets the instance when it is this one.
    virtual ~FilterManager();
    FilterManager(const FilterManager&) = delete;
    FilterManager& operator=(const FilterManager&) = delete;

    // Null until a program installs its manager.
    static FilterManager* m_pInstance;
};

} // namespace OrvelGDI
