// The five number fields, described once: every front reads this table.
#pragma once

#include <array>
#include <string>

#include "gate.h"

namespace calc {

enum class Field { Width, EndHeight, Rise, Thickness, Allowance };

/// The texts of the five fields.
struct FieldTexts {
    std::string width, endHeight, rise, thickness, allowance;
    const std::string& Of(Field field) const;
};

struct FieldInfo {
    Field field;
    const char* word;                    ///< names the field in the message, its spaces included
    double GateParameters::*parameter;   ///< the gate parameter the field feeds
    std::string FieldTexts::*text;
    const char* option;                  ///< gate-bars' option: "--width"
};

/// In the order the compute command reads the fields. The window's fields are Edit1 (width),
/// Edit2 (end height), Edit3 (rise), Edit5 (thickness) and Edit4 (allowance): Edit5 is read
/// before Edit4.
inline constexpr std::array<FieldInfo, 5> kFields = {{
    {Field::Width, " ŠÍŘKA ", &GateParameters::gateWidth, &FieldTexts::width, "--width"},
    {Field::EndHeight, " VÝŠKA ", &GateParameters::endHeight, &FieldTexts::endHeight, "--end-height"},
    {Field::Rise, " PŘVÝŠENÍ ", &GateParameters::rise, &FieldTexts::rise, "--rise"},
    {Field::Thickness, " TLOUŠŤKA ", &GateParameters::barThickness, &FieldTexts::thickness, "--thickness"},
    {Field::Allowance, " PŘÍDAVKY ", &GateParameters::allowance, &FieldTexts::allowance, "--allowance"},
}};

constexpr const FieldInfo& InfoOf(Field field) {
    for (const FieldInfo& info : kFields)
        if (info.field == field) return info;
    return kFields[0];
}

/// The fields in read order.
inline constexpr std::array<Field, kFields.size()> kFieldReadOrder = [] {
    std::array<Field, kFields.size()> order{};
    for (std::size_t i = 0; i < kFields.size(); ++i) order[i] = kFields[i].field;
    return order;
}();

inline const std::string& FieldTexts::Of(Field field) const { return this->*InfoOf(field).text; }

/// The word that names a failing field in the message, spaces included (" ŠÍŘKA ").
constexpr const char* FieldWord(Field field) { return InfoOf(field).word; }

}  // namespace calc
