// CNodeCurveTables: the load-transfer curve tables of a pile's nodes, the toe joined with its tip-load table, their reading and what a pile on them carries.
#pragma once

#include "engine/design/MatrixWrappers.h"

#include "framework/Table.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The curve tables of the n nodes of a load-transfer pile (node 1 the head, n the toe) and the
// toe's tip-load table: force (N, compression positive) against the node's displacement relative
// to its soil (m), ascending. Entry k - 1 is node k's t-z table and entry n the tip-load table.
// The toe's soil carries both of its tables at once: what a node reads (NodeTable, the reader and
// the questions) is the toe's two joined into one (JoinedTable), joined here once whenever either
// changes. Outside a table a node keeps the force of its nearest end; a node without a curve has an
// empty table and reads nothing.
class CNodeCurveTables
{
public:
    using CTable = Tarko::Data::CTable;
    using CVector = Tarko::Matrix::CVector;

    CNodeCurveTables() = default;

    // ---- The entries ----

    // Every entry at once (empty: no node); the toe is joined again.
    void Assign(std::vector<CTable> entries);
    // One entry; the toe is joined again when it is the toe's or the tip-load table.
    void Set(std::size_t entry, const CTable& table);
    const std::vector<CTable>& Entries() const { return m_Entries; }
    const CTable& Entry(std::size_t entry) const { return m_Entries[entry]; }
    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    // n: the nodes, one less than the entries.
    int Nodes() const { return m_Entries.empty() ? 0 : static_cast<int>(m_Entries.size()) - 1; }

    // The table node k (1..n) reads: its own t-z table, the toe's joined with the tip-load table.
    const CTable& NodeTable(int k) const
    {
        return static_cast<std::size_t>(k) + 1 == m_Entries.size() ? m_Toe : m_Entries[static_cast<std::size_t>(k) - 1];
    }

    // The sum of two tables at every x of either, each read as a node reads it (its end force
    // beyond its ends); each sum in single precision, as tables hold their forces.
    static CTable JoinedTable(const CTable& shaft, const CTable& tip);

    // ---- The reader ----

    // Node k at x moving the way `direction` gives (positive up the table, negative down, zero
    // taken as up): the force of its table there (N), the slope of the segment it moves along
    // (N/m; at a point, the segment beyond it that way; 0 on the flat ends and for fewer than two
    // points) and the next point it meets that way (m; infinite, of the direction's sign, when it
    // meets none). A point within a picometre of x counts as reached. `cursor` (when given) keeps
    // how many points lie at or before x from one reading to the next, which a node that moves
    // little between readings finds again at once.
    struct CReading
    {
        double m_dForce; // N
        double m_dSlope; // N/m
        double m_dNext;  // m
    };
    CReading Read(int k, double x, double direction = 0.0, std::size_t* cursor = nullptr) const;
    double Force(int k, double x) const;
    // The slope up the table (Read with no direction). The passes' springs and the kinks below take
    // the toe's as the sum of its two tables' own, where its joined table rounds each sum of forces
    // to single precision: the passes converge on the joined forces either way.
    double Slope(int k, double x) const;
    // The toe's force at x as its two tables give it apart: its shaft's (t-z) and its base's (N).
    std::pair<double, double> ToeParts(double x) const;

    // A point along a correction at which a node passes a point of its table, and the change of
    // the pile's energy's curvature there.
    struct CKink
    {
        double m_dShare;
        double m_dCurvature; // J per share squared
    };
    // The kinks met by node k whose displacement relative to its soil is x + share c (m) while the
    // share goes from `from` to `to`: where it passes a point of its table strictly between,
    // appended to kinks; returns the slope (N/m) of the table at share `from` on the side the node
    // moves to (0 outside the table).
    double Kinks(int k, double x, double c, double from, double to, std::vector<CKink>& kinks) const;

    // ---- What the passes ask of them ----

    // The least and most load (N, downward positive) the tables can give the pile: the sums of
    // each node's least force (no more than 0) and most force (no less than 0).
    std::pair<double, double> ForceRange() const;

    // The pile on its tables, as the questions below need it, each vector of the n nodes from the
    // head: the soil's displacement at each node (m), the load on it (N), and the stiffness of the
    // bar below it (E A / l, N/m; the toe's entry unused).
    struct CPile
    {
        std::vector<double> m_Soil;
        std::vector<double> m_Loads;
        std::vector<double> m_Bars;
    };

    // Where an answer can lie, asked in two steps: first whether a span of node displacements
    // (m) lies within the tables' own extent on their soil (soil: the soil's displacement at each
    // node, m, numbered from 1), and only for a span beyond it whether it lies within `reach`, the
    // least and most displacement WhereAnAnswerLies gives (which needs every table's largest force
    // and the pile's bars and loads), asked once.
    class CAnswerBounds
    {
    public:
        CAnswerBounds(const CNodeCurveTables& tables, const CVector& soil,
                      std::function<std::pair<double, double>()> reach);
        bool Holds(double low, double high);

    private:
        std::function<std::pair<double, double>()> m_AskReach;
        double m_dLowest;
        double m_dHighest;
        std::optional<std::pair<double, double>> m_Reach;
    };

    // The least and most displacement (m) a node may have in a state that balances the pile's
    // loads: the toe within the reach of its bars of where every node is before (beyond) its
    // table, the nodes within that reach of the toe. Beyond it every node reads a flat end of its
    // table, and the pile's forces cannot change to balance the loads.
    std::pair<double, double> WhereAnAnswerLies(const CPile& pile) const;

    // What a walk along the tables finds: the pile carries its loads (CARRIED), it carries them
    // nowhere (NOT_CARRIED), or the walk cannot tell (UNDECIDED): it looked at as many of the toe's
    // displacements as WalkBound allows without finding either. A pile whose bars are so soft
    // against its soil's springs that each node moves many orders of magnitude further than the
    // node below it (a tension modulus of a few pascals) has nodes whose displacements the
    // rounding of the toe's no longer tells apart, and its balance steps where the walk's
    // straight stretches say it glides: walked as far as it takes, it went on for ever.
    enum class WALK { CARRIED, NOT_CARRIED, UNDECIDED };

    // Whether the pile carries its loads along its tables: followed from its toe, each node above
    // the toe following it along its table and the bar below it, the pile carries its loads below
    // the head as they are and the head the rest where what the head's node and bar hold balances
    // the head's load, over every displacement of the toe that decides the pile's state. When it
    // does, pAnswer (when given) receives the node displacements (m, 1..n) of the first such state
    // from the toe's least displacement at which the pile carries more as it moves down, else of
    // the first such state at all; dCarried is the loads' sum (N). Given where the toe stood
    // (toeStood, m), the state is the one the pile reaches following its load from there: the first
    // met walking the toe from there the way the load takes it (down where the pile there carries
    // less than its loads, up where more), and only where there is none that way the first as
    // above. When it does not, dCarried is the most load it carries (N, downward positive), or the
    // least where the loads lie below that. Undecided, dCarried is the loads' sum and pAnswer is
    // left as it was. pSteps (when given) receives how many of the toe's displacements the walk
    // looked at, never more than WalkBound.
    WALK CarriedAlong(const CPile& pile, double& dCarried, CVector* pAnswer = nullptr,
                      std::optional<double> toeStood = std::nullopt, std::size_t* pSteps = nullptr) const;
    // The most toe displacements a walk looks at: kWalkStepsPerPoint for each point of every
    // node's table and for each node, and kLeastWalkSteps more. A walk meets each point of a
    // node's table where the node passes it, a few times at most where the node turns back, and
    // looks at one displacement more for each stretch it passes over.
    std::size_t WalkBound() const;
    static constexpr std::size_t kWalkStepsPerPoint = 16;
    static constexpr std::size_t kLeastWalkSteps = 1024;

private:
    void Join();
    static CReading ReadTable(const CTable& table, double x, double direction = 0.0, std::size_t* cursor = nullptr);
    static double TableKinks(const CTable& table, double x, double c, double from, double to,
                             std::vector<CKink>& kinks);

    std::vector<CTable> m_Entries;
    CTable m_Toe; // the toe's t-z table joined with the tip-load table
};
