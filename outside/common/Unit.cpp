#include "outside/common/Unit.h"

#include <map>
#include <mutex>

namespace {

struct UnitTable {
    std::mutex mutex;
    double baseUnitsPerInch = 72000.0;
    std::map<int, OCUnit::Precision> precisions;
};

UnitTable& Table()
{
    static UnitTable table;
    return table;
}

// How many of each physical unit make an inch; zero for types without a physical size.
double PerInch(int type)
{
    switch (type) {
    case OCUnit::Centimetre: return 2.54;
    case OCUnit::Inch: return 1.0;
    case OCUnit::Millimetre: return 25.4;
    case OCUnit::Point: return 72.0;
    case OCUnit::Pixel: return 96.0;
    default: return 0.0;
    }
}

} // namespace

void OCUnit::SetupTable(double baseUnitsPerInch)
{
    if (!(baseUnitsPerInch > 0.0))
        return;
    std::lock_guard lock(Table().mutex);
    Table().baseUnitsPerInch = baseUnitsPerInch;
}

double OCUnit::GetBaseUnitsPerInch()
{
    std::lock_guard lock(Table().mutex);
    return Table().baseUnitsPerInch;
}

void OCUnit::SetPrecision(const UnitId& unit, int decimals, int editDecimals, double step)
{
    std::lock_guard lock(Table().mutex);
    Table().precisions[unit.type] = Precision{decimals, editDecimals, step};
}

OCUnit::Precision OCUnit::GetPrecision(const UnitId& unit)
{
    std::lock_guard lock(Table().mutex);
    const auto found = Table().precisions.find(unit.type);
    return found == Table().precisions.end() ? Precision{} : found->second;
}

double OCUnit::BaseUnitsOf(const UnitId& unit)
{
    const double perInch = PerInch(unit.type);
    const double size = perInch > 0.0 ? GetBaseUnitsPerInch() / perInch : 1.0;
    return unit.scale != 0.0 ? size * unit.scale : size;
}
