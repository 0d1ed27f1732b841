#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <array>

namespace pagrin {

// The six page-setup texts of a sheet. Each is paired in the window with a check box and an
// edit field of the same name (ckbxLeftHeader / edtLeftHeader, ...).
enum class HeaderFooterSection { LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter };

// The page-setup member that holds the section ("LeftHeader", ...).
QString sectionMember(HeaderFooterSection section);

// Headers first, left to right, then footers: the order in which the batch run sets the
// sections from their fields and replaces the total-page code.
inline constexpr std::array<HeaderFooterSection, 6> kHeadersThenFooters = {
    HeaderFooterSection::LeftHeader, HeaderFooterSection::CenterHeader, HeaderFooterSection::RightHeader,
    HeaderFooterSection::LeftFooter, HeaderFooterSection::CenterFooter, HeaderFooterSection::RightFooter};
// Code that keeps one value per section indexes it by the section's number in this order.
static_assert(kHeadersThenFooters[4] == HeaderFooterSection::CenterFooter &&
              static_cast<int>(HeaderFooterSection::RightFooter) == 5);

// Left, centre, right, header before footer: the order in which the batch run takes back the
// replaced sections and the import reads them.
inline constexpr std::array<HeaderFooterSection, 6> kLeftToRightPairs = {
    HeaderFooterSection::LeftHeader,   HeaderFooterSection::LeftFooter,  HeaderFooterSection::CenterHeader,
    HeaderFooterSection::CenterFooter, HeaderFooterSection::RightHeader, HeaderFooterSection::RightFooter};

}  // namespace pagrin
