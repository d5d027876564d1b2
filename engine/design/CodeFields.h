// Field-walk pieces shared by the stored data of the design codes and the analysis options.
#pragma once

#include "engine/design/CodeSettings.h"
#include "engine/design/EC7.h"
#include "engine/design/RecordWalk.h"

#include "framework/RecordIo.h"

namespace Varnek::CodeFields {

// True for the walk that reads, under the name the codes' walks use.
using Varnek::kReading;

// JSON name ids of the keyword fields every design code stores.
inline constexpr Tarko::JsonNameID kDesignApproachID = 692;
inline constexpr Tarko::JsonNameID kPileTypeID = 693;

// The calculation types of the material-strength limit as they are stored.
inline constexpr Tarko::FileIO::COption kCalculationTypeOptions[] = {{CMaterialLimit::BY_GRADE, "grade based"},
                                                                     {CMaterialLimit::USER_DEFINED, "user-defined"}};
inline constexpr Tarko::FileIO::COptionSet kCalculationTypes{"calculation type of the material strength",
                                                             kCalculationTypeOptions};

// The material-strength limit as the analysis options and every design code store it, each with
// its own name ids: the limit on or off (a YES/NO word), its calculation type and the user-defined
// strength. A record older than the fields (present false) reads as no limit, type 0, strength 0.
template <class Io, class Flag, class Type, class Strength>
void WalkMaterialStrength(Io&& io, bool present, Flag& limited, Type& calculationType, Strength& userStrength)
{
    if (present) {
        io.FlagWord(limited);
        io.Option(calculationType, kCalculationTypes);
        io.Field(userStrength);
    } else if constexpr (kReading<Io>) {
        limited = false;
        calculationType = CMaterialLimit::BY_GRADE;
        userStrength = 0.0;
    }
}

} // namespace Varnek::CodeFields

// The fields both Eurocode codes store first, in stored order: design approach and pile type (ints,
// keyed as keywords), model-pile procedure (char), model factor, the persisted option, load transfer
// and negative skin friction as load (chars). The tables' count values (NUM_COMBS, NUM_PILE_TYPES)
// are no approach and no pile type (a pile type without resistance factors): refused on reading.
template <class Self, class Io>
void CEC7::WalkCommonHead(Self& self, Io&& io)
{
    auto approachKeyword = [&self](DESIGN_APPROACH_TYPE value) { return self.GetDesignApproachtype(value); };
    auto approachValue = [&self](const std::string& keyword) { return self.MapCStrToDesignApproachtype(keyword); };
    auto typeKeyword = [&self](PILE_TYPE value) { return self.GetPiletype(value); };
    auto typeValue = [&self](const std::string& keyword) { return self.MapCStrToPiletype(keyword); };

    io.Enum(self.m_eDesignApproach, Varnek::CodeFields::kDesignApproachID, approachKeyword, approachValue,
            [](DESIGN_APPROACH_TYPE approach) { return approach != NUM_COMBS; });
    io.Enum(self.m_ePileType, Varnek::CodeFields::kPileTypeID, typeKeyword, typeValue,
            [](PILE_TYPE type) { return IsKnownPileType(type); });
    io.FlagInt(self.m_bModelPileProcedure);
    io.Field(self.m_dModelFactor);
    io.Field(self.m_iPersistedOption);
    io.FlagInt(self.m_bLoadTransfer);
    io.FlagInt(self.m_bNSFasLoad);
}
