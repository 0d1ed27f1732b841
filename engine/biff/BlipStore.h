#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pagrin::engine::biff {

// The picture formats an OfficeArt BLIP can hold (MS-ODRAW OfficeArtBlip* records).
enum class BlipKind : uint8_t { Missing, Emf, Wmf, Pict, Jpeg, Png, Dib, Tiff };

// One entry of the workbook's BLIP store. For the bitmap kinds (JPEG, PNG, DIB, TIFF) `data`
// is a file an image decoder reads: JPEG, PNG and TIFF as stored, a DIB with the bitmap file
// header put in front of it. Metafiles (EMF, WMF, PICT) are inflated to the metafile itself
// (a WMF with its placeable header put back from the BLIP's bounds and size, a PICT without
// its 512-byte file header);
// inflating is bounded by the size the entry declares, at most 64 MiB. Missing: the entry
// holds no picture we could read.
struct Blip {
    BlipKind kind = BlipKind::Missing;
    std::vector<std::byte> data;
};

// Reads the BLIP store (OfficeArtBStoreContainer) of the OfficeArtDggContainer that the
// globals' MSODRAWINGGROUP record and its CONTINUE records carry, joined in order. Entry i
// answers a shape's pib property i + 1. Never fails: malformed or truncated data ends the walk
// and what was read until then is returned, an entry that cannot be read is Missing. The
// pictures' bytes are copied out of `officeArt`.
std::vector<Blip> decodeBlipStore(std::span<const std::byte> officeArt);

}  // namespace pagrin::engine::biff
