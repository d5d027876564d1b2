// The engine's string table: its messages and names by number.
#include "engine/model/VarnekStrings.h"

#include <algorithm>
#include <iterator>

namespace {

// Holds the engine's message texts in a constant table and finds them by number with a binary
// search. LoadEngineString does the search and copies the text out unchanged;
// LoadStringResourceFromVarnek goes through it and then cuts the line ends from the tail of the
// copy. Neither fills in placeholders such as %d or %s, so a caller that formats a text must pass
// arguments that match them in type and order. The table is read-only and needs no set-up before
// the first look-up.
struct CStringEntry
{
    // The key of the binary search: entries must stay in ascending order of it, since nothing here
    // checks the order and a misplaced entry can make the search miss numbers that are in the
    // table. Gaps are allowed: 608 is followed by 610. Of two entries with one number, the first
    // would be returned.
    unsigned m_Id;
    // Points at a string literal, so nothing has to free it.
    const char* m_Text;
};

// Sorted by number.
constexpr CStringEntry STRING_TABLE[] = {
    {601,
     "- The relative displacement between pile and soil is not compatible with the skin friction at some nodes. Please check the results.\r\n"},
    {602, "%d. "},
    {603, "Both Capacity Analysis and Settlement analysis are not selected.Select at least one.\r\n"},
    {604, "phi - Ak Curve"},
    {605, "phi - Bk Curve"},
    {606, "Increment size is less tha 1e-6. Defaulting to 1 increment."},
    {607, "Errors:\r\n"},
    {608, "Warnings:\r\n"},
    {610, "Dimensions not specified. (Davo Properties)\r\n"},
    {611, "There are no materials defined. Define at least one material. (Material Properties)\r\n"},
    {612,
     "Materials in record %d in %s and record %d in %s have the same description\n\"%s\".(Material Properties)\r\n"},
    {613, "Stage %d - There are no soil layers defined in %s. Enter at least one soil layer. (Soil Profiles)\r\n"},
    {614, "Stage %d - Datum information in \"Elevation\"\r\n"},
    {615, "Stage %d - Datum information in \"Depth\"\r\n"},
    {616,
     "Depths must be entered in increasing order for %s. (Soil Profiles)\r\nThe levels/depths can be sorted increasing or decreasing order via right click menu in soil profiles table.\r\n"},
    {617,
     "Levels must be entered in decreasing order for %s. (Soil Profiles)\r\nThe levels/depths can be sorted increasing or decreasing order via right click menu in soil profiles table.\r\n"},
    {618,
     "Stage %d - Consecutive layers cannot have the same material. Layer %d and Layer %d in %s have same material. (Soil Profiles)\r\n"},
    {619, "Stage %d - Layer %d in %s refers to undrained material %d.  This material has not been defined. \r\n"},
    {620,
     "Stage %d - \"Material \"\"%s\"\" has material factor for soil strength less than 1.00. Please correct this.\r\n"},
    {621, "- Davo top is protruding out of topmost soil layer. (Davo Properties)\r\n"},
    {623,
     "Stage %d - User defined effective stress profile is selected but the values are not entered in effective stress profile table. (Effective Stress Profile) \r\n"},
    {624,
     "Davo length lesser than sum of under-ream length and length of no skin friction zone. (Davo Properties)\r\n"},
    {625, "Davo Diameter is greater than under-ream diameter for cross section %d. (Davo Properties)\r\n"},
    {626,
     "Material \"%s\" references Nq-Phi curve \"%s\", which has no data points. Enter the data for the curve or change the curve. (Nq-Phi Curves)\r\n"},
    {627,
     "Stage %d - Groundwater datapoint %d level is %s than or very close to datapoint %d level in %s.The levels of the datapoints should be in %s order for the selected datum.(Groundwater)\r\nThe levels/depths can be sorted increasing or decreasing order via right click menu in groundwater table.\r\n"},
    {628,
     "Stage %d - The water pressure at topmost data point in ground water data table should be zero. (Groundwater)\r\n"},
    {629, "Stage %d - Groundwater datapoint %d level is above the top most soil layer level in %s. (Groundwater)\r\n"},
    {630,
     "In this version of Davo, settlement calculation cannot performed for the cross-sections other than \"Solid circular without under-ream\". (Davo Properties)\r\n"},
    {631, "Stage %d - Rigid boundary level should lie below bottom of pile base for %s. (Analysis Options)\r\n"},
    {632,
     "Stage %d - Applied load/displacment level at %d is above the top most soil layer level in %s. (Applied Loads & Displacements)\r\n"},
    {634, "Multiple applied displacement entries are made at level  %s in stage %i.\r\n"},
    {636, "Undrained material %i does not have a t-z curve associated to it."},
    {637, "t-z curve associated to undrained material %i is incomplete. It should have atleast 2 points."},
    {638, "Drained material %i does not have a t-z curve associated to it."},
    {639, "t-z curve associated to drained material %i is incomplete. It should have atleast 2 points."},
    {640, "Undrained material %i does not have a Tip load curve associated to it."},
    {641, "Tip load curve associated to undrained material %i is incomplete. It should have atleast 2 points."},
    {642, "Drained material %i does not have a Tip load curve associated to it."},
    {643, "Tip load curve associated to drained material %i is incomplete. It should have atleast 2 points."},
    {644,
     "- Davo length to diameter ratio for cross-section %d is less than 2. Nc will be taken as zero. (Davo Properties)\r\n"},
    {645, "- Davo top is protruding out of topmost soil layer. (Davo Properties)\r\n"},
    {646, "- Stage %d - Soil layers exist above ground level/mudline. (Soil Profiles)\r\n"},
    {647,
     "- Stage %d - The bottom most layer in %s is assigned \"Total stress\" material. For this layer the cohesion is assumed to be constant at \"Cu-Top\", i.e cohesion specified at the top of this layer. The user specified value of cohesion at the bottom of this layer, \"Cu-Bottom\" is ignored. (Material Properties)\r\n"},
    {648,
     "- The dispalcement radius at %d should not be less than pile shaft/base radius (%0.3f %s). Soil displacements are calculated at the interface of the pile and soil for section %d. (Displacement Radii) \r\n"},
    {649, "Stage %d - Layer %d in %s refers to drained material %d.  This material has not been defined. \r\n"},
    {650, "No soil profile is defined in stage %d. Define at least one soil profile.\r\n"},
    {1457,
     "For End Bearing computation method to be IS_2911, the calculation method in Capacity Data must be Code Based and Country Code must be set to IS_2911.(Material- %d in Drained Materials) \r\n"},
};

} // namespace

// Builds a new string for each call, so the caller may change the result without touching the
// table. No entry has an empty text, so an empty result can only mean an unknown number.
std::string Varnek::LoadEngineString(unsigned id)
{
    // Finds the first entry whose number is not below id. For 609 that is the entry of 610, for
    // 1457 the last one, and for 2000 the end of the table.
    const auto found = std::lower_bound(std::begin(STRING_TABLE), std::end(STRING_TABLE), id,
                                        [](const CStringEntry& entry, unsigned wanted) { return entry.m_Id < wanted; });
    // The end is tested first because there is no entry there to read. The number is then compared
    // because the search stops at the next higher one when id is absent, and that entry's text
    // would be the wrong message.
    return found == std::end(STRING_TABLE) || found->m_Id != id ? std::string() : std::string(found->m_Text);
}

std::string LoadStringResourceFromVarnek(unsigned id)
{
    std::string text = Varnek::LoadEngineString(id);
    // Cuts the tail only: 607 gives "Errors:", while the line break in the middle of 616 stays, as
    // does the space before the line end of 619. The emptiness test must come first, since back()
    // on an empty string is undefined; it also ends the loop at once for an unknown number.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}
