#pragma once

// Rectangle edges are worked out in double precision, the products before the
// truncation toward zero, so that a factor held just below 0.01 still gives
// the thin line it should.
inline int TruncateEdge(double value) { return int(value); }
