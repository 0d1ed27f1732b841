#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pagrin::engine::ooxml {

// The state a form control properties part (xl/ctrlProps/ctrlPropN.xml, [MS-XLSX]
// CT_FormControlPr) gives a check box or option button: its `checked` attribute (ST_Checked:
// Unchecked 0, Checked 1, Mixed 2; absent is Unchecked). Nothing when the part is not a
// formControlPr or names another kind of control.
std::optional<uint8_t> parseFormControlChecked(std::span<const std::byte> bytes);

}  // namespace pagrin::engine::ooxml
