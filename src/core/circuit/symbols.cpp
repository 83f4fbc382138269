#include "circuit/symbols.h"

#include <array>

namespace trevant {

namespace {

struct SymbolTable {
    std::string_view symbol;
    std::span<const SymbolPin> pins;
};

constexpr std::array<SymbolPin, 2> kResistor = {{{"1", "~", {0, -3}}, {"2", "~", {0, 3}}}};
constexpr std::array<SymbolPin, 3> kPotentiometer = {
    {{"1", "1", {0, -3}}, {"2", "2", {3, 0}}, {"3", "3", {0, 3}}}};
// Pin 1 is the positive plate.
constexpr std::array<SymbolPin, 2> kPolarisedCapacitor = {
    {{"1", "~", {0, -3}}, {"2", "~", {0, 3}}}};
constexpr std::array<SymbolPin, 2> kCapacitor = {{{"1", "~", {0, -3}}, {"2", "~", {0, 3}}}};
constexpr std::array<SymbolPin, 2> kZener = {{{"1", "K", {-3, 0}}, {"2", "A", {3, 0}}}};
// TO-3: base 1, emitter 2, the case the collector.
constexpr std::array<SymbolPin, 3> kTo3 = {
    {{"1", "B", {-4, 0}}, {"2", "E", {2, 4}}, {"3", "C", {2, -4}}}};
// TO-92, E-B-C.
constexpr std::array<SymbolPin, 3> kTo92 = {
    {{"1", "E", {2, 4}}, {"2", "B", {-4, 0}}, {"3", "C", {2, -4}}}};
// TO-126, E-C-B (BD139, BD140).
constexpr std::array<SymbolPin, 3> kTo126 = {
    {{"1", "E", {2, 4}}, {"2", "C", {2, -4}}, {"3", "B", {-4, 0}}}};
// TO-220, B-C-E (BD911, BD910; the TIP41C and TIP42C are drawn with them).
constexpr std::array<SymbolPin, 3> kTo220 = {
    {{"1", "B", {-4, 0}}, {"2", "C", {2, -4}}, {"3", "E", {2, 4}}}};
// The single op-amp of the 8-pin package: offset null on 1 and 5, 8 not connected.
constexpr std::array<SymbolPin, 8> kOpAmp = {{
    {"1", "NULL", {0, 6}},
    {"2", "-", {-6, 2}},
    {"3", "+", {-6, -2}},
    {"4", "V-", {-2, 6}},
    {"5", "NULL", {2, 6}},
    {"6", "~", {6, 0}},
    {"7", "V+", {-2, -6}},
    {"8", "NC", {0, -2}},
}};

// The 8-pin op-amp whose pins 1, 5 and 8 are all there to wire (balance and compensation),
// drawn as the single op-amp above but for pin 8, at the top.
constexpr std::array<SymbolPin, 8> kCompensatedOpAmp = {{
    {"1", "BAL", {0, 6}},
    {"2", "-", {-6, 2}},
    {"3", "+", {-6, -2}},
    {"4", "V-", {-2, 6}},
    {"5", "COMP", {2, 6}},
    {"6", "~", {6, 0}},
    {"7", "V+", {-2, -6}},
    {"8", "C/B", {0, -6}},
}};

constexpr std::array<SymbolTable, 16> kSymbols = {{
    {"Device:R", kResistor},
    {"Device:R_Potentiometer", kPotentiometer},
    {"Device:C_Polarized", kPolarisedCapacitor},
    {"Device:D_Zener", kZener},
    {"Device:C", kCapacitor},
    {"Device:D", kZener},
    {"Transistor_BJT:BD139", kTo126},
    {"Transistor_BJT:BD140", kTo126},
    {"Transistor_BJT:BD911", kTo220},
    {"Transistor_BJT:BD910", kTo220},
    {"Transistor_BJT:2N3055", kTo3},
    {"Transistor_BJT:MJ2955", kTo3},
    {"Transistor_BJT:2N3904", kTo92},
    {"Transistor_BJT:2N3906", kTo92},
    {"Amplifier_Operational:LM741", kOpAmp},
    {"Amplifier_Operational:NE5534", kCompensatedOpAmp},
}};

}  // namespace

std::span<const SymbolPin> symbolPins(std::string_view symbol) {
    for (const SymbolTable& table : kSymbols) {
        if (table.symbol == symbol) return table.pins;
    }
    return {};
}

const SymbolPin* symbolPinNamed(std::string_view symbol, std::string_view name) {
    for (const SymbolPin& pin : symbolPins(symbol)) {
        if (pin.name == name) return &pin;
    }
    return nullptr;
}

}  // namespace trevant
