// The automation class's identities: what a client names to have the program serve it.
#pragma once

namespace Davo::AutomationIdentity {

inline constexpr const char* kInterfaceId = "{9DBDCB5F-31FF-4E53-99BC-3FBEE4C6C0DC}";   // IPileAutomation
inline constexpr const char* kClassId = "{E89CC281-FD8A-4688-81A5-9F41580BC4FD}";       // CLSID_PileAutomation
inline constexpr const char* kTypeLibraryId = "{953D2B80-0D34-4DC9-83D7-A016707E28FF}"; // LIBID_PileLib
inline constexpr const char* kTypeLibraryVersion = "1.0";
inline constexpr const char* kApplicationId = "{A5A16BF1-4F74-4556-9975-AD22919EAAE5}";
inline constexpr const char* kApplicationName = "Davo";
inline constexpr const char* kProgId = "pileauto_20_0.ComAuto";
// Carries the current version's name; the version-independent name below is only recorded.
inline constexpr const char* kVersionKey = "pileauto_20_0";
inline constexpr const char* kVersionIndependentProgId = "pileauto.ComAuto";
inline constexpr const char* kClassDescription = "PileAutomation Class";
inline constexpr const char* kTypeLibraryKey = "PileLib";

} // namespace Davo::AutomationIdentity
