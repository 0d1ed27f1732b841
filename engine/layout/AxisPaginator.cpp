// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/AxisPaginator.h"

#include <cstddef>

namespace pagrin::engine {

namespace {

// Tolerance for the comparison with a capacity computed in floating point: a row that ends
// exactly on the page edge fits.
constexpr double kEdgeTolerance = 1e-6;

template <typename OnBreak>
void walk(const Axis& axis, double capacity, OnBreak onBreak) {
    auto titlesFor = [&axis](int pageStart) -> int64_t {
        return axis.titles && pageStart > axis.titles->last ? axis.titleExtent : 0;
    };
    std::size_t nextManual = 0;
    int64_t used = titlesFor(axis.first);
    bool pageHasContent = false;
    for (std::size_t i = 0; i < axis.extents.size(); ++i) {
        const int index = axis.first + static_cast<int>(i);
        const int64_t extent = axis.extents[i];
        if (nextManual < axis.manualBreaks.size() && axis.manualBreaks[nextManual] == index) {
            ++nextManual;
            onBreak(PageBreak{index, BreakKind::Manual});
            used = titlesFor(index);
            pageHasContent = false;
        } else if (extent > 0 && pageHasContent && static_cast<double>(used + extent) > capacity + kEdgeTolerance) {
            onBreak(PageBreak{index, BreakKind::Automatic});
            used = titlesFor(index);
            pageHasContent = false;
        }
        used += extent;
        if (extent > 0) pageHasContent = true;
    }
}

}  // namespace

std::vector<PageBreak> AxisPaginator::paginate(const Axis& axis, double capacity) {
    std::vector<PageBreak> breaks;
    walk(axis, capacity, [&breaks](const PageBreak& pageBreak) { breaks.push_back(pageBreak); });
    return breaks;
}

int AxisPaginator::pageCount(const Axis& axis, double capacity) {
    if (axis.extents.empty()) return 0;
    int pages = 1;
    walk(axis, capacity, [&pages](const PageBreak&) { ++pages; });
    return pages;
}

}  // namespace pagrin::engine
