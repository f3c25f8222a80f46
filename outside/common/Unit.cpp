/*
 * Converts lengths between units through one base unit and writes them as text. Values are
 * multiplied by BaseUnitsOf when stored and divided by it when read. The table behind this is
 * shared by the whole program and guarded by a mutex. Lengths already stored keep their base value
 * when SetupTable changes the table, so it belongs before the first length is made.
 */
#include "outside/common/Unit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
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
    // Written as a negation so that NaN is refused along with zero and negatives.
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
    // Only the type is the key: an inch and a half inch share one precision.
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
    // At 72000 base units an inch, a point is 72000 / 72 = 1000. GetBaseUnitsPerInch takes the
    // mutex itself, so this must not run with the lock held.
    const double size = perInch > 0.0 ? GetBaseUnitsPerInch() / perInch : 1.0;
    // A zero scale counts as 1, which keeps GetValue from dividing by zero. Half an inch gives
    // 36000.
    return unit.scale != 0.0 ? size * unit.scale : size;
}

CString OCUnit::FormatNum(const UnitId& unit, BOOL trimZeros, BOOL roundToStep, BOOL localDigits) const
{
    (void)localDigits;
    const Precision precision = GetPrecision(unit);
    double value = GetValue(unit);
    // A whole step for a unit shown with decimals would hide them: the decimals round then.
    if (roundToStep && precision.step > 0.0 && (precision.step < 1.0 || precision.decimals == 0))
        value = std::round(value / precision.step) * precision.step;
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", std::clamp(precision.decimals, 0, 12), value);
    std::string shown(text);
    // Only text with a point is trimmed, so "100" keeps its zeros, while "2.00" becomes "2." and
    // then "2".
    if (trimZeros && shown.find('.') != std::string::npos) {
        while (!shown.empty() && shown.back() == '0')
            shown.pop_back();
        if (!shown.empty() && shown.back() == '.')
            shown.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00" and trims to "-0".
    if (shown == "-0")
        shown = "0";
    return CString::FromUtf8(shown);
}
