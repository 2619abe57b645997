/*
 * Holds the program's icon as two images compiled into the code and joins them in one QIcon, so no
 * image file has to be found at run time. Both arrays are in XPM form, which QPixmap reads
 * directly: a header string, the colour table, then one string for each row of pixels. ChamberIcon
 * hands over both sizes so that Qt can choose between them by the size it needs.
 */
#include "ChamberIcon.h"

#include <QPixmap>

namespace ostivo {

namespace {

// The side view of an expansion chamber: header, diffusor, belly, divergent cone and stinger, as
// 16-colour pixel images (navy outline, steel body, light top, shaded bottom).
const char* const kChamber32[] = {"32 32 5 1",
                                  ". c None",
                                  "k c #000080",
                                  "s c #C0C0C0",
                                  "w c #FFFFFF",
                                  "g c #808080",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "..............kkkkkkkk..........",
                                  ".............kwwwwwwwwk.........",
                                  "...........kkwsssssssswk........",
                                  "..........kwwsssssssssswk.......",
                                  "........kkwssssssssssssswk......",
                                  "kkkkkkkkwwssssssssssssssswkkkkkk",
                                  "kwwwwwwwsssssssssssssssssswwwwwk",
                                  "kssssssssssssssssssssssssssssssk",
                                  "kssssssssssssssssssssssssssssssk",
                                  "kgggggggssssssssssssssssssgggggk",
                                  "kkkkkkkkggsssssssssssssssgkkkkkk",
                                  "........kkgsssssssssssssgk......",
                                  "..........kggssssssssssgk.......",
                                  "...........kkgssssssssgk........",
                                  ".............kggggggggk.........",
                                  "..............kkkkkkkk..........",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................",
                                  "................................"};

// The header "16 16 5 1" gives width, height, number of colours and characters per pixel, so 5
// colour entries and 16 rows of 16 characters must follow, 22 strings in all. QPixmap goes by
// these numbers, as it is not told the array's length: a change of size or palette must change the
// header too. The colour None is transparent.
const char* const kChamber16[] = {
    "16 16 5 1",        ". c None",         "k c #000080",      "s c #C0C0C0",
    "w c #FFFFFF",      "g c #808080",      "................", "................",
    "................", "................", ".......kkkk.....", ".....kkwwwwk....",
    "...kkwwsssswk...", "kkkwwssssssswkkk", "kkkggsssssssgkkk", "...kkggssssgk...",
    ".....kkggggk....", ".......kkkk.....", "................", "................",
    "................", "................"};

}  // namespace

// Builds the pixmaps anew at each call. QPixmap needs the QGuiApplication object, so this must not
// run from a static initializer.
QIcon ChamberIcon() {
    QIcon chamber;
    // QIcon may shrink a stored pixmap to the size asked for but does not enlarge it.
    chamber.addPixmap(QPixmap(kChamber32));
    chamber.addPixmap(QPixmap(kChamber16));
    return chamber;
}

}  // namespace ostivo
