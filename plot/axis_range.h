// The ranges the axes start with. x: the extent of the plotted points with a
// little margin. y: the extent of the stable parts of all curves (and of
// markers and tables) plus 10 % of it on either side, so that metastable and
// unstable stretches, which diverge at the spinodal on property plots, are
// cut at the edges instead of flattening the rest; only where no point is
// stable do they count; tables count over the x range of the computed
// curves. On a logarithmic axis only positive values count,
// and the range is widened to whole decades so that each decade is labelled.
#pragma once

#include "plot/plot_request.h"
#include "plot/series.h"

namespace plot {

struct Ranges {
    Range x, y;
};

Ranges DataRanges(const Plot& plot);

}  // namespace plot
