#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/objects/BookObject.h"

namespace pagrin::engine {

// A worksheet's page setup.
// - LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter: each
//   section's own code string, read and put (by value or by reference). A put recomposes
//   the sheet's HEADER/FOOTER text from its three sections so that a save writes it; putting
//   a section's current text changes nothing. A header or footer longer than 255 characters
//   is refused, as the file cannot hold it.
// - FirstPageNumber: the stored number, or -4105 (xlAutomatic) when numbering is automatic;
//   put a number (-32768..32767, what the file holds), or -4105 to go back to automatic.
class PageSetupObject : public BookObject {
public:
    PageSetupObject(std::shared_ptr<BookState> book, size_t sheet);

private:
    size_t m_sheet = 0;
};

}  // namespace pagrin::engine
