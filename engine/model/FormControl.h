#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>

namespace pagrin::engine {

// A form control on a sheet as it prints: the state a user left it in, drawn as the
// application draws the control (a box with its tick, a round button with its dot, a frame with
// its caption ...).
struct FormControl {
    enum class Kind : uint8_t { Button, CheckBox, OptionButton, Label, GroupBox, DropDown, ListBox, EditBox, Spinner, ScrollBar };
    enum class State : uint8_t { Clear, Checked, Mixed };
    Kind kind = Kind::Button;
    QString text;  // the caption; lines end in a line feed
    State state = State::Clear;  // check boxes and option buttons
};

}  // namespace pagrin::engine
