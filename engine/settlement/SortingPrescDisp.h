// CSortingPrescDisp: prescribed soil displacements sorted by level, clipped to the pile and closed with end points.
#pragma once

#include "engine/model/DravikVector.h"
#include "engine/model/PileSoilInterfaceData.h"

// Points of a stage's loads and prescribed displacements, kept in descending level as they arrive,
// then clipped to the limits and closed by Finish, so that the displacement is constant above the
// first given point and below the last one and linear between given points. Only each point's
// level, applied load and prescribed soil displacement matter. The levels and the limits are of one
// kind chosen by the user: the settlement analysis uses signed levels (growing upwards).
//
// Built for one use: construct, SetLimits, AddItem for every record, Finish, read m_Points.
class CSortingPrescDisp
{
public:
    // An empty list (its flag true), limits 0 until set.
    CSortingPrescDisp() = default;
    CSortingPrescDisp(const CSortingPrescDisp&) = default;
    CSortingPrescDisp& operator=(const CSortingPrescDisp&) = default;
    ~CSortingPrescDisp() = default;

    // The pile head (top) and toe (bottom) levels.
    void SetLimits(double dTop, double dBottom)
    {
        m_dTop = dTop;
        m_dBottom = dBottom;
    }

    // Inserts a copy before the first point of lower level, else at the end: points of one level
    // keep their order of arrival.
    void AddItem(const CPileSoilInterfaceData& item);

    // Nothing for an empty list. Otherwise removes the points above the top (the last point always
    // stays), keeps at most one point below the bottom and, when another point lies above it, moves
    // it onto the bottom with the displacement interpolated there; then adds a point at the top with
    // the first point's displacement and one at the bottom with the last point's, where the list
    // does not already start or end there.
    void Finish();

    // Inserts a copy before the 0-based position; a position equal to the count appends.
    void InsertAt(int iPosition, const CPileSoilInterfaceData& item);

    CDravikVector<CPileSoilInterfaceData> m_Points; // descending level
    double m_dTop = 0.0;                            // upper limit level (the pile head)
    double m_dBottom = 0.0;                         // lower limit level (the pile toe)

private:
    // A point of the given level, no load, and the given displacement.
    static CPileSoilInterfaceData EndPoint(double dLevel, double dDisplacement);
};
