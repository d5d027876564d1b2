// Field-walk pieces shared by the design codes' stored data (private to the capacity sources).
#pragma once

#include "engine/design/EC7.h"

#include "framework/RecordIo.h"

#include <type_traits>

namespace CodeFields {

// True for the walk that reads: only it applies the defaults of older versions and refusals.
template <class Io>
inline constexpr bool kReading = std::decay_t<Io>::IsReading();

// JSON name ids of the keyword fields every design code stores.
inline constexpr Tarko::JsonNameID kDesignApproachID = 692;
inline constexpr Tarko::JsonNameID kPileTypeID = 693;

} // namespace CodeFields

// The fields both Eurocode codes store first, in stored order: design approach and pile type (ints,
// keyed as keywords), model-pile procedure (char), model factor, the persisted option, load transfer
// and negative skin friction as load (chars). A pile type without resistance factors is refused on
// reading, as by SetPileType.
template <class Self, class Io>
void CEC7::WalkCommonHead(Self& self, Io&& io)
{
    auto approachKeyword = [&self](DESIGN_APPROACH_TYPE value) { return self.GetDesignApproachtype(value); };
    auto approachValue = [&self](const std::string& keyword) { return self.MapCStrToDesignApproachtype(keyword); };
    auto typeKeyword = [&self](PILE_TYPE value) { return self.GetPiletype(value); };
    auto typeValue = [&self](const std::string& keyword) { return self.MapCStrToPiletype(keyword); };

    io.Enum(self.m_eDesignApproach, CodeFields::kDesignApproachID, approachKeyword, approachValue);
    PILE_TYPE pileType = self.m_ePileType;
    io.Enum(pileType, CodeFields::kPileTypeID, typeKeyword, typeValue);
    if constexpr (CodeFields::kReading<Io>)
        self.SetPileType(pileType);
    io.FlagChar(self.m_bModelPileProcedure);
    io.Field(self.m_dModelFactor);
    io.Field(self.m_iPersistedOption);
    io.FlagChar(self.m_bLoadTransfer);
    io.FlagChar(self.m_bNSFasLoad);
}
