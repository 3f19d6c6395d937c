/*
 * Draws the explanatory pictures by painting text, boards, arrows and distance-function shapes
 * over a prepared background, so later calls cover earlier ones. The public entry point makes the
 * picture, wraps it in a Sketch, sets the mouse flag and hands the Sketch to the one page function
 * chosen by kind. Pages share a title and caption helper, tips share another, and both leave the
 * middle free for a diagram. Boards are written as rows of letters from the top down, and cells
 * are addressed as column, then row, from the board's top-left corner.
 */
#include "tools/assetgen/TutorialPages.h"

#include "tools/assetgen/Look.h"
#include "tools/assetgen/ScreenArt.h"
#include "tools/assetgen/Sketch.h"

#include <cmath>

namespace assetgen {

namespace {

// A float, so that W / 2 gives 480 in the type the drawing calls work with; titles and captions
// are centred on that column.
constexpr float W = TutorialPages::kWidth;
constexpr int kTitle = 46;
constexpr int kCaption = 28;
// Every caption ends on the same last baseline, high enough to stay clear of the page dots, and
// is narrow enough to stay clear of BACK in the bottom-right corner on every screen.
const float kCaptionLastBaseline = 588;
// Centred on column 480, this width spans columns 160 to 800.
const float kCaptionWidth = 640;

Rgba titleColour()
{
    return look::white();
}
Rgba captionColour()
{
    return rgb255(214, 236, 255);
}
// Slightly see-through, so the tiles under a stroke still show. The "1" on the two-strokes page
// repeats this colour at full strength, so change the two together.
Rgba traceColour()
{
    return rgb255(150, 230, 255, 0.9f);
}

// The caption is placed by its last line, so a longer text grows upwards, towards the diagram.
// Check the lower edge of a page's drawing whenever its caption gains a line.
void header(Sketch& s, const std::string& title, const std::string& caption)
{
    s.text(title, W / 2, 78, kTitle, 0.5f, titleColour());
    s.paragraphEndingAt(caption, W / 2, kCaptionLastBaseline, kCaption, kCaptionWidth, captionColour());
}

void pageTrace(Sketch& s)
{
    header(s, "TRACE THE SHAPE",
           s.mouse() ? "Hold the left button and trace the shape shown at the top left."
                     : "Trace the shape shown at the top left over free tiles with one finger.");
    s.panel(70, 150, 230, 300, 18);
    s.text("DRAW", 185, 200, 30, 0.5f, titleColour());
    // Three cells of 40 make 120 pixels, so a left edge of 125 centres the shape on 185, the
    // middle of the panel (70 + 230 / 2).
    s.board(125, 240, 40, {"a..", "a..", "aa."});
    s.arrow(320, 300, 400, 300, 10, look::rim());
    int cell = 64;
    float bx = 440, by = 160;
    s.board(bx, by, cell, {"ooooo", "otooo", "otooo", "ottoo", "ooooo"});
    s.frame(bx, by, cell, {"ooooo", "otooo", "otooo", "ottoo", "ooooo"});
    // The points are {column, row} and must follow the 't' cells of the board above: down column 1
    // from row 1 to row 3, then right to column 2.
    s.trace(bx, by, cell, {{1, 1}, {1, 2}, {1, 3}, {2, 3}}, traceColour());
}

void pageTurn(Sketch& s)
{
    header(s, "TURN IT, DON'T FLIP IT", "Any of the four turns of the shape counts. Its mirror image does not.");
    int cell = 34;
    s.panel(40, 150, 190, 240, 16);
    s.text("SHAPE", 135, 190, 26, 0.5f, titleColour());
    s.board(84, 215, cell, {"a..", "aaa"});
    // The shape in the panel turned by 90, 180 and 270 degrees clockwise. The mirror image drawn
    // after the loop equals none of these four positions, which is the point of the page.
    const std::vector<std::vector<std::string>> turns = {{"aa", "a.", "a."}, {"aaa", "..a"}, {".a", ".a", "aa"}};
    float x = 270;
    for (const auto& t : turns) {
        s.board(x, 200, cell, t);
        s.check(x + cell, 390, 60);
        // The turns start at 270, 420 and 570. The last step leaves x at 720, and the mirror image
        // and its label are placed from that value.
        x += 150;
    }
    s.board(x + 10, 215, cell, {"..a", "aaa"});
    s.cross(x + 10 + 1.5f * cell, 390, 60);
    s.text("MIRROR", x + 10 + 1.5f * cell, 460, 24, 0.5f, rgb255(255, 160, 150));
}

void pageTwoStrokes(Sketch& s)
{
    header(s, "TWO STROKES",
           s.mouse() ? "Some shapes need two strokes: let go of the button, then carry on."
                     : "Some shapes need two strokes: lift your finger, then carry on.");
    int cell = 64;
    float bx = 290, by = 150;
    s.board(bx, by, cell, {"oooooo", "otttoo", "ootooo", "ootooo", "oooooo"});
    s.frame(bx, by, cell, {"oooooo", "otttoo", "ootooo", "ootooo", "oooooo"});
    s.trace(bx, by, cell, {{1, 1}, {2, 1}, {3, 1}}, traceColour());
    // The second stroke starts at {2, 2}, directly below the middle of the first, so together they
    // cover the five 't' cells. Its colour differs from the first stroke's and is repeated by the
    // "2" beside it.
    s.trace(bx, by, cell, {{2, 2}, {2, 3}}, rgb255(255, 210, 120, 0.9f));
    s.text("1", bx + 4.5f * cell, by + 1.7f * cell, 40, 0.5f, rgb255(150, 230, 255));
    s.text("2", bx + 3.3f * cell, by + 3.7f * cell, 40, 0.5f, rgb255(255, 210, 120));
}

void pageRectangle(Sketch& s)
{
    header(s, "CLOSE A RECTANGLE", "Blocks that close a solid rectangle of at least 3 x 3 tiles turn into a filling.");
    int cell = 50;
    // The rectangle is columns 1 to 3 of rows 1 to 3. The 'n' block is 2 x 2 and reaches into
    // column 4, so two of its tiles lie outside the rectangle.
    s.board(90, 170, cell, {"ooooo", "oaann", "oagnn", "oyggo", "ooooo"});
    s.frame(90, 170, cell, {"ooooo", "oaann", "oagnn", "oyggo", "ooooo"});
    s.arrow(370, 300, 460, 300, 12, look::rim());
    float fx = 500, fy = 170;
    s.board(fx, fy, cell, {"ooooo", "offfo", "offfo", "offfo", "ooooo"});
    s.frame(fx, fy, cell, {"ooooo", "offfo", "offfo", "offfo", "ooooo"});
    // Puts back the two 'n' tiles in column 4 that the filling did not take. They sit in rows 1
    // and 2, as in the left-hand board, and have to be kept in step with it.
    s.board(fx, fy, cell, {".....", "....n", "....n", ".....", "....."});
    s.filling(fx, fy, cell, 1, 1, 3, 3);
    // The filling covers columns 1 to 3, so its middle is 2.5 cells from the board's edge. The
    // extra 10 pixels lower the baseline so the letters look centred.
    s.text("3 x 3", fx + 2.5f * cell, fy + 2.5f * cell + 10, 28, 0.5f, look::white());
}

void pageSweep(Sketch& s)
{
    header(s, "THE SWEEPING LINE", "The sweeping line removes grown fillings for area x 100 x multiplier.");
    int cell = 56;
    float bx = 180, by = 150;
    s.board(bx, by, cell, {"oooooooo", "offfoooo", "offfoooo", "offfoooo", "oooooooo", "ooooooo."});
    s.frame(bx, by, cell, {"oooooooo", "offfoooo", "offfoooo", "offfoooo", "oooooooo", "ooooooo."});
    s.filling(bx, by, cell, 1, 1, 3, 3);
    // The caption's formula worked out for this board: 3 x 3 tiles x 100 x 1 = 900. The "+900"
    // further down repeats the result, so a filling of another size means changing both texts.
    s.text("900", bx + 2.5f * cell, by + 2.4f * cell, 30, 0.5f, look::white());
    s.text("x1", bx + 2.5f * cell, by + 2.4f * cell + 34, 26, 0.5f, look::white());
    // The filling ends 4 cells from the left, so at 4.6 cells the line stands just past it. It
    // stops 10 pixels into the sixth row, above the arrow that shows its direction.
    s.walkingLine(bx + 4.6f * cell, by - 10, by + 5 * cell + 10, 46);
    s.arrow(bx + 5.2f * cell, by + 5.6f * cell, bx + 7.4f * cell, by + 5.6f * cell, 9, look::rim());
    s.text("+900", bx + 6.8f * cell, by + 1.2f * cell, 34, 0.5f, look::warm());
}

void pageFragments(Sketch& s)
{
    header(s, "FRAGMENTS",
           "Blocks cut by a removal become fragments. They fade with every pass of the line and are swept away.");
    int cell = 40;
    float y = 220;
    // One value per stage, from freshly cut to gone. The loop below runs over exactly these four;
    // at 0 the fragment is not drawn and the bare board remains.
    const float opacity[] = {1.0f, 0.7f, 0.4f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        float x = 75 + i * 225;
        s.board(x, y, cell, {"ooo", "ooo", "ooo"});
        s.frame(x, y, cell, {"ooo", "ooo", "ooo"});
        if (opacity[i] > 0)
            s.board(x, y, cell, {"aa.", ".a.", "..."}, opacity[i]);
        // A line stands between neighbouring stages, hence three lines for four boards. Boards are
        // 120 wide and 225 apart, which leaves a gap of 105, and the offset of 52 is its middle.
        if (i < 3)
            s.walkingLine(x + 3 * cell + 52, y - 30, y + 3 * cell + 30, 34);
        s.text(i == 0 ? "CUT" : (i == 3 ? "GONE" : "PASS " + std::to_string(i)), x + 1.5f * cell, y + 3 * cell + 60, 26,
               0.5f, captionColour());
    }
}

void pageMultiplier(Sketch& s)
{
    header(s, "MULTIPLIER AND TIMEOUT",
           "Removals raise the multiplier. A shape not drawn in 45 seconds changes, and the multiplier drops "
           "to x1.");
    s.panel(70, 160, 380, 300, 18);
    s.text("SCORE X1", 260, 240, 34, 0.5f, captionColour());
    s.arrow(260, 262, 260, 300, 8, look::rim());
    s.text("SCORE X2", 260, 340, 38, 0.5f, look::white());
    s.arrow(260, 362, 260, 400, 8, look::rim());
    s.text("SCORE X3", 260, 440, 42, 0.5f, look::warm());
    // A clock face, most of its ring used up.
    float cx = 690, cy = 300, r = 110;
    Image& img = s.image();
    Rgba dim = look::plate();
    // The absolute distance to the circle less 12 gives a band 24 pixels wide, from radius 98 to
    // 122. The painted area reaches 130 from the centre on each side, so the soft edge is not cut
    // off.
    img.paint([=](float px, float py) { return std::fabs(sdCircle(px, py, cx, cy, r)) - 12; }, dim, 560, 170, 820, 430);
    Rgba ring = look::warm();
    img.paint(
        [=](float px, float py) {
            float a = std::atan2(px - cx, -(py - cy)); // 0 at the top, clockwise
            // atan2 returns negative angles for the left half of the face; adding a full turn
            // makes the angle run from 0 to 2 pi, so that it can be compared with a share of the
            // turn.
            if (a < 0)
                a += 6.2831853f;
            float ringD = std::fabs(sdCircle(px, py, cx, cy, r)) - 12;
            // Past 93% of the turn (about 335 degrees) the distance is held at 2 or more, which
            // counts as outside, so the dim ring painted before shows through there.
            return a < 6.2831853f * 0.93f ? ringD : std::max(ringD, 2.0f);
        },
        ring, 560, 170, 820, 430);
    s.text("45 s", cx, cy + 18, 54, 0.5f, look::white());
}

void pageScroll(Sketch& s)
{
    if (s.mouse())
        header(s, "RIGHT BUTTON OR WHEEL", "Drag with the right button or turn the wheel to move a large board.");
    else
        header(s, "TWO FINGERS SCROLL", "A board larger than the screen moves with two fingers.");
    int cell = 38;
    float bx = 214, by = 120;
    s.board(bx, by, cell,
            {"oooooooooooooo", "oooooooooooooo", "ooooaaoooooooo", "oooooaoooooooo", "oooooooooooooo", "oooooooooogooo",
             "ooooooooogggoo", "oooooooooooooo", "oooooooooooooo"});
    s.frame(bx, by, cell,
            {"oooooooooooooo", "oooooooooooooo", "ooooaaoooooooo", "oooooaoooooooo", "oooooooooooooo", "oooooooooogooo",
             "ooooooooogggoo", "oooooooooooooo", "oooooooooooooo"});
    // The screen's window over the board.
    Image& img = s.image();
    Rgba shade = look::backdropDeep();
    shade.a = 0.55f;
    float wx = 330, wy = 165, ww = 300, wh = 230;
    img.paint(
        [=](float px, float py) {
            // The negated box distance is below zero outside the window, and the larger of two
            // distances is the overlap of their shapes. The shade therefore covers the board
            // except for the part inside the window.
            float outside = -sdBox(px, py, wx + ww / 2, wy + wh / 2, ww / 2, wh / 2, 0);
            float inBoard = sdBox(px, py, bx + 7 * cell, by + 4.5f * cell, 7.0f * cell, 4.5f * cell, 0);
            return std::max(outside, inBoard);
        },
        shade, 0, 0, img.width(), img.height());
    // Painted after the shade, so that the 6-pixel outline lies on top of its inner edge.
    img.paint([=](float px,
                  float py) { return std::fabs(sdBox(px, py, wx + ww / 2, wy + wh / 2, ww / 2, wh / 2, 12)) - 3; },
              look::rim(), 0, 0, img.width(), img.height());
    if (s.mouse()) {
        s.mouseWithRightButton(478, 285, 96);
    } else {
        s.fingertip(440, 290, 18);
        s.fingertip(515, 310, 18);
    }
    s.arrow(480, 345, 400, 385, 8, look::white());
}

// The tips are scaled to cover the screen from the top-left corner, so the right edge is cropped
// on 4:3 screens (about 850 of the 960 columns stay) and the bottom on 16:9 ones (about 540 of
// the 640 rows), where "TAP ANYWHERE TO CONTINUE" also takes the bottom-right corner. Everything
// is centred on the picture and kept narrow enough to stay in view on both, and ends well above
// row 500.
constexpr float kTipCentre = W / 2;
// Centred on 480 this spans columns 120 to 840, just inside the 850 or so that stay visible on 4:3
// screens.
constexpr float kTipWidth = 720;

// The rows between the title at 100 and the first paragraph at 350 are left for the caller's
// picture.
void tip(Sketch& s, const std::string& title, const std::string& lineA, const std::string& lineB)
{
    s.text(title, kTipCentre, 100, 56, 0.5f, look::white());
    s.paragraph(lineA, kTipCentre, 350, 32, kTipWidth, captionColour());
    s.paragraph(lineB, kTipCentre, 445, 28, kTipWidth, look::warm());
}

void tipTime(Sketch& s)
{
    tip(s, "TIME ATTACK MODE", "Cover as much of the board as you can before the time runs out.",
        "Cover at least 50% to unlock the next level.");
    Image& img = s.image();
    float cx = kTipCentre, cy = 212, r = 72;
    img.paint([=](float px, float py) { return std::fabs(sdCircle(px, py, cx, cy, r)) - 9; }, look::rim(),
              static_cast<int>(cx - r - 20), static_cast<int>(cy - r - 20), static_cast<int>(cx + r + 20),
              static_cast<int>(cy + r + 20));
    img.paint(
        [=](float px, float py) {
            // The smaller of two distances joins the shapes, so both hands are painted in one
            // pass; taking off 6 makes each 12 pixels thick with round ends.
            return std::min(sdSegment(px, py, cx, cy, cx, cy - r * 0.65f),
                            sdSegment(px, py, cx, cy, cx + r * 0.45f, cy + 10)) -
                   6;
        },
        look::white(), static_cast<int>(cx - r - 20), static_cast<int>(cy - r - 20), static_cast<int>(cx + r + 20),
        static_cast<int>(cy + r + 20));
}

void tipZen(Sketch& s)
{
    tip(s, "ZEN MODE", "No clock at all. Take your time and cover the board.", "Clear it to play it again, faster.");
    // Four cells of 36 make 144 pixels, so starting 72 left of the centre puts the board in the
    // middle.
    s.board(kTipCentre - 72, 128, 36, {"oooo", "oaao", "ogao", "oooo"});
    s.frame(kTipCentre - 72, 128, 36, {"oooo", "oaao", "ogao", "oooo"});
}

void tipHunger(Sketch& s)
{
    tip(s, "HUNGER MODE", "You start with 30 seconds. Every filling winds the clock up.",
        "Clearing the board gives even more time.");
    s.text("+ SECONDS", kTipCentre, 235, 60, 0.5f, look::warm());
}

} // namespace

const std::vector<TutorialPages::Page>& TutorialPages::pages()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. A
    // page whose words or pictures depend on the mouse flag needs a second row with true, or its
    // mouse form is not listed.
    static const std::vector<Page> list = {
        {"tutorials/tutorial_1.jpg", Trace, false},
        {"tutorials/tutorial_2a.jpg", Turn, false},
        {"tutorials/tutorial_2b.jpg", TwoStrokes, false},
        {"tutorials/tutorial_3.jpg", Rectangle, false},
        {"tutorials/tutorial_4.jpg", Sweep, false},
        {"tutorials/tutorial_5.jpg", Fragments, false},
        {"tutorials/tutorial_6.jpg", Multiplier, false},
        {"tutorials/tutorial_7.jpg", Scroll, false},
        {"tutorials/tutorial_t.jpg", TipTime, false},
        {"tutorials/tutorial_z.jpg", TipZen, false},
        {"tutorials/tutorial_h.jpg", TipHunger, false},
        // The pages that speak of fingers, as a mouse plays them.
        {"tutorials/tutorial_1_mouse.jpg", Trace, true},
        {"tutorials/tutorial_2b_mouse.jpg", TwoStrokes, true},
        {"tutorials/tutorial_7_mouse.jpg", Scroll, true},
    };
    return list;
}

Image TutorialPages::edge(int columns)
{
    return ScreenArt::backgroundEdge(kWidth, kHeight, columns);
}

// The flag has to be set before the switch, because page functions read it while drawing. A kind
// without a case would come back as the bare background, so a new Kind needs its case here as well
// as a row in pages().
Image TutorialPages::draw(Kind kind, const std::string& fontPath, bool mouse)
{
    Image img = ScreenArt::background(kWidth, kHeight);
    Sketch s(img, fontPath);
    s.setMouse(mouse);
    switch (kind) {
    case Trace: pageTrace(s); break;
    case Turn: pageTurn(s); break;
    case TwoStrokes: pageTwoStrokes(s); break;
    case Rectangle: pageRectangle(s); break;
    case Sweep: pageSweep(s); break;
    case Fragments: pageFragments(s); break;
    case Multiplier: pageMultiplier(s); break;
    case Scroll: pageScroll(s); break;
    case TipTime: tipTime(s); break;
    case TipZen: tipZen(s); break;
    case TipHunger: tipHunger(s); break;
    }
    return img;
}

} // namespace assetgen
