#pragma once

// The pieces and point table of a segment of a bent pipe, as PieceOf and PointTable give them for
// a development with a segment outline.
#include <vector>

#include "ConeTemplate.h"

namespace ostivo::segment_piece {

// Piece `index` of the segment's pattern, in the pattern's own coordinates (x round from the
// seam, y down: the end towards the outlet above), before it is moved to its bounding box.
Piece RawPiece(const Development& development, const TemplateOptions& options, int index);

// The point table of piece 1, from its bounding box's top-left corner.
std::vector<TablePoint> PointTable(const Development& development, const TemplateOptions& options);

}  // namespace ostivo::segment_piece
