/*
 * Turns a pay line number into its colour by reading three parallel byte tables at one index, so
 * their entries must stay aligned.
 */
#include "game/PayLineColor.h"

namespace {

// Red, green and blue planes by line - 1; the last two entries are spare.
const unsigned char kRed[32] = {179, 90,  111, 255, 54,  228, 51,  128, 161, 202, 107,
                                236, 157, 210, 193, 173, 34,  241, 12,  203, 233, 0,
                                102, 0,   255, 153, 204, 136, 255, 221, 255, 255};
const unsigned char kGreen[32] = {0,   160, 205, 113, 198, 161, 112, 128, 87,  121, 238,
                                  170, 27,  224, 88,  212, 242, 195, 186, 145, 255, 140,
                                  208, 153, 102, 255, 153, 247, 51,  51,  255, 255};
const unsigned char kBlue[32] = {0,   253, 51, 243, 190, 58,  182, 128, 192, 47,  141,
                                 205, 77,  91, 128, 112, 230, 154, 102, 75,  121, 140,
                                 255, 255, 0,  0,   0,   247, 100, 255, 255, 255};

} // namespace

engine::Color3B PayLineColor::colorWithPayLineType(int payLineType) {
    // Checked before a table is read, since 0 would index -1; 31 and 32 turn white too and do not
    // reach the spare entries.
    if (payLineType < 1 || payLineType > 30) {
        return engine::Color3B(255, 255, 255);
    }
    const int i = payLineType - 1;
    return engine::Color3B(kRed[i], kGreen[i], kBlue[i]);
}
