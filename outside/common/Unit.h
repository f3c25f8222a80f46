#pragma once
// OCUnit: a length kept in the program's base unit, with the table of units it converts to and
// the display precision of each unit.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class OCUnit {
public:
    enum UnitType : int { Centimetre = 0, Inch = 1, Millimetre = 2, Point = 3, Pixel = 4, PlainNumber = 12 };

    // A unit: its type times a scale (type Inch with scale 0.5 is half an inch).
    struct UnitId {
        UnitId(int unitType = PlainNumber, double unitScale = 1.0) : type(unitType), scale(unitScale) {}
        int type;
        double scale;
    };

    struct Precision {
        int decimals = 2;     // shown
        int editDecimals = 2; // accepted when typed
        double step = 1.0;    // values are rounded to multiples of it
    };

    // The number of base units in an inch; the table of physical units follows from it.
    // Types without a physical size (plain numbers, and any type not in the table) convert 1 to 1.
    static void SetupTable(double baseUnitsPerInch);
    static double GetBaseUnitsPerInch();
    static void SetPrecision(const UnitId& unit, int decimals, int editDecimals, double step);
    static Precision GetPrecision(const UnitId& unit);

    OCUnit() = default;
    OCUnit(double value, const UnitId& unit) : m_base(value * BaseUnitsOf(unit)) {}

    double GetValue(const UnitId& unit) const { return m_base / BaseUnitsOf(unit); }
    double GetBaseValue() const { return m_base; }
    // The value in the unit as text, with the unit's shown decimals; trimZeros drops trailing
    // zeros (and a bare point), roundToStep rounds to the unit's step first, and localDigits uses
    // the point this program always writes.
    CString FormatNum(const UnitId& unit, BOOL trimZeros, BOOL roundToStep, BOOL localDigits) const;

private:
    static double BaseUnitsOf(const UnitId& unit);

    double m_base = 0.0;
};
