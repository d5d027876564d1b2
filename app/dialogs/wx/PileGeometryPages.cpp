// The controls, groups and pictures of the pile properties sheet's pages.
#include "app/dialogs/wx/PileGeometryPages.h"

#include "app/dialogs/core/PileGeometrySheet.h"
#include "app/dialogs/wx/DialogLayout.h"
#include "app/dialogs/wx/PresenterPage.h"
#include "app/ui/PainterCanvas.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Prop = CPileGeoProp;
using Lengths = CPileLengthData;
using Underream = CPileUnderream;
using Dimensions = CPileGeoDim;

constexpr int kGeometryValueWidth = 100; // px, the value boxes
constexpr int kGeometryListWidth = 150;  // px, the drop-down lists
// A unit label's caption until the page writes the unit: room for the usual units.
constexpr const char* kGeometryUnitRoom = "MPa";
constexpr int kPictureWidth = 230;  // px
constexpr int kPictureHeight = 260; // px

// ---- The pictures, in page units (tenths of a millimetre, y upward) ----

const CPaintColour kInk{0, 0, 0};
const CPaintColour kSoil{181, 148, 96};
const CPaintColour kConcrete{190, 190, 190};
const CPaintColour kDimension{0, 70, 170};
constexpr double kPictureBox = 1000.0; // page units, both pictures are drawn in a square of this side

// Replaces the painter's current pen, with the same width for all lines. The dimension helpers
// change the pen too, so a scene sets its ink again before it draws further outlines.
void UsePen(IPainter& painter, const CPaintColour& colour, CPaintPen::STYLE style = CPaintPen::STYLE_SOLID)
{
    painter.SetPen({colour, 3.0, style});
}

void Fill(IPainter& painter, const CPaintColour& colour, CPaintBrush::STYLE style = CPaintBrush::STYLE_SOLID)
{
    // The diagonal hatch is passed along with each brush but matters for the hatched style alone.
    painter.SetBrush({colour, style, CPaintBrush::HATCH_BDIAGONAL});
}

// A vertical dimension line with arrow ends from top to bottom at x, its text left or right of it.
void VerticalDimension(IPainter& painter, double x, double top, double bottom, const std::string& text, bool left)
{
    // The dimension pen, text colour and alignment stay set on return. The pictures therefore draw
    // their shapes first and the dimensions over them.
    UsePen(painter, kDimension);
    painter.Line({x, top}, {x, bottom});
    constexpr double kArrow = 18.0;
    // Each arrow head is two strokes from the tip back along the line, 18 units long and 9 to
    // either side. From a top at (400, 850) they run to (391, 832) and (409, 832). Since y points
    // upward, top has to be the larger value, or the heads would lie outside the line.
    painter.Line({x, top}, {x - kArrow / 2, top - kArrow});
    painter.Line({x, top}, {x + kArrow / 2, top - kArrow});
    painter.Line({x, bottom}, {x - kArrow / 2, bottom + kArrow});
    painter.Line({x, bottom}, {x + kArrow / 2, bottom + kArrow});
    painter.SetTextColour(kDimension);
    // The text is aligned to grow away from the line: right-aligned and ending 12 units before it,
    // or left-aligned and starting 12 units after it, with its lower edge at mid-height.
    painter.SetTextAlign({left ? CTextAlign::RIGHT : CTextAlign::LEFT, CTextAlign::BOTTOM});
    painter.Text({left ? x - 12 : x + 12, (top + bottom) / 2}, text);
}

// The level counterpart of VerticalDimension, with left below right in value. Its text is centred
// and sits 8 units above the line, so it needs free room there.
void HorizontalDimension(IPainter& painter, double y, double left, double right, const std::string& text)
{
    UsePen(painter, kDimension);
    painter.Line({left, y}, {right, y});
    constexpr double kArrow = 18.0;
    painter.Line({left, y}, {left + kArrow, y + kArrow / 2});
    painter.Line({left, y}, {left + kArrow, y - kArrow / 2});
    painter.Line({right, y}, {right - kArrow, y + kArrow / 2});
    painter.Line({right, y}, {right - kArrow, y - kArrow / 2});
    painter.SetTextColour(kDimension);
    painter.SetTextAlign({CTextAlign::CENTRE, CTextAlign::BOTTOM});
    painter.Text({(left + right) / 2, y + 8}, text);
}

// The ground from its surface down to the bottom of the picture.
void Ground(IPainter& painter, double surface)
{
    // The soil is filled without an outline, as a pen would also frame the picture's sides and
    // bottom. The surface then gets a line of its own.
    UsePen(painter, kInk, CPaintPen::STYLE_NONE);
    Fill(painter, kSoil, CPaintBrush::STYLE_HATCHED);
    painter.Rectangle({0.0, 0.0, kPictureBox, surface});
    UsePen(painter, kInk);
    painter.Line({0.0, surface}, {kPictureBox, surface});
}

// The lengths: the pile's top below the highest soil layer, the shortest and the longest pile.
void DrawLengths(IPainter& painter)
{
    // Fixed heights for a sketch, not the lengths entered on the page. The top lies 850 - 760 = 90
    // units below the surface, the shortest pile is 760 - 380 = 380 units long and the longest 760
    // - 120 = 640.
    constexpr double kSurface = 850.0, kTop = 760.0, kShortBase = 380.0, kLongBase = 120.0;
    constexpr double kLeft = 440.0, kRight = 540.0;
    // The soil goes first, because the concrete is painted over it.
    Ground(painter, kSurface);
    UsePen(painter, kInk);
    Fill(painter, kConcrete);
    // One pile is drawn at its greatest length; the dashed line across it, from x = 380 to 600,
    // marks where the shortest would end.
    painter.Rectangle({kLeft, kLongBase, kRight, kTop});
    UsePen(painter, kInk, CPaintPen::STYLE_DASH);
    painter.Line({kLeft - 60, kShortBase}, {kRight + 60, kShortBase});
    // The three dimensions stand at x = 400, 580 and 740. "Minimum" starts at 592, which leaves it
    // 148 units before the line of "Maximum".
    VerticalDimension(painter, kLeft - 40, kSurface, kTop, "Top", true);
    VerticalDimension(painter, kRight + 40, kTop, kShortBase, "Minimum", false);
    VerticalDimension(painter, kRight + 200, kTop, kLongBase, "Maximum", false);
}

// The under-ream: the base diameter D, the height H of the bell and the height L above it without
// skin friction.
void DrawUnderream(IPainter& painter)
{
    // The shaft is 160 units wide and the bell widens to 480 between the heights 420 and 220, then
    // goes straight down to the base at 150. H is taken to the base and so includes the straight
    // foot: 420 - 150 = 270 units. L covers 600 - 420 = 180.
    constexpr double kSurface = 900.0, kShaftLeft = 420.0, kShaftRight = 580.0;
    constexpr double kBellTop = 420.0, kBellFoot = 220.0, kBase = 150.0, kBaseLeft = 260.0, kBaseRight = 740.0;
    constexpr double kNoFriction = 600.0;
    Ground(painter, kSurface);
    UsePen(painter, kInk);
    Fill(painter, kConcrete);
    // The corners run in order down the left side, along the base and up the right side; the
    // polygon closes along the surface. Another order would make the edges cross.
    const std::array<CPagePoint, 8> outline = {{{kShaftLeft, kSurface},
                                                {kShaftLeft, kBellTop},
                                                {kBaseLeft, kBellFoot},
                                                {kBaseLeft, kBase},
                                                {kBaseRight, kBase},
                                                {kBaseRight, kBellFoot},
                                                {kShaftRight, kBellTop},
                                                {kShaftRight, kSurface}}};
    painter.Polygon(outline);
    UsePen(painter, kInk, CPaintPen::STYLE_DASH);
    // The dashed lines mark the top of the bell and the upper end of L. They reach x = 660, just
    // past the dimension L at 640.
    painter.Line({kShaftLeft - 80, kBellTop}, {kShaftRight + 80, kBellTop});
    painter.Line({kShaftLeft - 80, kNoFriction}, {kShaftRight + 80, kNoFriction});
    HorizontalDimension(painter, kBase - 80, kBaseLeft, kBaseRight, "D");
    VerticalDimension(painter, kBaseRight + 60, kBellTop, kBase, "H", false);
    VerticalDimension(painter, kShaftRight + 60, kNoFriction, kBellTop, "L", false);
}

// A section seen from above, by the dimensions page's picture: the outline filled with concrete,
// the inside of a hollow section left white, with its sizes named.
void DrawSection(IPainter& painter, CPileGeoDim::PICTURE picture)
{
    // The outer square spans 170 to 830 both ways and the inner one, 70 units further in, 240 to
    // 760. Round sections are drawn as the ellipses inscribed in these same boxes.
    constexpr double kMiddle = kPictureBox / 2, kOuter = 330.0, kWall = 70.0;
    const CPageRect outer{kMiddle - kOuter, kMiddle - kOuter, kMiddle + kOuter, kMiddle + kOuter};
    const CPageRect inner{outer.m_Left + kWall, outer.m_Bottom + kWall, outer.m_Right - kWall, outer.m_Top - kWall};
    const bool circular =
        picture == CPileGeoDim::PICTURE_HOLLOW_CIRCULAR || picture == CPileGeoDim::PICTURE_SOLID_CIRCULAR;
    const bool hollow =
        picture == CPileGeoDim::PICTURE_HOLLOW_CIRCULAR || picture == CPileGeoDim::PICTURE_HOLLOW_SQUARE;
    UsePen(painter, kInk);
    Fill(painter, kConcrete);
    // The H section is handled apart, with its own outline and size names, and returns before the
    // filling and naming of the round and square ones.
    if (picture == CPileGeoDim::PICTURE_H) {
        constexpr double kFlange = 80.0, kWeb = 60.0;
        // Twelve corners, clockwise from the top left. The flanges take the heights 750 to 830 and
        // 170 to 250, and the web the width from 470 to 530.
        const std::array<CPagePoint, 12> outline = {{{outer.m_Left, outer.m_Top},
                                                     {outer.m_Right, outer.m_Top},
                                                     {outer.m_Right, outer.m_Top - kFlange},
                                                     {kMiddle + kWeb / 2, outer.m_Top - kFlange},
                                                     {kMiddle + kWeb / 2, outer.m_Bottom + kFlange},
                                                     {outer.m_Right, outer.m_Bottom + kFlange},
                                                     {outer.m_Right, outer.m_Bottom},
                                                     {outer.m_Left, outer.m_Bottom},
                                                     {outer.m_Left, outer.m_Bottom + kFlange},
                                                     {kMiddle - kWeb / 2, outer.m_Bottom + kFlange},
                                                     {kMiddle - kWeb / 2, outer.m_Top - kFlange},
                                                     {outer.m_Left, outer.m_Top - kFlange}}};
        painter.Polygon(outline);
        HorizontalDimension(painter, outer.m_Top + 50, outer.m_Left, outer.m_Right, "Flange width");
        // Beside the web, between the flanges: the picture has no room outside the section.
        VerticalDimension(painter, kMiddle + kWeb / 2 + 30, outer.m_Top, outer.m_Bottom, "Web depth", false);
        return;
    }
    // Whatever isn't circular is drawn as a square here, so a picture value not named above would
    // show as a solid square.
    if (circular)
        painter.Ellipse(outer);
    else
        painter.Rectangle(outer);
    // The hollow is no real hole but the inner shape painted white over the concrete, so it must
    // come after the outer one. The wall's dimension spans the heights 760 to 830 at the middle of
    // the upper wall.
    if (hollow) {
        Fill(painter, {255, 255, 255});
        if (circular)
            painter.Ellipse(inner);
        else
            painter.Rectangle(inner);
        VerticalDimension(painter, kMiddle, outer.m_Top, inner.m_Top, "t", false);
    }
    HorizontalDimension(painter, outer.m_Top + 50, outer.m_Left, outer.m_Right, circular ? "Diameter" : "Width");
}

// Makes the window for one of the scenes above, drawn within a square page box of 1000 units. The
// canvas keeps the scene for later painting, so whatever the scene refers to must live as long as
// the canvas does. The parent window deletes the canvas.
wxWindow* Picture(wxWindow* parent, CPainterCanvas::Scene scene)
{
    auto* canvas = new CPainterCanvas(parent, CDcPainter::FIT_ISOTROPIC);
    canvas->SetPageBox({0.0, 0.0, kPictureBox, kPictureBox});
    canvas->SetScene(std::move(scene));
    canvas->SetMinSize(wxSize(kPictureWidth, kPictureHeight));
    return canvas;
}

// ---- Layout helpers ----

wxWindow* Sized(wxWindow* control, int width)
{
    // A height of -1 leaves that side to the control's own best size. The control is returned so
    // that the call can stand inside a sizer's Add.
    control->SetMinSize(wxSize(width, -1));
    return control;
}

// A row of a grid of captions, boxes and unit labels: caption (fixed or written by the page), the
// box, and a unit label when unit is not 0.
void ValueRow(CPresenterPage& page, wxWindow* parent, wxFlexGridSizer* grid, int captionId, const char* caption,
              int edit, int unit)
{
    // Fills one row of a ValueGrid, which means three cells, whether or not the value has a unit.
    // A caption given wxID_ANY is fixed text, while one with an id can be found by the page and
    // rewritten.
    grid->Add(page.AddLabel(parent, captionId, caption), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(Sized(page.AddEdit(parent, edit), kGeometryValueWidth), 0, wxALIGN_CENTER_VERTICAL);
    // Without a unit an empty spacer takes the third cell. Were it left out, the next row's
    // caption would slip into the unit column and shift the rest of the grid.
    if (unit != 0)
        grid->Add(page.AddLabel(parent, unit, kGeometryUnitRoom), 0, wxALIGN_CENTER_VERTICAL);
    else
        grid->AddSpacer(0);
}

// Three columns for caption, box and unit, of which the caption column takes the spare width. The
// grid fills cell by cell, so whoever adds to it by hand must add three cells per row.
wxFlexGridSizer* ValueGrid()
{
    auto* grid = new wxFlexGridSizer(3, Davo::kControlGap, Davo::kControlGap);
    grid->AddGrowableCol(0);
    return grid;
}

// Two radio buttons in a group of their own.
wxStaticBoxSizer* RadioPair(CPresenterPage& page, const char* caption, int first, const char* firstCaption,
                            const char* secondCaption)
{
    // The second button gets the id first + 1, so the two ids have to be consecutive in the
    // presenter. The buttons are made as children of the static box, not of the page.
    wxStaticBoxSizer* group = Davo::FixedGroup(&page, caption);
    wxWindow* box = group->GetStaticBox();
    // Wide enough for its caption, which the box would otherwise cut.
    constexpr int kCaptionRoom = 24; // px, the box's frame on both sides
    group->SetMinSize(wxSize(box->GetTextExtent(caption).x + kCaptionRoom, -1));
    // The last argument marks the start of a radio group; the second button passes false and so
    // joins this one, apart from the other pairs on the page.
    group->Add(page.AddRadio(box, first, firstCaption, true), 0, wxALL, 2);
    group->Add(page.AddRadio(box, first + 1, secondCaption, false), 0, wxALL, 2);
    return group;
}

// A list and, in its place, the empty box shown instead of it.
wxSizer* ListOrBox(CPresenterPage& page, wxWindow* parent, int list, int box)
{
    // Both controls sit side by side in one cell. A sizer gives no room to a hidden window, so the
    // one shown takes the place, and the equal widths keep the page from shifting when they change
    // over.
    auto* place = new wxBoxSizer(wxHORIZONTAL);
    place->Add(Sized(page.AddChoice(parent, list, {}), kGeometryListWidth), 0, wxALIGN_CENTER_VERTICAL);
    place->Add(Sized(page.AddEdit(parent, box), kGeometryListWidth), 0, wxALIGN_CENTER_VERTICAL);
    return place;
}

// Lays the properties page in two columns: lists, factors, moduli and thermal expansion on the
// left, the three radio pairs on the right. It makes and places controls under the presenter's
// ids; it sets no values and decides nothing about what is enabled or shown.
void LayPropertiesPage(CPresenterPage& page)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    auto* right = new wxBoxSizer(wxVERTICAL);

    auto* lists = new wxFlexGridSizer(2, Davo::kControlGap, Davo::kControlGap);
    lists->Add(page.AddLabel(&page, wxID_ANY, "Davo cross-section"), 0, wxALIGN_CENTER_VERTICAL);
    // The entries are copied out of the presenter's own table, so the list's order is the
    // presenter's order and an index means the same on both sides.
    lists->Add(Sized(page.AddChoice(&page, Prop::IDC_SECTION, {Prop::kSections.begin(), Prop::kSections.end()}),
                     kGeometryListWidth));
    lists->Add(page.AddLabel(&page, wxID_ANY, "Material type"), 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(Sized(
        page.AddChoice(&page, Prop::IDC_MATERIAL_TYPE, {Prop::kMaterialTypes.begin(), Prop::kMaterialTypes.end()}),
        kGeometryListWidth));
    lists->Add(page.AddLabel(&page, wxID_ANY, "Code"), 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(ListOrBox(page, &page, Prop::IDC_CODE, Prop::IDC_CODE_EDIT));
    lists->Add(page.AddLabel(&page, wxID_ANY, "Grade"), 0, wxALIGN_CENTER_VERTICAL);
    lists->Add(ListOrBox(page, &page, Prop::IDC_GRADE, Prop::IDC_GRADE_EDIT));
    left->Add(lists, 0, wxBOTTOM, Davo::kControlGap);

    wxFlexGridSizer* factors = ValueGrid();
    // Both factors are plain numbers, hence the unit 0 and the empty third cell.
    ValueRow(page, &page, factors, wxID_ANY, "Concrete strength reduction factor", Prop::IDC_STRENGTH_FACTOR, 0);
    ValueRow(page, &page, factors, Prop::IDC_INT_SF_LABEL, "Reduction factor for internal skin friction",
             Prop::IDC_INT_SF, 0);
    left->Add(factors, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);

    wxStaticBoxSizer* moduli = Davo::FixedGroup(&page, "Young's modulus");
    // The check box and the rows below are created as children of the group's box, which is why it
    // is passed in place of the page.
    wxWindow* moduliBox = moduli->GetStaticBox();
    moduli->Add(page.AddCheck(moduliBox, Prop::IDC_DIFF_MODULI, "Use different values for compression and tension"), 0,
                wxALL, 2);
    wxFlexGridSizer* values = ValueGrid();
    // Both captions have ids, unlike fixed ones, so the page can reach them as well as the values
    // and units.
    ValueRow(page, moduliBox, values, Prop::IDC_COMPRESSION_LABEL, "Compression", Prop::IDC_COMPRESSION,
             Prop::IDC_COMPRESSION_UNIT);
    ValueRow(page, moduliBox, values, Prop::IDC_TENSION_LABEL, "Tension", Prop::IDC_TENSION, Prop::IDC_TENSION_UNIT);
    moduli->Add(values, 0, wxEXPAND | wxALL, 2);
    left->Add(moduli, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);

    wxFlexGridSizer* thermal = ValueGrid();
    // Built by hand instead of with ValueRow, because the unit is a fixed text without an id.
    // FromUTF8 is needed for the degree sign, which a plain narrow string would pass through the
    // current locale.
    thermal->Add(page.AddLabel(&page, wxID_ANY, "Linear coefficient of thermal expansion"), 0, wxALIGN_CENTER_VERTICAL);
    thermal->Add(Sized(page.AddEdit(&page, Prop::IDC_THERMAL), kGeometryValueWidth), 0, wxALIGN_CENTER_VERTICAL);
    thermal->Add(page.AddLabel(&page, wxID_ANY, wxString::FromUTF8("/°C")), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(thermal, 0, wxEXPAND);

    // The ids IDC_WITH_PLUGGING, IDC_WITH_UNDERREAM and IDC_FREE name the first button of each
    // pair; the number after each belongs to its second button.
    right->Add(RadioPair(page, "Consider auto-plugging behaviour (Hollow piles only)", Prop::IDC_WITH_PLUGGING,
                         "With auto-plugging", "Without auto-plugging"),
               0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    right->Add(
        RadioPair(page, "Under-reams (Solid only)", Prop::IDC_WITH_UNDERREAM, "With under-ream", "Without under-ream"),
        0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    right->Add(RadioPair(page, "Davo head", Prop::IDC_FREE, "Free", "Fixed"), 0, wxEXPAND);

    // The left column takes the spare width, the right one keeps its own.
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(right, 0, wxEXPAND);
    page.GetBodySizer()->Add(columns, 1, wxEXPAND);
}

void LayLengthsPage(CPresenterPage& page)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The lengths page puts its values to the left and the fixed sketch to the right. The captions
    // of the minimum and maximum have ids, as the page may word them differently, for instance for
    // a single length.
    left->Add(page.AddCheck(&page, Lengths::IDC_SINGLE, "Single pile length"), 0, wxBOTTOM, Davo::kControlGap);
    wxFlexGridSizer* range = ValueGrid();
    ValueRow(page, &page, range, Lengths::IDC_MIN_CAPTION, Lengths::kMinimumCaption, Lengths::IDC_MIN,
             Lengths::IDC_MIN_UNIT);
    ValueRow(page, &page, range, Lengths::IDC_MAX_CAPTION, "Maximum pile length", Lengths::IDC_MAX,
             Lengths::IDC_MAX_UNIT);
    // The two radio buttons stand in the caption column, each beside the box it belongs to. They
    // form one group because this one starts it and no other radio button is made before the
    // second.
    range->Add(page.AddRadio(&page, Lengths::IDC_BY_NUMBER, "Number of increments", true), 0, wxALIGN_CENTER_VERTICAL);
    range->Add(Sized(page.AddEdit(&page, Lengths::IDC_NUMBER), kGeometryValueWidth), 0, wxALIGN_CENTER_VERTICAL);
    // A number of increments has no unit, so a spacer completes the row of three; the increment
    // size below has a unit label instead.
    range->AddSpacer(0);
    range->Add(page.AddRadio(&page, Lengths::IDC_BY_SIZE, "Increment size", false), 0, wxALIGN_CENTER_VERTICAL);
    range->Add(Sized(page.AddEdit(&page, Lengths::IDC_SIZE), kGeometryValueWidth), 0, wxALIGN_CENTER_VERTICAL);
    range->Add(page.AddLabel(&page, Lengths::IDC_SIZE_UNIT, kGeometryUnitRoom), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(range, 0, wxEXPAND | wxBOTTOM, 2 * Davo::kControlGap);
    wxFlexGridSizer* top = ValueGrid();
    ValueRow(page, &page, top, wxID_ANY, "Depth of pile top below the top of the highest soil layer", Lengths::IDC_TOP,
             Lengths::IDC_TOP_UNIT);
    left->Add(top, 0, wxEXPAND);
    columns->Add(left, 1, wxEXPAND | wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(Picture(&page, DrawLengths), 0);
    page.GetBodySizer()->Add(columns, 1, wxEXPAND);
}

void LayUnderreamPage(CPresenterPage& page)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // The letters in these captions are those drawn by DrawUnderream and have to change together
    // with them. The line break in the third keeps a long caption from widening the page.
    wxFlexGridSizer* values = ValueGrid();
    ValueRow(page, &page, values, wxID_ANY, "Base diameter (D)", Underream::IDC_DIAMETER, Underream::IDC_DIAMETER_UNIT);
    ValueRow(page, &page, values, wxID_ANY, "Height (H)", Underream::IDC_HEIGHT, Underream::IDC_HEIGHT_UNIT);
    ValueRow(page, &page, values, wxID_ANY, "Height above top of under-ream where skin friction\nis not calculated (L)",
             Underream::IDC_NO_FRICTION, Underream::IDC_NO_FRICTION_UNIT);
    columns->Add(values, 1, wxRIGHT, 2 * Davo::kControlGap);
    columns->Add(Picture(&page, DrawUnderream), 0);
    page.GetBodySizer()->Add(columns, 1, wxEXPAND);
}

constexpr int kGridWidth = 470;  // px
constexpr int kGridHeight = 230; // px

void LayDimensionsPage(CPresenterPage& page, const Davo::PileProperties::GridWindowMaker& makeGrid)
{
    // The cast is to a reference, so laying out this page for another kind of presenter throws
    // std::bad_cast instead of going on with a null pointer.
    auto& dimensions = dynamic_cast<CPileGeoDim&>(page.GetPresenter());
    wxSizer* body = page.GetBodySizer();
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* units = new wxBoxSizer(wxVERTICAL);
    units->Add(page.AddLabel(&page, wxID_ANY, "Units of cross-section dimensions"), 0, wxBOTTOM, 2);
    // The units and the kind list are made empty here, unlike the section and material lists of
    // the properties page, which get their entries at once.
    units->Add(Sized(page.AddChoice(&page, Dimensions::IDC_UNITS, {}), kGeometryListWidth));
    units->Add(page.AddChoice(&page, Dimensions::IDC_KIND_LIST, {}), 0, wxTOP, Davo::kControlGap);
    top->Add(units, 1, wxRIGHT, 2 * Davo::kControlGap);
    // The scene asks the presenter for its picture each time it is painted, so a repaint shows the
    // section chosen by then. It captures the presenter by reference, which must therefore outlive
    // the canvas.
    top->Add(Picture(&page, [&dimensions](IPainter& painter) { DrawSection(painter, dimensions.GetPicture()); }), 0);
    body->Add(top, 0, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    // Both grids in one place, one shown.
    auto* grids = new wxBoxSizer(wxVERTICAL);
    // Grid windows are made when the presenter has grids and a maker was passed in. Otherwise the
    // sizer stays empty and the rest of the page is laid out as usual.
    if (IPileDimGrids* sheetGrids = dimensions.GetGrids(); sheetGrids && makeGrid) {
        for (const auto& [id, grid] : {std::pair{Dimensions::IDC_UNIFORM_GRID, IPileDimGrids::GRID_UNIFORM},
                                       std::pair{Dimensions::IDC_STEPPED_GRID, IPileDimGrids::GRID_STEPPED}}) {
            // The maker must return a window, as the result is used without a check. The window is
            // made with the page as its parent.
            wxWindow* window = makeGrid(&page, *sheetGrids, grid);
            window->SetMinSize(wxSize(kGridWidth, kGridHeight));
            // Filed under the presenter's id for that grid. Both have the proportion 1, so the one
            // shown gets the whole height while the hidden one takes none.
            grids->Add(page.AddWindow(id, window), 1, wxEXPAND);
        }
    }
    // The grids take the page's spare height; the row above and the note below keep theirs.
    body->Add(grids, 1, wxEXPAND | wxBOTTOM, Davo::kControlGap);
    wxStaticText* note = page.AddLabel(&page, Dimensions::IDC_NOTE, Dimensions::kNote);
    body->Add(note, 0, wxEXPAND);
}

} // namespace

namespace Davo::PileProperties {

std::map<int, CWizardShell::PageLayout> PageLayouts(GridWindowMaker makeGrid)
{
    // The keys are the presenters' template ids, by which a layout is found for a page. The
    // dimensions page needs the maker as well, so its layout is a lambda. It holds a copy because
    // it runs after this function has returned, when the parameter is gone.
    return {{Prop::kTemplateId, LayPropertiesPage},
            {Lengths::kTemplateId, LayLengthsPage},
            {Dimensions::kTemplateId, [makeGrid](CPresenterPage& page) { LayDimensionsPage(page, makeGrid); }},
            {Underream::kTemplateId, LayUnderreamPage}};
}

bool RunWizardCommand(CPileDoc* document, wxWindow* parent, IShellPrompt& prompt, const IDocumentObserver* sender,
                      const CPileGeometry::GridsFactory& grids, GridWindowMaker makeGrid)
{
    // The maker moves into the layouts and serves the windows, while the grids factory goes on to
    // RunCommand. The runner is a local that lasts for the whole command, and RunCommand's result
    // is returned unchanged.
    CWizardShellRunner runner(parent, PageLayouts(std::move(makeGrid)));
    return RunCommand(document, runner, prompt, sender, grids);
}

} // namespace Davo::PileProperties
