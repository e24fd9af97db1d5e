#pragma once
// A contact sheet of an atlas: one picture showing every sprite at its native proportions with its
// name under it, on the game's night background, for looking the art over. A text file beside it
// lists the names in sheet order.

#include <string>

namespace eng {

class SpriteAtlas;

struct ContactSheetLayout {
    int Columns = 6;
    int CellWidth = 220;
    int PictureSide = 176;  // the longer side of each sprite on the sheet, in pixels
};

/// Writes `path` (a PNG) and `path` with ".txt" in place of ".png"; false, with the reason logged,
/// when either cannot be written. Labels need the game's text face; without it the sheet has none.
bool WriteContactSheet(SpriteAtlas& atlas, const std::string& path, const ContactSheetLayout& layout = {});

}  // namespace eng
