#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

namespace pagrin::engine {

// A chart as it prints, whatever format stored it, drawn from the values its file caches.
struct Chart {};

}  // namespace pagrin::engine
