// PileMaterial: defaults, copy rules and the reading of both file forms.
#include "engine/model/PileMaterial.h"

#include "engine/model/PileDrainedMaterial.h"
#include "engine/model/PileGeoLayer.h"
#include "engine/model/PileUndrainedMaterial.h"

#include "framework/DataFile.h"
#include "framework/RecordIo.h"

#include <string>

namespace {

constexpr unsigned kEntityID = 720;
constexpr Tarko::JsonNameID kMaterialNameID = 720;
constexpr Tarko::JsonNameID kIdentifierID = 721;

} // namespace

PileMaterial::PileMaterial(int number)
    : NamedEntity(kEntityID, number != 0 ? "Material " + std::to_string(number) : std::string(), kMaterialNameID)
{
}

PileMaterial::PileMaterial(const Tarko::FileIO::CDataFile& file, int version) : PileMaterial(0) { Read(file, version); }

// Every member but the identifier: a copy is a new record until it is given an identifier.
PileMaterial::PileMaterial(const PileMaterial& other) : NamedEntity(other)
{
    *this = other;
    m_ID = Tarko::Data::GeoID();
}

PileMaterial* PileMaterial::Clone() const { return new PileMaterial(*this); }

PileMaterial& PileMaterial::Read(const Tarko::FileIO::CDataFile& file, int version)
{
    Walk(*this, Tarko::FileIO::CFieldReader(file, version));
    return *this;
}

void PileMaterial::Write(Tarko::FileIO::CDataFile& /*file*/) const {}

// Positional: every field from version 1 except the Nq-phi selection (version 4), phi_D (version 6)
// and the four specified-flags (version 7); positive skin friction is a YES/NO word, the other flags
// ints. Keyed: the identifier is the int member 721, flags are keyed booleans, methods and type ints.
void PileMaterial::Walk(PileMaterial& self, const Tarko::FileIO::CFieldReader& io)
{
    io.Field(self.SCStrName());
    if (io.IsJson()) {
        Tarko::Storage<int> reference(self.m_ID.GetRef(), kIdentifierID, 0);
        if (io.File().ReadInt(reference))
            self.m_ID.SetRef(reference);
    } else {
        io.Record(self.m_ID, 0);
    }
    io.Field(self.m_UnitWeight);
    io.Option(self.m_Type, PileGeoLayer::MaterialKinds());
    io.Field(self.m_MFSoilStrength);
    io.FlagWord(self.m_SFPositive);
    io.Field(self.m_CuTop);
    io.Field(self.m_CuBase);
    // The methods are the current materials' options, which the post-load processing copies.
    io.EnumNumber(
        self.m_API, [](int value) { return PileUndrainedMaterial::GetSFCompMethod(value); },
        PileUndrainedMaterial::MapCStrToSFCompMethod);
    io.Field(self.m_Alpha);
    io.Field(self.m_LSFTotal);
    io.EnumNumber(
        self.m_EndBearing, [](int value) { return PileUndrainedMaterial::GetEBCompMethod(value); },
        PileUndrainedMaterial::MapCStrToEBCompMethod);
    io.Field(self.m_Nc);
    io.Field(self.m_LEBTotal);
    io.FlagInt(self.m_BetaMeth);
    io.Field(self.m_Beta);
    io.Field(self.m_Delta);
    io.FlagInt(self.m_HoriEff);
    io.Field(self.m_K);
    io.Field(self.m_KTop);
    io.Field(self.m_KBase);
    io.Field(self.m_LSFEff);
    io.EnumNumber(
        self.m_Bolton, [](int value) { return PileDrainedMaterial::GetEBComputationMethod(value); },
        PileDrainedMaterial::MapCStrToEBComputationMethod);
    io.Field(self.m_Nq);
    io.Field(self.m_Phi);
    io.Field(self.m_PhiCv);
    io.Field(self.m_Id);
    io.Field(self.m_LEBEff);
    if (io.Since(4))
        io.ListNumber(self.m_NonLinear, 1);
    if (io.Since(6))
        io.Field(self.m_PhiD);
    if (io.Since(7)) {
        io.FlagInt(self.m_LSFTotalSpec);
        io.FlagInt(self.m_LEBTotalSpec);
        io.FlagInt(self.m_LSFEffSpec);
        io.FlagInt(self.m_LEBEffSpec);
    } else {
        // Before the flags were stored, a positive limiting value meant that it was specified.
        if (self.m_LSFEff > 0.0f)
            self.m_LSFEffSpec = true;
        if (self.m_LSFTotal > 0.0f)
            self.m_LSFTotalSpec = true;
        if (self.m_LEBEff > 0.0f)
            self.m_LEBEffSpec = true;
        if (self.m_LEBTotal > 0.0f)
            self.m_LEBTotalSpec = true;
    }
}

void PileMaterial::Empty()
{
    SetName(std::string());
    m_ID.Empty();
    m_UnitWeight = 0.0f;
    m_Type = 0;
    m_MFSoilStrength = 1.0f;
    m_SFPositive = false;
    m_CuTop = 0.0f;
    m_CuBase = 0.0f;
    m_API = 0;
    m_Alpha = 0.0f;
    m_LSFTotalSpec = false;
    m_LSFTotal = 0.0f;
    m_EndBearing = 0;
    m_Nc = 0.0f;
    m_LEBTotalSpec = false;
    m_LEBTotal = 0.0f;
    m_BetaMeth = false;
    m_Beta = 0.0f;
    m_Delta = 0.0f;
    m_HoriEff = false;
    m_K = 0.0f;
    m_KTop = 0.0f;
    m_KBase = 0.0f;
    m_LSFEffSpec = false;
    m_LSFEff = 0.0f;
    m_Bolton = 0;
    m_Nq = 0.0f;
    m_Phi = 0.0f;
    m_PhiD = 0.0f;
    m_PhiCv = 0.0f;
    m_Id = 0.0f;
    m_LEBEffSpec = false;
    m_LEBEff = 0.0f;
    m_NonLinear = 0;
}
